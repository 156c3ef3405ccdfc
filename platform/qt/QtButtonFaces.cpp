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
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "QtStdCtrls.h"
#include "Vcl.StdCtrls.h"

namespace vcl {

namespace qt {

namespace {

bool GKeepFaces = true;

// Everything the bevel's pixels depend on.
struct FaceKey {
    const QStyle* Style = nullptr;
    int Width = 0, Height = 0, Ratio = 1;
    uint32_t State = 0, Features = 0;
    int Direction = 0;
    QImage::Format Format = QImage::Format_Invalid;
    QRgb Background = 0;
    std::array<QRgb, QPalette::NColorRoles> Colors{};
    bool operator==(const FaceKey&) const = default;
};

struct KeptFace {
    FaceKey Key;
    QImage Face;   // device pixels, ratio 1: copied 1:1 onto the device
    uint64_t LastUse = 0;
};

// A dialog shows a handful of looks (plain, default, focused, hovered, in one or two
// sizes); the bound keeps a program that makes buttons of ever new sizes from
// holding more than a few hundred kilobytes.
constexpr size_t kMaxFaces = 48;
// Larger buttons are rare and cheap enough to draw directly next to their area.
constexpr int kMaxFacePixels = 160 * 48 * 4;

std::vector<KeptFace>& Faces() {
    static std::vector<KeptFace> List;
    return List;
}

uint64_t GUseClock = 0;

// The style Fusion as the application installed it: its push button is its bevel, the
// label and the focus frame, and the bevel depends on nothing but the option.
bool DrawsKnownFace(const QStyle* Style) {
    return Style && std::strcmp(Style->metaObject()->className(), "QFusionStyle") == 0;
}

// The colours of the option's colour group, when no brush in it is a pattern, a
// gradient or a texture.
bool ReadColors(const QPalette& Palette, std::array<QRgb, QPalette::NColorRoles>& Colors) {
    const QPalette::ColorGroup Group = Palette.currentColorGroup();
    for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
        const QBrush& Brush = Palette.brush(Group, QPalette::ColorRole(Role));
        if (Brush.style() != Qt::SolidPattern && Brush.style() != Qt::NoBrush) return false;
        Colors[size_t(Role)] = Brush.color().rgba();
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

// The one opaque colour of Area in Image, if it is one.
std::optional<QRgb> FlatColor(const QImage& Image, const QRect& Area) {
    const QRgb First = reinterpret_cast<const QRgb*>(Image.constScanLine(Area.top()))[Area.left()];
    if (qAlpha(First) != 255) return {};
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y)) + Area.left();
        if (std::any_of(Row, Row + Area.width(), [First](QRgb P) { return P != First; })) return {};
    }
    return First;
}

// The key of the bevel the painter would draw for Option, when a kept picture of it
// can stand in for drawing it.
std::optional<FaceKey> KeyFor(QPainter& Painter, const QStyleOptionButton& Option, const QStyle* Style) {
    if (!DrawsKnownFace(Style) || Option.rect.isEmpty() || Painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    QPaintEngine* Engine = Painter.paintEngine();
    QPaintDevice* Device = Engine ? Engine->paintDevice() : nullptr;
    if (!Device || Device->devType() != QInternal::Image) return {};
    const auto* Image = static_cast<const QImage*>(Device);
    if (Image->format() != QImage::Format_ARGB32_Premultiplied && Image->format() != QImage::Format_RGB32) return {};
    FaceKey Key;
    const std::optional<QRect> Area = DeviceArea(Painter, Option.rect, Key.Ratio);
    if (!Area || !Image->rect().contains(*Area) || Area->width() * Area->height() > kMaxFacePixels) return {};
    const std::optional<QRgb> Under = FlatColor(*Image, *Area);
    if (!Under || !ReadColors(Option.palette, Key.Colors)) return {};
    Key.Style = Style;
    Key.Width = Option.rect.width();
    Key.Height = Option.rect.height();
    Key.State = uint32_t(Option.state);
    Key.Features = uint32_t(Option.features);
    Key.Direction = int(Option.direction);
    Key.Format = Image->format();
    Key.Background = *Under;
    return Key;
}

QImage DrawFace(const FaceKey& Key, QPainter& Like, const QStyleOptionButton& Option, const QWidget* Widget) {
    QImage Face(Key.Width * Key.Ratio, Key.Height * Key.Ratio, Key.Format);
    Face.fill(uint(Key.Background));
    Face.setDevicePixelRatio(Key.Ratio);
    {
        QPainter P(&Face);
        P.setRenderHints(Like.renderHints());
        P.setPen(Like.pen());
        P.setBrush(Like.brush());
        P.setFont(Like.font());
        P.setBackground(Like.background());
        QStyleOptionButton At = Option;
        At.rect.moveTo(0, 0);
        Key.Style->drawControl(QStyle::CE_PushButtonBevel, &At, &P, Widget);
    }
    Face.setDevicePixelRatio(1);
    return Face;
}

const QImage& FaceFor(const FaceKey& Key, QPainter& Like, const QStyleOptionButton& Option, const QWidget* Widget) {
    std::vector<KeptFace>& List = Faces();
    auto Found = std::find_if(List.begin(), List.end(), [&](const KeptFace& F) { return F.Key == Key; });
    if (Found == List.end()) {
        if (List.size() >= kMaxFaces)
            List.erase(std::min_element(List.begin(), List.end(),
                                        [](const KeptFace& A, const KeptFace& B) { return A.LastUse < B.LastUse; }));
        List.push_back({Key, DrawFace(Key, Like, Option, Widget), 0});
        Found = List.end() - 1;
    }
    Found->LastUse = ++GUseClock;
    return Found->Face;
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
    const std::optional<FaceKey> Key = KeyFor(Painter, Option, Style);
    if (!Key) return false;
    CopyFace(Painter, Option.rect, Key->Ratio, FaceFor(*Key, Painter, Option, Widget));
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
    if (!Enabled) qt::Faces().clear();
}

} // namespace vcl
