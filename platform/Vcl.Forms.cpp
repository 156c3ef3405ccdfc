// Forms: construction, the frame and client area, placement on the screen, the
// window (TFormPeer), showing and hiding, painting.
#include "Vcl.Forms.h"

#include <algorithm>

#include "Vcl.Forms.Peer.h"

namespace vcl {

// The constructor, the client-size methods and SetBorderStyle all take their figures from here, so
// outer and client sizes stay convertible both ways. With the default frame the top is 26, and a
// 320 by 240 client area has an outer size of 326 by 269.
TFormFrame FormFrame(TFormBorderStyle Style) {
    switch (Style) {
    case bsNone: return {};
    case bsToolWindow: case bsSizeToolWin: return {3, 3 + 17, 3, 3};
    default: return {3, 3 + 23, 3, 3};
    }
}

// ---- construction ----------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FCanvas = std::make_unique<TCanvas>();
    FIcon = std::make_unique<TIcon>();
    const TFormFrame F = FormFrame(FBorderStyle);
    SetBounds(0, 0, 320 + F.Left + F.Right, 240 + F.Top + F.Bottom);
    // Without a Screen the form is simply not registered; the destructor makes the same test
    // before removing it.
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // OnDestroy runs first, while the child controls and the registrations below are still in
    // place. Its exceptions must stop here, because one leaving a destructor would end the
    // program.
    if (FOnDestroy) {
        try { FOnDestroy(this); } catch (...) { if (Application) Application->HandleException(this); }
    }
    Destroying();
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (Application) {
        // FModalForms holds plain pointers and ModalForm() answers its last entry, so a form freed
        // while listed must be taken out.
        auto& Modal = Application->FModalForms;
        Modal.erase(std::remove(Modal.begin(), Modal.end(), this), Modal.end());
    }
    // The controls go while this is still a form, so focus bookkeeping stays sound.
    while (ControlCount() > 0) {
        TControl* Child = Controls(ControlCount() - 1);
        RemoveControl(Child);
        delete Child;
    }
    FActiveControl = FFocusedControl = FLastFocusedControl = nullptr;
}

void TCustomForm::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

// ---- frame and size -------------------------------------------------------------------------

TRect TCustomForm::ClientRect() const {
    // Clamped so that a form smaller than its frame has an empty client area: a width of 4 against
    // 6 pixels of frame gives 0, not -2.
    const TFormFrame F = FormFrame(FBorderStyle);
    return Rect(0, 0, std::max(0, Width() - F.Left - F.Right), std::max(0, Height() - F.Top - F.Bottom));
}

void TCustomForm::SetClientWidth(int Value) {
    const TFormFrame F = FormFrame(FBorderStyle);
    SetWidth(Value + F.Left + F.Right);
}

void TCustomForm::SetClientHeight(int Value) {
    const TFormFrame F = FormFrame(FBorderStyle);
    SetHeight(Value + F.Top + F.Bottom);
}

// The client area's top left corner on the screen: a bsSizeable form at 100, 100 answers 103, 126.
TPoint TCustomForm::ClientOrigin() const {
    const TFormFrame F = FormFrame(FBorderStyle);
    return {Left() + F.Left, Top() + F.Top};
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    // The client area keeps its size; the outer size follows the new frame.
    const int CW = ClientWidth(), CH = ClientHeight();
    // Assigned only after CW and CH are read, since the client size is worked out from the current
    // style. Changing from bsSizeable to bsNone turns an outer size of 326 by 269 into 320 by 240.
    FBorderStyle = Value;
    const TFormFrame F = FormFrame(Value);
    SetBounds(Left(), Top(), CW + F.Left + F.Right, CH + F.Top + F.Bottom);
    if (Peer()) InitializePeer();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    if (Peer()) InitializePeer();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    if (Peer()) InitializePeer();
}

void TCustomForm::SetWindowState(TWindowState Value) { FWindowState = Value; }

void TCustomForm::SetPopupParent(TCustomForm* Value) {
    // Naming a parent also switches the popup mode to pmExplicit; clearing it with null leaves the
    // mode as it was.
    if (SetComponentReference(this, FPopupParent, Value) && Value) FPopupMode = pmExplicit;
}

bool TCustomForm::Showing() const { return Visible(); }

// ---- placement --------------------------------------------------------------------------------

TRect TCustomForm::PlacementArea() const {
    if (!Screen) return Rect(0, 0, 1024, 768);
    TMonitor* M = Screen->MonitorFromRect(BoundsRect());
    return M ? M->WorkareaRect() : Screen->WorkAreaRect();
}

