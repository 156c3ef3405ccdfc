// The platform's Vcl.Graphics unit: colours, fonts, pens, brushes, the canvas,
// graphics (bitmaps, icons, PNG images, pictures), stock icons and the device-context
// calls the pack makes on a canvas handle.
//
// Every drawing surface is a device context (HDC). A TCanvas wraps one: before each
// operation it hands its Font, Pen and Brush to the context, as the platform's canvas
// does. The free GDI-style functions (DrawText, GetTextMetrics, BitBlt, ...) work on
// the context with whatever it currently holds.
//
// Text is measured and drawn from the same per-font table of whole-pixel glyph
// advances, so the width a measurement reports is exactly the width drawing uses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "System.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Winapi.Windows.h"
#include "Vcl.Graphics.Advances.h"

namespace vcl {

class TCanvas;
class TCanvasSurface;
class TBitmap;
class TIcon;
class TGraphic;

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

// Indices of the system colours (clBtnFace = $FF000000 | COLOR_BTNFACE).
enum : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30, COLOR_ENDCOLORS = 30
};

// Answers the RGB value ($00BBGGRR) of system colour Index (0..30).
using TSystemColorProvider = std::function<TColor(int Index)>;

// Installs the provider that resolves system colours (the style engine installs the
// active style's); an empty function restores the classic light palette.
void SetSystemColorProvider(TSystemColorProvider Provider);
// The classic light palette (clBtnFace $F0F0F0, clWindow $FFFFFF, clHighlight $D77800...).
TColor DefaultSystemColor(int Index);
// The RGB value of a system colour index through the current provider.
TColor GetSysColor(int Index);
// System colours resolved to RGB; every other value is returned unchanged (clNone too).
TColor ColorToRGB(TColor Color);

// ---------------------------------------------------------------------------
// Fonts, pens, brushes
// ---------------------------------------------------------------------------

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle, uint8_t>;

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset OEM_CHARSET = 255;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
enum TFontQuality : uint8_t {
    fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural
};
using TFontName = String;

// The screen's pixels per inch that new fonts take for Size (default 96). The
// application's Screen installs its own answer.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInchProvider(std::function<int()> Provider);

// Base of fonts, pens and brushes: a change notification.
class TGraphicsObject : public TPersistent {
public:
    VCL_CLASS(TGraphicsObject, TPersistent)
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Changed();

private:
    TNotifyEvent FOnChange;
};

class TFont : public TGraphicsObject {
public:
    TFont();
    VCL_CLASS(TFont, TGraphicsObject)
    void Assign(TPersistent* Source) override;

    const TFontName& Name() const { return FName; }
    void SetName(const TFontName& Value);
    // Negative: the character height in pixels (without internal leading);
    // positive: the cell height (with internal leading); 0: the default height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // Points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch, rounded.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int Orientation() const { return FOrientation; }   // tenths of a degree
    void SetOrientation(int Value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);

    // True when both describe the same face, height, style, charset and colour.
    bool IsEqual(const TFont& Other) const;

private:
    TFontName FName = "Tahoma";
    int FHeight;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
    TFontQuality FQuality = fqDefault;
    int FPixelsPerInch;
};

