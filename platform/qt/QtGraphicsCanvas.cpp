// TCanvas on a device context: font, pen and brush handed to the context before each
// operation, shapes with the platform's pixel rules (right/bottom exclusive, lines
// without their last point), text, clipping and copies.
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

namespace vcl {

using namespace vcl::qt;

namespace {

// Alternate pens share the dotted style. A style without a case of its own draws as a solid line.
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

// The fill code in the shape methods tests BrushPaints before building a brush, so the NoBrush
// case is a fallback and not the way a clear brush is skipped.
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
    // Black and white swap the colour and leave the painter's composition mode alone. The raster
    // operations instead change how the pen colour is combined with the pixels already there: with
    // pmXor, drawing the same line twice over opaque pixels brings the first picture back.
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
    // A mode without a case leaves both colour and composition mode as they are, which is plain
    // drawing in the pen colour.
    default: break;
    }
    return true;
}

// The painter with the context's pen set; nullptr when the pen draws nothing.
QPainter* PenPainter(DeviceContext& DC) {
    // A clear or colourless pen is turned away before Begin is called. Callers take nullptr to
    // mean "no outline" and carry on, so the fill, the pen position and the change notification do
    // not depend on it.
    const PenDesc& Pen = DC.State.Pen;
    if (Pen.Style == psClear || Pen.Color == clNone) return nullptr;
    QPainter* P = DC.Begin();
    if (!P) return nullptr;
    QColor Color = ToQColor(Pen.Color);
    // This must come before the QPen is built, because pmBlack and pmWhite replace Color.
    if (!ApplyPenMode(*P, Pen.Mode, Color)) return nullptr;
    // A width of 0 is raised to 1. Square caps and mitred joins keep the corners of frames and
    // polygons sharp.
    QPen QtPen(Color, std::max(1, Pen.Width), QtPenStyle(Pen.Style), Qt::SquareCap, Qt::MiterJoin);
    // A cosmetic pen keeps its width whatever the painter's transform is, so hairlines do not grow
    // with scaling. Wider pens do scale.
    if (Pen.Width <= 1) QtPen.setCosmetic(true);
    P->setPen(QtPen);
    return P;
}

// Shape methods ask this separately from the pen, so a figure with a clear brush can still get its
// outline.
bool BrushPaints(const BrushDesc& Brush) { return Brush.Style != bsClear && Brush.Color != clNone; }

// A pattern style draws its lines in the brush colour and leaves the gaps between them unpainted.
QBrush QtBrush(const BrushDesc& Brush) {
    QBrush Result(ToQColor(Brush.Color), QtBrushStyle(Brush.Style));
    return Result;
}

// The end point moved back one pixel along the line: lines leave out their last point.
QPoint LineEnd(QPoint From, QPoint To) {
    // The number of pixel steps is the longer of the two distances, since a thin line advances one
    // pixel at a time along that axis.
    int DX = To.x() - From.x();
    int DY = To.y() - From.y();
    int Steps = std::max(std::abs(DX), std::abs(DY));
    // With one step left, just the starting pixel remains. This also catches two equal points,
    // where Steps is 0 and the division below would fail.
    if (Steps <= 1) return From;
    // The longer axis loses exactly one pixel and the other is rounded to match the slope. From
    // (0, 0) to (10, 4) Steps is 10, giving 9 and 3.6, so the line ends at (9, 4).
    return QPoint(From.x() + static_cast<int>(std::lround(DX * (Steps - 1.0) / Steps)),
                  From.y() + static_cast<int>(std::lround(DY * (Steps - 1.0) / Steps)));
}