// Moves the form only for the four centring positions; the others return with the bounds
// untouched. For poOwnerFormCenter the first form found is taken: the owner, the popup parent, the
// focused form, then the main form.
void TCustomForm::PlaceOnScreen() {
    TRect Area = PlacementArea();
    TCustomForm* Centre = nullptr;
    switch (FPosition) {
    case poScreenCenter: case poDesktopCenter: break;
    case poMainFormCenter: Centre = Application ? Application->MainForm() : nullptr; break;
    case poOwnerFormCenter:
        Centre = dynamic_cast<TCustomForm*>(Owner());
        if (!Centre) Centre = FPopupParent;
        if (!Centre && Screen) Centre = Screen->FocusedForm();
        if (!Centre && Application) Centre = Application->MainForm();
        break;
    default:
        return;
    }
    // The form is already Visible when CMVisibleChanged calls this, so the visibility test alone
    // would let it centre on itself. With no usable form to centre on, the work area is used.
    if (Centre == this || (Centre && !Centre->Visible())) Centre = nullptr;
    const TRect Around = Centre ? Centre->BoundsRect() : Area;
    int L = Around.Left + (Around.Width() - Width()) / 2;
    int T = Around.Top + (Around.Height() - Height()) / 2;
    // Keep the window on the work area where it fits.
    L = std::max(Area.Left, std::min(L, Area.Right - Width()));
    // The outer max wins when the form does not fit, which keeps its top edge reachable: in an
    // area from 0 to 1040, a height of 1200 gives -160 from min and 0 from max. The left edge
    // follows the same rule.
    T = std::max(Area.Top, std::min(T, Area.Bottom - Height()));
    SetBounds(L, T, Width(), Height());
}

// ---- the window ------------------------------------------------------------------------------

TWinControlPeer* TCustomForm::CreatePeer() { return CreateFormPeer(this); }

// The border, icon and style setters call this again on a live window, so each step must bear
// repeating. A peer that is not a TFormPeer gets only the inherited part.
void TCustomForm::InitializePeer() {
    auto* P = dynamic_cast<TFormPeer*>(Peer());
    if (P) P->SetWindowStyle(WindowStyleOf(*this));
    TScrollingWinControl::InitializePeer();
    if (!P) return;
    P->SetText(Caption());
    if (!FIcon->Empty()) P->SetIcon(*FIcon);
}

// A dialog's frame fixes its size, which only the program changes.
void TCustomForm::BoundsChanged() {
    auto* P = dynamic_cast<TFormPeer*>(Peer());
    if (!P) return;
    // The flag is true for every style but the two sizeable ones, so bsNone counts as fixed too.
    P->Place(BoundsRect(), FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin);
}

// ---- showing ----------------------------------------------------------------------------------

void TCustomForm::Show() {
    SetVisible(true);
    // Runs even if the form was visible already, so Show also brings an open form to the front of
    // the focus order.
    if (Screen) Screen->SetFocusedForm(this);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisibleState(bool Value) { SetVisible(Value); }

// On showing, the window is created and placed before OnShow runs, and appears only afterwards, so
// the handler can still change the form unseen. On hiding, OnHide runs while the window is still
// up and fsVisible is still set.
void TCustomForm::CMVisibleChanged(TMessage& Message) {
    if (Visible()) {
        HandleNeeded();
        // Placement happens once: a form hidden and shown again stays where it was left, and
        // KeepPlacement skips this step altogether.
        if (!FPlaced) { PlaceOnScreen(); FPlaced = true; }
        FFormState += fsVisible;
        DoShow();
        // An OnShow handler may have hidden the form again; without this second test its window
        // would appear although Visible is false.
        if (Visible()) ShowPeer(true);
        return;
    }
    DoHide();
    ShowPeer(false);
    FFormState -= fsVisible;
    SetCaptureControl(nullptr);
    if (Screen && Screen->FocusedForm() == this) {
        // The next visible form (the one activated before this) becomes active.
        TCustomForm* Next = nullptr;
        // Forms come most recently activated first, so the first match is the latest one. Disabled
        // windows are passed over, as are forms without a handle; if none qualifies, Next stays
        // null and no form is active.
        for (int I = 0; I < Screen->FormCount() && !Next; ++I) {
            TCustomForm* F = Screen->Forms(I);
            if (F != this && F->Visible() && F->HandleAllocated() && IsWindowEnabled(F->Handle())) Next = F;
        }
        Screen->SetFocusedForm(Next);
    }
}

void TCustomForm::CMShowingChanged(TMessage& Message) { DefaultHandler(Message); }

void TCustomForm::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
    if (FOnHide) FOnHide(this);
}

// ---- messages ---------------------------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& Message) { TScrollingWinControl::WndProc(Message); }

// The handlers are virtual, so a descendant changes one by overriding it and leaves this switch
// alone.
void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); break;
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_SYSCOMMAND: WMSysCommand(Message); break;
    case CM_ACTIVATE: CMActivate(Message); break;
    case CM_DEACTIVATE: CMDeactivate(Message); break;
    case CM_RELEASE: CMRelease(Message); break;
    default: TScrollingWinControl::Dispatch(Message); break;
    }
}

void TCustomForm::Paint() {
    if (FOnPaint) FOnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC) {
    // Bound has to live until Paint returns, because OnPaint handlers draw through FCanvas, which
    // it ties to DC.
    TCanvasPaintScope Bound(FCanvas.get(), DC, Font());
    Paint();
}

// Judged by the outer bounds, so it needs no window; callers must expect null when there is no
// Screen.
TMonitor* TCustomForm::Monitor() const {
    return Screen ? Screen->MonitorFromRect(BoundsRect()) : nullptr;
}

// A frame sits inside a parent, so its size has no border added and it is not registered with
// Screen.
TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 320, 240);
}

} // namespace vcl
