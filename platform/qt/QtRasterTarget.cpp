// Painting straight into the pixels of an image that a painter paints on, where that
// gives exactly what the painter would: copies between surfaces of one ratio.
#include "QtGraphicsPrivate.h"

#include <QPaintEngine>

#include <cmath>
#include <cstring>

namespace vcl::qt {

std::optional<RasterTarget> StraightRasterTarget(QPainter& Painter) {
    QPaintDevice* Device = Painter.device();
    QPaintEngine* Engine = Painter.paintEngine();
    if (!Device || !Engine || Device->devType() != QInternal::Image || Engine->type() != QPaintEngine::Raster)
        return std::nullopt;
    if (!Engine->systemClip().isEmpty()) return std::nullopt;
    auto* Image = static_cast<QImage*>(Device);
    // A shared image would be detached by writing, away from the painter's buffer.
    if (Image->format() != QImage::Format_ARGB32_Premultiplied || !Image->isDetached()) return std::nullopt;
    if (Painter.opacity() != 1.0) return std::nullopt;
    const QTransform T = Painter.deviceTransform();
    const qreal Scale = T.m11();
    if (T.type() > QTransform::TxScale || T.m22() != Scale || Scale < 1 || Scale > 4 || Scale != std::floor(Scale) ||
        T.dx() != std::floor(T.dx()) || T.dy() != std::floor(T.dy()))
        return std::nullopt;
    RasterTarget Target;
    Target.Image = Image;
    Target.Scale = int(Scale);
    Target.Dx = int(T.dx());
    Target.Dy = int(T.dy());
    const QRect Bounds(0, 0, Image->width(), Image->height());
    if (Painter.hasClipping()) {
        for (const QRect& R : T.map(Painter.clipRegion()))
            if (const QRect In = R & Bounds; !In.isEmpty()) Target.Clip.push_back(In);
    } else {
        Target.Clip.push_back(Bounds);
    }
    Target.Bits = reinterpret_cast<QRgb*>(Image->bits());
    Target.Stride = Image->bytesPerLine() / int(sizeof(QRgb));
    return Target;
}

QImage* StraightBitmapPixels(HDC Handle, const QRect& Logical) {
    DeviceContext* DC = FindDC(Handle);
    if (!DC || !DC->Bitmap || DC->External || DC->State.HasClip || DC->BaseHasClip || DC->State.Origin != TPoint())
        return nullptr;
    QImage& Image = DC->Bitmap->Finished();
    const qreal Ratio = Image.devicePixelRatio();
    if (Image.format() != QImage::Format_ARGB32_Premultiplied || Ratio != std::floor(Ratio)) return nullptr;
    if (!QRect(QPoint(0, 0), LogicalSize(Image)).contains(Logical)) return nullptr;
    return &Image;
}

void CopyIntoTarget(const RasterTarget& Target, const QRect& Area, const QImage& Source, QPoint SourceAt) {
    for (const QRect& Clip : Target.Clip) {
        const QRect Part = Area & Clip;
        for (int Y = Part.top(); Y <= Part.bottom(); ++Y) {
            const QRgb* From = reinterpret_cast<const QRgb*>(Source.constScanLine(Y - Area.top() + SourceAt.y())) +
                               (Part.left() - Area.left() + SourceAt.x());
            std::memcpy(Target.Bits + ptrdiff_t(Y) * Target.Stride + Part.left(), From,
                        size_t(Part.width()) * sizeof(QRgb));
        }
    }
}

// SRCCOPY at one size between two images of one ratio: the rows are copied, clipped as
// the painter clips, which is what drawing the image with the source mode gives.
bool CopyPixels(DeviceContext& Dest, const TRect& To, DeviceContext& Src, const TRect& From) {
    const QImage* Source = Src.ReadableImage();
    if (!Source || Source->format() != QImage::Format_ARGB32_Premultiplied) return false;
    QPainter* P = Dest.Begin();
    if (!P) return false;
    const RasterTarget* Target = Dest.PaintableTarget(*P);
    if (!Target || Target->Image == Source || Target->Scale != Source->devicePixelRatio()) return false;
    const QRect Read = DevicePixelRect(Src.LogicalToDevice(From), Source->devicePixelRatio());
    if (!QRect(0, 0, Source->width(), Source->height()).contains(Read)) return false;   // outside reads as blank
    const int S = Target->Scale;
    CopyIntoTarget(*Target, QRect(To.Left * S + Target->Dx, To.Top * S + Target->Dy, Read.width(), Read.height()),
                   *Source, Read.topLeft());
    return true;
}

} // namespace vcl::qt

namespace vcl {

namespace {
bool GPaintInPlace = true;
} // namespace

void SetPaintInPlace(bool Enabled) { GPaintInPlace = Enabled; }

bool PaintsPlainPixels(HDC DC) {
    const qt::DeviceContext* Context = GPaintInPlace ? qt::FindDC(DC) : nullptr;
    const QImage* Image = Context ? Context->ReadableImage() : nullptr;
    if (!Image || Image->format() != QImage::Format_ARGB32_Premultiplied || Image->devicePixelRatio() != 1.0)
        return false;
    const QTransform T = Context->Transform();
    return T.type() <= QTransform::TxTranslate && T.dx() == std::floor(T.dx()) && T.dy() == std::floor(T.dy());
}

} // namespace vcl
