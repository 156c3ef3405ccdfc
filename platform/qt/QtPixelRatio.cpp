// Device pixel ratios: a surface of logical size W x H at ratio R is backed by
// ceil(W*R) x ceil(H*R) pixels and painted in logical coordinates (the painter on
// an image of ratio R scales by R itself), so every figure stays logical while the
// pixels behind it become finer.
#include <cmath>

#include "QtGraphics.h"
#include "Vcl.Graphics.Pixels.h"

namespace vcl::qt {

// Ratios are kept to what screens report (1, 1.25, 1.5 … 4): a ratio from a
// caller that is out of range or not a number falls back to 1.
qreal SaneRatio(qreal Ratio) { return SanePixelRatio(Ratio); }

namespace {

int DeviceExtent(int Logical, qreal Ratio) { return static_cast<int>(std::ceil(Logical * Ratio - 1e-6)); }
int LogicalExtent(int Device, qreal Ratio) { return static_cast<int>(std::floor(Device / Ratio + 1e-6)); }
}

QImage NewRatioImage(QSize Logical, qreal Ratio) {
    Ratio = SaneRatio(Ratio);
    QImage Image(DeviceExtent(std::max(0, Logical.width()), Ratio), DeviceExtent(std::max(0, Logical.height()), Ratio),
                 QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    return Image;
}

QSize LogicalSize(const QImage& Image) {
    const qreal Ratio = Image.devicePixelRatio();
    if (Ratio == 1.0) return Image.size();
    return QSize(LogicalExtent(Image.width(), Ratio), LogicalExtent(Image.height(), Ratio));
}

QSize LogicalSize(const QPaintDevice& Device) {
    if (Device.devType() == QInternal::Image) return LogicalSize(static_cast<const QImage&>(Device));
    const qreal Ratio = Device.devicePixelRatio();
    // Widgets measure themselves in logical pixels already; pixmaps do not.
    if (Device.devType() == QInternal::Widget || Ratio == 1.0) return QSize(Device.width(), Device.height());
    return QSize(LogicalExtent(Device.width(), Ratio), LogicalExtent(Device.height(), Ratio));
}

QRect DevicePixelRect(const QRect& Logical, qreal Ratio) {
    if (Ratio == 1.0) return Logical;
    const int Left = static_cast<int>(std::floor(Logical.left() * Ratio + 1e-6));
    const int Top = static_cast<int>(std::floor(Logical.top() * Ratio + 1e-6));
    const int Right = static_cast<int>(std::ceil((Logical.left() + Logical.width()) * Ratio - 1e-6));
    const int Bottom = static_cast<int>(std::ceil((Logical.top() + Logical.height()) * Ratio - 1e-6));
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

QRectF LogicalRectF(const QRect& Device, qreal Ratio) {
    return QRectF(Device.left() / Ratio, Device.top() / Ratio, Device.width() / Ratio, Device.height() / Ratio);
}

qreal PaintRatio(const QPainter& Painter) {
    const QPaintDevice* Device = Painter.device();
    return Device ? SaneRatio(Device->devicePixelRatio()) : 1.0;
}

void PresentImage(QPainter& Painter, const QRect& Area, const QImage& Image) {
    // The image's pixels covering Area are copied one to one: the target is that same
    // pixel rectangle in logical units, which the painter maps back exactly.
    const QRect Pixels = DevicePixelRect(Area, Image.devicePixelRatio()) & Image.rect();
    if (BlendStraight(Painter, Pixels, Image)) return;
    Painter.drawImage(LogicalRectF(Pixels, Image.devicePixelRatio()), Image, QRectF(Pixels));
}

} // namespace vcl::qt
