// Composing glyphs straight into the pixels of the image being painted.
//
// Most text lands on a flat background. For one glyph of one font, in one pen colour
// at one device scale, the raster engine's blend of its coverage onto a background of
// one colour always gives the same pixels, wherever it lands on a whole device pixel.
// The first time such a glyph is met, Qt draws it into a small scratch image (once on
// transparent black, which gives the pixels it covers, and once on the background
// colour, which gives the blended result); from then on the pixels are copied in
// place wherever every pixel the glyph covers still holds that background, cut to the
// clip where the clip is one rectangle (the blend is per pixel). Anything else (a
// background that is not flat under the glyph, a glyph crossing the edge of a clip of
// several rectangles, a fractional position, a transformed or shared target) is left
// to Qt, glyph by glyph in the run's order, so the picture is the one Qt would have
// painted.
#include "QtGraphicsPrivate.h"

#include <QGlyphRun>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace vcl::qt {

namespace {

struct GlyphKey {
    uint64_t Face;
    quint32 Index;
    QRgb Pen;
    uint8_t Slot, Scale;
    bool Antialiased;
    bool operator==(const GlyphKey&) const = default;
};

// How one glyph blends: the device pixels it covers, as a span a row relative to the
// device pixel of its pen position, and the colour each pixel of their bounds gets on
// each background met (those outside the spans keep the background).
struct ComposedGlyph {
    struct Span {
        int16_t X, Y, Length;
    };
    struct Blend {
        QRgb Background;
        bool Usable;                  // false: the blend reached beyond the covered pixels
        std::vector<QRgb> Colors;     // the bounds' pixels, row after row
    };
    GlyphKey Key{};
    bool Usable = false;              // false: the glyph touched the scratch image's edge
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // bounds of the spans (Right, Bottom past them)
    int Width() const { return Right - Left; }
    const QRgb* ColorsOf(const Blend& B, const Span& S) const { return B.Colors.data() + (S.Y - Top) * Width() + S.X - Left; }
    std::vector<Span> Spans;
    std::vector<Blend> Blends;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& K) const {
        size_t H = std::hash<uint64_t>()(K.Face);
        H ^= (size_t(K.Index) << 1) + 0x9e3779b97f4a7c15ull + (H << 6) + (H >> 2);
        H ^= (size_t(K.Pen) << 16) ^ (size_t(K.Slot) << 8) ^ (size_t(K.Scale) << 4) ^ size_t(K.Antialiased);
        return H;
    }
};

bool GReuse = true;

// Bounded: a program drawing many fonts in many colours starts over rather than grow,
// by the glyphs' count and by the bytes their blends hold (a glyph of a large font
// holds as much as a thousand of a dialog's text).
constexpr size_t MaxGlyphs = 16384;
constexpr size_t MaxBlendsPerGlyph = 8;
constexpr size_t MaxBlendBytes = size_t(32) << 20;
size_t GBlendBytes = 0;

size_t BytesOf(const ComposedGlyph::Blend& Blend) { return Blend.Colors.size() * sizeof(QRgb); }

std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash>& Glyphs() {
    static std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash> Map;
    return Map;
}

// In front of the map, a small table of the glyphs met last, found without hashing the
// whole key: text repeats a few dozen glyphs of one font in one colour. Its entries
// point into the map's nodes, which stay put until the map is cleared, and so is it.
struct FrontEntry {
    GlyphKey Key{};
    ComposedGlyph* Glyph = nullptr;
};
constexpr size_t FrontSize = 256;

std::array<FrontEntry, FrontSize>& Front() {
    static std::array<FrontEntry, FrontSize> Table;
    return Table;
}

// The part of a slot that all glyphs of one run share; the glyph index is added to it.
size_t RunSlotBase(const GlyphKey& Run) {
    return size_t(Run.Face) * 31 + Run.Slot + (Run.Pen ^ (Run.Pen >> 13));
}

bool SameRun(const GlyphKey& A, const GlyphKey& B) {
    return A.Face == B.Face && A.Pen == B.Pen && A.Slot == B.Slot && A.Scale == B.Scale &&
           A.Antialiased == B.Antialiased;
}

void ClearGlyphs() {
    Glyphs().clear();
    GBlendBytes = 0;
    Front().fill(FrontEntry{});
}

} // namespace

void ForgetComposedGlyphs(uint64_t Face) {
    for (FrontEntry& Entry : Front())
        if (Entry.Glyph && Entry.Key.Face == Face) Entry = FrontEntry{};
    auto& Map = Glyphs();
    for (auto It = Map.begin(); It != Map.end();) {
        if (It->first.Face != Face) {
            ++It;
            continue;
        }
        for (const ComposedGlyph::Blend& Blend : It->second.Blends) GBlendBytes -= BytesOf(Blend);
        It = Map.erase(It);
    }
}

