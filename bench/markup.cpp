// Preparing markup (parse, wrap at 400 pixels, lay out) by our engine and by the two
// engines a C++ developer would pick instead, on the same text in the same font, in
// one run: Qt's rich text (QTextDocument) and Pango markup (PangoLayout). Each engine
// gets the corpus in its own dialect, made from the same paragraphs, so all three lay
// out the same words with the same styling. Throughput counts the bytes of our
// dialect for every engine. A table of throughputs and ratios follows the run, with
// the medians when the run is repeated (--benchmark_repetitions), and beside them the
// memory of one preparation per markup byte: what the prepared document holds and
// what was allocated on the way (every malloc counted, Qt's own included). The per-byte
// time of the large sizes against 5 KB is also measured in rounds that alternate the
// two sizes on this thread's CPU time, which a loaded machine disturbs far less than
// rows measured seconds apart. So is our throughput against Qt's: in rounds that
// alternate the two engines on the same text, with the median of the rounds' ratios and
// their quartiles. A markup label (our control hosting a render) prepares the same
// texts beside the bare render, to show what hosting costs.
//
// Also measured: painting a prepared text into a 400 x 300 bitmap, by us and by Qt's
// rich text, with the CPU time of one paint and the ratio printed after the table, and
// our paint of a short and a long text in rounds that alternate the two; and
// re-preparing a template with embedded controls against plain text of the same length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if VEXA_HAVE_PANGO
#include <pango/pangocairo.h>
#endif

#include "BenchApp.h"
#include "Rounds.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.HTML.h"

