// TWinControl: children, alignment, tab order, focus and the key path. The parts
// that touch the window (handles, painting surfaces) are in qt/QtControls.cpp.
#include "Vcl.Controls.h"

#include <algorithm>

#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {
bool IsWindowed(const TControl* C) { return dynamic_cast<const TWinControl*>(C) != nullptr; }
}

// ---- children -------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    AControl->FParent = this;
    FControls.push_back(AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(Win);
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl); Win && HandleAllocated()) Win->HandleNeeded();
    AControl->UpdateAnchorRules();
    if (AControl->Align() != alNone) Realign();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto It = std::find(FControls.begin(), FControls.end(), AControl);
    if (It == FControls.end()) return;
    if (TCustomForm* Form = GetParentForm(this, false)) {
        if (auto* Win = dynamic_cast<TWinControl*>(AControl)) Form->DefocusControl(Win, true);
    }
    ReleaseMouseTracking(AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        if (Win->ContainsControl(MouseControl())) ReleaseMouseTracking(MouseControl());
        if (Win->ContainsControl(GetCaptureControl())) ReleaseMouseTracking(GetCaptureControl());
    }
    AControl->Invalidate();
    FControls.erase(It);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), Win), FTabList.end());
        Win->DestroyHandle();
    }
    AControl->FParent = nullptr;
    if (AControl->Align() != alNone) Realign();
}



bool TWinControl::ContainsControl(const TControl* Control) const {
    for (const TControl* C = Control; C; C = C->Parent())
        if (C == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls,
                                    bool AllLevels) const {
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (!AllowWinControls && IsWindowed(C)) continue;
        if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
        if (!C->BoundsRect().Contains(Pos)) continue;
        const TPoint Local{Pos.X - C->Left(), Pos.Y - C->Top()};
        if (C->Perform(CM_HITTEST, 0, PointToLParam(Local)) == 0) continue;
        if (AllLevels) {
            if (auto* Win = dynamic_cast<TWinControl*>(C)) {
                const TRect Insets = Win->NonClientInsets();
                const TPoint Inner{Local.X - Insets.Left, Local.Y - Insets.Top};
                if (TControl* Deeper = Win->ControlAtPos(Inner, AllowDisabled, AllowWinControls, true))
                    return Deeper;
            }
        }
        return C;
    }
    return nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) const {
    for (TControl* C : FControls)
        if (SameText(C->Name(), ControlName)) return C;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    const std::vector<TControl*> Snapshot = FControls;
    for (TControl* C : Snapshot) {
        if (std::find(FControls.begin(), FControls.end(), C) == FControls.end()) continue;
        C->WindowProc()(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage Message;
    Message.Msg = Msg;
    Broadcast(Message);
}

// ---- alignment ----------------------------------------------------------------------------

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FRealignPending) Realign();
}

void TWinControl::Realign() { AlignChildren(); }