namespace {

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
    Glyph.Key = Key;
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
        Glyph.Spans.push_back({int16_t(X - Origin.x()), int16_t(Y - Origin.y()), int16_t(End - X)});
        Glyph.Left = std::min(Glyph.Left, X - Origin.x());
        Glyph.Right = std::max(Glyph.Right, End - Origin.x());
        Glyph.Top = std::min(Glyph.Top, Y - Origin.y());
        Glyph.Bottom = std::max(Glyph.Bottom, Y + 1 - Origin.y());
    }
    if (Glyph.Spans.empty()) Glyph.Usable = false;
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
    int ChangedCovered = 0;
    for (const ComposedGlyph::Span& S : Glyph.Spans) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(S.Y + Origin.y())) + S.X + Origin.x();
        for (int I = 0; I < S.Length; ++I) ChangedCovered += Row[I] != Background;
    }
    Blend.Usable = Changed == ChangedCovered;
    Blend.Colors.reserve(size_t(Glyph.Width() * (Glyph.Bottom - Glyph.Top)));
    for (int Y = Glyph.Top; Y < Glyph.Bottom; ++Y) {
        const QRgb* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y + Origin.y())) + Origin.x();
        Blend.Colors.insert(Blend.Colors.end(), Row + Glyph.Left, Row + Glyph.Right);
    }
    return Blend;
}

// Spans are a few pixels long: they are read and written two pixels at a time, the
// last pair overlapping the one before it when the length is odd.
uint64_t Pair(const QRgb* P) {
    uint64_t V;
    std::memcpy(&V, P, sizeof V);
    return V;
}

// Non-zero where a pixel of the span differs from the background (given twice, as a pair).
uint64_t Differences(const QRgb* P, int Length, uint64_t Background) {
    if (Length == 1) return P[0] ^ uint32_t(Background);
    uint64_t Differs = Pair(P + Length - 2) ^ Background;
    for (int I = 0; I + 2 < Length; I += 2) Differs |= Pair(P + I) ^ Background;
    return Differs;
}

// On a flat background the pixels of the glyph's bounds outside its spans get the
// background they hold: the bounds are copied whole, row by row, in rows of a width
// known at compile time for the usual sizes.
template <int Width>
void CopyRowsOf(QRgb* To, ptrdiff_t Stride, const QRgb* From, int FromStride, int Height) {
    for (int Y = 0; Y < Height; ++Y, To += Stride, From += FromStride) std::memcpy(To, From, Width * sizeof(QRgb));
}

using RowCopy = void (*)(QRgb*, ptrdiff_t, const QRgb*, int, int);

template <int... Widths>
constexpr std::array<RowCopy, sizeof...(Widths)> RowCopies(std::integer_sequence<int, Widths...>) {
    return {&CopyRowsOf<Widths + 1>...};
}

void CopyRows(QRgb* To, ptrdiff_t Stride, const QRgb* From, int FromStride, int Width, int Height) {
    static constexpr auto Fixed = RowCopies(std::make_integer_sequence<int, 32>());
    if (Width <= int(Fixed.size())) return Fixed[size_t(Width - 1)](To, Stride, From, FromStride, Height);
    for (int Y = 0; Y < Height; ++Y, To += Stride, From += FromStride)
        std::memcpy(To, From, size_t(Width) * sizeof(QRgb));
}

void CopySpan(QRgb* To, const QRgb* From, int Length) {
    if (Length == 1) {
        To[0] = From[0];
        return;
    }
    for (int I = 0; I + 2 < Length; I += 2) std::memcpy(To + I, From + I, 2 * sizeof(QRgb));
    std::memcpy(To + Length - 2, From + Length - 2, 2 * sizeof(QRgb));
}

// The shape of glyph Index of the run's font, learnt from Qt the first time. The glyphs
// found stay put while a run is drawn: the table starts over only between runs.
ComposedGlyph* FindGlyph(const GlyphKey& Run, size_t SlotBase, quint32 Index, const QRawFont& Font) {
    FrontEntry& Entry = Front()[(SlotBase + Index * 7) & (FrontSize - 1)];
    if (Entry.Glyph && Entry.Key.Index == Index && SameRun(Entry.Key, Run)) return Entry.Glyph;
    GlyphKey Key = Run;
    Key.Index = Index;
    auto& Map = Glyphs();
    auto It = Map.find(Key);
    if (It == Map.end()) It = Map.emplace(Key, Shape(Font, Key)).first;
    Entry = FrontEntry{Key, &It->second};
    return &It->second;
}

