// TControl: bounds, alignment settings, parent properties, text and the message path
// shared by windowed and graphic controls.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

// ---- helpers ------------------------------------------------------------------------

TShiftState MouseKeysToShiftState(WPARAM Keys) {
    TShiftState Shift;
    if (Keys & MK_SHIFT) Shift += ssShift;
    if (Keys & MK_CONTROL) Shift += ssCtrl;
    if (Keys & MK_LBUTTON) Shift += ssLeft;
    if (Keys & MK_RBUTTON) Shift += ssRight;
    if (Keys & MK_MBUTTON) Shift += ssMiddle;
    if (GetKeyState(VK_MENU) < 0) Shift += ssAlt;
    return Shift;
}

TShiftState KeyboardStateToShiftState() {
    TShiftState Shift;
    if (GetKeyState(VK_SHIFT) < 0) Shift += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) Shift += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) Shift += ssAlt;
    return Shift;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState Shift;
    if (GetKeyState(VK_SHIFT) < 0) Shift += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) Shift += ssCtrl;
    if (KeyData & 0x20000000) Shift += ssAlt;
    return Shift;
}

namespace {
char32_t UpperAscii(char32_t C) { return (C >= 'a' && C <= 'z') ? C - 32 : C; }
}

bool IsAccel(Word VK, const String& Caption) {
    size_t Pos = 0;
    while (Pos < Caption.size()) {
        char32_t C = Utf8Decode(Caption, Pos);
        if (C != '&' || Pos >= Caption.size()) continue;
        char32_t Next = Utf8Decode(Caption, Pos);
        if (Next == '&') continue;
        return UpperAscii(Next) == UpperAscii(static_cast<char32_t>(VK)) ||
               UnicodeUpper(Next) == UnicodeUpper(static_cast<char32_t>(VK));
    }
    return false;
}

String StripHotkey(const String& Caption) {
    String Result;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&') {
            if (I + 1 < Caption.size() && Caption[I + 1] == '&') { Result += '&'; ++I; }
            continue;
        }
        Result += Caption[I];
    }
    return Result;
}

// ---- TMargins, TSizeConstraints ----------------------------------------------------

TMargins::TMargins(TControl* AControl, int ADefault)
    : FControl(AControl), FDefault(ADefault), FLeft(ADefault), FTop(ADefault),
      FRight(ADefault), FBottom(ADefault) {}

void TMargins::SetMargin(int& Field, int Value) {
    if (Field == Value) return;
    Field = Value;
    Change();
}

void TMargins::SetBounds(int ALeft, int ATop, int ARight, int ABottom) {
    if (FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom) return;
    FLeft = ALeft; FTop = ATop; FRight = ARight; FBottom = ABottom;
    Change();
}

void TMargins::Assign(TPersistent* Source) {
    if (auto* M = dynamic_cast<TMargins*>(Source)) {
        SetBounds(M->FLeft, M->FTop, M->FRight, M->FBottom);
        return;
    }
    TPersistent::Assign(Source);
}

void TMargins::Change() {
    if (FOnChange) FOnChange(this);
}

void TSizeConstraints::SetMinWidth(int Value) { if (FMinWidth != Value) { FMinWidth = Value; Changed(); } }
void TSizeConstraints::SetMinHeight(int Value) { if (FMinHeight != Value) { FMinHeight = Value; Changed(); } }
void TSizeConstraints::SetMaxWidth(int Value) { if (FMaxWidth != Value) { FMaxWidth = Value; Changed(); } }
void TSizeConstraints::SetMaxHeight(int Value) { if (FMaxHeight != Value) { FMaxHeight = Value; Changed(); } }

void TSizeConstraints::Apply(int& AWidth, int& AHeight) const {
    if (FMaxWidth > 0 && AWidth > FMaxWidth) AWidth = FMaxWidth;
    if (FMaxHeight > 0 && AHeight > FMaxHeight) AHeight = FMaxHeight;
    if (AWidth < FMinWidth) AWidth = FMinWidth;
    if (AHeight < FMinHeight) AHeight = FMinHeight;
}

