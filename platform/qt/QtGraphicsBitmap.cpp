// The pixel buffers of bitmaps on Qt: a QImage behind each bitmap handle, resized,
// resampled, read and written pixel by pixel, decoded and encoded in the image
// formats Qt reads and writes, and drawn onto device contexts.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <unordered_map>

#include "QtGraphicsPrivate.h"

namespace vcl::qt {

namespace {

QImage BlankImage(int Width, int Height, qreal Ratio = 1.0) {
    QImage Image = NewRatioImage(QSize(Width, Height), Ratio);
    Image.fill(Qt::white);
    return Image;
}

// The device pixel behind logical pixel (X, Y) of Image, or (-1, -1) outside it.
QPoint PixelAt(const QImage& Image, int X, int Y) {
    if (!QRect(QPoint(0, 0), LogicalSize(Image)).contains(X, Y)) return QPoint(-1, -1);
    return DevicePixelRect(QRect(X, Y, 1, 1), Image.devicePixelRatio()).topLeft();
}

QByteArray RawBytes(const std::vector<uint8_t>& Data) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size()));
}

// Resources are compiled-in and rarely change, but controls load the same glyph strips
// every time one is created: the decoded image is kept per resource content and shared
// (QImage copies on write, so a bitmap that draws on its copy leaves the cache alone).
const QImage* DecodedResource(const std::vector<uint8_t>& Bytes) {
    // Looked up by where the bytes lie, and taken only while they are still the ones
    // decoded: comparing them costs far less than hashing them byte by byte.
    struct Entry {
        std::vector<uint8_t> Bytes;
        QImage Image;
    };
    static std::unordered_map<const void*, Entry> Decoded;
    Entry& E = Decoded[Bytes.data()];
    if (E.Image.isNull() || E.Bytes != Bytes) {
        QImage Image = LoadImageData(RawBytes(Bytes));
        if (Image.isNull()) return nullptr;
        E.Bytes = Bytes;
        E.Image = std::move(Image);
    }
    return &E.Image;
}

} // namespace

QImage LoadImageData(const QByteArray& Data) {
    EnsureGuiApplication();
    QImage Image;
    if (!Image.loadFromData(Data)) return QImage();
    return ToPremultiplied(Image);
}

QImage& BitmapImage(TBitmap& Bitmap) { return FindBitmap(Bitmap.Handle())->Finished(); }

const QImage& BitmapImage(const TBitmap& Bitmap) { return FindBitmap(Bitmap.Handle())->Finished(); }

// ---------------------------------------------------------------------------
// The pixel buffer
// ---------------------------------------------------------------------------

QImage& GdiBitmap::Finished() const {
    ReleaseBitmapPainter(const_cast<GdiBitmap&>(*this));
    return const_cast<QImage&>(Image);
}

void GdiBitmap::Replace(QImage Value) {
    ReleaseBitmapPainter(*this);
    Image = ToPremultiplied(std::move(Value));
}

TSize GdiBitmap::Size() const {
    const QSize Logical = LogicalSize(Image);
    return TSize(Logical.width(), Logical.height());
}

void GdiBitmap::Resize(int Width, int Height, double Ratio) {
    QImage Resized = BlankImage(Width, Height, Ratio);
    // A bitmap given its first size has no pixels to carry over.
    if (const QImage& Old = Finished(); !Old.isNull() && !Resized.isNull()) {
        QPainter P(&Resized);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.drawImage(0, 0, Old);
    }
    Replace(std::move(Resized));
}

void GdiBitmap::Reback(double Ratio) {
    const QImage& Old = Finished();
    const QSize Logical = LogicalSize(Old);
    QImage Rebacked = BlankImage(Logical.width(), Logical.height(), Ratio);
    if (Old.isNull() || Rebacked.devicePixelRatio() == Old.devicePixelRatio()) return;
    if (static_cast<int64_t>(Rebacked.width()) * Rebacked.height() > MaxBitmapPixels)
        throw EInvalidGraphicOperation("Bitmap is too large");
    {
        QPainter P(&Rebacked);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.setRenderHint(QPainter::SmoothPixmapTransform, true);
        P.drawImage(QRect(QPoint(0, 0), Logical), Old);
    }
    Replace(std::move(Rebacked));
}

