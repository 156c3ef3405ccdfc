// Progress bars, page controls and header controls: painted by us through the
// style services. The date picker's widget lives in platform/qt/QtComCtrls.cpp.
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

// Implements progress bars, tabbed page controls with their sheets, and column headers, drawn
// through the style services. Changes that show end in Invalidate, and painting works out its
// geometry afresh from the stored state. A page control and its sheets point at each other: FPages
// lists the sheets, FPageControl leads back, and InsertPage and RemovePage keep both sides in
// step. A header keeps its sections in a collection and their display order in FOrder; changes to
// a section come back through Update, and mouse input goes through HitTest. At the end a static
// initialiser registers the classes' properties.
constexpr uintptr_t MarqueeTimerId = 1;

// A canvas over the surface's device context for one paint.
class TSurfaceCanvas {
public:
    explicit TSurfaceCanvas(HDC DC) { FCanvas.SetHandle(DC); }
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

// Overshoot carries over past the end: in a range of 0 to 100, position 100 with step 10 gives 110
// and lands on (110 - 100 - 1) % 101 = 9. Below the start, position 5 with step -10 gives -5 and
// lands on FMax.
void TProgressBar::StepIt() {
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

// FStyle must be stored before UpdateMarqueeTimer, which reads it to decide whether a timer is
// wanted. The offset returns to 0 so that the block starts outside the track again.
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
    static constexpr TThemedProgress Fills[] = {tpFillNormal, tpFillError, tpFillPaused};
    TColor C = RGB(0x06, 0xB0, 0x25);
    S->GetElementColor(S->GetElementDetails(Fills[FState]), ecFillColor, C);
    if (FState == pbsNormal && FBarColor != clDefault && !IsStyledElement(this, seClient)) C = FBarColor;
    return C;
}

// Gives the filled part in client coordinates, inside the one-pixel frame. A vertical bar grows
// from the bottom, so its rectangles are measured back from R.Bottom.
TRect TProgressBar::FillRect() const {
    TRect R = ClientRect();
    R.Inflate(-1, -1);
    const bool Vertical = FOrientation == pbVertical;
    const int Length = Vertical ? R.Height() : R.Width();
    if (FStyle == pbstMarquee) {
        const int Block = std::max(8, Length / 4);
        // Start lies between -Block and Length - 1. With Length 100, Block is 25 and the cycle
        // 125: offset 0 gives -25, which clips to an empty rectangle, and offset 124 gives 99, the
        // last visible pixel.
        const int Start = FMarqueeOffset % (Length + Block) - Block;
        if (Vertical) return TRect(R.Left, std::max(R.Top, R.Bottom - Start - Block), R.Right, std::min(R.Bottom, R.Bottom - Start));
        return TRect(std::max(R.Left, R.Left + Start), R.Top, std::min(R.Right, R.Left + Start + Block), R.Bottom);
    }
    const int Range = FMax - FMin;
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

// Brings the window timer into line with style, interval and lifetime. Repeated calls do no harm,
// since a running timer is stopped before the method decides whether to start one.
void TProgressBar::UpdateMarqueeTimer() {
    // Without a window there is nothing to hang a timer on; InitializePeer calls again once there
    // is one.
    if (!HandleAllocated()) return;
    const bool Wanted = FStyle == pbstMarquee && !ComponentState().Contains(csDestroying);
    if (FTimerRunning) KillTimer(Handle(), MarqueeTimerId);
    FTimerRunning = false;
    if (!Wanted) return;
    // 0 leaves the speed to the platform: its default of 30 ms a step.
    const UINT Interval = FMarqueeInterval > 0 ? UINT(FMarqueeInterval) : 30u;
    // FTimerRunning records whether SetTimer succeeded, so that KillTimer is called only for a
    // timer that was started.
    FTimerRunning = SetTimer(Handle(), MarqueeTimerId, Interval, nullptr) != 0;
}

void TProgressBar::InitializePeer() {
    TWinControl::InitializePeer();
    UpdateMarqueeTimer();
}

void TProgressBar::DestroyWnd() {
    // Stopping comes before the inherited call, while the handle is valid, and the cleared flag
    // lets a later window start its own timer.
    if (FTimerRunning) KillTimer(Handle(), MarqueeTimerId);
    FTimerRunning = false;
    TWinControl::DestroyWnd();
}

void TProgressBar::WMTimer(TMessage& Message) {
    if (Message.WParam != MarqueeTimerId || FStyle != pbstMarquee) return;
    // Three pixels a tick: a track of 148 with its block of 37 needs 185 / 3, about 62 ticks, for
    // one pass, or 1.9 seconds at 30 ms.
    FMarqueeOffset += 3;
    Invalidate();
}

// The platform's progress-bar messages, for code that talks to the window.
void TProgressBar::Dispatch(TMessage& Message) {
    // Both limits travel as signed 16-bit halves, so the cast through int16_t turns 0xFFFF into -1
    // and not 65535.
    const auto Low = [](LPARAM L) { return int(int16_t(LOWORD(uintptr_t(L)))); };
    const auto High = [](LPARAM L) { return int(int16_t(HIWORD(uintptr_t(L)))); };
    switch (Message.Msg) {
    case WM_TIMER: WMTimer(Message); break;
    case PBM_SETRANGE:
        // Result takes the old limits first, since SetRange overwrites them. Only 16 bits of each
        // fit, so a limit of 70000 comes back as 4464.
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
        static constexpr int Codes[] = {PBST_NORMAL, PBST_ERROR, PBST_PAUSED};
        Message.Result = Codes[FState];
        const int Code = int(Message.WParam);
        if (Code >= PBST_NORMAL && Code <= PBST_PAUSED) SetState(TProgressBarState(Code - PBST_NORMAL));
        break;
    }
    case PBM_GETSTATE: Message.Result = int(FState) + PBST_NORMAL; break;
    case PBM_SETBARCOLOR: Message.Result = FBarColor; SetBarColor(TColor(Message.LParam)); break;
    case PBM_SETMARQUEE:
        // The interval is stored without its setter, and SetStyle returns early if the bar is
        // already in marquee style; the call to UpdateMarqueeTimer is what makes a new interval
        // take hold then.
        FMarqueeInterval = int(Message.LParam);
        SetStyle(Message.WParam ? pbstMarquee : pbstNormal);
        UpdateMarqueeTimer();
        Message.Result = 1;
        break;
    default: TWinControl::Dispatch(Message); break;
    }
}

// ---- TPageControl / TTabSheet ------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
    SetAlign(alClient);
    SetControlStyle(ControlStyle() + csAcceptsControls);
    // A sheet stays hidden until ShowOnly picks it as the active page.
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // Takes the sheet out of FPages, which would otherwise keep a pointer to a dead object.
    if (FPageControl) FPageControl->RemovePage(this);
}

