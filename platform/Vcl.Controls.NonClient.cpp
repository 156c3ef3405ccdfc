// TWinControl's non-client area: the frame that BevelKind draws and the window's own
// scroll bars (SetScrollInfo, their painting, their mouse input), plus the system
// setting of how many lines a wheel notch scrolls.
#include "Vcl.Controls.h"

#include <algorithm>

#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// Gives a windowed control its bevel frame and its own scroll bars, measured in window
// coordinates, with the insets converting to and from client ones. SetWindowScrollInfo stores
// range, page and position and decides whether a bar shows; Geometry derives arrows, track and
// thumb from them for both painting and hit tests. TranslateNonClientMouse turns client mouse
// messages into non-client ones, and WMNCMouse starts, follows and ends a press. The press lives
// in FScrollTrackBar (-1 for none) and FScrollTrackThumb, with a held arrow or track in the single
// GHeldStep, which a timer repeats.
int BarIndex(int Bar) { return Bar == SB_VERT ? 1 : 0; }
int BarThickness() { return GetSystemMetrics(SM_CXVSCROLL); }
constexpr int MinThumbLength = 8;

UINT GWheelScrollLines = 3;

// Where the parts of a bar lie along its axis, in window coordinates.
struct TBarGeometry {
    int Start = 0, End = 0, Arrow = 0;
    int ThumbStart = 0, ThumbLength = 0;   // ThumbLength 0: no thumb (too little room)
    int TrackStart() const { return Start + Arrow; }
    int TrackLength() const { return std::max(0, End - Start - 2 * Arrow); }
};

// The last page must stay full, so the top position falls short of Max: with 0 to 99 and a page of
// 20 it is 99 - 19 = 80. A page of 0 counts as 1, and the result never drops below Min.
int MaxPosition(const TWindowScrollBar& B) { return std::max(B.Min, B.Max - std::max(B.Page - 1, 0)); }

TBarGeometry Geometry(const TWindowScrollBar& B, const TRect& R, bool Vertical, int Pos) {
    TBarGeometry G;
    G.Start = Vertical ? R.Top : R.Left;
    G.End = Vertical ? R.Bottom : R.Right;
    // On a bar too short for two full arrows, each arrow takes half of it and the track is left
    // with nothing or one pixel.
    G.Arrow = std::min(Vertical ? R.Width() : R.Height(), (G.End - G.Start) / 2);
    const int Track = G.TrackLength();
    const int64_t Range = int64_t(B.Max) - B.Min + 1;
    int Length = B.Page > 0 ? int(std::max<int64_t>(MinThumbLength, Track * int64_t(B.Page) / std::max<int64_t>(Range, 1)))
                            : BarThickness();
    if (Length > Track) Length = 0;
    G.ThumbLength = Length;
    const int Span = MaxPosition(B) - B.Min;
    // For a bar 17 wide and 234 long from 0, the track is 234 - 34 = 200. Range 0 to 99 with page
    // 20 gives a thumb of 200 * 20 / 100 = 40, and position 40 of 80 puts it at 17 + 160 * 40 / 80
    // = 97. With no room to scroll it rests at the track's start.
    G.ThumbStart = G.TrackStart() + (Span > 0 ? int(int64_t(Track - Length) * (Pos - B.Min) / Span) : 0);
    return G;
}

// The step a press at P (window coordinates) asks of a bar: a line at the arrows, a
// page on the track, SB_THUMBTRACK on the thumb and SB_ENDSCROLL off the bar.
WORD StepAt(const TWindowScrollBar& B, const TRect& R, bool Vertical, TPoint P) {
    if (!R.Contains(P)) return SB_ENDSCROLL;
    const TBarGeometry G = Geometry(B, R, Vertical, B.Pos);
    const int A = Vertical ? P.Y : P.X;
    if (A < G.Start + G.Arrow) return SB_LINEUP;
    if (A >= G.End - G.Arrow) return SB_LINEDOWN;
    // Tested half open, so with the thumb at 97 and 40 long, 136 is still on it and 137 is the
    // page-down side.
    if (G.ThumbLength > 0 && A >= G.ThumbStart && A < G.ThumbStart + G.ThumbLength) return SB_THUMBTRACK;
    return G.ThumbLength == 0 || A < G.ThumbStart ? SB_PAGEUP : SB_PAGEDOWN;
}

// The button messages from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK are consecutive, so the range leaves
// out the wheel.
bool IsClientMouseMessage(UINT Msg) { return Msg == WM_MOUSEMOVE || (Msg >= WM_LBUTTONDOWN && Msg <= WM_MBUTTONDBLCLK); }