// Passing width and height keeps the exclusive edges: a rectangle from 10 to 20 becomes 10 wide,
// with 19 as its last column. QRect's own right and bottom are inclusive, so the corners cannot be
// handed over directly.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// Converts angles of the platform's radial points to Qt's start/span (1/16 degrees).
int AngleOf(const QRectF& Box, int X, int Y) {
    // Screen Y grows downwards while Qt's angles run counter-clockwise, hence the minus sign. A
    // point straight above the centre gives 90 degrees and is returned as 1440.
    double A = std::atan2(-(Y - Box.center().y()), X - Box.center().x()) * 180.0 / M_PI;
    // atan2 answers from -180 to 180. Straight below the centre is -90, which becomes 270 and is
    // returned as 4320.
    if (A < 0) A += 360;
    return static_cast<int>(std::lround(A * 16));
}

// The outline of a figure bounded by (X1, Y1)-(X2, Y2): pixel centres, the right and
// bottom edges excluded as the platform draws them.
QRectF FigureBox(int X1, int Y1, int X2, int Y2) { return QRectF(X1 + 0.5, Y1 + 0.5, X2 - X1 - 1, Y2 - Y1 - 1); }

// Start and span (in 1/16 degree, counter-clockwise) of the arc from the radial through
// (X3, Y3) to the radial through (X4, Y4).
std::pair<int, int> ArcAngles(const QRectF& Box, int X3, int Y3, int X4, int Y4) {
    const int Start = AngleOf(Box, X3, Y3);
    int Span = AngleOf(Box, X4, Y4) - Start;
    // The arc runs counter-clockwise, so an end angle behind the start goes round through zero:
    // from 1440 to 0 the difference is -1440 and the span becomes 4320, three quarters of a turn.
    // Two equal radials give 5760, the full figure.
    if (Span <= 0) Span += 360 * 16;
    return {Start, Span};
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and context
// ---------------------------------------------------------------------------

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    // The handlers capture this canvas. That holds because the canvas owns the three objects
    // through its unique pointers, so they do not outlive it.
    FFont->SetOnChange([this](TObject*) { FontChanged(); });
    FPen->SetOnChange([this](TObject*) { PenChanged(); });
    FBrush->SetOnChange([this](TObject*) { BrushChanged(); });
}

TCanvas::~TCanvas() {
    // The context may belong to someone else and live on, so its pointer back to this canvas is
    // cleared, unless another canvas has taken the context over since.
    if (DeviceContext* DC = FindDC(FHandle); DC && DC->Canvas == this) DC->Canvas = nullptr;
    // Only the context made by CreateHandle is deleted here; a handle given through SetHandle
    // stays with its owner.
    if (FOwnDC) DeleteDC(FOwnDC);
}

// A change to the font, pen or brush just marks it as not handed over. The context receives the
// new values the next time Handle runs RequiredState.
void TCanvas::FontChanged() { FState -= csFontValid; }
void TCanvas::PenChanged() { FState -= csPenValid; }
void TCanvas::BrushChanged() { FState -= csBrushValid; }

void TCanvas::CreateHandle() {
    // The canvas's own context is created once and kept while another handle is set, so coming
    // back to it needs no new one.
    if (!FOwnDC) FOwnDC = CreateCompatibleDC(nullptr);
    SetHandle(FOwnDC);
}

HDC TCanvas::Handle() {
    // Asking for the handle has effects: it creates a context if there is none, and hands over the
    // font, pen and brush. Code that must not do this reads FHandle instead, as PenPos does.
    if (!FHandle) CreateHandle();
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
    // Setting the same handle again keeps the state flags and the context's link as they are.
    if (Value == FHandle) return;
    // The old context is released before FHandle changes, as it can no longer be found through
    // this canvas afterwards.
    if (DeviceContext* Old = FindDC(FHandle); Old && Old->Canvas == this) Old->Canvas = nullptr;
    FHandle = Value;
    // The new context has not been given this canvas's font, pen or brush, so the flags start
    // empty. If the handle is unknown they stay empty, and csHandleValid is not set.
    FState = {};
    if (DeviceContext* DC = FindDC(FHandle)) {
        DC->Canvas = this;
        FState += csHandleValid;
    }
}

// The handle itself stays; just the marks for font, pen and brush are dropped.
void TCanvas::DeselectHandles() { FState = FHandle ? TCanvasState{csHandleValid} : TCanvasState{}; }