// Joining and leaving run through SetParent, so that parent and page list change together; a null
// Value takes the sheet off its control.
void TTabSheet::SetPageControl(TPageControl* Value) {
    if (FPageControl == Value) return;
    SetParent(Value);
}

// A sheet joins the page control it is placed on (and leaves the one it left).
void TTabSheet::SetParent(TWinControl* AParent) {
    // The old control is left first, and RemovePage clears FPageControl. Insertion waits until the
    // inherited call has set the parent, because InsertPage may show the sheet at once.
    if (FPageControl && FPageControl != AParent) FPageControl->RemovePage(this);
    TCustomControl::SetParent(AParent);
    if (auto* PC = dynamic_cast<TPageControl*>(AParent); PC && FPageControl != PC) PC->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& P = FPageControl->FPages;
    return int(std::find(P.begin(), P.end(), this) - P.begin());
}

// Pages A, B, C with A moved to 2: erasing leaves B, C and inserting at 2 gives B, C, A. The clamp
// uses the size before erasing, so the last place can be reached and the insertion does not run
// past the end. The active page is held by pointer and stays active.
void TTabSheet::SetPageIndex(int Value) {
    if (!FPageControl) return;
    auto& P = FPageControl->FPages;
    Value = std::clamp(Value, 0, int(P.size()) - 1);
    P.erase(std::find(P.begin(), P.end(), this));
    P.insert(P.begin() + Value, this);
    FPageControl->Invalidate();
}

// Counts only visible tabs: if the second of three pages is hidden, the third has PageIndex 2 but
// TabIndex 1. A hidden tab itself has -1.
int TTabSheet::TabIndex() const {
    if (!FTabVisible || !FPageControl) return -1;
    int Index = 0;
    for (TTabSheet* S : FPageControl->FPages) {
        if (S == this) return Index;
        if (S->FTabVisible) ++Index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
    if (FTabVisible == Value) return;
    FTabVisible = Value;
    if (FPageControl) FPageControl->PageTabChanged();
}

void TTabSheet::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(IsStyledElement(this, seClient) ? StyleServices()->GetStyleColor(scWindow) : clWindow);
    C->FillRect(ClientRect());
}

