// Unit ufraDialogInput: input dialogs of every input type, plain and combined with task
// dialog features.
#pragma once

#include "Vcl.ComCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.h"

// Declares a page on which two shared click handlers serve twelve buttons, the type of dialog
// coming from the sender's Tag. The private helpers build the tabs and buttons once and a dialog
// for each click.
class TFrameDialogInput : public vcl::TFrame {
public:
    explicit TFrameDialogInput(vcl::TComponent* aOwner);
    vcl::String ClassName() const override { return "TFrameDialogInput"; }

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    // "Simple Examples"
    vcl::TButton *Button5 = nullptr, *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                 *Button11 = nullptr;
    // "Complex Examples"
    vcl::TButton *Button13 = nullptr, *Button14 = nullptr, *Button15 = nullptr, *Button16 = nullptr,
                 *Button17 = nullptr, *Button18 = nullptr;

    void ButtonStandardClick(vcl::TObject* Sender);
    void ButtonAdvancedClick(vcl::TObject* Sender);
    void HyperlinkClick(vcl::TObject* Sender, const vcl::String& URL);

private:
    // Hands ownership to the caller. With ASimple false the title and text are left for the caller
    // to set.
    vexa::TVexaInputDialog* CreateInputDialog(vexa::TVexaInputDialogType AInputType, bool ASimple);
    // ALabel is a reference to a pointer, so the call fills in the label field it is given.
    vcl::TTabSheet* AddTab(const vcl::String& Caption, vcl::TLabel*& ALabel, const vcl::String& ALabelName,
                           const vcl::String& ALabelCaption);
    // The lists belong together by position.
    void AddButtons(vcl::TTabSheet* Tab, std::initializer_list<vcl::TButton**> Buttons,
                    std::initializer_list<const char*> Names, std::initializer_list<const char*> Captions,
                    void (TFrameDialogInput::*Handler)(vcl::TObject*));
};