void TCanvas::Refresh() { DeselectHandles(); }

// The requested state is ignored: the font, pen and brush are handed over together on each call,
// and the flags are set to match.
void TCanvas::RequiredState(TCanvasState) {
    DeviceContext* DC = FindDC(FHandle);
    if (!DC) return;
    // Handed over every time: another canvas or a context call may have changed them.
    SelectFont(*DC, *FFont);
    SelectPen(*DC, *FPen);
    SelectBrush(*DC, *FBrush);
    FState = {csHandleValid, csFontValid, csPenValid, csBrushValid};
}

// Painting methods call this before they touch the pixels and Changed afterwards. Most return
// before both when there is nothing to draw on, so listeners are not told of changes that cannot
// happen.
void TCanvas::Changing() {
    if (FOnChanging) FOnChanging(this);
}

void TCanvas::Changed() {
    if (FOnChange) FOnChange(this);
}

namespace {

// This goes through Handle, so the context it returns already holds the current font, pen and
// brush. DC->State may be read straight after it.
DeviceContext* ContextOf(TCanvas& Canvas) { return FindDC(Canvas.Handle()); }

} // namespace

// The position is kept in the context, not in the canvas, so it changes with the handle. Without a
// context it reads as the default point, and none is created.
TPoint TCanvas::PenPos() const {
    DeviceContext* DC = FindDC(FHandle);
    return DC ? DC->State.PenPos : TPoint();
}

void TCanvas::SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

// ---------------------------------------------------------------------------
// Lines and shapes
// ---------------------------------------------------------------------------

void TCanvas::MoveTo(int X, int Y) {
    // Moving the pen paints nothing, so no change is announced.
    if (DeviceContext* DC = ContextOf(*this)) DC->State.PenPos = TPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return;
    Changing();
    QPoint From(DC->State.PenPos.X, DC->State.PenPos.Y);
    QPoint To(X, Y);
    // A line of no length draws nothing.
    if (QPainter* P = PenPainter(*DC); P && From != To) {
        // Thin lines are shortened by their last pixel, so joined LineTo calls do not paint the
        // shared point twice, which would show with pmXor. Wide lines go to the full end point.
        if (DC->State.Pen.Width <= 1) P->drawLine(From, LineEnd(From, To));
        else P->drawLine(From, To);
    }
    // The position moves even when the pen draws nothing, so the next LineTo starts from the right
    // place.
    DC->State.PenPos = TPoint(X, Y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || Points.size() < 2) return;
    Changing();
    if (QPainter* P = PenPainter(*DC)) {
        QPolygon Line;
        for (const TPoint& Pt : Points) Line << QPoint(Pt.X, Pt.Y);
        // Just the end of the last segment is shortened, measured from the point before it; the
        // inner corners stay whole. The pen position is neither used nor moved.
        if (DC->State.Pen.Width <= 1) Line.last() = LineEnd(Line[Line.size() - 2], Line.last());
        P->drawPolyline(Line);
    }
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || Points.size() < 2) return;
    Changing();
    QPolygon Shape;
    for (const TPoint& Pt : Points) Shape << QPoint(Pt.X, Pt.Y);
    // The fill comes first so that the outline lies on top of it. With odd-even filling, areas
    // that the shape covers twice stay empty.
    if (BrushPaints(DC->State.Brush)) {
        if (QPainter* P = DC->Begin()) {
            P->setBrush(QtBrush(DC->State.Brush));
            P->drawPolygon(Shape, Qt::OddEvenFill);
        }
    }
    if (QPainter* P = PenPainter(*DC)) P->drawPolygon(Shape);
    Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || Rect.IsEmpty() || !BrushPaints(DC->State.Brush)) return;
    Changing();
    // The pen plays no part here, so the full rectangle is covered without an outline.
    if (QPainter* P = DC->Begin()) P->fillRect(ToQRect(Rect), QtBrush(DC->State.Brush));
    Changed();
}

