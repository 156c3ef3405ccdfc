// The backend peers of windowed controls: the one place where a TWinControl meets
// its Qt widget. Only platform/qt/ includes this header.
//
// A peer owns the widget of one TWinControl and watches its events (and those of
// the widget's inner children, see WatchChild). Each Qt event is offered to the
// control as the platform's message(s) through the control's WindowProc; the
// control's DefaultHandler calls the peer's DefaultHandler, which lets the widget
// see the original event. A message that never reaches DefaultHandler (a hook or a
// handler swallowed it) keeps the event from the widget.
//
// A native control's peer implements its kind's contract over one widget:
//
//   EditPeer::EditPeer(TCustomEdit* Edit) : NativePeer(Edit, new QLineEdit) {
//       QObject::connect(Native(), &QLineEdit::textEdited, Native(), [Edit] { Notify(Edit, EN_CHANGE); });
//   }
//
// The widget is parented and positioned by the peer; the control's state (bounds,
// visibility, enabled, font, colour, text) is pushed through the virtual setters,
// which native peers may override (a line edit keeps its text in the widget).
#pragma once

#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPaintEvent>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <vector>

#include "Vcl.Controls.h"
#include "Vcl.Forms.Peer.h"
#include "Vcl.Themes.h"

namespace vcl::qt {

class WidgetPeer : public QObject, public virtual TWinControlPeer {
public:
    // Takes ownership of Widget (deleted with the peer).
    WidgetPeer(TWinControl* Control, QWidget* Widget);
    ~WidgetPeer() override;

    TWinControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget; }
    HWND Handle() const override { return FHandle; }
    void SetParentPeer(TWinControlPeer* Parent) override;
    void BringToFront() override;

    // Also offers the events of an inner widget (the line edit of a combo box, the
    // viewport of a text edit); mouse positions are mapped to the peer's widget.
    void WatchChild(QWidget* Child);

    // The event being offered right now (nullptr outside an offer).
    QEvent* CurrentEvent() const { return FCurrentEvent; }
    // The message now being offered has reached the control's default handling: the
    // widget processes its event right here, so a WindowProc hook's code after its call
    // on sees the widget's work done (typed text in the edit, a button's click).
    void DefaultHandler(TMessage& Message) override;
    // True while the message just offered reached DefaultHandler.
    bool DefaultReached() const { return FDefaultReached; }

    // Whether the control paints itself through WM_PAINT (surfaces) or the widget
    // paints natively.
    bool PaintsThroughMessages() const override { return false; }
    // The control keeps its text in the widget (window title, line edit text).
    bool HoldsText() const override { return false; }
    String Text() const override { return {}; }
    void SetText(const String& Value) override {}
    // Which special keys the widget handles itself: none unless a native control's
    // peer says (a surface's control answers WM_GETDLGCODE itself).
    LRESULT DialogCode() const override { return 0; }

    void SetBounds(const TRect& R) override;
    void SetVisible(bool Value) override;
    void SetEnabled(bool Value) override;
    void SetFont(const TFont& Font) override;
    void SetColor(TColor Color) override;
    void StyleChanged() override;
    // What the widget shows of its control's colour (a field, a box, a surface's
    // nothing).
    virtual TWindowColorKind ColorKind() const { return PaintsThroughMessages() ? wkSurface : wkPlain; }
    // Gives the widget the colours its control shows now, then the windowed children
    // theirs when this widget's palette changed (they may have inherited it) or when
    // Children is true (their colours are compared with this control's).
    void ApplyColors(bool Children = false);
    void SetCursor(TCursor Cursor) override;
    void SetFocus() override;
    void ShowFocusCues() override;
    bool HasFocus() const override;
    void Invalidate(const TRect* R) override;
    void Update() override;
    void SetZOrder(bool TopMost) override;
    void PaintTo(TCanvas& Canvas, int X, int Y) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Offers Message to the control's WindowProc; answers true when it reached
    // DefaultHandler (the widget may see the event).
    bool Offer(TMessage& Message, QEvent* Event, QObject* Watched = nullptr);
    // Whether the widget already processed the event during the last offer.
    bool LastOfferDelivered() const { return FLastDelivered; }
    bool OfferMouse(QObject* Watched, QEvent* Event);
    bool OfferKey(QObject* Watched, QEvent* Event);
    bool OfferWheel(QObject* Watched, QEvent* Event);
    void TrackMouse(TPoint ClientPos);
    bool OverChildControl(QObject* Watched, QPointF Pos) const;
    // Hands the widget the part of the current event that Message stands for.
    void DeliverNow(const TMessage& Message);

private:
    bool Creating() const;
    // Renders the window, on Fill, straight into the pixels of a bitmap's canvas at
    // Area; false where it must be drawn on the canvas as a picture instead.
    bool RenderStraight(TCanvas& Canvas, const QRect& Area, const QColor& Fill);
    TWinControl* FControl;
    QPointer<QWidget> FWidget;
    std::vector<const QWidget*> FWatched;   // the widgets this peer entered in the table
    TColor FFontColor = clWindowText;       // the font colour the widget's texts were given
    HWND FHandle = nullptr;
    QEvent* FCurrentEvent = nullptr;
    QObject* FCurrentWatched = nullptr;
    TMessage* FOfferedMessage = nullptr;
    bool FDelivered = false;
    bool FLastDelivered = false;
    bool FDefaultReached = false;
    bool FResending = false;
    char16_t FHighSurrogate = 0;            // the first half of a character whose second is due
    // Cleared when the peer goes, so an offer can tell its peer died meanwhile.
    std::shared_ptr<bool> FAlive;
};