// Every allocation of the program passes here; while a measurement runs, the bytes
// asked for are counted (the peers allocate with malloc directly, not only with new).
namespace {
std::atomic<bool> GCounting{false};
std::atomic<uint64_t> GAllocatedBytes{0};
void Count(size_t Bytes) {
    if (GCounting.load(std::memory_order_relaxed)) GAllocatedBytes.fetch_add(Bytes, std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t Bytes) {
    Count(Bytes);
    return __libc_malloc(Bytes);
}
void* calloc(size_t N, size_t Bytes) {
    Count(N * Bytes);
    return __libc_calloc(N, Bytes);
}
void* realloc(void* P, size_t Bytes) {
    Count(Bytes);
    return __libc_realloc(P, Bytes);
}
}

namespace {

constexpr int WrapWidth = 400;
const char* const FontFace = "MS Sans Serif";
constexpr int FontPixels = 11;
const int Sizes[] = {512, 5 * 1024, 50 * 1024, 500 * 1024, 5 * 1024 * 1024};
const int PaintSizes[] = {5 * 1024, 500 * 1024};

constexpr int PangoLargestSize = 500 * 1024;

enum Dialect { dVexa, dQt, dPango };

// One paragraph of the corpus in a dialect; N varies the words and the link targets.
std::string Paragraph(Dialect D, int N) {
    const std::string Num = std::to_string(N);
    auto Bold = [](const std::string& S) { return "<b>" + S + "</b>"; };
    auto Italic = [](const std::string& S) { return "<i>" + S + "</i>"; };
    auto Red = [D](const std::string& S) {
        return D == dPango ? "<span foreground=\"red\">" + S + "</span>" : "<font color=red>" + S + "</font>";
    };
    auto Link = [D, &Num](const std::string& S) {
        return D == dPango ? "<span foreground=\"blue\" underline=\"single\">" + S + "</span>"
                           : "<a href=\"http://example.org/" + Num + "\">" + S + "</a>";
    };
    std::string Text = "Lorem " + Bold("ipsum") + " dolor " + Italic("sit") + " amet " + Num + ", " +
                       Red("consectetur") + " adipiscing " + Link("elit") +
                       ", sed do eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad "
                       "minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea "
                       "commodo consequat.";
    std::string List;
    if (N % 3 == 2) {
        if (D == dPango)
            List = "\n\u2022 first item " + Num + "\n\u2022 second " + Bold("item");
        else
            List = "<ul><li>first item " + Num + "<li>second " + Bold("item") + "</ul>";
    }
    if (D == dPango) return Text + List + "\n\n";
    return "<p>" + Text + "</p>" + List;
}

struct Corpus {
    std::string Text[3];
    size_t Bytes = 0;   // of our dialect
};

const Corpus& CorpusOf(int Size) {
    static std::map<int, Corpus> Made;
    Corpus& C = Made[Size];
    if (C.Bytes) return C;
    for (int N = 0; C.Text[dVexa].size() < static_cast<size_t>(Size); ++N)
        for (Dialect D : {dVexa, dQt, dPango}) C.Text[D] += Paragraph(D, N);
    C.Bytes = C.Text[dVexa].size();
    return C;
}

void PrepareVexa(benchmark::State& State) {
    const Corpus& C = CorpusOf(static_cast<int>(State.range(0)));
    vexa::TVexaHTMLRender Render;
    for (auto _ : State) {
        Render.PrepareText(C.Text[dVexa], WrapWidth, true);
        benchmark::DoNotOptimize(Render.Data()->TextSize());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * C.Bytes));
    State.counters["height"] = Render.Data()->TextSize().cy;
    State.counters["items"] = Render.Data()->ItemCount();
}

// The same in a markup label on a form: the label prepares its caption at its width,
// as it does when the caption or the size changes.
struct LabelHost {
    vcl::TForm Form{nullptr};
    vexa::TVexaTaskHTMLLabel* Label = new vexa::TVexaTaskHTMLLabel(&Form);
    explicit LabelHost(const std::string& Text) {
        Form.SetClientWidth(WrapWidth + 20);
        Form.SetClientHeight(300);
        Label->SetAutoSize(false);
        Label->SetBounds(0, 0, WrapWidth, 300);
        Label->SetParent(&Form);
        Label->SetCaption(Text);
    }
};

void PrepareVexaLabel(benchmark::State& State) {
    const Corpus& C = CorpusOf(static_cast<int>(State.range(0)));
    LabelHost Host(C.Text[dVexa]);
    for (auto _ : State) {
        Host.Label->DoUpdate();
        benchmark::DoNotOptimize(Host.Label->Render()->Data()->TextSize());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * C.Bytes));
    State.counters["height"] = Host.Label->Render()->Data()->TextSize().cy;
    State.counters["items"] = Host.Label->Render()->Data()->ItemCount();
}

// The face and size our texts use, for Qt's documents.
QFont QtFont() {
    QFont Font(FontFace);
    Font.setPixelSize(FontPixels);
    return Font;
}

void PrepareQt(benchmark::State& State) {
    const Corpus& C = CorpusOf(static_cast<int>(State.range(0)));
    QTextDocument Doc;
    Doc.setDefaultFont(QtFont());
    const QString Html = QString::fromStdString(C.Text[dQt]);
    QSizeF Size;
    for (auto _ : State) {
        Doc.setHtml(Html);
        Doc.setTextWidth(WrapWidth);
        Size = Doc.size();
        benchmark::DoNotOptimize(Size);
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * C.Bytes));
    State.counters["height"] = Size.height();
}

#if VEXA_HAVE_PANGO
void PreparePango(benchmark::State& State) {
    const Corpus& C = CorpusOf(static_cast<int>(State.range(0)));
    PangoFontMap* Map = pango_cairo_font_map_get_default();
    PangoContext* Context = pango_font_map_create_context(Map);
    PangoLayout* Layout = pango_layout_new(Context);
    PangoFontDescription* Desc = pango_font_description_from_string(FontFace);
    pango_font_description_set_absolute_size(Desc, FontPixels * PANGO_SCALE);
    pango_layout_set_font_description(Layout, Desc);
    int Width = 0, Height = 0;
    for (auto _ : State) {
        pango_layout_set_markup(Layout, C.Text[dPango].data(), static_cast<int>(C.Text[dPango].size()));
        pango_layout_set_width(Layout, WrapWidth * PANGO_SCALE);
        pango_layout_get_pixel_size(Layout, &Width, &Height);
        benchmark::DoNotOptimize(Height);
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * C.Bytes));
    State.counters["height"] = Height;
    pango_font_description_free(Desc);
    g_object_unref(Layout);
    g_object_unref(Context);
}
#endif

