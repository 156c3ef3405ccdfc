// The progress bar: range, state, marquee and its painting through the style services.
#include "Vcl.ComCtrls.h"

#include <algorithm>
#include <cmath>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vcl {

namespace {

// Keeps a progress bar's range, position and look, and paints them on a device context. Setters
// such as SetPosition compare, store and call Invalidate; the next PaintWindow then asks FillRect
// for the filled area and FillColor for its colour. In marquee style a window timer takes the
// place of the position: each tick moves FMarqueeOffset, which FillRect turns into a travelling
// block. That timer needs a window handle, so it is started once the window exists and stopped
// before it goes. Dispatch maps the platform's PBM messages onto the same setters, so both routes
// keep the same limits.
constexpr uintptr_t MarqueeTimerId = 1;

// A canvas over the surface's device context for one paint.
class TSurfaceCanvas {
public:
    explicit TSurfaceCanvas(HDC DC) { FCanvas.SetHandle(DC); }
    // The device context belongs to the caller of the paint, so the canvas lets go of it before it
    // is destroyed itself.
    ~TSurfaceCanvas() { FCanvas.SetHandle(nullptr); }
    TSurfaceCanvas(const TSurfaceCanvas&) = delete;
    TSurfaceCanvas& operator=(const TSurfaceCanvas&) = delete;
    TCanvas* operator->() { return &FCanvas; }
    TCanvas* Get() { return &FCanvas; }

private:
    TCanvas FCanvas;
};

} // namespace

// ---- TProgressBar ---------------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 17);
    SetParentColor(false);
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::SetRange(int AMin, int AMax) {
    // A reversed pair collapses to an empty range: SetRange(50, 20) becomes 50 to 50, and the
    // position follows to 50.
    if (AMax < AMin) AMax = AMin;
    if (FMin == AMin && FMax == AMax) return;
    FMin = AMin;
    FMax = AMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (FPosition == Value) return;
    FPosition = Value;
    Invalidate();
}

void TProgressBar::StepIt() {
    // With a range of 0 to 100, position 95 and step 10, Next is 105 and wraps to 0 + (105 - 100 -
    // 1) % 101 = 4. A negative step that falls below FMin goes to FMax instead.
    int Next = FPosition + FStep;
    // The platform's bar starts over once it passes its end.
    if (Next > FMax) Next = FMin + (Next - FMax - 1) % std::max(1, FMax - FMin + 1);
    else if (Next < FMin) Next = FMax;
    SetPosition(Next);
}

void TProgressBar::StepBy(int Delta) { SetPosition(FPosition + Delta); }

void TProgressBar::SetState(TProgressBarState Value) {
    if (FState == Value) return;
    FState = Value;
    Invalidate();
}

void TProgressBar::SetStyle(TProgressBarStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    FMarqueeOffset = 0;
    UpdateMarqueeTimer();
    Invalidate();
}

void TProgressBar::SetMarqueeInterval(int Value) {
    if (FMarqueeInterval == Value) return;
    FMarqueeInterval = Value;
    UpdateMarqueeTimer();
}

void TProgressBar::SetSmooth(bool Value) {
    if (FSmooth == Value) return;
    FSmooth = Value;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    // The sides are swapped so that a bar of 150 by 17 becomes 17 by 150; during loading the
    // bounds are left as they are.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TProgressBar::SetBarColor(TColor Value) {
    if (FBarColor == Value) return;
    FBarColor = Value;
    Invalidate();
}

void TProgressBar::SetBackgroundColor(TColor Value) {
    if (FBackgroundColor == Value) return;
    FBackgroundColor = Value;
    Invalidate();
}

TColor TProgressBar::FillColor() const {
    TCustomStyleServices* S = StyleServices();
    // Indexed by FState, so the entries must keep the order normal, error, paused.
    static constexpr TThemedProgress Fills[] = {tpFillNormal, tpFillError, tpFillPaused};
    TColor C = RGB(0x06, 0xB0, 0x25);
    S->GetElementColor(S->GetElementDetails(Fills[FState]), ecFillColor, C);
    if (FState == pbsNormal && FBarColor != clDefault && !IsStyledElement(this, seClient)) C = FBarColor;
    return C;
}

TRect TProgressBar::FillRect() const {
    TRect R = ClientRect();
    R.Inflate(-1, -1);
    const bool Vertical = FOrientation == pbVertical;
    const int Length = Vertical ? R.Height() : R.Width();
    if (FStyle == pbstMarquee) {
        const int Block = std::max(8, Length / 4);
        // The remainder runs from 0 to Length + Block - 1, so the block enters from outside one
        // end and leaves at the other. For Length 148, Block is 37 and the cycle 185: offset 60
        // gives Start 23 and a block from 23 to 60.
        const int Start = FMarqueeOffset % (Length + Block) - Block;
        if (Vertical) return TRect(R.Left, std::max(R.Top, R.Bottom - Start - Block), R.Right, std::min(R.Bottom, R.Bottom - Start));
        return TRect(std::max(R.Left, R.Left + Start), R.Top, std::min(R.Right, R.Left + Start + Block), R.Bottom);
    }
    const int Range = FMax - FMin;
    // The product is taken in 64 bits, as a long track times a large position can exceed an int.
    // Length 148 at 50 of 0 to 100 fills 74 pixels; an empty range fills none.
    const int Filled = Range > 0 ? int(int64_t(Length) * (FPosition - FMin) / Range) : 0;
    if (Vertical) return TRect(R.Left, R.Bottom - Filled, R.Right, R.Bottom);
    return TRect(R.Left, R.Top, R.Left + Filled, R.Bottom);
}

