// The window backend of the control model: peers over Qt widgets, event
// translation into the platform's messages, and the painting surfaces.
#include "QtPeers.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl {

// ---- tracking of the mouse -----------------------------------------------------------

namespace {
// The control the pointer is over, or null. SetMouseControl changes it and sends the leave and
// enter messages; ReleaseMouseTracking clears it silently. It is a plain pointer that owns
// nothing, so a control has to be released from it before it is freed.
TControl* GMouseControl = nullptr;
// While this is set, Enter events no longer retarget the hover, and OfferMouse tracks the hover
// just for the peer whose control holds the capture.
TControl* GCaptureControl = nullptr;
// Modifiers of the input event being translated (synthesised events do not update
// Qt's own keyboard state).
Qt::KeyboardModifiers GEventModifiers;
// Tells "an event without modifiers is being translated" apart from "no event is being
// translated". GEventModifiers is empty in both cases, and GetKeyState must ask Qt in the second.
bool GHaveEventModifiers = false;
QPoint GLastMousePos;
bool GHaveMousePos = false;
// Offers in progress anywhere: widgets are deleted later while any runs.
int GOfferDepth = 0;
}

TControl* MouseControl() { return GMouseControl; }
TControl* GetCaptureControl() { return GCaptureControl; }
void SetCaptureControl(TControl* Control) { GCaptureControl = Control; }

// Forgets Control without sending it a message, unlike SetMouseControl. Either global may name it,
// so both are checked; a freed control left in one of them would be called on the next pointer
// move.
void ReleaseMouseTracking(TControl* Control) {
    if (!Control) return;
    if (GMouseControl == Control) GMouseControl = nullptr;
    if (GCaptureControl == Control) GCaptureControl = nullptr;
}

void SetMouseControl(TControl* Control) {
    if (GMouseControl == Control) return;
    TControl* Old = GMouseControl;
    // The new control is stored before the old one is told, so a leave handler that asks
    // MouseControl() already sees the new state. If A's leave handler moves the hover on to C
    // while it was going to B, the test below finds C and B gets no enter message.
    GMouseControl = Control;
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handler may have moved the mouse control on already.
    if (Control && GMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
}

// Prefers the position noted from input events, because synthetic events do not move the real
// cursor. Until one has been noted, the desktop's cursor position is the answer.
TPoint MousePos() {
    if (GHaveMousePos) return {GLastMousePos.x(), GLastMousePos.y()};
    const QPoint P = QCursor::pos();
    return {P.x(), P.y()};
}

// Answers with the high bit set when the key is down, which as int16_t is -32768, so callers may
// test for a negative value. Modifiers come from the event being translated if there is one; mouse
// buttons come from Qt's own state. Left and right variants are not told apart, other keys read as
// up, and the toggle bit is not reported.
int16_t GetKeyState(int VirtKey) {
    const Qt::KeyboardModifiers Mods =
        GHaveEventModifiers ? GEventModifiers : QGuiApplication::keyboardModifiers();
    bool Down = false;
    switch (VirtKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: Down = Mods & Qt::ShiftModifier; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: Down = Mods & Qt::ControlModifier; break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: Down = Mods & Qt::AltModifier; break;
    case VK_LBUTTON: Down = QGuiApplication::mouseButtons() & Qt::LeftButton; break;
    case VK_RBUTTON: Down = QGuiApplication::mouseButtons() & Qt::RightButton; break;
    case VK_MBUTTON: Down = QGuiApplication::mouseButtons() & Qt::MiddleButton; break;
    default: break;
    }
    return Down ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetAsyncKeyState(int VirtKey) { return GetKeyState(VirtKey); }

TWinControl* FindControl(HWND Handle) {
    if (!Handle) return nullptr;
    // The constructor of WidgetPeer registers the control as a TObject*, so the owner has to be
    // read back as exactly that type before dynamic_cast narrows it. An owner that is not a
    // windowed control gives null.
    return dynamic_cast<TWinControl*>(static_cast<TObject*>(WindowOwner(Handle)));
}

// Without TopForm the climb stops at the nearest form, which may be Control itself. With TopForm
// it goes on to the outermost parent, past forms placed on other forms. The result is null when
// the climb ends at something that is not a form.
TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
    if (!Control) return nullptr;
    while ((TopForm || !dynamic_cast<TCustomForm*>(Control)) && Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

TWinControl* GetTopParent(TControl* Control) {
    if (!Control) return nullptr;
    while (Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TWinControl*>(Control);
}

namespace {
// Goes through the forms in Screen's order, and the first visible one whose client area holds Pos
// decides; forms after it are not asked. A point on no child gives the form itself. With
// WindowedOnly a hit on a graphic control is answered with its parent, since a graphic control has
// no window of its own.
TControl* ControlAtScreen(TPoint Pos, bool AllowDisabled, bool WindowedOnly) {
    if (!Screen) return nullptr;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (!Form->Visible()) continue;
        const TPoint Local = Form->ScreenToClient(Pos);
        if (!Form->ClientRect().Contains(Local)) continue;
        TControl* Hit = Form->ControlAtPos(Local, AllowDisabled, true, true);
        if (!Hit) return Form;
        if (WindowedOnly && !dynamic_cast<TWinControl*>(Hit)) return Hit->Parent();
        return Hit;
    }
    return nullptr;
}
}

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) { return ControlAtScreen(Pos, AllowDisabled, false); }
TWinControl* FindVCLWindow(TPoint Pos) {
    return dynamic_cast<TWinControl*>(ControlAtScreen(Pos, true, true));
}

// ---- conversions ----------------------------------------------------------------------

namespace qt {

// The length is passed explicitly, so text with a zero character inside is converted whole instead
// of ending there.
QString ToQString(const String& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }
String FromQString(const QString& S) { return S.toUtf8().toStdString(); }
// Built from width and height because QRect::right() is left + width - 1: for Left 10 and a width
// of 5 it answers 14, where the exclusive right edge is 15. Copying the right and bottom edges
// across would be one pixel off.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect FromQRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

namespace {
struct KeyPair { int Qt; Word VK; };
// Searched from the top in both directions, so the order matters where several Qt keys share one
// virtual key. VK_TAB goes back to Key_Tab and not Key_Backtab, and VK_RETURN to Key_Return and
// not Key_Enter, because those rows come first.
constexpr KeyPair KeyTable[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Help, VK_HELP},
    {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Period, 0xBE},
    {Qt::Key_Comma, 0xBC},
};
}

// Letters, digits and F1 to F12 are consecutive in both numberings and are converted by offset:
// Key_F5 is VK_F1 + 4. The rest is looked up in KeyTable. A result of 0 means no virtual key, and
// OfferKey then sends no key-down message, just the characters.
Word QtKeyToVK(int Key) {
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<Word>('A' + (Key - Qt::Key_A));
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return static_cast<Word>('0' + (Key - Qt::Key_0));
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (Key - Qt::Key_F1));
    for (const KeyPair& P : KeyTable)
        if (P.Qt == Key) return P.VK;
    return 0;
}

// Not an exact inverse of QtKeyToVK: Key_Enter becomes VK_RETURN, which comes back as Key_Return.
// Codes absent from the ranges and the table, such as VK_LSHIFT, give Key_unknown.
int VKToQtKey(Word VK) {
    if (VK >= 'A' && VK <= 'Z') return Qt::Key_A + (VK - 'A');
    if (VK >= '0' && VK <= '9') return Qt::Key_0 + (VK - '0');
    if (VK >= VK_F1 && VK <= VK_F12) return Qt::Key_F1 + (VK - VK_F1);
    for (const KeyPair& P : KeyTable)
        if (P.VK == VK) return P.Qt;
    return Qt::Key_unknown;
}

TShiftState QtToShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState Shift;
    if (Modifiers & Qt::ShiftModifier) Shift += ssShift;
    if (Modifiers & Qt::ControlModifier) Shift += ssCtrl;
    if (Modifiers & Qt::AltModifier) Shift += ssAlt;
    if (Buttons & Qt::LeftButton) Shift += ssLeft;
    if (Buttons & Qt::RightButton) Shift += ssRight;
    if (Buttons & Qt::MiddleButton) Shift += ssMiddle;
    return Shift;
}

