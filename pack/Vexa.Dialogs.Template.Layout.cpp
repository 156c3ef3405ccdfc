// Unit Vexa.Dialogs.Template: sizing and placing the parts of a page.
#include "Vexa.Dialogs.Template.h"

#include <algorithm>

#include "System.SysUtils.h"
#include "Vcl.Forms.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr int kButtonHeight = 23;
// A radio button's height for one line of its caption.
constexpr int kRadioLineHeight = 17;
constexpr int kRadioCharsPerLine = 70;

int Bottom(const TControl* C) { return C->Top() + C->Height(); }

void PlaceInColumn(TControl* C, int ALeft, int AWidth) { C->SetBounds(ALeft, C->Top(), AWidth, C->Height()); }


} // namespace

// The text column starts right of the main icon; everything in it shares its left edge
// and width.
void TVexaCustomDialogTemplate::LayoutHorizontally() {
    const int P = FHorzPadding;
    WhileLabelsLocked([&] {
        if (FMainIcon->Visible()) {
            FMainIcon->SetLeft(P);
            FCalculatedWidth = ClientWidth() - 2 * P - FMainIcon->Width();
            FLeftMargin = P + FMainIcon->Width();
        } else {
            FCalculatedWidth = ClientWidth() - 2 * P;
            FLeftMargin = P;
        }
        const int Left = TextColumnLeft();
        const int Width = TextColumnWidth();
        PlaceInColumn(FMainInstruction, Left, Width);
        PlaceInColumn(FContent, Left, Width);
        if (FInputPanel) PlaceInColumn(FInputPanel, Left, Width);
        if ((FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA) == 0) PlaceInColumn(FExpandText, Left, Width);
        if (FProgressBar) PlaceInColumn(FProgressBar, Left, Width);
        if (HasCommandLinks())
            for (TControl* Link : FCustomButtons) PlaceInColumn(Link, Left, Width);
        for (TRadioButton* Radio : FRadioButtons) PlaceInColumn(Radio, Left + 8, Width);

        FButtonPanel->SetWidth(ClientWidth());
        PlaceBands();
    });
}

void TVexaCustomDialogTemplate::PlaceBands() {
    const int P = FHorzPadding;
    WhileLabelsLocked([&] {
        // The bands reach one pixel past the left edge, so only their top line shows.
        if (FFooterPanel) FFooterPanel->SetBounds(-1, FFooterPanel->Top(), ClientWidth() + 1, FFooterPanel->Height());
        if (FExpandedInfo)
            FExpandedInfo->SetBounds(-1, FExpandedInfo->Top(), ClientWidth() + 1, FExpandedInfo->Height());
        if (FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA)
            PlaceInColumn(FExpandText, 10, NeedExpandedBand()->ClientWidth() - 20);

        // A footer label without its band is hidden; it is placed again in the band.
        const int BandWidth = FFooterPanel ? FFooterPanel->ClientWidth() : ClientWidth() + 1;
        FFooterIcon->SetLeft(P);
        if (FFooterIcon->Visible())
            PlaceInColumn(FFooterText, FFooterIcon->Width() + 2 * P, BandWidth - 3 * P - FFooterIcon->Width());
        else
            PlaceInColumn(FFooterText, P, BandWidth - 2 * P);
    });
}

// A dialog never grows past the work area of the screen: the parts whose height has no
// bound give up what the rest needs and are cut off at their bottom, the expanded
// information first (the details), then the content, so the buttons and the footer
// stay on the screen. (Cut, not scrolled: the labels keep their hit tests, and the
// clipboard copy still carries the whole text.) A dialog on the screen that grows past
// the work area's bottom moves up.
void TVexaCustomDialogTemplate::LayoutVertically() {
    ReleaseLimit(FExpandText);
    ReleaseLimit(FContent);
    int Next = PlaceVertically();
    const int Room = Screen ? Screen->WorkAreaHeight() - (Height() - ClientHeight()) : 0;
    if (Room > 0 && Next + 1 > Room) {
        int Excess = Next + 1 - Room;
        if (ExpandedShown()) Excess -= Limit(FExpandText, Excess);
        if (Excess > 0) Limit(FContent, Excess);
        Next = PlaceVertically();
    }
    SetClientHeight(Next + 1);
    KeepOnWorkArea();
}

// Takes up to AExcess pixels off the label's height; answers how many it took.
int TVexaCustomDialogTemplate::Limit(TVexaTaskHTMLLabel* ALabel, int AExcess) {
    if (ALabel->Height() <= 1) return 0;
    const int Height = std::max(1, ALabel->Height() - AExcess);
    const int Taken = ALabel->Height() - Height;
    ALabel->Constraints()->SetMaxHeight(Height);
    return Taken;
}

// Gives the label back its whole height, as its automatic size makes it.
void TVexaCustomDialogTemplate::ReleaseLimit(TVexaTaskHTMLLabel* ALabel) {
    if (ALabel->Constraints()->MaxHeight() == 0) return;
    ALabel->Constraints()->SetMaxHeight(0);
    const TSize Text = ALabel->Render()->Data()->TextSize();
    ALabel->SetHeight(Text.cy + ALabel->Padding()->Top() + ALabel->Padding()->Bottom());
}