void TProgressBar::PaintWindow(HDC DC) {
    TSurfaceCanvas C(DC);
    TCustomStyleServices* S = StyleServices();
    const TRect R = ClientRect();
    TColor Back = RGB(0xE6, 0xE6, 0xE6), Border = RGB(0xBC, 0xBC, 0xBC);
    if (IsStyledElement(this, seClient)) S->GetElementColor(S->GetElementDetails(tpBar), ecFillColor, Back);
    else if (FBackgroundColor != clDefault) Back = FBackgroundColor;
    if (IsStyledElement(this, seBorder)) S->GetElementColor(S->GetElementDetails(tpBar), ecBorderColor, Border);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    C->FillRect(R);
    C->Brush()->SetColor(Border);
    C->FrameRect(R);
    const TRect Fill = FillRect();
    if (Fill.IsEmpty()) return;
    const TColor Color = FillColor();
    C->GradientFill(Fill, GetHighLightColor(Color, 12), Color, FOrientation == pbHorizontal);
}

void TProgressBar::UpdateMarqueeTimer() {
    if (!HandleAllocated()) return;
    const bool Wanted = FStyle == pbstMarquee && !ComponentState().Contains(csDestroying);
    // A running timer is stopped first, so that a changed interval takes effect and a style other
    // than marquee leaves none behind.
    if (FTimerRunning) KillTimer(Handle(), MarqueeTimerId);
    FTimerRunning = false;
    if (!Wanted) return;
    // 0 leaves the speed to the platform: its default of 30 ms a step.
    const UINT Interval = FMarqueeInterval > 0 ? UINT(FMarqueeInterval) : 30u;
    FTimerRunning = SetTimer(Handle(), MarqueeTimerId, Interval, nullptr) != 0;
}

void TProgressBar::InitializePeer() {
    TWinControl::InitializePeer();
    UpdateMarqueeTimer();
}

void TProgressBar::DestroyWnd() {
    // Handle() must still name the live window here, so this comes before the inherited call.
    if (FTimerRunning) KillTimer(Handle(), MarqueeTimerId);
    FTimerRunning = false;
    TWinControl::DestroyWnd();
}

void TProgressBar::WMTimer(TMessage& Message) {
    if (Message.WParam != MarqueeTimerId || FStyle != pbstMarquee) return;
    FMarqueeOffset += 3;
    Invalidate();
}

// The platform's progress-bar messages, for code that talks to the window.
void TProgressBar::Dispatch(TMessage& Message) {
    const auto Low = [](LPARAM L) { return int(int16_t(LOWORD(uintptr_t(L)))); };
    const auto High = [](LPARAM L) { return int(int16_t(HIWORD(uintptr_t(L)))); };
    switch (Message.Msg) {
    case WM_TIMER: WMTimer(Message); break;
    case PBM_SETRANGE:
        Message.Result = MAKELONG(WORD(FMin), WORD(FMax));
        SetRange(Low(Message.LParam), High(Message.LParam));
        break;
    case PBM_SETRANGE32:
        Message.Result = MAKELONG(WORD(FMin), WORD(FMax));
        SetRange(int(Message.WParam), int(Message.LParam));
        break;
    case PBM_GETRANGE: Message.Result = Message.WParam ? FMin : FMax; break;
    case PBM_SETPOS: Message.Result = FPosition; SetPosition(int(Message.WParam)); break;
    case PBM_DELTAPOS: Message.Result = FPosition; StepBy(int(Message.WParam)); break;
    case PBM_GETPOS: Message.Result = FPosition; break;
    case PBM_SETSTEP: Message.Result = FStep; SetStep(int(Message.WParam)); break;
    case PBM_GETSTEP: Message.Result = FStep; break;
    case PBM_STEPIT: Message.Result = FPosition; StepIt(); break;
    case PBM_SETSTATE: {
        // Platform codes start at PBST_NORMAL and our states at 0, hence the shift by PBST_NORMAL
        // below; codes outside the three are ignored, yet the old state is still returned.
        static constexpr int Codes[] = {PBST_NORMAL, PBST_ERROR, PBST_PAUSED};
        Message.Result = Codes[FState];
        const int Code = int(Message.WParam);
        if (Code >= PBST_NORMAL && Code <= PBST_PAUSED) SetState(TProgressBarState(Code - PBST_NORMAL));
        break;
    }
    case PBM_GETSTATE: Message.Result = int(FState) + PBST_NORMAL; break;
    case PBM_SETBARCOLOR: Message.Result = FBarColor; SetBarColor(TColor(Message.LParam)); break;
    case PBM_SETMARQUEE:
        FMarqueeInterval = int(Message.LParam);
        SetStyle(Message.WParam ? pbstMarquee : pbstNormal);
        UpdateMarqueeTimer();
        Message.Result = 1;
        break;
    default: TWinControl::Dispatch(Message); break;
    }
}

} // namespace vcl