// What one preparation costs in memory, per byte of markup: the bytes the prepared
// document holds (the heap in use after it, less before it) and the bytes allocated
// while preparing. Each engine is warmed up on a small text first, so its fonts and
// tables are made before the measurement starts.
struct MemoryUse {
    double Held = 0, Allocated = 0;
    vexa::TVexaHTMLData::TMemoryUse Parts;   // ours only: what the document says it holds
    size_t Items = 0, LineHeads = 0;
};

size_t HeapInUse() {
    const struct mallinfo2 M = mallinfo2();
    return M.uordblks + M.hblkhd;
}

template <typename Prepare>
MemoryUse Measure(size_t Bytes, Prepare&& Run) {
    const size_t Before = HeapInUse();
    GAllocatedBytes = 0;
    GCounting = true;
    Run();
    GCounting = false;
    const double Held = double(HeapInUse()) - double(Before);
    return {Held / double(Bytes), double(GAllocatedBytes.load()) / double(Bytes)};
}

MemoryUse MemoryOfVexa(int Size) {
    const Corpus& C = CorpusOf(Size);
    auto Render = std::make_unique<vexa::TVexaHTMLRender>();
    Render->PrepareText(CorpusOf(512).Text[dVexa], WrapWidth, true);
    // A fresh document: the render's own one keeps the spare items of the warm-up.
    std::unique_ptr<vexa::TVexaHTMLData> Doc(Render->CreateData());
    Render->SetData(Doc.get());
    MemoryUse Use = Measure(C.Bytes, [&] { Render->PrepareText(C.Text[dVexa], WrapWidth, true); });
    Use.Parts = Doc->MemoryUse();
    Use.Items = Doc->Items().size();
    for (const vexa::TVexaHTMLItem* Item : Doc->Items()) Use.LineHeads += Item->IsLineHead();
    Render->SetData(nullptr);
    return Use;
}

MemoryUse MemoryOfQt(int Size) {
    const Corpus& C = CorpusOf(Size);
    const QString Html = QString::fromStdString(C.Text[dQt]);
    const QFont Font = QtFont();
    {
        QTextDocument Warm;
        Warm.setDefaultFont(Font);
        Warm.setHtml(QString::fromStdString(CorpusOf(512).Text[dQt]));
        Warm.setTextWidth(WrapWidth);
        benchmark::DoNotOptimize(Warm.size());
    }
    auto Doc = std::make_unique<QTextDocument>();
    Doc->setDefaultFont(Font);
    return Measure(C.Bytes, [&] {
        Doc->setHtml(Html);
        Doc->setTextWidth(WrapWidth);
        benchmark::DoNotOptimize(Doc->size());
    });
}

// Painting the visible 400 x 300 pixels of a prepared text (its first lines) on a
// freshly filled background, the fill included.
struct PaintScene {
    explicit PaintScene(int Size) : Bitmap(WrapWidth, 300) {
        Render.PrepareText(CorpusOf(Size).Text[dVexa], WrapWidth, true);
        Bitmap.Canvas()->Brush()->SetColor(vcl::clWindow);
    }
    void Paint() {
        // As a control paints: its background first, then the text.
        Bitmap.Canvas()->FillRect(R);
        Render.DrawText(Bitmap.Canvas(), vcl::TPoint(0, 0), R, vcl::clNone, R);
        benchmark::ClobberMemory();
    }
    vexa::TVexaHTMLRender Render;
    vcl::TBitmap Bitmap;
    const vcl::TRect R{0, 0, WrapWidth, 300};
};

void PaintVexa(benchmark::State& State) {
    PaintScene Scene(static_cast<int>(State.range(0)));
    for (auto _ : State) Scene.Paint();
}