// There is no MK_ flag for Alt, so it is dropped here. A handler can still learn it from
// GetKeyState(VK_MENU), which reads the modifiers of the event being translated.
WPARAM QtToMouseKeys(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    WPARAM Keys = 0;
    if (Modifiers & Qt::ShiftModifier) Keys |= MK_SHIFT;
    if (Modifiers & Qt::ControlModifier) Keys |= MK_CONTROL;
    if (Buttons & Qt::LeftButton) Keys |= MK_LBUTTON;
    if (Buttons & Qt::RightButton) Keys |= MK_RBUTTON;
    if (Buttons & Qt::MiddleButton) Keys |= MK_MBUTTON;
    return Keys;
}

// Converts the modifiers alone. Mouse buttons in Shift are ignored, as Qt events carry them in a
// separate argument.
Qt::KeyboardModifiers ShiftStateToQt(TShiftState Shift) {
    Qt::KeyboardModifiers M;
    if (Shift.Contains(ssShift)) M |= Qt::ShiftModifier;
    if (Shift.Contains(ssCtrl)) M |= Qt::ControlModifier;
    if (Shift.Contains(ssAlt)) M |= Qt::AltModifier;
    return M;
}

QCursor ToQCursor(TCursor Cursor) {
    switch (Cursor) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass: case crSQLWait: return QCursor(Qt::WaitCursor);
    case crDrag: case crMultiDrag: return QCursor(Qt::DragCopyCursor);
    case crNoDrop: case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

namespace {
TPaletteApplier GPaletteApplier;
}

void SetPaletteApplier(TPaletteApplier Applier) { GPaletteApplier = std::move(Applier); }
// Does nothing until SetPaletteApplier has installed a function, so widgets keep Qt's own palette
// up to then.
void ApplyPalette(QWidget* Widget, TWinControl* Control) {
    if (GPaletteApplier && Widget) GPaletteApplier(Widget, Control);
}

// ---- WidgetPeer -------------------------------------------------------------------------

namespace {
// Peers by widget, for ControlOfWidget.
QHash<const QWidget*, WidgetPeer*>& PeersByWidget() {
    // One peer may appear under several widgets: its main one and those added by WatchChild. Being
    // local to the function, the map exists as soon as the first peer asks for it.
    static QHash<const QWidget*, WidgetPeer*> Map;
    return Map;
}
}

// Ties Control to Widget: the event filter brings the widget's events to eventFilter, the map lets
// ControlOfWidget find the peer, and the registered handle sends messages to the control. FAlive
// is shared with running calls, which keep a copy to learn whether the peer was destroyed under
// them.
WidgetPeer::WidgetPeer(TWinControl* Control, QWidget* Widget) : FControl(Control), FWidget(Widget) {
    FAlive = std::make_shared<bool>(true);
    Widget->installEventFilter(this);
    // Without mouse tracking Qt reports moves just while a button is down, and hover messages and
    // cursor changes would stop.
    Widget->setAttribute(Qt::WA_MouseTracking, true);
    PeersByWidget().insert(Widget, this);
    FHandle = RegisterWindowHandle(
        [Control](TMessage& Message) {
            // Read again for each message, so a WindowProc replaced later takes effect. The local
            // copy keeps the running procedure in existence even if the handler replaces it during
            // the call.
            TWndMethod Proc = Control->WindowProc();
            Proc(Message);
        },
        static_cast<TObject*>(Control));
}

// Clears the alive flag first, so that offers still on the stack leave the peer's fields alone
// when control returns to them. The handle and the map entries go next, and the widget last, since
// lookups must not find a peer that is half gone.
WidgetPeer::~WidgetPeer() {
    *FAlive = false;
    UnregisterWindowHandle(FHandle);
    // WatchChild may have entered further widgets under this peer, so the whole map is searched by
    // value instead of removing one key.
    for (auto It = PeersByWidget().begin(); It != PeersByWidget().end();) {
        if (It.value() == this) It = PeersByWidget().erase(It); else ++It;
    }
    if (!FWidget) return;
    // The filter goes before hide(), so the events that hiding raises do not come back to a peer
    // being destroyed.
    FWidget->removeEventFilter(this);
    FWidget->hide();
    // A widget may be in the middle of its own event (a click that frees the form);
    // Qt deletes it once that event is over.
    if (GOfferDepth > 0) {
        // Taken from its parent first: otherwise deleting the parent's widget in the meantime
        // would delete this one too, while its event may still be running.
        FWidget->setParent(nullptr);
        FWidget->deleteLater();
    } else {
        delete FWidget.data();
    }
}

// For inner widgets that get events of their own, such as the viewport of a text edit. Their input
// is then offered to the same control, and ClientPos maps their coordinates to the peer's widget.
// The main widget's filter alone would not see these events.
void WidgetPeer::WatchChild(QWidget* Child) {
    if (!Child) return;
    Child->installEventFilter(this);
    Child->setAttribute(Qt::WA_MouseTracking, true);
    PeersByWidget().insert(Child, this);
}

void WidgetPeer::DefaultHandler(TMessage& Message) {
    // Compares addresses, not contents: only the very message being offered lets the widget act. A
    // copy, or a message of the same kind sent by the application during the offer, must not hand
    // the Qt event over.
    if (&Message != FOfferedMessage) return;
    FDefaultReached = true;
    DeliverNow(Message);
}

// Derives the dialog code from the kind of widget, as the answer to WM_GETDLGCODE. Multi-line
// edits ask for every key, but for Tab only while Tab does not move the focus. A single-line edit
// does not ask for every key.
LRESULT WidgetPeer::DialogCode() const {
    QWidget* W = FWidget;
    if (!W) return 0;
    if (qobject_cast<QLineEdit*>(W)) return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (auto* Text = qobject_cast<QPlainTextEdit*>(W))
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS | (Text->tabChangesFocus() ? 0 : DLGC_WANTTAB);
    if (auto* Text = qobject_cast<QTextEdit*>(W))
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS | (Text->tabChangesFocus() ? 0 : DLGC_WANTTAB);
    if (qobject_cast<QComboBox*>(W) || qobject_cast<QAbstractSpinBox*>(W)) return DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (qobject_cast<QAbstractSlider*>(W) || qobject_cast<QTabBar*>(W) || qobject_cast<QTabWidget*>(W))
        return DLGC_WANTARROWS;
    // Tested before QAbstractButton, which is its base class; the other way round a radio button
    // would be reported as a plain button.
    if (qobject_cast<QRadioButton*>(W)) return DLGC_RADIOBUTTON | DLGC_BUTTON;
    if (qobject_cast<QAbstractButton*>(W)) return DLGC_BUTTON;
    return 0;
}

void WidgetPeer::SetBounds(const TRect& R) {
    if (FWidget) FWidget->setGeometry(ToQRect(R));
}

void WidgetPeer::SetVisible(bool Value) {
    if (FWidget) FWidget->setVisible(Value);
}

void WidgetPeer::SetEnabled(bool Value) {
    if (FWidget) FWidget->setEnabled(Value);
}

// A peer that paints through messages is drawn by its control's paint handlers, so the widget's
// own font is left alone.
void WidgetPeer::SetFont(const TFont& Font) {
    if (FWidget && !PaintsThroughMessages()) FWidget->setFont(ToQFont(Font));
}

// Color is not used directly: the palette applier gets the control and can read the colour there.
// Surfaces are skipped because PaintBackground fills them with the control's colour.
void WidgetPeer::SetColor(TColor Color) {
    if (!FWidget || PaintsThroughMessages()) return;
    ApplyPalette(FWidget, FControl);
}

void WidgetPeer::StyleChanged() {
    if (!FWidget) return;
    ApplyPalette(FWidget, FControl);
    FWidget->update();
}

void WidgetPeer::SetCursor(TCursor Cursor) {
    if (!FWidget) return;
    // Unsetting lets the widget inherit its parent widget's cursor; setting an arrow here would
    // override the parent's choice.
    if (Cursor == crDefault) FWidget->unsetCursor();
    else FWidget->setCursor(ToQCursor(Cursor));
}

void WidgetPeer::SetFocus() {
    if (!FWidget) return;
    FWidget->setFocus(Qt::OtherFocusReason);
}

bool WidgetPeer::HasFocus() const { return FWidget && FWidget->hasFocus(); }

void WidgetPeer::Invalidate(const TRect* R) {
    if (!FWidget) return;
    if (R) FWidget->update(ToQRect(*R));
    else FWidget->update();
}

// repaint() paints at once, before returning, where Invalidate just queues a paint. A hidden
// widget is left out, as it has nothing to show.
void WidgetPeer::Update() {
    if (FWidget && FWidget->isVisible()) FWidget->repaint();
}

void WidgetPeer::SetZOrder(bool TopMost) {
    if (!FWidget) return;
    if (TopMost) FWidget->raise(); else FWidget->lower();
}

// Sends Message to the control and answers whether it came through to DefaultHandler, which means
// no handler kept it. On the way DefaultHandler may call DeliverNow, which hands Event to the
// widget while the control's handler is still running. Handlers can cause further offers on the
// same peer, so the five fields describing the current one are saved and put back.
bool WidgetPeer::Offer(TMessage& Message, QEvent* Event, QObject* Watched) {
    QEvent* SavedEvent = FCurrentEvent;
    QObject* SavedWatched = FCurrentWatched;
    TMessage* SavedMessage = FOfferedMessage;
    const bool SavedReached = FDefaultReached;
    const bool SavedDelivered = FDelivered;
    // The handler may free the control and this peer with it. This copy outlives the peer, so the
    // flag can still be read afterwards.
    std::shared_ptr<bool> Alive = FAlive;
    auto Restore = [&] {
        FCurrentEvent = SavedEvent;
        FCurrentWatched = SavedWatched;
        FOfferedMessage = SavedMessage;
        FDefaultReached = SavedReached;
        FDelivered = SavedDelivered;
    };
    FCurrentEvent = Event;
    FCurrentWatched = Watched;
    FOfferedMessage = &Message;
    FDefaultReached = false;
    FDelivered = false;
    // Counted across peers, because a handler may free any form, not just the one being offered
    // to. While the count is above 0 the destructor leaves widgets to deleteLater.
    ++GOfferDepth;
    // An exception must not unwind through Qt's event dispatch, so it is handed to DeferException.
    // The false answer makes the callers treat the event as consumed.
    try {
        FControl->Perform(Message);
    } catch (...) {
        --GOfferDepth;
        if (*Alive) { FLastDelivered = FDelivered; Restore(); }
        DeferException(FControl);
        return false;
    }
    --GOfferDepth;
    if (!*Alive) return false;
    const bool Reached = FDefaultReached;
    // Kept apart from FDelivered, which Restore() sets back to the outer offer's value. Callers
    // read it through LastOfferDelivered() right after the offer.
    FLastDelivered = FDelivered;
    Restore();
    return Reached;
}

namespace {

// Turns a position in the watched widget into client coordinates of the control. A point (10, 10)
// in a viewport placed at (2, 2), with insets of 1, becomes (12, 12) in the peer's widget and (11,
// 11) in the client area.
TPoint ClientPos(WidgetPeer* Peer, QObject* Watched, QPointF Pos) {
    QPoint P = Pos.toPoint();
    if (auto* W = qobject_cast<QWidget*>(Watched); W && W != Peer->Widget() && Peer->Widget())
        P = W->mapTo(Peer->Widget(), P);
    const TRect Insets = Peer->Control()->NonClientInsets();
    return {P.x() - Insets.Left, P.y() - Insets.Top};
}

UINT MouseMessage(QEvent::Type Type, Qt::MouseButton Button) {
    // Relies on the platform numbering each button's down, up and double-click messages
    // consecutively: WM_LBUTTONDOWN + 1 is WM_LBUTTONUP and + 2 is WM_LBUTTONDBLCLK. Buttons other
    // than right and middle count as left; for a move the button is ignored.
    const int Base = Button == Qt::RightButton ? WM_RBUTTONDOWN : Button == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    switch (Type) {
    case QEvent::MouseButtonPress: return static_cast<UINT>(Base);
    case QEvent::MouseButtonRelease: return static_cast<UINT>(Base + 1);
    case QEvent::MouseButtonDblClick: return static_cast<UINT>(Base + 2);
    default: return WM_MOUSEMOVE;
    }
}

// Restores the modifier state of the previous input event when an offer ends.
class EventModifiers {
public:
    explicit EventModifiers(Qt::KeyboardModifiers M) : FSaved(GEventModifiers), FHadSaved(GHaveEventModifiers) {
        GEventModifiers = M;
        GHaveEventModifiers = true;
    }
    // Also runs on the early returns taken when a handler has freed the peer, which works because
    // it uses its own copies and the file's globals, not the peer. Events nested in one another
    // get their modifiers back in reverse order.
    ~EventModifiers() { GEventModifiers = FSaved; GHaveEventModifiers = FHadSaved; }

private:
    Qt::KeyboardModifiers FSaved;
    bool FHadSaved;
};

} // namespace

// The hover goes to the child control at Pos, disabled ones included, or else to the peer's own
// control. A control being designed gets no hover messages: the target becomes null, which still
// tells the previous control that the pointer left.
void WidgetPeer::TrackMouse(TPoint Pos) {
    TControl* Target = FControl;
    if (TControl* Child = FControl->ControlAtPos(Pos, true)) Target = Child;
    if (Target->ComponentState().Contains(csDesigning)) Target = nullptr;
    SetMouseControl(Target);
}

// Turns one Qt mouse event into up to three steps: hover tracking, WM_SETCURSOR and the mouse
// message itself. The first two are for moves and presses. Each may run handlers that free the
// control, hence the check of Alive after each; true then keeps Qt from passing the event to the
// widget.
bool WidgetPeer::OfferMouse(QObject* Watched, QEvent* Event) {
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    EventModifiers Mods(Mouse->modifiers());
    const TPoint Pos = ClientPos(this, Watched, Mouse->position());
    GLastMousePos = Mouse->globalPosition().toPoint();
    GHaveMousePos = true;
    std::shared_ptr<bool> Alive = FAlive;
    if (Event->type() == QEvent::MouseMove || Event->type() == QEvent::MouseButtonPress) {
        if (!GCaptureControl || GCaptureControl == FControl) TrackMouse(Pos);
        if (!*Alive) return true;
        TMessage SetCursorMessage;
        SetCursorMessage.Msg = WM_SETCURSOR;
        SetCursorMessage.WParam = reinterpret_cast<WPARAM>(FHandle);
        SetCursorMessage.LParam = PointToLParam(Pos);
        // Offered without a Qt event, so DeliverNow has nothing to send. With the mouse event
        // attached, the widget would get it here, ahead of the control's own mouse message.
        Offer(SetCursorMessage, nullptr);
        if (!*Alive) return true;
    }
    TMessage Message;
    Message.Msg = MouseMessage(Event->type(), Mouse->button());
    Message.WParam = QtToMouseKeys(Mouse->modifiers(), Mouse->buttons());
    Message.LParam = PointToLParam(Pos);
    const bool Reached = Offer(Message, Event, Watched);
    if (!*Alive) return true;
    // True stops the event in the filter. That is right when a handler kept the message, and also
    // when DeliverNow has already given it to the widget, which would otherwise see it twice. It
    // goes on to Qt if it reached the default handler but was not delivered.
    return !Reached || LastOfferDelivered();
}

bool WidgetPeer::OfferWheel(QObject* Watched, QEvent* Event) {
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    EventModifiers Mods(Wheel->modifiers());
    TMessage Message;
    Message.Msg = WM_MOUSEWHEEL;
    // Falls back to the horizontal angle when there is no vertical one, so a sideways turn also
    // arrives as WM_MOUSEWHEEL. The signed delta goes into the high word: -120 is stored as 0xFF88
    // and reads back as -120 through int16_t.
    const int Delta = Wheel->angleDelta().y() != 0 ? Wheel->angleDelta().y() : Wheel->angleDelta().x();
    Message.WParam = MAKEWPARAM(static_cast<WORD>(QtToMouseKeys(Wheel->modifiers(), Wheel->buttons())),
                                static_cast<WORD>(static_cast<int16_t>(Delta)));
    const QPoint Global = Wheel->globalPosition().toPoint();
    // Wheel messages carry screen coordinates, unlike the button and move messages of OfferMouse,
    // which carry client coordinates.
    Message.LParam = PointToLParam({Global.x(), Global.y()});
    std::shared_ptr<bool> Alive = FAlive;
    const bool Reached = Offer(Message, Event, Watched);
    return *Alive ? !Reached || LastOfferDelivered() : true;
}

namespace {
// Qt hands a key the focus widget ignores on to its parents; the platform does not.
// The event first offered is remembered so its propagation is stopped.
struct KeyOrigin {
    // Used for comparison and not dereferenced, so it may outlast the event. The widget is held by
    // a QPointer instead, because its ancestors are examined.
    const QEvent* Event = nullptr;
    QPointer<QWidget> Widget;
};
KeyOrigin GKeyOrigin;

// Recognises an event first offered to a widget inside Watched and now passed up by Qt. Both the
// same event object and a real ancestor are required; the original widget itself does not count,
// nor does a different event.
bool IsPropagatedKey(QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || Event != GKeyOrigin.Event || !GKeyOrigin.Widget) return false;
    return W != GKeyOrigin.Widget && W->isAncestorOf(GKeyOrigin.Widget);
}
}

