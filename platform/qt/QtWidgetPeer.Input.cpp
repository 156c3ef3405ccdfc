// WidgetPeer's input: each mouse, wheel, key, focus, context-menu and paint event of
// a control's widget offered to the control as the platform's messages, and the
// part of the event that reaches the default handling handed to the widget.
#include "QtPeers.h"

#include <QChar>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

#include "Vcl.Forms.h"

namespace vcl::qt {

namespace {

TPoint ClientPos(WidgetPeer* Peer, QObject* Watched, QPointF Pos) {
    QPoint P = Pos.toPoint();
    if (auto* W = qobject_cast<QWidget*>(Watched); W && W != Peer->Widget() && Peer->Widget())
        P = W->mapTo(Peer->Widget(), P);
    const TRect Insets = Peer->Control()->NonClientInsets();
    return {P.x() - Insets.Left, P.y() - Insets.Top};
}

UINT MouseMessage(QEvent::Type Type, Qt::MouseButton Button) {
    const int Base = Button == Qt::RightButton ? WM_RBUTTONDOWN : Button == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    switch (Type) {
    case QEvent::MouseButtonPress: return static_cast<UINT>(Base);
    case QEvent::MouseButtonRelease: return static_cast<UINT>(Base + 1);
    case QEvent::MouseButtonDblClick: return static_cast<UINT>(Base + 2);
    default: return WM_MOUSEMOVE;
    }
}

} // namespace

// Whether Pos (in Watched's coordinates) lies on the widget of a control placed on this one.
bool WidgetPeer::OverChildControl(QObject* Watched, QPointF Pos) const {
    QPoint P = Pos.toPoint();
    if (auto* W = qobject_cast<QWidget*>(Watched); W && W != FWidget && FWidget) P = W->mapTo(FWidget, P);
    QWidget* At = FWidget ? FWidget->childAt(P) : nullptr;
    return At && ControlOfWidget(At) != FControl;
}

// Called from the event filter: the enter and leave handlers' exceptions stay on our side.
void WidgetPeer::TrackMouse(TPoint Pos) {
    TControl* Target = FControl;
    if (TControl* Child = FControl->ControlAtPos(Pos, true)) Target = Child;
    if (Target->ComponentState().Contains(csDesigning)) Target = nullptr;
    FromQt(FControl, [Target] { SetMouseControl(Target); });
}

bool WidgetPeer::OfferMouse(QObject* Watched, QEvent* Event) {
    // A disabled control takes no mouse input: Qt hands the event on to the parent
    // widget, as the desktop gives the mouse over a disabled window to the one beneath.
    if (!FControl->Enabled()) return false;
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    EventModifiers Mods(Mouse->modifiers());
    const TPoint Pos = ClientPos(this, Watched, Mouse->position());
    NoteMousePos(Mouse->globalPosition().toPoint());
    std::shared_ptr<bool> Alive = FAlive;
    if (Event->type() == QEvent::MouseMove || Event->type() == QEvent::MouseButtonPress) {
        if (!GetCaptureControl() || GetCaptureControl() == FControl) TrackMouse(Pos);
        if (!*Alive) return true;
        TMessage SetCursorMessage;
        SetCursorMessage.Msg = WM_SETCURSOR;
        SetCursorMessage.WParam = reinterpret_cast<WPARAM>(FHandle);
        SetCursorMessage.LParam = PointToLParam(Pos);
        Offer(SetCursorMessage, nullptr);
        if (!*Alive) return true;
    }
    TMessage Message;
    Message.Msg = MouseMessage(Event->type(), Mouse->button());
    Message.WParam = QtToMouseKeys(Mouse->modifiers(), Mouse->buttons());
    Message.LParam = PointToLParam(Pos);
    FControl->TranslateNonClientMouse(Message);
    const bool Reached = Offer(Message, Event, Watched);
    if (!*Alive) return true;
    const bool Taken = !Reached || LastOfferDelivered();
    // The mouse message went to the control under the pointer and no further: a widget
    // that ignores the event must not pass it on to the parent control, which would
    // take the mouse for itself.
    if (Taken) Event->accept();
    return Taken;
}

bool WidgetPeer::OfferWheel(QObject* Watched, QEvent* Event) {
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    EventModifiers Mods(Wheel->modifiers());
    TMessage Message;
    Message.Msg = WM_MOUSEWHEEL;
    const int Delta = Wheel->angleDelta().y() != 0 ? Wheel->angleDelta().y() : Wheel->angleDelta().x();
    Message.WParam = MAKEWPARAM(static_cast<WORD>(QtToMouseKeys(Wheel->modifiers(), Wheel->buttons())),
                                static_cast<WORD>(static_cast<int16_t>(Delta)));
    const QPoint Global = Wheel->globalPosition().toPoint();
    Message.LParam = PointToLParam({Global.x(), Global.y()});
    std::shared_ptr<bool> Alive = FAlive;
    const bool Reached = Offer(Message, Event, Watched);
    return *Alive ? !Reached || LastOfferDelivered() : true;
}

namespace {
// Qt hands a key the focus widget ignores on to its parents; the platform does not.
// The event first offered is remembered so its propagation is stopped.
struct KeyOrigin {
    const QEvent* Event = nullptr;
    QPointer<QWidget> Widget;
};
KeyOrigin GKeyOrigin;

bool IsPropagatedKey(QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || Event != GKeyOrigin.Event || !GKeyOrigin.Widget) return false;
    return W != GKeyOrigin.Widget && W->isAncestorOf(GKeyOrigin.Widget);
}
}

