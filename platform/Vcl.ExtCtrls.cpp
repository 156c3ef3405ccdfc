/*
 * Paints panels, images and bevels, and runs a timer component through a window of its own. The
 * visual setters store a value and ask for a repaint, and Paint works out colours and rectangles
 * from the current fields. In the image, the picture's change callback and the property setters
 * meet in PictureChanged, which settles transparency and size before the repaint. In the timer,
 * the setters meet in UpdateTimer, which arms or stops the platform timer; WM_TIMER comes back
 * through WndProc to Timer and the handler.
 */
#include "Vcl.ExtCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

// ---- TCustomPanel --------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                     csReplicatable, csPannable, csGestures, csParentBackground});
    SetBounds(0, 0, 185, 41);
    SetBevelInner(bvNone);
    SetBevelOuter(bvRaised);
    SetBevelWidth(1);
    SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
    if (FVerticalAlignment == Value) return;
    FVerticalAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool Value) {
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& Rect) const {
    TCustomControl::AdjustClientRect(Rect);
    // Each bevel other than bvNone costs BevelWidth per side and a single border one more: two
    // bevels of width 2 with bsSingle take 2 + 2 + 1 = 5 pixels off every side. bvSpace counts
    // too, although it shows no edge.
    int Bevel = 0;
    if (BevelOuter() != bvNone) Bevel += BevelWidth();
    if (BevelInner() != bvNone) Bevel += BevelWidth();
    if (FBorderStyle == bsSingle) ++Bevel;
    Rect.Inflate(-Bevel, -Bevel);
}

TColor TCustomPanel::BackgroundColor() const {
    if (IsStyledElement(this, seClient)) return StyleServices()->GetStyleColor(scPanel);
    return Color();
}

void TCustomPanel::Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Pen()->SetWidth(1);
    // The loop ends early once nothing is left to frame. A 10 by 5 rectangle shrinks to 8 by 3, 6
    // by 1 and then empty, so Width 4 draws three frames.
    for (int I = 0; I < Width && !Rect.IsEmpty(); ++I) {
        const int L = Rect.Left, T = Rect.Top, R = Rect.Right - 1, B = Rect.Bottom - 1;
        Canvas->Pen()->SetColor(TopColor);
        Canvas->Polyline({{L, B}, {L, T}, {R, T}});
        Canvas->Pen()->SetColor(BottomColor);
        // A line stops short of its last point, so the stroke runs on to L - 1 to colour the
        // corner pixel at L.
        Canvas->Polyline({{R, T}, {R, B}, {L - 1, B}});
        Rect.Inflate(-1, -1);
    }
}

void TCustomPanel::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    const TColor Back = BackgroundColor();
    // A background that is the parent's own is left to the parent (it shows through).
    const bool ShowsParent = ParentBackground() && ParentColor() && !IsStyledElement(this, seClient);
    if (!ShowsParent) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Back);
        C->FillRect(R);
    }
    const bool StyledBorder = IsStyledElement(this, seBorder);
    const TColor Light = StyledBorder ? StyleServices()->GetSystemColor(clBtnHighlight) : clBtnHighlight;
    const TColor Dark = StyledBorder ? StyleServices()->GetStyleColor(scBorder) : clBtnShadow;
    // Frame3D shrinks R through the reference, so each call starts where the last one ended and
    // the caption gets what is left. Border line, outer bevel, border width and inner bevel must
    // therefore stay in this order.
    auto DrawBevel = [&](TBevelCut Cut) {
        if (Cut == bvNone) return;
        if (Cut == bvSpace) Frame3D(C, R, Back, Back, BevelWidth());
        else if (Cut == bvRaised) Frame3D(C, R, Light, Dark, BevelWidth());
        else Frame3D(C, R, Dark, Light, BevelWidth());
    };
    if (FBorderStyle == bsSingle) Frame3D(C, R, cl3DDkShadow, cl3DDkShadow, 1);
    DrawBevel(BevelOuter());
    R.Inflate(-BorderWidth(), -BorderWidth());
    DrawBevel(BevelInner());
    if (!FShowCaption || Caption().empty()) return;
    // Both tables are indexed by the enum's ordinal, so their order must follow TAlignment and
    // TVerticalAlignment. DT_BOTTOM and DT_VCENTER take effect only together with DT_SINGLELINE.
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    static constexpr UINT VerticalAlignments[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Font());
    TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
    if (IsStyledElement(this, seFont))
        TextColor = StyleServices()->GetStyleFontColor(Enabled() ? sfPanelTextNormal : sfPanelTextDisabled);
    C->Font()->SetColor(TextColor);
    C->DrawText(Caption(), R,
                DT_EXPANDTABS | DT_SINGLELINE | Alignments[FAlignment] | VerticalAlignments[FVerticalAlignment]);
    C->Brush()->SetStyle(bsSolid);
}

void TCustomPanel::CMTextChanged(TMessage& Message) { Invalidate(); }

// ---- TImage --------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    FPicture->SetOnChange([this](TObject*) { PictureChanged(); });
}

// The callback holds this, and FPicture is destroyed after this body, so it is cut off first lest
// a late change reach a half-destroyed image.
TImage::~TImage() { FPicture->SetOnChange({}); }

void TImage::SetStretch(bool Value) {
    if (FStretch == Value) return;
    FStretch = Value;
    PictureChanged();
}

void TImage::SetCenter(bool Value) {
    if (FCenter == Value) return;
    FCenter = Value;
    PictureChanged();
}

