// The graphics bridge for the other backend files: how a TCanvas paints through a
// QPainter, how platform colours, fonts, bitmaps and icons become Qt values, and the
// application object graphics needs. Only platform/qt/ includes this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "Vcl.Graphics.h"

namespace vcl::qt {

// Creates a QApplication on the offscreen platform when no Qt GUI application
// exists yet (fonts and pixmaps need one). The application's Initialize creates the
// real one first; tests that run without it call this. Safe to call repeatedly.
void EnsureGuiApplication();

// Binds Canvas to Painter, which paints on Device: until EndCanvas, every canvas
// operation goes through Painter with the painter's current transform and clip as
// the canvas's origin and clip area. When Device is a QImage, reading from the
// canvas (Pixels, CopyRect from it) reads what has been painted so far. The canvas's
// previous handle is restored by EndCanvas. Bindings nest per canvas.
void BeginCanvas(TCanvas& Canvas, QPainter* Painter, QPaintDevice* Device);
void EndCanvas(TCanvas& Canvas);

// RAII form of BeginCanvas/EndCanvas.
class CanvasBinding {
public:
    CanvasBinding(TCanvas& Canvas, QPainter* Painter, QPaintDevice* Device)
        : FCanvas(Canvas) { BeginCanvas(Canvas, Painter, Device); }
    ~CanvasBinding() { EndCanvas(FCanvas); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    TCanvas& FCanvas;
};

// Colours: system colours resolved through the active provider; clNone and
// clDefault give a transparent colour.
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

// The Qt font that draws Font (face resolved to an installed one, pixel size from
// the platform's height rule, hinting and kerning as the canvas uses them).
QFont ToQFont(const TFont& Font);
// Registers the bundled/installed faces and the platform's face substitutions once.
void EnsureFontsRegistered();
// The installed family that a platform face name draws with ("Segoe UI" -> "Tahoma").
QString ResolveFontFamily(const String& Name);

// The bitmap's pixels (Format_ARGB32_Premultiplied). Painting on the image directly
// is allowed while no canvas operation is in progress.
QImage& BitmapImage(TBitmap& Bitmap);
const QImage& BitmapImage(const TBitmap& Bitmap);
// The image of a bitmap handle (TBitmap::Handle, CreateCompatibleBitmap); nullptr
// for an unknown handle.
QImage* BitmapHandleImage(HBITMAP Handle);

// The pixels of the bitmap a canvas paints on, where a picture of Logical's size
// rendered straight into them at Logical's place comes out as drawing it there would:
// the bitmap's own context, unclipped and unmoved, premultiplied, of a whole ratio,
// holding all of Logical. nullptr elsewhere (QtRasterTarget.cpp).
QImage* StraightBitmapPixels(HDC DC, const QRect& Logical);

// The image of an icon handle; nullptr for an unknown handle.
const QImage* IconImage(HICON Icon);
QPixmap IconPixmap(HICON Icon);
QIcon IconToQIcon(HICON Icon);
QPixmap IconPixmap(const TIcon& Icon);
// A new icon handle holding a copy of Image; the caller owns it.
HICON CreateIconFromImage(const QImage& Image);

// Device pixel ratios (platform/qt/QtPixelRatio.cpp). An image of ratio R holds
// R x R pixels per logical pixel; a painter on it paints in logical coordinates.
// A ratio out of the range screens use (1/4 to 8), or not a number, reads as 1.
qreal SaneRatio(qreal Ratio);
QImage NewRatioImage(QSize Logical, qreal Ratio);      // ARGB32 premultiplied, not filled
QSize LogicalSize(const QImage& Image);
QSize LogicalSize(const QPaintDevice& Device);
// The smallest rectangle of device pixels that covers Logical at Ratio.
QRect DevicePixelRect(const QRect& Logical, qreal Ratio);
QRectF LogicalRectF(const QRect& Device, qreal Ratio);
// The ratio of the surface Painter paints on (a widget's screen, an image's own).
qreal PaintRatio(const QPainter& Painter);
// Draws the part Area (logical) of Image with its pixels unscaled on a painter of
// the same ratio.
void PresentImage(QPainter& Painter, const QRect& Area, const QImage& Image);
// Blends the device pixels Pixels of Image (premultiplied) over what Painter paints on,
// pixel for pixel into its image as the painter's source-over would, within the
// painter's clip; false where the painter must draw it (QtRasterTarget.cpp).
bool BlendStraight(QPainter& Painter, const QRect& Pixels, const QImage& Image);

// Draws stock icon Kind into a Size x Size image (transparent background).
QImage RenderStockIcon(TStockIcon Kind, int Size);

} // namespace vcl::qt