void ResetKeyOrigin() { GKeyOrigin = {}; }

namespace {
// Qt hands a mouse event the widget ignores on to its parents; the platform sends a
// mouse message to the control under the pointer only. The event a peer is handing
// its widget is remembered, so that its copies reaching other controls are dropped.
struct MouseOrigin {
    const QMouseEvent* Event = nullptr;
    QPointer<QWidget> Widget;
};
MouseOrigin GMouseOrigin;

bool IsMouseEvent(const QEvent* Event) {
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

bool IsPropagatedMouse(const WidgetPeer* Peer, QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    const QMouseEvent* Origin = GMouseOrigin.Event;
    if (!W || !Origin || !GMouseOrigin.Widget || Event == Origin) return false;
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (Mouse->type() != Origin->type() || Mouse->timestamp() != Origin->timestamp() ||
        Mouse->globalPosition() != Origin->globalPosition())
        return false;
    return W->isAncestorOf(GMouseOrigin.Widget) && PeerOf(ControlOfWidget(GMouseOrigin.Widget)) != Peer;
}
} // namespace

void WidgetPeer::DeliverNow(const TMessage& Message) {
    if (!FCurrentEvent || !FCurrentWatched || FDelivered) return;
    std::shared_ptr<bool> Alive = FAlive;
    QPointer<QObject> Target = FCurrentWatched;
    // Sends Event past this peer's filter; a key the widget ignores goes no further.
    // What the widget's own handling raises in our callbacks comes back here.
    auto Send = [&](QEvent* Event) {
        const KeyOrigin SavedOrigin = GKeyOrigin;
        const MouseOrigin SavedMouse = GMouseOrigin;
        if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease)
            GKeyOrigin = {Event, qobject_cast<QWidget*>(Target.data())};
        if (IsMouseEvent(Event)) GMouseOrigin = {static_cast<QMouseEvent*>(Event), qobject_cast<QWidget*>(Target.data())};
        FResending = true;
        QtCallScope Scope;
        QCoreApplication::sendEvent(Target, Event);
        if (*Alive) FResending = false;
        GKeyOrigin = SavedOrigin;
        GMouseOrigin = SavedMouse;
        Scope.RaiseHeld();
    };
    switch (FCurrentEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Paint:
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
            QKeyEvent Down(QEvent::KeyPress, Key->key(), Key->modifiers(), QString(), Key->isAutoRepeat());
            FDelivered = true;
            Send(&Down);
        } else if (Message.Msg == WM_CHAR || Message.Msg == WM_SYSCHAR) {
            if (Message.WParam == 0) return;
            // A character beyond the basic plane comes as two units: the widget gets the
            // pair as one character (it drops a lone half).
            const auto Unit = static_cast<char16_t>(Message.WParam);
            FDelivered = true;
            if (QChar::isHighSurrogate(Unit)) {
                FHighSurrogate = Unit;
                return;
            }
            QString Chars{QChar(Unit)};
            if (QChar::isLowSurrogate(Unit) && FHighSurrogate) Chars.prepend(QChar(FHighSurrogate));
            FHighSurrogate = 0;
            QKeyEvent Char(QEvent::KeyPress, Qt::Key_unknown, Key->modifiers(), Chars, Key->isAutoRepeat());
            Send(&Char);
        }
        return;
    }
    default:
        return;
    }
}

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
    LPARAM KeyData = 1;
    if (Alt) KeyData |= 0x20000000;
    if (Key->isAutoRepeat() || Release) KeyData |= 0x40000000;
    if (Release) KeyData |= static_cast<LPARAM>(0x80000000u);
    std::shared_ptr<bool> Alive = FAlive;

    if (Release) {
        if (VK == 0) return false;
        TMessage Message;
        Message.Msg = Alt ? WM_SYSKEYUP : WM_KEYUP;
        Message.WParam = VK;
        Message.LParam = KeyData;
        const bool Reached = Offer(Message, Event, Watched);
        return *Alive ? !Reached || LastOfferDelivered() : true;
    }

    bool DownReached = true;
    bool Delivered = false;
    if (VK != 0) {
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
    bool Changed = false;
    for (QChar Unit : Text) {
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
    if (DownReached && !Changed) return false;
    if (!DownReached && Passed.isEmpty()) return true;
    // Part of the key was taken: hand the widget what is left of it.
    QKeyEvent Rest(QEvent::KeyPress, DownReached ? Key->key() : Qt::Key_unknown, Key->modifiers(), Passed,
                   Key->isAutoRepeat());
    FResending = true;
    {
        // Raised again in the filter, which hands it to the scope around Qt's delivery.
        QtCallScope Scope;
        QCoreApplication::sendEvent(Watched, &Rest);
        if (*Alive) FResending = false;
        try {
            Scope.RaiseHeld();
        } catch (...) {
            DeferException(FControl);
        }
    }
    return true;
}

bool WidgetPeer::eventFilter(QObject* Watched, QEvent* Event) {
    if (FResending || !FControl) return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (IsPropagatedMouse(this, Watched, Event)) return true;
        return OfferMouse(Watched, Event);
    case QEvent::Wheel:
        return OfferWheel(Watched, Event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return OfferKey(Watched, Event);
    case QEvent::ShortcutOverride:
        return false;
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
        // Qt tells every widget from the window down to the one under the pointer; the
        // mouse control is the last of them, which is told in its turn.
        auto* Enter = static_cast<QEnterEvent*>(Event);
        if (!GetCaptureControl() && !OverChildControl(Watched, Enter->position()))
            TrackMouse(ClientPos(this, Watched, Enter->position()));
        return false;
    }
    case QEvent::Leave: {
        if (Watched != FWidget) return false;
        TControl* Current = MouseControl();
        if (Current && (Current == FControl || (Current->Parent() == FControl && !dynamic_cast<TWinControl*>(Current))))
            FromQt(FControl, [] { SetMouseControl(nullptr); });
        return false;
    }
    case QEvent::ContextMenu: {
        auto* Menu = static_cast<QContextMenuEvent*>(Event);
        TMessage Message;
        Message.Msg = WM_CONTEXTMENU;
        Message.WParam = reinterpret_cast<WPARAM>(FHandle);
        const QPoint Global = Menu->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : Menu->globalPos();
        Message.LParam = PointToLParam({Global.x(), Global.y()});
        std::shared_ptr<bool> Alive = FAlive;
        const bool Reached = Offer(Message, Event, Watched);
        return *Alive ? !Reached || LastOfferDelivered() : true;
    }
    case QEvent::Paint: {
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

} // namespace vcl::qt
