// The platform's Vcl.Controls unit: the control model.
//
// Every message for a control passes through its replaceable WindowProc:
//   Perform / SendMessage -> WindowProc (initially WndProc) -> WndProc -> Dispatch
//   -> the message handler (WMxxx / CMxxx, virtual) -> DefaultHandler.
// For a windowed control backed by a native widget, DefaultHandler is where the
// original backend event is handed to the widget; a WindowProc replacement that
// does not call on therefore keeps the widget from seeing the event.
//
// TGraphicControl has no window: its parent paints it on the parent's surface
// (origin and clip moved to the child's rectangle, WM_PAINT through the child's
// WindowProc) and routes mouse messages to it (hit test in z-order, capture while
// a button is down).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "System.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Vcl.Controls.Margins.h"
#include "Vcl.Controls.Peer.h"
#include "Vcl.Controls.Types.h"
#include "Vcl.Graphics.h"
#include "Winapi.Messages.h"
#include "Winapi.Windows.h"

namespace vcl {

class TControl;
class TWinControl;
class TPopupMenu;
class TCustomForm;

// ---- TControl ---------------------------------------------------------------------

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    VCL_CLASS(TControl, TComponent)

    // The message path.
    TWndMethod WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod Value);
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT Perform(TMessage& Message);   // sends Message itself (Result filled in)
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    // Parent and placement.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const { return FParent != nullptr; }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int Value);
    virtual void SetClientHeight(int Value);
    void SetClientSize(int AWidth, int AHeight) { SetClientWidth(AWidth); SetClientHeight(AHeight); }
    // The client area's top-left corner in screen coordinates.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    TPoint ClientToParent(TPoint P, TWinControl* AParent = nullptr) const;
    TPoint ParentToClient(TPoint P, TWinControl* AParent = nullptr) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);
    TMargins* Margins() const { return FMargins.get(); }
    void SetMargins(TMargins* Value) { FMargins->Assign(Value); }
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);

    // Visibility and state.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible with every parent up to a showing top-level window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // Enabled with every parent.
    bool IsEnabledInParents() const;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    // Caption and Text are one and the same string, as on the platform.
    String Caption() const { return GetText(); }
    void SetCaption(const String& Value) { SetText(Value); }
    String Text() const { return GetText(); }
    void SetText(const String& Value);
    int GetTextLen() const;
    // Copies up to BufSize - 1 bytes and a terminating zero; answers the bytes copied.
    int GetTextBuf(char* Buffer, int BufSize) const;

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    String Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);
    bool IsRightToLeft() const;
    bool UseRightToLeftReading() const;
    bool UseRightToLeftAlignment() const;

    // Painting.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // Z-order among the parent's controls.
    void BringToFront();
    void SendToBack();

    // Mouse capture: the control that receives mouse messages while a button is down.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    virtual void Click();
    virtual void DblClick();
    // Asks the parent form to end mouse modes (capture, clicks in progress).
    void SendCancelMode(TControl* Sender);

    int ScaleValue(int Value) const;   // scales a 96-dpi figure to the current pixels per inch
    void ScaleForPPI(int NewPPI);
    int CurrentPPI() const { return FCurrentPPI; }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
    TNotifyEvent OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    TNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
    TMouseWheelEvent OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(TMouseWheelEvent Value) { FOnMouseWheel = std::move(Value); }
    TContextPopupEvent OnContextPopup() const { return FOnContextPopup; }
    void SetOnContextPopup(TContextPopupEvent Value) { FOnContextPopup = std::move(Value); }
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent Value) { FOnResize = std::move(Value); }
    TCanResizeEvent OnCanResize() const { return FOnCanResize; }
    void SetOnCanResize(TCanResizeEvent Value) { FOnCanResize = std::move(Value); }

    // Layout hooks (public so containers can drive them).
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    virtual void AdjustSize();
    virtual void ChangeScale(int M, int D);
    // Where the control wants to be placed by alignment, with its margins when
    // AlignWithMargins is on.
    TRect MarginRect() const;