enum TPenStyle : uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
enum TPenMode : uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
public:
    VCL_CLASS(TPen, TGraphicsObject)
    void Assign(TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

enum TBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    VCL_CLASS(TBrush, TGraphicsObject)
    void Assign(TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);     // a colour other than clNone makes a clear brush solid
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// ---------------------------------------------------------------------------
// Device-context constants
// ---------------------------------------------------------------------------

// Text alignment (SetTextAlign).
constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr UINT TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT GDI_ERROR = 0xFFFFFFFFu;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations for BitBlt / CopyMode.
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
                MERGECOPY = 0x00C000CA, PATCOPY = 0x00F00021;
using TCopyMode = DWORD;

// DrawFrameControl.
constexpr UINT DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4, DFC_POPUPMENU = 5;
constexpr UINT DFCS_BUTTONCHECK = 0x0000, DFCS_BUTTONRADIOIMAGE = 0x0001,
               DFCS_BUTTONRADIOMASK = 0x0002, DFCS_BUTTONRADIO = 0x0004,
               DFCS_BUTTON3STATE = 0x0008, DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100, DFCS_PUSHED = 0x0200, DFCS_CHECKED = 0x0400,
               DFCS_TRANSPARENT = 0x0800, DFCS_HOT = 0x1000, DFCS_ADJUSTRECT = 0x2000,
               DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000;

// GetDeviceCaps.
constexpr int HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90;

// DrawIconEx.
constexpr UINT DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3, DI_COMPAT = 4, DI_DEFAULTSIZE = 8;

// Text metrics of the font selected into a device context, in pixels.
struct TTextMetric {
    int tmHeight = 0;            // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;   // tmHeight - the character height
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 400;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 96;
    int tmDigitizedAspectY = 96;
    char16_t tmFirstChar = 32;
    char16_t tmLastChar = 0xFFFC;
    char16_t tmDefaultChar = 0x1F;
    char16_t tmBreakChar = 32;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = DEFAULT_CHARSET;
};
using TEXTMETRIC = TTextMetric;

enum TTextFormats : uint8_t {
    tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis,
    tfExpandTabs, tfExternalLeading, tfLeft, tfModifyString, tfNoClip, tfNoPrefix,
    tfRight, tfRtlReading, tfSingleLine, tfTop, tfVerticalCenter, tfWordBreak,
    tfHidePrefix, tfNoFullWidthCharBreak, tfPrefixOnly, tfTabStop, tfWordEllipsis,
    tfComposited
};
using TTextFormat = Set<TTextFormats, uint32_t>;
// The DT_* flags of a text format.
UINT TextFormatFlags(TTextFormat Format);

// ---------------------------------------------------------------------------
// Device contexts (the handle-level calls)
// ---------------------------------------------------------------------------

using HGDIOBJ = void*;
using HANDLE = void*;

// A memory device context holding a 1x1 bitmap; DeleteDC frees it. DC is ignored.
HDC CreateCompatibleDC(HDC DC);
bool DeleteDC(HDC DC);
// A new bitmap object of Width x Height (white); DeleteObject frees it.
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height);
// Selects a bitmap into a memory context; answers the previously selected one.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
bool DeleteObject(HGDIOBJ Object);
int GetDeviceCaps(HDC DC, int Index);
int SaveDC(HDC DC);
bool RestoreDC(HDC DC, int SavedDC);   // -1 restores the last saved state
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old);
bool GetWindowOrgEx(HDC DC, TPoint* Origin);
// Moves the origin so that logical (0,0) lands DX, DY further.
void MoveWindowOrg(HDC DC, int DX, int DY);
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int GetClipBox(HDC DC, TRect* Rect);
// Region-kind results of the clip calls.
constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = 0;

UINT SetTextAlign(HDC DC, UINT Align);
UINT GetTextAlign(HDC DC);
TColor SetTextColor(HDC DC, TColor Color);
TColor GetTextColor(HDC DC);
TColor SetBkColor(HDC DC, TColor Color);
TColor GetBkColor(HDC DC);
int SetBkMode(HDC DC, int Mode);
int GetBkMode(HDC DC);
bool GetTextMetrics(HDC DC, TTextMetric& Metric);
bool GetTextExtentPoint32(HDC DC, const String& Text, TSize& Size);
// DrawText of the platform: Count -1 takes the whole text. Answers the text height.
int DrawText(HDC DC, const String& Text, int Count, TRect* Rect, UINT Format);
bool TextOut(HDC DC, int X, int Y, const String& Text);
// Text drawing copies a glyph it has blended before onto the same flat background, in
// the same colour and at the same scale, rather than blending it again; the pixels are
// the same either way. Off, every glyph is blended anew (to compare the two).
void SetGlyphReuse(bool Enabled);
// Antialiased rounded rectangles and ellipses are copied from a picture drawn once per
// shape, size, pen, brush and flat background colour, and a focus rectangle's dots are
// inverted in the pixels directly, and a self-painting control's picture is blended
// into its window's pixels directly, wherever that gives the very pixels of the
// painter's own drawing. Off, the painter draws every figure (to compare the two).
void SetStraightFigures(bool Enabled);
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, DWORD Rop);
bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, DWORD Rop);
// Whether the context paints into pixels that a copy at one size moves unchanged, to a
// memory bitmap and back: a 32-bit premultiplied image at one device pixel per logical
// pixel, placed by whole pixels. Drawing there gives the pixels that drawing into a
// bitmap holding a copy of them and copying it back gives, so painting that would
// buffer may draw in place. SetPaintInPlace(false) answers no for every context (to
// compare the two).
bool PaintsPlainPixels(HDC DC);
void SetPaintInPlace(bool Enabled);
// Copies with every pixel of colour Transparent left out.
bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int SrcWidth, int SrcHeight, TColor Transparent);
bool DrawFrameControl(HDC DC, TRect& Rect, UINT Type, UINT State);
bool DrawFocusRect(HDC DC, const TRect& Rect);
TColor GetPixel(HDC DC, int X, int Y);   // CLR_INVALID outside the surface
TColor SetPixel(HDC DC, int X, int Y, TColor Color);
constexpr TColor CLR_INVALID = TColorValue(0xFFFFFFFF);
// A context for the screen: measuring only (like a memory context). ReleaseDC frees it.
HDC GetScreenDC();
// The canvas that currently wraps a context, if any.
TCanvas* FindCanvas(HDC DC);

// ---------------------------------------------------------------------------
// TCanvas
// ---------------------------------------------------------------------------

enum TCanvasStates : uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = Set<TCanvasStates, uint8_t>;
enum TFillStyle : uint8_t { fsSurface, fsBorder };

