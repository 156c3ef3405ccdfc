// From the call to the first painted frame: an emulated task dialog with caption, main
// instruction, content with a link, expandable information, a footer with its icon,
// a verification check box, two command links and OK/Cancel, against Qt's QMessageBox
// with the same content (text, informative text, detailed text, check box, two extra
// buttons besides OK and Cancel), both shown and grabbed in the same run. The
// emulated dialog also counts how often each of its markup texts is parsed while its
// page is built (the parses_per_text counter; 1 is the goal). A table of the times
// and their ratio follows the run: medians of every timed call, so a busy machine's
// outliers do not decide it (repeat with --benchmark_repetitions for more samples).
// The emulated dialog's time is split where its notifications fall: building the
// page (form, controls, window), the labels' markup and the vertical layout, showing
// the form, and painting its first frame; the markup of its four texts prepared alone
// is measured too.
//
// Also from the call to the first painted frame: TVexaDialogs::InputQuery with an
// edit against Qt's QInputDialog with the same caption, prompt and value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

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

    std::map<String, int> OpeningTags;
    Clock::time_point Constructed, Created;
    // Counts the parses of the page build: the labels report each tag they meet.
    static vcl::HRESULT Callback(vcl::HWND, vcl::UINT Code, vcl::WPARAM, vcl::LPARAM LParam, intptr_t Data) {
        auto* Self = reinterpret_cast<Record*>(Data);
        if (Code == vcl::TDN_CREATED) Self->Created = Clock::now();
        if (Code != vcl::TDN_DIALOG_CONSTRUCTED) return vcl::S_OK;
        Self->Constructed = Clock::now();
        auto* Form = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(*reinterpret_cast<vcl::TObject**>(LParam));
        for (vexa::TVexaTaskHTMLLabel* L :
             {Form->MainInstructionLabel(), Form->ContentLabel(), Form->ExpandedLabel(), Form->FooterLabel()})
            L->SetOnTagFound([Self](vcl::TObject*, String& Tag, vexa::TVexaHTMLItem*&, vcl::TStringList*&,
                                    bool Closing, bool) {
                if (!Closing) ++Self->OpeningTags[Tag];
            });
        return vcl::S_OK;
    }
};

// Every timed call of each measurement, in microseconds, across all repetitions.
std::map<std::string, std::vector<double>> GSamples;

double Micro(Clock::time_point From, Clock::time_point To) {
    return std::chrono::duration<double, std::micro>(To - From).count();
}

void Sample(benchmark::State& State, const char* Name, Clock::time_point Start, Clock::time_point Painted) {
    GSamples[Name].push_back(Micro(Start, Painted));
    State.SetIterationTime(std::chrono::duration<double>(Painted - Start).count());
}

double Median(std::vector<double> V) {
    if (V.empty()) return 0;
    std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
    return V[V.size() / 2];
}

// The dialog runs modally; when it becomes active it is shown, so it is grabbed there
// (its whole tree painted into a bitmap) and closed.
// The argument is the device pixel ratio of the surface the first frame is painted on.
void BM_VexaTaskDialog(benchmark::State& State) {
    const int Ratio = int(State.range(0));
    const char* const Name = Ratio == 1 ? "vexa" : "vexa@2";
    double MaxParses = 0;
    for (auto _ : State) {
        Record R;
        Clock::time_point Shown, Painted;
        const Clock::time_point Start = Clock::now();
        vcl::HRESULT Result = vexa::TemplateTaskDialogIndirect(
            &R.C, nullptr, nullptr, nullptr, [&](vcl::TObject*, vcl::TObject* ADialog) {
                Shown = Clock::now();
                auto* Form = static_cast<vexa::TVexaCustomDialogTemplate*>(ADialog);
                vcl::TBitmap Frame;
                Frame.SetDevicePixelRatio(Ratio);
                Frame.SetSize(Form->ClientWidth(), Form->ClientHeight());
                Form->PaintTo(Frame.Canvas(), 0, 0);
                Painted = Clock::now();
                Form->SetModalResult(vcl::mrOk);
            });
        if (Result != vcl::S_OK) {
            State.SkipWithError("the dialog failed");
            break;
        }
        Sample(State, Name, Start, Painted);
        if (Ratio != 1) continue;
        GSamples["vexa.build"].push_back(Micro(Start, R.Constructed));
        GSamples["vexa.markup_layout"].push_back(Micro(R.Constructed, R.Created));
        GSamples["vexa.show"].push_back(Micro(R.Created, Shown));
        GSamples["vexa.paint"].push_back(Micro(Shown, Painted));
        for (const auto& [Tag, Count] : R.OpeningTags) MaxParses = std::max(MaxParses, double(Count));
    }
    State.counters["parses_per_text"] = MaxParses;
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
        const Clock::time_point Start = Clock::now();
        for (const auto& [Text, Width] : Texts) Render.PrepareText(Text, Width, true);
        Sample(State, "vexa.markup_alone", Start, Clock::now());
    }
}

