// Unit Vexa.Dialogs.Template: the parts many pages never show — the input panel, the
// expand button, the verification check box, the progress bar, the footer's band, the
// band of the expanded information — made when a page or a message first needs them,
// in the state a page that does not show them leaves them in.
#include "Vexa.Dialogs.Template.h"

#include <algorithm>

namespace vexa {

using namespace vcl;

// Holds the input control a page places while it is constructed. It comes first in the
// form's tab order, where the build puts it, also when it is made after the build.
TPanel* TVexaCustomDialogTemplate::NeedInputPanel() {
    if (FInputPanel) return FInputPanel;
    FInputPanel = new TPanel(this);
    FInputPanel->SetParent(this);
    FInputPanel->SetShowCaption(false);
    // In the text column already, as the layout would place it: the control aligned in
    // it takes its width at once.
    FInputPanel->SetBounds(TextColumnLeft(), 0, std::max(0, TextColumnWidth()), 0);
    FInputPanel->Padding()->SetRight(10);
    FInputPanel->SetBevelInner(bvNone);
    FInputPanel->SetBevelOuter(bvNone);
    FInputPanel->SetColor(Color());
    FInputPanel->Font()->SetName("Segoe UI");
    FInputPanel->Font()->SetSize(9);
    SetStyleElements(FInputPanel);
    // The panel is part of the content area: the form's content shows through it, under
    // a style too, instead of the style's panel colour around the input control.
    FInputPanel->SetStyleElements(FInputPanel->StyleElements() - seClient);
    FInputPanel->SetParentColor(true);
    FInputPanel->SetTabOrder(0);
    return FInputPanel;
}

TPanel* TVexaCustomDialogTemplate::InputPanel() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->NeedInputPanel();
}

TVexaCollapseButton* TVexaCustomDialogTemplate::NeedCollapse() {
    if (FCollapse) return FCollapse;
    FCollapse = new TVexaCollapseButton(this);
    FCollapse->SetParent(FButtonPanel);
    FCollapse->SetOnClick([this](TObject* Sender) { CollapseClick(Sender); });
    FCollapse->SetVisible(false);
    SetStyleElements(FCollapse);
    ApplyExpandButton();
    return FCollapse;
}

TCheckBox* TVexaCustomDialogTemplate::NeedVerification() {
    if (FVerification) return FVerification;
    FVerification = new TCheckBox(this);
    FVerification->SetParent(FButtonPanel);
    FVerification->SetOnClick([this](TObject* Sender) { VerificationClick(Sender); });
    SetStyleElements(FVerification);
    ApplyVerification();
    return FVerification;
}

// The component tells every page its progress state, so a bar is made for messages
// too; it gets a place (and a window) only when a page shows it or it is asked for.
TVexaProgressBar* TVexaCustomDialogTemplate::NeedProgressBar() {
    if (FProgressBar) return FProgressBar;
    FProgressBar = new TVexaProgressBar(this);
    FProgressBar->SetVisible(false);
    SetStyleElements(FProgressBar);
    return FProgressBar;
}

TVexaProgressBar* TVexaCustomDialogTemplate::PlacedProgressBar() {
    TVexaProgressBar* Bar = NeedProgressBar();
    if (Bar->Parent()) return Bar;
    Bar->SetParent(this);
    Bar->SetBounds(TextColumnLeft(), Bar->Top(), TextColumnWidth(), Bar->Height());
    return Bar;
}

// The footer's label and icon move into the band.
TPanel* TVexaCustomDialogTemplate::NeedFooterBand() {
    if (FFooterPanel) return FFooterPanel;
    FFooterPanel = CreateBand();
    FFooterText->SetParent(FFooterPanel);
    FFooterText->SetVisible(true);
    FFooterIcon->SetParent(FFooterPanel);
    PlaceBands();
    return FFooterPanel;
}

// Made once a page asks for the expanded information below the footer.
TPanel* TVexaCustomDialogTemplate::NeedExpandedBand() {
    if (FExpandedInfo) return FExpandedInfo;
    FExpandedInfo = CreateBand();
    FExpandedInfo->SetBounds(-1, FExpandedInfo->Top(), ClientWidth() + 1, FExpandedInfo->Height());
    return FExpandedInfo;
}

TVexaCollapseButton* TVexaCustomDialogTemplate::CollapseButton() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->NeedCollapse();
}

TCheckBox* TVexaCustomDialogTemplate::Verification() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->NeedVerification();
}

TVexaProgressBar* TVexaCustomDialogTemplate::ProgressBar() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->PlacedProgressBar();
}

TPanel* TVexaCustomDialogTemplate::FooterPanel() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->NeedFooterBand();
}

TVexaTaskHTMLLabel* TVexaCustomDialogTemplate::FooterLabel() const {
    const_cast<TVexaCustomDialogTemplate*>(this)->NeedFooterBand();
    return FFooterText;
}

TImage* TVexaCustomDialogTemplate::FooterIconImage() const {
    const_cast<TVexaCustomDialogTemplate*>(this)->NeedFooterBand();
    return FFooterIcon;
}

TPanel* TVexaCustomDialogTemplate::ExpandedInfoPanel() const {
    return const_cast<TVexaCustomDialogTemplate*>(this)->NeedExpandedBand();
}

} // namespace vexa