UINT NonClientMessage(UINT Msg) {
    if (Msg == WM_MOUSEMOVE) return WM_NCMOUSEMOVE;
    // Both families number their buttons in the same order, so the offset carries over:
    // WM_LBUTTONUP is one past WM_LBUTTONDOWN and becomes WM_NCLBUTTONUP.
    return Msg - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

} // namespace

// ---- the system setting ---------------------------------------------------------------

BOOL SystemParametersInfo(UINT Action, UINT Param, void* PvParam, UINT) {
    switch (Action) {
    case SPI_GETWHEELSCROLLLINES:
        if (!PvParam) return FALSE;
        *static_cast<UINT*>(PvParam) = GWheelScrollLines;
        return TRUE;
    case SPI_SETWHEELSCROLLLINES:
        GWheelScrollLines = Param;
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the Winapi scroll calls ------------------------------------------------------------

int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, BOOL Redraw) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Info || (Bar != SB_HORZ && Bar != SB_VERT)) return 0;
    return Control->SetWindowScrollInfo(Bar, *Info, Redraw != FALSE);
}

BOOL GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || !Info || (Bar != SB_HORZ && Bar != SB_VERT)) return FALSE;
    const TWindowScrollBar& B = Control->WindowScrollBar(Bar);
    // Only the fields named in fMask are written; the others keep the caller's values.
    if (Info->fMask & SIF_RANGE) { Info->nMin = B.Min; Info->nMax = B.Max; }
    if (Info->fMask & SIF_PAGE) Info->nPage = static_cast<UINT>(B.Page);
    if (Info->fMask & SIF_POS) Info->nPos = B.Pos;
    if (Info->fMask & SIF_TRACKPOS) Info->nTrackPos = B.TrackPos;
    return TRUE;
}

int GetScrollPos(HWND Wnd, int Bar) {
    TWinControl* Control = FindControl(Wnd);
    return Control && (Bar == SB_HORZ || Bar == SB_VERT) ? Control->WindowScrollBar(Bar).Pos : 0;
}

// ---- geometry ------------------------------------------------------------------------------

TRect TWinControl::FrameInsets() const {
    if (FBevelKind == bkNone) return {};
    // An inner and an outer bevel add up: with a width of 1 and both present, each chosen edge is
    // 2 pixels thick.
    int Edge = 0;
    if (FBevelInner != bvNone) Edge += FBevelWidth;
    if (FBevelOuter != bvNone) Edge += FBevelWidth;
    return {FBevelEdges.Contains(beLeft) ? Edge : 0, FBevelEdges.Contains(beTop) ? Edge : 0,
            FBevelEdges.Contains(beRight) ? Edge : 0, FBevelEdges.Contains(beBottom) ? Edge : 0};
}

// The result holds four thicknesses, not a rectangle. The vertical bar takes from the right and
// the horizontal one from the bottom.
TRect TWinControl::NonClientInsets() const {
    TRect Insets = FrameInsets();
    if (FScrollBars[1].Visible) Insets.Right += BarThickness();
    if (FScrollBars[0].Visible) Insets.Bottom += BarThickness();
    return Insets;
}

TRect TWinControl::WindowScrollBarRect(int Bar) const {
    const TWindowScrollBar& B = WindowScrollBar(Bar);
    if (!B.Visible) return {};
    const TRect F = FrameInsets();
    const int T = BarThickness();
    const int W = Width() - F.Right, H = Height() - F.Bottom;
    // With both bars shown each stops short of the corner: in a 200 by 100 window without a frame
    // and bars 17 thick, the vertical one is (183, 0, 200, 83) and the horizontal one (0, 83, 183,
    // 100).
    if (Bar == SB_VERT) return TRect(W - T, F.Top, W, H - (FScrollBars[0].Visible ? T : 0));
    return TRect(F.Left, H - T, W - (FScrollBars[1].Visible ? T : 0), H);
}

TRect TWinControl::ScrollBarCorner() const {
    if (!FScrollBars[0].Visible || !FScrollBars[1].Visible) return {};
    const TRect F = FrameInsets();
    const int T = BarThickness();
    return TRect(Width() - F.Right - T, Height() - F.Bottom - T, Width() - F.Right, Height() - F.Bottom);
}

