// Antialiased figures kept per look. A rounded rectangle or an ellipse (a command
// link's frame, a list bullet, a styled button's face) costs the painter its outline
// and coverage every time, and comes out as the same pixels wherever it lands on the
// same flat colour at the same scale. So it is drawn once into an image filled with
// that colour, placed as on the context, and copied from there into the pixels the
// context's painter may paint.
#include <QPainter>
#include <QTransform>

#include "QtGraphicsPrivate.h"
#include "QtKeptPictures.h"

namespace vcl::qt {

namespace {


KeptPictures& Figures() {
    static KeptPictures Kept(64, 600 * 1000);
    return Kept;
}

// A figure's picture covers its bounds and the antialiased fringe of its pen.
constexpr int kMaxFigurePixels = 160 * 1000;

bool PaintsPlainly(const DcState& S) {
    return S.Pen.Mode == pmCopy && (S.Pen.Style == psSolid || S.Pen.Style == psClear) &&
           (S.Brush.Style == bsSolid || S.Brush.Style == bsClear);
}

} // namespace

bool GStraightFigures = true;

bool DrawKeptFigure(DeviceContext& DC, const TRect& Bounds, PictureKey Shape,
                    const std::function<void(QPainter&)>& Paint) {
    if (!GStraightFigures || !PaintsPlainly(DC.State)) return false;
    QPainter* P = DC.Begin();
    const RasterTarget* Target = P ? DC.PaintableTarget(*P) : nullptr;
    if (!Target) return false;
    // The figure's pixels within the image: it may run off the image's edges (a
    // control's frame drawn along its own bounds), which are then part of its look.
    const int S = Target->Scale, Fringe = std::max(1, DC.State.Pen.Width) + 1;
    const QRect Whole((Bounds.Left - Fringe) * S + Target->Dx, (Bounds.Top - Fringe) * S + Target->Dy,
                      (Bounds.Width() + 2 * Fringe) * S, (Bounds.Height() + 2 * Fringe) * S);
    const QRect Area = Whole & Target->Image->rect();
    if (Area.isEmpty() || Area.width() * Area.height() > kMaxFigurePixels) return false;
    const std::optional<QRgb> Under = FlatColorOf(Target->Bits, Target->Stride, Area);
    if (!Under) return false;
    const PenDesc& Pen = DC.State.Pen;
    const BrushDesc& Brush = DC.State.Brush;
    Shape << uint32_t(Bounds.Width()) << uint32_t(Bounds.Height()) << uint32_t(Area.left() - Whole.left())
          << uint32_t(Area.top() - Whole.top()) << uint32_t(Area.width()) << uint32_t(Area.height()) << uint32_t(S)
          << *Under << ToQColor(Pen.Color).rgba() << uint32_t(Pen.Color == clNone) << uint32_t(Pen.Width)
          << uint32_t(Pen.Style) << ToQColor(Brush.Color).rgba() << uint32_t(Brush.Color == clNone)
          << uint32_t(Brush.Style);
    // The picture is painted as the context's painter would, moved by whole pixels.
    const QTransform Place = P->deviceTransform() * QTransform::fromTranslate(-Area.left(), -Area.top());
    const QImage& Picture = Figures().Get(Shape, [&] {
        QImage Image(Area.size(), QImage::Format_ARGB32_Premultiplied);
        Image.fill(*Under);
        QPainter On(&Image);
        On.setTransform(Place);
        Paint(On);
        return Image;
    });
    CopyIntoTarget(*Target, Area, Picture);
    return true;
}

} // namespace vcl::qt

namespace vcl {

void SetStraightFigures(bool Enabled) {
    qt::GStraightFigures = Enabled;
    if (!Enabled) qt::Figures().Clear();
}

} // namespace vcl
