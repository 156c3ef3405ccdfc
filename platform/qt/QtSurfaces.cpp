// The painting surfaces: a self-painting control renders into a pooled off-screen
// image through WM_ERASEBKGND and WM_PAINT, which is then presented.
#include "QtPeers.h"

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl::qt {

// A painter's fill runs on this thread; QImage::fill hands large images to the
// thread pool, whose start-up costs more than the fill itself.
void ClearImage(QImage& Image, const QRect& Area, const QColor& Color) {
    QPainter Painter(&Image);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    Painter.fillRect(Area, Color);
}

namespace {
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

QImage TakeSurfaceImage(QSize Size, qreal Ratio) {
    std::vector<QImage>& Pool = SurfaceImagePool();
    for (auto It = Pool.rbegin(); It != Pool.rend(); ++It)
        if (LogicalSize(*It) == Size && It->devicePixelRatio() == Ratio) {
            QImage Image = std::move(*It);
            Pool.erase(std::next(It).base());
            return Image;
        }
    return NewRatioImage(Size, Ratio);
}

void ReturnSurfaceImage(QImage Image) {
    // A control's painting may have kept a copy of the image; such an image is
    // shared and would be detached on the next paint, so it is simply dropped.
    if (Image.isNull() || !Image.isDetached()) return;
    if (qint64(Image.width()) * Image.height() > MaxPooledPixels) return;
    std::vector<QImage>& Pool = SurfaceImagePool();
    if (Pool.size() >= MaxPooledImages) Pool.erase(Pool.begin());
    Pool.push_back(std::move(Image));
}
}

SurfaceWidget::SurfaceWidget(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::NoFocus);
}

void SurfaceWidget::paintEvent(QPaintEvent* Event) {
    if (!FControl || width() <= 0 || height() <= 0) return;
    const QRect Dirty = Event->rect() & rect();
    if (Dirty.isEmpty()) return;
    // The surface is backed at the ratio of what is painted on: the widget's screen,
    // or the image a rendering of the widget goes to.
    QPainter Painter(this);
    QImage Image = TakeSurfaceImage(size(), PaintRatio(Painter));
    // What lies outside a partial paint must read as clear, never as what the
    // image held before.
    if (Dirty != rect()) ClearImage(Image, rect(), Qt::transparent);
    RenderSurface(FControl, Image, Dirty);
    // Only the exposed part was rendered, so only that part is presented.
    PresentImage(Painter, Dirty, Image);
    Painter.end();
    ReturnSurfaceImage(std::move(Image));
}

SurfacePeer::SurfacePeer(TWinControl* Control, QWidget* Widget)
    : WidgetPeer(Control, Widget ? Widget : new SurfaceWidget(Control)) {}

namespace {

// Paints Control's background, own picture and graphic children with Painter set up
// so that (0, 0) is the top-left corner of Control's window.
void PaintLayers(TWinControl* Control, QPainter& Painter, QImage& Image, int Depth) {
    TWinControl* Parent = Control->Parent();
    if (Parent && Control->ParentBackground() && Depth < 16) {
        // What lies beneath comes from the parent's own painting at this place.
        if (Parent->Peer() && Parent->Peer()->PaintsThroughMessages()) {
            Painter.save();
            const TRect PI = Parent->NonClientInsets();
            Painter.translate(-(Control->Left() + PI.Left), -(Control->Top() + PI.Top));
            PaintLayers(Parent, Painter, Image, Depth + 1);
            Painter.restore();
        } else {
            Painter.fillRect(QRect(0, 0, Control->Width(), Control->Height()), ToQColor(Parent->Color()));
        }
    }
    {
        TCanvas Canvas;
        CanvasBinding Binding(Canvas, &Painter, &Image);
        Control->Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
    }
    const TRect Insets = Control->NonClientInsets();
    Painter.save();
    Painter.translate(Insets.Left, Insets.Top);
    Painter.setClipRect(QRect(0, 0, Control->ClientWidth(), Control->ClientHeight()), Qt::IntersectClip);
    {
        TCanvas Client;
        CanvasBinding ClientBinding(Client, &Painter, &Image);
        const HDC DC = Client.Handle();
        Control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
        Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
    Painter.restore();
}

} // namespace

void RenderSurface(TWinControl* Control, QImage& Image, const QRect& Dirty) {
    const QRect Whole(QPoint(0, 0), LogicalSize(Image));
    const QRect Area = Dirty.isValid() ? Dirty & Whole : Whole;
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

} // namespace vcl::qt