// Needed before sending a new key event: one built on the stack may have the address of an earlier
// one, and would then be taken for that event on its way up to a parent.
void ResetKeyOrigin() { GKeyOrigin = {}; }

// Hands the Qt event behind the current offer to the widget. It runs from DefaultHandler, so code
// in a control's handler after its inherited call already sees the widget's reaction, such as the
// new text of an edit. FDelivered limits this to once per offer.
void WidgetPeer::DeliverNow(const TMessage& Message) {
    if (!FCurrentEvent || !FCurrentWatched || FDelivered) return;
    std::shared_ptr<bool> Alive = FAlive;
    QPointer<QObject> Target = FCurrentWatched;
    // Sends Event past this peer's filter; a key the widget ignores goes no further.
    auto Send = [&](QEvent* Event) {
        const KeyOrigin SavedOrigin = GKeyOrigin;
        if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease)
            GKeyOrigin = {Event, qobject_cast<QWidget*>(Target.data())};
        // Makes eventFilter let the event through to the widget; without it the event would be
        // offered to the control again, without end. Sending may destroy the peer, so the flag is
        // cleared only if Alive still holds.
        FResending = true;
        QCoreApplication::sendEvent(Target, Event);
        if (*Alive) FResending = false;
        GKeyOrigin = SavedOrigin;
    };
    switch (FCurrentEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Paint:
        // Set before sending, so a handler run by the widget's reaction cannot deliver the same
        // event again. These events go on as Qt made them: changes a handler made to the message's
        // parameters do not reach the widget.
        FDelivered = true;
        Send(FCurrentEvent);
        return;
    case QEvent::KeyRelease:
        if (Message.Msg != WM_KEYUP && Message.Msg != WM_SYSKEYUP) return;
        FDelivered = true;
        Send(FCurrentEvent);
        return;
    case QEvent::KeyPress: {
        auto* Key = static_cast<QKeyEvent*>(FCurrentEvent);
        // The key itself without its text, then each character on its own, as the
        // platform's edit sees WM_KEYDOWN and WM_CHAR.
        if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN) {
            // Sent with empty text, so that the widget acts on keys such as arrows and Backspace
            // but inserts nothing. The character follows with its WM_CHAR, where a handler can
            // still change or drop it.
            QKeyEvent Down(QEvent::KeyPress, Key->key(), Key->modifiers(), QString(), Key->isAutoRepeat());
            FDelivered = true;
            Send(&Down);
        } else if (Message.Msg == WM_CHAR || Message.Msg == WM_SYSCHAR) {
            // A handler sets the character to 0 to swallow it, so nothing is sent. Otherwise the
            // character is read from the message and not from the Qt event: if a handler turned
            // 'a' into 'A', the widget inserts 'A'.
            if (Message.WParam == 0) return;
            QKeyEvent Char(QEvent::KeyPress, Qt::Key_unknown, Key->modifiers(),
                           QString(QChar(static_cast<char16_t>(Message.WParam))), Key->isAutoRepeat());
            FDelivered = true;
            Send(&Char);
        }
        return;
    }
    default:
        return;
    }
}