// A one-pixel frame inside Rect in the brush colour (the platform frames with the brush).
void TCanvas::FrameRect(const TRect& Rect) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || Rect.IsEmpty() || !BrushPaints(DC->State.Brush)) return;
    Changing();
    if (QPainter* P = DC->Begin()) {
        QBrush B = QtBrush(DC->State.Brush);
        // The four strips lie inside Rect. The last row is Bottom - 1 and the last column Right -
        // 1, because those edges are exclusive.
        P->fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), 1), B);
        P->fillRect(QRect(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1), B);
        P->fillRect(QRect(Rect.Left, Rect.Top, 1, Rect.Height()), B);
        P->fillRect(QRect(Rect.Right - 1, Rect.Top, 1, Rect.Height()), B);
    }
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    if (BrushPaints(DC->State.Brush))
        if (QPainter* P = DC->Begin()) P->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), QtBrush(DC->State.Brush));
    if (QPainter* P = PenPainter(*DC)) {
        int W = DC->State.Pen.Width;
        // Qt's thin outline reaches one pixel beyond the given width and height, hence the - 1:
        // for 0 to 10 the size is 9 and the frame touches pixels 0 and 9. A wide pen is centred on
        // its path, so the path moves in by half its width: with W of 4 it runs from 2 to 8 and
        // the ink covers 0 to 10.
        if (W <= 1) P->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
        else P->drawRect(QRectF(X1 + W / 2.0, Y1 + W / 2.0, X2 - X1 - W, Y2 - Y1 - W));
    }
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    // Fill and outline share the same box, so their edges meet.
    const QRectF Box = FigureBox(X1, Y1, X2, Y2);
    if (BrushPaints(DC->State.Brush))
        if (QPainter* P = DC->Begin()) {
            P->setRenderHint(QPainter::Antialiasing, true);
            P->setBrush(QtBrush(DC->State.Brush));
            // X3 and Y3 are the full width and height of the corner ellipse, while Qt takes radii,
            // so they are halved.
            P->drawRoundedRect(Box, X3 / 2.0, Y3 / 2.0);
        }
    if (QPainter* P = PenPainter(*DC)) {
        P->setRenderHint(QPainter::Antialiasing, true);
        P->drawRoundedRect(Box, X3 / 2.0, Y3 / 2.0);
    }
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    const QRectF Box = FigureBox(X1, Y1, X2, Y2);
    if (BrushPaints(DC->State.Brush))
        if (QPainter* P = DC->Begin()) {
            P->setRenderHint(QPainter::Antialiasing, true);
            P->setBrush(QtBrush(DC->State.Brush));
            P->drawEllipse(Box);
        }
    if (QPainter* P = PenPainter(*DC)) {
        P->setRenderHint(QPainter::Antialiasing, true);
        P->drawEllipse(Box);
    }
    Changed();
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    const QRectF Box = FigureBox(X1, Y1, X2, Y2);
    // The radial points only give directions from the centre of the box; they need not lie on the
    // ellipse.
    const auto [Start, Span] = ArcAngles(Box, X3, Y3, X4, Y4);
    if (QPainter* P = PenPainter(*DC)) {
        P->setRenderHint(QPainter::Antialiasing, true);
        P->drawArc(Box, Start, Span);
    }
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || X2 <= X1 || Y2 <= Y1) return;
    Changing();
    const QRectF Box = FigureBox(X1, Y1, X2, Y2);
    const auto [Start, Span] = ArcAngles(Box, X3, Y3, X4, Y4);
    // The brush fills the wedge, and the pen then traces the curve together with the two straight
    // sides.
    if (BrushPaints(DC->State.Brush))
        if (QPainter* P = DC->Begin()) {
            P->setRenderHint(QPainter::Antialiasing, true);
            P->setBrush(QtBrush(DC->State.Brush));
            P->drawPie(Box, Start, Span);
        }
    if (QPainter* P = PenPainter(*DC)) {
        P->setRenderHint(QPainter::Antialiasing, true);
        P->drawPie(Box, Start, Span);
    }
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    if (DeviceContext* DC = ContextOf(*this)) {
        Changing();
        DcDrawFocusRect(*DC, Rect);
        Changed();
    }
}