void TImage::SetProportional(bool Value) {
    if (FProportional == Value) return;
    FProportional = Value;
    PictureChanged();
}

void TImage::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    PictureChanged();
}

void TImage::SetAutoSize(bool Value) {
    // The base goes first so that PictureChanged already sees the new AutoSize. There is no
    // equality check: setting true again refits the control.
    TGraphicControl::SetAutoSize(Value);
    PictureChanged();
}

void TImage::PictureChanged() {
    TGraphic* G = FPicture->Graphic();
    if (G && !G->Empty()) {
        // Icons are always see-through; other graphics follow Transparent.
        if (!dynamic_cast<TIcon*>(G) && G->Transparent() != FTransparent) {
            // Changing transparency can itself raise OnChange, which would re-enter this method,
            // so the handler is taken off for the call and put back.
            auto Handler = FPicture->OnChange();
            FPicture->SetOnChange({});
            G->SetTransparent(FTransparent);
            FPicture->SetOnChange(Handler);
        }
        if (AutoSize()) SetBounds(Left(), Top(), G->Width(), G->Height());
    }
    Invalidate();
}

TRect TImage::DestRect() const {
    int W = FPicture->Width(), H = FPicture->Height();
    const int CW = ClientWidth(), CH = ClientHeight();
    // Without Stretch, Proportional only shrinks: a picture that fits keeps its size. A 200 by 100
    // picture in a 105 by 105 area has aspect 2, so W = 105 and H = int(52.5) = 52.
    if (FStretch || (FProportional && (W > CW || H > CH))) {
        if (FProportional && W > 0 && H > 0) {
            const double Aspect = double(W) / H;
            if (W > H) {
                W = CW;
                H = int(CW / Aspect);
                if (H > CH) { H = CH; W = int(CH * Aspect); }
            } else {
                H = CH;
                W = int(CH * Aspect);
                if (W > CW) { W = CW; H = int(CW / Aspect); }
            }
        } else {
            W = CW;
            H = CH;
        }
    }
    TRect R(0, 0, W, H);
    // A picture larger than the area gets a negative offset and is cropped evenly: 205 wide in 105
    // starts at -50.
    if (FCenter) R.Offset((CW - W) / 2, (CH - H) / 2);
    return R;
}

void TImage::Paint() {
    TCanvas* C = Canvas();
    if (ComponentState().Contains(csDesigning)) {
        C->Pen()->SetStyle(psDash);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(ClientRect());
    }
    TGraphic* G = FPicture->Graphic();
    if (!G || G->Empty()) return;
    const TRect R = DestRect();
    if (R.Width() == G->Width() && R.Height() == G->Height()) C->Draw(R.Left, R.Top, G);
    else C->StretchDraw(R, G);
}

// ---- TBevel ---------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() + csReplicatable);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* C = Canvas();
    TColor Color1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor Color2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    // LineTo leaves out its end point, so callers pass a coordinate one past the last pixel
    // wanted, such as -1 or W.
    auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
        C->Pen()->SetColor(Color);
        C->MoveTo(X1, Y1);
        C->LineTo(X2, Y2);
    };
    const int W = Width(), H = Height();
    C->Pen()->SetWidth(1);
    switch (FShape) {
    case bsBox:
        Line(Color1, 0, H - 1, 0, 0); Line(Color1, 0, 0, W - 1, 0);
        Line(Color2, W - 1, 0, W - 1, H - 1); Line(Color2, W - 1, H - 1, -1, H - 1);
        break;
    case bsFrame:
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(Color1);
        C->Rectangle(0, 0, W - 1, H - 1);
        C->Pen()->SetColor(Color2);
        C->Rectangle(1, 1, W, H);
        break;
    case bsTopLine: Line(Color1, 0, 0, W, 0); Line(Color2, 0, 1, W, 1); break;
    case bsBottomLine: Line(Color1, 0, H - 2, W, H - 2); Line(Color2, 0, H - 1, W, H - 1); break;
    case bsLeftLine: Line(Color1, 0, 0, 0, H); Line(Color2, 1, 0, 1, H); break;
    case bsRightLine: Line(Color1, W - 2, 0, W - 2, H); Line(Color2, W - 1, 0, W - 1, H); break;
    case bsSpacer: break;
    }
}

// ---- TTimer ---------------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindowHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

TTimer::~TTimer() {
    // With FEnabled false, UpdateTimer only stops the timer. That has to come before the window it
    // is tied to is released.
    FEnabled = false;
    UpdateTimer();
    DeallocateHWnd(FWindowHandle);
}

void TTimer::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
    if (FInterval == Value) return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    // No equality check here, so assigning a handler, even the same one, restarts the interval.
    FOnTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Stopping first means a change starts a full new interval. Id 1 serves every TTimer because
    // each has its own window.
    if (FRunning) KillTimer(FWindowHandle, 1);
    FRunning = false;
    if (FInterval == 0 || !FEnabled || !FOnTimer || ComponentState().Contains(csDestroying)) return;
    // FRunning is still false when this throws, so a later call will not kill a timer that was
    // never set.
    if (SetTimer(FWindowHandle, 1, FInterval, nullptr) == 0)
        throw EOutOfResources("Not enough timers available");
    FRunning = true;
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) return;
    try {
        Timer();
    } catch (...) {
        // HandleException rethrows the exception in flight, so it must be called from inside this
        // catch block.
        if (Application) Application->HandleException(this);
        else throw;
    }
}

} // namespace vcl
