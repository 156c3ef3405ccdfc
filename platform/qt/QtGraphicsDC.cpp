// Device contexts on Qt: the handle tables of contexts and bitmaps, the painter set-up
// for origin and clip, and the context-level calls (state, clipping, copies, pixels).
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTransform>

#include "QtGraphicsPrivate.h"

namespace vcl::qt {

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Without any display (a build machine, a test run) the program still measures
    // and draws: it falls back to the headless platform. With a display it shows windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Arg0[] = "vexa";
    static char* Argv[] = {Arg0, nullptr};
    // Kept for the program's life: fonts and pixmaps may be used until exit.
    static QApplication* Application = new QApplication(Argc, Argv);
    (void)Application;
    // The desktop's setting of the lines one wheel notch scrolls.
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, static_cast<UINT>(QApplication::wheelScrollLines()), nullptr, 0);
}

QColor ToQColor(TColor Color) {
    if (Color == clNone || Color == clDefault) return QColor(Qt::transparent);
    TColor RGBValue = ColorToRGB(Color);
    return QColor(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

TColor FromQColor(const QColor& Color) {
    return RGB(static_cast<uint8_t>(Color.red()), static_cast<uint8_t>(Color.green()),
               static_cast<uint8_t>(Color.blue()));
}

// ---------------------------------------------------------------------------
// Handle tables
// ---------------------------------------------------------------------------

namespace {

template <typename T>
struct HandleTable {
    std::unordered_map<uintptr_t, std::unique_ptr<T>> Items;
    uintptr_t Next;
    explicit HandleTable(uintptr_t First) : Next(First) {}
    uintptr_t Add(std::unique_ptr<T> Item) {
        uintptr_t Key = Next;
        Next += 16;
        Items.emplace(Key, std::move(Item));
        return Key;
    }
    T* Find(uintptr_t Key) {
        auto It = Items.find(Key);
        return It == Items.end() ? nullptr : It->second.get();
    }
};

HandleTable<GdiBitmap>& Bitmaps() {
    static HandleTable<GdiBitmap> Table(0x20000);
    return Table;
}
HandleTable<DeviceContext>& Contexts() {
    static HandleTable<DeviceContext> Table(0x40000);
    return Table;
}

std::unordered_map<GdiBitmap*, std::vector<DeviceContext*>>& Selections() {
    static std::unordered_map<GdiBitmap*, std::vector<DeviceContext*>> Map;
    return Map;
}

void Deselect(DeviceContext& DC) {
    if (!DC.Bitmap) return;
    DC.EndOwnPainter();
    auto& List = Selections()[DC.Bitmap];
    List.erase(std::remove(List.begin(), List.end(), &DC), List.end());
    if (List.empty()) Selections().erase(DC.Bitmap);
    DC.Bitmap = nullptr;
}

void Select(DeviceContext& DC, GdiBitmap* Bitmap) {
    Deselect(DC);
    DC.Bitmap = Bitmap;
    if (Bitmap) Selections()[Bitmap].push_back(&DC);
}

QImage WhiteImage(int Width, int Height) {
    QImage Image(std::max(0, Width), std::max(0, Height), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    return Image;
}

} // namespace

GdiBitmap* FindBitmap(HBITMAP Handle) { return Bitmaps().Find(FromHandle(Handle)); }

HBITMAP NewBitmapHandle(QImage Image, bool OwnedByGraphic) {
    auto Bitmap = std::make_unique<GdiBitmap>();
    Bitmap->Image = std::move(Image);
    Bitmap->OwnedByGraphic = OwnedByGraphic;
    GdiBitmap* Item = Bitmap.get();
    Item->Handle = ToHandle<HBITMAP>(Bitmaps().Add(std::move(Bitmap)));
    return Item->Handle;
}

void ReleaseBitmapPainter(GdiBitmap& Bitmap) {
    auto It = Selections().find(&Bitmap);
    if (It == Selections().end()) return;
    for (DeviceContext* DC : It->second) DC->EndOwnPainter();
}

void FreeBitmapHandle(HBITMAP Handle) {
    GdiBitmap* Bitmap = FindBitmap(Handle);
    if (!Bitmap) return;
    auto It = Selections().find(Bitmap);
    if (It != Selections().end()) {
        // A context still holding it falls back to its own 1x1 bitmap.
        std::vector<DeviceContext*> Holders = It->second;
        for (DeviceContext* DC : Holders) Select(*DC, FindBitmap(DC->DefaultBitmap));
    }
    Bitmaps().Items.erase(FromHandle(Handle));
}

QImage* BitmapHandleImage(HBITMAP Handle) {
    GdiBitmap* Bitmap = FindBitmap(Handle);
    if (!Bitmap) return nullptr;
    ReleaseBitmapPainter(*Bitmap);
    return &Bitmap->Image;
}

DeviceContext* FindDC(HDC DC) { return Contexts().Find(FromHandle(DC)); }

HDC NewDC(std::unique_ptr<DeviceContext> Context) {
    return ToHandle<HDC>(Contexts().Add(std::move(Context)));
}

// ---------------------------------------------------------------------------
// DeviceContext
// ---------------------------------------------------------------------------

DeviceContext::~DeviceContext() {
    Deselect(*this);
    if (DefaultBitmap) FreeBitmapHandle(DefaultBitmap);
}

FontFace& DeviceContext::CurrentFace() {
    if (!Face || !(Face->Desc() == State.Font)) Face = FindFontFace(State.Font);
    return *Face;
}

void DeviceContext::EndOwnPainter() {
    if (OwnPainter) {
        OwnPainter->end();
        OwnPainter.reset();
    }
}

QTransform DeviceContext::Transform() const {
    return QTransform::fromTranslate(-State.Origin.X, -State.Origin.Y) * BaseTransform;
}

QRect DeviceContext::DeviceBounds() const {
    if (External) {
        QPaintDevice* Device = ExternalDevice ? ExternalDevice : External->device();
        return Device ? QRect(QPoint(0, 0), LogicalSize(*Device)) : QRect();
    }
    return Bitmap ? QRect(QPoint(0, 0), LogicalSize(Bitmap->Image)) : QRect();
}

qreal DeviceContext::Ratio() const {
    if (External) {
        const QPaintDevice* Device = ExternalDevice ? ExternalDevice : External->device();
        return Device ? Device->devicePixelRatio() : 1.0;
    }
    return Bitmap ? Bitmap->Image.devicePixelRatio() : 1.0;
}

const QImage* DeviceContext::ReadableImage() const {
    if (External) {
        QPaintDevice* Device = ExternalDevice ? ExternalDevice : External->device();
        if (Device && Device->devType() == QInternal::Image) return static_cast<QImage*>(Device);
        return nullptr;
    }
    return Bitmap ? &Bitmap->Image : nullptr;
}

QRegion DeviceContext::EffectiveClip() const {
    QRegion Region(DeviceBounds());
    if (BaseHasClip) Region &= BaseClip;
    if (State.HasClip) Region &= State.Clip;
    return Region;
}

QRect DeviceContext::LogicalToDevice(const TRect& Rect) const {
    return Transform().mapRect(QRect(QPoint(Rect.Left, Rect.Top), QSize(Rect.Width(), Rect.Height())));
}

TRect DeviceContext::DeviceToLogical(const QRect& Rect) const {
    QRect R = Transform().inverted().mapRect(Rect);
    return TRect(R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
}

QPainter* DeviceContext::Begin() {
    QPainter* P = External;
    if (!P) {
        if (!Bitmap || Bitmap->Image.isNull()) return nullptr;
        if (!OwnPainter) OwnPainter = std::make_unique<QPainter>(&Bitmap->Image);
        P = OwnPainter.get();
    }
    if (!P->isActive()) return nullptr;
    P->setWorldTransform(QTransform());
    P->setClipRegion(EffectiveClip());
    P->setWorldTransform(Transform());
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    P->setRenderHint(QPainter::Antialiasing, false);
    P->setRenderHint(QPainter::TextAntialiasing, State.Font.Quality != fqNonAntialiased);
    P->setRenderHint(QPainter::SmoothPixmapTransform, false);
    P->setOpacity(1.0);
    P->setBrush(Qt::NoBrush);
    P->setPen(Qt::NoPen);
    return P;
}

void SelectFont(DeviceContext& DC, const TFont& Font) {
    FontDesc Desc = DescribeFont(Font);
    if (!(Desc == DC.State.Font)) DC.State.Font = std::move(Desc);
    DC.State.TextColor = Font.Color();
}

void SelectPen(DeviceContext& DC, const TPen& Pen) {
    DC.State.Pen = PenDesc{Pen.Color(), Pen.Width(), Pen.Style(), Pen.Mode()};
}

void SelectBrush(DeviceContext& DC, const TBrush& Brush) {
    DC.State.Brush = BrushDesc{Brush.Color(), Brush.Style()};
    // The canvas paints text cells in the brush colour unless the brush is clear.
    DC.State.BkColor = Brush.Color();
    DC.State.BkMode = Brush.Style() == bsClear ? TRANSPARENT : OPAQUE;
}

void DcFillRect(DeviceContext& DC, const TRect& Rect, const QColor& Color) {
    if (Rect.IsEmpty()) return;
    QPainter* P = DC.Begin();
    if (!P) return;
    P->fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), Color);
}

void DcDrawImage(DeviceContext& DC, const QRect& Dest, const QImage& Image, const QRect& Source,
                 QPainter::CompositionMode Mode, bool Smooth) {
    if (Dest.isEmpty() || Source.isEmpty() || Image.isNull()) return;
    QPainter* P = DC.Begin();
    if (!P) return;
    P->setCompositionMode(Mode);
    P->setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
    P->drawImage(Dest, Image, Source);
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---------------------------------------------------------------------------
// Binding a canvas to a painter
// ---------------------------------------------------------------------------

namespace {

struct Binding {
    HDC Context;
    HDC Previous;
};
std::unordered_map<TCanvas*, std::vector<Binding>>& Bindings() {
    static std::unordered_map<TCanvas*, std::vector<Binding>> Map;
    return Map;
}

} // namespace

void BeginCanvas(TCanvas& Canvas, QPainter* Painter, QPaintDevice* Device) {
    auto Context = std::make_unique<DeviceContext>();
    Painter->save();
    Context->External = Painter;
    Context->ExternalDevice = Device ? Device : Painter->device();
    Context->BaseTransform = Painter->worldTransform();
    Context->BaseHasClip = Painter->hasClipping();
    if (Context->BaseHasClip) Context->BaseClip = Painter->worldTransform().map(Painter->clipRegion());
    HDC Previous = Canvas.HandleAllocated() ? Canvas.Handle() : nullptr;
    HDC DC = NewDC(std::move(Context));
    Bindings()[&Canvas].push_back({DC, Previous});
    Canvas.SetHandle(DC);
}

void EndCanvas(TCanvas& Canvas) {
    auto It = Bindings().find(&Canvas);
    if (It == Bindings().end() || It->second.empty()) return;
    Binding Last = It->second.back();
    It->second.pop_back();
    if (It->second.empty()) Bindings().erase(It);
    Canvas.SetHandle(Last.Previous);
    if (DeviceContext* DC = FindDC(Last.Context)) {
        if (DC->External) DC->External->restore();
        if (DC->Canvas == &Canvas) DC->Canvas = nullptr;
    }
    Contexts().Items.erase(FromHandle(Last.Context));
}

// ---------------------------------------------------------------------------
// Image helpers
// ---------------------------------------------------------------------------

QImage ToPremultiplied(QImage Image) {
    if (Image.isNull()) return Image;
    if (Image.format() != QImage::Format_ARGB32_Premultiplied)
        Image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return Image;
}

QImage MaskColor(const QImage& Source, TColor Transparent) {
    QImage Result = ToPremultiplied(Source);
    Result.detach();
    const QRgb Key = ToQColor(Transparent).rgb() & 0xFFFFFF;
    for (int Y = 0; Y < Result.height(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        for (int X = 0; X < Result.width(); ++X)
            if (qAlpha(Line[X]) == 255 && (Line[X] & 0xFFFFFF) == Key) Line[X] = 0;
    }
    return Result;
}

QByteArray ReadStream(TStream* Stream) {
    QByteArray Data;
    if (!Stream) return Data;
    int64_t Remaining = Stream->Size() - Stream->Position();
    if (Remaining <= 0) return Data;
    Data.resize(static_cast<qsizetype>(Remaining));
    int64_t Read = Stream->Read(Data.data(), Remaining);
    Data.resize(static_cast<qsizetype>(std::max<int64_t>(0, Read)));
    return Data;
}

void WriteStream(TStream* Stream, const QByteArray& Data) {
    if (Stream && !Data.isEmpty()) Stream->WriteBuffer(Data.constData(), Data.size());
}

} // namespace vcl::qt

// ===========================================================================
// The context-level calls of the platform
// ===========================================================================

namespace vcl {

using namespace vcl::qt;

HDC CreateCompatibleDC(HDC) {
    EnsureGuiApplication();
    auto Context = std::make_unique<DeviceContext>();
    Context->DefaultBitmap = NewBitmapHandle(WhiteImage(1, 1), false);
    Select(*Context, FindBitmap(Context->DefaultBitmap));
    return NewDC(std::move(Context));
}

HDC GetScreenDC() { return CreateCompatibleDC(nullptr); }

bool DeleteDC(HDC DC) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || Context->External) return false;
    Contexts().Items.erase(FromHandle(DC));
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC, int Width, int Height) {
    EnsureGuiApplication();
    if (Width < 0 || Height < 0 || static_cast<int64_t>(Width) * Height > (int64_t(1) << 28)) return nullptr;
    return NewBitmapHandle(WhiteImage(Width, Height), false);
}

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
    DeviceContext* Context = FindDC(DC);
    GdiBitmap* Bitmap = FindBitmap(static_cast<HBITMAP>(Object));
    if (!Context || !Bitmap || Context->External) return nullptr;
    // Looked up through the bitmap itself: a scan of every bitmap would make each new
    // context cost more than the last.
    HGDIOBJ Previous = Context->Bitmap ? static_cast<HGDIOBJ>(Context->Bitmap->Handle) : nullptr;
    Select(*Context, Bitmap);
    return Previous;
}

bool DeleteObject(HGDIOBJ Object) {
    GdiBitmap* Bitmap = FindBitmap(static_cast<HBITMAP>(Object));
    if (!Bitmap || Bitmap->OwnedByGraphic) return false;
    FreeBitmapHandle(static_cast<HBITMAP>(Object));
    return true;
}

int GetDeviceCaps(HDC DC, int Index) {
    DeviceContext* Context = FindDC(DC);
    switch (Index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return ScreenPixelsPerInch();
    case BITSPIXEL: return 32;
    case HORZRES: return Context ? Context->DeviceBounds().width() : 0;
    case VERTRES: return Context ? Context->DeviceBounds().height() : 0;
    default: return 0;
    }
}

int SaveDC(HDC DC) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return 0;
    Context->Saved.push_back(Context->State);
    return static_cast<int>(Context->Saved.size());
}

