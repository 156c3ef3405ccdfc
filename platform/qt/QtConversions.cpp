// Conversions between the platform's values (keys, shift states, cursors, texts,
// rectangles) and Qt's.
#include "QtPeers.h"

#include <QCursor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl {

namespace qt {

// Translates keys, shift states, cursors, texts and rectangles between Qt and the platform with
// free functions that keep no state. Text crosses as UTF-8 in both directions. Letters, digits and
// function keys are converted by their offset within a range, and other keys go through one table
// that both directions scan from the top. A value with no counterpart gives a fallback instead of
// an error.
QString ToQString(const String& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }
String FromQString(const QString& S) { return S.toUtf8().toStdString(); }
// Origin and size are passed rather than edges because QRect's right() is left plus width minus 1:
// x 10 with width 5 reports 14, not 15.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect FromQRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

namespace {
struct KeyPair { int Qt; Word VK; };
// Order matters where a VK appears twice, since VKToQtKey takes the first match: VK_TAB gives
// Key_Tab rather than Key_Backtab, and VK_RETURN gives Key_Return rather than Key_Enter.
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

Word QtKeyToVK(int Key) {
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<Word>('A' + (Key - Qt::Key_A));
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return static_cast<Word>('0' + (Key - Qt::Key_0));
    // Key_F5 lies 4 past Key_F1 and so becomes VK_F1 + 4; F13 and above match neither this range
    // nor the table and end as 0.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (Key - Qt::Key_F1));
    for (const KeyPair& P : KeyTable)
        if (P.Qt == Key) return P.VK;
    return 0;
}

// Takes a virtual-key code, not a character: 'p' has the same value as VK_F1 (0x70) and would come
// back as Key_F1.
int VKToQtKey(Word VK) {
    if (VK >= 'A' && VK <= 'Z') return Qt::Key_A + (VK - 'A');
    if (VK >= '0' && VK <= '9') return Qt::Key_0 + (VK - '0');
    if (VK >= VK_F1 && VK <= VK_F12) return Qt::Key_F1 + (VK - VK_F1);
    for (const KeyPair& P : KeyTable)
        if (P.VK == VK) return P.Qt;
    return Qt::Key_unknown;
}

// Buttons holds those still down; in a release event Qt's buttons() already leaves out the
// released one, so it won't appear in the result.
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

// Packs the same input as QtToShiftState into mouse-message flags, but drops Alt: Shift with the
// left button gives 4 | 1 = 5.
WPARAM QtToMouseKeys(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    WPARAM Keys = 0;
    if (Modifiers & Qt::ShiftModifier) Keys |= MK_SHIFT;
    if (Modifiers & Qt::ControlModifier) Keys |= MK_CONTROL;
    if (Buttons & Qt::LeftButton) Keys |= MK_LBUTTON;
    if (Buttons & Qt::RightButton) Keys |= MK_RBUTTON;
    if (Buttons & Qt::MiddleButton) Keys |= MK_MBUTTON;
    return Keys;
}

// Reverses only the modifier half of QtToShiftState; mouse buttons in Shift are ignored, so ssLeft
// alone gives no modifiers.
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
    // Qt names diagonals by slash direction: BDiag is "/", hence NESW, and FDiag is "\", hence
    // NWSE.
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
    // Any value without a case, crDefault included, shows the arrow.
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace qt

} // namespace vcl