void TWinControl::AlignChildren() {
    if (FAlignLevel > 0 || FAligning) { FRealignPending = true; return; }
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
    FRealignPending = false;
    FAligning = true;
    try {
        TRect R = ClientRect();
        AdjustClientRect(R);
        AlignControls(nullptr, R);
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
    if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect& Rect) const {
    Rect.Inflate(-FBorderWidth, -FBorderWidth);
    Rect.Left += FPadding->Left();
    Rect.Top += FPadding->Top();
    Rect.Right -= FPadding->Right();
    Rect.Bottom -= FPadding->Bottom();
}

TRect TWinControl::ClientRect() const {
    const TRect Insets = NonClientInsets();
    return Rect(0, 0, std::max(0, Width() - Insets.Left - Insets.Right),
                std::max(0, Height() - Insets.Top - Insets.Bottom));
}

void TWinControl::ApplyAnchors(TControl* Child, const TRect& Client) {
    if (!Child->FAnchorRulesValid) { Child->UpdateAnchorRules(); return; }
    const TAnchors A = Child->Anchors();
    int L = Child->Left(), T = Child->Top(), W = Child->Width(), H = Child->Height();
    if (A.Contains(akRight)) {
        if (A.Contains(akLeft)) W = Client.Right - Child->FAnchorRight - L;
        else L = Client.Right - Child->FAnchorRight - W;
    }
    if (A.Contains(akBottom)) {
        if (A.Contains(akTop)) H = Client.Bottom - Child->FAnchorBottom - T;
        else T = Client.Bottom - Child->FAnchorBottom - H;
    }
    Child->SetBounds(L, T, std::max(0, W), std::max(0, H));
}

namespace {

struct MarginsOf {
    int L = 0, T = 0, R = 0, B = 0;
    explicit MarginsOf(const TControl* C) {
        if (!C->AlignWithMargins()) return;
        L = C->Margins()->Left(); T = C->Margins()->Top();
        R = C->Margins()->Right(); B = C->Margins()->Bottom();
    }
};

// Aligned controls are placed in the order of their current position along the
// alignment's edge; ties keep the z-order.
bool PlacedBefore(TAlign Align, const TControl* A, const TControl* B) {
    switch (Align) {
    case alTop: return A->Top() < B->Top();
    case alBottom: return A->Top() + A->Height() > B->Top() + B->Height();
    case alLeft: return A->Left() < B->Left();
    case alRight: return A->Left() + A->Width() > B->Left() + B->Width();
    default: return false;
    }
}

void PlaceAligned(TControl* C, TAlign Align, TRect& R) {
    const MarginsOf M(C);
    const int FullW = std::max(0, R.Width() - M.L - M.R);
    const int FullH = std::max(0, R.Height() - M.T - M.B);
    switch (Align) {
    case alTop:
        C->SetBounds(R.Left + M.L, R.Top + M.T, FullW, C->Height());
        R.Top += C->Height() + M.T + M.B;
        break;
    case alBottom:
        C->SetBounds(R.Left + M.L, R.Bottom - M.B - C->Height(), FullW, C->Height());
        R.Bottom -= C->Height() + M.T + M.B;
        break;
    case alLeft:
        C->SetBounds(R.Left + M.L, R.Top + M.T, C->Width(), FullH);
        R.Left += C->Width() + M.L + M.R;
        break;
    case alRight:
        C->SetBounds(R.Right - M.R - C->Width(), R.Top + M.T, C->Width(), FullH);
        R.Right -= C->Width() + M.L + M.R;
        break;
    case alClient:
        C->SetBounds(R.Left + M.L, R.Top + M.T, FullW, FullH);
        break;
    default:
        break;
    }
}

} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    const TRect Client = Rect;
    for (TControl* C : std::vector<TControl*>(FControls))
        if (C->Align() == alNone) ApplyAnchors(C, Client);
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> List;
        for (TControl* C : FControls)
            if (C->Align() == Align && (C->Visible() || ComponentState().Contains(csDesigning))) List.push_back(C);
        std::stable_sort(List.begin(), List.end(),
                         [Align](const TControl* A, const TControl* B) { return PlacedBefore(Align, A, B); });
        for (TControl* C : List) PlaceAligned(C, Align, Rect);
    }
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    int Right = 0, Bottom = 0;
    bool Any = false;
    for (TControl* C : FControls) {
        if (!C->Visible()) continue;
        const TRect R = C->MarginRect();
        Right = std::max(Right, R.Right);
        Bottom = std::max(Bottom, R.Bottom);
        Any = true;
    }
    if (!Any) return false;
    const int FrameW = Width() - ClientWidth(), FrameH = Height() - ClientHeight();
    NewWidth = Right + FPadding->Right() + FBorderWidth + FrameW;
    NewHeight = Bottom + FPadding->Bottom() + FBorderWidth + FrameH;
    return true;
}