// Splits one Qt key event into the platform's messages. Typing 'a' offers CN_KEYDOWN, then
// WM_KEYDOWN, which gives the widget the key without text, then WM_CHAR, which gives it the
// character. The result is then true, since passing the original on would insert 'a' a second
// time.
bool WidgetPeer::OfferKey(QObject* Watched, QEvent* Event) {
    if (IsPropagatedKey(Watched, Event)) return true;
    GKeyOrigin.Event = Event;
    GKeyOrigin.Widget = qobject_cast<QWidget*>(Watched);
    auto* Key = static_cast<QKeyEvent*>(Event);
    EventModifiers Mods(Key->modifiers());
    const Word VK = QtKeyToVK(Key->key());
    const QString Text = Key->text();
    const bool Alt = Key->modifiers() & Qt::AltModifier;
    const bool Release = Event->type() == QEvent::KeyRelease;
    // Built like the platform's key data: repeat count 1 in the low bits, bit 29 with Alt, bit 30
    // for a key already down, bit 31 for a release. Releasing a key with Alt held gives
    // 0xE0000001.
    LPARAM KeyData = 1;
    if (Alt) KeyData |= 0x20000000;
    if (Key->isAutoRepeat() || Release) KeyData |= 0x40000000;
    if (Release) KeyData |= static_cast<LPARAM>(0x80000000u);
    std::shared_ptr<bool> Alive = FAlive;

    if (Release) {
        // A key without a virtual key code cannot be described by WM_KEYUP, so Qt handles its
        // release by itself.
        if (VK == 0) return false;
        TMessage Message;
        Message.Msg = Alt ? WM_SYSKEYUP : WM_KEYUP;
        Message.WParam = VK;
        Message.LParam = KeyData;
        const bool Reached = Offer(Message, Event, Watched);
        return *Alive ? !Reached || LastOfferDelivered() : true;
    }

    // Stays true for a key without a virtual key code, which gets no key-down message. Such a key
    // is then judged by its characters alone.
    bool DownReached = true;
    bool Delivered = false;
    if (VK != 0) {
        // Offered first, so that dialog keys can be taken before the control sees them. A nonzero
        // Result means the key was used, and neither WM_KEYDOWN nor characters follow. DeliverNow
        // does not act on this message, so the widget gets nothing yet.
        TMessage Dialog;
        Dialog.Msg = Alt ? CN_SYSKEYDOWN : CN_KEYDOWN;
        Dialog.WParam = VK;
        Dialog.LParam = KeyData;
        Offer(Dialog, Event);
        if (!*Alive || Dialog.Result != 0) return true;
        TMessage Down;
        Down.Msg = Alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        Down.WParam = VK;
        Down.LParam = KeyData;
        DownReached = Offer(Down, Event, Watched);
        if (!*Alive) return true;
        Delivered = LastOfferDelivered();
        // Alt+F4 asks the window to close, as the system menu's Close does.
        if (DownReached && Alt && VK == VK_F4) {
            if (TCustomForm* Form = GetParentForm(FControl)) Form->Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
    }

    // The characters the key produces, one message per UTF-16 unit as the platform sends them.
    QString Passed;
    // Passed and Changed describe characters not already delivered to the widget: Passed gathers
    // those that came through, and Changed notes that one was altered or swallowed. Together they
    // decide whether Qt may still use the original event.
    bool Changed = false;
    for (QChar Unit : Text) {
        // Control characters are left out, apart from Enter, Backspace, Tab and Escape, unless
        // Ctrl is held: Ctrl+C has the text 0x03 and does produce a WM_CHAR.
        if (Unit.unicode() < 0x20 && Unit.unicode() != '\r' && Unit.unicode() != '\b' &&
            Unit.unicode() != '\t' && Unit.unicode() != 0x1B && !(Key->modifiers() & Qt::ControlModifier))
            continue;
        TMessage Char;
        Char.Msg = Alt ? WM_SYSCHAR : WM_CHAR;
        Char.WParam = Unit.unicode();
        Char.LParam = KeyData;
        const bool Reached = Offer(Char, Event, Watched);
        if (!*Alive) return true;
        if (LastOfferDelivered()) {
            Delivered = true;
            continue;
        }
        if (Reached && Char.WParam != 0) {
            Passed += QChar(static_cast<char16_t>(Char.WParam));
            if (Char.WParam != Unit.unicode()) Changed = true;
        } else {
            Changed = true;
        }
    }
    // The widget has had the key's parts while their messages ran.
    if (Delivered && Passed.isEmpty()) return true;
    // Nothing was taken or altered, so the original event serves and Qt handles it as usual. In
    // the next case the key and its characters were all kept by handlers, and nothing is left to
    // hand over.
    if (DownReached && !Changed) return false;
    if (!DownReached && Passed.isEmpty()) return true;
    // Part of the key was taken: hand the widget what is left of it.
    QKeyEvent Rest(QEvent::KeyPress, DownReached ? Key->key() : Qt::Key_unknown, Key->modifiers(), Passed,
                   Key->isAutoRepeat());
    FResending = true;
    QCoreApplication::sendEvent(Watched, &Rest);
    if (*Alive) FResending = false;
    return true;
}

bool WidgetPeer::eventFilter(QObject* Watched, QEvent* Event) {
    // Events sent on by DeliverNow or OfferKey pass straight to the widget. For the others, a
    // result of true keeps the event from the widget and false lets Qt continue with it.
    if (FResending || !FControl) return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return OfferMouse(Watched, Event);
    case QEvent::Wheel:
        return OfferWheel(Watched, Event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return OfferKey(Watched, Event);
    case QEvent::ShortcutOverride:
        return false;
    // The control is told of the focus change, but the result of the offer is ignored: Qt has
    // already moved the focus, and the widget must process the event to keep its caret and look in
    // step.
    case QEvent::FocusIn: {
        TMessage Message;
        Message.Msg = WM_SETFOCUS;
        Offer(Message, Event);
        return false;
    }
    case QEvent::FocusOut: {
        TMessage Message;
        Message.Msg = WM_KILLFOCUS;
        Offer(Message, Event);
        return false;
    }
    case QEvent::Enter: {
        auto* Enter = static_cast<QEnterEvent*>(Event);
        if (!GCaptureControl) TrackMouse(ClientPos(this, Watched, Enter->position()));
        return false;
    }
    case QEvent::Leave: {
        // Leaving a watched inner widget may just mean moving to another part of the same control,
        // so leaving the peer's main widget is what counts.
        if (Watched != FWidget) return false;
        TControl* Current = GMouseControl;
        // Clears the hover if it is still on this control or on a graphic child of it. If the
        // pointer has already entered another windowed control, that one stays the mouse control
        // and gets no false leave message.
        if (Current && (Current == FControl || (Current->Parent() == FControl && !dynamic_cast<TWinControl*>(Current))))
            SetMouseControl(nullptr);
        return false;
    }
    case QEvent::ContextMenu: {
        auto* Menu = static_cast<QContextMenuEvent*>(Event);
        TMessage Message;
        Message.Msg = WM_CONTEXTMENU;
        Message.WParam = reinterpret_cast<WPARAM>(FHandle);
        // A request from the keyboard is marked by the position (-1, -1), which WMContextMenu
        // tests for; other requests carry screen coordinates.
        const QPoint Global = Menu->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : Menu->globalPos();
        Message.LParam = PointToLParam({Global.x(), Global.y()});
        std::shared_ptr<bool> Alive = FAlive;
        const bool Reached = Offer(Message, Event, Watched);
        return *Alive ? !Reached || LastOfferDelivered() : true;
    }
    case QEvent::Paint: {
        // Surfaces are painted by their own paintEvent through RenderSurface, which sends WM_PAINT
        // with a device context. Here the message has no context, so WMPaint passes it to the
        // default handler and DeliverNow lets the native widget paint itself.
        if (PaintsThroughMessages() || Watched != FWidget) return false;
        TMessage Message;
        Message.Msg = WM_PAINT;
        std::shared_ptr<bool> Alive = FAlive;
        const bool Reached = Offer(Message, Event, Watched);
        return *Alive ? !Reached || LastOfferDelivered() : true;
    }
    default:
        return false;
    }
}

// Climbs from Widget to the nearest widget that has a peer, so inner parts of a native widget lead
// to the control that owns them. Null means that neither it nor a parent belongs to a control.
TWinControl* ControlOfWidget(const QWidget* Widget) {
    for (const QWidget* W = Widget; W; W = W->parentWidget())
        if (WidgetPeer* Peer = PeersByWidget().value(W, nullptr)) return Peer->Control();
    return nullptr;
}

WidgetPeer* PeerOf(const TWinControl* Control) { return Control ? Control->Peer() : nullptr; }

// Creates the window if there is none yet, and those of the parents with it. PeerOf has no such
// effect and is the one to use for just looking.
QWidget* WidgetOf(TWinControl* Control) {
    if (!Control) return nullptr;
    Control->HandleNeeded();
    return Control->Peer() ? Control->Peer()->Widget() : nullptr;
}

// ---- surfaces ------------------------------------------------------------------------------

namespace {
// A painter's fill runs on this thread; QImage::fill hands large images to the
// thread pool, whose start-up costs more than the fill itself.
void ClearImage(QImage& Image, const QRect& Area, const QColor& Color) {
    QPainter Painter(&Image);
    // Source mode replaces the pixels, alpha included. With the usual blending, filling with a
    // transparent colour would change nothing and old content would remain.
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    Painter.fillRect(Area, Color);
}

// Surfaces render into scratch images lent from a small pool, so that a window's
// paint, and the next dialog of the same size, reuse memory already mapped instead
// of allocating a fresh image per paint. An image is taken for the duration of one
// paint, so a paint started inside another gets an image of its own.
std::vector<QImage>& SurfaceImagePool() {
    static std::vector<QImage> Pool;
    return Pool;
}
constexpr size_t MaxPooledImages = 8;
// Larger images (a maximised window) are not kept: the pool stays a few megabytes.
constexpr qint64 MaxPooledPixels = 1024 * 1024;

// Looks from the newest image backwards for one of exactly this size. The pixels are whatever an
// earlier paint left, or uninitialised in a new image, so callers have to clear what they use.
QImage TakeSurfaceImage(QSize Size) {
    std::vector<QImage>& Pool = SurfaceImagePool();
    for (auto It = Pool.rbegin(); It != Pool.rend(); ++It)
        if (It->size() == Size) {
            QImage Image = std::move(*It);
            // A reverse iterator's base() points one element past the one it refers to; the step
            // by next() makes it the same element. The image has been moved out before its slot is
            // erased.
            Pool.erase(std::next(It).base());
            return Image;
        }
    return QImage(Size, QImage::Format_ARGB32_Premultiplied);
}

// Callers must move their image in: a copy left with the caller would share its data, fail the
// isDetached test and be dropped each time.
void ReturnSurfaceImage(QImage Image) {
    // A control's painting may have kept a copy of the image; such an image is
    // shared and would be detached on the next paint, so it is simply dropped.
    if (Image.isNull() || !Image.isDetached()) return;
    // Multiplied as 64-bit, so huge sizes cannot overflow. An image of 1024 by 1024 is just kept;
    // one of 1920 by 1080 has 2073600 pixels and is dropped.
    if (qint64(Image.width()) * Image.height() > MaxPooledPixels) return;
    std::vector<QImage>& Pool = SurfaceImagePool();
    // The front of the pool is the oldest image, so the one waiting longest makes room.
    if (Pool.size() >= MaxPooledImages) Pool.erase(Pool.begin());
    Pool.push_back(std::move(Image));
}
}

SurfaceWidget::SurfaceWidget(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
    // Tells Qt that paintEvent covers the exposed area itself, so Qt does not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::NoFocus);
}

// Paints the control into a pooled image and then copies the exposed part to the widget. The
// widget's own painter is opened after the control's handlers have finished. RenderSurface defers
// exceptions from the painting, so the image still gets back to the pool.
void SurfaceWidget::paintEvent(QPaintEvent* Event) {
    if (!FControl || width() <= 0 || height() <= 0) return;
    const QRect Dirty = Event->rect() & rect();
    if (Dirty.isEmpty()) return;
    QImage Image = TakeSurfaceImage(size());
    // What lies outside a partial paint must read as clear, never as what the
    // image held before.
    if (Dirty != rect()) ClearImage(Image, Image.rect(), Qt::transparent);
    RenderSurface(FControl, Image, Dirty);
    // Only the exposed part was rendered, so only that part is presented.
    {
        QPainter Painter(this);
        Painter.drawImage(Dirty.topLeft(), Image, Dirty);
    }
    ReturnSurfaceImage(std::move(Image));
}

SurfacePeer::SurfacePeer(TWinControl* Control, QWidget* Widget)
    : WidgetPeer(Control, Widget ? Widget : new SurfaceWidget(Control)) {}

namespace {

// Draws the non-client edges a BevelKind asks for, in window coordinates.
void PaintNonClient(TWinControl* Control, TCanvas& Canvas) {
    // Each side has one line in Dark, and what is left of its inset is filled with Light. With an
    // inset of 2 and a height of 20, the top has Dark in row 0 and Light in row 1, and the bottom
    // has Dark in row 18 and Light in row 19.
    const TRect Insets = Control->NonClientInsets();
    if (Insets == TRect()) return;
    const int W = Control->Width(), H = Control->Height();
    TColor Dark = clBtnShadow, Light = clBtnHighlight;
    if (Control->BevelKind() == bkFlat) Light = clBtnShadow;
    if (Control->BevelKind() == bkSoft) Dark = clBtnFace;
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
        // Starts below the first row when there is a top edge, so that the dark top line stays
        // whole at the corner.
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

// Paints Control's background, own picture and graphic children with Painter set up
// so that (0, 0) is the top-left corner of Control's window.
void PaintLayers(TWinControl* Control, QPainter& Painter, QImage& Image, int Depth) {
    // With ParentBackground the parent is painted first, and through it its own parents, so a
    // transparent control shows what lies beneath. The depth limit of 16 ends the recursion in
    // deep nesting; beyond it no parent background is drawn.
    TWinControl* Parent = Control->Parent();
    if (Parent && Control->ParentBackground() && Depth < 16) {
        // What lies beneath comes from the parent's own painting at this place.
        if (Parent->Peer() && Parent->Peer()->PaintsThroughMessages()) {
            Painter.save();
            const TRect PI = Parent->NonClientInsets();
            // Shifts the origin so that the parent's picture lines up with this control. For a
            // control at (10, 5) in a parent with insets of 2, the shift is (-12, -7), which puts
            // the parent's window point (12, 7) at this control's corner.
            Painter.translate(-(Control->Left() + PI.Left), -(Control->Top() + PI.Top));
            PaintLayers(Parent, Painter, Image, Depth + 1);
            Painter.restore();
        } else {
            // A parent drawn by a native widget cannot be painted through messages here, so its
            // plain colour stands in for it.
            Painter.fillRect(QRect(0, 0, Control->Width(), Control->Height()), ToQColor(Parent->Color()));
        }
    }
    TCanvas Canvas;
    CanvasBinding Binding(Canvas, &Painter, &Image);
    PaintNonClient(Control, Canvas);
    const TRect Insets = Control->NonClientInsets();
    Painter.save();
    Painter.translate(Insets.Left, Insets.Top);
    // Intersecting keeps the clip to the exposed area set by RenderSurface; replacing it would let
    // the control draw outside that area.
    Painter.setClipRect(QRect(0, 0, Control->ClientWidth(), Control->ClientHeight()), Qt::IntersectClip);
    {
        TCanvas Client;
        CanvasBinding ClientBinding(Client, &Painter, &Image);
        const HDC DC = Client.Handle();
        // Erasing comes first, as the paint that follows draws over the background. Both messages
        // carry the device context, and that makes WMPaint paint through the control's handlers
        // instead of the native widget.
        Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
        Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
    Painter.restore();
}

} // namespace

void RenderSurface(TWinControl* Control, QImage& Image, const QRect& Dirty) {
    // An invalid Dirty stands for the whole image. Otherwise the area is cut to the image, so a
    // rectangle reaching past its edge does no harm.
    const QRect Area = Dirty.isValid() ? Dirty & Image.rect() : Image.rect();
    // Only the area being painted starts out clear; a whole-image fill would cost
    // as much as the painting of a small exposed part.
    ClearImage(Image, Area, Qt::transparent);
    QPainter Painter(&Image);
    Painter.setClipRect(Area);
    try {
        PaintLayers(Control, Painter, Image, 0);
    } catch (...) {
        DeferException(Control);
    }
}

} // namespace qt

// ---- TWinControl: the window ---------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
    FPadding = std::make_unique<TPadding>(this);
    FPadding->SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl() {
    // Done while the parent chain still leads to the form, so the form does not keep a freed
    // control as its focused one.
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, true);
    // A windowed control frees the controls placed on it, as the platform's does.
    while (!FControls.empty()) {
        // The last child is read afresh on each round, since freeing one may remove others from
        // the list. It is taken off the list before it is deleted, so the loop moves on.
        TControl* Child = FControls.back();
        RemoveControl(Child);
        delete Child;
    }
    DestroyHandle();
}

void TWinControl::ShowPeer(bool Value) {
    if (FPeer) FPeer->SetVisible(Value);
}

void TWinControl::FocusPeer() {
    if (FPeer) FPeer->SetFocus();
}


HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    // The parent's window has to exist first, because CreateWnd places the new widget inside the
    // parent's.
    if (Parent()) Parent()->HandleNeeded();
    CreateHandle();
}

