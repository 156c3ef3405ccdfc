// Font faces: one per font as it resolves, with the advances and glyphs measuring and
// drawing share, and the cache that keeps them and bounds what unused ones hold of Qt's.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>

#include "QtGraphicsPrivate.h"

namespace vcl::qt {

namespace {

template <typename T> void HashIn(size_t& H, const T& Value) {
    H ^= std::hash<T>()(Value) + 0x9e3779b9 + (H << 6) + (H >> 2);
}

struct FontDescHash {
    size_t operator()(const FontDesc& D) const {
        size_t H = std::hash<std::string>()(D.Name);
        HashIn(H, D.Height);
        HashIn(H, (size_t(D.Style) << 16) | (size_t(D.Quality) << 8) | D.Charset);
        return H;
    }
};

struct FaceKeyHash {
    size_t operator()(const FaceKey& K) const {
        size_t H = std::hash<std::string>()(K.Family);
        HashIn(H, K.PixelSize);
        HashIn(H, (size_t(K.Style) << 16) | (size_t(K.Antialiased) << 8) | K.Charset);
        return H;
    }
};

// The descriptions met are kept apart from the faces they resolve to, so that a
// description met again is not resolved again (a cell height costs a measurement).
// Names are the program's or its texts' to choose, so that list starts over rather
// than grow without end.
constexpr size_t MaxKnownDescriptions = 4096;

// How many faces hold their Qt fonts at once: those used last. A face's engines and
// the blends of its glyphs cost tens of kilobytes, and text from outside may name any
// font; a program drawing with more faces than this in turn makes some of them again
// as it goes.
constexpr size_t MaxFacesHolding = 256;

struct FaceCache {
    std::unordered_map<FaceKey, std::unique_ptr<FontFace>, FaceKeyHash> Faces;   // every face made
    std::unordered_map<FontDesc, FontFace*, FontDescHash> Known;
    std::vector<FontFace*> Holding;   // the faces that hold their engines
    uint64_t Clock = 0;
    uint64_t LastId = 0;
};

FaceCache& Cache() {
    static FaceCache Instance;
    return Instance;
}

// The widest advance the face declares (its horizontal header's maximum), scaled to
// the font's pixel size. Qt's own figure is not a property of the font: FreeType faces
// are shared between sizes and styles, and an engine made after another one of the
// same face may report a small-size bitmap's maximum instead, so the answer would
// depend on what was measured before. 0 when the face has no such header.
int DeclaredMaxAdvance(const QFont& Font) {
    const QRawFont Raw = QRawFont::fromFont(Font);
    const QByteArray Header = Raw.fontTable("hhea");
    if (!Raw.isValid() || Header.size() < 12 || Raw.unitsPerEm() <= 0) return 0;
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Header.constData());
    const int Units = (Bytes[10] << 8) | Bytes[11];   // advanceWidthMax, big-endian
    return static_cast<int>(std::lround(Units * Raw.pixelSize() / Raw.unitsPerEm()));
}

// Lines are drawn by the run, not per character.
QFont WithoutLines(QFont Font) {
    Font.setUnderline(false);
    Font.setStrikeOut(false);
    return Font;
}

} // namespace

// What a face holds of Qt's while it is among those used last.
struct FontFace::Engines {
    Engines(const FaceKey& Key, uint64_t Number)
        : Font(MakeQFont(Key)), DrawFont(WithoutLines(Font)), Metrics(DrawFont), Id(Number) {}

    // The glyphs gathered for one raw font: the first Count of the arrays, which only
    // grow, so that gathering writes in place.
    struct GlyphBatch {
        std::vector<quint32> Indexes;
        std::vector<QPointF> Positions;
        size_t Count = 0;
        void Reserve(size_t More) {
            if (Indexes.size() >= Count + More) return;
            Indexes.resize(Count + More);
            Positions.resize(Count + More);
        }
    };

    QFont Font;
    QFont DrawFont;
    QFontMetricsF Metrics;
    uint64_t Id;   // the glyph composer's key: a face made again draws under a new one
    std::array<GlyphInfo, 256> LatinGlyphs{};
    std::unordered_map<char32_t, GlyphInfo> OtherGlyphs;
    std::vector<QRawFont> RawFonts;    // the face's own font first, then fallbacks met
    std::vector<GlyphBatch> Batches;   // one per raw font, reused by every draw
};

