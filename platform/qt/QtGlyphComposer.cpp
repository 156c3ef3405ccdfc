// Composing glyphs straight into the pixels of the image being painted.
//
// Most text lands on a flat background. For one glyph of one font, in one pen colour
// at one device scale, the raster engine's blend of its coverage onto a background of
// one colour always gives the same pixels, wherever it lands on a whole device pixel.
// The first time such a glyph is met, Qt draws it into a small scratch image (once on
// transparent black, which gives the pixels it covers, and once on the background
// colour, which gives the blended result); from then on the pixels are copied in
// place wherever every pixel the glyph covers still holds that background. Anything
// else (a background that is not flat under the glyph, a glyph touching the clip's
// edge, a fractional position, a transformed or shared target) is left to Qt, glyph by
// glyph in the run's order, so the picture is the one Qt would have painted.
#include "QtGraphicsPrivate.h"

#include <QGlyphRun>

#include <climits>
#include <cmath>

namespace vcl::qt {

namespace {

// How one glyph blends: the device pixels it covers, as a span a row relative to the
// device pixel of its pen position, and the colour each gets on each background met.
struct ComposedGlyph {
    struct Span {
        int16_t X, Y, Length;
        uint16_t First;               // index of its first pixel in a blend's Colors
    };
    struct Blend {
        QRgb Background;
        bool Usable;                  // false: the blend reached beyond the covered pixels
        std::vector<QRgb> Colors;     // the spans' pixels, span after span
    };
    bool Usable = false;              // false: the glyph touched the scratch image's edge
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // bounds of the spans (Right, Bottom past them)
    int Covered = 0;
    std::vector<Span> Spans;
    std::vector<Blend> Blends;
};

struct GlyphKey {
    const void* Face;
    quint32 Index;
    QRgb Pen;
    uint8_t Slot, Scale;
    bool Antialiased;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& K) const {
        size_t H = std::hash<const void*>()(K.Face);
        H ^= (size_t(K.Index) << 1) + 0x9e3779b97f4a7c15ull + (H << 6) + (H >> 2);
        H ^= (size_t(K.Pen) << 16) ^ (size_t(K.Slot) << 8) ^ (size_t(K.Scale) << 4) ^ size_t(K.Antialiased);
        return H;
    }
};

bool GReuse = true;

// Bounded: a program drawing many fonts in many colours starts over rather than grow.
constexpr size_t MaxGlyphs = 16384;
constexpr size_t MaxBlendsPerGlyph = 8;

std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash>& Glyphs() {
    static std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash> Map;
    return Map;
}

QImage Scratch(const QRect& Logical, int Scale, QRgb Fill) {
    QImage Image(Logical.width() * Scale, Logical.height() * Scale, QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Scale);
    Image.fill(Fill);
    return Image;
}

// Qt draws the glyph with its pen at Pen (logical pixels of the scratch image).
void DrawByQt(QImage& Image, const QRawFont& Font, quint32 Index, QPoint Pen, QRgb Color, bool Antialiased) {
    QPainter P(&Image);
    P.setRenderHint(QPainter::TextAntialiasing, Antialiased);
    P.setPen(QColor::fromRgba(Color));
    const QPointF Position(Pen);
    QGlyphRun Run;
    Run.setRawFont(Font);
    Run.setRawData(&Index, &Position, 1);
    P.drawGlyphRun(QPointF(0, 0), Run);
}

// Room around the glyph's outline for its anti-aliased fringe.
constexpr int Margin = 4;

QRect ScratchArea(const QRawFont& Font, quint32 Index) {
    const QRect Outline = Font.boundingRect(Index).toAlignedRect();
    return Outline.adjusted(-Margin, -Margin, Margin, Margin);
}

ComposedGlyph Shape(const QRawFont& Font, const GlyphKey& Key) {
    ComposedGlyph Glyph;
    const QRect Area = ScratchArea(Font, Key.Index);
    if (Area.width() > 512 || Area.height() > 512) return Glyph;
    QImage Image = Scratch(Area, Key.Scale, 0);
    DrawByQt(Image, Font, Key.Index, -Area.topLeft(), Key.Pen, Key.Antialiased);
    const QPoint Origin = -Area.topLeft() * Key.Scale;
    Glyph.Usable = true;
    Glyph.Left = Glyph.Top = INT_MAX;
    Glyph.Right = Glyph.Bottom = INT_MIN;
    const int W = Image.width(), H = Image.height();
    // One span a row, from its first covered pixel to its last: the few pixels between
    // that it leaves as they are must hold the background too.
    for (int Y = 0; Y < H; ++Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        int X = 0, End = W;
        while (X < W && Row[X] == 0) ++X;
        if (X == W) continue;
        while (Row[End - 1] == 0) --End;
        if (X == 0 || Y == 0 || End == W || Y == H - 1) Glyph.Usable = false;
        Glyph.Spans.push_back({int16_t(X - Origin.x()), int16_t(Y - Origin.y()), int16_t(End - X),
                               uint16_t(Glyph.Covered)});
        Glyph.Covered += End - X;
        Glyph.Left = std::min(Glyph.Left, X - Origin.x());
        Glyph.Right = std::max(Glyph.Right, End - Origin.x());
        Glyph.Top = std::min(Glyph.Top, Y - Origin.y());
        Glyph.Bottom = std::max(Glyph.Bottom, Y + 1 - Origin.y());
    }
    if (Glyph.Spans.empty() || Glyph.Covered > UINT16_MAX) Glyph.Usable = false;
    return Glyph;
}

ComposedGlyph::Blend BlendOn(const QRawFont& Font, const GlyphKey& Key, const ComposedGlyph& Glyph, QRgb Background) {
    ComposedGlyph::Blend Blend{Background, true, {}};
    const QRect Area = ScratchArea(Font, Key.Index);
    QImage Image = Scratch(Area, Key.Scale, Background);
    DrawByQt(Image, Font, Key.Index, -Area.topLeft(), Key.Pen, Key.Antialiased);
    const QPoint Origin = -Area.topLeft() * Key.Scale;
    // Every pixel the blend changed must be one the glyph covers.
    int Changed = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        for (int X = 0; X < Image.width(); ++X) Changed += Row[X] != Background;
    }
    Blend.Colors.reserve(size_t(Glyph.Covered));
    int ChangedCovered = 0;
    for (const ComposedGlyph::Span& S : Glyph.Spans) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(S.Y + Origin.y())) + S.X + Origin.x();
        for (int I = 0; I < S.Length; ++I) {
            ChangedCovered += Row[I] != Background;
            Blend.Colors.push_back(Row[I]);
        }
    }
    Blend.Usable = Changed == ChangedCovered;
    return Blend;
}

