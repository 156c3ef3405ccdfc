// Unit Vexa.Dialogs.Template: the entry point, and the form's construction and
// destruction.
#include "Vexa.Dialogs.Template.h"

#include <exception>
#include <memory>

#include "System.SysUtils.h"
#include "Vcl.Themes.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr TColor kBandColor = TColor(0xF0F0F0);
constexpr TColor kMainInstructionColor = TColor(0x993300);
constexpr TColor kLinkColor = TColor(0xFF0000);
constexpr Cardinal kCallbackTimerInterval = 200;

// What went wrong inside the emulation goes to the debugger output: the caller only
// sees E_FAIL.
void ReportFailure(const std::exception_ptr& Error) {
    String Text = "unknown exception";
    try {
        std::rethrow_exception(Error);
    } catch (const Exception& E) {
        Text = E.Message();
    } catch (const std::exception& E) {
        Text = E.what();
    } catch (...) {
    }
    OutputDebugString("ERROR in Vexa.Dialogs.Template: " + Text);
}

} // namespace

// ---------------------------------------------------------------------------------
// Entry point
// ---------------------------------------------------------------------------------

HRESULT TemplateTaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton, int* pnRadioButton,
                                   BOOL* pfVerificationFlagChecked, const TVexaTaskDlgCustomization& AOnCustomize) {
    if (!pTaskConfig || pTaskConfig->cbSize != sizeof(TASKDIALOGCONFIG)) return E_INVALIDARG;
    HRESULT Result = E_FAIL;
    std::unique_ptr<TVexaCustomDialogTemplate> Form;
    try {
        Form = std::make_unique<TVexaCustomDialogTemplate>(nullptr);
        Form->SetConfig(*pTaskConfig);
        Form->BuildDialog();
        Form->SetTimerCount(GetTickCount());
        Form->SetOnCustomize(AOnCustomize);
        // A click or close accepted while the dialog reported its creation (a
        // remembered answer) ends it with that result before it shows.
        if (Form->ModalResult() == mrNone) Form->ShowModal();
        if (pfVerificationFlagChecked) *pfVerificationFlagChecked = Form->VerificationChecked() ? TRUE : FALSE;
        if (pnButton) *pnButton = Form->ResultButton();
        if (pnRadioButton) *pnRadioButton = Form->SelectedRadioId();
        Result = S_OK;
    } catch (...) {
        ReportFailure(std::current_exception());
        Result = E_FAIL;
    }
    Form.reset();
    return Result;
}

// ---------------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------------

TVexaCustomDialogTemplate::TVexaCustomDialogTemplate(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetColor(clWindow);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    SetKeyPreview(true);
    SetClientWidth(370);
    SetClientHeight(127);

    FVericalControlPadding = 13;
    FHorzPadding = 10;
    FLeftMargin = 10;
    SetOnKeyUp([this](TObject* Sender, Word& Key, TShiftState Shift) { FormKeyUp(Sender, Key, Shift); });
    SetOnActivate([this](TObject* Sender) { FormActivate(Sender); });
    SetStyleElements(this);
    CreateParts();
    FTimerCount = 0;
}

TVexaCustomDialogTemplate::~TVexaCustomDialogTemplate() {
    try {
        NotifyDestroyed();
    } catch (...) {
        // A destructor cannot pass the failure on; the program's handler shows it.
        if (Application) Application->HandleException(this);
    }
    FCallbackTimer->SetEnabled(false);
    SetOnActivate(nullptr);
    SetOnKeyUp(nullptr);
    FreeControls(FRadioButtons);
    FreeList(FGarbageList);
    FreeList(FCustomButtons);
    FreeControls(FButtons);
    // The remaining parts belong to the form and go with it.
}

TVexaTaskHTMLLabel* TVexaCustomDialogTemplate::CreateLabel(TWinControl* AParent) {
    auto* Label = new TVexaTaskHTMLLabel(this);
    Label->SetParent(AParent);
    Label->SetWordWrap(true);
    Label->SetAutoSize(true);
    Label->SetTransparent(true);
    Label->SetOnLinkClick([this](TObject* Sender, const String& HRef) { LabelLinkClick(Sender, HRef); });
    SetStyleElements(Label);
    return Label;
}

// A grey band under the buttons with a separator line along its top.
TPanel* TVexaCustomDialogTemplate::CreateBand() {
    auto* Band = new TPanel(this);
    Band->SetParent(this);
    Band->SetShowCaption(false);
    Band->SetBevelKind(bkTile);
    Band->SetBevelEdges({beTop});
    Band->SetColor(kBandColor);
    Band->SetBevelOuter(bvNone);
    Band->SetParentBackground(false);
    Band->SetVisible(false);
    SetStyleElements(Band);
    return Band;
}