void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* C = dynamic_cast<TSizeConstraints*>(Source)) {
        FMinWidth = C->FMinWidth; FMinHeight = C->FMinHeight;
        FMaxWidth = C->FMaxWidth; FMaxHeight = C->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TSizeConstraints::Changed() {
    if (FControl) FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
    if (FOnChange) FOnChange(this);
}

// ---- TControl: construction ------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures} {
    FWindowProc = [this](TMessage& Message) { WndProc(Message); };
    FMargins = std::make_unique<TMargins>(this, 3);
    FMargins->SetOnChange([this](TObject*) { if (FAlignWithMargins) RequestAlign(); });
    FConstraints = std::make_unique<TSizeConstraints>(this);
    FFont = std::make_unique<TFont>();
    FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
    FCurrentPPI = Screen ? Screen->PixelsPerInch() : 96;
}

TControl::~TControl() {
    ReleaseMouseTracking(this);
    if (FParent) FParent->RemoveControl(this);
    SetPopupMenu(nullptr);
}

void TControl::SetWindowProc(TWndMethod Value) {
    // An empty method would drop every message; fall back to the control's own.
    if (!Value) Value = [this](TMessage& Message) { WndProc(Message); };
    FWindowProc = std::move(Value);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage Message;
    Message.Msg = Msg;
    Message.WParam = WParam;
    Message.LParam = LParam;
    return Perform(Message);
}

LRESULT TControl::Perform(TMessage& Message) {
    Message.Result = 0;
    // Keep the method alive while it runs: a handler may replace WindowProc.
    TWndMethod Proc = FWindowProc;
    Proc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (!(ComponentState().Contains(csDesigning))) FControlState += csLButtonDown;
        break;
    case WM_LBUTTONUP:
        FControlState -= csLButtonDown;
        break;
    default:
        break;
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case WM_RBUTTONUP: WMRButtonUp(Message); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case WM_MBUTTONUP: WMMButtonUp(Message); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case WM_CONTEXTMENU: WMContextMenu(Message); break;
    case WM_CANCELMODE: WMCancelMode(Message); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); break;
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_CURSORCHANGED: CMCursorChanged(Message); break;
    case CM_HITTEST: CMHitTest(Message); break;
    case CM_STYLECHANGED: CMStyleChanged(Message); break;
    case CM_CANCELMODE: CMCancelMode(Message); break;
    default: DefaultHandler(Message); break;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXT: {
        const String Text = GetText();
        auto* Buffer = reinterpret_cast<char*>(Message.LParam);
        const size_t Size = Message.WParam;
        if (!Buffer || Size == 0) { Message.Result = 0; break; }
        const size_t Count = std::min(Text.size(), Size - 1);
        std::memcpy(Buffer, Text.data(), Count);
        Buffer[Count] = 0;
        Message.Result = static_cast<LRESULT>(Count);
        break;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(GetText().size());
        break;
    case WM_SETTEXT: {
        const auto* Text = reinterpret_cast<const char*>(Message.LParam);
        SetTextValue(Text ? String(Text) : String());
        Message.Result = 1;
        break;
    }
    default:
        break;
    }
}

// ---- TControl: parent and placement ---------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* Self = dynamic_cast<TWinControl*>(this); Self && AParent && Self->ContainsControl(AParent))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FConstraints->Apply(AWidth, AHeight);
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool SizeChanged = AWidth != FWidth || AHeight != FHeight;
    const TRect OldBounds = BoundsRect();
    FLeft = ALeft; FTop = ATop; FWidth = AWidth; FHeight = AHeight;
    if (FParent && !FParent->FAligning) UpdateAnchorRules();
    BoundsChanged();
    if (FParent && !dynamic_cast<TWinControl*>(this)) {
        FParent->InvalidateRect(OldBounds);
        FParent->InvalidateRect(BoundsRect());
    }
    if (SizeChanged && dynamic_cast<TWinControl*>(this))
        Perform(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(ClientWidth()), static_cast<WORD>(ClientHeight())));
    Perform(WM_WINDOWPOSCHANGED, SizeChanged ? 1 : 0, 0);
    if (FParent && !FParent->FAligning && FAlign != alNone) RequestAlign();
}