bool RestoreDC(HDC DC, int SavedDC) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || Context->Saved.empty()) return false;
    int Count = static_cast<int>(Context->Saved.size());
    int Index = SavedDC < 0 ? Count + SavedDC : SavedDC - 1;
    if (Index < 0 || Index >= Count) return false;
    Context->State = Context->Saved[static_cast<size_t>(Index)];
    Context->Saved.resize(static_cast<size_t>(Index));
    return true;
}

bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return false;
    if (Old) *Old = Context->State.Origin;
    Context->State.Origin = TPoint(X, Y);
    return true;
}

bool GetWindowOrgEx(HDC DC, TPoint* Origin) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || !Origin) return false;
    *Origin = Context->State.Origin;
    return true;
}

void MoveWindowOrg(HDC DC, int DX, int DY) {
    TPoint Origin;
    if (GetWindowOrgEx(DC, &Origin)) SetWindowOrgEx(DC, Origin.X - DX, Origin.Y - DY, nullptr);
}

namespace {

int RegionKind(const QRegion& Region) {
    if (Region.isEmpty()) return NULLREGION;
    return Region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int ChangeClip(HDC DC, int Left, int Top, int Right, int Bottom, bool Exclude) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return RGN_ERROR;
    QRegion Current = Context->State.HasClip ? Context->State.Clip : QRegion(Context->DeviceBounds());
    QRegion Area(Context->LogicalToDevice(TRect(Left, Top, Right, Bottom)));
    Context->State.Clip = Exclude ? Current.subtracted(Area) : Current.intersected(Area);
    Context->State.HasClip = true;
    return RegionKind(Context->EffectiveClip());
}

} // namespace

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    return ChangeClip(DC, Left, Top, Right, Bottom, false);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    return ChangeClip(DC, Left, Top, Right, Bottom, true);
}

