// The platform's device-context calls on the Qt backend: contexts and bitmaps made
// and selected, saved states, the window origin, clipping, text and background
// colours, copies between contexts and single pixels.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include "QtGraphicsPrivate.h"

namespace vcl {

using namespace vcl::qt;

// The handle passed in is not used. The context starts on a white 1x1 bitmap of its own, so it has
// a surface before any bitmap is selected; the destructor frees that bitmap.
HDC CreateCompatibleDC(HDC) {
    EnsureGuiApplication();
    auto Context = std::make_unique<DeviceContext>();
    Context->DefaultBitmap = NewBitmapHandle(WhiteImage(1, 1), false);
    SelectBitmap(*Context, FindBitmap(Context->DefaultBitmap));
    return NewDC(std::move(Context));
}

// This is an ordinary new memory context, so each call creates one that the caller has to give
// back with DeleteDC.
HDC GetScreenDC() { return CreateCompatibleDC(nullptr); }

bool DeleteDC(HDC DC) {
    DeviceContext* Context = FindDC(DC);
    // A context bound to an external painter is refused: EndCanvas has to end it, because the
    // painter's saved state must be restored as well.
    if (!Context || Context->External) return false;
    return DestroySurface(DC);
}

HBITMAP CreateCompatibleBitmap(HDC, int Width, int Height) {
    EnsureGuiApplication();
    // The limit is 2^28 pixels: 16384 x 16384 just passes, one more column does not. The product
    // is taken in 64 bits because 65536 x 65536 would overflow an int. A width or height of 0 is
    // accepted and gives a handle with a null image.
    if (Width < 0 || Height < 0 || static_cast<int64_t>(Width) * Height > (int64_t(1) << 28)) return nullptr;
    return NewBitmapHandle(WhiteImage(Width, Height), false);
}

// Only bitmaps can be selected this way; another kind of object gives null and changes nothing.
// The bitmap selected before is not freed, and its handle is returned so the caller can put it
// back.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
    DeviceContext* Context = FindDC(DC);
    GdiBitmap* Bitmap = FindBitmap(static_cast<HBITMAP>(Object));
    if (!Context || !Bitmap || Context->External) return nullptr;
    // Looked up through the bitmap itself: a scan of every bitmap would make each new
    // context cost more than the last.
    HGDIOBJ Previous = Context->Bitmap ? static_cast<HGDIOBJ>(Context->Bitmap->Handle) : nullptr;
    SelectBitmap(*Context, Bitmap);
    return Previous;
}

bool DeleteObject(HGDIOBJ Object) {
    GdiBitmap* Bitmap = FindBitmap(static_cast<HBITMAP>(Object));
    // A bitmap owned by a graphic is left alone, since its owner still uses the handle.
    if (!Bitmap || Bitmap->OwnedByGraphic) return false;
    FreeBitmapHandle(static_cast<HBITMAP>(Object));
    return true;
}

// Resolution and colour depth are answered even for an unknown context. The surface size needs a
// context and is 0 without one.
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
    // The answer is the new depth of the stack, counted from 1, so 0 is left to mean failure.
    return static_cast<int>(Context->Saved.size());
}

bool RestoreDC(HDC DC, int SavedDC) {
    DeviceContext* Context = FindDC(DC);
    if (!Context || Context->Saved.empty()) return false;
    int Count = static_cast<int>(Context->Saved.size());
    // Negative numbers count back from the newest state and positive ones are levels from SaveDC.
    // With three states saved, -1 gives index 2 and drops only that one, while 1 gives index 0 and
    // drops all three.
    int Index = SavedDC < 0 ? Count + SavedDC : SavedDC - 1;
    if (Index < 0 || Index >= Count) return false;
    Context->State = Context->Saved[static_cast<size_t>(Index)];
    // Keep this call after writing State directly; ExchangeState and SetBkMode do the same.
    Context->ForgetStateOwner();
    Context->Saved.resize(static_cast<size_t>(Index));
    return true;
}

// Nothing is drawn or moved here. The next Begin sees that the origin differs from the placed one
// and sets the painter up again; an existing clip stays where it is on the surface.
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
    // Moving the drawing right means lowering the origin. From origin 0,0 a move by 10,20 sets
    // -10,-20, and logical 0,0 then lands 10 to the right and 20 down.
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
    // Without a clip the whole surface is the starting region, which gives Exclude something to
    // cut from.
    QRegion Current = Context->State.HasClip ? Context->State.Clip : QRegion(Context->DeviceBounds());
    QRegion Area(Context->LogicalToDevice(TRect(Left, Top, Right, Bottom)));
    Context->State.Clip = Exclude ? Current.subtracted(Area) : Current.intersected(Area);
    Context->State.HasClip = true;
    // The kind describes the clip that really applies, with the surface and an outer painter's
    // clip included. On a 100x100 surface, cutting off the top 20 rows leaves one rectangle, a
    // simple region; cutting a hole in the middle leaves several, a complex one.
    return RegionKind(Context->EffectiveClip());
}

} // namespace

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    return ChangeClip(DC, Left, Top, Right, Bottom, false);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    return ChangeClip(DC, Left, Top, Right, Bottom, true);
}

