// Fonts: the faces the platform's programs name resolved to installed ones, and runs of
// text measured and drawn with a face's tables.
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

QFont ToQFont(const TFont& Font) { return MakeQFont(ResolveFace(DescribeFont(Font))); }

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
