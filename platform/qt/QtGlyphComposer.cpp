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

// The font slot, device scale and antialiasing share one word: a key is compared and
// copied as whole words (fields of a byte each, written apart and read together, stall).
struct GlyphKey {
    uint64_t Face;
    quint32 Index;
    QRgb Pen;
    uint32_t Mode;
    static uint32_t ModeOf(int Slot, int Scale, bool Antialiased) {
        return uint32_t(Slot & 0xFF) | uint32_t(Scale & 0xFF) << 8 | uint32_t(Antialiased) << 16;
    }
    int Scale() const { return int(Mode >> 8 & 0xFF); }
    bool Antialiased() const { return (Mode >> 16 & 1) != 0; }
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
    // Where span S starts in a blend's pixels.
    const QRgb* ColorsOf(const QRgb* Colors, const Span& S) const { return Colors + (S.Y - Top) * Width() + S.X - Left; }
    // What Qt drew over pixels that were not one colour (a neighbour's fringe under the
    // glyph): the pixels of the bounds before and after. The same pixels under it give
    // the same pixels again, as a glyph is blended pixel by pixel.
    struct Context {
        std::vector<QRgb> Under, Drawn;
    };
    std::vector<Span> Spans;
    std::vector<Blend> Blends;
    std::vector<Context> Contexts;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& K) const {
        size_t H = std::hash<uint64_t>()(K.Face);
        H ^= (size_t(K.Index) << 1) + 0x9e3779b97f4a7c15ull + (H << 6) + (H >> 2);
        H ^= (size_t(K.Pen) << 20) ^ size_t(K.Mode);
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

constexpr size_t MaxContextsPerGlyph = 4;

size_t BytesOf(const ComposedGlyph::Blend& Blend) { return Blend.Colors.size() * sizeof(QRgb); }
size_t BytesOf(const ComposedGlyph::Context& Context) {
    return (Context.Under.size() + Context.Drawn.size()) * sizeof(QRgb);
}

std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash>& Glyphs() {
    static std::unordered_map<GlyphKey, ComposedGlyph, GlyphKeyHash> Map;
    return Map;
}

// In front of the map, a small table of the glyphs met last, found without hashing the
// whole key: text repeats a few dozen glyphs of one font in one colour. Its entries
// point into the map's nodes, which stay put until the map is cleared, and so is it.
// An entry also holds what copying the glyph onto a flat background needs (its bounds
// and the blend it was copied with last), so that the usual glyph is drawn from this
// table and the blend's pixels alone, without visiting the map's scattered nodes.
struct FrontEntry {
    GlyphKey Key{};
    ComposedGlyph* Glyph = nullptr;
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;   // the glyph's bounds
    bool Usable = false;                                // the glyph's
    bool BlendUsable = false;                           // the blend's, when Colors is set
    QRgb Background = 0;
    const QRgb* Colors = nullptr;   // the blend on Background, while Generation holds
    uint32_t Generation = 0;
};
constexpr size_t FrontSize = 256;

std::array<FrontEntry, FrontSize>& Front() {
    static std::array<FrontEntry, FrontSize> Table;
    return Table;
}

// Moves on whenever a glyph's blends are added to or dropped, or glyphs are forgotten:
// a blend remembered under an older generation may be gone.
uint32_t GBlendGeneration = 1;

// The part of a slot that all glyphs of one run share; the glyph index is added to it.
size_t RunSlotBase(const GlyphKey& Run) {
    return size_t(Run.Face) * 31 + (Run.Mode & 0xFF) + (Run.Pen ^ (Run.Pen >> 13));
}

bool SameRun(const GlyphKey& A, const GlyphKey& B) {
    return A.Face == B.Face && A.Pen == B.Pen && A.Mode == B.Mode;
}

void ClearGlyphs() {
    ++GBlendGeneration;
    Glyphs().clear();
    GBlendBytes = 0;
    Front().fill(FrontEntry{});
}

} // namespace

