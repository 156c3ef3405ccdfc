// Inside the graphics backend: device contexts, bitmap objects, the font faces with
// their glyph-advance tables, and the icon table. Only the QtGraphics*/QtFonts/
// QtStockIcons sources include this header.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QtGraphics.h"
#include "QtKeptPictures.h"
#include "Vcl.Graphics.Pixels.h"
#include "Vcl.Graphics.Surface.h"

namespace vcl::qt {

// Handles are small numbers dressed as the platform's handle types.
template <typename H>
H ToHandle(uintptr_t Value) {
    if constexpr (std::is_pointer_v<H>) return reinterpret_cast<H>(Value);
    else return static_cast<H>(Value);
}
template <typename H>
uintptr_t FromHandle(H Handle) {
    if constexpr (std::is_pointer_v<H>) return reinterpret_cast<uintptr_t>(Handle);
    else return static_cast<uintptr_t>(Handle);
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

// What selects a font face: the platform's logical font.
struct FontDesc {
    std::string Name = "Tahoma";
    int Height = -11;
    uint8_t Style = 0;          // TFontStyles bits
    uint8_t Quality = fqDefault;
    uint8_t Charset = DEFAULT_CHARSET;
    bool operator==(const FontDesc&) const = default;
};
FontDesc DescribeFont(const TFont& Font);

// What a logical font resolves to: the installed family Qt draws it with, the em in
// pixels, the style, whether it is antialiased, and the charset its metrics report.
// Descriptions that resolve alike (a misspelt name falls onto the default face, a cell
// height onto the em it gives) are drawn alike and share one face.
struct FaceKey {
    std::string Family;
    int PixelSize = 11;
    uint8_t Style = 0;
    bool Antialiased = true;
    uint8_t Charset = DEFAULT_CHARSET;
    bool operator==(const FaceKey&) const = default;
};
FaceKey ResolveFace(const FontDesc& Desc);
QFont MakeQFont(const FaceKey& Key);

// A run of characters laid out with whole-pixel advances from a start of 0.
struct TextRun {
    std::u32string Text;
    std::vector<int> X;       // left edge of each character; X.size() == Text.size() + 1
    int Width() const { return X.empty() ? 0 : X.back(); }
};

// How a character is drawn, found the first time it is drawn: nothing (blanks and
// controls), one glyph of one of the face's fonts (its own or a fallback face), or,
// when the shaper makes more than one glyph of it, shaped on its own.
enum class GlyphDrawing : uint8_t { Unresolved, Nothing, Glyph, Shaped };

struct GlyphInfo {
    GlyphDrawing Drawing = GlyphDrawing::Unresolved;
    uint8_t FontSlot = 0;        // which of the face's raw fonts holds the glyph
    uint32_t Index = 0;          // the glyph in that font
    float OffsetX = 0;           // from the character's pen position on the baseline
    float OffsetY = 0;
};

struct RasterTarget;

// One face at one pixel size and style, with its metrics, its table of whole-pixel
// character advances (the font's TFontAdvances, filled as characters are met) and how
// each character is drawn. Measuring sums the advances; drawing places each
// character's glyph at exactly those positions (no kerning, no re-shaping of the run),
// so both always agree.
//
// A face lives as long as the program (documents keep its table), but what it holds of
// Qt's (its fonts and their engines, and how each character is drawn) only while it is
// among the faces used last: beyond those it lets them go and makes them again when
// next asked to draw or to measure a new character. Its metrics and the advances it
// has learnt stay, so what it answers never changes.
class FontFace : public TFontAdvances {
public:
    explicit FontFace(const FaceKey& Key);
    ~FontFace() override;
    const FaceKey& Key() const { return FKey; }
    const TTextMetric& Metrics() const { return FMetrics; }
    int UnderlinePos() const { return FUnderlinePos; }
    int StrikeOutPos() const { return FStrikeOutPos; }
    int LineWidth() const { return FLineWidth; }
    bool Underline() const { return (FKey.Style & (1u << fsUnderline)) != 0; }
    bool StrikeOut() const { return (FKey.Style & (1u << fsStrikeOut)) != 0; }

    // Draws the run's characters (no lines) with the baseline at Y, the run starting
    // at X, in Color: one glyph run per font the glyphs come from.
    void DrawGlyphs(QPainter& Painter, const TextRun& Run, int X, int Y, const QColor& Color,
                    const RasterTarget* Target);
    // The same for UTF-8 text in two steps, without laying the run out first: the
    // glyphs are gathered (the answer is the text's width, the sum of its advances, or
    // -1 where a character must be shaped on its own: then draw a laid-out run), then
    // drawn by DrawBatches.
    int BatchUtf8(std::string_view Text, int X, int Y);
    void DrawBatches(QPainter& Painter, const QColor& Color, const RasterTarget* Target);

protected:
    int MeasureAdvance(char32_t C) override;

private:
    struct Engines;
    Engines& Held();   // made again if let go; marks the face used
    void ReleaseEngines();
    const GlyphInfo& DrawableGlyph(Engines& E, char32_t C);
    void ResolveDrawing(Engines& E, char32_t C, GlyphInfo& Info);
    int FontSlot(Engines& E, const QRawFont& Font);
    void ClearBatches(Engines& E);
    void AddToBatch(Engines& E, const GlyphInfo& Info, int X, int Y);

    FaceKey FKey;
    TTextMetric FMetrics;
    int FUnderlinePos = 1;
    int FStrikeOutPos = 3;
    int FLineWidth = 1;
    std::unique_ptr<Engines> FEngines;
    uint64_t FLastUse = 0;
};

// The pixels of the image a painter paints on, for painting into them directly: only
// where the painter paints straight onto an unshared premultiplied image at a whole
// device scale with a whole-pixel offset, so the result is the painter's to the pixel.
struct RasterTarget {
    QImage* Image = nullptr;
    QRgb* Bits = nullptr;
    int Stride = 0;                  // in pixels
    int Scale = 1, Dx = 0, Dy = 0;   // device = logical * Scale + (Dx, Dy)
    std::vector<QRect> Clip;         // device pixels the painter may paint
};
std::optional<RasterTarget> StraightRasterTarget(QPainter& Painter);

// Draws glyph runs on a painter; on a raster image that is painted straight (whole
// pixel positions, no rotation, opaque pen) each glyph landing on a flat background is
// copied from how Qt blended it there before (QtGlyphComposer.cpp); every other glyph
// is Qt's, in the run's order, so the pixels are the same either way.
class GlyphComposer {
public:
    // Glyphs in Color; the painter's pen is set to it only where Qt draws. Target is
    // the painter's (StraightRasterTarget), if any.
    GlyphComposer(QPainter& Painter, const QColor& Color, const RasterTarget* Target);
    // The glyphs of one of a face's raw fonts (Slot), at the given positions. Face is a
    // number the face draws that font's glyphs under, never reused for another font.
    void Draw(uint64_t Face, int Slot, const QRawFont& Font, const quint32* Indexes, const QPointF* Positions,
              int Count);

private:
    QPainter& FPainter;
    QColor FColor;
    bool FPenSet = false;
    const RasterTarget* FTarget = nullptr;   // none: Qt draws every glyph
    QRgb FPen = 0;
    bool FAntialiased = true;
};

// Forgets how the glyphs drawn under a face's number blend (its fonts are let go).
void ForgetComposedGlyphs(uint64_t Face);

// The shared face a description resolves to (made on first use, kept for the
// program's life).
FontFace* FindFontFace(const FontDesc& Desc);

// Tab stops every TabWidth pixels (counted from the run's start) when TabWidth > 0.
void LayoutRun(FontFace& Face, const std::u32string& Text, int TabWidth, TextRun& Run);
int MeasureUtf8(FontFace& Face, std::string_view Text);
std::u32string DecodeUtf8(std::string_view Text);
// Draws Run with its baseline at Y, starting at X. Underline flags per character
// (the "&" prefix) may be given; the face's own underline/strike-out are drawn too.
// Target is the painter's pixels where it paints straight (StraightRasterTarget).
void DrawRun(QPainter& Painter, FontFace& Face, const TextRun& Run, int X, int Y, const QColor& Color,
             const RasterTarget* Target, const std::vector<bool>* Underlined = nullptr);
// The face's own underline and strike-out of a run Width wide.
void DrawLines(QPainter& Painter, FontFace& Face, int X, int Y, int Width, const QColor& Color);

// ---------------------------------------------------------------------------
// Bitmaps and device contexts
// ---------------------------------------------------------------------------

struct DeviceContext;

// The pixel buffer behind a bitmap handle (QtGraphicsBitmap.cpp).
struct GdiBitmap final : TPixelBuffer {
    QImage Image;
    DeviceContext* SelectedInto = nullptr;
    bool OwnedByGraphic = false;     // a TBitmap's own handle: DeleteObject refuses it
    HBITMAP Handle = nullptr;        // its own handle, for answering what a context held

    // The image with every painting on it ended, so that it may be read or replaced whole.
    QImage& Finished() const;
    void Replace(QImage Value);      // premultiplied

    bool Empty() const override { return Image.isNull(); }
    TSize Size() const override;
    double Ratio() const override { return Image.devicePixelRatio(); }
    bool HasAlpha() const override { return Image.hasAlphaChannel(); }
    void SetOwnedByGraphic(bool Value) override { OwnedByGraphic = Value; }
    void Resize(int Width, int Height, double Ratio) override;
    void Reback(double Ratio) override;
    void MakeOpaque() override;
    void Assign(const TPixelBuffer& Source) override;
    void AssignIcon(HICON Icon) override;
    int ScanLineCount() const override;
    void* ScanLine(int Row) override;
    TColor Pixel(int X, int Y) const override;
    void SetPixel(int X, int Y, TColor Value) override;
    bool Load(const std::vector<uint8_t>& Data) override;
    bool LoadShared(const std::vector<uint8_t>& Data) override;
    std::vector<uint8_t> Save(const char* Format, bool Opaque) const override;
    void Draw(HDC DC, const TRect& Dest, std::optional<TColor> Transparent) const override;
    HICON CreateIcon(std::optional<TColor> Transparent) const override;
};
GdiBitmap* FindBitmap(HBITMAP Handle);
HBITMAP NewBitmapHandle(QImage Image, bool OwnedByGraphic);
void FreeBitmapHandle(HBITMAP Handle);
// Ends any painting on the bitmap so that its image may be replaced or read whole.
void ReleaseBitmapPainter(GdiBitmap& Bitmap);
// A new image of Width x Height (clamped to 0) filled white, as new bitmaps start.
QImage WhiteImage(int Width, int Height);

struct PenDesc {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};
struct BrushDesc {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct DcState {
    TPoint Origin;                   // the window origin: logical Origin is device (0,0)
    QRegion Clip;                    // in device coordinates
    bool HasClip = false;
    UINT TextAlign = TA_LEFT | TA_TOP;
    TColor TextColor = clBlack;
    TColor BkColor = clWhite;
    int BkMode = OPAQUE;
    FontDesc Font;
    PenDesc Pen;
    BrushDesc Brush;
    TPoint PenPos;
};

// A device context: the canvas surface of the Qt backend. It paints on a selected
// bitmap (a memory context) or through a bound painter.
struct DeviceContext final : TCanvasSurface {
    ~DeviceContext() override;

    // Painting target: a selected bitmap (memory context) or a bound painter.
    GdiBitmap* Bitmap = nullptr;
    HBITMAP DefaultBitmap = nullptr;        // the 1x1 bitmap a memory context starts with
    QPainter* External = nullptr;
    QPaintDevice* ExternalDevice = nullptr;
    QTransform BaseTransform;
    QRegion BaseClip;
    bool BaseHasClip = false;
    std::unique_ptr<QPainter> OwnPainter;
    // The origin and clip the own painter was last set up for: nobody else paints with
    // it, so while they hold, Begin need not set them again.
    bool OwnPainterPlaced = false;
    TPoint PlacedOrigin;
    bool PlacedHasClip = false;
    QRegion PlacedClip;
    // The own painter's pixels, found once while it stays placed.
    std::optional<RasterTarget> KnownTarget;
    bool KnownTargetHolds = false;

    DcState State;
    std::vector<DcState> Saved;
    FontFace* Face = nullptr;
    FontDesc FaceDesc;   // the font Face was found for

    FontFace& CurrentFace();
    // The painter set up for the current origin, clip and pen mode; nullptr when the
    // context has nowhere to paint.
    QPainter* Begin();
    // Narrows the painter's clip for one drawing (Begin sets it afresh afterwards).
    void IntersectPainterClip(QPainter& Painter, const QRect& Rect);
    void EndOwnPainter();
    // StraightRasterTarget of the painter Begin gave.
    const RasterTarget* PaintableTarget(QPainter& Painter);
    // The transform from logical to device coordinates.
    QTransform Transform() const;
    QRect DeviceBounds() const;             // the surface's extent, in logical pixels
    qreal Ratio() const;                    // the surface's device pixel ratio
    // The pixels that can be read back (the bitmap, or the bound QImage).
    const QImage* ReadableImage() const;
    QRegion EffectiveClip() const;          // device coordinates
    QRect LogicalToDevice(const TRect& Rect) const;
    TRect DeviceToLogical(const QRect& Rect) const;

    // The canvas surface (QtGraphicsDC.cpp, QtGraphicsShapes.cpp, QtGraphicsText.cpp).
    void SelectFont(const TFont& Font) override;
    void SelectPen(const TPen& Pen) override;
    void SelectBrush(const TBrush& Brush) override;
    TPoint PenPos() const override { return State.PenPos; }
    void SetPenPos(TPoint Value) override { State.PenPos = Value; }
    UINT TextAlign() const override { return State.TextAlign; }
    void LineTo(int X, int Y) override;
    void Polyline(const std::vector<TPoint>& Points) override;
    void Polygon(const std::vector<TPoint>& Points) override;
    void FillRect(const TRect& Rect) override;
    void FrameRect(const TRect& Rect) override;
    void Rectangle(const TRect& Rect) override;
    void RoundRect(const TRect& Rect, int CornerWidth, int CornerHeight) override;
    void Ellipse(const TRect& Rect) override;
    void Arc(const TRect& Rect, TPoint Start, TPoint End) override;
    void Pie(const TRect& Rect, TPoint Start, TPoint End) override;
    void DrawFocusRect(const TRect& Rect) override;
    void GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical) override;
    bool DrawFrameControl(TRect& Rect, UINT Type, UINT FrameState) override;
    void DrawBlended(int X, int Y, TGraphic& Graphic, uint8_t Opacity) override;
    double DevicePixelRatio() const override { return Ratio(); }
    int TextOut(int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque) override;
    int DrawText(const String& Text, TRect& Rect, UINT Flags) override;
    int TextWidth(std::string_view Text) override;
    int TextHeight() override { return CurrentFace().Metrics().tmHeight; }
    TFontAdvances& FontAdvances() override { return CurrentFace(); }
    void SetClipRect(const TRect& Rect) override;
    void ResetClipRect() override;
};

// The context behind a handle; nullptr for an unknown handle or another kind of surface.
DeviceContext* FindDC(HDC DC);
HDC NewDC(std::unique_ptr<DeviceContext> Context);
// Selects Bitmap (nullptr: none) into the memory context DC, ending DC's painting on
// the bitmap it held.
void SelectBitmap(DeviceContext& DC, GdiBitmap* Bitmap);

// Text, frame controls and focus rectangles on a context (logical coordinates).
int DcDrawText(DeviceContext& DC, const String& Text, int Count, TRect& Rect, UINT Flags);
bool DcTextOut(DeviceContext& DC, int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque,
               int* Width = nullptr);
bool DcDrawFrameControl(DeviceContext& DC, TRect& Rect, UINT Type, UINT State);
bool DcDrawFocusRect(DeviceContext& DC, const TRect& Rect);

// Shape drawing on a context, in logical coordinates (pen and brush of the context).
void DcFillRect(DeviceContext& DC, const TRect& Rect, const QColor& Color);
void DcDrawImage(DeviceContext& DC, const QRect& Dest, const QImage& Image, const QRect& Source,
                 QPainter::CompositionMode Mode, bool Smooth);
// A copy at one size between surfaces of one ratio, row by row into the target's
// pixels (QtRasterTarget.cpp); false when the painter must draw it instead.
bool CopyPixels(DeviceContext& Dest, const TRect& To, DeviceContext& Src, const TRect& From);
// Copies the pixels of Source from SourceAt on into the target's pixels at Area (device
// pixels), as far as the painter's clip lets it paint.
void CopyIntoTarget(const RasterTarget& Target, const QRect& Area, const QImage& Source, QPoint SourceAt = {});
// Draws a figure that Paint draws on a painter placed as the context's, pen and brush
// its own, by copying a picture of it kept per shape (Shape: its kind and geometry),
// size, pen, brush, scale and background, where that background is flat under its
// Bounds and the copy has the pixels of painting it in place (QtKeptFigures.cpp);
// false when the context's painter must draw it.
bool DrawKeptFigure(DeviceContext& DC, const TRect& Bounds, PictureKey Shape,
                    const std::function<void(QPainter&)>& Paint);
// Whether figures are painted straight into the pixels where that gives the painter's
// result (SetStraightFigures).
extern bool GStraightFigures;

// Image helpers.
QImage MaskColor(const QImage& Source, TColor Transparent);
QImage ToPremultiplied(QImage Image);
QImage LoadImageData(const QByteArray& Data);       // null image when unreadable
// The best image of an .ico file for Width x Height (0: the largest); null when unreadable.
QImage LoadIcoData(const QByteArray& Data, int Width, int Height);
QByteArray SaveIcoData(const QImage& Image);

// Icons.
struct IconData {
    QImage Image;
    bool Shared = false;
    // A stock icon is drawn anew at the device size of a finer surface.
    std::optional<TStockIcon> Stock;
};
IconData* FindIcon(HICON Icon);

} // namespace vcl::qt
