// What big inputs cost: an emulated task dialog whose content is a long text (100 KB and
// 1 MB of words), from the call to its first painted frame, with the memory it took;
// dialogs with many push buttons and many radio buttons; creating many markup labels
// on one form (and freeing them); text in many large font sizes, and markup naming many
// faces, with the memory their caches keep. Each should grow linearly with its input, the last not past its bounds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "System.SysUtils.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.Template.h"

namespace {

using Clock = std::chrono::steady_clock;

// The resident set of the process in megabytes.
double ResidentMegabytes() {
    std::ifstream Status("/proc/self/status");
    std::string Key;
    while (Status >> Key) {
        if (Key == "VmRSS:") {
            double KiloBytes = 0;
            Status >> KiloBytes;
            return KiloBytes / 1024.0;
        }
        Status.ignore(4096, '\n');
    }
    return 0;
}

// Words of plain prose up to Bytes bytes, a line break every so often as in a log.
std::string Prose(size_t Bytes) {
    static const char* const Words[] = {"the", "update", "fixes", "three", "problems", "in", "the", "installer",
                                        "and", "restarts", "services", "when", "needed"};
    std::string Text;
    Text.reserve(Bytes + 16);
    for (size_t I = 0; Text.size() < Bytes; ++I) {
        Text += Words[I % 13];
        Text += (I % 17 == 16) ? "\r\n" : " ";
    }
    return Text;
}

struct Record {
    std::deque<std::u16string> Texts;
    std::vector<vcl::TASKDIALOG_BUTTON> Buttons, Radios;
    vcl::TASKDIALOGCONFIG C = vcl::EmptyTaskDialogConfig();
    const char16_t* Text(const std::string& S) {
        Texts.push_back(vcl::Utf8ToUtf16(S));
        return Texts.back().c_str();
    }
    static vcl::HRESULT Callback(vcl::HWND, vcl::UINT, vcl::WPARAM, vcl::LPARAM, intptr_t) { return vcl::S_OK; }
    Record() {
        C.pszWindowTitle = Text("Log");
        C.pszMainInstruction = Text("The installation log");
        C.pfCallback = &Record::Callback;
    }
    void Finish() {
        C.pButtons = Buttons.empty() ? nullptr : Buttons.data();
        C.cButtons = static_cast<vcl::UINT>(Buttons.size());
        C.pRadioButtons = Radios.empty() ? nullptr : Radios.data();
        C.cRadioButtons = static_cast<vcl::UINT>(Radios.size());
    }
};

// Runs the record's dialog and answers the time to its first painted frame (ms) and
// the memory the process held more at that moment than before the call (MB).
bool RunToFirstFrame(Record& R, double& Milliseconds, double& Megabytes) {
    R.Finish();
    const double Before = ResidentMegabytes();
    Clock::time_point Painted;
    const Clock::time_point Start = Clock::now();
    const vcl::HRESULT Result = vexa::TemplateTaskDialogIndirect(
        &R.C, nullptr, nullptr, nullptr, [&](vcl::TObject*, vcl::TObject* ADialog) {
            auto* Form = static_cast<vexa::TVexaCustomDialogTemplate*>(ADialog);
            vcl::TBitmap Frame(Form->ClientWidth(), Form->ClientHeight());
            Form->PaintTo(Frame.Canvas(), 0, 0);
            Painted = Clock::now();
            Megabytes = ResidentMegabytes() - Before;
            Form->SetModalResult(vcl::mrOk);
        });
    Milliseconds = std::chrono::duration<double, std::milli>(Painted - Start).count();
    return Result == vcl::S_OK;
}

void Report(benchmark::State& State, double Milliseconds, double Megabytes) {
    State.SetIterationTime(Milliseconds / 1000.0);
    State.counters["rss_mb"] = benchmark::Counter(Megabytes, benchmark::Counter::kAvgIterations);
}

void BM_DialogWithLongContent(benchmark::State& State) {
    const std::string Content = Prose(static_cast<size_t>(State.range(0)));
    for (auto _ : State) {
        Record R;
        R.C.pszContent = R.Text(Content);
        double Ms = 0, Mb = 0;
        if (!RunToFirstFrame(R, Ms, Mb)) return State.SkipWithError("the dialog failed");
        Report(State, Ms, Mb);
    }
}

void BM_DialogWithPushButtons(benchmark::State& State) {
    for (auto _ : State) {
        Record R;
        for (int I = 0; I < State.range(0); ++I)
            R.Buttons.push_back({100 + I, R.Text("Button " + std::to_string(I))});
        double Ms = 0, Mb = 0;
        if (!RunToFirstFrame(R, Ms, Mb)) return State.SkipWithError("the dialog failed");
        Report(State, Ms, Mb);
    }
}

void BM_DialogWithRadioButtons(benchmark::State& State) {
    for (auto _ : State) {
        Record R;
        for (int I = 0; I < State.range(0); ++I)
            R.Radios.push_back({200 + I, R.Text("Choice " + std::to_string(I))});
        double Ms = 0, Mb = 0;
        if (!RunToFirstFrame(R, Ms, Mb)) return State.SkipWithError("the dialog failed");
        Report(State, Ms, Mb);
    }
}

// Windowed children made at once: a form with many push buttons in a grid gets its
// window, with every child's, and paints its first frame; freeing them with the form
// is timed apart (free_ms).
void BM_FormWithWindowedChildren(benchmark::State& State) {
    double FreeMs = 0;
    for (auto _ : State) {
        auto Owned = std::make_unique<vcl::TForm>(nullptr);
        vcl::TForm& Form = *Owned;
        Form.SetBounds(0, 0, 800, 600);
        for (int I = 0; I < State.range(0); ++I) {
            auto* Button = new vcl::TButton(&Form);
            Button->SetBounds((I % 20) * 40, (I / 20) % 40 * 15, 38, 14);
            Button->SetCaption("B");
            Button->SetParent(&Form);
        }
        const Clock::time_point Start = Clock::now();
        Form.HandleNeeded();
        vcl::TBitmap Frame(Form.ClientWidth(), Form.ClientHeight());
        Form.PaintTo(Frame.Canvas(), 0, 0);
        const Clock::time_point Shown = Clock::now();
        State.SetIterationTime(std::chrono::duration<double>(Shown - Start).count());
        Owned.reset();
        FreeMs += std::chrono::duration<double, std::milli>(Clock::now() - Shown).count();
        QApplication::processEvents();
    }
    State.counters["free_ms"] = benchmark::Counter(FreeMs, benchmark::Counter::kAvgIterations);
}

// Creating labels (each hooked by its render) on one form; freeing them with the form
// is timed apart (free_ms).
void BM_CreateLabels(benchmark::State& State) {
    double FreeMs = 0;
    for (auto _ : State) {
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        const Clock::time_point Start = Clock::now();
        for (int I = 0; I < State.range(0); ++I) {
            auto* Label = new vexa::TVexaTaskHTMLLabel(Form.get());
            Label->SetBounds(0, I % 500, 100, 20);
            Label->SetParent(Form.get());
            Label->SetCaption("label");
        }
        const Clock::time_point Created = Clock::now();
        Form.reset();
        FreeMs += std::chrono::duration<double, std::milli>(Clock::now() - Created).count();
        State.SetIterationTime(std::chrono::duration<double>(Created - Start).count());
        QApplication::processEvents();   // the registry's queued releases
    }
    State.counters["free_ms"] = benchmark::Counter(FreeMs, benchmark::Counter::kAvgIterations);
}

// Text drawn in many large font sizes and a few colours, as outside markup may ask: the
// memory it leaves behind (rss_mb) is what the glyph and face caches keep. Each size is
// drawn once in the run, so the run is one iteration.
void BM_TextInManyLargeFonts(benchmark::State& State) {
    const vcl::TColor Colors[] = {vcl::clBlack, vcl::clNavy, vcl::clMaroon, vcl::clGreen};
    for (auto _ : State) {
        vcl::TBitmap Bitmap;
        Bitmap.SetPixelFormat(vcl::pf32bit);
        Bitmap.SetSize(1000, 480);
        vcl::TCanvas* Canvas = Bitmap.Canvas();
        Canvas->Brush()->SetColor(vcl::clWhite);
        Canvas->Font()->SetName("Tahoma");
        const double Before = ResidentMegabytes();
        const Clock::time_point Start = Clock::now();
        for (int Height = 24; Height < 24 + 2 * State.range(0); Height += 2) {
            Canvas->Font()->SetHeight(-Height);
            for (vcl::TColor Color : Colors) {
                Canvas->Font()->SetColor(Color);
                Canvas->FillRect(vcl::TRect(0, 0, 1000, 480));   // each text on a fresh background
                Canvas->TextOut(10, 10, "AaWg");
            }
        }
        Report(State, std::chrono::duration<double, std::milli>(Clock::now() - Start).count(),
               ResidentMegabytes() - Before);
    }
}

// Outside markup naming a face, size and style of its own in each text, as a label
// shows it (small sizes: the glyphs' blends stay small): the memory left behind
// (rss_mb) is what the faces behind those fonts keep. Each text is shown once in the
// run, so the run is one iteration.
void BM_MarkupInManyFaces(benchmark::State& State) {
    static const char* const Styles[][2] = {{"", ""}, {"<i>", "</i>"}, {"<u>", "</u>"}, {"<s>", "</s>"},
                                            {"<i><u>", "</u></i>"}, {"<i><s>", "</s></i>"}};
    for (auto _ : State) {
        vcl::TForm Form(nullptr);
        Form.SetBounds(0, 0, 640, 200);
        auto* Label = new vexa::TVexaTaskHTMLLabel(&Form);
        Label->SetBounds(8, 8, 600, 180);
        Label->SetParent(&Form);
        vcl::TBitmap Frame(640, 200);
        const double Before = ResidentMegabytes();
        const Clock::time_point Start = Clock::now();
        for (int I = 0; I < State.range(0); ++I) {
            const std::string Size = std::to_string(8 + I % 40), Name = std::to_string(I);
            const auto& Style = Styles[I / 40 % 6];
            Label->SetCaption(std::string(Style[0]) + "<font face=\"Face " + Name + "\" size=\"" + Size +
                              "px\">The quick brown fox <b>jumps</b> " + Name + "</font>" + Style[1]);
            Form.PaintTo(Frame.Canvas(), 0, 0);
        }
        Report(State, std::chrono::duration<double, std::milli>(Clock::now() - Start).count(),
               ResidentMegabytes() - Before);
    }
}

BENCHMARK(BM_DialogWithLongContent)->Arg(100 << 10)->Arg(1 << 20)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogWithPushButtons)->Arg(250)->Arg(1000)->Arg(2000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogWithRadioButtons)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormWithWindowedChildren)->Arg(1000)->Arg(4000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLabels)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextInManyLargeFonts)->Arg(180)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkupInManyFaces)->Arg(240)->Arg(2400)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
