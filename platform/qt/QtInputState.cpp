// The input state the platform reads back: the mouse position and the modifier keys
// of the input event being translated, or of the last one between events.
#include "QtPeers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>

namespace vcl {

namespace {
Qt::KeyboardModifiers GEventModifiers;
bool GHaveEventModifiers = false;
// The modifiers of the last input event translated: between events, the keys held as
// far as the input seen tells (Qt's own state follows only key presses of synthesised
// input, so a Shift let go after Shift+Tab stayed down there).
Qt::KeyboardModifiers GLastModifiers;
bool GHaveLastModifiers = false;
QPoint GLastMousePos;
bool GHaveMousePos = false;
}

namespace qt {

EventModifiers::EventModifiers(Qt::KeyboardModifiers M) : FSaved(GEventModifiers), FHadSaved(GHaveEventModifiers) {
    GEventModifiers = M;
    GHaveEventModifiers = true;
    GLastModifiers = M;
    GHaveLastModifiers = true;
}

EventModifiers::~EventModifiers() {
    GEventModifiers = FSaved;
    GHaveEventModifiers = FHadSaved;
}

void NoteMousePos(QPoint GlobalPos) {
    GLastMousePos = GlobalPos;
    GHaveMousePos = true;
}

} // namespace qt

TPoint MousePos() {
    if (GHaveMousePos) return {GLastMousePos.x(), GLastMousePos.y()};
    const QPoint P = QCursor::pos();
    return {P.x(), P.y()};
}

int16_t GetKeyState(int VirtKey) {
    const Qt::KeyboardModifiers Mods = GHaveEventModifiers  ? GEventModifiers
                                       : GHaveLastModifiers ? GLastModifiers
                                                            : QGuiApplication::keyboardModifiers();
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

} // namespace vcl