void TTabSheet::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    if (FPageControl) FPageControl->Invalidate();
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetControlStyle(ControlStyle() + csAcceptsControls);
}

TPageControl::~TPageControl() {
    // Sheets that outlive this point would otherwise call RemovePage on a destroyed control from
    // their own destructors.
    for (TTabSheet* S : FPages) S->FPageControl = nullptr;
}

// Throws on a bad index, where SetActivePageIndex takes one to mean no page.
TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FPages[size_t(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
    // Must come before SetActivePage, which refuses a page that points to another control.
    Page->FPageControl = this;
    FPages.push_back(Page);
    // With no page active yet, a page with a visible tab becomes active by itself; later ones stay
    // hidden.
    if (!FActivePage && Page->TabVisible()) SetActivePage(Page);
    Invalidate();
}

// The page leaves FPages before the search, so it cannot be picked as its own successor. Searching
// from null starts at the last page and steps to index 0 first, so the first page with a visible
// tab takes over; with none, no page is active.
void TPageControl::RemovePage(TTabSheet* Page) {
    std::erase(FPages, Page);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        if (TTabSheet* Next = FindNextPage(nullptr, true, true)) SetActivePage(Next);
    }
    Invalidate();
}

// When the active page has lost its tab, the next visible one to the right takes over, wrapping to
// the start; with no visible tab left the active page becomes null. No OnChange fires on this
// path.
void TPageControl::PageTabChanged() {
    if (FActivePage && !FActivePage->TabVisible()) {
        TTabSheet* Next = FindNextPage(FActivePage, true, true);
        SetActivePage(Next != FActivePage ? Next : nullptr);
    }
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TPageControl::ShowOnly(TTabSheet* Page) {
    for (TTabSheet* S : FPages) S->SetVisible(S == Page);
    if (Page) Page->BringToFront();
}

// Setting the active page in code fires no events (as on the platform).
void TPageControl::SetActivePage(TTabSheet* Page) {
    // Foreign pages are ignored, while null is accepted and hides every page.
    if (Page && Page->FPageControl != this) return;
    FActivePage = Page;
    ShowOnly(Page);
    // The newly shown page gets its place in the client area from an alignment pass, so this
    // follows ShowOnly.
    Realign();
    Invalidate();
}

// Walks at most once round the pages, starting beside CurrentPage and reaching CurrentPage itself
// last, so a lone visible page is returned as its own neighbour and callers compare.
TTabSheet* TPageControl::FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const {
    if (FPages.empty()) return nullptr;
    const int Count = PageCount();
    int Start = CurrentPage ? CurrentPage->PageIndex() : (GoForward ? Count - 1 : 0);
    for (int Step = 1; Step <= Count; ++Step) {
        // The second % Count lifts negative remainders: going back from page 0 of 3 gives -1 % 3 =
        // -1, then (-1 + 3) % 3 = 2.
        const int I = ((Start + (GoForward ? Step : -Step)) % Count + Count) % Count;
        if (!CheckTabVisible || FPages[size_t(I)]->TabVisible()) return FPages[size_t(I)];
    }
    return nullptr;
}

bool TPageControl::CanChange() {
    bool Allow = true;
    if (FOnChanging) FOnChanging(this, Allow);
    return Allow;
}

void TPageControl::Change() {
    if (FOnChange) FOnChange(this);
}

// OnChanging is asked only when there is another page to go to, and OnChange follows after the
// page has switched.
void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
    TTabSheet* Next = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    if (!Next || Next == FActivePage || !CanChange()) return;
    SetActivePage(Next);
    Change();
}

// TabRect, AdjustClientRect and Paint share this height, which keeps tabs, page area and pane
// lined up.
int TPageControl::TabHeight() const { return FontLineHeight(Font()) + 8; }

TRect TPageControl::TabRect(int PageIndex) const {
    if (PageIndex < 0 || PageIndex >= PageCount() || !FPages[size_t(PageIndex)]->TabVisible()) return {};
    // A canvas of its own serves for measuring, so hit tests can ask for tab rectangles outside a
    // paint.
    TCanvas Measure;
    Measure.Font()->Assign(Font());
    int X = 2;
    for (int I = 0; I < PageCount(); ++I) {
        TTabSheet* S = FPages[size_t(I)];
        if (!S->TabVisible()) continue;
        // A caption 40 pixels wide gives a tab of 56, and with 16-pixel images 56 + 20 = 76.
        // Hidden tabs take no room, so each tab starts where the previous visible one ended.
        int W = Measure.TextWidth(StripHotkey(S->Caption())) + 16;
        if (FImages && S->ImageIndex() >= 0) W += FImages->Width() + 4;
        if (I == PageIndex) return TRect(X, 0, X + W, TabHeight());
        X += W;
    }
    return {};
}