protected:
    // Runs DefaultHandler; false when it freed the control (nothing may touch it then).
    bool DefaultHandlerKeeps(TMessage& Message);
    // Message handlers; Dispatch calls them by message number.
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMRButtonDblClk(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMButtonDblClk(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMMouseWheel(TMessage& Message);
    virtual void WMContextMenu(TMessage& Message);
    virtual void WMCancelMode(TMessage& Message);
    virtual void WMWindowPosChanged(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMParentBiDiModeChanged(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMCursorChanged(TMessage& Message);
    virtual void CMHitTest(TMessage& Message);
    virtual void CMStyleChanged(TMessage& Message);
    virtual void CMCancelMode(TMessage& Message);

    // Mouse and click virtuals (the On... events fire from them).
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    virtual void Resize();
    virtual void Changed();
    virtual void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void UpdateStyleElements() {}
    virtual void VisibleChanging() {}
    virtual void SetZOrder(bool TopMost);
    // Asks the parent to align its controls again because this one changed.
    void RequestAlign();
    // Reads and writes the caption; windowed controls with a native text keep it there.
    virtual String GetText() const { return FText; }
    virtual void SetTextValue(const String& Value) { FText = Value; }
    virtual TColor GetColorForParentChildren() const { return FColor; }
    // Called when bounds change, before WM_SIZE/Resize; windowed controls move their window.
    virtual void BoundsChanged() {}
    // Records the distances the anchors keep.
    void UpdateAnchorRules();
    bool IsFontStored() const { return !FParentFont; }
    void FontChanged(TObject* Sender);

    TControlStyle FControlStyle;
    TControlState FControlState;
    TStyleElements FStyleElements = {seFont, seClient, seBorder};

private:
    friend class TWinControl;
    friend class TCustomForm;
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);
    void DoAutoSize();

    TWinControl* FParent = nullptr;
    TWndMethod FWindowProc;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    bool FAlignWithMargins = false;
    std::unique_ptr<TMargins> FMargins;
    TAnchors FAnchors = {akLeft, akTop};
    // Distances kept by the anchors: to the right and bottom edges of the parent's client area.
    int FAnchorRight = 0, FAnchorBottom = 0;
    bool FAnchorRulesValid = false;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    bool FAutoSizing = false;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FUpdatingParentFont = false;
    TColor FColor = clWindow;
    bool FParentColor = true;
    String FText;
    TCursor FCursor = crDefault;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    int FCurrentPPI = 96;

    TNotifyEvent FOnClick, FOnDblClick, FOnMouseEnter, FOnMouseLeave, FOnResize;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TMouseWheelEvent FOnMouseWheel;
    TContextPopupEvent FOnContextPopup;
    TCanResizeEvent FOnCanResize;
};

// ---- TWinControl ------------------------------------------------------------------

// One of a window's own scroll bars (SetScrollInfo); Visible while its range holds
// more than a page.
struct TWindowScrollBar {
    int Min = 0, Max = 0, Page = 0, Pos = 0, TrackPos = 0;
    bool Visible = false;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    VCL_CLASS(TWinControl, TControl)

    // The window handle, created on first use (the parent's first).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    void RecreateWnd();
    // The backend's peer of this control (null while no handle exists).
    TWinControlPeer* Peer() const { return FPeer.get(); }

    // Children: all controls in z-order (first = bottom-most).
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;   // anywhere below this control
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false,
                           bool AllLevels = false) const;
    TControl* FindChildControl(const String& ControlName) const;
    // Sends Message to every child until one answers with a non-zero Result.
    void Broadcast(TMessage& Message);
    void PaintTo(TCanvas* Canvas, int X, int Y);

    // Alignment of the children.
    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return FAlignLevel > 0; }
    TPadding* Padding() const { return FPadding.get(); }
    void SetPadding(TPadding* Value) { FPadding->Assign(Value); }
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth Value);
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind Value);
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth Value);

    // Focus and tab order.
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    virtual bool CanFocus() const;
    virtual bool Focused() const;
    virtual void SetFocus();
    // Windowed children in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // Next (or previous) control after CurControl that can take the focus; with
    // CheckTabStop only controls with TabStop count.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value);
    bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
    void SetParentDoubleBuffered(bool Value);
    bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
    virtual void SetParentBackground(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }

    void ScrollBy(int DeltaX, int DeltaY);

    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    // Invalidates a part of the client area (graphic children invalidate their rectangle).
    void InvalidateRect(const TRect& R);
    bool Showing() const override;
    TPoint ClientOrigin() const override;
    // The client area less the non-client frame and the window's visible scroll bars.
    TRect ClientRect() const override;
    // Widths of the non-client area on each side: the frame, then the scroll bars.
    TRect NonClientInsets() const;

    // The window's own scroll bars (SB_HORZ, SB_VERT): the Winapi scroll calls land
    // here. Setting a bar that changes its visibility resizes the client area
    // (WM_SIZE), and the bars take mouse input in the non-client area, answering with
    // WM_HSCROLL / WM_VSCROLL sent to the control.
    const TWindowScrollBar& WindowScrollBar(int Bar) const { return FScrollBars[Bar == SB_VERT ? 1 : 0]; }
    int SetWindowScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw);
    // A bar's rectangle in window coordinates (empty while hidden).
    TRect WindowScrollBarRect(int Bar) const;
    // The square between two visible bars, in window coordinates.
    TRect ScrollBarCorner() const;
    // The mouse messages of the non-client area become WM_NC... messages with the
    // hit-test code in WParam and the screen point in LParam; true when Message changed.
    bool TranslateNonClientMouse(TMessage& Message);
    // Sends Msg to every child (CM_PARENTFONTCHANGED and the like).
    void NotifyControls(UINT Msg);

    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
    TKeyPressEvent OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;

    // Key handling steps (public so the backend and the form's key preview can drive them).
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);

    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The area the children are aligned in: client rectangle less border width,
    // bevels and padding.
    virtual void AdjustClientRect(TRect& Rect) const;

