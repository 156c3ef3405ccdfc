// The markup view's scrolling: the window's own scroll bars and their ranges, the
// scroll messages, the mouse wheel and the keyboard.
#include "Vexa.HTML.Ctrls.h"

#include <algorithm>

namespace vexa {

using namespace vcl;

namespace {

// Clears a flag on every way out of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    // Puts back the value found on entry, so a scope nested inside another leaves the flag set
    // until the outer one ends.
    ~FlagScope() { FFlag = FOld; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// Sets a scroll model's range, page and position in an order it accepts: the page is
// never larger than the range holds.
void SetModel(TScrollBar* Model, int Max, int Page, int Position) {
    Max = std::max(0, Max);
    Model->SetPageSize(0);
    Model->SetParams(Position, 0, Max);
    // Positions 0 to Max make Max + 1 places, the largest page allowed. With Max 100 and a view
    // 300 high the page becomes 101, and a page above Max is how WMVScroll knows that nothing can
    // scroll.
    Model->SetPageSize(std::clamp(Page, 0, Max + 1));
    Model->SetPosition(Position);
}

void SetWindowBar(TWinControl* Control, int Bar, int Max, int Page, int Position) {
    SCROLLINFO Info;
    Info.fMask = SIF_ALL;
    Info.nMin = 0;
    Info.nMax = Max;
    Info.nPage = static_cast<UINT>(std::max(0, Page));
    Info.nPos = Position;
    Info.nTrackPos = Position;
    SetScrollInfo(Control->Handle(), Bar, &Info, TRUE);
}

} // namespace

// ---- the scroll bars ------------------------------------------------------------------------------
//
// The client size already leaves out the window's visible scroll bars, so the page of
// each bar is the client extent itself; a bar appearing or going changes the other's
// room, which the loop below settles.

void TVexaCustomHTMLView::UpdateScrollBars() {
    // Setting a bar can bring WM_SIZE or a model's change event back here, and the flag stops that
    // second entry. Without a window there is no client size to measure.
    if (!HandleAllocated() || FUpdatingScrollBars) return;
    FlagScope Updating(FUpdatingScrollBars);
    FHScrollVisible = !FWordWrap && ClientWidth() < HTMLHostData(FRender.get())->TextSize().cx;
    // Each round can only show or hide a bar; four rounds settle both.
    for (int Round = 0; Round < 4; ++Round) {
        bool Changed = UpdateHorzScrollBar();
        // The vertical bar is looked at only in a round where the horizontal one kept its state,
        // so a round records at most one change and the height is measured after the other bar has
        // settled.
        if (!Changed) Changed = UpdateVertScrollBar();
        if (!Changed) break;
        if (FWordWrap) {
            // A bar that comes or goes changes the width that wrapped text is laid out to, and
            // with it the text's height, so the next round must measure a new layout. PrepareView
            // sets the offset to zero, hence the copy.
            const TPoint Kept = FOffset;
            UpdateTextRect();
            PrepareView();
            FOffset = Kept;
        }
    }
    UpdateTextRect();
    Invalidate();
}

// Both rectangles come out equal: InvalidateView repaints the first, while layout, drawing and
// link hits use the second. It must run before PrepareView whenever the client size or padding has
// changed.
void TVexaCustomHTMLView::UpdateTextRect() {
    FViewRect = ClientRect();
    FViewRect.Left += Padding()->Left();
    FViewRect.Top += Padding()->Top();
    FViewRect.Right -= Padding()->Right();
    FViewRect.Bottom -= Padding()->Bottom();
    FTextRect = FViewRect;
}

bool TVexaCustomHTMLView::UpdateHorzScrollBar() {
    const TSize Text = HTMLHostData(FRender.get())->TextSize();
    const bool NoRange = FWordWrap || Text.cx < FTextRect.Width();
    const int Max = NoRange ? 0 : Text.cx;
    // Half the client width, unlike the vertical bar, whose page is the full client height.
    // LastPosition halves it too, and the two must stay in step.
    const int Page = ClientWidth() / 2;
    SetModel(FHorzScrollBar.get(), Max, Page, FOffset.X);
    SetWindowBar(this, SB_HORZ, Max, Page, FOffset.X);
    // Compared with the client width, not the page, because the page is only half of it: a text
    // 300 wide in a client 400 wide has a page of 200 but needs no bar.
    const bool Visible = ClientWidth() < FHorzScrollBar->Max();
    const bool Changed = Visible != FHScrollVisible;
    FHScrollVisible = Visible;
    return Changed;
}

bool TVexaCustomHTMLView::UpdateVertScrollBar() {
    const int Max = HTMLHostData(FRender.get())->TextSize().cy;
    const int Page = ClientHeight();
    SetModel(FVertScrollBar.get(), Max, Page, FOffset.Y);
    SetWindowBar(this, SB_VERT, Max, Page, FOffset.Y);
    // A text exactly as high as the client needs no bar. A shorter one has its page cut to Max + 1
    // by SetModel, which also fails this test.
    const bool Visible = FVertScrollBar->PageSize() < FVertScrollBar->Max();
    const bool Changed = Visible != FVScrollVisible;
    FVScrollVisible = Visible;
    return Changed;
}

// The last position each bar can take, as its end keys reach it; 0 where the document
// fits.
TPoint TVexaCustomHTMLView::LastPosition() const {
    const TSize Text = HTMLHostData(FRender.get())->TextSize();
    const int Width = FWordWrap || Text.cx < FTextRect.Width() ? 0 : Text.cx;
    const int Height = Text.cy;
    // This is Max - Page + 1 for each bar: a text 1000 high in a client 300 high ends at 701, and
    // one 600 wide in a client 400 wide ends at 401.
    return TPoint(ClientWidth() < Width ? Width - ClientWidth() / 2 + 1 : 0,
                  ClientHeight() < Height ? Height - ClientHeight() + 1 : 0);
}

void TVexaCustomHTMLView::SetPosition(TPoint Value) {
    const TPoint Last = LastPosition();
    Value = TPoint(std::clamp(Value.X, 0, Last.X), std::clamp(Value.Y, 0, Last.Y));
    // Compared after clamping, so asking for a place beyond the end while already there causes no
    // repaint.
    if (Value == FOffset) return;
    FOffset = Value;
    UpdateScrollBars();
    InvalidateView();
}

// Takes the value as it is. The scroll message handlers check the range before they call, and
// SetPosition clamps on its own path. The offset is stored first because UpdateScrollBars copies
// it into the models and the window's bars.
void TVexaCustomHTMLView::ScrollTo(int Bar, int Value) {
    int& Coordinate = Bar == SB_VERT ? FOffset.Y : FOffset.X;
    if (Value == Coordinate) return;
    Coordinate = Value;
    UpdateScrollBars();
    InvalidateView();
}

// ---- scroll messages -----------------------------------------------------------------------------------

void TVexaCustomHTMLView::SendVScroll(Word Code, int Pos) { Perform(WM_VSCROLL, ScrollWParam(Code, Pos), 0); }
// Keys and the wheel go through the same message handlers as the bars, so the range checks there
// cover them too.
void TVexaCustomHTMLView::SendHScroll(Word Code, int Pos) { Perform(WM_HSCROLL, ScrollWParam(Code, Pos), 0); }

void TVexaCustomHTMLView::WMVScroll(TMessage& Message) {
    TScrollBar* Model = FVertScrollBar.get();
    if (Model->Max() < Model->PageSize()) return;
    const int Y = FOffset.Y, Page = Model->PageSize(), Max = Model->Max();
    // A font's height may be negative, so its size alone is used.
    const int Line = std::abs(Font()->Height());
    int Pos;
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: Pos = std::max(0, Y - Line); break;
    case SB_LINEDOWN: Pos = Y + Page < Max ? Y + Line : Y; break;
    case SB_PAGEUP: Pos = std::max(0, Y - Page); break;
    // Stops at the last position once less than a full page would remain. With a page of 300 and
    // Max 1000, 200 goes to 500, but 500 goes to 701.
    case SB_PAGEDOWN: Pos = Page + Page + Y >= Max ? Max - Page + 1 : Y + Page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: Pos = ScrollWParamPos(Message.WParam); break;
    case SB_TOP: Pos = 0; break;
    case SB_BOTTOM: Pos = HTMLHostData(FRender.get())->TextSize().cy - Page + 1; break;
    case SB_ENDSCROLL: Pos = Y; break;
    default: return;
    }
    // A position outside the range is dropped, not moved to the nearest end, so a sender that
    // wants the end must clamp first.
    if (Pos >= 0 && Pos <= Max) ScrollTo(SB_VERT, Pos);
}

void TVexaCustomHTMLView::WMHScroll(TMessage& Message) {
    TScrollBar* Model = FHorzScrollBar.get();
    const int X = FOffset.X, Page = Model->PageSize(), Max = Model->Max();
    int Pos;
    switch (LOWORD(Message.WParam)) {
    case SB_LINELEFT: Pos = X - 1; break;
    case SB_LINERIGHT: Pos = X + 1; break;
    case SB_PAGELEFT: Pos = std::max(0, X - Page); break;
    case SB_PAGERIGHT: Pos = X + Page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: Pos = ScrollWParamPos(Message.WParam); break;
    case SB_LEFT: Pos = 0; break;
    // The last position the bar can take (the document's width would lie past it).
    case SB_RIGHT: Pos = std::max(0, Max - Page + 1); break;
    case SB_ENDSCROLL: Pos = X; break;
    default: return;
    }
    // A step left from 0 gives -1 and is dropped here. With wrapped text Max is 0, so no position
    // passes and the view cannot move sideways.
    if (Pos >= 0 && Pos < Max) ScrollTo(SB_HORZ, Pos);
}

namespace {

int WheelSteps(int WheelDelta) {
    // This value stands if the system setting cannot be read.
    UINT Lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    int Signed = static_cast<int>(Lines);
    if (Signed == 0) Signed = 1;
    // At 3 lines a step is 40 units, so one notch of 120 gives 3 steps; a delta of 30 gives 0. The
    // lower bound of 1 keeps the divisor above zero when the setting exceeds 120 lines or turns
    // negative as an int.
    return WheelDelta / std::max(1, WHEEL_DELTA / Signed);
}

} // namespace

void TVexaCustomHTMLView::WMMouseWheel(TMessage& Message) {
    const int Steps = WheelSteps(GET_WHEEL_DELTA_WPARAM(Message.WParam));
    Message.Result = 1;
    const int Y = FOffset.Y;
    if (Steps < 0 && FVertScrollBar->PageSize() + Y >= FVertScrollBar->Max()) return;
    int Target = Y - Steps * FScrollStep;
    // WMVScroll would drop a negative position and leave the view short of the top. From 10, three
    // steps of 8 give -14, which becomes 0.
    if (Target < 0 && Steps > 0) Target = 0;
    if (Steps != 0) SendVScroll(SB_THUMBPOSITION, Target);
}

void TVexaCustomHTMLView::CMMouseWheel(TMessage& Message) {
    const int Steps = WheelSteps(GET_WHEEL_DELTA_WPARAM(Message.WParam));
    SendVScroll(SB_THUMBPOSITION, FOffset.Y - Steps * FScrollStep);
    Message.Result = 1;
}

// ---- keyboard --------------------------------------------------------------------------------------

void TVexaCustomHTMLView::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void TVexaCustomHTMLView::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Leaves out the mouse button flags, so a held button does not count as a modifier.
    const TShiftState Keys = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
    const bool Ctrl = Keys == TShiftState{ssCtrl};
    if (Ctrl && (Key == VK_LEFT || Key == VK_RIGHT)) {
        const bool Left = Key == VK_LEFT;
        // Key is a reference, so the caller sees the page key in place of the arrow.
        Key = Left ? VK_PRIOR : VK_NEXT;
        SendHScroll(Left ? SB_PAGELEFT : SB_PAGERIGHT);
        return;
    }
    if (!Keys.Empty()) return;
    if (Key == VK_SPACE) Key = VK_NEXT;
    switch (Key) {
    case VK_RETURN:
        if (TVexaHTMLItem* Item = HTMLHostData(FRender.get())->SelectedItem(); Item && Item->IsLink())
            TriggerLinkClickEvent(this, Item->LinkRef());
        break;
    case VK_PRIOR: if (FVScrollVisible) SendVScroll(SB_PAGEUP); break;
    case VK_NEXT: if (FVScrollVisible) SendVScroll(SB_PAGEDOWN); break;
    case VK_UP: if (FVScrollVisible) SendVScroll(SB_LINEUP); break;
    case VK_DOWN: if (FVScrollVisible) SendVScroll(SB_LINEDOWN); break;
    case VK_LEFT: if (FHScrollVisible) SendHScroll(SB_LINELEFT); break;
    case VK_RIGHT: if (FHScrollVisible) SendHScroll(SB_LINERIGHT); break;
    default: break;
    }
}

// ---- dispatch -------------------------------------------------------------------------------------------

void TVexaCustomHTMLView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_VSCROLL: WMVScroll(Message); break;
    case WM_HSCROLL: WMHScroll(Message); break;
    case CM_MOUSEWHEEL: CMMouseWheel(Message); break;
    case CM_SYSCOLORCHANGE:
        TCustomControl::Dispatch(Message);
        Invalidate();
        RedrawFrame();
        break;
    default: TCustomControl::Dispatch(Message); break;
    }
}

} // namespace vexa