// Yields a page index, not a tab index; hidden pages have an empty rectangle and cannot be hit.
int TPageControl::IndexOfTabAt(int X, int Y) const {
    for (int I = 0; I < PageCount(); ++I)
        if (TabRect(I).Contains(TPoint(X, Y))) return I;
    return -1;
}

void TPageControl::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    // Asks to be told when the list is destroyed, so that Notification can clear the pointer.
    if (Value) Value->FreeNotification(this);
    Invalidate();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TPageControl::AdjustClientRect(TRect& Rect) const {
    TCustomControl::AdjustClientRect(Rect);
    // With 21-pixel tabs a rectangle from 0, 0 to 289, 193 shrinks to one from 2, 23 to 287, 191:
    // the tab row comes off the top, then two pixels off each side.
    Rect.Top += TabHeight();
    Rect.Inflate(-2, -2);
}

void TPageControl::Paint() {
    TCanvas* C = Canvas();
    TCustomStyleServices* S = StyleServices();
    const bool Styled = IsStyledElement(this, seClient);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Styled ? S->GetStyleColor(scWindow) : Color());
    C->FillRect(ClientRect());
    TRect Pane = ClientRect();
    // The pane starts one row above the tabs' lower edge, and tabs drawn after it cover that row;
    // the active tab reaches one row further, so it joins the page.
    Pane.Top = TabHeight() - 1;
    S->DrawElement(C, S->GetElementDetails(ttPane), Pane);
    for (int I = 0; I < PageCount(); ++I) {
        TRect R = TabRect(I);
        if (R.IsEmpty()) continue;
        const bool Active = FPages[size_t(I)] == FActivePage;
        if (!Active) R.Top += 2;
        const TThemedElementDetails D = S->GetElementDetails(Active ? ttTabItemSelected : ttTabItemNormal);
        TRect Face = R;
        if (Active) Face.Bottom += 1;
        S->DrawElement(C, D, Face);
        TRect TextRect = R;
        if (FImages && FPages[size_t(I)]->ImageIndex() >= 0) {
            FImages->Draw(C, R.Left + 6, R.Top + (R.Height() - FImages->Height()) / 2, FPages[size_t(I)]->ImageIndex());
            TextRect.Left += FImages->Width() + 4;
        }
        C->Font()->Assign(Font());
        TColor TextColor = Font()->Color();
        if (IsStyledElement(this, seFont)) S->GetElementColor(D, ecTextColor, TextColor);
        S->DrawText(C, D, FPages[size_t(I)]->Caption(), TextRect,
                    TTextFormat{tfSingleLine, tfVerticalCenter, tfCenter}, TextColor);
    }
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const int Index = IndexOfTabAt(X, Y);
        // The order of the tests matters: OnChanging runs only for a click on a tab other than the
        // active one.
        if (Index >= 0 && FPages[size_t(Index)] != FActivePage && CanChange()) {
            SetActivePage(FPages[size_t(Index)]);
            Change();
        }
        if (CanFocus()) SetFocus();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPageControl::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited call comes first; if it sets Key to 0, none of the branches below matches.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        SelectNextPage(!Shift.Contains(ssShift));
        Key = 0;
    } else if (Key == VK_RIGHT || Key == VK_LEFT) {
        SelectNextPage(Key == VK_RIGHT);
        Key = 0;
    }
}

// ---- THeaderSection / THeaderSections ----------------------------------------------------------

THeaderSection::THeaderSection(TCollection* ACollection) : TCollectionItem(ACollection) {}

THeaderControl* THeaderSection::HeaderControl() const {
    return Collection() ? dynamic_cast<THeaderControl*>(Collection()->Owner()) : nullptr;
}

