// The system's stock icons, drawn as vector art on a 32-unit grid and rendered
// antialiased at any size: warning, error, information, question, shield, application.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include "QtGraphicsPrivate.h"

namespace vcl::qt {

namespace {

constexpr qreal Grid = 32.0;

struct Art {
    QPainter& P;
    qreal Scale;
    // A line width in grid units that is never thinner than one pixel.
    qreal Hairline() const { return 1.0 / Scale; }
    qreal Border() const { return std::max(1.0 / Scale, 1.1); }
};

QLinearGradient Vertical(const QColor& Top, const QColor& Bottom) {
    QLinearGradient G(0, 0, 0, Grid);
    G.setColorAt(0, Top);
    G.setColorAt(1, Bottom);
    return G;
}

void Disc(Art& A, const QColor& Top, const QColor& Bottom, const QColor& Edge) {
    const qreal R = 15.0 - A.Border() / 2;
    A.P.setPen(QPen(Edge, A.Border()));
    A.P.setBrush(Vertical(Top, Bottom));
    A.P.drawEllipse(QPointF(16, 16), R, R);
    // A soft highlight on the upper half gives the disc some depth.
    QLinearGradient Shine(0, 2, 0, 16);
    Shine.setColorAt(0, QColor(255, 255, 255, 90));
    Shine.setColorAt(1, QColor(255, 255, 255, 0));
    A.P.setPen(Qt::NoPen);
    A.P.setBrush(Shine);
    A.P.drawEllipse(QPointF(16, 11.5), R - 3.5, R - 6.5);
}

void RoundStroke(Art& A, QPointF From, QPointF To, qreal Width, const QColor& Color) {
    A.P.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap));
    A.P.drawLine(From, To);
}

