#include "Vexa.Dialogs.Ctrls.h"

#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr TColor kBandColor = TColor(0xF0F0F0);
constexpr TColor kSeparator = TColor(0xDFDFDF);
// Where an impossible band mode is reported (unit and line, as the pack's assertions do).
constexpr const char* kUnit = "Vexa.Dialogs.Ctrls";
constexpr int kAdjustClientRectLine = 1314;
constexpr int kPaintLine = 1386;

} // namespace

// ---- progress bar -------------------------------------------------------------------------

TVexaProgressBar::TVexaProgressBar(TComponent* AOwner) : TProgressBar(AOwner) {}

// The bar's marquee switch lives in its style: the bar's window animates while it is on.
void TVexaProgressBar::SetMarquee(bool Value) {
    if (Value == FMarquee) return;
    FMarquee = Value;
    SetStyle(Value ? pbstMarquee : pbstNormal);
    UpdateProgressBar();
}

void TVexaProgressBar::SetMarqueeSpeed(Cardinal Value) {
    if (Value == FMarqueeSpeed) return;
    FMarqueeSpeed = Value;
    UpdateProgressBar();
}

// Told through the control itself, so a bar without a window yet keeps the switch for
// when it gets one.
void TVexaProgressBar::UpdateProgressBar() {
    Perform(PBM_SETMARQUEE, FMarquee ? 1 : 0, static_cast<LPARAM>(FMarqueeSpeed));
}

// ---- button band ------------------------------------------------------------------------------

TVexaCustomTaskPanel::TVexaCustomTaskPanel(TComponent* AOwner) : TCustomPanel(AOwner) { SetColor(kBandColor); }

void TVexaCustomTaskPanel::SetMode(TVexaTaskPanelMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    Realign();
    Invalidate();
}

void TVexaCustomTaskPanel::EndUpdate(bool aValue) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && aValue) Invalidate();
}

// The band paints no bevel or border, so its children may use all of it but a pixel
// at either side.
void TVexaCustomTaskPanel::AdjustClientRect(TRect& Rect) const {
    TCustomPanel::AdjustClientRect(Rect);
    switch (FMode) {
    case tpmTaskPanel: {
        int Inset = BorderWidth();
        if (BevelOuter() != bvNone) Inset += BevelWidth();
        if (BevelInner() != bvNone) Inset += BevelWidth();
        Rect.Inflate(Inset, Inset);
        Rect.Left += 1;
        Rect.Right -= 1;
        break;
    }
    case tpmPanel:
        break;
    default:
        Assert(false, kUnit, kAdjustClientRectLine);
    }
}

void TVexaCustomTaskPanel::Paint() {
    switch (FMode) {
    case tpmPanel:
        TCustomPanel::Paint();
        return;
    case tpmTaskPanel:
        break;
    default:
        Assert(false, kUnit, kPaintLine);
    }
    TColor Background = kBandColor;
    TColor Line = kSeparator;
    if (IsDialogStyled() && StyleElements().Contains(seClient)) {
        TColor Fill = clNone;
        if (StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tpPanelBackground), ecFillColor,
                                             Fill) &&
            Fill != clNone)
            Background = Fill;
        Line = GetShadowColor(Background, -10);
    }
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Background);
    C->FillRect(ClientRect());
    C->Pen()->SetColor(Line);
    C->MoveTo(0, 0);
    C->LineTo(ClientWidth(), 0);
}

} // namespace vexa
