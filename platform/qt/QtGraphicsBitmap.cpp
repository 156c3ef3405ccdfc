// Bitmaps and PNG images: pixels in a QImage behind a bitmap handle, a canvas on a
// memory context holding that handle, and the image formats read and written.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <unordered_map>

#include "QtGraphicsPrivate.h"
#include "System.Resources.h"

namespace vcl::qt {

namespace {

constexpr int64_t MaxPixels = int64_t(1) << 28;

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

} // namespace

QImage LoadImageData(const QByteArray& Data) {
    EnsureGuiApplication();
    QImage Image;
    if (!Image.loadFromData(Data)) return QImage();
    return ToPremultiplied(Image);
}

QImage& BitmapImage(TBitmap& Bitmap) {
    GdiBitmap* Gdi = FindBitmap(Bitmap.Handle());
    ReleaseBitmapPainter(*Gdi);
    return Gdi->Image;
}

const QImage& BitmapImage(const TBitmap& Bitmap) {
    GdiBitmap* Gdi = FindBitmap(Bitmap.Handle());
    ReleaseBitmapPainter(*Gdi);
    return Gdi->Image;
}

} // namespace vcl::qt

namespace vcl {

using namespace vcl::qt;

namespace {

GdiBitmap& Gdi(const TBitmap& Bitmap) { return *FindBitmap(Bitmap.Handle()); }

void ReplaceImage(TBitmap& Bitmap, QImage Image) {
    GdiBitmap& G = Gdi(Bitmap);
    ReleaseBitmapPainter(G);
    G.Image = ToPremultiplied(std::move(Image));
}

} // namespace

TBitmap::TBitmap() {
    EnsureGuiApplication();
    FHandle = NewBitmapHandle(BlankImage(0, 0), true);
}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

void TBitmap::FreeCanvas() {
    FCanvas.reset();
    if (FCanvasDC) DeleteDC(FCanvasDC);
    FCanvasDC = nullptr;
}

TBitmap::~TBitmap() {
    FreeCanvas();
    if (GdiBitmap* G = FindBitmap(FHandle)) {
        G->OwnedByGraphic = false;
        FreeBitmapHandle(FHandle);
    }
}

HBITMAP TBitmap::ReleaseHandle() {
    // The caller takes the pixels; the bitmap keeps an empty image of its own.
    FreeCanvas();
    HBITMAP Old = FHandle;
    if (GdiBitmap* G = FindBitmap(Old)) G->OwnedByGraphic = false;
    FHandle = NewBitmapHandle(BlankImage(0, 0), true);
    Changed(this);
    return Old;
}

void TBitmap::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TBitmap*>(Source)) {
        if (Other == this) return;
        ReplaceImage(*this, BitmapImage(*Other).copy());
        FPixelFormat = Other->FPixelFormat;
        FAlphaFormat = Other->FAlphaFormat;
        FTransparentColor = Other->FTransparentColor;
        FTransparentMode = Other->FTransparentMode;
        TGraphic::SetTransparent(Other->Transparent());
        Changed(this);
        return;
    }
    if (auto* Icon = dynamic_cast<TIcon*>(Source)) {
        const QImage* Image = IconImage(Icon->Handle());
        ReplaceImage(*this, Image ? Image->copy() : BlankImage(0, 0));
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
        Changed(this);
        return;
    }
    if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
        // Any other graphic is drawn onto a white bitmap of its size.
        SetSize(Graphic->Width(), Graphic->Height());
        Graphic->Draw(Canvas(), Bounds(0, 0, Graphic->Width(), Graphic->Height()));
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

int TBitmap::Width() const { return LogicalSize(Gdi(*this).Image).width(); }
int TBitmap::Height() const { return LogicalSize(Gdi(*this).Image).height(); }
// An empty bitmap has no pixels to carry the ratio, so the bitmap keeps it for the
// pixels its next SetSize makes.
double TBitmap::DevicePixelRatio() const {
    const QImage& Image = Gdi(*this).Image;
    return Image.isNull() ? FEmptyRatio : Image.devicePixelRatio();
}

// Re-backs the same logical picture at Value: what was drawn is resampled once, and
// whatever is drawn from now on uses the finer (or coarser) pixels.
void TBitmap::SetDevicePixelRatio(double Value) {
    QImage& Image = BitmapImage(*this);
    const QSize Logical = LogicalSize(Image);
    QImage Rebacked = BlankImage(Logical.width(), Logical.height(), Value);
    FEmptyRatio = SaneRatio(Value);
    if (Image.isNull() || Rebacked.devicePixelRatio() == Image.devicePixelRatio()) return;
    if (static_cast<int64_t>(Rebacked.width()) * Rebacked.height() > MaxPixels)
        throw EInvalidGraphicOperation("Bitmap is too large");
    {
        QPainter P(&Rebacked);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.setRenderHint(QPainter::SmoothPixmapTransform, true);
        P.drawImage(QRect(QPoint(0, 0), Logical), Image);
    }
    ReplaceImage(*this, std::move(Rebacked));
    Changed(this);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    const qreal Ratio = DevicePixelRatio();
    if (static_cast<int64_t>(AWidth) * AHeight * Ratio * Ratio > MaxPixels)
        throw EInvalidGraphicOperation("Bitmap is too large");
    if (AWidth == Width() && AHeight == Height()) return;
    QImage Resized = BlankImage(AWidth, AHeight, Ratio);
    {
        QPainter P(&Resized);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.drawImage(0, 0, BitmapImage(*this));
    }
    ReplaceImage(*this, std::move(Resized));
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    if (Value != pf32bit && Value != pfDevice) {
        // Formats without alpha: every pixel becomes opaque (over white).
        QImage& Image = BitmapImage(*this);
        QImage Opaque = BlankImage(Image.width(), Image.height());
        Opaque.setDevicePixelRatio(Image.devicePixelRatio());
        QPainter P(&Opaque);
        P.drawImage(0, 0, Image);
        P.end();
        Image = Opaque;
    }
    Changed(this);
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        HDC DC = CreateCompatibleDC(nullptr);
        SelectObject(DC, FHandle);
        FCanvas->SetHandle(DC);
        FCanvas->SetOnChange([this](TObject*) { Changed(this); });
        FCanvasDC = DC;
    }
    return FCanvas.get();
}