void TWinControl::SetBorderWidth(TBorderWidth Value) {
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBevelKind(TBevelKind Value) {
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    BoundsChanged();
    Realign();
    Invalidate();
}

void TWinControl::SetBevelEdges(TBevelEdges Value) {
    if (FBevelEdges == Value) return;
    FBevelEdges = Value;
    BoundsChanged();
    Realign();
    Invalidate();
}

void TWinControl::SetBevelInner(TBevelCut Value) {
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBevelOuter(TBevelCut Value) {
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBevelWidth(TBevelWidth Value) {
    if (FBevelWidth == Value || Value < 1) return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TWinControl::ChangeScale(int M, int D) {
    DisableAlign();
    try {
        for (TControl* C : FControls) C->ChangeScale(M, D);
        TControl::ChangeScale(M, D);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    Realign();
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
}

// ---- tab order and focus ------------------------------------------------------------------

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent()) return;
    auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    List.erase(It);
    Value = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    if (!Form) return false;
    // The form itself may still be hidden: its active control is focused when it shows.
    for (const TControl* C = this; C && C != Form; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    const TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    if (!Form) return false;
    if (Form == this) return Screen && Screen->FocusedForm() == Form && !Form->FocusedControl();
    return Form->FocusedControl() == this && Screen && Screen->FocusedForm() == Form;
}

void TWinControl::SetFocus() {
    if (TCustomForm* Form = GetParentForm(this)) {
        Form->FocusControl(this);
        return;
    }
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* C : FTabList) {
        List.push_back(C);
        C->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* C = List[static_cast<size_t>(I)];
        if (C->CanFocus() && (!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this))
            return C;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

void TWinControl::SetDoubleBuffered(bool Value) {
    FParentDoubleBuffered = false;
    FDoubleBuffered = Value;
}

void TWinControl::SetParentDoubleBuffered(bool Value) {
    FParentDoubleBuffered = Value;
    if (Value && Parent()) FDoubleBuffered = Parent()->DoubleBuffered();
}

void TWinControl::SetParentBackground(bool Value) {
    if (ParentBackground() == Value) return;
    if (Value) FControlStyle += csParentBackground; else FControlStyle -= csParentBackground;
    Invalidate();
}

// ---- the message path ----------------------------------------------------------------------

namespace {
bool IsRoutedMouseMessage(UINT Msg) {
    return Msg == WM_MOUSEMOVE || (Msg >= WM_LBUTTONDOWN && Msg <= WM_MBUTTONDBLCLK);
}
}

// While a custom style is active, the control's style hook sees each message first and
// may take it over (painting, scrolling, colours).
void TWinControl::WndProc(TMessage& Message) {
    if (IsRoutedMouseMessage(Message.Msg) && IsControlMouseMsg(Message)) return;
    if (TStyleManager::IsCustomStyleActive() && TStyleManager::Engine()->HandleMessage(this, Message)) return;
    TControl::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* Target = nullptr;
    TControl* Capture = GetCaptureControl();
    if (Capture && Capture->Parent() == this && !IsWindowed(Capture)) Target = Capture;
    else if (Capture && Capture != this && !IsWindowed(Capture)) Target = nullptr;
    else if (!Capture) Target = ControlAtPos(LParamToPoint(Message.LParam), false);
    if (!Target) return false;
    TMessage Routed = Message;
    const TPoint P = LParamToPoint(Message.LParam);
    Routed.LParam = PointToLParam({P.X - Target->Left(), P.Y - Target->Top()});
    Target->Perform(Routed);
    Message.Result = Routed.Result;
    return true;
}

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_SIZE: WMSize(Message); break;
    case WM_SETFOCUS: WMSetFocus(Message); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_KEYUP: WMKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case WM_SYSKEYUP: WMSysKeyUp(Message); break;
    case WM_SYSCHAR: WMSysChar(Message); break;
    case WM_SETCURSOR: WMSetCursor(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case WM_CONTEXTMENU: WMContextMenu(Message); break;
    case WM_NCPAINT: WMNCPaint(Message); break;
    case WM_NCHITTEST: WMNCHitTest(Message); break;
    case WM_NCMOUSEMOVE: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_NCMBUTTONDBLCLK: WMNCMouse(Message); break;
    case CN_KEYDOWN: case CN_SYSKEYDOWN: CNKeyDown(Message); break;
    case CN_CHAR: case CN_SYSCHAR: CNChar(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CM_CHILDKEY: CMChildKey(Message); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); break;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); break;
    case CM_ENTER: CMEnter(Message); break;
    case CM_EXIT: CMExit(Message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); break;
    default: TControl::Dispatch(Message); break;
    }
}

// ---- keys --------------------------------------------------------------------------------------

void TWinControl::CNKeyDown(TMessage& Message) {
    Message.Result = 1;
    const Word CharCode = static_cast<Word>(Message.WParam);
    if (!ComponentState().Contains(csDesigning)) {
        if (Perform(CM_CHILDKEY, CharCode, reinterpret_cast<LPARAM>(this)) != 0) return;
        LRESULT Mask = 0;
        switch (CharCode) {
        case VK_TAB: Mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: Mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        if (Mask != 0 && Perform(CM_WANTSPECIALKEY, CharCode, Message.LParam) == 0 &&
            (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
            if (TCustomForm* Form = GetParentForm(this);
                Form && Form->Perform(CM_DIALOGKEY, CharCode, Message.LParam) != 0)
                return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) { Message.Result = 0; }

void TWinControl::CMChildKey(TMessage& Message) {
    if (Parent()) Message.Result = Parent()->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::CMWantSpecialKey(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }
void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

void TWinControl::WMGetDlgCode(TMessage& Message) {
    DefaultHandler(Message);
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyDown(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        Word Key = static_cast<Word>(Message.WParam);
        KeyDown(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyUp(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        Word Key = static_cast<Word>(Message.WParam);
        KeyUp(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyPress(Message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        WideChar Ch = static_cast<WideChar>(Message.WParam);
        KeyPress(Ch);
        Message.WParam = Ch;
        if (Ch == 0) return true;
    }
    return false;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(WideChar& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::WMKeyDown(TMessage& Message) { if (!DoKeyDown(Message)) DefaultHandler(Message); }
void TWinControl::WMSysKeyDown(TMessage& Message) { if (!DoKeyDown(Message)) DefaultHandler(Message); }
void TWinControl::WMKeyUp(TMessage& Message) { if (!DoKeyUp(Message)) DefaultHandler(Message); }
void TWinControl::WMSysKeyUp(TMessage& Message) { if (!DoKeyUp(Message)) DefaultHandler(Message); }
void TWinControl::WMChar(TMessage& Message) {
    if (DoKeyPress(Message)) return;
    // A character the control has no use for is an accelerator, as with Alt: "N" on a
    // message box whose focus is on a button answers its "&No".
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
        if (TCustomForm* Form = GetParentForm(this);
            Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) {
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

// Alt+letter: the form offers the character to its controls as an accelerator.
void TWinControl::WMSysChar(TMessage& Message) {
    if (TCustomForm* Form = GetParentForm(this);
        Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

// ---- focus -------------------------------------------------------------------------------------

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this) Form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMEnter(TMessage& Message) { DoEnter(); }
void TWinControl::CMExit(TMessage& Message) { DoExit(); }

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

} // namespace vcl