void GdiBitmap::MakeOpaque() {
    QImage& Pixels = Finished();
    QImage Opaque = BlankImage(Pixels.width(), Pixels.height());
    Opaque.setDevicePixelRatio(Pixels.devicePixelRatio());
    QPainter P(&Opaque);
    P.drawImage(0, 0, Pixels);
    P.end();
    Pixels = Opaque;
}

void GdiBitmap::Assign(const TPixelBuffer& Source) {
    Replace(static_cast<const GdiBitmap&>(Source).Finished().copy());
}

void GdiBitmap::AssignIcon(HICON Icon) {
    const QImage* Pixels = IconImage(Icon);
    Replace(Pixels ? Pixels->copy() : BlankImage(0, 0));
}

int GdiBitmap::ScanLineCount() const { return Finished().height(); }

void* GdiBitmap::ScanLine(int Row) { return Finished().scanLine(Row); }

TColor GdiBitmap::Pixel(int X, int Y) const {
    const QImage& Pixels = Finished();
    const QPoint At = PixelAt(Pixels, X, Y);
    if (At.x() < 0) return CLR_INVALID;
    return FromQColor(QColor::fromRgb(qUnpremultiply(Pixels.pixel(At))));
}

void GdiBitmap::SetPixel(int X, int Y, TColor Value) {
    QImage& Pixels = Finished();
    if (PixelAt(Pixels, X, Y).x() < 0) return;
    QPainter P(&Pixels);
    P.setCompositionMode(QPainter::CompositionMode_Source);
    P.fillRect(QRect(X, Y, 1, 1), ToQColor(Value));
}

bool GdiBitmap::Load(const std::vector<uint8_t>& Data) {
    QImage Decoded = LoadImageData(RawBytes(Data));
    if (Decoded.isNull()) return false;
    Replace(std::move(Decoded));
    return true;
}

bool GdiBitmap::LoadShared(const std::vector<uint8_t>& Data) {
    const QImage* Decoded = DecodedResource(Data);
    if (!Decoded) return false;
    Replace(*Decoded);
    return true;
}

std::vector<uint8_t> GdiBitmap::Save(const char* Format, bool Opaque) const {
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    QImage Pixels = Finished();
    if (Opaque) Pixels = Pixels.convertToFormat(QImage::Format_RGB32);
    if (!Pixels.save(&Buffer, Format)) return {};
    return std::vector<uint8_t>(Data.begin(), Data.end());
}

void GdiBitmap::Draw(HDC DC, const TRect& Dest, std::optional<TColor> Transparent) const {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return;
    const QImage& Source = Finished();
    QImage Pixels = Transparent ? MaskColor(Source, *Transparent) : Source;
    // Pixels of another ratio than the target's are resampled, and smoothly.
    const TSize Logical = Size();
    const bool Stretched = Dest.Width() != Logical.cx || Dest.Height() != Logical.cy ||
                           Source.devicePixelRatio() != Context->Ratio();
    DcDrawImage(*Context, QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), Pixels, Pixels.rect(),
                QPainter::CompositionMode_SourceOver, Stretched);
}

HICON GdiBitmap::CreateIcon(std::optional<TColor> Transparent) const {
    const QImage& Pixels = Finished();
    return CreateIconFromImage(Transparent ? MaskColor(Pixels, *Transparent) : Pixels);
}

} // namespace vcl::qt

namespace vcl {

using namespace vcl::qt;

HBITMAP NewPixelBuffer() {
    EnsureGuiApplication();
    return NewBitmapHandle(BlankImage(0, 0), true);
}

TPixelBuffer* FindPixelBuffer(HBITMAP Bitmap) { return FindBitmap(Bitmap); }

void FreePixelBuffer(HBITMAP Bitmap) {
    if (GdiBitmap* G = FindBitmap(Bitmap)) {
        G->OwnedByGraphic = false;
        FreeBitmapHandle(Bitmap);
    }
}

} // namespace vcl