void Warning(Art& A) {
    QPolygonF Triangle;
    Triangle << QPointF(16, 3.2) << QPointF(29.6, 27.6) << QPointF(2.4, 27.6);
    // A wide round-joined outline in the edge colour rounds the corners.
    A.P.setPen(QPen(QColor(0xB0, 0x76, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    A.P.setBrush(QColor(0xB0, 0x76, 0x00));
    A.P.drawPolygon(Triangle);
    A.P.setPen(QPen(QColor(0xFF, 0xC8, 0x2E), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    A.P.setBrush(Vertical(QColor(0xFF, 0xE0, 0x6A), QColor(0xF5, 0xAE, 0x10)));
    A.P.drawPolygon(Triangle);
    const QColor Mark(0x24, 0x1C, 0x0A);
    RoundStroke(A, QPointF(16, 11.2), QPointF(16, 19.2), 3.3, Mark);
    A.P.setPen(Qt::NoPen);
    A.P.setBrush(Mark);
    A.P.drawEllipse(QPointF(16, 23.6), 1.95, 1.95);
}

void Error(Art& A) {
    Disc(A, QColor(0xF4, 0x6A, 0x5C), QColor(0xC8, 0x28, 0x22), QColor(0x9E, 0x1D, 0x18));
    const QColor White(Qt::white);
    RoundStroke(A, QPointF(11, 11), QPointF(21, 21), 3.4, White);
    RoundStroke(A, QPointF(21, 11), QPointF(11, 21), 3.4, White);
}

void Information(Art& A) {
    Disc(A, QColor(0x5C, 0xAE, 0xF2), QColor(0x1C, 0x6C, 0xC8), QColor(0x15, 0x57, 0xA6));
    A.P.setPen(Qt::NoPen);
    A.P.setBrush(Qt::white);
    A.P.drawEllipse(QPointF(16, 9.4), 2.2, 2.2);
    RoundStroke(A, QPointF(16, 14.6), QPointF(16, 23.4), 3.7, Qt::white);
}

void Question(Art& A) {
    Disc(A, QColor(0x5C, 0xAE, 0xF2), QColor(0x1C, 0x6C, 0xC8), QColor(0x15, 0x57, 0xA6));
    // The hook of the question mark, then its dot.
    QPainterPath Hook;
    Hook.moveTo(11.6, 12.4);
    Hook.cubicTo(11.6, 7.4, 20.6, 6.9, 20.6, 12.0);
    Hook.cubicTo(20.6, 15.4, 16.0, 15.6, 16.0, 19.0);
    A.P.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    A.P.setBrush(Qt::NoBrush);
    A.P.drawPath(Hook);
    A.P.setPen(Qt::NoPen);
    A.P.setBrush(Qt::white);
    A.P.drawEllipse(QPointF(16, 24.2), 2.1, 2.1);
}

QPainterPath ShieldPath() {
    QPainterPath Path;
    Path.moveTo(16, 2.2);
    Path.cubicTo(19.5, 4.4, 23.5, 5.4, 28.2, 5.6);
    Path.cubicTo(28.6, 17.5, 24.5, 25.5, 16, 29.8);
    Path.cubicTo(7.5, 25.5, 3.4, 17.5, 3.8, 5.6);
    Path.cubicTo(8.5, 5.4, 12.5, 4.4, 16, 2.2);
    Path.closeSubpath();
    return Path;
}

void Shield(Art& A) {
    const QPainterPath Path = ShieldPath();
    const QColor Blue(0x2A, 0x66, 0xD9), Yellow(0xF6, 0xC3, 0x12);
    A.P.save();
    A.P.setClipPath(Path);
    A.P.fillRect(QRectF(0, 0, 16, 15.5), Blue);
    A.P.fillRect(QRectF(16, 15.5, 16, 16.5), Blue);
    A.P.fillRect(QRectF(16, 0, 16, 15.5), Yellow);
    A.P.fillRect(QRectF(0, 15.5, 16, 16.5), Yellow);
    QLinearGradient Shine(0, 0, Grid, Grid);
    Shine.setColorAt(0, QColor(255, 255, 255, 70));
    Shine.setColorAt(0.55, QColor(255, 255, 255, 0));
    A.P.fillRect(QRectF(0, 0, Grid, Grid), Shine);
    A.P.restore();
    A.P.setPen(QPen(QColor(0x17, 0x36, 0x73), A.Border(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    A.P.setBrush(Qt::NoBrush);
    A.P.drawPath(Path);
}

void Application(Art& A) {
    QRectF Window(3, 5, 26, 22);
    A.P.setPen(QPen(QColor(0x4A, 0x5A, 0x70), A.Border()));
    A.P.setBrush(Qt::white);
    A.P.drawRoundedRect(Window, 2, 2);
    A.P.setPen(Qt::NoPen);
    A.P.setBrush(Vertical(QColor(0x4C, 0x8D, 0xE8), QColor(0x2A, 0x62, 0xC0)));
    A.P.drawRoundedRect(QRectF(3.6, 5.6, 24.8, 5.4), 1.5, 1.5);
    A.P.setBrush(QColor(0xD8, 0xE2, 0xEE));
    A.P.drawRect(QRectF(6, 14, 20, 2));
    A.P.drawRect(QRectF(6, 18, 14, 2));
}

} // namespace

namespace {

QImage DrawStockIcon(TStockIcon Kind, int Size) {
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, true);
    const qreal Scale = Size / Grid;
    P.scale(Scale, Scale);
    Art A{P, Scale};
    switch (Kind) {
    case siWarning: Warning(A); break;
    case siError: Error(A); break;
    case siInformation: Information(A); break;
    case siQuestion: Question(A); break;
    case siShield: Shield(A); break;
    case siApplication: Application(A); break;
    }
    return Image;
}

} // namespace

// The art never changes, so each icon is drawn once per size: every dialog with an
// information icon in its footer asks for the same one. Callers get a shared copy,
// which Qt copies before anyone writes to it.
QImage RenderStockIcon(TStockIcon Kind, int Size) {
    static QHash<quint64, QImage> Drawn;
    const quint64 Key = (quint64(Kind) << 32) | quint32(Size);
    if (auto It = Drawn.constFind(Key); It != Drawn.constEnd()) return *It;
    // Sizes come from few screens and dialogs; a program asking for many starts over.
    if (Drawn.size() >= 64) Drawn.clear();
    QImage Image = DrawStockIcon(Kind, Size);
    Drawn.insert(Key, Image);
    return Image;
}

} // namespace vcl::qt