TRect TControl::ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

void TControl::SetClientWidth(int Value) { SetWidth(Value + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (FHeight - ClientHeight())); }

TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    TPoint Origin = FParent->ClientOrigin();
    return {Origin.X + FLeft, Origin.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const { return P + ClientOrigin(); }
TPoint TControl::ScreenToClient(TPoint P) const { return P - ClientOrigin(); }

TPoint TControl::ClientToParent(TPoint P, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    const TControl* C = this;
    while (C && C != AParent) {
        P.Offset(C->FLeft, C->FTop);
        C = C->FParent;
    }
    if (!C) throw EInvalidOperation("Control is not a child of the given parent");
    return P;
}

TPoint TControl::ParentToClient(TPoint P, TWinControl* AParent) const {
    const TPoint Zero = ClientToParent({0, 0}, AParent);
    return P - Zero;
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    const TAlign Old = FAlign;
    FAlign = Value;
    // Aligned controls take the anchors their edges follow.
    switch (Value) {
    case alTop: FAnchors = {akLeft, akTop, akRight}; break;
    case alBottom: FAnchors = {akLeft, akRight, akBottom}; break;
    case alLeft: FAnchors = {akLeft, akTop, akBottom}; break;
    case alRight: FAnchors = {akRight, akTop, akBottom}; break;
    case alClient: FAnchors = {akLeft, akTop, akRight, akBottom}; break;
    default: if (Old != alNone) FAnchors = {akLeft, akTop}; break;
    }
    RequestAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
    if (FAlignWithMargins == Value) return;
    FAlignWithMargins = Value;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
    if (!FParent) { FAnchorRulesValid = false; return; }
    TRect Client = FParent->ClientRect();
    FParent->AdjustClientRect(Client);
    FAnchorRight = Client.Right - (FLeft + FWidth);
    FAnchorBottom = Client.Bottom - (FTop + FHeight);
    FAnchorRulesValid = true;
}

TRect TControl::MarginRect() const {
    TRect R = BoundsRect();
    if (FAlignWithMargins) {
        R.Left -= FMargins->Left(); R.Top -= FMargins->Top();
        R.Right += FMargins->Right(); R.Bottom += FMargins->Bottom();
    }
    return R;
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignChildren();
}

void TControl::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (Value) AdjustSize();
}

bool TControl::CanAutoSize(int& NewWidth, int& NewHeight) { return true; }

void TControl::AdjustSize() { DoAutoSize(); }

void TControl::DoAutoSize() {
    if (!FAutoSize || FAutoSizing || ComponentState().Contains(csLoading)) return;
    FAutoSizing = true;
    int W = FWidth, H = FHeight;
    try {
        if (CanAutoSize(W, H)) {
            if (FAlign == alLeft || FAlign == alRight || FAlign == alClient) H = FHeight;
            if (FAlign == alTop || FAlign == alBottom || FAlign == alClient) W = FWidth;
            SetBounds(FLeft, FTop, W, H);
        }
    } catch (...) {
        FAutoSizing = false;
        throw;
    }
    FAutoSizing = false;
}

void TControl::ChangeScale(int M, int D) {
    if (M == D || D == 0) return;
    SetBounds(FLeft * M / D, FTop * M / D, FWidth * M / D, FHeight * M / D);
    if (!FParentFont) FFont->SetHeight(FFont->Height() * M / D);
}

int TControl::ScaleValue(int Value) const { return Value * FCurrentPPI / 96; }