// One glyph of a run as it lands on the target: its shape, the device pixel of its
// pen position, and whether all of it can be copied there (whole pixels, inside the clip).
struct Placement {
    ComposedGlyph* Glyph = nullptr;
    int X = 0, Y = 0;
    bool Copyable = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // the part of its bounds the clip lets it paint
    bool Hidden() const { return Left >= Right || Top >= Bottom; }
};

std::vector<Placement>& Placements() {
    static std::vector<Placement> List;
    return List;
}

// A glyph is copied where the clip is one rectangle (cut to it: the pixels outside are
// not Qt's to paint either) or lies wholly inside one of the clip's rectangles.
void Place(const RasterTarget& Target, const GlyphKey& RunKey, const QRawFont& Font, const quint32* Indexes,
           const QPointF* Positions, int Count, std::vector<Placement>& Placed) {
    Placed.assign(size_t(Count), Placement{});
    const size_t SlotBase = RunSlotBase(RunKey);
    for (int I = 0; I < Count; ++I) {
        const double PX = Positions[I].x() * Target.Scale + Target.Dx, PY = Positions[I].y() * Target.Scale + Target.Dy;
        if (!(std::abs(PX) <= 1e6 && std::abs(PY) <= 1e6) || PX != double(int(PX)) || PY != double(int(PY))) continue;
        Placement& P = Placed[size_t(I)];
        P.Glyph = FindGlyph(RunKey, SlotBase, Indexes[I], Font);
        P.X = int(PX);
        P.Y = int(PY);
        if (!P.Glyph->Usable) continue;
        const ComposedGlyph& G = *P.Glyph;
        P.Left = P.X + G.Left, P.Top = P.Y + G.Top, P.Right = P.X + G.Right, P.Bottom = P.Y + G.Bottom;
        if (Target.Clip.size() == 1) {
            const QRect& R = Target.Clip.front();
            P.Left = std::max(P.Left, R.left());
            P.Top = std::max(P.Top, R.top());
            P.Right = std::min(P.Right, R.right() + 1);
            P.Bottom = std::min(P.Bottom, R.bottom() + 1);
            P.Copyable = true;
            continue;
        }
        for (const QRect& R : Target.Clip)
            P.Copyable = P.Copyable || (P.Left >= R.left() && P.Top >= R.top() && P.Right <= R.right() + 1 &&
                                        P.Bottom <= R.bottom() + 1);
    }
}

// The rectangle the copyable glyphs of a run cover, when every pixel of it holds one
// colour: text usually starts on a flat background, and then its glyphs need not be
// checked one by one.
struct FlatArea {
    bool Valid = false;
    QRgb Background = 0;
};

FlatArea FlatUnder(const RasterTarget& Target, const std::vector<Placement>& Placed) {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
    for (const Placement& P : Placed) {
        if (!P.Copyable || P.Hidden()) continue;
        Left = std::min(Left, P.Left);
        Top = std::min(Top, P.Top);
        Right = std::max(Right, P.Right);
        Bottom = std::max(Bottom, P.Bottom);
    }
    if (Left >= Right || Top >= Bottom) return {};
    const QRgb Background = Target.Bits[ptrdiff_t(Top) * Target.Stride + Left];
    static std::vector<QRgb> Row;
    if (Row.size() < size_t(Right - Left) || Row.front() != Background) Row.assign(size_t(Right - Left), Background);
    const size_t Bytes = size_t(Right - Left) * sizeof(QRgb);
    for (int Y = Top; Y < Bottom; ++Y)
        if (std::memcmp(Target.Bits + ptrdiff_t(Y) * Target.Stride + Left, Row.data(), Bytes) != 0) return {};
    return {true, Background};
}

// Calls Visit(To, Span, Skip, Length) for the part of each of the glyph's spans that
// lies inside the placement's visible bounds, To pointing at its first target pixel and
// Skip the pixels of the span left of it.
template <typename F>
void ForVisibleSpans(const RasterTarget& Target, const Placement& P, F&& Visit) {
    for (const ComposedGlyph::Span& S : P.Glyph->Spans) {
        const int Y = P.Y + S.Y;
        if (Y < P.Top || Y >= P.Bottom) continue;
        const int Start = P.X + S.X, From = std::max(Start, P.Left), To = std::min(Start + S.Length, P.Right);
        if (From < To) Visit(Target.Bits + ptrdiff_t(Y) * Target.Stride + From, S, From - Start, To - From);
    }
}

