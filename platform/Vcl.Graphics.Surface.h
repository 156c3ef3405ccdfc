// The contract between a canvas and the surface it paints on: what a TCanvas asks of
// the device context behind its handle. The canvas keeps the font, pen and brush and
// hands them over only when the surface does not hold them already; the surface
// draws with what it was handed, in logical coordinates, with the platform's pixel
// rules (right and bottom edges exclusive, lines without their last point).
//
// Surfaces are known by their handle (HDC): the backend makes its device contexts
// and attaches them here, and a test can attach a surface of its own and put a
// canvas on it. Nothing here names a backend type.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "System.h"
#include "System.Types.h"
#include "Vcl.Graphics.h"

namespace vcl {

class TCanvasSurface {
public:
    virtual ~TCanvasSurface();

    // The canvas whose font, pen and brush the surface holds now. Whoever changes the
    // surface's drawing state behind that canvas's back (a context call, a restored
    // state) forgets the owner, and the canvas hands its state over again.
    const TCanvas* StateOwner() const { return FStateOwner; }
    void SetStateOwner(const TCanvas* Canvas) { FStateOwner = Canvas; }
    void ForgetStateOwner() { FStateOwner = nullptr; }
    // The canvas that wraps this surface (FindCanvas), if any.
    TCanvas* Canvas() const { return FCanvas; }
    void SetCanvas(TCanvas* Canvas) { FCanvas = Canvas; }

    // Drawing state. The font also sets the text colour; the brush also sets the
    // background of text cells (none for a clear brush).
    virtual void SelectFont(const TFont& Font) = 0;
    virtual void SelectPen(const TPen& Pen) = 0;
    virtual void SelectBrush(const TBrush& Brush) = 0;
    virtual TPoint PenPos() const = 0;
    virtual void SetPenPos(TPoint Value) = 0;
    virtual UINT TextAlign() const = 0;

    // Lines and shapes, with the pen and brush held. LineTo moves the pen.
    virtual void LineTo(int X, int Y) = 0;
    virtual void Polyline(const std::vector<TPoint>& Points) = 0;
    virtual void Polygon(const std::vector<TPoint>& Points) = 0;
    virtual void FillRect(const TRect& Rect) = 0;
    // A one-pixel frame inside Rect in the brush colour.
    virtual void FrameRect(const TRect& Rect) = 0;
    virtual void Rectangle(const TRect& Rect) = 0;
    virtual void RoundRect(const TRect& Rect, int CornerWidth, int CornerHeight) = 0;
    virtual void Ellipse(const TRect& Rect) = 0;
    // The arc of the ellipse in Rect from the radial through Start counter-clockwise
    // to the radial through End; Pie closes it to the centre and fills it.
    virtual void Arc(const TRect& Rect, TPoint Start, TPoint End) = 0;
    virtual void Pie(const TRect& Rect, TPoint Start, TPoint End) = 0;
    virtual void DrawFocusRect(const TRect& Rect) = 0;
    virtual void GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical) = 0;
    virtual bool DrawFrameControl(TRect& Rect, UINT Type, UINT State) = 0;
    // Draws Graphic at its own size at (X, Y), blended with Opacity (0..255).
    virtual void DrawBlended(int X, int Y, TGraphic& Graphic, uint8_t Opacity) = 0;

    // Device pixels per logical pixel of the surface.
    virtual double DevicePixelRatio() const = 0;

    // Text in the font held. TextOut draws at (X, Y) by the text alignment, clipped to
    // Clip when given and with Clip filled first when Opaque. DrawText is the
    // platform's DrawText with its format flags (DT_CALCRECT only measures). TextOut
    // answers the text's width, as TextWidth measures it, whether or not it could draw.
    virtual int TextOut(int X, int Y, std::string_view Text, const TRect* Clip, bool Opaque) = 0;
    virtual int DrawText(const String& Text, TRect& Rect, UINT Flags) = 0;
    virtual int TextWidth(std::string_view Text) = 0;
    virtual int TextHeight() = 0;
    // The advance table of the font held, whose widths TextWidth adds up (see
    // TFontAdvances); it lives as long as the program.
    virtual TFontAdvances& FontAdvances() = 0;

    // The clip area (logical coordinates); Reset leaves only the surface's own bounds.
    virtual void SetClipRect(const TRect& Rect) = 0;
    virtual void ResetClipRect() = 0;

private:
    const TCanvas* FStateOwner = nullptr;
    TCanvas* FCanvas = nullptr;
};

// The surfaces' handles. Attach takes ownership and answers the handle the surface is
// known by; Destroy deletes it (false for an unknown handle). Handles are not reused.
HDC AttachSurface(std::unique_ptr<TCanvasSurface> Surface);
TCanvasSurface* FindSurface(HDC DC);
bool DestroySurface(HDC DC);

} // namespace vcl
