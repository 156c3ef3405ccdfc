// The shapes of the Qt canvas surface: lines, rectangles, ellipses, arcs and fills
// with the platform's pixel rules (right/bottom exclusive, lines without their last
// point), in the context's pen and brush.
#include <cmath>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include "QtGraphicsPrivate.h"

namespace vcl::qt {

namespace {

Qt::PenStyle QtPenStyle(TPenStyle Style) {
    switch (Style) {
    case psDash: return Qt::DashLine;
    case psDot:
    case psAlternate: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle Style) {
    switch (Style) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Applies the pen mode as a raster operation; false when nothing is to be drawn.
bool ApplyPenMode(QPainter& P, TPenMode Mode, QColor& Color) {
    switch (Mode) {
    case pmNop: return false;
    case pmBlack: Color = Qt::black; break;
    case pmWhite: Color = Qt::white; break;
    case pmNot: P.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case pmXor: P.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case pmNotXor: P.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case pmNotCopy: P.setCompositionMode(QPainter::RasterOp_NotSource); break;
    case pmMerge: P.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case pmMask: P.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case pmNotMerge: P.setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination); break;
    case pmNotMask: P.setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case pmMaskPenNot: P.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case pmMaskNotPen: P.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination); break;
    case pmMergePenNot: P.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
    case pmMergeNotPen: P.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
    default: break;
    }
    return true;
}

bool PenPaints(const PenDesc& Pen) { return Pen.Style != psClear && Pen.Color != clNone; }

QPen ShapePen(const PenDesc& Pen, const QColor& Color) {
    QPen QtPen(Color, std::max(1, Pen.Width), QtPenStyle(Pen.Style), Qt::SquareCap, Qt::MiterJoin);
    if (Pen.Width <= 1) QtPen.setCosmetic(true);
    return QtPen;
}

// The painter with the context's pen set; nullptr when the pen draws nothing.
QPainter* PenPainter(DeviceContext& DC) {
    const PenDesc& Pen = DC.State.Pen;
    if (!PenPaints(Pen)) return nullptr;
    QPainter* P = DC.Begin();
    if (!P) return nullptr;
    QColor Color = ToQColor(Pen.Color);
    if (!ApplyPenMode(*P, Pen.Mode, Color)) return nullptr;
    P->setPen(ShapePen(Pen, Color));
    return P;
}

bool BrushPaints(const BrushDesc& Brush) { return Brush.Style != bsClear && Brush.Color != clNone; }

QBrush QtBrush(const BrushDesc& Brush) {
    QBrush Result(ToQColor(Brush.Color), QtBrushStyle(Brush.Style));
    return Result;
}

// The end point moved back one pixel along the line: lines leave out their last point.
QPoint LineEnd(QPoint From, QPoint To) {
    int DX = To.x() - From.x();
    int DY = To.y() - From.y();
    int Steps = std::max(std::abs(DX), std::abs(DY));
    if (Steps <= 1) return From;
    return QPoint(From.x() + static_cast<int>(std::lround(DX * (Steps - 1.0) / Steps)),
                  From.y() + static_cast<int>(std::lround(DY * (Steps - 1.0) / Steps)));
}

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// Converts angles of the platform's radial points to Qt's start/span (1/16 degrees).
int AngleOf(const QRectF& Box, int X, int Y) {
    double A = std::atan2(-(Y - Box.center().y()), X - Box.center().x()) * 180.0 / M_PI;
    if (A < 0) A += 360;
    return static_cast<int>(std::lround(A * 16));
}

// The outline of a figure bounded by (X1, Y1)-(X2, Y2): pixel centres, the right and
// bottom edges excluded as the platform draws them.
QRectF FigureBox(const TRect& R) { return QRectF(R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1); }

// Start and span (in 1/16 degree, counter-clockwise) of the arc from the radial through
// (X3, Y3) to the radial through (X4, Y4).
std::pair<int, int> ArcAngles(const QRectF& Box, int X3, int Y3, int X4, int Y4) {
    const int Start = AngleOf(Box, X3, Y3);
    int Span = AngleOf(Box, X4, Y4) - Start;
    if (Span <= 0) Span += 360 * 16;
    return {Start, Span};
}

} // namespace

// ---------------------------------------------------------------------------
// Lines and shapes
// ---------------------------------------------------------------------------

void DeviceContext::LineTo(int X, int Y) {
    QPoint From(State.PenPos.X, State.PenPos.Y);
    QPoint To(X, Y);
    if (QPainter* P = PenPainter(*this); P && From != To) {
        if (State.Pen.Width <= 1) P->drawLine(From, LineEnd(From, To));
        else P->drawLine(From, To);
    }
    State.PenPos = TPoint(X, Y);
}

void DeviceContext::Polyline(const std::vector<TPoint>& Points) {
    if (Points.size() < 2) return;
    if (QPainter* P = PenPainter(*this)) {
        QPolygon Line;
        for (const TPoint& Pt : Points) Line << QPoint(Pt.X, Pt.Y);
        if (State.Pen.Width <= 1) Line.last() = LineEnd(Line[Line.size() - 2], Line.last());
        P->drawPolyline(Line);
    }
}

void DeviceContext::Polygon(const std::vector<TPoint>& Points) {
    if (Points.size() < 2) return;
    QPolygon Shape;
    for (const TPoint& Pt : Points) Shape << QPoint(Pt.X, Pt.Y);
    if (BrushPaints(State.Brush)) {
        if (QPainter* P = Begin()) {
            P->setBrush(QtBrush(State.Brush));
            P->drawPolygon(Shape, Qt::OddEvenFill);
        }
    }
    if (QPainter* P = PenPainter(*this)) P->drawPolygon(Shape);
}

void DeviceContext::FillRect(const TRect& Rect) {
    if (Rect.IsEmpty() || !BrushPaints(State.Brush)) return;
    if (QPainter* P = Begin()) P->fillRect(ToQRect(Rect), QtBrush(State.Brush));
}

// The platform frames with the brush.
void DeviceContext::FrameRect(const TRect& Rect) {
    if (Rect.IsEmpty() || !BrushPaints(State.Brush)) return;
    if (QPainter* P = Begin()) {
        QBrush B = QtBrush(State.Brush);
        P->fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), 1), B);
        P->fillRect(QRect(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1), B);
        P->fillRect(QRect(Rect.Left, Rect.Top, 1, Rect.Height()), B);
        P->fillRect(QRect(Rect.Right - 1, Rect.Top, 1, Rect.Height()), B);
    }
}