void TControl::ScaleForPPI(int NewPPI) {
    if (NewPPI <= 0 || NewPPI == FCurrentPPI) return;
    const int Old = FCurrentPPI;
    FCurrentPPI = NewPPI;
    ChangeScale(NewPPI, Old);
}

// ---- TControl: state ---------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsEnabledInParents() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FEnabled) return false;
    return true;
}

void TControl::FontChanged(TObject*) {
    if (!FUpdatingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) { FParentColor = false; return; }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
    if (GetText() == Value) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

int TControl::GetTextLen() const { return static_cast<int>(GetText().size()); }

int TControl::GetTextBuf(char* Buffer, int BufSize) const {
    if (!Buffer || BufSize <= 0) return 0;
    const String Text = GetText();
    const size_t Count = std::min(Text.size(), static_cast<size_t>(BufSize - 1));
    std::memcpy(Buffer, Text.data(), Count);
    Buffer[Count] = 0;
    return static_cast<int>(Count);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    FParentShowHint = false;
    FShowHint = Value;
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    if (FPopupMenu && !FPopupMenu->ComponentState().Contains(csDestroying))
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::SetStyleElements(TStyleElements Value) {
    if (FStyleElements == Value) return;
    FStyleElements = Value;
    UpdateStyleElements();
    Invalidate();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
    FParentBiDiMode = false;
    FBiDiMode = Value;
}

void TControl::SetParentBiDiMode(bool Value) {
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

bool TControl::IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
bool TControl::UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (FAutoSize) AdjustSize();
    RequestAlign();
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// ---- TControl: painting and z-order -------------------------------------------------------

void TControl::Invalidate() {
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::SetZOrder(bool TopMost) {
    if (!FParent) return;
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    List.erase(It);
    if (TopMost) List.push_back(this); else List.insert(List.begin(), this);
    Invalidate();
}

// ---- TControl: mouse ----------------------------------------------------------------------

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
    if (MouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

void TControl::SendCancelMode(TControl* Sender) {
    if (TCustomForm* Form = GetParentForm(this)) Form->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseDown(Button, MouseKeysToShiftState(Message.WParam) + Shift, P.X, P.Y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseUp(Button, MouseKeysToShiftState(Message.WParam), P.X, P.Y);
}

void TControl::WMLButtonDown(TMessage& Message) {
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) FControlState += csClicked;
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
    DefaultHandler(Message);
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        FControlState -= csClicked;
        if (ClientRect().Contains(LParamToPoint(Message.LParam))) Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) { DefaultHandler(Message); DoMouseDown(Message, mbRight, {}); }
void TControl::WMRButtonUp(TMessage& Message) { DefaultHandler(Message); DoMouseUp(Message, mbRight); }
void TControl::WMRButtonDblClk(TMessage& Message) { DefaultHandler(Message); DoMouseDown(Message, mbRight, {ssDouble}); }
void TControl::WMMButtonDown(TMessage& Message) { DefaultHandler(Message); DoMouseDown(Message, mbMiddle, {}); }
void TControl::WMMButtonUp(TMessage& Message) { DefaultHandler(Message); DoMouseUp(Message, mbMiddle); }
void TControl::WMMButtonDblClk(TMessage& Message) { DefaultHandler(Message); DoMouseDown(Message, mbMiddle, {ssDouble}); }

void TControl::WMMouseMove(TMessage& Message) {
    DefaultHandler(Message);
    if (FControlStyle.Contains(csNoStdEvents)) return;
    const TPoint P = LParamToPoint(Message.LParam);
    MouseMove(MouseKeysToShiftState(Message.WParam), P.X, P.Y);
}

void TControl::WMMouseWheel(TMessage& Message) {
    TWMMouseWheel Wheel(Message);
    const TPoint ScreenPos{Wheel.XPos(), Wheel.YPos()};
    if (DoMouseWheel(MouseKeysToShiftState(Wheel.Keys()), Wheel.WheelDelta(), ScreenPos)) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool Handled = false;
    if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    return Handled;
}

void TControl::WMContextMenu(TMessage& Message) {
    if (Message.Result != 0) return;
    TPoint ScreenPos = LParamToPoint(Message.LParam);
    // A keyboard request (-1, -1) opens the menu at the control's centre.
    if (ScreenPos.X == -1 && ScreenPos.Y == -1) ScreenPos = ClientToScreen({FWidth / 2, FHeight / 2});
    bool Handled = false;
    DoContextPopup(ScreenToClient(ScreenPos), Handled);
    if (Handled) { Message.Result = 1; return; }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        SendCancelMode(nullptr);
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(ScreenPos.X, ScreenPos.Y);
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (FOnContextPopup) FOnContextPopup(this, MousePos, Handled);
}

void TControl::WMCancelMode(TMessage& Message) {
    DefaultHandler(Message);
    if (MouseCapture()) {
        SetMouseCapture(false);
        if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, PointToLParam({-1, -1}));
    }
    FControlState -= csClicked;
}

void TControl::CMCancelMode(TMessage& Message) {
    if (reinterpret_cast<TControl*>(Message.LParam) != this) Perform(WM_CANCELMODE, 0, 0);
}

void TControl::WMWindowPosChanged(TMessage& Message) {
    DefaultHandler(Message);
    if (Message.WParam != 0) Resize();
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

// ---- TControl: notifications ----------------------------------------------------------------

void TControl::CMMouseEnter(TMessage& Message) {
    if (FParent) FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0 && FOnMouseEnter) FOnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& Message) {
    if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
    if (Message.LParam == 0 && FOnMouseLeave) FOnMouseLeave(this);
}

void TControl::CMTextChanged(TMessage& Message) { Invalidate(); }
void TControl::CMFontChanged(TMessage& Message) { Invalidate(); }
void TControl::CMColorChanged(TMessage& Message) { Invalidate(); }
void TControl::CMEnabledChanged(TMessage& Message) { Invalidate(); }
void TControl::CMCursorChanged(TMessage& Message) {}
void TControl::CMHitTest(TMessage& Message) { Message.Result = 1; }
void TControl::CMStyleChanged(TMessage& Message) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage& Message) {
    // A graphic control that appears or disappears changes its parent's picture.
    if (FParent) FParent->InvalidateRect(BoundsRect());
}

void TControl::CMParentFontChanged(TMessage& Message) {
    if (!FParentFont) return;
    TFont* Source = Message.WParam ? reinterpret_cast<TFont*>(Message.LParam)
                                   : (FParent ? FParent->Font() : nullptr);
    if (!Source) return;
    FUpdatingParentFont = true;
    try { FFont->Assign(Source); } catch (...) { FUpdatingParentFont = false; throw; }
    FUpdatingParentFont = false;
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!FParentColor) return;
    const TColor Source = Message.WParam ? static_cast<TColor>(Message.LParam)
                                         : (FParent ? FParent->GetColorForParentChildren() : FColor);
    SetColor(Source);
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage& Message) {
    if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
}

void TControl::CMParentBiDiModeChanged(TMessage& Message) {
    if (FParentBiDiMode && FParent) FBiDiMode = FParent->BiDiMode();
}

// ---- TGraphicControl, TCustomControl, TScrollingWinControl ------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) { WMPaint(Message); return; }
    TControl::Dispatch(Message);
}

// The parent hands its surface's device context in WParam, with the origin already
// moved to this control's top-left corner and the clip set to its rectangle.
void TGraphicControl::WMPaint(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC || Width() <= 0 || Height() <= 0) return;
    FCanvas->SetHandle(DC);
    try {
        FCanvas->Font()->Assign(Font());
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
    FCanvas->SetHandle(DC);
    try {
        FCanvas->Font()->Assign(Font());
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
    // Children stay where they are placed: the containers here do not scroll.
}

} // namespace vcl