// The CPU ms of one paint of each of the two sizes, in rounds that alternate them
// (which goes first alternating too), and the median of the rounds' ratios: a long
// document must paint its first screen as fast as a short one.
struct PaintRounds {
    Spread SmallMs, LargeMs, Ratio;
};

PaintRounds InterleavedPaints(int SmallSize, int LargeSize) {
    PaintScene Small(SmallSize), Large(LargeSize);
    Small.Paint();
    Large.Paint();
    constexpr int Rounds = 15, Repeats = 100;
    std::vector<double> SmallMs, LargeMs, Ratios;
    auto MsPerPaint = [](PaintScene& Scene) {
        const double T0 = ThreadSeconds();
        for (int I = 0; I < Repeats; ++I) Scene.Paint();
        return (ThreadSeconds() - T0) * 1e3 / Repeats;
    };
    for (int Round = 0; Round < Rounds; ++Round) {
        double S = 0, L = 0;
        if (Round % 2 == 0) {
            S = MsPerPaint(Small);
            L = MsPerPaint(Large);
        } else {
            L = MsPerPaint(Large);
            S = MsPerPaint(Small);
        }
        SmallMs.push_back(S);
        LargeMs.push_back(L);
        Ratios.push_back(L / S);
    }
    return {SpreadOf(SmallMs), SpreadOf(LargeMs), SpreadOf(Ratios)};
}

// The same for Qt's rich text: a laid-out document drawn clipped to the same pixels of
// a white image.
void PaintQt(benchmark::State& State) {
    const Corpus& C = CorpusOf(static_cast<int>(State.range(0)));
    QTextDocument Doc;
    Doc.setDefaultFont(QtFont());
    Doc.setHtml(QString::fromStdString(C.Text[dQt]));
    Doc.setTextWidth(WrapWidth);
    QImage Image(WrapWidth, 300, QImage::Format_ARGB32_Premultiplied);
    const QRectF Shown(0, 0, WrapWidth, 300);
    for (auto _ : State) {
        Image.fill(Qt::white);
        QPainter Painter(&Image);
        Doc.drawContents(&Painter, Shown);
        Painter.end();
        benchmark::ClobberMemory();
    }
}

// A markup template with 20 embedded controls (edits, combo boxes, check boxes, a date
// picker) on a panel, as the input dialog's template mode shows one.
std::string TemplateText(int Variant) {
    std::string S = "<b>Order " + std::to_string(Variant) + "</b><br>";
    for (int I = 0; I < 20; ++I) {
        S += "Field number " + std::to_string(I) + " <ind width=120 pos=abs>";
        switch (I % 4) {
            case 0: S += "<control vclclass=TEdit width=150 height=21 text=value>"; break;
            case 1: S += "<control vclclass=TComboBox width=150 height=21 items=\"a,b,c\" itemindex=0>"; break;
            case 2: S += "<control vclclass=TCheckBox width=18 height=18> ticked"; break;
            default:
                S += I == 3 ? "<control vclclass=TDateTimePicker width=150 height=21>"
                            : "<control vclclass=TEdit passwordchar=* width=150 height=21>";
        }
        S += "<br>";
    }
    return S;
}

// The same number of bytes of plain running text.
std::string PlainTextOfLength(size_t Bytes) {
    std::string S;
    while (S.size() < Bytes) S += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod. ";
    S.resize(Bytes);
    return S;
}

struct TemplateHost {
    vcl::TForm Form{nullptr};
    vcl::TPanel* Panel = new vcl::TPanel(&Form);
    vexa::TVexaHTMLRender Render;
    int Created = 0;
    TemplateHost() {
        Form.SetClientWidth(WrapWidth + 20);
        Form.SetClientHeight(600);
        Panel->SetBounds(0, 0, WrapWidth, 600);
        Panel->SetParent(&Form);
        Render.SetControl(Panel);
        Render.SetOnControlCreated([this](vcl::TObject*, vcl::TControl*) { ++Created; });
    }
    ~TemplateHost() { Render.SetControl(nullptr); }
};

