// WidgetPeer: the window of one control, its state pushed from the control, and the
// offer of an event to the control as a message (the events themselves are
// translated in QtWidgetPeer.Input.cpp).
#include "QtPeers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <memory>

#include "QtGraphics.h"

namespace vcl::qt {

namespace {
// Offers in progress anywhere: widgets are deleted later while any runs.
int GOfferDepth = 0;

// The image PaintTo renders a window into, kept from one call to the next: a
// window's picture is hundreds of kilobytes, and taking that memory from the system
// anew each time (and touching its fresh pages) costs more than rendering a small
// window. A window painted into a canvas while another renders gets an image of its
// own, and only images up to a bound are kept.
class RenderImage {
public:
    RenderImage(QSize Logical, qreal Ratio) : FKept(!Kept().InUse), FLogical(Logical), FRatio(Ratio) {
        if (FKept) {
            Slot& S = Kept();
            S.InUse = true;
            if (S.Logical == Logical && S.Ratio == Ratio) FImage = std::move(S.Image);
        }
        if (FImage.isNull()) FImage = NewRatioImage(Logical, Ratio);
    }
    ~RenderImage() {
        if (!FKept) return;
        Slot& S = Kept();
        S.InUse = false;
        if (FImage.sizeInBytes() > MostKeptBytes) return;
        S.Image = std::move(FImage);
        S.Logical = FLogical;
        S.Ratio = FRatio;
    }
    RenderImage(const RenderImage&) = delete;
    RenderImage& operator=(const RenderImage&) = delete;
    QImage& Image() { return FImage; }

private:
    static constexpr qsizetype MostKeptBytes = qsizetype(8) << 20;
    struct Slot {
        QImage Image;
        QSize Logical;
        qreal Ratio = 0;
        bool InUse = false;
    };
    static Slot& Kept() {
        static Slot S;
        return S;
    }
    bool FKept;
    QSize FLogical;
    qreal FRatio;
    QImage FImage;
};

// Peers by widget, for ControlOfWidget.
QHash<const QWidget*, WidgetPeer*>& PeersByWidget() {
    static QHash<const QWidget*, WidgetPeer*> Map;
    return Map;
}
}

WidgetPeer::WidgetPeer(TWinControl* Control, QWidget* Widget) : FControl(Control), FWidget(Widget) {
    FAlive = std::make_shared<bool>(true);
    Widget->installEventFilter(this);
    Widget->setAttribute(Qt::WA_MouseTracking, true);
    PeersByWidget().insert(Widget, this);
    FWatched.push_back(Widget);
    FHandle = RegisterWindowHandle(
        [Control](TMessage& Message) {
            TWndMethod Proc = Control->WindowProc();
            Proc(Message);
        },
        static_cast<TObject*>(Control));
}

WidgetPeer::~WidgetPeer() {
    *FAlive = false;
    UnregisterWindowHandle(FHandle);
    // Only the widgets this peer entered: walking the whole table made freeing n
    // windowed controls cost n * n.
    for (const QWidget* W : FWatched)
        if (auto It = PeersByWidget().find(W); It != PeersByWidget().end() && It.value() == this)
            PeersByWidget().erase(It);
    if (!FWidget) return;
    FWidget->removeEventFilter(this);
    FWidget->hide();
    // A widget may be in the middle of its own event (a click that frees the form);
    // Qt deletes it once that event is over.
    if (GOfferDepth > 0) {
        FWidget->setParent(nullptr);
        FWidget->deleteLater();
    } else {
        delete FWidget.data();
    }
}

void WidgetPeer::WatchChild(QWidget* Child) {
    if (!Child) return;
    Child->installEventFilter(this);
    Child->setAttribute(Qt::WA_MouseTracking, true);
    PeersByWidget().insert(Child, this);
    FWatched.push_back(Child);
}

void WidgetPeer::DefaultHandler(TMessage& Message) {
    if (&Message != FOfferedMessage) return;
    FDefaultReached = true;
    DeliverNow(Message);
}

void WidgetPeer::SetParentPeer(TWinControlPeer* Parent) {
    auto* ParentPeer = dynamic_cast<WidgetPeer*>(Parent);
    QWidget* ParentWidget = ParentPeer ? ParentPeer->Widget() : nullptr;
    if (!FWidget || !ParentWidget || FWidget->parentWidget() == ParentWidget) return;
    FWidget->setParent(ParentWidget);
    // What it inherits now comes from another window.
    if (!Creating()) ApplyColors();
}

void WidgetPeer::BringToFront() {
    if (FWidget) FWidget->raise();
}

void WidgetPeer::PaintTo(TCanvas& Canvas, int X, int Y) {
    if (!FWidget) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QColor Fill = ToQColor(FControl->Color());
    if (Fill.alpha() == 255 && RenderStraight(Canvas, QRect(QPoint(X, Y), FWidget->size()), Fill)) return;
    // The window is rendered into an image of its own, filled once with the
    // control's colour, which then becomes the bitmap drawn on Canvas.
    // The image has the canvas's ratio, so the window renders as finely as the canvas.
    RenderImage Scratch(FWidget->size(), Canvas.DevicePixelRatio());
    ClearImage(Scratch.Image(), FWidget->rect(), Fill);
    FWidget->render(&Scratch.Image(), QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    auto Bitmap = std::make_unique<TBitmap>();
    BitmapImage(*Bitmap) = std::move(Scratch.Image());
    Canvas.Draw(X, Y, Bitmap.get());
    Scratch.Image() = std::move(BitmapImage(*Bitmap));
}

// A bitmap's canvas gets the window rendered straight into its pixels: the picture
// of its own would be opaque, so drawing it would just replace the pixels there.
bool WidgetPeer::RenderStraight(TCanvas& Canvas, const QRect& Area, const QColor& Fill) {
    if (!StraightBitmapPixels(Canvas.Handle(), Area)) return false;
    if (const TNotifyEvent Changing = Canvas.OnChanging()) Changing(&Canvas);
    // The handler may have given the canvas another bitmap.
    QImage* Pixels = StraightBitmapPixels(Canvas.Handle(), Area);
    if (!Pixels) return false;
    ClearImage(*Pixels, Area, Fill);
    FWidget->render(Pixels, Area.topLeft(), QRegion(), QWidget::DrawChildren);
    if (const TNotifyEvent Changed = Canvas.OnChange()) Changed(&Canvas);
    return true;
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

void WidgetPeer::SetFont(const TFont& Font) {
    if (!FWidget || PaintsThroughMessages()) return;
    FWidget->setFont(ToQFont(Font));
    // The font's colour is one of the window's colours (its texts).
    if (Font.Color() == FFontColor) return;
    FFontColor = Font.Color();
    if (!Creating()) ApplyColors();
}

// While the window is made, its colours are given once, when the creation reports
// the style (TWinControl::InitializePeer): being parented and told the colour come
// first.
bool WidgetPeer::Creating() const { return FControl->ControlState().Contains(csCreating); }

void WidgetPeer::SetColor(TColor) {
    if (!Creating()) ApplyColors(true);
}

void WidgetPeer::StyleChanged() {
    if (!FWidget) return;
    ApplyColors();
    FWidget->update();
}

void WidgetPeer::ApplyColors(bool Children) {
    if (!FWidget) return;
    const TWindowColorKind Kind = ColorKind();
    const bool Changed = ApplyWindowColors(FWidget, WindowColorsOf(FControl, Kind), WindowFillsBackground(FControl, Kind));
    if (!Changed && !Children) return;
    for (int I = 0; I < FControl->ControlCount(); ++I)
        if (WidgetPeer* Child = PeerOf(dynamic_cast<TWinControl*>(FControl->Controls(I)))) Child->ApplyColors();
}

void WidgetPeer::SetCursor(TCursor Cursor) {
    if (!FWidget) return;
    if (Cursor == crDefault) FWidget->unsetCursor();
    else FWidget->setCursor(ToQCursor(Cursor));
}

void WidgetPeer::SetFocus() {
    if (!FWidget) return;
    FWidget->setFocus(Qt::OtherFocusReason);
}

void WidgetPeer::ShowFocusCues() {
    if (!FWidget) return;
    QWidget* Window = FWidget->window();
    if (Window->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    Window->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* Focused = Window->focusWidget()) Focused->update();
}

bool WidgetPeer::HasFocus() const { return FWidget && FWidget->hasFocus(); }

void WidgetPeer::Invalidate(const TRect* R) {
    if (!FWidget) return;
    if (R) FWidget->update(ToQRect(*R));
    else FWidget->update();
}

void WidgetPeer::Update() {
    if (FWidget && FWidget->isVisible()) FWidget->repaint();
}

void WidgetPeer::SetZOrder(bool TopMost) {
    if (!FWidget) return;
    if (TopMost) FWidget->raise(); else FWidget->lower();
}

bool WidgetPeer::Offer(TMessage& Message, QEvent* Event, QObject* Watched) {
    QEvent* SavedEvent = FCurrentEvent;
    QObject* SavedWatched = FCurrentWatched;
    TMessage* SavedMessage = FOfferedMessage;
    const bool SavedReached = FDefaultReached;
    const bool SavedDelivered = FDelivered;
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
    ++GOfferDepth;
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
    FLastDelivered = FDelivered;
    Restore();
    return Reached;
}

TWinControl* ControlOfWidget(const QWidget* Widget) {
    for (const QWidget* W = Widget; W; W = W->parentWidget())
        if (WidgetPeer* Peer = PeersByWidget().value(W, nullptr)) return Peer->Control();
    return nullptr;
}

WidgetPeer* PeerOf(const TWinControl* Control) {
    return Control ? dynamic_cast<WidgetPeer*>(Control->Peer()) : nullptr;
}

QWidget* WidgetOf(TWinControl* Control) {
    if (!Control) return nullptr;
    Control->HandleNeeded();
    WidgetPeer* Peer = PeerOf(Control);
    return Peer ? Peer->Widget() : nullptr;
}

} // namespace vcl::qt