void ForgetComposedGlyphs(uint64_t Face) {
    ++GBlendGeneration;
    for (FrontEntry& Entry : Front())
        if (Entry.Glyph && Entry.Key.Face == Face) Entry = FrontEntry{};
    auto& Map = Glyphs();
    for (auto It = Map.begin(); It != Map.end();) {
        if (It->first.Face != Face) {
            ++It;
            continue;
        }
        for (const ComposedGlyph::Blend& Blend : It->second.Blends) GBlendBytes -= BytesOf(Blend);
        for (const ComposedGlyph::Context& Context : It->second.Contexts) GBlendBytes -= BytesOf(Context);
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
    QImage Image = Scratch(Area, Key.Scale(), 0);
    DrawByQt(Image, Font, Key.Index, -Area.topLeft(), Key.Pen, Key.Antialiased());
    const QPoint Origin = -Area.topLeft() * Key.Scale();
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
    QImage Image = Scratch(Area, Key.Scale(), Background);
    DrawByQt(Image, Font, Key.Index, -Area.topLeft(), Key.Pen, Key.Antialiased());
    const QPoint Origin = -Area.topLeft() * Key.Scale();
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

// The front entry of glyph Index of the run's font, its shape learnt from Qt the first
// time. The glyphs found stay put while a run is drawn: the table starts over only
// between runs. The entry itself may be taken by another glyph of the same run.
FrontEntry& LearnGlyph(FrontEntry& Entry, const GlyphKey& Run, quint32 Index, const QRawFont& Font);

FrontEntry& FindGlyph(const GlyphKey& Run, size_t SlotBase, quint32 Index, const QRawFont& Font) {
    FrontEntry& Entry = Front()[(SlotBase + Index * 7) & (FrontSize - 1)];
    if (Entry.Glyph && Entry.Key.Index == Index && SameRun(Entry.Key, Run)) [[likely]]
        return Entry;
    return LearnGlyph(Entry, Run, Index, Font);
}

// Out of the placing loop's way: the glyph from the map, shaped the first time.
[[gnu::noinline]] FrontEntry& LearnGlyph(FrontEntry& Entry, const GlyphKey& Run, quint32 Index, const QRawFont& Font) {
    GlyphKey Key = Run;
    Key.Index = Index;
    auto& Map = Glyphs();
    auto It = Map.find(Key);
    if (It == Map.end()) It = Map.emplace(Key, Shape(Font, Key)).first;
    const ComposedGlyph& G = It->second;
    Entry = FrontEntry{Key, &It->second, int16_t(G.Left), int16_t(G.Top), int16_t(G.Right), int16_t(G.Bottom), G.Usable};
    return Entry;
}

// One glyph of a run as it lands on the target: its shape, the device pixel of its
// pen position, and whether all of it can be copied there (whole pixels, inside the clip).
struct Placement {
    ComposedGlyph* Glyph = nullptr;
    FrontEntry* Entry = nullptr;   // where it was found, if still the glyph's
    int X = 0, Y = 0;
    bool Copyable = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // the part of its bounds the clip lets it paint
    int GlyphLeft = 0, GlyphTop = 0, Width = 0;     // the glyph's bounds, as the blends hold them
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
    const bool OneRect = Target.Clip.size() == 1;
    const QRect Only = OneRect ? Target.Clip.front() : QRect();
    // Read once: the placements written below could otherwise be the target's fields.
    const double Scale = Target.Scale, Dx = Target.Dx, Dy = Target.Dy;
    const int ClipLeft = Only.left(), ClipTop = Only.top(), ClipRight = Only.right() + 1, ClipBottom = Only.bottom() + 1;
    for (int I = 0; I < Count; ++I) {
        const double PX = Positions[I].x() * Scale + Dx, PY = Positions[I].y() * Scale + Dy;
        if (!(std::abs(PX) <= 1e6 && std::abs(PY) <= 1e6)) continue;
        const int X = int(PX), Y = int(PY);
        if (X != PX || Y != PY) continue;
        FrontEntry& Entry = FindGlyph(RunKey, SlotBase, Indexes[I], Font);
        Placement& P = Placed[size_t(I)];
        P.Glyph = Entry.Glyph;
        P.Entry = &Entry;
        P.X = X;
        P.Y = Y;
        if (!Entry.Usable) continue;
        P.GlyphLeft = Entry.Left;
        P.GlyphTop = Entry.Top;
        P.Width = Entry.Right - Entry.Left;
        const int Left = X + Entry.Left, Top = Y + Entry.Top, Right = X + Entry.Right, Bottom = Y + Entry.Bottom;
        if (OneRect) {
            P.Left = std::max(Left, ClipLeft);
            P.Top = std::max(Top, ClipTop);
            P.Right = std::min(Right, ClipRight);
            P.Bottom = std::min(Bottom, ClipBottom);
            P.Copyable = true;
            continue;
        }
        P.Left = Left, P.Top = Top, P.Right = Right, P.Bottom = Bottom;
        for (const QRect& R : Target.Clip)
            P.Copyable = P.Copyable ||
                         (Left >= R.left() && Top >= R.top() && Right <= R.right() + 1 && Bottom <= R.bottom() + 1);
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

// A placed glyph wholly inside the clip, whose drawing stays inside its bounds.
bool Whole(const Placement& P) {
    return P.Copyable && P.Glyph && P.Glyph->Usable && P.Left == P.X + P.GlyphLeft && P.Top == P.Y + P.GlyphTop &&
           P.Right - P.Left == P.Width && P.Bottom == P.Y + P.Glyph->Bottom;
}

void ReadBounds(const RasterTarget& Target, const Placement& P, std::vector<QRgb>& Out) {
    Out.resize(size_t(P.Width) * size_t(P.Bottom - P.Top));
    QRgb* To = Out.data();
    for (int Y = P.Top; Y < P.Bottom; ++Y, To += P.Width)
        std::memcpy(To, Target.Bits + ptrdiff_t(Y) * Target.Stride + P.Left, size_t(P.Width) * sizeof(QRgb));
}

bool BoundsHold(const RasterTarget& Target, const Placement& P, const QRgb* Pixels) {
    for (int Y = P.Top; Y < P.Bottom; ++Y, Pixels += P.Width)
        if (std::memcmp(Target.Bits + ptrdiff_t(Y) * Target.Stride + P.Left, Pixels, size_t(P.Width) * sizeof(QRgb)))
            return false;
    return true;
}

// Copies what Qt drew for the glyph before over the very pixels that lie under it now.
bool ComposeInContext(const RasterTarget& Target, const Placement& P) {
    if (!Whole(P)) return false;
    for (const ComposedGlyph::Context& Context : P.Glyph->Contexts) {
        if (!BoundsHold(Target, P, Context.Under.data())) continue;
        CopyRows(Target.Bits + ptrdiff_t(P.Top) * Target.Stride + P.Left, Target.Stride, Context.Drawn.data(), P.Width,
                 P.Width, P.Bottom - P.Top);
        return true;
    }
    return false;
}

void KeepContext(ComposedGlyph& Glyph, ComposedGlyph::Context Context) {
    if (Glyph.Contexts.size() >= MaxContextsPerGlyph) {
        GBlendBytes -= BytesOf(Glyph.Contexts.front());
        Glyph.Contexts.erase(Glyph.Contexts.begin());
    }
    GBlendBytes += BytesOf(Context);
    Glyph.Contexts.push_back(std::move(Context));
}

// The glyph's blend on Background, learnt from Qt the first time it is met there.
const ComposedGlyph::Blend* BlendOf(ComposedGlyph& Glyph, const QRawFont& Font, QRgb Background) {
    for (const ComposedGlyph::Blend& B : Glyph.Blends)
        if (B.Background == Background) return &B;
    ++GBlendGeneration;
    if (Glyph.Blends.size() >= MaxBlendsPerGlyph) {
        GBlendBytes -= BytesOf(Glyph.Blends.front());
        Glyph.Blends.erase(Glyph.Blends.begin());
    }
    Glyph.Blends.push_back(BlendOn(Font, Glyph.Key, Glyph, Background));
    GBlendBytes += BytesOf(Glyph.Blends.back());
    return &Glyph.Blends.back();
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
    const QRgb* Colors = nullptr;
    FrontEntry* Entry = P.Entry->Glyph == &Glyph ? P.Entry : nullptr;
    if (Entry && Entry->Colors && Entry->Generation == GBlendGeneration && Entry->Background == Background) {
        if (!Entry->BlendUsable) return false;
        Colors = Entry->Colors;
    } else {
        const ComposedGlyph::Blend* Blend = BlendOf(Glyph, Font, Background);
        if (Entry) {
            Entry->Background = Background;
            Entry->Colors = Blend->Colors.data();
            Entry->BlendUsable = Blend->Usable;
            Entry->Generation = GBlendGeneration;
        }
        if (!Blend->Usable) return false;
        Colors = Blend->Colors.data();
    }
    if (OnFlat) {
        const QRgb* From = Colors + (P.Top - P.Y - P.GlyphTop) * P.Width + P.Left - P.X - P.GlyphLeft;
        CopyRows(Target.Bits + ptrdiff_t(P.Top) * Target.Stride + P.Left, Target.Stride, From, P.Width,
                 P.Right - P.Left, P.Bottom - P.Top);
    } else {
        ForVisibleSpans(Target, P, [&](QRgb* To, const ComposedGlyph::Span& S, int Skip, int Length) {
            CopySpan(To, Glyph.ColorsOf(Colors, S) + Skip, Length);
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
        const GlyphKey RunKey{Face, 0, FPen, GlyphKey::ModeOf(Slot, FTarget->Scale, FAntialiased)};
        Place(*FTarget, RunKey, Font, Indexes, Positions, Count, Placed);
        Area = FlatUnder(*FTarget, Placed);
    }
    // Glyphs copied so far end left of this; one starting right of it lands on pixels
    // still as the flat area was.
    int CopiedRight = INT_MIN;
    int Failures = 0;
    for (int I = 0; I < Count;) {
        const Placement* P = FTarget ? &Placed[size_t(I)] : nullptr;
        if (P && Compose(*FTarget, *P, Font, Area.Valid ? &Area.Background : nullptr, CopiedRight)) {
            ++I;
            continue;
        }
        // Qt paints a glyph only where it covers, inside the bounds learnt for it; for
        // others, from here every glyph is checked on its own.
        if (P && ComposeInContext(*FTarget, *P)) {
            CopiedRight = std::max(CopiedRight, P->Right);
            ++I;
            continue;
        }
        // After a few misses the rest of the run is Qt's in one go, in the same order.
        const int End = (!FTarget || ++Failures > 8) ? Count : I + 1;
        if (End == I + 1 && P && P->Glyph && P->Glyph->Usable) CopiedRight = std::max(CopiedRight, P->Right);
        else Area.Valid = false;
        if (!FPenSet) {
            FPainter.setPen(FColor);
            FPenSet = true;
        }
        // A single glyph drawn whole is remembered with the pixels it was drawn over.
        ComposedGlyph::Context Learnt;
        const bool Learning = End == I + 1 && P && Whole(*P);
        if (Learning) ReadBounds(*FTarget, *P, Learnt.Under);
        QGlyphRun Run;
        Run.setRawFont(Font);
        Run.setRawData(Indexes + I, Positions + I, End - I);
        FPainter.drawGlyphRun(QPointF(0, 0), Run);
        if (Learning) {
            ReadBounds(*FTarget, *P, Learnt.Drawn);
            KeepContext(*P->Glyph, std::move(Learnt));
        }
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
