// From the call to the first painted frame: an emulated task dialog with caption, main
// instruction, content with a link, expandable information, a footer with its icon,
// a verification check box, two command links and OK/Cancel, against Qt's QMessageBox
// with the same content (text, informative text, detailed text, check box, two extra
// buttons besides OK and Cancel), both shown and grabbed in the same run. Also from
// the call to the first painted frame: TVexaDialogs::InputQuery with an edit against
// Qt's QInputDialog with the same caption, prompt and value. The emulated dialog at
// device pixel ratio 2 is also measured against itself at ratio 1, the same way.
//
// The machine these run on is shared and loaded, so each comparison is made fair
// three ways: the two dialogs run interleaved, a short block of calls of each per
// iteration (the order alternating), so a burst of load hits both while each is still
// measured as it runs when shown again and again; every call is timed in the
// thread's CPU time as well as on the wall clock, so time spent waiting for a core
// does not count; and the table at the end gives medians of every call across all
// repetitions (--benchmark_repetitions for more), with the median and the quartiles
// of the ratios of the pairs, which show how far one run can be trusted.
//
// The emulated dialog's time is split where its notifications fall: building the
// page (form, controls, window), the labels' markup and the layout, showing the form,
// and painting its first frame; the markup of its four texts prepared alone is
// measured too. How often each text is parsed while the page is built (the
// parses_per_text counter; 1 is the goal) is counted in one call made before the
// timed ones: counting needs a handler on every label's tags, which would slow the
// parse it counts.
//
// What each side's frame includes: from the call (ours: the record handed to
// TemplateTaskDialogIndirect; Qt's: new QMessageBox and its setters) through the
// form's or box's construction, layout and show, to the whole window with every
// child painted once into an image of its size (ours: TWinControl::PaintTo into a
// bitmap; Qt's: QWidget::grab, or QWidget::render into an image at ratio 2). Neither
// side's on-screen paint of the window, which the event loop does later, is counted,
// nor closing and freeing the dialog.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "System.SysUtils.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"
#include "Vexa.HTML.h"

namespace {

using Clock = std::chrono::steady_clock;
using vcl::String;

const char* const Caption = "Vexa Parlura demo";
const char* const Instruction = "Do you want to install the update?";
const char* const Content = "The update fixes three problems. Read <a href=\"notes\">the release notes</a>.";
const char* const Expanded = "Version 2.4.1, 12 MB. The program restarts after the installation.";
const char* const Footer = "Updates are checked once a day.";
const char* const Verification = "Install updates automatically";
const char* const Link1 = "Install now\nThe program closes for a minute.";
const char* const Link2 = "Remind me tomorrow\nNothing changes until then.";

// A point in time on both clocks: the wall clock and the CPU time of this thread.
struct Stamp {
    Clock::time_point Wall;
    double Cpu = 0;   // microseconds
    static Stamp Now() {
        timespec T{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
        return {Clock::now(), double(T.tv_sec) * 1e6 + double(T.tv_nsec) / 1e3};
    }
};

// The stamps of one emulated dialog's run, where its notifications and the grab fall;
// the labels' opening tags are counted only when CountTags is set.
struct DialogRun {
    Stamp Start, Constructed, Created, Shown, Painted;
    bool CountTags = false;
    std::map<String, int> OpeningTags;
};

// Keeps the UTF-16 texts of the record alive.
struct Record {
    std::deque<std::u16string> Texts;
    vcl::TASKDIALOG_BUTTON Buttons[2];
    vcl::TASKDIALOGCONFIG C = vcl::EmptyTaskDialogConfig();
    const char16_t* Text(const char* S) {
        Texts.push_back(vcl::Utf8ToUtf16(S));
        return Texts.back().c_str();
    }
    Record() {
        C.pszWindowTitle = Text(Caption);
        // Every text carries a tag, so each parse of it can be counted.
        C.pszMainInstruction = Text((std::string("<b>") + Instruction + "</b>").c_str());
        C.pszContent = Text(Content);
        C.pszExpandedInformation = Text((std::string("<i>") + Expanded + "</i>").c_str());
        C.pszFooter = Text((std::string("<u>") + Footer + "</u>").c_str());
        C.pszVerificationText = Text(Verification);
        C.hFooterIcon = reinterpret_cast<vcl::HICON>(uintptr_t(vcl::TD_INFORMATION_ICON_ID));
        C.hMainIcon = reinterpret_cast<vcl::HICON>(uintptr_t(vcl::TD_INFORMATION_ICON_ID));
        Buttons[0] = {100, Text(Link1)};
        Buttons[1] = {101, Text(Link2)};
        C.pButtons = Buttons;
        C.cButtons = 2;
        C.dwCommonButtons = vcl::TDCBF_OK_BUTTON | vcl::TDCBF_CANCEL_BUTTON;
        C.nDefaultButton = 100;
        C.dwFlags = vcl::TDF_USE_COMMAND_LINKS | vcl::TDF_ALLOW_DIALOG_CANCELLATION;
        C.pfCallback = &Record::Callback;
        C.lpCallbackData = reinterpret_cast<intptr_t>(this);
    }

