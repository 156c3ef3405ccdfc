// MessageBox: a small modal form with an icon, the text and the buttons of the
// MB_ flags, laid out and run like any other form.
#include <algorithm>
#include <vector>

#include "Vcl.Forms.h"

namespace vcl {

namespace {

// A push button of the box: Enter presses the focused or default one, Esc the one
// that cancels, Alt+letter the one whose caption has that accelerator.
class TBoxButton : public TCustomControl {
public:
    TBoxButton(TComponent* AOwner, const String& ACaption, int AResult)
        : TCustomControl(AOwner), FResult(AResult) {
        SetCaption(ACaption);
        SetTabStop(true);
        SetParentColor(false);
        SetColor(clBtnFace);
    }
    VCL_CLASS(TBoxButton, TCustomControl)
    int Result() const { return FResult; }
    bool FDefault = false;
    bool FCancel = false;

    void Click() override {
        TCustomControl::Click();
        if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FResult);
    }

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        const TRect R = ClientRect();
        const bool Active = Focused() || (FDefault && !FocusedButtonElsewhere());
        C->Brush()->SetColor(clBtnFace);
        C->Brush()->SetStyle(bsSolid);
        C->Pen()->SetColor(Active ? clHighlight : clBtnShadow);
        C->Pen()->SetWidth(1);
        C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 4, 4);
        if (Active) {
            TRect Inner = R;
            Inner.Inflate(-1, -1);
            C->Brush()->SetStyle(bsClear);
            C->RoundRect(Inner.Left, Inner.Top, Inner.Right, Inner.Bottom, 3, 3);
        }
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(clBtnText);
        TRect TextRect = R;
        C->DrawText(Caption(), TextRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (Focused()) {
            TRect Focus = R;
            Focus.Inflate(-4, -4);
            C->DrawFocusRect(Focus);
        }
    }
    void WMLButtonDown(TMessage& Message) override {
        if (CanFocus()) SetFocus();
        TCustomControl::WMLButtonDown(Message);
    }
    void KeyPress(WideChar& Key) override {
        TCustomControl::KeyPress(Key);
        if (Key == u' ') { Key = 0; Click(); }
    }
    void CMDialogKey(TMessage& Message) override {
        const Word Key = static_cast<Word>(Message.WParam);
        const bool Active = Focused() || (FDefault && !FocusedButtonElsewhere());
        if (((Key == VK_RETURN && Active) || (Key == VK_ESCAPE && FCancel)) &&
            KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
            Click();
            Message.Result = 1;
        }
    }
    void CMDialogChar(TMessage& Message) override {
        if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
            Click();
            Message.Result = 1;
        }
    }
    void CMFocusChanged(TMessage& Message) override { Invalidate(); }
    void CMEnter(TMessage& Message) override { TCustomControl::CMEnter(Message); Invalidate(); }
    void CMExit(TMessage& Message) override { TCustomControl::CMExit(Message); Invalidate(); }

private:
    bool FocusedButtonElsewhere() const {
        TCustomForm* Form = GetParentForm(const_cast<TBoxButton*>(this));
        auto* Other = Form ? dynamic_cast<TBoxButton*>(Form->FocusedControl()) : nullptr;
        return Other && Other != this;
    }
    int FResult;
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

    const int DefaultIndex = static_cast<int>((Type & MB_DEFMASK) >> 8);
    int X = Form->ClientWidth() - Margin - RowW;
    TBoxButton* First = nullptr;
    for (size_t I = 0; I < Choices.size(); ++I) {
        auto* B = new TBoxButton(Form.get(), Choices[I].Caption, Choices[I].Result);
        B->SetParent(Form.get());
        B->SetBounds(X, BandTop + 10, ButtonW, ButtonH);
        B->FCancel = Choices[I].Result == Escape && Escape != 0;
        B->FDefault = static_cast<int>(I) == DefaultIndex || (DefaultIndex >= static_cast<int>(Choices.size()) && I == 0);
        if (B->FDefault) First = B;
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