void* TBitmap::ScanLine(int Row) {
    QImage& Image = BitmapImage(*this);
    if (Row < 0 || Row >= Image.height())
        throw EInvalidGraphicOperation("Scan line index out of range");
    return Image.scanLine(Row);
}

TColor TBitmap::GetPixel(int X, int Y) const {
    const QImage& Image = BitmapImage(*this);
    const QPoint Pixel = PixelAt(Image, X, Y);
    if (Pixel.x() < 0) return CLR_INVALID;
    return FromQColor(QColor::fromRgb(qUnpremultiply(Image.pixel(Pixel))));
}

void TBitmap::SetPixel(int X, int Y, TColor Value) {
    QImage& Image = BitmapImage(*this);
    if (PixelAt(Image, X, Y).x() < 0) return;
    // The whole block of device pixels behind the logical pixel takes the colour.
    QPainter P(&Image);
    P.setCompositionMode(QPainter::CompositionMode_Source);
    P.fillRect(QRect(X, Y, 1, 1), ToQColor(Value));
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (Empty()) return clDefault;
    return GetPixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    if (Value == tmAuto) FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault) FTransparentColor = TransparentColor();
    Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
    QImage Image = LoadImageData(ReadStream(Stream));
    if (Image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    ReplaceImage(*this, std::move(Image));
    if (Gdi(*this).Image.hasAlphaChannel()) {
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
    }
    Changed(this);
}

void TBitmap::SaveEncoded(TStream* Stream, const char* Format) {
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    QImage Image = BitmapImage(*this);
    if (FPixelFormat != pf32bit) Image = Image.convertToFormat(QImage::Format_RGB32);
    if (!Image.save(&Buffer, Format)) throw EInvalidGraphicOperation("Cannot save the image");
    WriteStream(Stream, Data);
}

void TBitmap::SaveToStream(TStream* Stream) { SaveEncoded(Stream, "BMP"); }

void TPngImage::SaveToStream(TStream* Stream) { SaveEncoded(Stream, "PNG"); }

void TBitmap::SaveToFileAs(const String& FileName) {
    TFileStream Stream(FileName, fmCreate);
    if (SameText(ExtractFileExt(FileName), ".png")) SaveEncoded(&Stream, "PNG");
    else SaveToStream(&Stream);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (!ACanvas || Empty() || Rect.IsEmpty()) return;
    DeviceContext* DC = FindDC(ACanvas->Handle());
    if (!DC) return;
    const QImage& Source = BitmapImage(*this);
    QImage Pixels = Transparent() ? MaskColor(Source, TransparentColor()) : Source;
    // Pixels of another ratio than the target's are resampled, and smoothly.
    const bool Stretched =
        Rect.Width() != Width() || Rect.Height() != Height() || Source.devicePixelRatio() != DC->Ratio();
    DcDrawImage(*DC, QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), Pixels, Pixels.rect(),
                QPainter::CompositionMode_SourceOver, Stretched);
}

namespace {

// Resources are compiled-in and rarely change, but controls load the same glyph strips
// every time one is created: the decoded image is kept per resource content and shared
// (QImage copies on write, so a bitmap that draws on its copy leaves the cache alone).
const QImage& DecodedResource(const std::vector<uint8_t>& Bytes) {
    // Looked up by where the bytes lie, and taken only while they are still the ones
    // decoded: comparing them costs far less than hashing them byte by byte.
    struct Entry {
        std::vector<uint8_t> Bytes;
        QImage Image;
    };
    static std::unordered_map<const void*, Entry> Decoded;
    Entry& E = Decoded[Bytes.data()];
    if (E.Image.isNull() || E.Bytes != Bytes) {
        QImage Image = LoadImageData(QByteArray::fromRawData(reinterpret_cast<const char*>(Bytes.data()),
                                                             static_cast<qsizetype>(Bytes.size())));
        if (Image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
        E.Bytes = Bytes;
        E.Image = std::move(Image);
    }
    return E.Image;
}

} // namespace

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const String& Name) {
    const std::vector<uint8_t>* Bytes = FindResource(Instance, Name, RT_BITMAP);
    if (!Bytes) Bytes = FindResource(Instance, Name, RT_RCDATA);
    if (!Bytes) throw EResNotFound("Resource " + Name + " not found");
    ReplaceImage(*this, DecodedResource(*Bytes));
    if (Gdi(*this).Image.hasAlphaChannel()) {
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
    }
    Changed(this);
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    LoadFromResourceName(Instance, ResourceIdName(ResID));
}

void RegisterBitmapResource(HINSTANCE Module, const String& Name, TBitmap* Bitmap) {
    if (!Bitmap) return;
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    BitmapImage(*Bitmap).save(&Buffer, "PNG");
    RegisterResource(Module, Name, RT_BITMAP, reinterpret_cast<const uint8_t*>(Data.constData()),
                     static_cast<size_t>(Data.size()));
}

} // namespace vcl