int TWinControl::SetWindowScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw) {
    TWindowScrollBar& B = FScrollBars[BarIndex(Bar)];
    if (Info.fMask & SIF_RANGE) {
        B.Min = Info.nMin;
        // An inverted range collapses to the single value Min.
        B.Max = std::max(Info.nMin, Info.nMax);
    }
    if (Info.fMask & SIF_PAGE) B.Page = int(std::min<int64_t>(Info.nPage, int64_t(B.Max) - B.Min + 1));
    if (Info.fMask & SIF_POS) B.Pos = Info.nPos;
    B.Pos = std::clamp(B.Pos, B.Min, MaxPosition(B));
    // While this bar's thumb is dragged, TrackPos belongs to the drag and must not jump back to
    // Pos.
    if (FScrollTrackBar != Bar || !FScrollTrackThumb) B.TrackPos = B.Pos;
    // Shown only when the range holds more values than a page: 0 to 99 shows a bar for a page of
    // 99 but not for 100.
    const bool Visible = int64_t(B.Max) - B.Min >= std::max(B.Page, 1);
    if (Visible != B.Visible) {
        B.Visible = Visible;
        if (!Visible && FScrollTrackBar == Bar) {
            // Cleared first, as giving up the capture sends WM_CAPTURECHANGED, and
            // EndScrollTracking must then find no press to end.
            FScrollTrackBar = -1;
            ReleaseHeldStep();
            SetMouseCapture(false);
        }
        Invalidate();
        // A bar coming or going changes the client size though the window keeps its own, so the
        // size message is sent by hand.
        Perform(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(ClientWidth()), static_cast<WORD>(ClientHeight())));
    } else if (Redraw && B.Visible) {
        const TRect Insets = NonClientInsets();
        TRect R = WindowScrollBarRect(Bar);
        // The bar's rectangle is in window coordinates; taking off the insets makes it relative to
        // the client area.
        R.Offset(-Insets.Left, -Insets.Top);
        InvalidateRect(R);
    }
    return B.Pos;
}

// ---- painting ---------------------------------------------------------------------------------

namespace {

// The edges a BevelKind asks for, in window coordinates.
void PaintBevelEdges(TWinControl* Control, const TRect& Insets, TCanvas& Canvas) {
    if (Insets == TRect()) return;
    const int W = Control->Width(), H = Control->Height();
    TColor Dark = clBtnShadow, Light = clBtnHighlight;
    if (Control->BevelKind() == bkFlat) Light = clBtnShadow;
    if (Control->BevelKind() == bkSoft) Dark = clBtnFace;
    // The first pixel line of each edge gets Dark, any remaining thickness Light. Edges painted
    // later cover the corners of earlier ones.
    auto Edge = [&](TRect R, bool Outer) {
        Canvas.Brush()->SetColor(Outer ? Dark : Light);
        Canvas.FillRect(R);
    };
    if (Insets.Top > 0) {
        Edge(Rect(0, 0, W, 1), true);
        if (Insets.Top > 1) Edge(Rect(0, 1, W, Insets.Top), false);
    }
    if (Insets.Left > 0) {
        Edge(Rect(0, 0, 1, H), true);
        if (Insets.Left > 1) Edge(Rect(1, Insets.Top > 0 ? 1 : 0, Insets.Left, H), false);
    }
    if (Insets.Bottom > 0) {
        Edge(Rect(0, H - Insets.Bottom, W, H - Insets.Bottom + 1), true);
        if (Insets.Bottom > 1) Edge(Rect(0, H - Insets.Bottom + 1, W, H), false);
    }
    if (Insets.Right > 0) {
        Edge(Rect(W - Insets.Right, 0, W - Insets.Right + 1, H), true);
        if (Insets.Right > 1) Edge(Rect(W - Insets.Right + 1, 0, W, H), false);
    }
}

} // namespace

void TWinControl::WMNCPaint(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC) return;
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetStyle(bsSolid);
    if (FBevelKind != bkNone) PaintBevelEdges(this, FrameInsets(), Canvas);
    PaintWindowScrollBar(&Canvas, SB_HORZ);
    PaintWindowScrollBar(&Canvas, SB_VERT);
    if (const TRect Corner = ScrollBarCorner(); !Corner.IsEmpty()) {
        Canvas.Brush()->SetColor(StyleServices()->GetSystemColor(clBtnFace));
        Canvas.FillRect(Corner);
    }
    // The device context came with the message, so the canvas lets go of it before it is
    // destroyed.
    Canvas.SetHandle(nullptr);
}