qt::WidgetPeer* TWinControl::CreatePeer() { return new qt::SurfacePeer(this); }

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // Qt does not allow a QWidget before the application object exists, so it is created before
    // the first peer.
    qt::EnsureGuiApplication();
    CreateWnd();
}

void TWinControl::CreateWnd() {
    FControlState += csCreating;
    FPeer.reset(CreatePeer());
    QWidget* Widget = FPeer->Widget();
    if (Parent()) {
        QWidget* ParentWidget = Parent()->Peer() ? Parent()->Peer()->Widget() : nullptr;
        // Qt hides a widget when its parent changes; InitializePeer shows it again at its end if
        // the control is visible.
        if (ParentWidget && Widget->parentWidget() != ParentWidget) Widget->setParent(ParentWidget);
    }
    // Set before InitializePeer, so that a call to HandleNeeded during the setup returns at once
    // and does not create a second window.
    FHandle = FPeer->Handle();
    InitializePeer();
    FControlState -= csCreating;
    CreateChildHandles();
    // Windows stack in the order of the parent's controls.
    if (Parent())
        for (TControl* C : Parent()->FControls)
            if (auto* Win = dynamic_cast<TWinControl*>(C); Win && Win->FPeer && Win->FPeer->Widget())
                Win->FPeer->Widget()->raise();
}