void THeaderSection::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<THeaderSection*>(Source)) {
        // The fields are copied directly, so that a half-copied set of limits cannot clamp the
        // width; one Changed at the end reports the lot.
        FText = S->FText;
        FWidth = S->FWidth;
        FMinWidth = S->FMinWidth;
        FMaxWidth = S->FMaxWidth;
        FAlignment = S->FAlignment;
        FImageIndex = S->FImageIndex;
        FStyle = S->FStyle;
        FAllowClick = S->FAllowClick;
        FAutoSize = S->FAutoSize;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

String THeaderSection::GetDisplayName() const { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

void THeaderSection::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(false);
}

void THeaderSection::SetWidth(int Value) {
    // std::clamp needs its lower bound not above its upper, and SetMinWidth can lift the minimum
    // over FMaxWidth; the minimum then wins. With limits 50 and 40, any width becomes 50.
    Value = std::clamp(Value, FMinWidth, std::max(FMinWidth, FMaxWidth));
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

void THeaderSection::SetMinWidth(int Value) {
    FMinWidth = std::max(0, Value);
    SetWidth(FWidth);
}

void THeaderSection::SetMaxWidth(int Value) {
    FMaxWidth = std::max(FMinWidth, Value);
    SetWidth(FWidth);
}

void THeaderSection::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed(false);
}

void THeaderSection::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed(false);
}

void THeaderSection::SetStyle(THeaderSectionStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed(false);
}

void THeaderSection::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    Changed(true);
}

int THeaderSection::Left() const {
    THeaderControl* H = HeaderControl();
    if (!H) return 0;
    int X = 0;
    for (int I = 0; I < H->Sections()->Count(); ++I) {
        const THeaderSection* S = H->Sections()->Items(I);
        if (S == this) break;
        X += S->Width();
    }
    return X;
}

THeaderSections::THeaderSections(THeaderControl* AHeaderControl)
    : TOwnedCollection(AHeaderControl, [](TCollection* C) { return new THeaderSection(C); }),
      FHeaderControl(AHeaderControl) {}

// Rebuilds the display order as 0, 1, 2 and so on, so that FOrder has one entry per section, then
// shares out the width again, as a section may have been added, removed or resized.
void THeaderSections::Update(TCollectionItem*) {
    FHeaderControl->FOrder.resize(size_t(Count()));
    for (int I = 0; I < Count(); ++I) FHeaderControl->FOrder[size_t(I)] = I;
    FHeaderControl->UpdateAutoSizeSections();
    FHeaderControl->Invalidate();
}

// ---- THeaderControl --------------------------------------------------------------------------

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>(this)),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetAlign(alTop);
    SetBounds(0, 0, 200, 17);
    // Clicks are reported per section by SectionClick in MouseUp, so the control's general click
    // is switched off.
    SetControlStyle(ControlStyle() - csClickEvents);
    FImageChangeLink->SetOnChange([this](TObject*) { Invalidate(); });
}

