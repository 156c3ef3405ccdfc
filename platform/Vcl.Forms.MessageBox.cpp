// MessageBox: a small modal form with an icon, the text and the buttons of the
// MB_ flags, laid out and run like any other form.
#include <algorithm>
#include <vector>

#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

namespace vcl {

namespace {

// A push button of the box, answering its result.
class TBoxButton : public TButton {
public:
    TBoxButton(TComponent* AOwner, const String& ACaption, int AResult) : TButton(AOwner) {
        SetCaption(ACaption);
        SetModalResult(AResult);
    }
    VCL_CLASS(TBoxButton, TButton)
};

class TBoxText : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    VCL_CLASS(TBoxText, TGraphicControl)
    HICON FIcon = nullptr;

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        int TextLeft = 0;
        if (FIcon) {
            DrawIconEx(C->Handle(), 0, 0, FIcon, 32, 32, 0, nullptr, 0);
            TextLeft = 32 + 12;
        }
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clWindowText);
        TRect R = Rect(TextLeft, 0, Width(), Height());
        C->DrawText(Caption(), R, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
};

struct BoxButtonChoice {
    const char* Caption;
    int Result;
};

std::vector<BoxButtonChoice> ButtonsFor(UINT Type) {
    switch (Type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL: return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO: return {{"&Yes", IDYES}, {"&No", IDNO}};
    case MB_RETRYCANCEL: return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    case MB_CANCELTRYCONTINUE: return {{"Cancel", IDCANCEL}, {"&Try Again", IDTRYAGAIN}, {"&Continue", IDCONTINUE}};
    default: return {{"OK", IDOK}};
    }
}

HICON IconFor(UINT Type) {
    switch (Type & MB_ICONMASK) {
    case MB_ICONHAND: return LoadStockIcon(siError, 32);
    case MB_ICONQUESTION: return LoadStockIcon(siQuestion, 32);
    case MB_ICONEXCLAMATION: return LoadStockIcon(siWarning, 32);
    case MB_ICONASTERISK: return LoadStockIcon(siInformation, 32);
    default: return nullptr;
    }
}

// The result of closing the box without a button: Cancel when it has one, else
// the single button's answer (an OK-only box closed by Esc answers IDOK).
int CloseResult(const std::vector<BoxButtonChoice>& Buttons) {
    for (const auto& B : Buttons)
        if (B.Result == IDCANCEL) return IDCANCEL;
    return Buttons.size() == 1 ? Buttons.front().Result : 0;
}

} // namespace

int MessageBox(HWND Wnd, const String& Text, const String& Caption, UINT Type) {
    if (!Application) return 0;
    if (!Application->Initialized()) Application->Initialize();
    const std::vector<BoxButtonChoice> Choices = ButtonsFor(Type);
    const int Escape = CloseResult(Choices);
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsDialog);
    Form->SetBorderIcons(Escape ? TBorderIcons{biSystemMenu} : TBorderIcons{});
    Form->SetPosition(poOwnerFormCenter);
    if (auto* Over = dynamic_cast<TCustomForm*>(FindControl(Wnd))) Form->SetPopupParent(Over);
    Form->SetCaption(Caption.empty() ? "Error" : Caption);
    Form->SetColor(clWindow);
    Form->Font()->SetName("Segoe UI");
    Form->Font()->SetHeight(-12);

    HICON Icon = IconFor(Type);
    auto* Body = new TBoxText(Form.get());
    Body->FIcon = Icon;
    Body->SetCaption(Text);
    Body->SetParent(Form.get());

    // Measure the text to size the box: at most 400 pixels of text per line.
    TCanvas* C = Form->Canvas();
    C->Font()->Assign(Form->Font());
    TRect TextRect = Rect(0, 0, 400, 0);
    C->DrawText(Text.empty() ? String(" ") : Text, TextRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    const int IconSpace = Icon ? 32 + 12 : 0;
    const int BodyW = IconSpace + std::max(TextRect.Width(), 1);
    const int BodyH = std::max(TextRect.Height(), Icon ? 32 : 0);
    const int ButtonW = 75, ButtonH = 23, Gap = 8, Margin = 12;
    const int RowW = static_cast<int>(Choices.size()) * ButtonW + (static_cast<int>(Choices.size()) - 1) * Gap;
    const int ClientW = std::max(BodyW, RowW) + 2 * Margin;
    const int BandTop = Margin + BodyH + Margin;
    Form->SetClientWidth(std::max(ClientW, 180));
    Form->SetClientHeight(BandTop + ButtonH + 2 * 10);
    Body->SetBounds(Margin, Margin, Form->ClientWidth() - 2 * Margin, BodyH);

    // Enter presses the focused or default button, Esc the one that cancels,
    // Alt+letter the one whose caption has that accelerator; each answers its result.
    const int DefaultIndex = static_cast<int>((Type & MB_DEFMASK) >> 8);
    int X = Form->ClientWidth() - Margin - RowW;
    TBoxButton* First = nullptr;
    for (size_t I = 0; I < Choices.size(); ++I) {
        auto* B = new TBoxButton(Form.get(), Choices[I].Caption, Choices[I].Result);
        B->SetParent(Form.get());
        B->SetBounds(X, BandTop + 10, ButtonW, ButtonH);
        B->SetCancel(Choices[I].Result == Escape && Escape != 0);
        B->SetDefault(static_cast<int>(I) == DefaultIndex ||
                      (DefaultIndex >= static_cast<int>(Choices.size()) && I == 0));
        if (B->Default()) First = B;
        X += ButtonW + Gap;
    }
    Form->SetOnActivate([First](TObject* Sender) {
        if (First && First->CanFocus()) First->SetFocus();
    });

    int Result = 0;
    try {
        Result = Form->ShowModal();
    } catch (...) {
        if (Icon) DestroyIcon(Icon);
        throw;
    }
    if (Icon) DestroyIcon(Icon);
    // Closing the window (close box, Alt+F4, Esc without a cancel button) answers as Cancel.
    if (Result == mrCancel && Escape != IDCANCEL) Result = Escape;
    return Result;
}

} // namespace vcl