// A new template each time: every control is made anew.
void TemplatePrepare(benchmark::State& State) {
    TemplateHost Host;
    const std::string Texts[2] = {TemplateText(1), TemplateText(2)};
    int N = 0;
    for (auto _ : State) Host.Render.PrepareText(Texts[N++ & 1], WrapWidth, true);
    State.counters["controls_made_per_prepare"] = double(Host.Created) / double(State.iterations());
}

// The same template after a width change: the controls are kept and only laid out.
void TemplateReprepare(benchmark::State& State) {
    TemplateHost Host;
    const std::string Text = TemplateText(1);
    Host.Render.PrepareText(Text, WrapWidth, true);
    Host.Created = 0;
    int N = 0;
    for (auto _ : State) Host.Render.PrepareText(Text, WrapWidth - (N++ & 1), true);
    State.counters["controls_made_per_prepare"] = double(Host.Created) / double(State.iterations());
    State.counters["bytes"] = double(Text.size());
}

// Plain text as long as the template, for comparison.
void TemplatePlainPrepare(benchmark::State& State) {
    vexa::TVexaHTMLRender Render;
    const std::string Text = PlainTextOfLength(TemplateText(1).size());
    int N = 0;
    for (auto _ : State) Render.PrepareText(Text, WrapWidth - (N++ & 1), true);
}

// Painting the template: text, check marks and placing the 20 controls.
void TemplatePaint(benchmark::State& State) {
    TemplateHost Host;
    Host.Render.PrepareText(TemplateText(1), WrapWidth, true);
    vcl::TBitmap Bitmap(WrapWidth, 600);
    const vcl::TRect R(0, 0, WrapWidth, 600);
    for (auto _ : State) {
        Host.Render.DrawText(Bitmap.Canvas(), vcl::TPoint(0, 0), R, vcl::clNone, R);
        benchmark::ClobberMemory();
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("Template/Prepare/20controls", TemplatePrepare)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Template/Reprepare/20controls", TemplateReprepare)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Template/PlainSameLength", TemplatePlainPrepare)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Template/Paint/20controls", TemplatePaint)->Unit(benchmark::kMicrosecond);
    for (int Size : Sizes) {
        benchmark::RegisterBenchmark("Prepare/Vexa", PrepareVexa)->Arg(Size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Prepare/VexaLabel", PrepareVexaLabel)->Arg(Size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Prepare/Qt", PrepareQt)->Arg(Size)->Unit(benchmark::kMicrosecond);
#if VEXA_HAVE_PANGO
        // Pango takes seconds for one preparation of 5 MB; it is compared up to 500 KB.
        if (Size <= PangoLargestSize)
            benchmark::RegisterBenchmark("Prepare/Pango", PreparePango)->Arg(Size)->Unit(benchmark::kMicrosecond);
#endif
    }
    for (int Size : PaintSizes) {
        benchmark::RegisterBenchmark("Paint/Vexa/400x300", PaintVexa)->Arg(Size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Paint/Qt/400x300", PaintQt)->Arg(Size)->Unit(benchmark::kMicrosecond);
    }
}

// Keeps every run's throughput so the table of ratios can be printed afterwards: the
// median of the repetitions when the run is repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Reports) override {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& R : Reports) {
            if (R.error_occurred) continue;
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (!Median && R.run_type != Run::RT_Iteration) continue;
            const std::string Name = R.run_name.str();
            if ((Name.rfind("Paint/", 0) == 0 || Name.rfind("Template/", 0) == 0) && (Median || !HasMedian[Name])) {
                CpuMs[Name] = R.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(R.time_unit) * 1e3;
                HasMedian[Name] = Median;
            }
            auto It = R.counters.find("bytes_per_second");
            if (It == R.counters.end()) continue;
            if (Median) {
                Throughput[Name] = It->second.value;
                HasMedian[Name] = true;
            } else if (!HasMedian[Name]) {
                Throughput[Name] = It->second.value;
            }
        }
    }
    double MBps(const std::string& Engine, int Size) const {
        auto It = Throughput.find("Prepare/" + Engine + "/" + std::to_string(Size));
        return It == Throughput.end() ? 0.0 : It->second / 1e6;
    }
    double PaintMsOf(const std::string& Engine, int Size) const {
        auto It = CpuMs.find("Paint/" + Engine + "/400x300/" + std::to_string(Size));
        return It == CpuMs.end() ? 0.0 : It->second;
    }
    std::map<std::string, double> Throughput;
    std::map<std::string, double> CpuMs;   // of one paint, and of one run of each template row
    double TemplateMs(const std::string& Row) const {
        auto It = CpuMs.find("Template/" + Row);
        return It == CpuMs.end() ? 0.0 : It->second;
    }
    std::map<std::string, bool> HasMedian;
};