void TCanvas::GradientFill(const TRect& Rect, TColor From, TColor To, bool Vertical) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC || Rect.IsEmpty()) return;
    Changing();
    if (QPainter* P = DC->Begin()) {
        const QColor A = ToQColor(From), B = ToQColor(To);
        const int Steps = Vertical ? Rect.Height() : Rect.Width();
        for (int I = 0; I < Steps; ++I) {
            // Dividing by Steps - 1 makes the last strip exactly the To colour. Over 5 strips a
            // channel going from 0 to 255 takes 0, 64, 128, 191 and 255. A single strip gets From,
            // which also avoids dividing by zero.
            double T = Steps > 1 ? static_cast<double>(I) / (Steps - 1) : 0.0;
            QColor C(static_cast<int>(std::lround(A.red() + (B.red() - A.red()) * T)),
                     static_cast<int>(std::lround(A.green() + (B.green() - A.green()) * T)),
                     static_cast<int>(std::lround(A.blue() + (B.blue() - A.blue()) * T)));
            if (Vertical) P->fillRect(QRect(Rect.Left, Rect.Top + I, Rect.Width(), 1), C);
            else P->fillRect(QRect(Rect.Left + I, Rect.Top, 1, Rect.Height()), C);
        }
    }
    Changed();
}

bool TCanvas::DrawFrameControl(TRect& Rect, UINT Type, UINT State) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return false;
    Changing();
    bool Done = DcDrawFrameControl(*DC, Rect, Type, State);
    Changed();
    return Done;
}

double TCanvas::DevicePixelRatio() {
    DeviceContext* DC = FindDC(Handle());
    return DC ? DC->Ratio() : 1.0;
}

TColor TCanvas::Pixels(int X, int Y) { return GetPixel(Handle(), X, Y); }

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    SetPixel(Handle(), X, Y, Value);
    Changed();
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

void TCanvas::TextOut(int X, int Y, const String& Text) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return;
    Changing();
    DcTextOut(*DC, X, Y, Text, nullptr, false);
    // With TA_UPDATECP set the position is left to the text call; otherwise it is placed here, one
    // text width to the right of X on the same Y.
    if (!(DC->State.TextAlign & TA_UPDATECP)) DC->State.PenPos = TPoint(X + TextWidth(Text), Y);
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return;
    Changing();
    // Rect is passed on with the text, and the opaque flag follows the context's background mode.
    DcTextOut(*DC, X, Y, Text, &Rect, DC->State.BkMode == OPAQUE);
    Changed();
}

void TCanvas::TextRect(TRect& Rect, String& Text, TTextFormat TextFormat) {
    DrawText(Text, Rect, TextFormatFlags(TextFormat));
}

int TCanvas::TextWidth(const String& Text) {
    DeviceContext* DC = ContextOf(*this);
    return DC ? MeasureUtf8(DC->CurrentFace(), Text) : 0;
}

int TCanvas::TextHeight(const String&) {
    DeviceContext* DC = ContextOf(*this);
    // The height comes from the font's metrics and is the same for any text, even an empty one.
    return DC ? DC->CurrentFace().Metrics().tmHeight : 0;
}

TSize TCanvas::TextExtent(const String& Text) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return {};
    FontFace& Face = DC->CurrentFace();
    return TSize(MeasureUtf8(Face, Text), Face.Metrics().tmHeight);
}

int TCanvas::DrawText(const String& Text, TRect& Rect, UINT Flags) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return 0;
    // DT_CALCRECT only measures, storing the result in Rect, so no change is announced.
    if (!(Flags & DT_CALCRECT)) Changing();
    int Height = DcDrawText(*DC, Text, -1, Rect, Flags);
    if (!(Flags & DT_CALCRECT)) Changed();
    return Height;
}

