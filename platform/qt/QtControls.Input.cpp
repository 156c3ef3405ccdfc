// Synthetic input: Qt events sent to the window of a control, as the desktop sends them.
#include "QtPeers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "QtGraphics.h"
#include "Vcl.Menus.h"

namespace vcl {

namespace {

// The windowed control that receives input meant for Control, and the point in its
// window coordinates.
TWinControl* InputWindow(TControl* Control, TPoint& Pos) {
    while (Control && !dynamic_cast<TWinControl*>(Control)) {
        Pos.Offset(Control->Left(), Control->Top());
        Control = Control->Parent();
    }
    auto* Win = static_cast<TWinControl*>(Control);
    if (!Win) return nullptr;
    const TRect Insets = Win->NonClientInsets();
    Pos.Offset(Insets.Left, Insets.Top);
    return Win;
}

Qt::MouseButton ToQtButton(TMouseButton Button) {
    switch (Button) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

QEvent::Type MouseEventType(TInputAction Action) {
    switch (Action) {
    case iaPress: return QEvent::MouseButtonPress;
    case iaRelease: return QEvent::MouseButtonRelease;
    case iaDoubleClick: return QEvent::MouseButtonDblClick;
    default: return QEvent::MouseMove;
    }
}

Qt::MouseButtons GButtonsDown;
// The window the pointer is over, and the time of the last pointer event.
QPointer<QWindow> GPointerWindow;
ulong GPointerTime = 0;

// Moves the pointer into Window at Pos (window coordinates), or out of every window
// when Window is null: the window left and the window entered are told, as the
// window system tells them.
void MovePointerInto(QWindow* Window, QPointF Pos, QPointF Global) {
    if (GPointerWindow == Window) return;
    if (GPointerWindow) {
        QEvent Leave(QEvent::Leave);
        QCoreApplication::sendEvent(GPointerWindow, &Leave);
    }
    GPointerWindow = Window;
    if (Window) {
        QEnterEvent Enter(Pos, Pos, Global);
        QCoreApplication::sendEvent(Window, &Enter);
    }
}

// The window of a shown form takes a pointer move as from the window system: Qt finds
// the widget under the pointer, and the widgets the pointer leaves and enters are told.
// Answers false for a window not on screen (nothing was sent).
bool SendToWindow(QWidget* Widget, QEvent::Type Type, QPointF Local, Qt::MouseButton Button,
                  Qt::KeyboardModifiers Modifiers) {
    QWidget* Top = Widget->window();
    QWindow* Window = Top->windowHandle();
    if (!Window || !Top->isVisible()) return false;
    const QPointF Pos = Widget->mapTo(Top, Local);
    const QPointF Global = Widget->mapToGlobal(Local);
    if (!Top->rect().contains(Pos.toPoint())) {   // moved off the window
        MovePointerInto(nullptr, Pos, Global);
        qt::NoteMousePos(Global.toPoint());
        return true;
    }
    MovePointerInto(Window, Pos, Global);
    QMouseEvent Event(Type, Pos, Pos, Global, Button, GButtonsDown, Modifiers);
    Event.setTimestamp(++GPointerTime);
    QCoreApplication::sendEvent(Window, &Event);
    return true;
}

// Focuses the control of a widget that takes the focus by clicking, as its window's
// focus-in message would: the control's form learns it whether or not the window
// system has made the window active (it has not on a headless screen).
void FocusByClick(QWidget* Widget) {
    TWinControl* Control = qt::ControlOfWidget(Widget);
    if (Control && Control->CanFocus() && GetParentForm(Control)) Control->SetFocus();
    else Widget->setFocus(Qt::MouseFocusReason);
}

// A press gives the focus to the first widget from the one under the pointer up to
// its window that takes focus by clicking, unless one on the way has it already: what
// Qt does for a press from the window system (it does not for a sent event).
void GiveClickFocus(QWidget* Widget, QPoint Local) {
    QWidget* Under = Widget->childAt(Local);
    if (Under) Local = Under->mapFrom(Widget, Local);
    for (QWidget* W = Under ? Under : Widget; W; W = W->parentWidget()) {
        QWidget* Proxy = W->focusProxy() ? W->focusProxy() : W;
        const bool Takes = (W->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
                           (Proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
        if (W->isEnabled() && W->rect().contains(Local) && Takes) {
            FocusByClick(W);
            return;
        }
        if (W->isWindow() || Proxy->hasFocus()) return;
        Local += W->pos();
    }
}

} // namespace

void SendMouseInput(TControl* Control, TInputAction Action, TMouseButton Button, TPoint ClientPos,
                    TShiftState Shift) {
    TPoint Pos = ClientPos;
    TWinControl* Win = InputWindow(Control, Pos);
    QWidget* Widget = qt::WidgetOf(Win);
    if (!Widget) return;
    const Qt::MouseButton QtButton = Action == iaMove ? Qt::NoButton : ToQtButton(Button);
    if (Action == iaPress || Action == iaDoubleClick) GButtonsDown |= QtButton;
    if (Action == iaRelease) GButtonsDown &= ~QtButton;
    const QPointF Local(Pos.X, Pos.Y);
    const Qt::KeyboardModifiers Modifiers = qt::ShiftStateToQt(Shift);
    // The pointer moves as on the desktop; presses, releases and drags go to the control
    // asked for, which holds the mouse while a button is down.
    const bool ThroughWindow = Action == iaMove && !GButtonsDown;
    if (Action == iaPress || Action == iaDoubleClick) {
        QPointer<QWidget> Guard(Widget);
        GiveClickFocus(Widget, Local.toPoint());
        if (!Guard) return;   // the focus change (an exit handler) freed the control
    }
    if (!ThroughWindow || !SendToWindow(Widget, MouseEventType(Action), Local, QtButton, Modifiers)) {
        QMouseEvent Event(MouseEventType(Action), Local, Local, Widget->mapToGlobal(Local), QtButton, GButtonsDown,
                          Modifiers);
        Event.setTimestamp(++GPointerTime);
        QCoreApplication::sendEvent(Widget, &Event);
    }
    if (!qt::InsideLoop()) qt::RaiseDeferredException();
}

void SendWheelInput(TControl* Control, TPoint ClientPos, int WheelDelta, TShiftState Shift) {
    TPoint Pos = ClientPos;
    TWinControl* Win = InputWindow(Control, Pos);
    QWidget* Widget = qt::WidgetOf(Win);
    if (!Widget) return;
    const QPointF Local(Pos.X, Pos.Y);
    QWheelEvent Event(Local, Widget->mapToGlobal(Local), QPoint(), QPoint(0, WheelDelta), GButtonsDown,
                      qt::ShiftStateToQt(Shift), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Widget, &Event);
    if (!qt::InsideLoop()) qt::RaiseDeferredException();
}

void SendContextMenuInput(TControl* Control, TPoint ClientPos) {
    const bool Keyboard = ClientPos.X == -1 && ClientPos.Y == -1;
    TPoint Pos = Keyboard ? TPoint{0, 0} : ClientPos;
    TWinControl* Win = InputWindow(Control, Pos);
    QWidget* Widget = qt::WidgetOf(Win);
    if (!Widget) return;
    // The desktop asks the widget under the pointer (a text edit's viewport); Qt passes
    // the request on to its parents while it is declined.
    QWidget* Under = Keyboard ? nullptr : Widget->childAt(Pos.X, Pos.Y);
    QWidget* Target = Under ? Under : Widget;
    const QPoint Local = Target->mapFrom(Widget, QPoint(Pos.X, Pos.Y));
    QContextMenuEvent Event(Keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, Local,
                            Target->mapToGlobal(Local));
    QCoreApplication::sendEvent(Target, &Event);
    if (!qt::InsideLoop()) qt::RaiseDeferredException();
}

void SendKeyInput(TWinControl* Control, TInputAction Action, Word Key, TShiftState Shift, const String& Text) {
    QWidget* Widget = qt::WidgetOf(Control);
    if (!Widget) return;
    // Keys go where the widget's own focus proxy would take them (the line edit of a combo box).
    QWidget* Target = Widget->focusProxy() ? Widget->focusProxy() : Widget;
    if (auto* Combo = qobject_cast<QComboBox*>(Widget); Combo && Combo->lineEdit()) Target = Combo->lineEdit();
    qt::ResetKeyOrigin();
    QKeyEvent Event(Action == iaRelease ? QEvent::KeyRelease : QEvent::KeyPress, qt::VKToQtKey(Key),
                    qt::ShiftStateToQt(Shift), Action == iaRelease ? QString() : qt::ToQString(Text));
    QCoreApplication::sendEvent(Target, &Event);
    if (!qt::InsideLoop()) qt::RaiseDeferredException();
}

bool ChooseActiveMenuItem(const String& Caption) {
    // A pop-up menu of ours, or else the one a native control opened itself (an edit's).
    QMenu* Menu = qt::ActiveNativeMenu();
    if (!Menu) Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!Menu) return false;
    if (Caption.empty()) {
        Menu->close();
        return true;
    }
    const QString Wanted = qt::ToQString(StripHotkey(Caption));
    for (QAction* Action : Menu->actions()) {
        QString Text = Action->text().section(QChar('\t'), 0, 0);   // without its shortcut
        Text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
        if (Text.compare(Wanted, Qt::CaseInsensitive) != 0 || !Action->isEnabled()) continue;
        Action->trigger();
        Menu->close();
        return true;
    }
    return false;
}

} // namespace vcl