// The per-byte time of preparing the Large corpus over that of the Small one, measured
// in rounds that alternate the two on the same bytes of markup (the small text as many
// times as the large one is longer), each from its own warmed-up render: a machine
// whose load or clock changes from second to second slows both sides of a round alike.
// The median of the rounds' ratios.
double InterleavedPerByteRatio(int SmallSize, int LargeSize) {
    const Corpus& S = CorpusOf(SmallSize);
    const Corpus& L = CorpusOf(LargeSize);
    vexa::TVexaHTMLRender SmallRender, LargeRender;
    SmallRender.PrepareText(S.Text[dVexa], WrapWidth, true);
    LargeRender.PrepareText(L.Text[dVexa], WrapWidth, true);
    const size_t Repeats = std::max<size_t>(1, L.Bytes / S.Bytes);
    constexpr int Rounds = 9;
    std::vector<double> Ratios;
    for (int Round = 0; Round < Rounds; ++Round) {
        double T0 = ThreadSeconds();
        for (size_t I = 0; I < Repeats; ++I) SmallRender.PrepareText(S.Text[dVexa], WrapWidth, true);
        const double SmallPerByte = (ThreadSeconds() - T0) / double(Repeats * S.Bytes);
        T0 = ThreadSeconds();
        LargeRender.PrepareText(L.Text[dVexa], WrapWidth, true);
        const double LargePerByte = (ThreadSeconds() - T0) / double(L.Bytes);
        Ratios.push_back(LargePerByte / SmallPerByte);
    }
    return Quantile(Ratios, 0.5);
}

// The CPU time of one call of Run, the mean of Repeats calls.
template <typename Step>
double SecondsPerCall(Step&& Run, size_t Repeats) {
    const double T0 = ThreadSeconds();
    for (size_t I = 0; I < Repeats; ++I) Run();
    return (ThreadSeconds() - T0) / double(Repeats);
}

// Qt's time for preparing the corpus over ours, measured in rounds that alternate the
// two engines (which one goes first alternating too), each from its own warmed-up
// document. Each side repeats its preparation for at least a few milliseconds a round;
// the rounds fill a few seconds.
Spread InterleavedRatioToQt(int Size) {
    const Corpus& C = CorpusOf(Size);
    vexa::TVexaHTMLRender Render;
    QTextDocument Doc;
    Doc.setDefaultFont(QtFont());
    const QString Html = QString::fromStdString(C.Text[dQt]);
    auto Vexa = [&] {
        Render.PrepareText(C.Text[dVexa], WrapWidth, true);
        benchmark::DoNotOptimize(Render.Data()->TextSize());
    };
    auto Qt = [&] {
        Doc.setHtml(Html);
        Doc.setTextWidth(WrapWidth);
        benchmark::DoNotOptimize(Doc.size());
    };
    Vexa();
    Qt();
    constexpr double SideSeconds = 0.01, Budget = 4.0;
    const double VexaOnce = std::max(1e-7, SecondsPerCall(Vexa, 1)), QtOnce = std::max(1e-7, SecondsPerCall(Qt, 1));
    const auto VexaRepeats = static_cast<size_t>(std::ceil(SideSeconds / VexaOnce));
    const auto QtRepeats = static_cast<size_t>(std::ceil(SideSeconds / QtOnce));
    const double RoundSeconds = double(VexaRepeats) * VexaOnce + double(QtRepeats) * QtOnce;
    const int Rounds = std::clamp(static_cast<int>(Budget / RoundSeconds), 7, 21);
    std::vector<double> Ratios;
    for (int Round = 0; Round < Rounds; ++Round) {
        double V = 0, Q = 0;
        if (Round % 2 == 0) {
            V = SecondsPerCall(Vexa, VexaRepeats);
            Q = SecondsPerCall(Qt, QtRepeats);
        } else {
            Q = SecondsPerCall(Qt, QtRepeats);
            V = SecondsPerCall(Vexa, VexaRepeats);
        }
        Ratios.push_back(Q / V);
    }
    return SpreadOf(Ratios);
}