protected:
    // The backend peer of this control; the default is a plain surface that paints
    // through WM_PAINT. Native-backed controls return a peer wrapping their widget.
    virtual TWinControlPeer* CreatePeer();
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void DestroyHandle();
    // Called once the window exists: push the control's state to the peer.
    virtual void InitializePeer();
    void BoundsChanged() override;
    void SetZOrder(bool TopMost) override;
    String GetText() const override;
    void SetTextValue(const String& Value) override;

    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(WideChar& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Paints the window: WM_PAINT's handler calls it with the surface's device context.
    virtual void PaintHandler(TMessage& Message);
    virtual void PaintWindow(HDC DC);
    // Paints the graphic children in z-order on the surface DC.
    void PaintControls(HDC DC, TControl* First);
    virtual void PaintBackground(HDC DC);

    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    // Non-client painting (WParam: a device context whose origin is the window's
    // top-left corner): bevel edges and the window's scroll bars.
    virtual void WMNCPaint(TMessage& Message);
    virtual void WMNCHitTest(TMessage& Message);
    // Presses, moves and releases over the window's scroll bars.
    virtual void WMNCMouse(TMessage& Message);
    // The mouse capture went elsewhere: a press on a scroll bar ends.
    virtual void WMCaptureChanged(TMessage& Message);
    // Widths of the non-client frame (BevelKind with this control's BevelInner,
    // BevelOuter and BevelWidth; a panel's own bevels are painted inside the client).
    virtual TRect FrameInsets() const;
    virtual void WMSize(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMSysKeyDown(TMessage& Message);
    virtual void WMSysKeyUp(TMessage& Message);
    virtual void WMSysChar(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void CNKeyDown(TMessage& Message);
    virtual void CNChar(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMChildKey(TMessage& Message);
    virtual void CMWantSpecialKey(TMessage& Message);
    virtual void CMFocusChanged(TMessage& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);
    virtual void CMShowingChanged(TMessage& Message);
    void WMContextMenu(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMStyleChanged(TMessage& Message) override;
    void CMCursorChanged(TMessage& Message) override;
    // The window takes the colours the new elements call for at once.
    void UpdateStyleElements() override;

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void ChangeScale(int M, int D) override;
    // Mouse messages for a graphic child (or the captured control) go to it instead.
    bool IsControlMouseMsg(TMessage& Message);
    // Shows or hides the window itself, and gives it the desktop's focus.
    void ShowPeer(bool Value);
    void FocusPeer();
    // A key that moves the focus (Tab, the arrows) shows the focus cues of this
    // control's top-level window from then on: the focus is seen once the keyboard is
    // used.
    void UpdateUIState(Word CharCode);

private:
    friend class TControl;
    friend class TCustomForm;
    void CreateChildHandles();
    void StackAmongSiblings();
    void AlignChildren();
    void ApplyAnchors(TControl* Child, const TRect& Client);

    void PaintWindowScrollBar(TCanvas* Canvas, int Bar);
    void SendScroll(int Bar, WORD Code, int Pos);
    // Ends the press on a scroll bar as its release does.
    void EndScrollTracking();
    // An arrow or the track of the bar held by the mouse, repeating its step.
    void HoldStep(WORD Step, TPoint P);
    void MoveOverHeldStep(TPoint P);
    void ReleaseHeldStep();
    bool HeldStepShows(int Bar, WORD Step) const;
    void RepeatHeldStep();
    static void HeldStepTimer(HWND Wnd, UINT Msg, uintptr_t Id, DWORD Time);

    HWND FHandle = nullptr;
    std::unique_ptr<TWinControlPeer> FPeer;
    TWindowScrollBar FScrollBars[2];   // horizontal, vertical
    int FScrollTrackBar = -1;          // the bar held by the mouse, -1 for none
    bool FScrollTrackThumb = false;    // the thumb is being dragged
    int FScrollTrackGrab = 0;          // where along the thumb it was grabbed
    // z-order, bottom first; a deque, so that the first can go as cheaply as the last
    std::deque<TControl*> FControls;
    unsigned FControlsRemoved = 0;   // counts removals, so a walk over a snapshot can tell
    std::vector<TWinControl*> FTabList;        // tab order
    int FAlignLevel = 0;
    bool FAligning = false;
    bool FRealignPending = false;
    std::unique_ptr<TPadding> FPadding;
    TBorderWidth FBorderWidth = 0;
    TBevelKind FBevelKind = bkNone;
    TBevelEdges FBevelEdges = {beLeft, beTop, beRight, beBottom};
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    TBevelWidth FBevelWidth = 1;
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FParentDoubleBuffered = true;
    bool FCtl3D = true;
    TKeyEvent FOnKeyDown, FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TNotifyEvent FOnEnter, FOnExit;
};

} // namespace vcl

#include "Vcl.Controls.Custom.h"
#include "Vcl.Controls.Desktop.h"
#include "Vcl.Controls.Lifetime.h"