// At ratio 2 the box is rendered into an image of twice the pixels, as grabbing it on a
// 2x screen does.
void BM_QMessageBox(benchmark::State& State) {
    const int Ratio = int(State.range(0));
    for (auto _ : State) {
        const Clock::time_point Start = Clock::now();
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
        Sample(State, Ratio == 1 ? "qt" : "qt@2", Start, Clock::now());
        Box->hide();
        delete Box;
        QApplication::processEvents();
    }
}

const char* const QueryCaption = "Vexa Parlura demo";
const char* const QueryPrompt = "Your name:";
const char* const QueryValue = "Ada Lovelace";

// The query's dialog is grabbed when it becomes the active form, that is once it shows.
void BM_VexaInputQuery(benchmark::State& State) {
    Clock::time_point Painted;
    vcl::Screen->SetOnActiveFormChange([&](vcl::TObject*) {
        auto* Form = dynamic_cast<vexa::TVexaCustomDialogTemplate*>(vcl::Screen->ActiveForm());
        if (!Form || !Form->Visible()) return;
        vcl::TBitmap Frame(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(Frame.Canvas(), 0, 0);
        Painted = Clock::now();
        Form->SetModalResult(vcl::mrOk);
    });
    for (auto _ : State) {
        String Value = QueryValue;
        Painted = {};
        const Clock::time_point Start = Clock::now();
        vexa::TVexaDialogs::InputQuery(QueryCaption, QueryPrompt, Value);
        if (Painted == Clock::time_point{}) {
            State.SkipWithError("the query was not shown");
            break;
        }
        Sample(State, "vexa_query", Start, Painted);
    }
    vcl::Screen->SetOnActiveFormChange(nullptr);
}

void BM_QInputDialog(benchmark::State& State) {
    for (auto _ : State) {
        const Clock::time_point Start = Clock::now();
        auto* Dialog = new QInputDialog;
        Dialog->setWindowTitle(QueryCaption);
        Dialog->setLabelText(QueryPrompt);
        Dialog->setTextValue(QueryValue);
        Dialog->show();
        const QPixmap Frame = Dialog->grab();
        benchmark::DoNotOptimize(Frame.width());
        Sample(State, "qt_query", Start, Clock::now());
        Dialog->hide();
        delete Dialog;
        QApplication::processEvents();
    }
}

BENCHMARK(BM_VexaTaskDialog)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_VexaTaskDialogMarkup)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QMessageBox)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_VexaInputQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QInputDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

double Ms(const char* Name) { return Median(GSamples[Name]) / 1000.0; }

void PrintRatio(const char* Title, const char* OursName, const char* Ours, const char* TheirsName,
                const char* Theirs, double Target) {
    if (GSamples[Ours].empty() || GSamples[Theirs].empty()) return;
    std::printf("\n%s (median of %zu and %zu calls)\n", Title, GSamples[Ours].size(), GSamples[Theirs].size());
    std::printf("  %-34s %8.3f ms\n", OursName, Ms(Ours));
    std::printf("  %-34s %8.3f ms\n", TheirsName, Ms(Theirs));
    std::printf("  %-34s %8.2f (target: at most %.2f)\n", "ratio Vexa / Qt", Ms(Ours) / Ms(Theirs), Target);
}

void PrintRatios() {
    PrintRatio("Call to first painted frame", "Vexa emulated task dialog", "vexa", "Qt QMessageBox", "qt", 0.3);
    if (!GSamples["vexa.build"].empty()) {
        std::printf("  where the emulated dialog's time goes (medians):\n");
        std::printf("    %-32s %8.3f ms\n", "build (form, controls, window)", Ms("vexa.build"));
        std::printf("    %-32s %8.3f ms\n", "markup and vertical layout", Ms("vexa.markup_layout"));
        if (!GSamples["vexa.markup_alone"].empty())
            std::printf("    %-32s %8.3f ms\n", "  of which the markup alone", Ms("vexa.markup_alone"));
        std::printf("    %-32s %8.3f ms\n", "show", Ms("vexa.show"));
        std::printf("    %-32s %8.3f ms\n", "first paint", Ms("vexa.paint"));
    }
    PrintRatio("Call to first painted frame at device pixel ratio 2", "Vexa emulated task dialog", "vexa@2",
               "Qt QMessageBox", "qt@2", 1.0);
    if (!GSamples["vexa@2"].empty() && !GSamples["vexa"].empty())
        std::printf("  %-34s %8.2f (target: at most 2.00)\n", "Vexa ratio 2 / ratio 1", Ms("vexa@2") / Ms("vexa"));
    PrintRatio("Input query, call to first painted frame", "TVexaDialogs::InputQuery", "vexa_query",
               "Qt QInputDialog", "qt_query", 0.5);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication App(argc, argv);
    vcl::Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