// Brings a new widget to the control's present state. Visibility comes last, so the widget does
// not appear with the wrong size, font or text.
void TWinControl::InitializePeer() {
    qt::WidgetPeer* P = FPeer.get();
    BoundsChanged();
    P->SetFont(*Font());
    P->SetColor(Color());
    P->SetEnabled(Enabled());
    // A peer that holds the text gets it even when empty, so the widget and the control agree from
    // the start. For others an empty text needs no call.
    if (P->HoldsText()) P->SetText(FText);
    else if (!FText.empty()) P->SetText(FText);
    P->SetCursor(Cursor());
    qt::ApplyPalette(P->Widget(), this);
    P->SetVisible(Visible());
}

void TWinControl::CreateChildHandles() {
    // Goes through a copy, because creating a window may run code that changes the list of
    // children.
    for (TControl* C : std::vector<TControl*>(FControls))
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->HandleNeeded();
}

void TWinControl::DestroyWnd() {
    // Children's windows go first, while their parent's widget still exists; deleting the parent's
    // widget would delete theirs with it, behind their peers' backs.
    for (TControl* C : FControls)
        if (auto* Win = dynamic_cast<TWinControl*>(C)) Win->DestroyHandle();
    // While the window exists the widget has the current text, including what the user typed. It
    // is saved here so that InitializePeer can give it to a new window, as RecreateWnd needs.
    if (FPeer && FPeer->HoldsText()) FText = FPeer->Text();
    FPeer.reset();
    FHandle = nullptr;
}