int GetClipBox(HDC DC, TRect* Rect) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || !Rect) return RGN_ERROR;
    QRegion Clip = Context->EffectiveClip();
    *Rect = Clip.isEmpty() ? TRect() : Context->DeviceToLogical(Clip.boundingRect());
    return RegionKind(Clip);
}

namespace {

// Stores Value in a member of a context's drawing state and answers the old value;
// Failure for an unknown context.
template <typename T>
T ExchangeState(HDC DC, T DcState::*Member, T Value, T Failure) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return Failure;
    T Old = Context->State.*Member;
    Context->State.*Member = Value;
    return Old;
}

template <typename T>
T ReadState(HDC DC, T DcState::*Member, T Failure) {
    DeviceContext* Context = FindDC(DC);
    return Context ? Context->State.*Member : Failure;
}

} // namespace

UINT SetTextAlign(HDC DC, UINT Align) { return ExchangeState(DC, &DcState::TextAlign, Align, UINT(GDI_ERROR)); }
UINT GetTextAlign(HDC DC) { return ReadState(DC, &DcState::TextAlign, UINT(GDI_ERROR)); }
TColor SetTextColor(HDC DC, TColor Color) { return ExchangeState(DC, &DcState::TextColor, Color, TColor(CLR_INVALID)); }
TColor GetTextColor(HDC DC) { return ReadState(DC, &DcState::TextColor, TColor(CLR_INVALID)); }
TColor SetBkColor(HDC DC, TColor Color) { return ExchangeState(DC, &DcState::BkColor, Color, TColor(CLR_INVALID)); }
TColor GetBkColor(HDC DC) { return ReadState(DC, &DcState::BkColor, TColor(CLR_INVALID)); }

