// Synthetic input: Qt events sent to the window of a control, as the desktop sends them.
#include "QtPeers.h"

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
    const QPointF Global = Widget->mapToGlobal(Local);
    QMouseEvent Event(MouseEventType(Action), Local, Local, Global, QtButton, GButtonsDown,
                      qt::ShiftStateToQt(Shift));
    QCoreApplication::sendEvent(Widget, &Event);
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
    const QPoint Local(Pos.X, Pos.Y);
    QContextMenuEvent Event(Keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, Local,
                            Widget->mapToGlobal(Local));
    QCoreApplication::sendEvent(Widget, &Event);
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
    QMenu* Menu = qt::ActiveNativeMenu();
    if (!Menu) return false;
    if (Caption.empty()) {
        Menu->close();
        return true;
    }
    const QString Wanted = qt::ToQString(StripHotkey(Caption));
    for (QAction* Action : Menu->actions()) {
        QString Text = Action->text();
        Text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
        if (Text.compare(Wanted, Qt::CaseInsensitive) != 0 || !Action->isEnabled()) continue;
        Action->trigger();
        Menu->close();
        return true;
    }
    return false;
}

} // namespace vcl