// The box is given in logical coordinates. With a window origin of 5 and no outer transform, a
// clip starting at device x 10 is reported as starting at 15. An empty clip gives an empty
// rectangle.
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
    Context->ForgetStateOwner();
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
// Holds until the next SelectFont, which puts the font's colour in its place.
TColor SetTextColor(HDC DC, TColor Color) { return ExchangeState(DC, &DcState::TextColor, Color, TColor(CLR_INVALID)); }
TColor GetTextColor(HDC DC) { return ReadState(DC, &DcState::TextColor, TColor(CLR_INVALID)); }
// Holds until the next SelectBrush, which sets both the background colour and the background mode
// from the brush.
TColor SetBkColor(HDC DC, TColor Color) { return ExchangeState(DC, &DcState::BkColor, Color, TColor(CLR_INVALID)); }
TColor GetBkColor(HDC DC) { return ReadState(DC, &DcState::BkColor, TColor(CLR_INVALID)); }

int SetBkMode(HDC DC, int Mode) {
    DeviceContext* Context = FindDC(DC);
    // An unknown mode leaves the state as it was and gives the same 0 as an unknown context.
    if (!Context || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
    int Old = Context->State.BkMode;
    Context->State.BkMode = Mode;
    Context->ForgetStateOwner();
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
    // SRCCOPY ends up here too. Source mode replaces the target's pixels together with their
    // alpha, where SourceOver would blend them.
    default: return QPainter::CompositionMode_Source;
    }
}

// The source pixels of a copy, read from the source context's surface.
QImage SourcePixels(DeviceContext& Src, const TRect& Rect) {
    const QImage* Image = Src.ReadableImage();
    if (!Image) return QImage();
    // The rectangle is converted with the source's own origin, which may differ from the target's.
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
        // This operation inverts what is already on the surface. The white of the fill has no part
        // in the result; the call only names the area.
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
    // These three operations need no source, so they are handled before Src is looked up and it
    // may be null.
    if (Rop == BLACKNESS || Rop == WHITENESS || Rop == DSTINVERT)
        return FillRop(*D, Bounds(X, Y, Width, Height), Rop);
    DeviceContext* S = FindDC(Src);
    if (!S || Width <= 0 || Height <= 0 || SrcWidth <= 0 || SrcHeight <= 0) return false;
    // A plain copy at equal size is first offered to CopyPixels. If that declines, the general way
    // below does the same work through a temporary image.
    if (Rop == SRCCOPY && Width == SrcWidth && Height == SrcHeight &&
        CopyPixels(*D, Bounds(X, Y, Width, Height), *S, Bounds(XSrc, YSrc, SrcWidth, SrcHeight)))
        return true;
    // The pixels are copied out before the target is painted, so source and target may be the same
    // context with overlapping areas.
    QImage Pixels = SourcePixels(*S, Bounds(XSrc, YSrc, SrcWidth, SrcHeight));
    if (Pixels.isNull()) return false;
    // Scaling is done without smoothing, so no in-between colours arise: stretched from 2x2 to
    // 4x4, each pixel becomes a 2x2 block.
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
    // The colour is masked on the unscaled pixels, where it still matches exactly. Drawing with
    // SourceOver then leaves the target visible wherever a pixel was cleared.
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
    // A point outside the surface or the clip has no readable pixel. This test must come before
    // the image is read at that place.
    if (!Context->DeviceBounds().contains(P) || !Context->EffectiveClip().contains(P)) return CLR_INVALID;
    // On a surface with a ratio above 1 a logical unit covers several pixels, and the top left one
    // stands for it.
    const QPoint Pixel = DevicePixelRect(QRect(P, QSize(1, 1)), Image->devicePixelRatio()).topLeft();
    // The stored colour is scaled by its alpha, which is undone here: 0x80800000 reads as full
    // red, 255. The alpha itself is not returned.
    return FromQColor(QColor::fromRgb(qUnpremultiply(Image->pixel(Pixel))));
}

TColor SetPixel(HDC DC, int X, int Y, TColor Color) {
    DeviceContext* Context = FindDC(DC);
    if (!Context) return CLR_INVALID;
    QPainter* P = Context->Begin();
    if (!P) return CLR_INVALID;
    // Source mode makes the pixel take the colour exactly, so clNone clears it to transparent
    // instead of leaving it unchanged.
    P->setCompositionMode(QPainter::CompositionMode_Source);
    P->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The answer is the requested colour resolved to RGB, not a value read back from the surface.
    return ColorToRGB(Color);
}

} // namespace vcl