FontFace::FontFace(const FaceKey& Key) : FKey(Key) {
    const QFont& Font = Held().Font;
    QFontMetrics M(Font);
    FMetrics.tmAscent = M.ascent();
    FMetrics.tmDescent = M.descent();
    FMetrics.tmHeight = FMetrics.tmAscent + FMetrics.tmDescent;
    FMetrics.tmInternalLeading = std::max(0, FMetrics.tmHeight - Font.pixelSize());
    FMetrics.tmExternalLeading = std::max(0, M.leading());
    const int Average = M.averageCharWidth();
    FMetrics.tmAveCharWidth = Average > 0 ? Average : std::max(1, Advance(U'x'));
    const int Declared = DeclaredMaxAdvance(Font);
    FMetrics.tmMaxCharWidth = std::max(FMetrics.tmAveCharWidth, Declared > 0 ? Declared : M.maxWidth());
    FMetrics.tmWeight = Font.bold() ? 700 : 400;
    FMetrics.tmItalic = Font.italic() ? 1 : 0;
    FMetrics.tmUnderlined = Font.underline() ? 1 : 0;
    FMetrics.tmStruckOut = Font.strikeOut() ? 1 : 0;
    FMetrics.tmCharSet = Key.Charset;
    FMetrics.tmPitchAndFamily = QFontInfo(Font).fixedPitch() ? 0 : 1;   // bit 0: variable pitch
    FUnderlinePos = std::max(1, M.underlinePos());
    FStrikeOutPos = std::max(1, M.strikeOutPos());
    FLineWidth = std::max(1, M.lineWidth());
}

FontFace::~FontFace() = default;   // the cache goes with its faces at exit

// Marks the face used and makes its engines again if they were let go; beyond the
// bound, the face used longest ago lets its own go (never this one: it is in use).
FontFace::Engines& FontFace::Held() {
    FaceCache& C = Cache();
    FLastUse = ++C.Clock;
    if (FEngines) return *FEngines;
    FEngines = std::make_unique<Engines>(FKey, ++C.LastId);
    C.Holding.push_back(this);
    if (C.Holding.size() > MaxFacesHolding) {
        auto Oldest = std::min_element(C.Holding.begin(), C.Holding.end(),
                                       [](const FontFace* A, const FontFace* B) { return A->FLastUse < B->FLastUse; });
        (*Oldest)->ReleaseEngines();
    }
    return *FEngines;
}

void FontFace::ReleaseEngines() {
    if (!FEngines) return;
    ForgetComposedGlyphs(FEngines->Id);
    FEngines.reset();
    auto& Holding = Cache().Holding;
    auto It = std::find(Holding.begin(), Holding.end(), this);
    if (It == Holding.end()) return;
    *It = Holding.back();
    Holding.pop_back();
}

// Control characters take no room (the table knows); characters the face lacks come
// from Qt's fallback faces, measured as drawn.
int FontFace::MeasureAdvance(char32_t C) {
    const qreal Advance = Held().Metrics.horizontalAdvance(QString::fromUcs4(&C, 1));
    return static_cast<int>(std::clamp<long>(std::lround(Advance), 0, 32767));
}

// How C is drawn, resolved on first use.
const GlyphInfo& FontFace::DrawableGlyph(Engines& E, char32_t C) {
    GlyphInfo& Info = C < E.LatinGlyphs.size() ? E.LatinGlyphs[C] : E.OtherGlyphs[C];
    if (Info.Drawing == GlyphDrawing::Unresolved) ResolveDrawing(E, C, Info);
    return Info;
}

// Asks the shaper once what it draws for C alone, so that a run drawn from the cached
// glyphs looks exactly like each character drawn by itself: the face's own glyph, or
// one of a fallback face where the face lacks the character.
void FontFace::ResolveDrawing(Engines& E, char32_t C, GlyphInfo& Info) {
    Info.Drawing = GlyphDrawing::Nothing;
    // The shaper gives a soft hyphen its hyphen glyph but prints it only where a line
    // breaks at it, which never happens inside a run.
    if (C <= U' ' || C == 0x7F || C == 0xA0 || C == 0xAD) return;
    QTextLayout Layout(QString::fromUcs4(&C, 1), E.DrawFont);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    Layout.endLayout();
    const QList<QGlyphRun> Runs = Layout.glyphRuns();
    if (Runs.isEmpty()) return;
    Info.Drawing = GlyphDrawing::Shaped;
    if (Runs.size() != 1 || Runs[0].glyphIndexes().size() != 1) return;
    const int Slot = FontSlot(E, Runs[0].rawFont());
    if (Slot < 0) return;
    const QPointF Offset = Runs[0].positions()[0] - QPointF(Line.x(), Line.y() + Line.ascent());
    Info.Drawing = GlyphDrawing::Glyph;
    Info.FontSlot = static_cast<uint8_t>(Slot);
    Info.Index = Runs[0].glyphIndexes()[0];
    Info.OffsetX = static_cast<float>(Offset.x());
    Info.OffsetY = static_cast<float>(Offset.y());
}

// The slot of a raw font among the face's, added when new; -1 when the slots are full.
int FontFace::FontSlot(Engines& E, const QRawFont& Font) {
    if (E.RawFonts.empty()) {
        E.RawFonts.push_back(QRawFont::fromFont(E.DrawFont));
        E.Batches.emplace_back();
    }
    for (size_t I = 0; I < E.RawFonts.size(); ++I)
        if (E.RawFonts[I] == Font) return static_cast<int>(I);
    if (E.RawFonts.size() > UINT8_MAX || !Font.isValid()) return -1;
    E.RawFonts.push_back(Font);
    E.Batches.emplace_back();
    return static_cast<int>(E.RawFonts.size() - 1);
}