THeaderControl::~THeaderControl() {
    TStyleManager::Engine()->Notification(this);
    // The link's callback holds this, so it has to come off the list before FImageChangeLink is
    // freed.
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

void THeaderControl::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    if (FImages) {
        // Both registrations with the old list are undone before the pointer changes, or it would
        // go on notifying this header.
        FImages->UnRegisterChanges(FImageChangeLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (Value) {
        Value->RegisterChanges(FImageChangeLink.get());
        Value->FreeNotification(this);
    }
    Invalidate();
}

void THeaderControl::SetStyle(THeaderStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void THeaderControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

// Auto-sized sections share what the fixed ones leave of the header's width.
void THeaderControl::UpdateAutoSizeSections() {
    int Fixed = 0, AutoCount = 0;
    for (int I = 0; I < FSections->Count(); ++I) {
        THeaderSection* S = FSections->Items(I);
        if (S->AutoSize()) ++AutoCount;
        else Fixed += S->Width();
    }
    if (AutoCount == 0) return;
    // For a header of 200 with 80 taken by fixed sections, two auto-sized ones get 60 each. A
    // remainder of the division stays unused, too little room gives 0, and SetWidth still applies
    // each section's own limits.
    const int Each = std::max(0, (ClientWidth() - Fixed) / AutoCount);
    FSections->BeginUpdate();
    for (int I = 0; I < FSections->Count(); ++I)
        if (THeaderSection* S = FSections->Items(I); S->AutoSize()) S->SetWidth(Each);
    FSections->EndUpdate();
}

void THeaderControl::Resize() {
    TCustomControl::Resize();
    UpdateAutoSizeSections();
}

// Index is a place on screen, and FOrder turns it into a section. With order 2, 0, 1 and widths
// 50, 60, 70, place 1 shows section 0 from 70 to 120.
TRect THeaderControl::SectionRect(int Index) const {
    if (Index < 0 || Index >= FSections->Count()) return {};
    int X = 0;
    for (int Pos = 0; Pos < Index; ++Pos) X += FSections->Items(FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos)->Width();
    const int Item = FOrder.size() > size_t(Index) ? FOrder[size_t(Index)] : Index;
    return TRect(X, 0, X + FSections->Items(Item)->Width(), ClientHeight());
}

// Returns a section's index in the collection, not its place on screen, or -1 with a flag that
// says where the point lies. Well to the right of the last section the flag stays HHT_NOWHERE.
int THeaderControl::HitTest(TPoint P, UINT& Flags) const {
    Flags = HHT_NOWHERE;
    if (P.Y < 0) { Flags = HHT_ABOVE; return -1; }
    if (P.Y >= ClientHeight()) { Flags = HHT_BELOW; return -1; }
    if (P.X < 0) { Flags = HHT_TOLEFT; return -1; }
    constexpr int Grip = 4;
    for (int Pos = 0; Pos < FSections->Count(); ++Pos) {
        const TRect R = SectionRect(Pos);
        const int Item = FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos;
        // The divider is tested before the section's body, and from left to right: with an edge at
        // 50, X from 46 to 53 grips it, even though 50 to 53 lie in the next section.
        if (P.X >= R.Right - Grip && P.X < R.Right + Grip) {
            // Near a divider, the section to its left is the one being resized.
            Flags = HHT_ONDIVIDER;
            return Item;
        }
        if (R.Contains(P)) {
            Flags = HHT_ONHEADER;
            return Item;
        }
    }
    return -1;
}

void THeaderControl::HDMessage(TMessage& Message) {
    switch (Message.Msg) {
    case HDM_GETITEMCOUNT: Message.Result = FSections->Count(); break;
    case HDM_GETITEMRECT: {
        const int Item = int(Message.WParam);
        // The message names a section and SectionRect wants a place, so the section is looked up
        // in FOrder.
        const auto It = std::find(FOrder.begin(), FOrder.end(), Item);
        auto* R = reinterpret_cast<TRect*>(Message.LParam);
        if (!R || It == FOrder.end()) { Message.Result = 0; break; }
        *R = SectionRect(int(It - FOrder.begin()));
        Message.Result = 1;
        break;
    }
    case HDM_GETORDERARRAY: {
        auto* Order = reinterpret_cast<int*>(Message.LParam);
        // The sender's buffer holds WParam entries, so no more than that are copied.
        const size_t Count = std::min<size_t>(Message.WParam, FOrder.size());
        if (Order) std::copy_n(FOrder.begin(), Count, Order);
        Message.Result = Order ? 1 : 0;
        break;
    }
    case HDM_SETORDERARRAY: {
        const auto* Order = reinterpret_cast<const int*>(Message.LParam);
        if (!Order || Message.WParam != FOrder.size()) { Message.Result = 0; break; }
        std::vector<int> New(Order, Order + FOrder.size());
        // Sorting a copy shows whether the array is a permutation: it must come out as 0, 1, 2 and
        // so on. A doubled entry such as 0, 0, 2 fails at place 1, and the old order stays.
        std::vector<int> Sorted = New;
        std::sort(Sorted.begin(), Sorted.end());
        for (size_t I = 0; I < Sorted.size(); ++I)
            if (Sorted[I] != int(I)) { Message.Result = 0; return; }
        FOrder = New;
        Invalidate();
        Message.Result = 1;
        break;
    }
    case HDM_HITTEST: {
        auto* Info = reinterpret_cast<HDHITTESTINFO*>(Message.LParam);
        if (!Info) { Message.Result = -1; break; }
        Info->iItem = HitTest(Info->pt, Info->flags);
        Message.Result = Info->iItem;
        break;
    }
    default: break;
    }
}

void THeaderControl::Dispatch(TMessage& Message) {
    // HDM_SETORDERARRAY is the highest code let through, so a case for a higher one also needs
    // this bound raised.
    if (Message.Msg >= HDM_FIRST && Message.Msg <= HDM_SETORDERARRAY) HDMessage(Message);
    else TCustomControl::Dispatch(Message);
}

void THeaderControl::DrawSection(THeaderSection* Section, const TRect& Rect, bool Pressed) {
    if (FOnDrawSection) FOnDrawSection(this, Section, Rect, Pressed);
    else {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect);
    }
}

void THeaderControl::DrawSectionDefault(TCanvas* C, THeaderSection* Section, const TRect& Rect, bool Pressed,
                                        bool Hot) {
    TCustomStyleServices* S = StyleServices();
    const TThemedElementDetails D =
        S->GetElementDetails(Pressed ? thHeaderItemPressed : Hot ? thHeaderItemHot : thHeaderItemNormal);
    S->DrawElement(C, D, Rect);
    TRect TextRect = Rect;
    TextRect.Inflate(-4, 0);
    if (FImages && Section->ImageIndex() >= 0 && Section->ImageIndex() < FImages->Count()) {
        FImages->Draw(C, TextRect.Left, Rect.Top + (Rect.Height() - FImages->Height()) / 2, Section->ImageIndex());
        TextRect.Left += FImages->Width() + 2;
    }
    TTextFormat Flags{tfSingleLine, tfVerticalCenter, tfEndEllipsis};
    if (Section->Alignment() == taRightJustify) Flags += tfRight;
    else if (Section->Alignment() == taCenter) Flags += tfCenter;
    C->Font()->Assign(Font());
    TColor TextColor = Font()->Color();
    if (IsStyledElement(this, seFont)) S->GetElementColor(D, ecTextColor, TextColor);
    S->DrawText(C, D, Section->Text(), TextRect, Flags, TextColor);
}

void THeaderControl::Paint() {
    TCanvas* C = Canvas();
    // A style hook that overrides painting takes over the whole header, owner-drawn sections
    // included.
    if (TStyleHook* Hook = TStyleManager::Engine()->HookOf(this); Hook && Hook->OverridePaint()) {
        Hook->Paint(C);
        return;
    }
    int Right = 0;
    for (int Pos = 0; Pos < FSections->Count(); ++Pos) {
        const int Item = FOrder.size() > size_t(Pos) ? FOrder[size_t(Pos)] : Pos;
        THeaderSection* Section = FSections->Items(Item);
        const TRect R = SectionRect(Pos);
        const bool Pressed = Item == FPressedSection && FTrackSection < 0;
        const bool Hot = FHotTrack && Item == FHotSection;
        if (Section->Style() == hsOwnerDraw) DrawSection(Section, R, Pressed);
        else DrawSectionDefault(C, Section, R, Pressed, Hot);
        Right = std::max(Right, R.Right);
    }
    // What the sections leave free on the right is drawn as header background; without sections
    // that is the whole width.
    const TRect Rest(Right, 0, ClientWidth(), ClientHeight());
    if (!Rest.IsEmpty()) StyleServices()->DrawElement(C, StyleServices()->GetElementDetails(thHeaderRoot), Rest);
}

void THeaderControl::SectionClick(THeaderSection* Section) {
    if (FOnSectionClick) FOnSectionClick(this, Section);
}

void THeaderControl::SectionResize(THeaderSection* Section) {
    if (FOnSectionResize) FOnSectionResize(this, Section);
}

void THeaderControl::SectionTrack(THeaderSection* Section, int Width, TSectionTrackState State) {
    if (FOnSectionTrack) FOnSectionTrack(this, Section, Width, State);
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        HDHITTESTINFO Info;
        Info.pt = {X, Y};
        Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info));
        if (Info.iItem >= 0 && Info.flags == HHT_ONDIVIDER) {
            FTrackSection = Info.iItem;
            // The start point and width are kept because MouseMove works out each width from them,
            // not from the last move, so clamped steps do not add up to drift.
            FTrackStartX = X;
            FTrackStartWidth = FSections->Items(Info.iItem)->Width();
            SectionTrack(FSections->Items(Info.iItem), FTrackStartWidth, tsTrackBegin);
        } else if (Info.iItem >= 0 && FStyle == hsButtons && FSections->Items(Info.iItem)->AllowClick()) {
            FPressedSection = Info.iItem;
            Invalidate();
        }
        SetMouseCapture(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void THeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FTrackSection >= 0) {
        THeaderSection* S = FSections->Items(FTrackSection);
        // A drag begun at X 100 on a width of 80 gives 110 at X 130. SetWidth may clamp that, so
        // the event below carries S->Width().
        S->SetWidth(FTrackStartWidth + X - FTrackStartX);
        SectionTrack(S, S->Width(), tsTrackMove);
        if (FFullDrag) SectionResize(S);
    } else {
        HDHITTESTINFO Info;
        Info.pt = {X, Y};
        Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info));
        SetCursor(Info.flags == HHT_ONDIVIDER ? crHSplit : crDefault);
        // Only the body of a section counts as hot, not its divider zone. FHotSection is kept up
        // to date with hot tracking off too, and only the repaint depends on it.
        const int Hot = Info.flags == HHT_ONHEADER ? Info.iItem : -1;
        if (Hot != FHotSection) {
            FHotSection = Hot;
            if (FHotTrack) Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void THeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        SetMouseCapture(false);
        if (FTrackSection >= 0) {
            THeaderSection* S = FSections->Items(FTrackSection);
            // Cleared before the events, so a handler no longer finds a drag in progress.
            FTrackSection = -1;
            SectionTrack(S, S->Width(), tsTrackEnd);
            SectionResize(S);
        } else if (FPressedSection >= 0) {
            const int Pressed = FPressedSection;
            FPressedSection = -1;
            Invalidate();
            UINT Flags = 0;
            // A click counts only if the button is released over the body of the section it was
            // pressed on.
            if (HitTest({X, Y}, Flags) == Pressed && Flags == HHT_ONHEADER) SectionClick(FSections->Items(Pressed));
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void THeaderControl::CMMouseLeave(TMessage& Message) {
    if (FHotSection >= 0) {
        FHotSection = -1;
        if (FHotTrack) Invalidate();
    }
    TCustomControl::CMMouseLeave(Message);
}

// ---- class registration ---------------------------------------------------------------

namespace {

void RegisterComControls() {
    // The state names stand in the same order as the Fills table in FillColor: normal, error,
    // paused.
    RegisterClassInfo<TProgressBar>("TProgressBar", "TWinControl")
        .Int("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Int("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Int("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Int("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10)
        .Enum("State", "TProgressBarState", {"pbsNormal", "pbsError", "pbsPaused"}, &TProgressBar::State,
              &TProgressBar::SetState, pbsNormal)
        .Enum("Style", "TProgressBarStyle", {"pbstNormal", "pbstMarquee"}, &TProgressBar::Style,
              &TProgressBar::SetStyle, pbstNormal)
        .Int("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval, 10)
        .Bool("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, 0)
        .Bool("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse, 0)
        .Enum("Orientation", "TProgressBarOrientation", {"pbHorizontal", "pbVertical"}, &TProgressBar::Orientation,
              &TProgressBar::SetOrientation, pbHorizontal)
        .Color("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor, clDefault)
        .Color("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor, clDefault);
    RegisterClassInfo<TDateTimePicker>("TDateTimePicker", "TWinControl")
        .Float("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate, "TDate")
        .Float("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime, "TTime")
        .Float("DateTime", &TDateTimePicker::DateTime, &TDateTimePicker::SetDateTime, "TDateTime")
        .Enum("Kind", "TDateTimeKind", {"dtkDate", "dtkTime"}, &TDateTimePicker::Kind, &TDateTimePicker::SetKind, dtkDate)
        .Enum("DateFormat", "TDTDateFormat", {"dfShort", "dfLong"}, &TDateTimePicker::DateFormat,
              &TDateTimePicker::SetDateFormat, dfShort)
        .Enum("DateMode", "TDTDateMode", {"dmComboBox", "dmUpDown"}, &TDateTimePicker::DateMode,
              &TDateTimePicker::SetDateMode, dmComboBox)
        .Str("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat)
        .Float("MinDate", &TDateTimePicker::MinDate, &TDateTimePicker::SetMinDate, "TDate")
        .Float("MaxDate", &TDateTimePicker::MaxDate, &TDateTimePicker::SetMaxDate, "TDate")
        .Event("OnChange", "TNotifyEvent", &TDateTimePicker::OnChange, &TDateTimePicker::SetOnChange);
    RegisterClassInfo<TPageControl>("TPageControl", "TCustomControl")
        .Int("ActivePageIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex, -1)
        .Object("Images", "TCustomImageList", &TPageControl::Images, &TPageControl::SetImages)
        .Event("OnChange", "TNotifyEvent", &TPageControl::OnChange, &TPageControl::SetOnChange);
    RegisterClassInfo<TTabSheet>("TTabSheet", "TCustomControl")
        .Str("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
        .Bool("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, 1)
        .Int("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
        .Int("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1);
    RegisterClassInfo<THeaderControl>("THeaderControl", "TCustomControl")
        .Bool("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack, 0)
        .Enum("Style", "THeaderStyle", {"hsButtons", "hsFlat"}, &THeaderControl::Style, &THeaderControl::SetStyle,
              hsButtons)
        .Bool("DragReorder", &THeaderControl::DragReorder, &THeaderControl::SetDragReorder, 0)
        .Bool("FullDrag", &THeaderControl::FullDrag, &THeaderControl::SetFullDrag, 1)
        .Object("Images", "TCustomImageList", &THeaderControl::Images, &THeaderControl::SetImages);
}

// The comma expression calls the function for its effect and yields true, so registration runs
// during static initialisation. Across source files that order is not fixed, so the function must
// not rely on another file's dynamically initialised globals.
const bool ComControlsRegistered = (RegisterComControls(), true);

} // namespace

} // namespace vcl