bool TCanvas::GetTextMetrics(TTextMetric& Metric) { return vcl::GetTextMetrics(Handle(), Metric); }
UINT TCanvas::SetTextAlign(UINT Align) { return vcl::SetTextAlign(Handle(), Align); }
UINT TCanvas::GetTextAlign() { return vcl::GetTextAlign(Handle()); }

// ---------------------------------------------------------------------------
// Clipping
// ---------------------------------------------------------------------------

TRect TCanvas::ClipRect() {
    TRect R;
    GetClipBox(Handle(), &R);
    return R;
}

void TCanvas::SetClipRect(const TRect& Rect) {
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return;
    // This replaces the clip instead of narrowing it, as IntersectClipRect does. The region is
    // stored in device coordinates, converted at the time of the call.
    DC->State.Clip = QRegion(DC->LogicalToDevice(Rect));
    DC->State.HasClip = true;
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
    vcl::IntersectClipRect(Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
    vcl::ExcludeClipRect(Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TCanvas::ResetClipRect() {
    if (DeviceContext* DC = ContextOf(*this)) {
        // Region and flag are reset together, because an empty region alone could also mean that
        // nothing may be painted.
        DC->State.Clip = QRegion();
        DC->State.HasClip = false;
    }
}

// ---------------------------------------------------------------------------
// Copies and graphics
// ---------------------------------------------------------------------------

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    Changing();
    // Both handles are fetched here, which brings each context up to date with its own canvas. The
    // pixels are combined as FCopyMode says.
    StretchBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->Handle(),
               Source.Left, Source.Top, Source.Width(), Source.Height(), FCopyMode);
    Changed();
}

void TCanvas::TransparentBlt(const TRect& Dest, TCanvas* Source, const TRect& SourceRect, TColor Transparent) {
    if (!Source) return;
    Changing();
    vcl::TransparentBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->Handle(),
                        SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height(),
                        Transparent);
    Changed();
}

// The bitmap with pixels of Color replaced by the brush (the platform's BrushCopy).
void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap) return;
    Changing();
    // The brush is laid down first and the bitmap copied over it without the pixels of Color, so
    // the brush shows through there. With a clear brush FillRect does nothing and the old pixels
    // show instead. Both calls announce their own changes inside the outer pair.
    FillRect(Dest);
    TransparentBlt(Dest, Bitmap->Canvas(), Source, Color);
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Changing();
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic, uint8_t Opacity) {
    if (!Graphic || Graphic->Empty()) return;
    DeviceContext* DC = ContextOf(*this);
    if (!DC) return;
    // The painter's opacity is reset by every Begin; draw through a temporary image.
    QImage Layer;
    {
        TBitmap Temp;
        // Giving the temporary bitmap the context's ratio keeps the detail of high-resolution
        // targets when the layer is drawn back.
        Temp.SetDevicePixelRatio(DC->Ratio());
        Temp.SetSize(Graphic->Width(), Graphic->Height());
        // New bitmap pixels start out white, so without this the parts the graphic leaves open
        // would be blended in as a white box.
        BitmapImage(Temp).fill(Qt::transparent);
        Graphic->Draw(Temp.Canvas(), Bounds(0, 0, Graphic->Width(), Graphic->Height()));
        Layer = BitmapImage(Temp).copy();
    }
    // The painter is fetched after the graphic has been drawn into the layer, and its opacity is
    // set just before use, because another Begin would reset it.
    QPainter* P = DC->Begin();
    if (!P) return;
    Changing();
    // The opacity runs from 0, invisible, to 255, fully drawn; 128 gives about 0.5.
    P->setOpacity(Opacity / 255.0);
    P->drawImage(QPoint(X, Y), Layer);
    // The painter can be one bound by BeginCanvas and used further by its owner, so the opacity is
    // put back.
    P->setOpacity(1.0);
    Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty() || Rect.IsEmpty()) return;
    Changing();
    // The graphic does its own scaling to Rect.
    Graphic->Draw(this, Rect);
    Changed();
}

} // namespace vcl