// Re-preparing the template over preparing plain text of the same length, in rounds
// that alternate the two on this thread's CPU time (as above); the median of the
// rounds' ratios.
double InterleavedTemplateRatio() {
    TemplateHost Host;
    const std::string Text = TemplateText(1);
    vexa::TVexaHTMLRender Plain;
    const std::string PlainText = PlainTextOfLength(Text.size());
    Host.Render.PrepareText(Text, WrapWidth, true);
    Plain.PrepareText(PlainText, WrapWidth, true);
    constexpr int Repeats = 200, Rounds = 9;
    std::vector<double> Ratios;
    for (int Round = 0; Round < Rounds; ++Round) {
        double T0 = ThreadSeconds();
        for (int I = 0; I < Repeats; ++I) Host.Render.PrepareText(Text, WrapWidth - (I & 1), true);
        const double Template = ThreadSeconds() - T0;
        T0 = ThreadSeconds();
        for (int I = 0; I < Repeats; ++I) Plain.PrepareText(PlainText, WrapWidth - (I & 1), true);
        Ratios.push_back(Template / (ThreadSeconds() - T0));
    }
    std::nth_element(Ratios.begin(), Ratios.begin() + Rounds / 2, Ratios.end());
    return Ratios[Rounds / 2];
}

void PrintTemplateRatio(const RatioReporter& Reporter) {
    const double Template = Reporter.TemplateMs("Reprepare/20controls"), Plain = Reporter.TemplateMs("PlainSameLength");
    if (Template <= 0 || Plain <= 0) return;
    std::printf("\nTemplate re-prepare (20 controls, %zu bytes) against plain text of the same length (CPU us a "
                "preparation)\n%9.2f us / %.2f us: %.2fx from the rows above, %.2fx in interleaved rounds "
                "(target: at most 2)\n",
                TemplateText(1).size(), Template * 1e3, Plain * 1e3, Template / Plain, InterleavedTemplateRatio());
}