void TWinControl::PaintWindowScrollBar(TCanvas* Canvas, int Bar) {
    const TWindowScrollBar& B = WindowScrollBar(Bar);
    if (!B.Visible) return;
    const bool Vertical = Bar == SB_VERT;
    const TRect R = WindowScrollBarRect(Bar);
    // Drawn at TrackPos, so the thumb follows a drag even if the program has not moved Pos yet.
    const TBarGeometry G = Geometry(B, R, Vertical, B.TrackPos);
    auto Along = [&](int From, int To) {
        return Vertical ? TRect(R.Left, From, R.Right, To) : TRect(From, R.Top, To, R.Bottom);
    };
    TCustomStyleServices* S = StyleServices();
    const bool Enabled = IsEnabledInParents();
    auto Part = [&](TThemedScrollBar Normal, TRect Where, bool Pressed) {
        const int State = !Enabled ? 3 : Pressed ? 2 : 0;   // normal, hot, pressed, disabled
        S->DrawElement(Canvas, S->GetElementDetails(static_cast<TThemedScrollBar>(Normal + State)), Where);
    };
    Part(Vertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal, Along(G.Start, G.Start + G.Arrow),
         HeldStepShows(Bar, SB_LINEUP));
    Part(Vertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal, Along(G.End - G.Arrow, G.End),
         HeldStepShows(Bar, SB_LINEDOWN));
    const TThemedScrollBar Track = Vertical ? tsUpperTrackVertNormal : tsUpperTrackHorzNormal;
    S->DrawElement(Canvas, S->GetElementDetails(Enabled ? Track : TThemedScrollBar(Track + 1)),
                   Along(G.TrackStart(), G.TrackStart() + G.TrackLength()));
    if (G.ThumbLength > 0 && Enabled)
        Part(Vertical ? tsThumbBtnVertNormal : tsThumbBtnHorzNormal, Along(G.ThumbStart, G.ThumbStart + G.ThumbLength),
             FScrollTrackBar == Bar && FScrollTrackThumb);
}

// ---- hit tests and mouse input ------------------------------------------------------------------

void TWinControl::WMNCHitTest(TMessage& Message) {
    const TRect Insets = NonClientInsets();
    const TPoint P = ScreenToClient(LParamToPoint(Message.LParam)) + TPoint{Insets.Left, Insets.Top};
    // The order matters: the bars and the corner also lie inside the window rectangle, so HTBORDER
    // is the answer for what is left over.
    if (WindowScrollBarRect(SB_VERT).Contains(P)) Message.Result = HTVSCROLL;
    else if (WindowScrollBarRect(SB_HORZ).Contains(P)) Message.Result = HTHSCROLL;
    else if (ClientRect().Contains(P - TPoint{Insets.Left, Insets.Top})) Message.Result = HTCLIENT;
    else if (ScrollBarCorner().Contains(P)) Message.Result = HTNOWHERE;
    else if (Rect(0, 0, Width(), Height()).Contains(P)) Message.Result = HTBORDER;
    else Message.Result = HTNOWHERE;
}