// Copies the glyph's blend onto its background; false where Qt must draw it. FlatBackground,
// when given, is the colour of the flat area under the run.
bool Compose(const RasterTarget& Target, const Placement& P, const QRawFont& Font, const QRgb* FlatBackground,
             int& CopiedRight) {
    if (!P.Copyable) return false;
    if (P.Hidden()) return true;
    ComposedGlyph& Glyph = *P.Glyph;
    const bool OnFlat = FlatBackground && P.Left >= CopiedRight;
    QRgb Background = 0;
    if (OnFlat) {
        Background = *FlatBackground;
    } else {
        bool Seen = false;
        uint64_t Differs = 0, Backgrounds = 0;
        ForVisibleSpans(Target, P, [&](const QRgb* To, const ComposedGlyph::Span&, int, int Length) {
            if (!Seen) {
                Seen = true;
                Background = *To;
                Backgrounds = uint64_t(Background) << 32 | Background;
            }
            Differs |= Differences(To, Length, Backgrounds);
        });
        if (!Seen || Differs) return false;
    }
    const ComposedGlyph::Blend* Blend = nullptr;
    for (const ComposedGlyph::Blend& B : Glyph.Blends)
        if (B.Background == Background) Blend = &B;
    if (!Blend) {
        if (Glyph.Blends.size() >= MaxBlendsPerGlyph) {
            GBlendBytes -= BytesOf(Glyph.Blends.front());
            Glyph.Blends.erase(Glyph.Blends.begin());
        }
        Glyph.Blends.push_back(BlendOn(Font, Glyph.Key, Glyph, Background));
        Blend = &Glyph.Blends.back();
        GBlendBytes += BytesOf(*Blend);
    }
    if (!Blend->Usable) return false;
    if (OnFlat) {
        const QRgb* From = Blend->Colors.data() + (P.Top - P.Y - Glyph.Top) * Glyph.Width() + P.Left - P.X - Glyph.Left;
        CopyRows(Target.Bits + ptrdiff_t(P.Top) * Target.Stride + P.Left, Target.Stride, From, Glyph.Width(),
                 P.Right - P.Left, P.Bottom - P.Top);
    } else {
        ForVisibleSpans(Target, P, [&](QRgb* To, const ComposedGlyph::Span& S, int Skip, int Length) {
            CopySpan(To, Glyph.ColorsOf(*Blend, S) + Skip, Length);
        });
    }
    CopiedRight = std::max(CopiedRight, P.Right);
    return true;
}

} // namespace

GlyphComposer::GlyphComposer(QPainter& Painter, const QColor& Color, const RasterTarget* Target)
    : FPainter(Painter), FColor(Color) {
    if (!GReuse || Painter.compositionMode() != QPainter::CompositionMode_SourceOver || Color.alpha() != 255) return;
    FTarget = Target;
    FPen = Color.rgba();
    FAntialiased = Painter.testRenderHint(QPainter::TextAntialiasing);
}

void GlyphComposer::Draw(uint64_t Face, int Slot, const QRawFont& Font, const quint32* Indexes,
                         const QPointF* Positions, int Count) {
    std::vector<Placement>& Placed = Placements();
    FlatArea Area;
    if (FTarget) {
        if (Glyphs().size() >= MaxGlyphs || GBlendBytes >= MaxBlendBytes) ClearGlyphs();
        const GlyphKey RunKey{Face, 0, FPen, uint8_t(Slot), uint8_t(FTarget->Scale), FAntialiased};
        Place(*FTarget, RunKey, Font, Indexes, Positions, Count, Placed);
        Area = FlatUnder(*FTarget, Placed);
    }
    // Glyphs copied so far end left of this; one starting right of it lands on pixels
    // still as the flat area was.
    int CopiedRight = INT_MIN;
    int Failures = 0;
    for (int I = 0; I < Count;) {
        if (FTarget && Compose(*FTarget, Placed[size_t(I)], Font, Area.Valid ? &Area.Background : nullptr, CopiedRight)) {
            ++I;
            continue;
        }
        // After a few misses the rest of the run is Qt's in one go, in the same order.
        const int End = (!FTarget || ++Failures > 8) ? Count : I + 1;
        // Qt paints a glyph only where it covers, inside the bounds learnt for it; for
        // others, from here every glyph is checked on its own.
        const Placement* Missed = FTarget ? &Placed[size_t(I)] : nullptr;
        if (End == I + 1 && Missed && Missed->Glyph && Missed->Glyph->Usable) CopiedRight = std::max(CopiedRight, Missed->Right);
        else Area.Valid = false;
        if (!FPenSet) {
            FPainter.setPen(FColor);
            FPenSet = true;
        }
        QGlyphRun Run;
        Run.setRawFont(Font);
        Run.setRawData(Indexes + I, Positions + I, End - I);
        FPainter.drawGlyphRun(QPointF(0, 0), Run);
        I = End;
    }
}

} // namespace vcl::qt

namespace vcl {

void SetGlyphReuse(bool Enabled) {
    qt::GReuse = Enabled;
    if (!Enabled) qt::ClearGlyphs();
}

} // namespace vcl
