// Push buttons' faces kept per look. Fusion draws a push button's bevel (an
// antialiased rounded rectangle with a gradient, its outline and inner line) anew on
// every paint, and every button of one size, state and colour set shows the same
// picture. Here it is drawn once into an image filled with the colour under the
// button and copied from there. Where that background is one opaque colour, the
// style's drawing blends with the same pixels whether it lands on the window or on
// the image, so the copy has exactly the pixels of drawing it in place; anywhere
// else (a picture under the button, a transform, a style of another kind) the
// button is painted by the style as usual. Check boxes' and radio buttons'
// indicators and line edits' panels (field, outline, focus ring) are kept the same way.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "QtKeptPictures.h"
#include "QtStdCtrls.h"
#include "Vcl.StdCtrls.h"

namespace vcl {

namespace qt {

namespace {

bool GKeepFaces = true;

// A dialog shows a handful of looks (plain, default, focused, hovered, in one or two
// sizes and ratios); the bound keeps a program that makes buttons of ever new sizes
// from holding more than a megabyte or two.
KeptPictures& Faces() {
    static KeptPictures Kept(48, 400 * 1000);
    return Kept;
}

// Larger buttons are rare, and cheap to draw directly next to their area.
constexpr int kMaxFacePixels = 160 * 48 * 4;

// Everything a bevel's pixels depend on besides its look's colours.
struct FaceLook {
    const QStyle* Style = nullptr;
    QRect Device;   // the button's device pixels in the painter's image
    int Ratio = 1;
    QImage::Format Format = QImage::Format_Invalid;
    QRgb Background = 0;
};

// The style Fusion as the application installed it: its push button is its bevel, the
// label and the focus frame, and the bevel depends on nothing but the option.
bool DrawsKnownFace(const QStyle* Style) {
    return Style && std::strcmp(Style->metaObject()->className(), "QFusionStyle") == 0;
}

// Adds the colours of the option's colour group to Key; false when a brush in it is
// a pattern, a gradient or a texture.
bool AddColors(PictureKey& Key, const QPalette& Palette) {
    const QPalette::ColorGroup Group = Palette.currentColorGroup();
    for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
        const QBrush& Brush = Palette.brush(Group, QPalette::ColorRole(Role));
        if (Brush.style() != Qt::SolidPattern && Brush.style() != Qt::NoBrush) return false;
        Key << Brush.color().rgba();
    }
    return true;
}

// The button's area in the painter's image, in device pixels, when the painter maps
// the button onto it by a whole-pixel offset and a whole-number ratio.
std::optional<QRect> DeviceArea(QPainter& Painter, const QRect& Rect, int& Ratio) {
    const QTransform& T = Painter.deviceTransform();
    if (T.type() > QTransform::TxScale || T.m11() != T.m22() || T.m11() < 1) return {};
    const double Scale = T.m11();
    if (Scale != std::floor(Scale) || T.dx() != std::floor(T.dx()) || T.dy() != std::floor(T.dy())) return {};
    Ratio = int(Scale);
    return QRect(int(T.dx()) + Rect.x() * Ratio, int(T.dy()) + Rect.y() * Ratio, Rect.width() * Ratio,
                 Rect.height() * Ratio);
}

// Where the part the painter would draw for Option can be copied from a kept
// picture: onto an image the painter maps the part onto pixel for pixel, under
// which the part's area is one opaque colour.
std::optional<FaceLook> LookFor(QPainter& Painter, const QStyleOption& Option, const QStyle* Style) {
    if (!DrawsKnownFace(Style) || Option.rect.isEmpty() || Painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    QPaintEngine* Engine = Painter.paintEngine();
    QPaintDevice* Device = Engine ? Engine->paintDevice() : nullptr;
    if (!Device || Device->devType() != QInternal::Image) return {};
    const auto* Image = static_cast<const QImage*>(Device);
    if (Image->format() != QImage::Format_ARGB32_Premultiplied && Image->format() != QImage::Format_RGB32) return {};
    FaceLook Look{Style, {}, 1, Image->format(), 0};
    const std::optional<QRect> Area = DeviceArea(Painter, Option.rect, Look.Ratio);
    if (!Area || !Image->rect().contains(*Area) || Area->width() * Area->height() > kMaxFacePixels) return {};
    const std::optional<QRgb> Under = FlatColorOf(*Image, *Area);
    if (!Under || qAlpha(*Under) != 255) return {};
    Look.Device = *Area;
    Look.Background = *Under;
    return Look;
}

template <class TOption>
using PartPainter = std::function<void(QPainter&, const TOption&)>;

template <class TOption>
QImage DrawPart(const FaceLook& Look, QPainter& Like, const TOption& Option, const PartPainter<TOption>& Draw) {
    QImage Face(Look.Device.size(), Look.Format);
    Face.fill(uint(Look.Background));
    Face.setDevicePixelRatio(Look.Ratio);
    {
        QPainter P(&Face);
        P.setRenderHints(Like.renderHints());
        P.setPen(Like.pen());
        P.setBrush(Like.brush());
        P.setFont(Like.font());
        P.setBackground(Like.background());
        TOption At = Option;
        At.rect.moveTo(0, 0);
        Draw(P, At);
    }
    Face.setDevicePixelRatio(1);
    return Face;
}

// What a part's pixels depend on besides its look and the option's state and colours.
void AddShape(PictureKey& Key, const QStyleOptionButton& Option) { Key << uint32_t(Option.features); }
void AddShape(PictureKey& Key, const QStyleOptionFrame& Option) {
    Key << uint32_t(Option.lineWidth) << uint32_t(Option.midLineWidth) << uint32_t(Option.features)
        << uint32_t(Option.frameShape);
}

// The kept picture of the part for the look, drawn now if there is none; null when
// the palette has brushes of patterns or pictures.
template <class TOption>
const QImage* PartFor(uint32_t Part, const FaceLook& Look, QPainter& Like, const TOption& Option,
                      const PartPainter<TOption>& Draw) {
    PictureKey Key;
    Key << Part << Look.Style << uint32_t(Option.rect.width()) << uint32_t(Option.rect.height())
        << uint32_t(Look.Ratio) << uint32_t(Option.state) << uint32_t(Option.direction) << uint32_t(Look.Format)
        << Look.Background;
    AddShape(Key, Option);
    if (!AddColors(Key, Option.palette)) return nullptr;
    return &Faces().Get(Key, [&] { return DrawPart(Look, Like, Option, Draw); });
}

// Copies Face onto the device at the button's origin, pixel for pixel.
void CopyFace(QPainter& Painter, const QRect& Rect, int Ratio, const QImage& Face) {
    Painter.save();
    Painter.setWorldTransform(QTransform::fromScale(1.0 / Ratio, 1.0 / Ratio), true);
    Painter.drawImage(QPoint(Rect.x() * Ratio, Rect.y() * Ratio), Face);
    Painter.restore();
}

// Draws the part that Draw draws for Option (the part Part: a bevel, an indicator, a
// panel) as Style would, by copying a kept picture of it; false when it must be drawn
// in place.
template <class TOption>
bool DrawKeptPart(QPainter& Painter, uint32_t Part, const TOption& Option, const QStyle* Style,
                  const PartPainter<TOption>& Draw) {
    if (!GKeepFaces) return false;
    const std::optional<FaceLook> Look = LookFor(Painter, Option, Style);
    const QImage* Picture = Look ? PartFor(Part, *Look, Painter, Option, Draw) : nullptr;
    if (!Picture) return false;
    CopyFace(Painter, Option.rect, Look->Ratio, *Picture);
    return true;
}

void DrawFocusFrame(QPainter& Painter, const QStyleOptionButton& Option, QStyle::SubElement Element,
                    const QWidget* Widget) {
    if (!(Option.state & QStyle::State_HasFocus)) return;
    QStyleOptionFocusRect Focus;
    Focus.QStyleOption::operator=(Option);
    Focus.rect = Widget->style()->subElementRect(Element, &Option, Widget);
    Widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &Painter, Widget);
}

enum KeptPart : uint32_t { kpBevel = 1, kpCheckIndicator, kpRadioIndicator, kpLineEditPanel };

} // namespace

bool ButtonPartsKept() { return GKeepFaces; }

// What the style's push button draws (its bevel, the label over it, the focus frame),
// the bevel copied from a kept picture.
bool PaintButtonWithKeptFace(QPainter& Painter, const QStyleOptionButton& Option, const QWidget* Widget) {
    const QStyle* Style = Widget->style();
    if (!DrawKeptPart<QStyleOptionButton>(Painter, kpBevel, Option, Style, [&](QPainter& P, const QStyleOptionButton& At) {
            Style->drawControl(QStyle::CE_PushButtonBevel, &At, &P, Widget);
        }))
        return false;
    QStyleOptionButton Label = Option;
    Label.rect = Style->subElementRect(QStyle::SE_PushButtonContents, &Option, Widget);
    Style->drawControl(QStyle::CE_PushButtonLabel, &Label, &Painter, Widget);
    DrawFocusFrame(Painter, Option, QStyle::SE_PushButtonFocusRect, Widget);
    return true;
}

bool DrawKeptIndicator(QPainter& Painter, const QStyleOptionButton& Indicator, const QWidget* Widget, bool Radio) {
    return DrawKeptPart<QStyleOptionButton>(Painter, Radio ? kpRadioIndicator : kpCheckIndicator, Indicator,
                                            Widget->style(), [&](QPainter& P, const QStyleOptionButton& At) {
                            Widget->style()->drawPrimitive(
                                Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &At, &P, Widget);
                        });
}

// What the style's check box or radio button draws (its indicator, the label beside
// it, the focus frame), the indicator copied from a kept picture.
bool PaintCheckWithKeptIndicator(QPainter& Painter, const QStyleOptionButton& Option, const QWidget* Widget,
                                 bool Radio) {
    const QStyle* Style = Widget->style();
    QStyleOptionButton Part = Option;
    Part.rect = Style->subElementRect(Radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &Option,
                                      Widget);
    if (!DrawKeptIndicator(Painter, Part, Widget, Radio)) return false;
    Part.rect = Style->subElementRect(Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &Option,
                                      Widget);
    Style->drawControl(Radio ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, &Part, &Painter, Widget);
    DrawFocusFrame(Painter, Option, Radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, Widget);
    return true;
}

// A line edit's panel (its field, outline and focus ring) as Style draws it.
bool DrawKeptLineEditPanel(QPainter& Painter, const QStyleOptionFrame& Option, const QWidget* Widget,
                           const QStyle* Style) {
    return DrawKeptPart<QStyleOptionFrame>(Painter, kpLineEditPanel, Option, Style,
                                           [&](QPainter& P, const QStyleOptionFrame& At) {
                                               Style->drawPrimitive(QStyle::PE_PanelLineEdit, &At, &P, Widget);
                                           });
}

} // namespace qt

void SetButtonFaceReuse(bool Enabled) {
    qt::GKeepFaces = Enabled;
    if (!Enabled) qt::Faces().Clear();
}

} // namespace vcl