bool TWinControl::TranslateNonClientMouse(TMessage& Message) {
    if (!IsClientMouseMessage(Message.Msg)) return false;
    const TPoint P = LParamToPoint(Message.LParam);
    LRESULT Hit;
    if (FScrollTrackBar >= 0) {
        // During a press on a bar its messages go there wherever the pointer is, without a hit
        // test.
        Hit = FScrollTrackBar == SB_VERT ? HTVSCROLL : HTHSCROLL;
    } else {
        if (ClientRect().Contains(P)) return false;
        const bool ButtonHeld = (Message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
        const bool Press = Message.Msg != WM_MOUSEMOVE && Message.Msg != WM_LBUTTONUP &&
                           Message.Msg != WM_RBUTTONUP && Message.Msg != WM_MBUTTONUP;
        // A press that began in the client area keeps its moves and release there.
        if (!Press && (ButtonHeld || Message.Msg != WM_MOUSEMOVE)) return false;
        if (GetCaptureControl() == this) return false;
        Hit = Perform(WM_NCHITTEST, 0, PointToLParam(ClientToScreen(P)));
        if (Hit == HTCLIENT) return false;
    }
    // The message is rewritten in place: WParam now carries the hit code instead of the key state,
    // and LParam screen coordinates.
    Message.Msg = NonClientMessage(Message.Msg);
    Message.WParam = static_cast<WPARAM>(Hit);
    Message.LParam = PointToLParam(ClientToScreen(P));
    return true;
}

void TWinControl::SendScroll(int Bar, WORD Code, int Pos) {
    Perform(Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, ScrollWParam(Code, Pos), 0);
}

// A press on an arrow scrolls a line, on the track a page, and on the thumb starts a
// drag that reports SB_THUMBTRACK while it moves and SB_THUMBPOSITION where it ends;
// an arrow or the track held down repeats its step; every press ends with
// SB_ENDSCROLL on release. The bar holds the mouse capture meanwhile; losing it ends
// the press as the release would.
void TWinControl::WMNCMouse(TMessage& Message) {
    const TRect Insets = NonClientInsets();
    const TPoint P = ScreenToClient(LParamToPoint(Message.LParam)) + TPoint{Insets.Left, Insets.Top};
    switch (Message.Msg) {
    case WM_NCLBUTTONDOWN:
    // A fast second click counts as another press, or every other click on an arrow would be lost.
    case WM_NCLBUTTONDBLCLK: {
        if (Message.WParam != HTVSCROLL && Message.WParam != HTHSCROLL) break;
        const int Bar = Message.WParam == HTVSCROLL ? SB_VERT : SB_HORZ;
        TWindowScrollBar& B = FScrollBars[BarIndex(Bar)];
        const WORD Step = StepAt(B, WindowScrollBarRect(Bar), Bar == SB_VERT, P);
        FScrollTrackBar = Bar;
        FScrollTrackThumb = Step == SB_THUMBTRACK;
        SetMouseCapture(true);
        if (FScrollTrackThumb) {
            const TBarGeometry G = Geometry(B, WindowScrollBarRect(Bar), Bar == SB_VERT, B.Pos);
            // The distance from the thumb's start to the pointer is kept, so the thumb does not
            // jump when the drag begins.
            FScrollTrackGrab = (Bar == SB_VERT ? P.Y : P.X) - G.ThumbStart;
            B.TrackPos = B.Pos;
            Invalidate();
            return;
        }
        TControlWatch Watch(this);
        SendScroll(Bar, Step, B.Pos);
        // The scroll handler may have freed the control or hidden the bar; only a press still
        // alive is held.
        if (!Watch.Freed() && FScrollTrackBar == Bar) HoldStep(Step, P);
        return;
    }
    case WM_NCMOUSEMOVE: {
        if (FScrollTrackBar < 0) break;
        if (!FScrollTrackThumb) {
            MoveOverHeldStep(P);
            return;
        }
        const int Bar = FScrollTrackBar;
        TWindowScrollBar& B = FScrollBars[BarIndex(Bar)];
        const TBarGeometry G = Geometry(B, WindowScrollBarRect(Bar), Bar == SB_VERT, B.Pos);
        const int Room = G.TrackLength() - G.ThumbLength;
        const int Along = (Bar == SB_VERT ? P.Y : P.X) - FScrollTrackGrab - G.TrackStart();
        const int Span = MaxPosition(B) - B.Min;
        // Inverts Geometry: with 160 pixels of room and a span of 80, an offset of 80 gives
        // position 40. Offsets past either end are clamped, so the pointer may leave the bar.
        const int Pos = Room > 0 ? B.Min + int(int64_t(std::clamp(Along, 0, Room)) * Span / Room) : B.Min;
        // Several pixels can map to one position; only a new position is reported.
        if (Pos == B.TrackPos) return;
        B.TrackPos = Pos;
        Invalidate();
        SendScroll(Bar, SB_THUMBTRACK, Pos);
        return;
    }
    case WM_NCLBUTTONUP: {
        if (FScrollTrackBar < 0) break;
        EndScrollTracking();
        return;
    }
    default: break;
    }
    DefaultHandler(Message);
}

void TWinControl::EndScrollTracking() {
    if (FScrollTrackBar < 0) return;
    const int Bar = FScrollTrackBar;
    const bool Thumb = FScrollTrackThumb;
    // Cleared before the capture is released, because that sends WM_CAPTURECHANGED and brings
    // control back here; the nested call then returns at once.
    FScrollTrackBar = -1;
    FScrollTrackThumb = false;
    ReleaseHeldStep();
    SetMouseCapture(false);
    TControlWatch Watch(this);
    // The final position goes out before SB_ENDSCROLL, and either handler may free the control.
    if (Thumb) SendScroll(Bar, SB_THUMBPOSITION, WindowScrollBar(Bar).TrackPos);
    if (!Watch.Freed()) SendScroll(Bar, SB_ENDSCROLL, 0);
    if (!Watch.Freed()) Invalidate();
}

void TWinControl::WMCaptureChanged(TMessage& Message) {
    TControlWatch Watch(this);
    EndScrollTracking();
    if (!Watch.Freed()) DefaultHandler(Message);
}

// ---- an arrow or the track held down -----------------------------------------------------------

namespace {

// A held arrow or track repeats its step as the system's bars do: once after a first
// delay, then at a steady rate, while the pointer stays over the part that was pressed
// (a page step thus stops where the thumb reaches the pointer). One part can be held
// at a time, as there is one mouse.
constexpr uintptr_t HeldStepTimerId = 0xFFF0;
// In milliseconds: a held arrow repeats after 400, then at 450, 500 and so on.
constexpr UINT FirstRepeatDelay = 400, RepeatInterval = 50;

struct THeldStep {
    HWND Wnd = nullptr;
    WORD Step = SB_ENDSCROLL;
    TPoint Pointer;        // window coordinates
    bool Over = false;     // the pointer is over the part pressed
    bool Steady = false;   // past the first delay
};
// Shared by all windows: Wnd names the one whose bar is held and is null when none is, so a
// control must compare it with its own handle.
THeldStep GHeldStep;

} // namespace

void TWinControl::HoldStep(WORD Step, TPoint P) {
    ReleaseHeldStep();
    GHeldStep = {Handle(), Step, P, true, false};
    SetTimer(GHeldStep.Wnd, HeldStepTimerId, FirstRepeatDelay, &TWinControl::HeldStepTimer);
    Invalidate();
}

void TWinControl::MoveOverHeldStep(TPoint P) {
    if (!HandleAllocated() || GHeldStep.Wnd != Handle()) return;
    // Stored even if nothing changes on screen, since RepeatHeldStep tests this point at the next
    // tick.
    GHeldStep.Pointer = P;
    const TWindowScrollBar& B = WindowScrollBar(FScrollTrackBar);
    const bool Over = StepAt(B, WindowScrollBarRect(FScrollTrackBar), FScrollTrackBar == SB_VERT, P) == GHeldStep.Step;
    if (Over == GHeldStep.Over) return;
    GHeldStep.Over = Over;
    Invalidate();   // the arrow looks pressed only while the pointer is on it
}

void TWinControl::ReleaseHeldStep() {
    if (!GHeldStep.Wnd || !HandleAllocated() || GHeldStep.Wnd != Handle()) return;
    KillTimer(GHeldStep.Wnd, HeldStepTimerId);
    GHeldStep = {};
    Invalidate();
}

bool TWinControl::HeldStepShows(int Bar, WORD Step) const {
    return FScrollTrackBar == Bar && GHeldStep.Step == Step && GHeldStep.Over && HandleAllocated() &&
           GHeldStep.Wnd == FHandle;
}

void TWinControl::HeldStepTimer(HWND Wnd, UINT, uintptr_t, DWORD) {
    TWinControl* Control = FindControl(Wnd);
    if (!Control || GHeldStep.Wnd != Wnd || Control->FScrollTrackBar < 0) {
        KillTimer(Wnd, HeldStepTimerId);
        return;
    }
    // A window that can no longer take the mouse (its form disabled, a parent hidden)
    // cannot be held either.
    if (!Control->Showing() || !IsWindowEnabled(Wnd)) {
        // Ends the press as a release would, SB_ENDSCROLL included.
        Control->EndScrollTracking();
        return;
    }
    if (!GHeldStep.Steady) {
        GHeldStep.Steady = true;
        // Setting a timer with the same window and id replaces the first one, so the delay gives
        // way to the repeat interval.
        SetTimer(Wnd, HeldStepTimerId, RepeatInterval, &TWinControl::HeldStepTimer);
    }
    Control->RepeatHeldStep();
}

void TWinControl::RepeatHeldStep() {
    const int Bar = FScrollTrackBar;
    const TWindowScrollBar& B = WindowScrollBar(Bar);
    // The thumb may have moved under the pointer since. With the thumb from 97 to 137 and the
    // pointer at 150, a page of 20 moves it to 137 to 177, StepAt then answers SB_THUMBTRACK and
    // the paging pauses. The timer keeps running, so it resumes if the pointer moves further along
    // the track.
    if (StepAt(B, WindowScrollBarRect(Bar), Bar == SB_VERT, GHeldStep.Pointer) != GHeldStep.Step) return;
    SendScroll(Bar, GHeldStep.Step, B.Pos);
}

} // namespace vcl