void TWinControl::DestroyHandle() {
    if (!FHandle && !FPeer) return;
    FControlState += csDestroyingHandle;
    DestroyWnd();
    FControlState -= csDestroyingHandle;
}

void TWinControl::RecreateWnd() {
    if (!HandleAllocated()) return;
    FControlState += csRecreating;
    DestroyHandle();
    HandleNeeded();
    FControlState -= csRecreating;
}

void TWinControl::BoundsChanged() {
    if (!FPeer) return;
    TRect R = BoundsRect();
    if (Parent()) {
        // The control's position counts from the parent's client area, the widget's from the
        // parent's whole window. With Left 10 and a left inset of 2, the widget is placed at x =
        // 12.
        const TRect Insets = Parent()->NonClientInsets();
        R.Offset(Insets.Left, Insets.Top);
    }
    FPeer->SetBounds(R);
}

void TWinControl::SetZOrder(bool TopMost) {
    TControl::SetZOrder(TopMost);
    if (FPeer) FPeer->SetZOrder(TopMost);
}

String TWinControl::GetText() const {
    if (FPeer && FPeer->HoldsText()) return FPeer->Text();
    return TControl::GetText();
}

void TWinControl::SetTextValue(const String& Value) {
    TControl::SetTextValue(Value);
    if (FPeer && FPeer->HoldsText()) FPeer->SetText(Value);
}

// The peer comes first: if Message is the one being offered, this is where the widget gets its
// event and does its native work. The dialog code is answered directly, as the widget's kind
// decides it.
void TWinControl::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = FPeer ? FPeer->DialogCode() : 0;
        return;
    }
    if (FPeer) FPeer->DefaultHandler(Message);
    TControl::DefaultHandler(Message);
}