void FontFace::ClearBatches(Engines& E) {
    for (Engines::GlyphBatch& Batch : E.Batches) Batch.Count = 0;
}

void FontFace::AddToBatch(Engines& E, const GlyphInfo& Info, int X, int Y) {
    Engines::GlyphBatch& Batch = E.Batches[Info.FontSlot];
    Batch.Reserve(1);
    Batch.Indexes[Batch.Count] = Info.Index;
    Batch.Positions[Batch.Count] = QPointF(X + Info.OffsetX, Y + Info.OffsetY);
    ++Batch.Count;
}

void FontFace::DrawBatches(QPainter& Painter, const QColor& Color, const RasterTarget* Target) {
    if (!FEngines) return;   // nothing gathered since the engines were made
    Engines& E = *FEngines;
    std::optional<GlyphComposer> Composer;
    for (size_t Slot = 0; Slot < E.Batches.size(); ++Slot) {
        const Engines::GlyphBatch& Batch = E.Batches[Slot];
        if (Batch.Count == 0) continue;
        if (!Composer) Composer.emplace(Painter, Color, Target);
        Composer->Draw(E.Id, static_cast<int>(Slot), E.RawFonts[Slot], Batch.Indexes.data(), Batch.Positions.data(),
                       static_cast<int>(Batch.Count));
    }
}

int FontFace::BatchUtf8(std::string_view Text, int X, int Y) {
    Engines& E = Held();
    ClearBatches(E);
    if (E.Batches.empty()) FontSlot(E, QRawFont());   // the face's own font takes slot 0
    // Most characters are the face's own font's: their glyphs are written through local
    // pointers into room made for every character first.
    Engines::GlyphBatch& Own = E.Batches[0];
    Own.Reserve(Text.size());
    quint32* Indexes = Own.Indexes.data();
    QPointF* Positions = Own.Positions.data();
    size_t Count = 0;
    int Pen = 0;
    for (size_t Pos = 0; Pos < Text.size();) {
        const unsigned char Byte = static_cast<unsigned char>(Text[Pos]);
        const char32_t C = Byte < 0x80 ? char32_t(Byte) : Utf8Decode(Text, Pos);
        if (Byte < 0x80) ++Pos;
        GlyphInfo& Info = C < E.LatinGlyphs.size() ? E.LatinGlyphs[C] : E.OtherGlyphs[C];
        if (Info.Drawing == GlyphDrawing::Unresolved) {
            ResolveDrawing(E, C, Info);
            // Resolving may add a fallback font, and with it a batch: the face's own
            // batch is found again.
            Indexes = E.Batches[0].Indexes.data();
            Positions = E.Batches[0].Positions.data();
        }
        if (Info.Drawing == GlyphDrawing::Shaped) {
            E.Batches[0].Count = Count;
            return -1;
        }
        if (Info.Drawing == GlyphDrawing::Glyph) {
            if (Info.FontSlot == 0) {
                Indexes[Count] = Info.Index;
                Positions[Count] = QPointF(X + Pen + Info.OffsetX, Y + Info.OffsetY);
                ++Count;
            } else {
                AddToBatch(E, Info, X + Pen, Y);
            }
        }
        Pen += Advance(C);
    }
    E.Batches[0].Count = Count;
    return Pen;
}

void FontFace::DrawGlyphs(QPainter& Painter, const TextRun& Run, int X, int Y, const QColor& Color,
                          const RasterTarget* Target) {
    Engines& E = Held();
    ClearBatches(E);
    bool AnyShaped = false;
    for (size_t I = 0; I < Run.Text.size(); ++I) {
        const GlyphInfo& Info = DrawableGlyph(E, Run.Text[I]);
        if (Info.Drawing == GlyphDrawing::Shaped) AnyShaped = true;
        if (Info.Drawing == GlyphDrawing::Glyph) AddToBatch(E, Info, X + Run.X[I], Y);
    }
    DrawBatches(Painter, Color, Target);
    if (!AnyShaped) return;
    Painter.setPen(Color);
    Painter.setFont(E.DrawFont);
    for (size_t I = 0; I < Run.Text.size(); ++I) {
        const char32_t C = Run.Text[I];
        if (DrawableGlyph(E, C).Drawing == GlyphDrawing::Shaped)
            Painter.drawText(QPointF(X + Run.X[I], Y), QString::fromUcs4(&C, 1));
    }
}

FontFace* FindFontFace(const FontDesc& Desc) {
    auto& Known = Cache().Known;
    auto It = Known.find(Desc);
    if (It != Known.end()) return It->second;
    const FaceKey Key = ResolveFace(Desc);
    auto& Made = Cache().Faces;
    auto Found = Made.find(Key);
    if (Found == Made.end()) Found = Made.emplace(Key, std::make_unique<FontFace>(Key)).first;
    if (Known.size() >= MaxKnownDescriptions) Known.clear();
    Known.emplace(Desc, Found->second.get());
    return Found->second.get();
}

} // namespace vcl::qt
