// Device contexts on Qt: the bitmap handles and which contexts hold them, the painter
// set-up for origin and clip, the surface's drawing state, canvases bound to a
// painter, and the image helpers.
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

// The contexts and bitmaps made in this backend call this first. An application that the host
// program already created is used as it stands and nothing else is touched, the wheel setting
// included. The platform variable has to be set before the QApplication is built, since Qt reads
// it during construction.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Without any display (a build machine, a test run) the program still measures
    // and draws: it falls back to the headless platform. With a display it shows windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to the argument count and array, so they are static and
    // outlive this call.
    static int Argc = 1;
    static char Arg0[] = "vexa";
    static char* Argv[] = {Arg0, nullptr};
    // Kept for the program's life: fonts and pixmaps may be used until exit.
    static QApplication* Application = new QApplication(Argc, Argv);
    (void)Application;
    // The desktop's setting of the lines one wheel notch scrolls.
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, static_cast<UINT>(QApplication::wheelScrollLines()), nullptr, 0);
}

// clNone and clDefault both become a fully transparent colour. Others go through ColorToRGB first,
// and the result has full alpha.
QColor ToQColor(TColor Color) {
    if (Color == clNone || Color == clDefault) return QColor(Qt::transparent);
    TColor RGBValue = ColorToRGB(Color);
    return QColor(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

// The alpha is dropped, so a colour that ToQColor made transparent does not come back as clNone.
TColor FromQColor(const QColor& Color) {
    return RGB(static_cast<uint8_t>(Color.red()), static_cast<uint8_t>(Color.green()),
               static_cast<uint8_t>(Color.blue()));
}

// ---------------------------------------------------------------------------
// Handle tables
// ---------------------------------------------------------------------------

namespace {

// Owns its items through unique_ptr, so an item's address stays the same when the map rehashes.
// Selections relies on this, because it uses those addresses as keys.
template <typename T>
struct HandleTable {
    std::unordered_map<uintptr_t, std::unique_ptr<T>> Items;
    uintptr_t Next;
    explicit HandleTable(uintptr_t First) : Next(First) {}
    uintptr_t Add(std::unique_ptr<T> Item) {
        uintptr_t Key = Next;
        // Keys rise in steps of 16 and a freed key is not handed out again: the bitmap table gives
        // 0x20000, 0x20010, 0x20020. A stale handle therefore finds nothing instead of a newer
        // item.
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

// Lists, for each bitmap, the contexts that hold it, so that freeing or reading a bitmap can reach
// them without a scan. A bitmap held by no context has no entry.
std::unordered_map<GdiBitmap*, std::vector<DeviceContext*>>& Selections() {
    static std::unordered_map<GdiBitmap*, std::vector<DeviceContext*>> Map;
    return Map;
}

void Deselect(DeviceContext& DC) {
    if (!DC.Bitmap) return;
    // The painter draws on the bitmap's image and must end while DC.Bitmap still stands for it.
    DC.EndOwnPainter();
    auto& List = Selections()[DC.Bitmap];
    List.erase(std::remove(List.begin(), List.end(), &DC), List.end());
    // An empty list is removed so that the map keeps no key for a bitmap that may soon be freed.
    if (List.empty()) Selections().erase(DC.Bitmap);
    DC.Bitmap = nullptr;
}

} // namespace

// The one place that adds to Selections, which keeps DC.Bitmap and the lists in step. A null
// bitmap just leaves the context without a surface; the old bitmap is let go but not freed.
void SelectBitmap(DeviceContext& DC, GdiBitmap* Bitmap) {
    Deselect(DC);
    DC.Bitmap = Bitmap;
    if (Bitmap) Selections()[Bitmap].push_back(&DC);
}

// Negative sizes count as 0, and a size of 0 yields a null image, for which Begin later returns no
// painter.
QImage WhiteImage(int Width, int Height) {
    QImage Image(std::max(0, Width), std::max(0, Height), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    return Image;
}

GdiBitmap* FindBitmap(HBITMAP Handle) { return Bitmaps().Find(FromHandle(Handle)); }

HBITMAP NewBitmapHandle(QImage Image, bool OwnedByGraphic) {
    auto Bitmap = std::make_unique<GdiBitmap>();
    Bitmap->Image = std::move(Image);
    Bitmap->OwnedByGraphic = OwnedByGraphic;
    // The raw pointer is taken before the move. The bitmap then records its own handle, which lets
    // SelectObject name the previous bitmap directly.
    GdiBitmap* Item = Bitmap.get();
    Item->Handle = ToHandle<HBITMAP>(Bitmaps().Add(std::move(Bitmap)));
    return Item->Handle;
}

// Ends the painters that contexts have open on the bitmap while leaving it selected in them. Each
// context opens a new painter at its next Begin.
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
        // The loop runs over a copy because SelectBitmap changes the original list and erases it
        // once it is empty.
        for (DeviceContext* DC : Holders) SelectBitmap(*DC, FindBitmap(DC->DefaultBitmap));
    }
    Bitmaps().Items.erase(FromHandle(Handle));
}

// The painters are ended first, since the caller may change or replace the image through the
// pointer. The pointer is good only until the handle is freed.
QImage* BitmapHandleImage(HBITMAP Handle) {
    GdiBitmap* Bitmap = FindBitmap(Handle);
    if (!Bitmap) return nullptr;
    ReleaseBitmapPainter(*Bitmap);
    return &Bitmap->Image;
}

// Answers null as well for a surface that is not a DeviceContext.
DeviceContext* FindDC(HDC DC) { return dynamic_cast<DeviceContext*>(FindSurface(DC)); }

HDC NewDC(std::unique_ptr<DeviceContext> Context) { return AttachSurface(std::move(Context)); }

// ---------------------------------------------------------------------------
// DeviceContext
// ---------------------------------------------------------------------------

DeviceContext::~DeviceContext() {
    // Deselecting must come before the free. Otherwise FreeBitmapHandle would find this context
    // among the holders and select the very bitmap it is about to erase.
    Deselect(*this);
    if (DefaultBitmap) FreeBitmapHandle(DefaultBitmap);
}

// The face is looked up again only when the font description in the state differs from the one it
// was found for. Code that replaces the state, such as RestoreDC, therefore need not clear it.
FontFace& DeviceContext::CurrentFace() {
    if (!Face || !(FaceDesc == State.Font)) {
        Face = FindFontFace(State.Font);
        FaceDesc = State.Font;
    }
    return *Face;
}

// The cached placement and raster target belong to the painter and are dropped with it; a new
// painter starts without origin or clip.
void DeviceContext::EndOwnPainter() {
    if (OwnPainter) {
        OwnPainter->end();
        OwnPainter.reset();
    }
    OwnPainterPlaced = false;
    KnownTargetHolds = false;
}

// The window origin is subtracted first and the outer painter's transform applied after it. With
// an origin of 10 and a base shift of 100, logical x 15 becomes 5 and then device x 105.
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
        // The device type is checked before the cast. Surfaces that are not a QImage cannot be
        // read back here, so pixel reads from them fail.
        if (Device && Device->devType() == QInternal::Image) return static_cast<QImage*>(Device);
        return nullptr;
    }
    return Bitmap ? &Bitmap->Image : nullptr;
}

// All three regions are in device coordinates, so moving the window origin later does not move a
// clip that is already set.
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
    // Right and bottom are exclusive in TRect, while QRect::right() is left + width - 1; hence the
    // sums.
    return TRect(R.left(), R.top(), R.left() + R.width(), R.top() + R.height());
}

