// Fonts: the faces the platform's programs name resolved to installed ones, and the
// per-face glyph tables (advances and glyphs) that measuring and drawing share.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QTextLine>

#include <cmath>
#include <mutex>

#include "QtGraphicsPrivate.h"

// Fontconfig keeps the patterns of application fonts in storage the leak checker
// cannot see (Qt never releases them); these are the library's, not ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace vcl::qt {

namespace {

constexpr const char* WineFontDir = "/usr/share/wine/fonts/";
// Outline faces only: the .fon-style bitmap files do not scale. The package's bold
// Tahoma (tahomabd.ttf) is left out: its outlines are barely heavier than the regular
// face's, so bold text looked regular and merely letter-spaced. Bold Tahoma is
// emboldened from the regular outlines instead, which reads as bold.
constexpr const char* WineFontFiles[] = {"tahoma.ttf", "marlett.ttf", "symbol.ttf", "wingding.ttf",
                                         "webdings.ttf"};

struct Substitution {
    const char* Name;
    std::vector<const char*> Families;   // the first installed one wins
};

// The faces programs name, mapped to the installed face that keeps their metrics
// and look closest: Tahoma stands in for the dialog faces.
const std::vector<Substitution>& Substitutions() {
    static const std::vector<Substitution> Table = {
        {"tahoma", {"Tahoma", "DejaVu Sans"}},
        {"segoe ui", {"Tahoma", "DejaVu Sans"}},
        {"ms sans serif", {"Tahoma", "DejaVu Sans"}},
        {"ms shell dlg", {"Tahoma", "DejaVu Sans"}},
        {"ms shell dlg 2", {"Tahoma", "DejaVu Sans"}},
        {"system", {"Tahoma", "DejaVu Sans"}},
        {"arial", {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"}},
        {"helvetica", {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"}},
        {"verdana", {"DejaVu Sans"}},
        {"courier new", {"Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"}},
        {"courier", {"Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"}},
        {"consolas", {"DejaVu Sans Mono", "Nimbus Mono PS"}},
        {"lucida console", {"DejaVu Sans Mono", "Nimbus Mono PS"}},
        {"times new roman", {"Nimbus Roman", "Liberation Serif", "DejaVu Serif"}},
        {"times", {"Nimbus Roman", "Liberation Serif", "DejaVu Serif"}},
    };
    return Table;
}

bool FamilyInstalled(const QString& Family) { return QFontDatabase::hasFamily(Family); }

std::unordered_map<std::string, QString>& ResolvedFamilies() {
    static std::unordered_map<std::string, QString> Cache;
    return Cache;
}

QString ResolveUncached(const QString& Lower, const String& Name) {
    for (const Substitution& S : Substitutions()) {
        if (Lower != QLatin1String(S.Name)) continue;
        for (const char* Family : S.Families)
            if (FamilyInstalled(QString::fromLatin1(Family))) return QString::fromLatin1(Family);
    }
    QString Requested = QString::fromStdString(Name);
    if (!Requested.isEmpty() && FamilyInstalled(Requested)) return Requested;
    return FamilyInstalled(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                     : QStringLiteral("DejaVu Sans");
}

// Size in pixels of the character height (the em) that gives a platform height.
int PixelSizeFor(const QString& Family, const FontDesc& Desc) {
    int Height = Desc.Height == 0 ? -11 : Desc.Height;
    if (Height < 0) return std::clamp(-Height, 1, 2048);
    // A positive height is the cell height (ascent + descent): scale the em to it.
    QFont Probe(Family);
    Probe.setPixelSize(100);
    Probe.setBold((Desc.Style & (1u << fsBold)) != 0);
    QFontMetricsF Metrics(Probe);
    qreal Cell = Metrics.ascent() + Metrics.descent();
    if (Cell <= 0) return std::clamp(Height, 1, 2048);
    return std::clamp(static_cast<int>(std::lround(Height * 100.0 / Cell)), 1, 2048);
}

QFont MakeQFont(const FaceKey& Key) {
    EnsureFontsRegistered();
    QFont Font(QString::fromStdString(Key.Family));
    Font.setPixelSize(Key.PixelSize);
    Font.setBold((Key.Style & (1u << fsBold)) != 0);
    Font.setItalic((Key.Style & (1u << fsItalic)) != 0);
    Font.setUnderline((Key.Style & (1u << fsUnderline)) != 0);
    Font.setStrikeOut((Key.Style & (1u << fsStrikeOut)) != 0);
    Font.setKerning(false);
    // The default hinting: an explicit preference makes Qt's FreeType engine load
    // the wine faces' small-size bitmaps, which have no bold.
    Font.setHintingPreference(QFont::PreferDefaultHinting);
    const int Strategy = QFont::PreferDefault | (Key.Antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    Font.setStyleStrategy(static_cast<QFont::StyleStrategy>(Strategy));
    return Font;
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

} // namespace

void EnsureFontsRegistered() {
    static bool Done = false;
    if (Done) return;
    EnsureGuiApplication();
    Done = true;
    for (const char* File : WineFontFiles) {
        QString Path = QString::fromLatin1(WineFontDir) + QString::fromLatin1(File);
        if (QFile::exists(Path)) QFontDatabase::addApplicationFont(Path);
    }
}

QString ResolveFontFamily(const String& Name) {
    EnsureFontsRegistered();
    QString Lower = QString::fromStdString(Name).trimmed().toLower();
    std::string Key = Lower.toStdString();
    auto& Cache = ResolvedFamilies();
    auto It = Cache.find(Key);
    if (It != Cache.end()) return It->second;
    QString Family = ResolveUncached(Lower, Name);
    Cache.emplace(Key, Family);
    return Family;
}

FontDesc DescribeFont(const TFont& Font) {
    FontDesc Desc;
    Desc.Name = Font.Name();
    Desc.Height = Font.Height();
    Desc.Style = Font.Style().ToBits();
    Desc.Quality = Font.Quality();
    Desc.Charset = Font.Charset();
    return Desc;
}

FaceKey ResolveFace(const FontDesc& Desc) {
    FaceKey Key;
    const QString Family = ResolveFontFamily(Desc.Name);
    Key.Family = Family.toStdString();
    Key.PixelSize = PixelSizeFor(Family, Desc);
    Key.Style = Desc.Style;
    Key.Antialiased = Desc.Quality != fqNonAntialiased && Desc.Quality != fqDraft;
    Key.Charset = Desc.Charset;
    return Key;
}

QFont ToQFont(const TFont& Font) { return MakeQFont(ResolveFace(DescribeFont(Font))); }

// ---------------------------------------------------------------------------
// FontFace
// ---------------------------------------------------------------------------

FontFace::FontFace(const FaceKey& Key) : FKey(Key), FFont(MakeQFont(Key)), FDrawFont(FFont) {
    FDrawFont.setUnderline(false);
    FDrawFont.setStrikeOut(false);
    FMetricsF = std::make_unique<QFontMetricsF>(FDrawFont);
    QFontMetrics M(FFont);
    FMetrics.tmAscent = M.ascent();
    FMetrics.tmDescent = M.descent();
    FMetrics.tmHeight = FMetrics.tmAscent + FMetrics.tmDescent;
    FMetrics.tmInternalLeading = std::max(0, FMetrics.tmHeight - FFont.pixelSize());
    FMetrics.tmExternalLeading = std::max(0, M.leading());
    const int Average = M.averageCharWidth();
    FMetrics.tmAveCharWidth = Average > 0 ? Average : std::max(1, Advance(U'x'));
    const int Declared = DeclaredMaxAdvance(FFont);
    FMetrics.tmMaxCharWidth = std::max(FMetrics.tmAveCharWidth, Declared > 0 ? Declared : M.maxWidth());
    FMetrics.tmWeight = FFont.bold() ? 700 : 400;
    FMetrics.tmItalic = FFont.italic() ? 1 : 0;
    FMetrics.tmUnderlined = FFont.underline() ? 1 : 0;
    FMetrics.tmStruckOut = FFont.strikeOut() ? 1 : 0;
    FMetrics.tmCharSet = Key.Charset;
    FMetrics.tmPitchAndFamily = QFontInfo(FFont).fixedPitch() ? 0 : 1;   // bit 0: variable pitch
    FUnderlinePos = std::max(1, M.underlinePos());
    FStrikeOutPos = std::max(1, M.strikeOutPos());
    FLineWidth = std::max(1, M.lineWidth());
}

GlyphInfo& FontFace::Entry(char32_t C) {
    if (C < FLatinGlyphs.size()) return FLatinGlyphs[C];
    return FOtherGlyphs[C];
}

// Control characters take no room (the table knows); characters the face lacks come
// from Qt's fallback faces, measured as drawn.
int FontFace::MeasureAdvance(char32_t C) {
    const qreal Advance = FMetricsF->horizontalAdvance(QString::fromUcs4(&C, 1));
    return static_cast<int>(std::clamp<long>(std::lround(Advance), 0, 32767));
}

const GlyphInfo& FontFace::ResolvedGlyph(char32_t C) {
    GlyphInfo& Info = Entry(C);
    if (Info.Drawing == GlyphDrawing::Unresolved) ResolveDrawing(C, Info);
    return Info;
}

// Asks the shaper once what it draws for C alone, so that a run drawn from the cached
// glyphs looks exactly like each character drawn by itself: the face's own glyph, or
// one of a fallback face where the face lacks the character.
void FontFace::ResolveDrawing(char32_t C, GlyphInfo& Info) {
    Info.Drawing = GlyphDrawing::Nothing;
    // The shaper gives a soft hyphen its hyphen glyph but prints it only where a line
    // breaks at it, which never happens inside a run.
    if (C <= U' ' || C == 0x7F || C == 0xA0 || C == 0xAD) return;
    QTextLayout Layout(QString::fromUcs4(&C, 1), FDrawFont);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    Layout.endLayout();
    const QList<QGlyphRun> Runs = Layout.glyphRuns();
    if (Runs.isEmpty()) return;
    Info.Drawing = GlyphDrawing::Shaped;
    if (Runs.size() != 1 || Runs[0].glyphIndexes().size() != 1) return;
    const int Slot = FontSlot(Runs[0].rawFont());
    if (Slot < 0) return;
    const QPointF Offset = Runs[0].positions()[0] - QPointF(Line.x(), Line.y() + Line.ascent());
    Info.Drawing = GlyphDrawing::Glyph;
    Info.FontSlot = static_cast<uint8_t>(Slot);
    Info.Index = Runs[0].glyphIndexes()[0];
    Info.OffsetX = static_cast<float>(Offset.x());
    Info.OffsetY = static_cast<float>(Offset.y());
}

// The slot of a raw font among the face's, added when new; -1 when the slots are full.
int FontFace::FontSlot(const QRawFont& Font) {
    if (FRawFonts.empty()) {
        FRawFonts.push_back(QRawFont::fromFont(FDrawFont));
        FBatches.emplace_back();
    }
    for (size_t I = 0; I < FRawFonts.size(); ++I)
        if (FRawFonts[I] == Font) return static_cast<int>(I);
    if (FRawFonts.size() > UINT8_MAX || !Font.isValid()) return -1;
    FRawFonts.push_back(Font);
    FBatches.emplace_back();
    return static_cast<int>(FRawFonts.size() - 1);
}

void FontFace::ClearBatches() {
    for (GlyphBatch& Batch : FBatches) {
        Batch.Indexes.clear();
        Batch.Positions.clear();
    }
}

void FontFace::DrawBatches(QPainter& Painter, const QColor& Color, const RasterTarget* Target) {
    std::optional<GlyphComposer> Composer;
    for (size_t Slot = 0; Slot < FBatches.size(); ++Slot) {
        const GlyphBatch& Batch = FBatches[Slot];
        if (Batch.Indexes.empty()) continue;
        if (!Composer) Composer.emplace(Painter, Color, Target);
        Composer->Draw(this, static_cast<int>(Slot), FRawFonts[Slot], Batch.Indexes.data(), Batch.Positions.data(),
                       static_cast<int>(Batch.Indexes.size()));
    }
}

int FontFace::BatchUtf8(std::string_view Text, int X, int Y) {
    ClearBatches();
    int Pen = 0;
    for (size_t Pos = 0; Pos < Text.size();) {
        const unsigned char Byte = static_cast<unsigned char>(Text[Pos]);
        const char32_t C = Byte < 0x80 ? char32_t(Byte) : Utf8Decode(Text, Pos);
        if (Byte < 0x80) ++Pos;
        const GlyphInfo& Info = DrawableGlyph(C);
        if (Info.Drawing == GlyphDrawing::Shaped) return -1;
        if (Info.Drawing == GlyphDrawing::Glyph) AddToBatch(Info, X + Pen, Y);
        Pen += Advance(C);
    }
    return Pen;
}

void FontFace::DrawGlyphs(QPainter& Painter, const TextRun& Run, int X, int Y, const QColor& Color,
                          const RasterTarget* Target) {
    ClearBatches();
    bool AnyShaped = false;
    for (size_t I = 0; I < Run.Text.size(); ++I) {
        const GlyphInfo& Info = DrawableGlyph(Run.Text[I]);
        if (Info.Drawing == GlyphDrawing::Shaped) AnyShaped = true;
        if (Info.Drawing == GlyphDrawing::Glyph) AddToBatch(Info, X + Run.X[I], Y);
    }
    DrawBatches(Painter, Color, Target);
    if (!AnyShaped) return;
    Painter.setPen(Color);
    Painter.setFont(FDrawFont);
    for (size_t I = 0; I < Run.Text.size(); ++I) {
        const char32_t C = Run.Text[I];
        if (DrawableGlyph(C).Drawing == GlyphDrawing::Shaped)
            Painter.drawText(QPointF(X + Run.X[I], Y), QString::fromUcs4(&C, 1));
    }
}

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

// Every face made, by what it resolves to.
std::unordered_map<FaceKey, std::unique_ptr<FontFace>, FaceKeyHash>& Faces() {
    static std::unordered_map<FaceKey, std::unique_ptr<FontFace>, FaceKeyHash> Map;
    return Map;
}

// The faces descriptions were found to resolve to, so that a description met again
// is not resolved again (a cell height costs a measurement). Names are the program's
// or its texts' to choose, so it starts over rather than grow without end.
constexpr size_t MaxKnownDescriptions = 4096;

std::unordered_map<FontDesc, FontFace*, FontDescHash>& KnownDescriptions() {
    static std::unordered_map<FontDesc, FontFace*, FontDescHash> Map;
    return Map;
}

} // namespace

FontFace* FindFontFace(const FontDesc& Desc) {
    auto& Known = KnownDescriptions();
    auto It = Known.find(Desc);
    if (It != Known.end()) return It->second;
    const FaceKey Key = ResolveFace(Desc);
    auto& Made = Faces();
    auto Found = Made.find(Key);
    if (Found == Made.end()) Found = Made.emplace(Key, std::make_unique<FontFace>(Key)).first;
    if (Known.size() >= MaxKnownDescriptions) Known.clear();
    Known.emplace(Desc, Found->second.get());
    return Found->second.get();
}

// ---------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view Text) {
    std::u32string Result;
    Result.reserve(Text.size());
    size_t Pos = 0;
    while (Pos < Text.size()) Result.push_back(Utf8Decode(Text, Pos));
    return Result;
}

int MeasureUtf8(FontFace& Face, std::string_view Text) { return Face.Width(Text); }

void LayoutRun(FontFace& Face, const std::u32string& Text, int TabWidth, TextRun& Run) {
    Run.Text = Text;
    Run.X.resize(Text.size() + 1);
    int X = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        Run.X[I] = X;
        if (Text[I] == U'\t' && TabWidth > 0) X = (X / TabWidth + 1) * TabWidth;
        else X += Face.Advance(Text[I]);
    }
    Run.X[Text.size()] = X;
}

void DrawLines(QPainter& Painter, FontFace& Face, int X, int Y, int Width, const QColor& Color) {
    const int Thickness = Face.LineWidth();
    if (Face.Underline()) Painter.fillRect(QRect(X, Y + Face.UnderlinePos(), Width, Thickness), Color);
    if (Face.StrikeOut()) Painter.fillRect(QRect(X, Y - Face.StrikeOutPos(), Width, Thickness), Color);
}

void DrawRun(QPainter& Painter, FontFace& Face, const TextRun& Run, int X, int Y, const QColor& Color,
             const RasterTarget* Target, const std::vector<bool>* Underlined) {
    if (Run.Text.empty()) return;
    // Each character at its own whole-pixel position: exactly where measuring put it.
    Face.DrawGlyphs(Painter, Run, X, Y, Color, Target);
    DrawLines(Painter, Face, X, Y, Run.Width(), Color);
    if (Underlined && !Face.Underline()) {
        for (size_t I = 0; I < Run.Text.size() && I < Underlined->size(); ++I)
            if ((*Underlined)[I])
                Painter.fillRect(QRect(X + Run.X[I], Y + Face.UnderlinePos(),
                                       Run.X[I + 1] - Run.X[I], Face.LineWidth()), Color);
    }
}

} // namespace vcl::qt
