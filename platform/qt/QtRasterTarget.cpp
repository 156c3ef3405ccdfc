// Painting straight into the pixels of an image that a painter paints on, where that
// gives exactly what the painter would: copies between surfaces of one ratio.
#include "QtGraphicsPrivate.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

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

namespace {

// Source-over of premultiplied pixels as the raster engine computes it: the
// destination's channels scaled by what the source leaves uncovered, rounded the
// engine's way, plus the source.
inline QRgb Over(QRgb Source, QRgb Dest) {
    if (Source >= 0xff000000u) return Source;
    if (Source == 0) return Dest;
    constexpr quint64 Lanes = 0x00ff00ff00ff00ffull;
    quint64 T = ((quint64(Dest) | (quint64(Dest) << 24)) & Lanes) * (255 - qAlpha(Source));
    T = ((T + ((T >> 8) & Lanes) + 0x0080008000800080ull) >> 8) & Lanes;
    return Source + (uint(T) | uint(T >> 24));
}

// A row of source-over: a run of opaque pixels is a copy, a run of clear ones leaves
// the destination as it is.
void BlendRow(QRgb* To, const QRgb* From, int Width) {
    for (int X = 0; X < Width;) {
        int End = X + 1;
        if (From[X] >= 0xff000000u) {
            while (End < Width && From[End] >= 0xff000000u) ++End;
            std::memcpy(To + X, From + X, size_t(End - X) * sizeof(QRgb));
        } else if (From[X] == 0) {
            while (End < Width && From[End] == 0) ++End;
        } else {
            To[X] = Over(From[X], To[X]);
        }
        X = End;
    }
}

// Where the painter may paint on its image, in the image's pixels: the window
// system's clip of the widget being painted, the painter's own, the image's bounds.
QRegion PaintableRegion(QPainter& Painter, const QImage& Target, const QTransform& T) {
    QRegion Region(Target.rect());
    if (const QRegion System = Painter.paintEngine()->systemClip(); !System.isEmpty()) Region &= System;
    if (Painter.hasClipping()) Region &= T.map(Painter.clipRegion());
    return Region;
}

} // namespace

bool BlendStraight(QPainter& Painter, const QRect& Pixels, const QImage& Image) {
    QPaintEngine* Engine = Painter.paintEngine();
    QPaintDevice* Device = Engine ? Engine->paintDevice() : nullptr;
    if (!GStraightFigures || !Device || Device->devType() != QInternal::Image || Engine->type() != QPaintEngine::Raster)
        return false;
    auto* Target = static_cast<QImage*>(Device);
    // A shared image would be detached by writing, away from the painter's buffer.
    if (Target->format() != QImage::Format_ARGB32_Premultiplied || !Target->isDetached() ||
        Image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (Painter.compositionMode() != QPainter::CompositionMode_SourceOver || Painter.opacity() != 1.0) return false;
    const QTransform T = Painter.deviceTransform();
    if (T.type() > QTransform::TxScale || T.m11() != Image.devicePixelRatio() || T.m22() != T.m11() ||
        T.dx() != std::floor(T.dx()) || T.dy() != std::floor(T.dy()))
        return false;
    const QPoint Offset(int(T.dx()), int(T.dy()));
    const QRegion Region = PaintableRegion(Painter, *Target, T) & QRegion(Pixels.translated(Offset));
    const auto Stride = ptrdiff_t(Target->bytesPerLine() / int(sizeof(QRgb)));
    auto* Bits = reinterpret_cast<QRgb*>(Target->bits());
    for (const QRect& Part : Region) {
        for (int Y = Part.top(); Y <= Part.bottom(); ++Y) {
            const QRgb* From = reinterpret_cast<const QRgb*>(Image.constScanLine(Y - Offset.y())) + (Part.left() - Offset.x());
            QRgb* To = Bits + Y * Stride + Part.left();
            BlendRow(To, From, Part.width());
        }
    }
    return true;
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