void TVexaCustomDialogTemplate::KeepOnWorkArea() {
    if (!Screen || !Visible()) return;
    const TRect Work = Screen->WorkAreaRect();
    if (Top() + Height() > Work.Bottom) SetTop(std::max<int>(Work.Top, Work.Bottom - Height()));
}

// The lines a radio button's caption wraps onto beside its indicator.
int TVexaCustomDialogTemplate::WrappedLines(TRadioButton* ARadio) {
    if (ARadio->Caption().empty()) return 1;
    Canvas()->Font()->Assign(ARadio->Font());
    TRect Room(0, 0, std::max(1, ARadio->Width() - kButtonIndicatorRoom), 0);
    Canvas()->DrawText(ARadio->Caption(), Room, DT_CALCRECT | DT_WORDBREAK);
    const int Line = std::max(1, Canvas()->TextHeight("Wg"));
    return std::max(1, (Room.Height() + Line - 1) / Line);
}

// Places the parts from the top down; answers the bottom of the last one.
int TVexaCustomDialogTemplate::PlaceVertically() {
    const int V = FVericalControlPadding;
    FMainIcon->SetTop(10);
    FMainInstruction->SetTop(10);

    int A = 10;
    if (!FMainInstruction->GetCaption().empty())
        A = Bottom(FMainInstruction);
    else
        FMainInstruction->SetHeight(0);

    if (A != 10)
        FContent->SetTop(A + V + 3);
    else
        FContent->SetTop(FMainIcon->Height() > 0 ? 13 : 10);
    if (FContent->GetCaption().empty()) FContent->SetHeight(0);

    int B = std::max(Bottom(FContent), Bottom(FMainIcon));
    if (FInputPanel) {
        FInputPanel->SetTop(B + V + 3);
        if (FInputPanel->Height() > 0) B = Bottom(FInputPanel);
    }

    if ((FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA) == 0 && ExpandedShown()) {
        FExpandText->SetTop(B + V);
        B = Bottom(FExpandText);
    }
    if (FConfig.dwFlags & (TDF_SHOW_PROGRESS_BAR | TDF_SHOW_MARQUEE_PROGRESS_BAR)) {
        PlacedProgressBar()->SetTop(B + V);
        B = Bottom(FProgressBar) + V;
    }
    // The height starts from one line on every pass, so repeated layouts never grow it.
    for (TRadioButton* Radio : FRadioButtons) {
        Radio->SetWordWrap(true);
        const int RuleOfThumb = static_cast<int>(Utf8Length(Radio->Caption())) / kRadioCharsPerLine + 1;
        Radio->SetBounds(Radio->Left(), B, Radio->Width(), kRadioLineHeight * std::max(RuleOfThumb, WrappedLines(Radio)));
        B = Bottom(Radio) + 5;
    }

    const bool HasButtonRow = !FButtons.empty() || (HasPushButtons() && !FCustomButtons.empty()) ||
                              VerificationShown() || CollapseShown();
    const int PanelHeight =
        HasButtonRow ? (VerificationShown() ? FVerification->Height() : 0) + CollapseHeight() + 22 : 0;
    const int Y = (PanelHeight - kButtonHeight) / 2;
    for (TControl* Button : FCustomButtons) {
        if (HasCommandLinks()) {
            Button->SetTop(B);
            B = Bottom(Button);
        } else {
            Button->SetTop(Y);
        }
    }
    for (TButton* Button : FButtons) Button->SetTop(Y);
    FButtonPanel->SetBounds(FButtonPanel->Left(), B + V, FButtonPanel->Width(), PanelHeight);

    const int C = VerificationShown() ? FVerification->Height() + 5 : 0;
    if (FCollapse) FCollapse->SetTop((PanelHeight - C - FCollapse->Height()) / 2);
    if (FVerification)
        FVerification->SetTop(CollapseShown() ? Bottom(FCollapse) + 5 : (PanelHeight - FVerification->Height()) / 2);

    int Next = Bottom(FButtonPanel);
    if (FConfig.pszFooter) {
        NeedFooterBand()->SetBounds(FFooterPanel->Left(), Next, FFooterPanel->Width(), FFooterText->Height() + 22);
        Next = Bottom(FFooterPanel);
        FFooterText->SetTop((FFooterPanel->Height() - FFooterText->Height()) / 2);
        FFooterIcon->SetTop((FFooterPanel->Height() - FFooterIcon->Height()) / 2);
    }
    if ((FConfig.dwFlags & TDF_EXPAND_FOOTER_AREA) && ExpandedShown()) {
        NeedExpandedBand()->SetBounds(FExpandedInfo->Left(), Next, FExpandedInfo->Width(), FExpandText->Height() + 22);
        Next = Bottom(FExpandedInfo);
        FExpandText->SetTop((FExpandedInfo->Height() - FExpandText->Height()) / 2);
    }
    return Next;
}

} // namespace vexa
