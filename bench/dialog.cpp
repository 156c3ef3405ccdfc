// From the call to the first painted frame: an emulated task dialog with caption, main
// instruction, content with a link, expandable information, a footer with its icon,
// a verification check box, two command links and OK/Cancel, against Qt's QMessageBox
// with the same content (text, informative text, detailed text, check box, two extra
// buttons besides OK and Cancel), both shown and grabbed in the same run. The
// emulated dialog also counts how often each of its markup texts is parsed while its
// page is built (the parses_per_text counter; 1 is the goal). A table of the times
// and their ratio follows the run.
//
// Also from the call to the first painted frame: TVexaDialogs::InputQuery with an
// edit against Qt's QInputDialog with the same caption, prompt and value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "System.SysUtils.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"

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
    // Counts the parses of the page build: the labels report each tag they meet.
    static vcl::HRESULT Callback(vcl::HWND, vcl::UINT Code, vcl::WPARAM, vcl::LPARAM LParam, intptr_t Data) {
        if (Code != vcl::TDN_DIALOG_CONSTRUCTED) return vcl::S_OK;
        auto* Self = reinterpret_cast<Record*>(Data);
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

std::map<std::string, double> GMeanMicroseconds;

// The dialog runs modally; when it becomes active it is shown, so it is grabbed there
// (its whole tree painted into a bitmap) and closed.
void BM_VexaTaskDialog(benchmark::State& State) {
    double Total = 0;
    double MaxParses = 0;
    for (auto _ : State) {
        Record R;
        Clock::time_point Painted;
        const Clock::time_point Start = Clock::now();
        vcl::HRESULT Result = vexa::TemplateTaskDialogIndirect(
            &R.C, nullptr, nullptr, nullptr, [&](vcl::TObject*, vcl::TObject* ADialog) {
                auto* Form = static_cast<vexa::TVexaCustomDialogTemplate*>(ADialog);
                vcl::TBitmap Frame(Form->ClientWidth(), Form->ClientHeight());
                Form->PaintTo(Frame.Canvas(), 0, 0);
                Painted = Clock::now();
                Form->SetModalResult(vcl::mrOk);
            });
        if (Result != vcl::S_OK) {
            State.SkipWithError("the dialog failed");
            break;
        }
        Total += std::chrono::duration<double, std::micro>(Painted - Start).count();
        State.SetIterationTime(std::chrono::duration<double>(Painted - Start).count());
        for (const auto& [Tag, Count] : R.OpeningTags) MaxParses = std::max(MaxParses, double(Count));
    }
    State.counters["parses_per_text"] = MaxParses;
    GMeanMicroseconds["vexa"] = Total / double(State.iterations());
}

void BM_QMessageBox(benchmark::State& State) {
    double Total = 0;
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
        const QPixmap Frame = Box->grab();
        benchmark::DoNotOptimize(Frame.width());
        const Clock::time_point Painted = Clock::now();
        Total += std::chrono::duration<double, std::micro>(Painted - Start).count();
        State.SetIterationTime(std::chrono::duration<double>(Painted - Start).count());
        Box->hide();
        delete Box;
        QApplication::processEvents();
    }
    GMeanMicroseconds["qt"] = Total / double(State.iterations());
}

const char* const QueryCaption = "Vexa Parlura demo";
const char* const QueryPrompt = "Your name:";
const char* const QueryValue = "Ada Lovelace";

// The query's dialog is grabbed when it becomes the active form, that is once it shows.
void BM_VexaInputQuery(benchmark::State& State) {
    double Total = 0;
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
        Total += std::chrono::duration<double, std::micro>(Painted - Start).count();
        State.SetIterationTime(std::chrono::duration<double>(Painted - Start).count());
    }
    vcl::Screen->SetOnActiveFormChange(nullptr);
    GMeanMicroseconds["vexa_query"] = Total / double(State.iterations());
}

void BM_QInputDialog(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        const Clock::time_point Start = Clock::now();
        auto* Dialog = new QInputDialog;
        Dialog->setWindowTitle(QueryCaption);
        Dialog->setLabelText(QueryPrompt);
        Dialog->setTextValue(QueryValue);
        Dialog->show();
        const QPixmap Frame = Dialog->grab();
        benchmark::DoNotOptimize(Frame.width());
        const Clock::time_point Painted = Clock::now();
        Total += std::chrono::duration<double, std::micro>(Painted - Start).count();
        State.SetIterationTime(std::chrono::duration<double>(Painted - Start).count());
        Dialog->hide();
        delete Dialog;
        QApplication::processEvents();
    }
    GMeanMicroseconds["qt_query"] = Total / double(State.iterations());
}

BENCHMARK(BM_VexaTaskDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QMessageBox)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_VexaInputQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QInputDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication App(argc, argv);
    vcl::Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (GMeanMicroseconds.count("vexa") && GMeanMicroseconds.count("qt")) {
        const double Vexa = GMeanMicroseconds["vexa"] / 1000.0;
        const double Qt = GMeanMicroseconds["qt"] / 1000.0;
        std::printf("\nCall to first painted frame (mean)\n");
        std::printf("  %-28s %8.3f ms\n", "Vexa emulated task dialog", Vexa);
        std::printf("  %-28s %8.3f ms\n", "Qt QMessageBox", Qt);
        std::printf("  %-28s %8.2f (target: at most 0.50)\n", "ratio Vexa / Qt", Vexa / Qt);
    }
    if (GMeanMicroseconds.count("vexa_query") && GMeanMicroseconds.count("qt_query")) {
        const double Vexa = GMeanMicroseconds["vexa_query"] / 1000.0;
        const double Qt = GMeanMicroseconds["qt_query"] / 1000.0;
        std::printf("\nInput query, call to first painted frame (mean)\n");
        std::printf("  %-28s %8.3f ms\n", "TVexaDialogs::InputQuery", Vexa);
        std::printf("  %-28s %8.3f ms\n", "Qt QInputDialog", Qt);
        std::printf("  %-28s %8.2f (target: at most 0.50)\n", "ratio Vexa / Qt", Vexa / Qt);
    }
    benchmark::Shutdown();
    return 0;
}