void DeviceContext::Rectangle(const TRect& Rect) {
    const int X1 = Rect.Left, Y1 = Rect.Top, X2 = Rect.Right, Y2 = Rect.Bottom;
    if (X2 <= X1 || Y2 <= Y1) return;
    if (BrushPaints(State.Brush))
        if (QPainter* P = Begin()) P->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), QtBrush(State.Brush));
    if (QPainter* P = PenPainter(*this)) {
        int W = State.Pen.Width;
        if (W <= 1) P->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
        else P->drawRect(QRectF(X1 + W / 2.0, Y1 + W / 2.0, X2 - X1 - W, Y2 - Y1 - W));
    }
}

namespace {

// Fills (with the brush) and outlines (with the pen) a figure drawn by Draw on the
// antialiased painter.
template <typename F>
void DrawFigure(DeviceContext& DC, bool Fill, F&& Draw) {
    if (Fill && BrushPaints(DC.State.Brush))
        if (QPainter* P = DC.Begin()) {
            P->setRenderHint(QPainter::Antialiasing, true);
            P->setBrush(QtBrush(DC.State.Brush));
            Draw(*P);
        }
    if (QPainter* P = PenPainter(DC)) {
        P->setRenderHint(QPainter::Antialiasing, true);
        Draw(*P);
    }
}

// A filled and outlined figure from a kept picture (DrawKeptFigure), painted as
// DrawFigure paints it.
template <typename F>
bool DrawKept(DeviceContext& DC, const TRect& Bounds, PictureKey Shape, F&& Draw) {
    const PenDesc Pen = DC.State.Pen;
    const BrushDesc Brush = DC.State.Brush;
    return DrawKeptFigure(DC, Bounds, std::move(Shape), [&](QPainter& P) {
        P.setRenderHint(QPainter::Antialiasing, true);
        P.setPen(Qt::NoPen);
        if (BrushPaints(Brush)) {
            P.setBrush(QtBrush(Brush));
            Draw(P);
            P.setBrush(Qt::NoBrush);
        }
        if (PenPaints(Pen)) {
            P.setPen(ShapePen(Pen, ToQColor(Pen.Color)));
            Draw(P);
        }
    });
}

} // namespace