    DialogRun* Run = nullptr;
    // Stamps the notifications; on a counting run the labels report each tag they meet
    // while the page is built.
    static vcl::HRESULT Callback(vcl::HWND, vcl::UINT Code, vcl::WPARAM, vcl::LPARAM LParam, intptr_t Data) {
        auto* Self = reinterpret_cast<Record*>(Data);
        if (!Self->Run) return vcl::S_OK;
        if (Code == vcl::TDN_CREATED) Self->Run->Created = Stamp::Now();
        if (Code != vcl::TDN_DIALOG_CONSTRUCTED) return vcl::S_OK;
        Self->Run->Constructed = Stamp::Now();
        if (!Self->Run->CountTags) return vcl::S_OK;
        auto* Form = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(*reinterpret_cast<vcl::TObject**>(LParam));
        for (vexa::TVexaTaskHTMLLabel* L :
             {Form->MainInstructionLabel(), Form->ContentLabel(), Form->ExpandedLabel(), Form->FooterLabel()})
            L->SetOnTagFound([Self](vcl::TObject*, String& Tag, vexa::TVexaHTMLItem*&, vcl::TStringList*&,
                                    bool Closing, bool) {
                if (!Closing) ++Self->Run->OpeningTags[Tag];
            });
        return vcl::S_OK;
    }
};

// Every timed call of each measurement, in microseconds, across all repetitions: the
// CPU time under its name, the wall time under "<name>.wall".
std::map<std::string, std::vector<double>> GSamples;
// The ratio ours / theirs of each interleaved pair of blocks, under our name.
std::map<std::string, std::vector<double>> GPairRatios;

double Micro(Clock::time_point From, Clock::time_point To) {
    return std::chrono::duration<double, std::micro>(To - From).count();
}

// Records the span From..To of one call.
void Sample(const std::string& Name, const Stamp& From, const Stamp& To) {
    GSamples[Name].push_back(To.Cpu - From.Cpu);
    GSamples[Name + ".wall"].push_back(Micro(From.Wall, To.Wall));
}

double Quantile(std::vector<double> V, double Q) {
    if (V.empty()) return 0;
    const size_t At = std::min(V.size() - 1, size_t(Q * double(V.size())));
    std::nth_element(V.begin(), V.begin() + At, V.end());
    return V[At];
}

double Median(const std::vector<double>& V) { return Quantile(V, 0.5); }

// One timed call: its start and its painted frame.
struct Span {
    Stamp Start, Painted;
    double Cpu() const { return Painted.Cpu - Start.Cpu; }
};

// Calls of one dialog in a block, back to back as a program showing it repeatedly
// would; the first call of a block follows the other dialog's block and only warms
// the caches again, so it is not counted.
constexpr int kBlockCalls = 8;

// One block of each dialog per iteration, the order alternating; the pair's ratio is
// that of the two blocks' medians. A call answers false when it failed.
template <typename Ours, typename Theirs>
void RunInterleaved(benchmark::State& State, const std::string& OursName, const std::string& TheirsName,
                    Ours RunOurs, Theirs RunTheirs) {
    bool OursFirst = true;
    for (auto _ : State) {
        std::vector<double> OursCpu, TheirsCpu;
        double Total = 0;
        for (int Turn = 0; Turn < 2; ++Turn) {
            const bool IsOurs = (Turn == 0) == OursFirst;
            for (int Call = 0; Call < kBlockCalls; ++Call) {
                Span S;
                if (!(IsOurs ? RunOurs(S, Call > 0) : RunTheirs(S, Call > 0))) {
                    State.SkipWithError("a dialog failed or was not shown");
                    return;
                }
                Total += S.Cpu();
                if (Call == 0) continue;
                Sample(IsOurs ? OursName : TheirsName, S.Start, S.Painted);
                (IsOurs ? OursCpu : TheirsCpu).push_back(S.Cpu());
            }
        }
        OursFirst = !OursFirst;
        GPairRatios[OursName].push_back(Median(OursCpu) / Median(TheirsCpu));
        State.SetIterationTime(Total / 1e6);
    }
}

// The run functions stay out of line, so a profile finds each side by its name.
#define BENCH_SIDE [[gnu::noinline]]

// The dialog runs modally; when it becomes active it is shown, so it is grabbed there
// (its whole tree painted into a bitmap) and closed. Ratio is the device pixel ratio
// of the surface the first frame is painted on. Counted runs of ratio 1 are split
// where the dialog's notifications fall. Tags, when given, receives the labels'
// opening tags.
BENCH_SIDE bool RunVexaTaskDialog(int Ratio, Span& S, bool Counted, std::map<String, int>* Tags = nullptr) {
    Record R;
    DialogRun Run;
    Run.CountTags = Tags != nullptr;
    R.Run = &Run;
    Run.Start = Stamp::Now();
    const vcl::HRESULT Result = vexa::TemplateTaskDialogIndirect(
        &R.C, nullptr, nullptr, nullptr, [&](vcl::TObject*, vcl::TObject* ADialog) {
            Run.Shown = Stamp::Now();
            auto* Form = static_cast<vexa::TVexaCustomDialogTemplate*>(ADialog);
            vcl::TBitmap Frame;
            Frame.SetDevicePixelRatio(Ratio);
            Frame.SetSize(Form->ClientWidth(), Form->ClientHeight());
            Form->PaintTo(Frame.Canvas(), 0, 0);
            Run.Painted = Stamp::Now();
            Form->SetModalResult(vcl::mrOk);
        });
    S = {Run.Start, Run.Painted};
    if (Result != vcl::S_OK) return false;
    if (Counted && Ratio == 1) {
        Sample("vexa.build", Run.Start, Run.Constructed);
        Sample("vexa.markup_layout", Run.Constructed, Run.Created);
        Sample("vexa.show", Run.Created, Run.Shown);
        Sample("vexa.paint", Run.Shown, Run.Painted);
    }
    if (Tags) *Tags = Run.OpeningTags;
    return true;
}

// At ratio 2 the box is rendered into an image of twice the pixels, as grabbing it on a
// 2x screen does.
BENCH_SIDE bool RunQMessageBox(int Ratio, Span& S) {
    S.Start = Stamp::Now();
    auto* Box = new QMessageBox;
    Box->setWindowTitle(Caption);
    Box->setIcon(QMessageBox::Information);
    Box->setText(QString("<b>") + Instruction + "</b>");
    Box->setInformativeText(Content);
    Box->setDetailedText(Expanded);
    Box->setCheckBox(new QCheckBox(Verification));
    Box->addButton("Install now", QMessageBox::AcceptRole);
    Box->addButton("Remind me tomorrow", QMessageBox::RejectRole);
    Box->setStandardButtons(Box->standardButtons() | QMessageBox::Ok | QMessageBox::Cancel);
    Box->show();
    if (Ratio == 1) {
        const QPixmap Frame = Box->grab();
        benchmark::DoNotOptimize(Frame.width());
    } else {
        QImage Frame(Box->size() * Ratio, QImage::Format_ARGB32_Premultiplied);
        Frame.setDevicePixelRatio(Ratio);
        Box->render(&Frame);
        benchmark::DoNotOptimize(Frame.width());
    }
    S.Painted = Stamp::Now();
    Box->hide();
    delete Box;
    QApplication::processEvents();
    return true;
}

void BM_TaskDialogAgainstQMessageBox(benchmark::State& State) {
    const int Ratio = int(State.range(0));
    if (Ratio == 1) {
        Span Untimed;
        std::map<String, int> Tags;
        if (!RunVexaTaskDialog(Ratio, Untimed, false, &Tags) || Tags.empty()) {
            State.SkipWithError("the counting run failed or met no tags");
            return;
        }
        int MaxParses = 0;
        for (const auto& [Tag, Count] : Tags) MaxParses = std::max(MaxParses, Count);
        State.counters["parses_per_text"] = MaxParses;
    }
    RunInterleaved(
        State, Ratio == 1 ? "vexa" : "vexa@2", Ratio == 1 ? "qt" : "qt@2",
        [&](Span& S, bool Counted) { return RunVexaTaskDialog(Ratio, S, Counted); },
        [&](Span& S, bool) { return RunQMessageBox(Ratio, S); });
}

// Our dialog at device pixel ratio 2 against the same dialog at ratio 1, interleaved
// like the comparisons with Qt: the two ratios measured in separate runs, seconds
// apart, would compare two different loads of a shared machine.
void BM_TaskDialogRatio2AgainstRatio1(benchmark::State& State) {
    RunInterleaved(
        State, "vexa_r2", "vexa_r1", [](Span& S, bool) { return RunVexaTaskDialog(2, S, false); },
        [](Span& S, bool) { return RunVexaTaskDialog(1, S, false); });
}

// The dialog's four texts prepared alone, each at the width its label has in the dialog.
void BM_VexaTaskDialogMarkup(benchmark::State& State) {
    Record R;
    std::vector<std::pair<String, int>> Texts;
    vexa::TemplateTaskDialogIndirect(&R.C, nullptr, nullptr, nullptr, [&](vcl::TObject*, vcl::TObject* ADialog) {
        auto* Form = static_cast<vexa::TVexaCustomDialogTemplate*>(ADialog);
        for (vexa::TVexaTaskHTMLLabel* L :
             {Form->MainInstructionLabel(), Form->ContentLabel(), Form->ExpandedLabel(), Form->FooterLabel()})
            Texts.emplace_back(L->Caption(), L->Width());
        Form->SetModalResult(vcl::mrOk);
    });
    vexa::TVexaHTMLRender Render;
    for (auto _ : State) {
        const Stamp Start = Stamp::Now();
        for (const auto& [Text, Width] : Texts) Render.PrepareText(Text, Width, true);
        const Stamp End = Stamp::Now();
        Sample("vexa.markup_alone", Start, End);
        State.SetIterationTime((End.Cpu - Start.Cpu) / 1e6);
    }
}

const char* const QueryCaption = "Vexa Parlura demo";
const char* const QueryPrompt = "Your name:";
const char* const QueryValue = "Ada Lovelace";

// The query's dialog is grabbed when it becomes the active form, that is once it shows.
// Counted calls are split where the grab starts: the dialog built and shown, then its
// first frame painted.
BENCH_SIDE bool RunVexaInputQuery(Span& S, bool Counted) {
    S.Painted = {};
    Stamp Shown;
    vcl::Screen->SetOnActiveFormChange([&](vcl::TObject*) {
        auto* Form = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(vcl::Screen->ActiveForm());
        if (!Form || !Form->Visible()) return;
        Shown = Stamp::Now();
        vcl::TBitmap Frame(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(Frame.Canvas(), 0, 0);
        S.Painted = Stamp::Now();
        Form->SetModalResult(vcl::mrOk);
    });
    String Value = QueryValue;
    S.Start = Stamp::Now();
    vexa::TVexaDialogs::InputQuery(QueryCaption, QueryPrompt, Value);
    vcl::Screen->SetOnActiveFormChange(nullptr);
    if (S.Painted.Wall == Clock::time_point{}) return false;
    if (Counted) {
        Sample("vexa_query.show", S.Start, Shown);
        Sample("vexa_query.paint", Shown, S.Painted);
    }
    return true;
}

BENCH_SIDE bool RunQInputDialog(Span& S, bool Counted) {
    S.Start = Stamp::Now();
    auto* Dialog = new QInputDialog;
    Dialog->setWindowTitle(QueryCaption);
    Dialog->setLabelText(QueryPrompt);
    Dialog->setTextValue(QueryValue);
    Dialog->show();
    const Stamp Shown = Stamp::Now();
    const QPixmap Frame = Dialog->grab();
    benchmark::DoNotOptimize(Frame.width());
    S.Painted = Stamp::Now();
    Dialog->hide();
    delete Dialog;
    QApplication::processEvents();
    if (Counted) {
        Sample("qt_query.show", S.Start, Shown);
        Sample("qt_query.paint", Shown, S.Painted);
    }
    return true;
}

void BM_InputQueryAgainstQInputDialog(benchmark::State& State) {
    RunInterleaved(
        State, "vexa_query", "qt_query", [](Span& S, bool Counted) { return RunVexaInputQuery(S, Counted); },
        [](Span& S, bool Counted) { return RunQInputDialog(S, Counted); });
}

BENCHMARK(BM_TaskDialogAgainstQMessageBox)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TaskDialogRatio2AgainstRatio1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_VexaTaskDialogMarkup)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputQueryAgainstQInputDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

double Ms(const std::string& Name) { return Median(GSamples[Name]) / 1000.0; }

void PrintRatio(const char* Title, const char* OursName, const std::string& Ours, const char* TheirsName,
                const std::string& Theirs, double Target, const char* RatioName = "ratio Vexa / Qt") {
    if (GSamples[Ours].empty() || GSamples[Theirs].empty()) return;
    const std::vector<double>& Pairs = GPairRatios[Ours];
    std::printf("\n%s (medians of %zu and %zu calls in %zu interleaved pairs of blocks)\n", Title,
                GSamples[Ours].size(), GSamples[Theirs].size(), Pairs.size());
    std::printf("  %-38s %9s %9s\n", "", "CPU", "wall");
    std::printf("  %-38s %6.3f ms %6.3f ms\n", OursName, Ms(Ours), Ms(Ours + ".wall"));
    std::printf("  %-38s %6.3f ms %6.3f ms\n", TheirsName, Ms(Theirs), Ms(Theirs + ".wall"));
    std::printf("  %-38s %9.2f %9.2f   (target: at most %.2f)\n", RatioName, Ms(Ours) / Ms(Theirs),
                Ms(Ours + ".wall") / Ms(Theirs + ".wall"), Target);
    std::printf("  %-38s %9.2f  (quartiles %.2f .. %.2f)\n", "ratio of the pairs, CPU: median", Median(Pairs),
                Quantile(Pairs, 0.25), Quantile(Pairs, 0.75));
}

void PrintBreakdown() {
    if (GSamples["vexa.build"].empty()) return;
    std::printf("  where the emulated dialog's time goes (medians):\n");
    const auto Row = [](const char* Title, const std::string& Name) {
        std::printf("    %-36s %6.3f ms %6.3f ms\n", Title, Ms(Name), Ms(Name + ".wall"));
    };
    Row("build (form, controls, window)", "vexa.build");
    Row("markup and layout", "vexa.markup_layout");
    if (!GSamples["vexa.markup_alone"].empty()) Row("  of which the markup alone", "vexa.markup_alone");
    Row("show", "vexa.show");
    Row("first paint", "vexa.paint");
}

void PrintRatios() {
    PrintRatio("Call to first painted frame", "Vexa emulated task dialog", "vexa", "Qt QMessageBox", "qt", 0.3);
    PrintBreakdown();
    PrintRatio("Call to first painted frame at device pixel ratio 2", "Vexa emulated task dialog", "vexa@2",
               "Qt QMessageBox", "qt@2", 1.0);
    PrintRatio("The emulated task dialog at device pixel ratio 2 against ratio 1", "Vexa, ratio 2", "vexa_r2",
               "Vexa, ratio 1", "vexa_r1", 2.0, "ratio 2 / ratio 1");
    PrintRatio("Input query, call to first painted frame", "TVexaDialogs::InputQuery", "vexa_query",
               "Qt QInputDialog", "qt_query", 0.5);
    if (!GSamples["vexa_query.show"].empty()) {
        std::printf("  where the time goes (CPU, medians)       %9s %9s\n", "Vexa", "Qt");
        std::printf("    %-36s %6.3f ms %6.3f ms\n", "built and shown", Ms("vexa_query.show"), Ms("qt_query.show"));
        std::printf("    %-36s %6.3f ms %6.3f ms\n", "first frame painted", Ms("vexa_query.paint"), Ms("qt_query.paint"));
    }
}

} // namespace

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