// A peer over a given widget class, with typed access to the widget.
template <typename W>
class NativePeer : public WidgetPeer {
public:
    NativePeer(TWinControl* Control, W* Widget) : WidgetPeer(Control, Widget) {}
    W* Native() const { return static_cast<W*>(Widget()); }
};

// The widget of controls that paint themselves (custom controls, forms, panels):
// each paint renders the control into an off-screen image through WM_ERASEBKGND and
// WM_PAINT, then presents the image.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(TWinControl* Control, QWidget* Parent = nullptr);
    TWinControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    // Tab reaches a self-painting control only when the control asked for it (the
    // platform's dialog-key step moves the focus otherwise), so Qt's own focus chain
    // keeps out of it.
    bool focusNextPrevChild(bool) override { return false; }

private:
    TWinControl* FControl;
};

class SurfacePeer : public WidgetPeer {
public:
    explicit SurfacePeer(TWinControl* Control, QWidget* Widget = nullptr);
    bool PaintsThroughMessages() const override { return true; }
};

// The top-level window of a form.
class FormPeer : public SurfacePeer, public TFormPeer {
public:
    explicit FormPeer(TCustomForm* Form);
    ~FormPeer() override;
    bool HoldsText() const override { return false; }
    void SetText(const String& Value) override;
    void SetBounds(const TRect& R) override;
    void SetVisible(bool Value) override;
    // Applies the border style, icons and form style as window flags.
    void SetWindowStyle(const TFormWindowStyle& Style) override;
    void SetIcon(const TIcon& Icon) override;
    void Place(const TRect& R, bool FixedSize) override;
};

// Exceptions raised by handlers while Qt delivers an event must not cross Qt: the
// first one is kept and raised again on our side, by the innermost QtCallScope (the
// code of ours that called into Qt: the application's loop, a widget handed its
// event) once Qt has returned, or, outside every scope, by RaiseDeferredException;
// later ones go to HandleException.
void DeferException(TObject* Sender);

// Marks a call from our code into Qt whose callbacks may raise: DeferException holds
// their first exception here, and RaiseHeld raises it again after Qt has returned.
class QtCallScope {
public:
    QtCallScope();
    ~QtCallScope();
    QtCallScope(const QtCallScope&) = delete;
    QtCallScope& operator=(const QtCallScope&) = delete;
    void RaiseHeld();
    // Holds the exception being handled in the innermost scope; false outside every scope.
    static bool Hold(TObject* Sender);

private:
    QtCallScope* FOuter;
    std::exception_ptr FHeld;
};

// Runs code Qt calls (a slot, an overridden widget function) so that nothing it
// raises unwinds into Qt: the exception goes to DeferException.
template <typename F>
void FromQt(TObject* Sender, F&& Callback) {
    try {
        Callback();
    } catch (...) {
        DeferException(Sender);
    }
}
void RaiseDeferredException();
bool HasDeferredException();
// True while the application's loop (HandleMessage, ProcessMessages) runs.
bool InsideLoop();
// Sets the modifier keys GetKeyState reports while an input event is translated, and
// restores the previous ones when the translation ends.
class EventModifiers {
public:
    explicit EventModifiers(Qt::KeyboardModifiers M);
    ~EventModifiers();
    EventModifiers(const EventModifiers&) = delete;
    EventModifiers& operator=(const EventModifiers&) = delete;

private:
    Qt::KeyboardModifiers FSaved;
    bool FHadSaved;
};
// Records where the mouse was at the last mouse event (what MousePos reports).
void NoteMousePos(QPoint GlobalPos);

// Forgets the key event last offered (a new synthetic key starts afresh).
void ResetKeyOrigin();

// The native menu of the pop-up menu now showing, or nullptr.
QMenu* ActiveNativeMenu();

// Renders Control (and its children) into Image at the control's full client size:
// background, WM_PAINT through WindowProc, then graphic children in z-order.
void RenderSurface(TWinControl* Control, QImage& Image, const QRect& Dirty);
// Sets Area of Image to Color, alpha included.
void ClearImage(QImage& Image, const QRect& Area, const QColor& Color);

// The peer of a control, or nullptr while it has no window (or a peer of another
// backend, as a test's).
WidgetPeer* PeerOf(const TWinControl* Control);
// The widget of a control (its window is created when needed).
QWidget* WidgetOf(TWinControl* Control);
template <typename W>
W* NativeWidgetOf(TWinControl* Control) { return qobject_cast<W*>(WidgetOf(Control)); }
// The control whose peer owns Widget (or a watched child of it), or nullptr.
TWinControl* ControlOfWidget(const QWidget* Widget);

// Conversions between the platform's values and Qt's.
Word QtKeyToVK(int Key);
int VKToQtKey(Word VK);
TShiftState QtToShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
WPARAM QtToMouseKeys(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
Qt::KeyboardModifiers ShiftStateToQt(TShiftState Shift);
QCursor ToQCursor(TCursor Cursor);
QString ToQString(const String& S);
String FromQString(const QString& S);
QRect ToQRect(const TRect& R);
TRect FromQRect(const QRect& R);

// The one palette kept for a colour set (QtPalettes.cpp).
QPalette PaletteOf(const TWindowColors& Colors);
// Gives Widget the colours, as the palette it would inherit when that has them;
// answers whether its palette changed.
bool ApplyWindowColors(QWidget* Widget, const TWindowColors& Colors, bool FillsBackground);

} // namespace vcl::qt