bool Flat(const QRgb* Pixels, int Count, QRgb Background) {
    QRgb Differs = 0;
    for (int I = 0; I < Count; ++I) Differs |= Pixels[I] ^ Background;
    return Differs == 0;
}

} // namespace

GlyphComposer::GlyphComposer(QPainter& Painter) : FPainter(Painter) {
    if (!GReuse || Painter.compositionMode() != QPainter::CompositionMode_SourceOver) return;
    const QPen& Pen = Painter.pen();
    if (Pen.style() == Qt::NoPen || Pen.brush().style() != Qt::SolidPattern || !Pen.brush().isOpaque()) return;
    FTarget = StraightRasterTarget(Painter);
    FPen = Pen.color().rgba();
    FAntialiased = Painter.testRenderHint(QPainter::TextAntialiasing);
}

void GlyphComposer::Draw(const void* Face, int Slot, const QRawFont& Font, const quint32* Indexes,
                         const QPointF* Positions, int Count) {
    int Failures = 0;
    for (int I = 0; I < Count;) {
        if (FTarget && Compose(Face, Slot, Font, Indexes[I], Positions[I])) {
            ++I;
            continue;
        }
        // After a few misses the rest of the run is Qt's in one go, in the same order.
        const int End = (!FTarget || ++Failures > 8) ? Count : I + 1;
        QGlyphRun Run;
        Run.setRawFont(Font);
        Run.setRawData(Indexes + I, Positions + I, End - I);
        FPainter.drawGlyphRun(QPointF(0, 0), Run);
        I = End;
    }
}

bool GlyphComposer::Compose(const void* Face, int Slot, const QRawFont& Font, quint32 Index, QPointF Position) {
    const double PX = Position.x() * FTarget->Scale + FTarget->Dx, PY = Position.y() * FTarget->Scale + FTarget->Dy;
    if (PX != std::floor(PX) || PY != std::floor(PY) || std::abs(PX) > 1e6 || std::abs(PY) > 1e6) return false;
    const int X = int(PX), Y = int(PY);
    const GlyphKey Key{Face, Index, FPen, uint8_t(Slot), uint8_t(FTarget->Scale), FAntialiased};
    auto& Map = Glyphs();
    auto It = Map.find(Key);
    if (It == Map.end()) {
        if (Map.size() >= MaxGlyphs) Map.clear();
        It = Map.emplace(Key, Shape(Font, Key)).first;
    }
    ComposedGlyph& Glyph = It->second;
    if (!Glyph.Usable) return false;
    const int Left = X + Glyph.Left, Top = Y + Glyph.Top, Right = X + Glyph.Right, Bottom = Y + Glyph.Bottom;
    bool Inside = false;
    for (const QRect& R : FTarget->Clip)
        Inside = Inside || (Left >= R.left() && Top >= R.top() && Right <= R.right() + 1 && Bottom <= R.bottom() + 1);
    if (!Inside) return false;

    QRgb* Origin = FTarget->Bits + ptrdiff_t(Y) * FTarget->Stride + X;
    auto Row = [&](const ComposedGlyph::Span& S) { return Origin + ptrdiff_t(S.Y) * FTarget->Stride + S.X; };
    const QRgb Background = *Row(Glyph.Spans.front());
    for (const ComposedGlyph::Span& S : Glyph.Spans)
        if (!Flat(Row(S), S.Length, Background)) return false;
    const ComposedGlyph::Blend* Blend = nullptr;
    for (const ComposedGlyph::Blend& B : Glyph.Blends)
        if (B.Background == Background) Blend = &B;
    if (!Blend) {
        if (Glyph.Blends.size() >= MaxBlendsPerGlyph) Glyph.Blends.erase(Glyph.Blends.begin());
        Glyph.Blends.push_back(BlendOn(Font, Key, Glyph, Background));
        Blend = &Glyph.Blends.back();
    }
    if (!Blend->Usable) return false;
    for (const ComposedGlyph::Span& S : Glyph.Spans) {
        QRgb* To = Row(S);
        const QRgb* From = Blend->Colors.data() + S.First;
        for (int I = 0; I < S.Length; ++I) To[I] = From[I];
    }
    return true;
}

} // namespace vcl::qt

namespace vcl {

void SetGlyphReuse(bool Enabled) {
    qt::GReuse = Enabled;
    if (!Enabled) qt::Glyphs().clear();
}

} // namespace vcl