class TCanvas : public TPersistent {
public:
    // A canvas without a context: measuring works (on a private memory context that is
    // made on first use), drawing goes nowhere until a handle is set.
    TCanvas();
    ~TCanvas() override;
    VCL_CLASS(TCanvas, TPersistent)

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPoint PenPos() const;
    void SetPenPos(TPoint Value);
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    int TextFlags() const { return FTextFlags; }
    void SetTextFlags(int Value) { FTextFlags = Value; }

    // The device context; a canvas without one makes a memory context on demand
    // (so Handle() is never 0 and measuring never needs a window).
    HDC Handle();
    void SetHandle(HDC Value);
    // The surface behind the handle, holding the canvas's font, pen and brush; nullptr
    // when the handle names no surface.
    TCanvasSurface* Surface();
    bool HandleAllocated() const { return FHandle != nullptr; }
    TCanvasState State() const { return FState; }
    void Lock() {}
    void Unlock() {}
    void Refresh();          // re-selects font, pen and brush into the context

    // Lines and shapes. Rectangles are right/bottom exclusive as on the platform.
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const std::vector<TPoint>& Points);
    void Polygon(const std::vector<TPoint>& Points);
    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void RoundRect(const TRect& Rect, int CX, int CY) {
        RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, CX, CY);
    }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void DrawFocusRect(const TRect& Rect);
    // Fills Rect in colour bands from From to To; Vertical changes the colour from
    // top to bottom.
    void GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical);
    bool DrawFrameControl(TRect& Rect, UINT Type, UINT State);

    // Device pixels per logical pixel of the surface the canvas paints on (1 for a
    // canvas without a surface).
    double DevicePixelRatio();

    // Pixels.
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);

    // Text. TextOut honours the text alignment (SetTextAlign) and moves PenPos to the
    // end of the text; an opaque (solid) brush paints the text cell first.
    void TextOut(int X, int Y, std::string_view Text);
    void TextRect(const TRect& Rect, int X, int Y, const String& Text);
    void TextRect(TRect& Rect, String& Text, TTextFormat TextFormat = {});
    int TextWidth(const String& Text);
    // The advances of the canvas's current font: a table shared by every canvas with
    // that font, valid for the program's life (see TFontAdvances for what it promises).
    TFontAdvances& FontAdvances();
    int TextHeight(const String& Text);
    TSize TextExtent(const String& Text);
    int DrawText(const String& Text, TRect& Rect, UINT Flags);
    bool GetTextMetrics(TTextMetric& Metric);
    UINT SetTextAlign(UINT Align);
    UINT GetTextAlign();

    // Clipping (in logical coordinates).
    TRect ClipRect();
    void SetClipRect(const TRect& Rect);       // replaces the clip area
    void IntersectClipRect(const TRect& Rect);
    void ExcludeClipRect(const TRect& Rect);
    void ResetClipRect();                      // no clipping beyond the surface

    // Copies and graphics.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);
    void TransparentBlt(const TRect& Dest, TCanvas* Source, const TRect& SourceRect, TColor Transparent);
    void Draw(int X, int Y, TGraphic* Graphic);
    void Draw(int X, int Y, TGraphic* Graphic, uint8_t Opacity);
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
    virtual void CreateHandle();      // makes the private memory context
    // Hands font, pen and brush to the surface unless it holds them already.
    void RequiredState(TCanvasSurface& Surface);
    void Changing();
    void Changed();

private:
    void DeselectHandles();
    void FontChanged();
    void PenChanged();
    void BrushChanged();

    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    HDC FHandle = nullptr;
    HDC FOwnDC = nullptr;           // the private memory context, when made
    TCanvasState FState;
    TCopyMode FCopyMode = SRCCOPY;
    int FTextFlags = 0;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

// Binds a canvas to a device context for one paint, with the control's font; the canvas
// lets go of the context however the paint ends.
class TCanvasPaintScope {
public:
    TCanvasPaintScope(TCanvas* Canvas, HDC DC, TFont* Font) : FCanvas(Canvas) {
        FCanvas->SetHandle(DC);
        try {
            FCanvas->Font()->Assign(Font);
        } catch (...) {
            FCanvas->SetHandle(nullptr);
            throw;
        }
    }
    ~TCanvasPaintScope() { FCanvas->SetHandle(nullptr); }
    TCanvasPaintScope(const TCanvasPaintScope&) = delete;
    TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;

private:
    TCanvas* FCanvas;
};

// The height of a line of text in Font (the text height of "0"), as controls measure
// their captions and headers.
int FontLineHeight(const TFont* Font);

// A free form of TCanvas::GradientFill.
void GradientFillCanvas(TCanvas* Canvas, TColor FromColor, TColor ToColor, const TRect& Rect,
                        bool Vertical);

} // namespace vcl

#include "Vcl.Graphics.Pictures.h"

namespace vcl::qt {
// Creates the Qt GUI application graphics needs (offscreen when no platform is set)
// unless one exists; the application's Initialize creates the real one first.
void EnsureGuiApplication();
} // namespace vcl::qt