void PrintTable(const RatioReporter& Reporter) {
    std::printf("\nPrepareText throughput at %d pixels (MB/s of markup) and ratios; memory of one\n"
                "preparation in bytes per markup byte (held by the prepared document / allocated)\n",
                WrapWidth);
    std::printf("%10s %9s %9s %9s %9s %8s %10s %17s %17s %8s %22s\n", "size", "Vexa", "label", "Qt", "Pango",
                "Vexa/Qt", "Vexa/Pango", "Vexa held/alloc", "Qt held/alloc", "held Q/V", "Vexa/Qt in rounds");
    std::map<int, MemoryUse> Held;
    for (int Size : Sizes) {
        const double V = Reporter.MBps("Vexa", Size), L = Reporter.MBps("VexaLabel", Size);
        const double Q = Reporter.MBps("Qt", Size), P = Reporter.MBps("Pango", Size);
        if (V <= 0 && Q <= 0 && P <= 0) continue;   // filtered out of this run
        const MemoryUse MV = Held[Size] = MemoryOfVexa(Size), MQ = MemoryOfQt(Size);
        // Against Qt only when both were asked for.
        const Spread R = V > 0 && Q > 0 ? InterleavedRatioToQt(Size) : Spread{};
        std::printf("%9dB %9.2f %9.2f %9.2f %9.2f %7.1fx %9.1fx %8.1f/%-8.1f %8.1f/%-8.1f %7.1fx %6.1fx (%4.1f..%4.1f)\n",
                    Size, V, L, Q, P, Q > 0 ? V / Q : 0.0, P > 0 ? V / P : 0.0, MV.Held, MV.Allocated, MQ.Held,
                    MQ.Allocated, MV.Held > 0 ? MQ.Held / MV.Held : 0.0, R.Median, R.Low, R.High);
    }
    std::printf("(Vexa/Qt in rounds: the median of rounds alternating the two engines on thread CPU time, and its\n"
                "quartiles; target at least 30x)\n");
    for (const auto& [Size, M] : Held) {
        if (Size < 500 * 1024) continue;
        const double B = CorpusOf(Size).Bytes;
        std::printf("Vexa held at %d KB by part, bytes per markup byte: items %.2f (%zu, %zu line heads), lists %.2f, "
                    "texts %.2f, records %.2f, link targets %.2f; %.2f in all\n",
                    Size / 1024, M.Parts.Items / B, M.Items, M.LineHeads, M.Parts.Lists / B, M.Parts.Texts / B,
                    M.Parts.States / B, M.Parts.LinkTargets / B, M.Parts.Total() / B);
    }
    const double Small = Reporter.MBps("Vexa", 5 * 1024);
    for (int Size : {500 * 1024, 5 * 1024 * 1024}) {
        const double Large = Reporter.MBps("Vexa", Size);
        if (Small <= 0 || Large <= 0) continue;
        std::printf("Vexa per-byte time at %d KB / at 5 KB: %.2f in interleaved rounds, %.2f from the rows above "
                    "(linear cost: about 1)\n",
                    Size / 1024, InterleavedPerByteRatio(5 * 1024, Size), Small / Large);
    }
    bool Header = false;
    for (int Size : PaintSizes) {
        const double V = Reporter.PaintMsOf("Vexa", Size), Q = Reporter.PaintMsOf("Qt", Size);
        if (V <= 0 && Q <= 0) continue;
        if (!Header) {
            std::printf("\nPainting a prepared text into 400 x 300 pixels, background fill included (CPU ms a paint)\n"
                        "%10s %9s %9s %8s\n", "size", "Vexa", "Qt", "Vexa/Qt");
            Header = true;
        }
        std::printf("%9dB %9.3f %9.3f %7.2fx   (target: Vexa at most 0.200)\n", Size, V, Q, Q > 0 ? V / Q : 0.0);
    }
    if (Header && Reporter.PaintMsOf("Vexa", PaintSizes[0]) > 0 && Reporter.PaintMsOf("Vexa", PaintSizes[1]) > 0) {
        const PaintRounds P = InterleavedPaints(PaintSizes[0], PaintSizes[1]);
        std::printf("Vexa in rounds alternating the two sizes (thread CPU, median and quartiles): %d KB %.3f ms "
                    "(%.3f..%.3f), %d KB %.3f ms (%.3f..%.3f); %d KB / %d KB %.2f (%.2f..%.2f)\n",
                    PaintSizes[0] / 1024, P.SmallMs.Median, P.SmallMs.Low, P.SmallMs.High, PaintSizes[1] / 1024,
                    P.LargeMs.Median, P.LargeMs.Low, P.LargeMs.High, PaintSizes[1] / 1024, PaintSizes[0] / 1024,
                    P.Ratio.Median, P.Ratio.Low, P.Ratio.High);
    }
    PrintTemplateRatio(Reporter);
}

} // namespace

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintTable(Reporter);
    benchmark::Shutdown();
    return 0;
}