// Each drawing step starts here and gets the painter with origin, clip, mode, hints and opacity
// set and without pen or brush. A null answer means there is nothing to draw on, and callers must
// check for it.
QPainter* DeviceContext::Begin() {
    QPainter* P = External;
    if (!P) {
        if (!Bitmap || Bitmap->Image.isNull()) return nullptr;
        if (!OwnPainter) OwnPainter = std::make_unique<QPainter>(&Bitmap->Image);
        P = OwnPainter.get();
    }
    if (!P->isActive()) return nullptr;
    // Only the own painter can count as already placed. An external painter may have been changed
    // by others between calls, so it is set up anew each time.
    const bool Placed = P == OwnPainter.get() && OwnPainterPlaced && PlacedOrigin == State.Origin &&
                        PlacedHasClip == State.HasClip && (!State.HasClip || PlacedClip == State.Clip);
    if (!Placed) {
        KnownTargetHolds = false;
        // Qt reads a clip region in the painter's current coordinates. The clip is in device
        // coordinates, so it is set under the identity transform, before the real one.
        P->setWorldTransform(QTransform());
        P->setClipRegion(EffectiveClip());
        P->setWorldTransform(Transform());
        if (P == OwnPainter.get()) {
            OwnPainterPlaced = true;
            PlacedOrigin = State.Origin;
            PlacedHasClip = State.HasClip;
            PlacedClip = State.Clip;
        }
    }
    if (P->compositionMode() != QPainter::CompositionMode_SourceOver)
        P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Antialiasing and smooth scaling are switched off for each step; a caller that wants them
    // sets them after Begin. Hints not named here keep their value.
    QPainter::RenderHints Hints = P->renderHints() & ~(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    Hints.setFlag(QPainter::TextAntialiasing, State.Font.Quality != fqNonAntialiased);
    if (Hints != P->renderHints()) {
        // setRenderHints only turns the given flags on or off, so one call clears the unwanted
        // ones and the second sets the rest.
        P->setRenderHints(~Hints, false);
        P->setRenderHints(Hints, true);
    }
    if (P->opacity() != 1.0) P->setOpacity(1.0);
    P->setBrush(Qt::NoBrush);
    P->setPen(Qt::NoPen);
    return P;
}

void DeviceContext::IntersectPainterClip(QPainter& Painter, const QRect& Rect) {
    Painter.setClipRect(Rect, Qt::IntersectClip);
    // The painter's clip no longer matches the state, so the next Begin has to place it again.
    OwnPainterPlaced = false;
    KnownTargetHolds = false;
}

// Nothing but Begin changes the own painter's origin and clip; what else the target
// depends on is checked again each time (the image may have been shared meanwhile).
const RasterTarget* DeviceContext::PaintableTarget(QPainter& Painter) {
    const bool Own = &Painter == OwnPainter.get() && OwnPainterPlaced;
    // A remembered target holds only while the image shares its pixels with no copy and still has
    // them at the same address. Direct writes would otherwise show up in the copy or go to an old
    // buffer.
    if (Own && KnownTargetHolds && KnownTarget && KnownTarget->Image->isDetached() &&
        KnownTarget->Image->constBits() == reinterpret_cast<const uchar*>(KnownTarget->Bits) && Painter.opacity() == 1.0)
        return &*KnownTarget;
    KnownTarget = StraightRasterTarget(Painter);
    // A target is remembered only for the placed own painter. An empty result is not reused,
    // because the test above also wants KnownTarget to be set.
    KnownTargetHolds = Own;
    return KnownTarget ? &*KnownTarget : nullptr;
}

void DeviceContext::SelectFont(const TFont& Font) {
    FontDesc Desc = DescribeFont(Font);
    if (!(Desc == State.Font)) State.Font = std::move(Desc);
    // The text colour is set even when the font is unchanged, so it replaces one given earlier
    // through SetTextColor.
    State.TextColor = Font.Color();
}

void DeviceContext::SelectPen(const TPen& Pen) { State.Pen = PenDesc{Pen.Color(), Pen.Width(), Pen.Style(), Pen.Mode()}; }

void DeviceContext::SelectBrush(const TBrush& Brush) {
    State.Brush = BrushDesc{Brush.Color(), Brush.Style()};
    // The canvas paints text cells in the brush colour unless the brush is clear.
    State.BkColor = Brush.Color();
    State.BkMode = Brush.Style() == bsClear ? TRANSPARENT : OPAQUE;
}

void DeviceContext::SetClipRect(const TRect& Rect) {
    // The rectangle is converted with the origin valid now and replaces the earlier clip instead
    // of narrowing it.
    State.Clip = QRegion(LogicalToDevice(Rect));
    State.HasClip = true;
}

// Only the context's own clip goes; the clip that came with an external painter still applies.
void DeviceContext::ResetClipRect() {
    State.Clip = QRegion();
    State.HasClip = false;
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
    // The mode is put back for code that goes on with the same painter. The smoothing hint may
    // stay, as the next Begin clears it.
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---------------------------------------------------------------------------
// Binding a canvas to a painter
// ---------------------------------------------------------------------------

namespace {

// One level of BeginCanvas: the context made for it and the handle the canvas had before, null if
// it had none.
struct Binding {
    HDC Context;
    HDC Previous;
};
std::unordered_map<TCanvas*, std::vector<Binding>>& Bindings() {
    static std::unordered_map<TCanvas*, std::vector<Binding>> Map;
    return Map;
}

} // namespace

// Each call needs a matching EndCanvas while Painter is still alive, because save here is paired
// with restore there. Calls on one canvas may nest, as the bindings form a stack.
void BeginCanvas(TCanvas& Canvas, QPainter* Painter, QPaintDevice* Device) {
    auto Context = std::make_unique<DeviceContext>();
    Painter->save();
    Context->External = Painter;
    Context->ExternalDevice = Device ? Device : Painter->device();
    Context->BaseTransform = Painter->worldTransform();
    Context->BaseHasClip = Painter->hasClipping();
    // clipRegion() answers in the painter's logical coordinates; mapping it gives the device
    // coordinates that EffectiveClip works in.
    if (Context->BaseHasClip) Context->BaseClip = Painter->worldTransform().map(Painter->clipRegion());
    HDC Previous = Canvas.HandleAllocated() ? Canvas.Handle() : nullptr;
    HDC DC = NewDC(std::move(Context));
    Bindings()[&Canvas].push_back({DC, Previous});
    Canvas.SetHandle(DC);
}

void EndCanvas(TCanvas& Canvas) {
    auto It = Bindings().find(&Canvas);
    if (It == Bindings().end() || It->second.empty()) return;
    // Copied, because the entry is popped and perhaps its whole list erased before the values are
    // used.
    Binding Last = It->second.back();
    It->second.pop_back();
    if (It->second.empty()) Bindings().erase(It);
    // The canvas gets its former handle back before the context is destroyed, so it does not keep
    // the handle of a dead one.
    Canvas.SetHandle(Last.Previous);
    if (DeviceContext* DC = FindDC(Last.Context)) {
        if (DC->External) DC->External->restore();
        if (DC->Canvas() == &Canvas) DC->SetCanvas(nullptr);
    }
    DestroySurface(Last.Context);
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
    // Source may share its pixels with Result, and the masking must not reach it.
    Result.detach();
    const QRgb Key = ToQColor(Transparent).rgb() & 0xFFFFFF;
    for (int Y = 0; Y < Result.height(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        // Only opaque pixels are compared, since premultiplied values equal the real colour just
        // at alpha 255. With pure red as the key, 0xFFFF0000 becomes 0, while half-transparent
        // red, stored as 0x80800000, stays.
        for (int X = 0; X < Result.width(); ++X)
            if (qAlpha(Line[X]) == 255 && (Line[X] & 0xFFFFFF) == Key) Line[X] = 0;
    }
    return Result;
}

} // namespace vcl::qt