void DeviceContext::RoundRect(const TRect& Rect, int CornerWidth, int CornerHeight) {
    if (Rect.IsEmpty()) return;
    const QRectF Box = FigureBox(Rect);
    const auto Draw = [&](QPainter& P) { P.drawRoundedRect(Box, CornerWidth / 2.0, CornerHeight / 2.0); };
    if (!DrawKept(*this, Rect, PictureKey() << 1u << uint32_t(CornerWidth) << uint32_t(CornerHeight), Draw))
        DrawFigure(*this, true, Draw);
}

void DeviceContext::Ellipse(const TRect& Rect) {
    if (Rect.IsEmpty()) return;
    const QRectF Box = FigureBox(Rect);
    const auto Draw = [&](QPainter& P) { P.drawEllipse(Box); };
    if (!DrawKept(*this, Rect, PictureKey() << 2u, Draw)) DrawFigure(*this, true, Draw);
}

void DeviceContext::Arc(const TRect& Rect, TPoint Start, TPoint End) {
    if (Rect.IsEmpty()) return;
    const QRectF Box = FigureBox(Rect);
    // A named pair, not a structured binding: clang 14 (the fuzz build) does not let a
    // lambda capture bindings.
    const std::pair<int, int> Angles = ArcAngles(Box, Start.X, Start.Y, End.X, End.Y);
    DrawFigure(*this, false, [&](QPainter& P) { P.drawArc(Box, Angles.first, Angles.second); });
}

void DeviceContext::Pie(const TRect& Rect, TPoint Start, TPoint End) {
    if (Rect.IsEmpty()) return;
    const QRectF Box = FigureBox(Rect);
    const std::pair<int, int> Angles = ArcAngles(Box, Start.X, Start.Y, End.X, End.Y);
    DrawFigure(*this, true, [&](QPainter& P) { P.drawPie(Box, Angles.first, Angles.second); });
}

void DeviceContext::DrawFocusRect(const TRect& Rect) { DcDrawFocusRect(*this, Rect); }

bool DeviceContext::DrawFrameControl(TRect& Rect, UINT Type, UINT FrameState) {
    return DcDrawFrameControl(*this, Rect, Type, FrameState);
}

void DeviceContext::GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical) {
    if (Rect.IsEmpty()) return;
    QPainter* P = Begin();
    if (!P) return;
    const QColor A = ToQColor(From), B = ToQColor(To);
    const int Steps = Vertical ? Rect.Height() : Rect.Width();
    for (int I = 0; I < Steps; ++I) {
        double T = Steps > 1 ? static_cast<double>(I) / (Steps - 1) : 0.0;
        QColor C(static_cast<int>(std::lround(A.red() + (B.red() - A.red()) * T)),
                 static_cast<int>(std::lround(A.green() + (B.green() - A.green()) * T)),
                 static_cast<int>(std::lround(A.blue() + (B.blue() - A.blue()) * T)));
        if (Vertical) P->fillRect(QRect(Rect.Left, Rect.Top + I, Rect.Width(), 1), C);
        else P->fillRect(QRect(Rect.Left + I, Rect.Top, 1, Rect.Height()), C);
    }
}

// The painter's opacity is reset by every Begin, so the graphic is drawn on a layer
// of the surface's ratio first and the layer blended on.
void DeviceContext::DrawBlended(int X, int Y, TGraphic& Graphic, uint8_t Opacity) {
    QImage Layer;
    {
        TBitmap Temp;
        Temp.SetDevicePixelRatio(Ratio());
        Temp.SetSize(Graphic.Width(), Graphic.Height());
        BitmapImage(Temp).fill(Qt::transparent);
        Graphic.Draw(Temp.Canvas(), Bounds(0, 0, Graphic.Width(), Graphic.Height()));
        Layer = BitmapImage(Temp).copy();
    }
    QPainter* P = Begin();
    if (!P) return;
    P->setOpacity(Opacity / 255.0);
    P->drawImage(QPoint(X, Y), Layer);
    P->setOpacity(1.0);
}

} // namespace vcl::qt