int SetBkMode(HDC DC, int Mode) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
    int Old = Context->State.BkMode;
    Context->State.BkMode = Mode;
    return Old;
}

int GetBkMode(HDC DC) {
    DeviceContext* Context = FindDC(DC);
    return Context ? Context->State.BkMode : 0;
}

namespace {

QPainter::CompositionMode RopMode(DWORD Rop) {
    switch (Rop) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

// The source pixels of a copy, read from the source context's surface.
QImage SourcePixels(DeviceContext& Src, const TRect& Rect) {
    const QImage* Image = Src.ReadableImage();
    if (!Image) return QImage();
    const QRect Device = Src.LogicalToDevice(Rect);
    // The copy keeps the surface's ratio, so it lands on the target at its logical size.
    return Image->copy(DevicePixelRect(Device, Image->devicePixelRatio()));     // outside the surface reads as transparent black
}

bool FillRop(DeviceContext& Dest, const TRect& Rect, DWORD Rop) {
    QPainter* P = Dest.Begin();
    if (!P) return false;
    QRect R(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    if (Rop == BLACKNESS) P->fillRect(R, Qt::black);
    else if (Rop == WHITENESS) P->fillRect(R, Qt::white);
    else {
        P->setCompositionMode(QPainter::RasterOp_NotDestination);
        P->fillRect(R, Qt::white);
        P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    return true;
}

} // namespace

bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, DWORD Rop) {
    DeviceContext* D = FindDC(Dest);
    if (!D) return false;
    if (Rop == BLACKNESS || Rop == WHITENESS || Rop == DSTINVERT)
        return FillRop(*D, Bounds(X, Y, Width, Height), Rop);
    DeviceContext* S = FindDC(Src);
    if (!S || Width <= 0 || Height <= 0 || SrcWidth <= 0 || SrcHeight <= 0) return false;
    QImage Pixels = SourcePixels(*S, Bounds(XSrc, YSrc, SrcWidth, SrcHeight));
    if (Pixels.isNull()) return false;
    DcDrawImage(*D, QRect(X, Y, Width, Height), Pixels, Pixels.rect(), RopMode(Rop), false);
    return true;
}

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, DWORD Rop) {
    return StretchBlt(Dest, X, Y, Width, Height, Src, XSrc, YSrc, Width, Height, Rop);
}

bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int SrcWidth, int SrcHeight, TColor Transparent) {
    DeviceContext* D = FindDC(Dest);
    DeviceContext* S = FindDC(Src);
    if (!D || !S || Width <= 0 || Height <= 0 || SrcWidth <= 0 || SrcHeight <= 0) return false;
    QImage Pixels = SourcePixels(*S, Bounds(XSrc, YSrc, SrcWidth, SrcHeight));
    if (Pixels.isNull()) return false;
    QImage Masked = MaskColor(Pixels, Transparent);
    DcDrawImage(*D, QRect(X, Y, Width, Height), Masked, Masked.rect(),
                QPainter::CompositionMode_SourceOver, false);
    return true;
}

TColor GetPixel(HDC DC, int X, int Y) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return CLR_INVALID;
    const QImage* Image = Context->ReadableImage();
    if (!Image) return CLR_INVALID;
    QPoint P = Context->Transform().map(QPoint(X, Y));
    if (!Context->DeviceBounds().contains(P) || !Context->EffectiveClip().contains(P)) return CLR_INVALID;
    const QPoint Pixel = DevicePixelRect(QRect(P, QSize(1, 1)), Image->devicePixelRatio()).topLeft();
    return FromQColor(QColor::fromRgb(qUnpremultiply(Image->pixel(Pixel))));
}

TColor SetPixel(HDC DC, int X, int Y, TColor Color) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return CLR_INVALID;
    QPainter* P = Context->Begin();
    if (!P) return CLR_INVALID;
    P->setCompositionMode(QPainter::CompositionMode_Source);
    P->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return ColorToRGB(Color);
}

TCanvas* FindCanvas(HDC DC) {
    DeviceContext* Context = FindDC(DC);
    return Context ? Context->Canvas : nullptr;
}

} // namespace vcl