bool TWinControl::Showing() const {
    return Visible() && Parent() && Parent()->Showing();
}

// Adds up positions and insets through the parents. A control at Left 10 with an inset of 1, in a
// parent whose client origin is at 100, answers 111.
TPoint TWinControl::ClientOrigin() const {
    const TRect Insets = NonClientInsets();
    TPoint Origin{Left() + Insets.Left, Top() + Insets.Top};
    if (Parent()) Origin = Origin + Parent()->ClientOrigin();
    return Origin;
}

void TWinControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

void TWinControl::InvalidateRect(const TRect& R) {
    if (!FPeer) return;
    TRect Window = R;
    const TRect Insets = NonClientInsets();
    Window.Offset(Insets.Left, Insets.Top);
    FPeer->Invalidate(&Window);
}

void TWinControl::Update() {
    if (FPeer) FPeer->Update();
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
    // Alignment is held back while the children move, so they are not realigned after each single
    // step.
    DisableAlign();
    for (TControl* C : FControls) C->SetBounds(C->Left() + DeltaX, C->Top() + DeltaY, C->Width(), C->Height());
    EnableAlign();
    Invalidate();
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    if (!Canvas) return;
    QWidget* Widget = qt::WidgetOf(this);
    if (!Widget || Width() <= 0 || Height() <= 0) return;
    // Carries out pending layout work first; otherwise inner widgets could be drawn at outdated
    // positions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The window is rendered into an image of its own, filled once with the
    // control's colour, which then becomes the bitmap drawn on Canvas.
    QImage Image(Widget->size(), QImage::Format_ARGB32_Premultiplied);
    qt::ClearImage(Image, Image.rect(), qt::ToQColor(Color()));
    // The window background flag is left out, so the fill with the control's colour above remains
    // as the background.
    Widget->render(&Image, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    auto Bitmap = std::make_unique<TBitmap>();
    qt::BitmapImage(*Bitmap) = std::move(Image);
    Canvas->Draw(X, Y, Bitmap.get());
}

// ---- TWinControl: painting -------------------------------------------------------------------

void TWinControl::WMPaint(TMessage& Message) {
    // Without a device context the request came from a native widget's paint event, and the
    // default handler lets the widget paint. With one, the control is drawn into a surface.
    if (Message.WParam == 0) {
        DefaultHandler(Message);
        return;
    }
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    PaintWindow(DC);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
    TMessage Message;
    Message.Msg = WM_PAINT;
    Message.WParam = reinterpret_cast<WPARAM>(DC);
    DefaultHandler(Message);
}

// Draws the graphic children in list order, so later ones lie over earlier ones. With First it
// starts at that child, and draws none if First is not in the list. Windowed children are skipped,
// as they paint in windows of their own.
void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto It = FControls.begin();
    if (First) It = std::find(FControls.begin(), FControls.end(), First);
    TRect Clip;
    GetClipBox(DC, &Clip);
    for (; It != FControls.end(); ++It) {
        TControl* C = *It;
        if (dynamic_cast<TWinControl*>(C)) continue;
        if (!C->Visible() && !(C->ComponentState().Contains(csDesigning))) continue;
        if (C->Width() <= 0 || C->Height() <= 0) continue;
        // An empty clip box is taken as no information and skips nothing; otherwise children
        // outside the area being painted are left out.
        if (!Clip.IsEmpty() && !Clip.IntersectsWith(C->BoundsRect())) continue;
        const int Saved = SaveDC(DC);
        // Moves the origin to the child, so it paints from (0, 0), and limits it to its own size.
        // The saved state is restored after each child, even on an exception, or the next child
        // would be drawn at a shifted place.
        MoveWindowOrg(DC, C->Left(), C->Top());
        IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
        try {
            C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        } catch (...) {
            RestoreDC(DC, Saved);
            throw;
        }
        RestoreDC(DC, Saved);
    }
}

void TWinControl::PaintBackground(HDC DC) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetColor(Color());
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect(ClientRect());
    Canvas.SetHandle(nullptr);
}

// The background: a control with ParentBackground shows what its parent painted
// (already on the surface); others fill with their colour.
void TWinControl::WMEraseBkgnd(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (DC && !ParentBackground()) PaintBackground(DC);
    // Reports the background as done in each case, also when the parent's picture is left to show
    // through.
    Message.Result = 1;
}

void TWinControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    Realign();
}

void TWinControl::WMSetCursor(TMessage& Message) {
    const TPoint P = LParamToPoint(Message.LParam);
    // Graphic children have no widget that could carry a cursor, so the one under the pointer
    // lends its cursor to this control's widget. LParam holds the client position that OfferMouse
    // put there.
    TControl* Target = ControlAtPos(P, false);
    if (!Target) Target = this;
    if (FPeer) FPeer->SetCursor(Target->Cursor());
    Message.Result = 1;
}

void TWinControl::WMContextMenu(TMessage& Message) {
    // A nonzero Result means the request was already answered. Otherwise the child under the
    // pointer is asked first, through a copy, and a keyboard request skips that step because it
    // has no position. If the child declines, this control handles the request itself.
    if (Message.Result != 0) return;
    const TPoint ScreenPos = LParamToPoint(Message.LParam);
    if (ScreenPos.X != -1 || ScreenPos.Y != -1) {
        if (TControl* Child = ControlAtPos(ScreenToClient(ScreenPos), false)) {
            TMessage Routed = Message;
            Child->Perform(Routed);
            if (Routed.Result != 0) { Message.Result = Routed.Result; return; }
        }
    }
    TControl::WMContextMenu(Message);
}

// ---- TWinControl: state notifications ---------------------------------------------------------

void TWinControl::CMEnabledChanged(TMessage& Message) {
    // The form takes the focus away before the widget is disabled; otherwise Qt would move the
    // focus off the disabled widget on its own.
    if (!Enabled() && Focused()) {
        if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, false);
    }
    if (FPeer) FPeer->SetEnabled(Enabled());
    Invalidate();
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
    // Hiding also hides whatever is inside, so the focus is taken away when it is on this control
    // or on one it contains.
    if (!Visible() && Parent()) {
        if (TCustomForm* Form = GetParentForm(this); Form && ContainsControl(Form->FocusedControl()))
            Form->DefocusControl(this, false);
    }
    if (FPeer) FPeer->SetVisible(Visible());
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::CMShowingChanged(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMColorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

void TWinControl::CMFontChanged(TMessage& Message) {
    if (FPeer) FPeer->SetFont(*Font());
    NotifyControls(CM_PARENTFONTCHANGED);
    Invalidate();
}

void TWinControl::CMTextChanged(TMessage& Message) {
    // A peer that holds the text has already received it in SetTextValue; setting it again could
    // disturb the widget, for instance the caret of an edit.
    if (FPeer && !FPeer->HoldsText()) FPeer->SetText(FText);
    Invalidate();
}

void TWinControl::CMStyleChanged(TMessage& Message) {
    if (FPeer) FPeer->StyleChanged();
    Invalidate();
}

void TWinControl::CMCursorChanged(TMessage& Message) {
    if (FPeer) FPeer->SetCursor(Cursor());
}

} // namespace vcl
