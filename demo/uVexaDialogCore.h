// Unit uVexaDialogCore: the demonstration program's main window. A navigation list of
// pages on the left, the current page under a header on the right, and the message log
// at the bottom into which every page writes what its dialogs returned.
#pragma once

#include "Vcl.CategoryButtons.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

// A page class: makes a page and recognises its instances (and those of derived classes).
struct TFrameClass {
    vcl::TFrame* (*Create)(vcl::TComponent* AOwner);
    bool (*IsInstance)(const vcl::TObject* Object);
};

template <typename T>
constexpr TFrameClass FrameClassOf() {
    return {[](vcl::TComponent* AOwner) -> vcl::TFrame* { return new T(AOwner); },
            [](const vcl::TObject* Object) { return dynamic_cast<const T*>(Object) != nullptr; }};
}

class TfrmDialogsCore : public vcl::TForm {
public:
    explicit TfrmDialogsCore(vcl::TComponent* AOwner);
    vcl::String ClassName() const override { return "TfrmDialogsCore"; }

    vcl::TPanel* pnlLeft = nullptr;
    vcl::TCategoryButtons* Navigation = nullptr;
    vcl::TPanel* pnlClient = nullptr;
    vcl::TPanel* pnlHeader = nullptr;
    vcl::TLabel* lblDescription = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TComboBox* StylesCombo = nullptr;
    vcl::TCheckBox* cbStyleElements = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TMemo* edtMessages = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    // The page now shown (nil only while pages are switched).
    vcl::TFrame* CurrentFrame() const { return FCurrentFrame; }

    void FormCreate(vcl::TObject* Sender);
    void NavigationButtonClicked(vcl::TObject* Sender, vcl::TButtonItem* Button);
    void StylesComboChange(vcl::TObject* Sender);
    void cbStyleElementsClick(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

private:
    void CreateControls();
    void CreateNavigation();
    void CreateHeader();
    void CreateMessageLog();
    void FillStylesCombo();
    void ShowFrame(const TFrameClass& AFrameClass, bool ALockUpdate);

    vcl::TFrame* FCurrentFrame = nullptr;
};

extern TfrmDialogsCore* frmDialogsCore;

// Gives the application the program's own icon (resource MAINICON) unless it has one.
void LoadProgramIcon();

// Appends AText to the message log as one new entry (a text with line breaks shows
// as several lines).
void LogMessage(const vcl::String& AText);

// Pieces the pages are built of (uVexaDialogCore.Pages.cpp).
// The page's font: Tahoma, height -11, at its designed size.
void InitPage(vcl::TFrame* Page, const vcl::String& Name, int Width, int Height);
// The navy explanation at the bottom of a page: word-wrapped, margins 10, opaque.
vcl::TLabel* AddInfoLabel(vcl::TFrame* Page, const vcl::String& Caption);
// A push button owned by the page.
vcl::TButton* AddPageButton(vcl::TComponent* Page, vcl::TWinControl* Parent, const vcl::String& Name,
                            const vcl::String& Caption, const vcl::TRect& Bounds, vcl::TNotifyEvent OnClick,
                            int Tag = 0);
// The bounds of the buttons (170 x 25) of a page's two columns; Row may be fractional
// steps to leave a gap between groups.
vcl::TRect ButtonCell(int Column, double Row, int Top = 14);

// A value as the log shows it: in double quotes.
vcl::String Quoted(const vcl::String& Value);
// A password as the log shows it: one asterisk per character.
vcl::String Masked(const vcl::String& Password);

// A page's method as a dialog or control event handler.
template <typename Self, typename... Args>
auto BindEvent(Self* Object, void (Self::*Method)(Args...)) {
    return [Object, Method](Args... A) { (Object->*Method)(static_cast<Args>(A)...); };
}

// Markup links to this project's own documentation, which the pages' texts end in:
// the README, and its page about this demonstration program.
vcl::String SiteLink();
vcl::String WikiLink();