void TVexaCustomDialogTemplate::CreateParts() {
    FMainIcon = new TImage(this);
    FMainIcon->SetParent(this);
    FMainIcon->SetVisible(false);
    FMainIcon->SetAutoSize(true);
    SetStyleElements(FMainIcon);

    FMainInstruction = CreateLabel(this);
    FMainInstruction->SetName("VexaTaskDialogMainInstructionLabel");
    FMainInstruction->SetWidth(ClientWidth());
    FMainInstruction->Font()->SetName("Segoe UI");
    FMainInstruction->Font()->SetSize(12);
    FMainInstruction->Font()->SetColor(kMainInstructionColor);

    FContent = CreateLabel(this);
    FContent->Font()->SetName("Segoe UI");
    FContent->Font()->SetSize(9);

    FButtonPanel = new TVexaTaskPanel(this);
    FButtonPanel->SetParent(this);
    FButtonPanel->SetShowCaption(false);
    SetStyleElements(FButtonPanel);

    // The footer's label waits on the form, hidden (it takes the form's font, as in its
    // band), and its icon without a parent, until a page shows a footer.
    FFooterText = CreateLabel(this);
    FFooterText->SetVisible(false);
    FFooterIcon = new TImage(this);
    FFooterIcon->SetVisible(false);
    FFooterIcon->SetBounds(0, 0, 16, 16);
    SetStyleElements(FFooterIcon);

    FExpandText = CreateLabel(nullptr);

    FCallbackTimer = new TTimer(this);
    FCallbackTimer->SetEnabled(false);
    FCallbackTimer->SetInterval(kCallbackTimerInterval);
    FCallbackTimer->SetOnTimer([this](TObject* Sender) { CallbackTimerTick(Sender); });
}

void TVexaCustomDialogTemplate::FreeList(std::vector<TControl*>& List) {
    std::vector<TControl*> Doomed;
    Doomed.swap(List);
    for (TControl* Control : Doomed) delete Control;
}

// ---------------------------------------------------------------------------------
// Style
// ---------------------------------------------------------------------------------

void TVexaCustomDialogTemplate::SetStyleElements(TControl* C) {
    if (!C) return;
    C->SetStyleElements(UseDialogStyleElements ? TStyleElements{seFont, seClient, seBorder} : TStyleElements{});
}

bool TVexaCustomDialogTemplate::IsStyledFor(TStyleElement AElement) const {
    return IsDialogStyled() && StyleElements().Contains(AElement);
}

TColor TVexaCustomDialogTemplate::MainInstructionColor() const {
    return IsStyledFor(seFont) ? StyleServices()->GetStyleFontColor(sfEditBoxTextNormal) : kMainInstructionColor;
}

TColor TVexaCustomDialogTemplate::ContentColor() const {
    return IsStyledFor(seFont) ? StyleServices()->GetStyleFontColor(sfEditBoxTextNormal) : clWindowText;
}

TColor TVexaCustomDialogTemplate::FooterColor() const {
    TColor Color = clWindowText;
    if (IsStyledFor(seFont)) {
        TColor StyleColor = clNone;
        if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(ttlTextLabelNormal), ecTextColor,
                                             StyleColor) &&
            StyleColor != clNone)
            Color = StyleColor;
    }
    return Color;
}

// Links keep the markup's blue unless a custom style gives link colours of its own.
TColor TVexaCustomDialogTemplate::LinkColor() const {
    TColor Color = kLinkColor;
    if (IsStyledFor(seFont)) {
        TColor StyleColor = clNone;
        if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tbCommandLinkGlyphNormal),
                                             ecTextColor, StyleColor) &&
            StyleColor != clNone)
            Color = StyleColor;
    }
    return Color;
}

void TVexaCustomDialogTemplate::Paint() {
    TForm::Paint();
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(IsStyledFor(seClient) ? StyleServices()->GetStyleColor(scEdit) : clWindow);
    Canvas()->FillRect(ClientRect());
}

// ---------------------------------------------------------------------------------
// Label preparation
// ---------------------------------------------------------------------------------

void TVexaCustomDialogTemplate::BeginLabelUpdate() {
    if (FLabelLock++ > 0) return;
    for (TVexaTaskHTMLLabel* Label : {FMainInstruction, FContent, FExpandText, FFooterText}) Label->LockUpdate();
}

void TVexaCustomDialogTemplate::EndLabelUpdate() {
    if (FLabelLock == 0 || --FLabelLock > 0) return;
    for (TVexaTaskHTMLLabel* Label : {FMainInstruction, FContent, FExpandText, FFooterText}) {
        // A label the layout collapsed to nothing must have a size again to measure
        // a new text; the size is set while still locked, so it costs no preparation.
        if (!Label->GetCaption().empty() && Label->Height() == 0) Label->SetHeight(1);
        Label->UnlockUpdate();
        Label->DoUpdate();
    }
}

void TVexaCustomDialogTemplate::SetLabelText(TVexaTaskHTMLLabel* ALabel, const String& AText, TColor AColor) {
    WhileLabelsLocked([&] {
        ALabel->SetCaption(AText);
        ALabel->Font()->SetColor(AColor);
        ALabel->Options()->SetLinkColor(LinkColor());
    });
}

} // namespace vexa
