// Push buttons' faces kept per look. Fusion draws a push button's bevel (an
// antialiased rounded rectangle with a gradient, its outline and inner line) anew on
// every paint, and every button of one size, state and colour set shows the same
// picture. Here it is drawn once into an image filled with the colour under the
// button and copied from there. Where that background is one opaque colour, the
// style's drawing blends with the same pixels whether it lands on the window or on
// the image, so the copy has exactly the pixels of drawing it in place; anywhere
// else (a picture under the button, a transform, a style of another kind) the
// button is painted by the style as usual.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Where the bevel the painter would draw for Option can be copied from a kept
// picture: onto an image the painter maps the button onto pixel for pixel, under
// which the button's area is one opaque colour.
std::optional<FaceLook> LookFor(QPainter& Painter, const QStyleOptionButton& Option, const QStyle* Style) {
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

QImage DrawFace(const FaceLook& Look, QPainter& Like, const QStyleOptionButton& Option, const QWidget* Widget) {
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
        QStyleOptionButton At = Option;
        At.rect.moveTo(0, 0);
        Look.Style->drawControl(QStyle::CE_PushButtonBevel, &At, &P, Widget);
    }
    Face.setDevicePixelRatio(1);
    return Face;
}

// The kept face for the look, drawn now if there is none; null when the palette has
// brushes of patterns or pictures.
const QImage* FaceFor(const FaceLook& Look, QPainter& Like, const QStyleOptionButton& Option, const QWidget* Widget) {
    PictureKey Key;
    Key << Look.Style << uint32_t(Option.rect.width()) << uint32_t(Option.rect.height()) << uint32_t(Look.Ratio)
        << uint32_t(Option.state) << uint32_t(Option.features) << uint32_t(Option.direction) << uint32_t(Look.Format)
        << Look.Background;
    if (!AddColors(Key, Option.palette)) return nullptr;
    return &Faces().Get(Key, [&] { return DrawFace(Look, Like, Option, Widget); });
}

// Copies Face onto the device at the button's origin, pixel for pixel.
void CopyFace(QPainter& Painter, const QRect& Rect, int Ratio, const QImage& Face) {
    Painter.save();
    Painter.setWorldTransform(QTransform::fromScale(1.0 / Ratio, 1.0 / Ratio), true);
    Painter.drawImage(QPoint(Rect.x() * Ratio, Rect.y() * Ratio), Face);
    Painter.restore();
}

} // namespace

// What the style's push button draws (its bevel, the label over it, the focus frame),
// the bevel copied from a kept picture.
bool PaintButtonWithKeptFace(QPainter& Painter, const QStyleOptionButton& Option, const QWidget* Widget) {
    if (!GKeepFaces) return false;
    const QStyle* Style = Widget->style();
    const std::optional<FaceLook> Look = LookFor(Painter, Option, Style);
    const QImage* Face = Look ? FaceFor(*Look, Painter, Option, Widget) : nullptr;
    if (!Face) return false;
    CopyFace(Painter, Option.rect, Look->Ratio, *Face);
    QStyleOptionButton Label = Option;
    Label.rect = Style->subElementRect(QStyle::SE_PushButtonContents, &Option, Widget);
    Style->drawControl(QStyle::CE_PushButtonLabel, &Label, &Painter, Widget);
    if (Option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect Focus;
        Focus.QStyleOption::operator=(Option);
        Focus.rect = Style->subElementRect(QStyle::SE_PushButtonFocusRect, &Option, Widget);
        Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &Painter, Widget);
    }
    return true;
}

} // namespace qt

void SetButtonFaceReuse(bool Enabled) {
    qt::GKeepFaces = Enabled;
    if (!Enabled) qt::Faces().Clear();
}

} // namespace vcl
