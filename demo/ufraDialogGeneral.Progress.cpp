// The task dialog page: the examples driven by the dialog's timer (countdown, progress
// bars, marquee) and the hyperlink dialogs.
#include <memory>

#include "System.SysUtils.h"
#include "uVexaDialogCore.h"
#include "ufraDialogGeneral.h"

using namespace vcl;
using namespace vexa;

namespace {

using TDialogPtr = std::unique_ptr<TVexaTaskDialog>;

// tdfCallbackTimer makes the dialog raise OnTimer, which moves the bar or closes the dialog in
// these demos. The progress and marquee examples share the set, while the countdown leaves out the
// bar.
const TVexaTaskDialogFlags TimerAndProgress{tdfAllowDialogCancellation, tdfCallbackTimer, tdfShowProgressBar};

// The file the progress demos pretend to work on at a position.
String FileAtPosition(int Position) {
    // The tests run in ascending order, so each needs just its upper limit. Position 20 gives
    // Unit1.dfm, 30 gives test.pas and 100 still gives Game55.dproj; anything above yields an
    // empty name.
    if (Position < 21) return "C:\\Unit1.dfm";
    if (Position <= 40) return "C:\\test.pas";
    if (Position <= 60) return "C:\\Projekt1.res";
    if (Position <= 80) return "C:\\Moretest.dpr";
    if (Position <= 100) return "C:\\Game55.dproj";
    return {};
}

} // namespace

void TFrameGeneral::btnCountdownClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Countdown demo", "This dialog closes after 5 seconds...", "Countdown: 0"));
    Dialog->SetButtons({tcbCancel});
    Dialog->SetFlags({tdfAllowDialogCancellation, tdfCallbackTimer});
    Dialog->SetOnTimer(BindEvent(this, &TFrameGeneral::CountdownTimer));
    if (Dialog->Execute() == mrCancel) LogMessage("Cancel was pressed");
}

// Runs on each timer notification and gets the elapsed time in milliseconds. The integer division
// shows whole seconds: 4800 gives 4 and 5000 gives 5.
void TFrameGeneral::CountdownTimer(TObject* Sender, Cardinal ATickCount, bool&, bool& AClose) {
    if (auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender)) Dialog->SetText("CountDown: " + IntToStr(ATickCount / 1000));
    // The limit lies a little above 5000 so that the 5 is displayed before the dialog closes. At
    // 5000 the dialog stays open; at 5200 it closes.
    if (ATickCount > 5100) AClose = true;
}

void TFrameGeneral::btnMarqueeProgressBarClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Marquee ProgressBar Demo", "", ""));
    Dialog->SetTitle("Simple Marquee demo. Dialog closes automatically.");
    Dialog->SetButtons({tcbCancel});
    Dialog->SetFlags(TimerAndProgress);
    // A marquee bar shows activity without a position, so MarqueeTimer has just the elapsed time
    // to check.
    Dialog->ProgressBar()->SetMarquee(true);
    Dialog->SetOnTimer(BindEvent(this, &TFrameGeneral::MarqueeTimer));
    Dialog->Execute();
}

void TFrameGeneral::MarqueeTimer(TObject*, Cardinal ATickCount, bool&, bool& AClose) {
    if (ATickCount > 5000) AClose = true;
}

void TFrameGeneral::btnProgressClick(TObject* Sender) {
    TDialogPtr Dialog(CreateDialog("ProgressBar Demo", "", ""));
    // Both fields belong to the page and outlive the dialog, so they are reset for every run.
    // Otherwise a demo closed while paused would leave the next bar standing still.
    FPaused = false;
    FProgressTicks = 0;
    Dialog->SetButtons({tcbCancel});
    Dialog->SetFlags(TimerAndProgress);
    const int Tag = dynamic_cast<TComponent*>(Sender)->Tag();
    // The timer handler receives the dialog as its sender, not the button, so the button's Tag is
    // copied over for ProgressTimer to pick the matching behaviour.
    Dialog->SetTag(Tag);
    switch (Tag) {
    case 0:
        Dialog->SetText("This progress bar changes the expanded information text. Dialog closes automatically.");
        Dialog->SetExpandButtonCaption("Show Details");
        Dialog->SetCollapseButtonCaption("Hide Details");
        Dialog->SetExpandedInformation("Expanded information text");
        Dialog->SetTitle("Copy Files");
        // Adds to the flags set above; assigning this one alone would remove the timer and the
        // bar.
        Dialog->SetFlags(Dialog->Flags() + tdfExpandedByDefault);
        break;
    case 10:
        Dialog->SetText("This progress bar changes the title text. Dialog closes automatically.");
        break;
    case 20:
        Dialog->SetTitle("Simple ProgressBar demo. Dialog closes automatically.");
        Dialog->SetButtons({});
        break;
    case 30:
        Dialog->SetText("After some time progress bar changes to error state...");
        break;
    case 40: {
        Dialog->SetTitle("Click on Pause Button to stop operation...");
        // "Pause" has to come first and "Continue" second, because PauseButtonClick switches them
        // through Items(0) and Items(1) and recognises them by these captions.
        Dialog->CustomButtons()->Add()->SetCaption("Pause");
        TVexaTaskDlgButtonItem* Continue = Dialog->CustomButtons()->Add();
        Continue->SetCaption("Continue");
        Continue->SetEnabled(false);
        Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::PauseButtonClick));
        break;
    }
    default:
        break;
    }
    Dialog->SetOnTimer(BindEvent(this, &TFrameGeneral::ProgressTimer));
    Dialog->Execute();
}

void TFrameGeneral::ProgressTimer(TObject* Sender, Cardinal, bool&, bool& AClose) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog) return;
    TVexaTaskDlgProgressBar* Bar = Dialog->ProgressBar();
    // Every fifth notification, about once a second. (The milliseconds themselves are
    // no clock for this: the timer's steady 200 ms period can keep them off every
    // multiple of five, and the bar would never move.)
    if (++FProgressTicks % 5 == 0 && !FPaused) Bar->SetPosition(Bar->Position() + 10);
    // The bar gains 10 per step, so from 0 to a maximum of 100 it takes ten steps or 50
    // notifications, about ten seconds. The position is reset before the name is looked up, so the
    // last update shows the first file again.
    if (Bar->Position() >= Bar->Max()) {
        Bar->SetPosition(0);
        AClose = true;
    }
    const String Name = FileAtPosition(Bar->Position());
    switch (Dialog->Tag()) {
    case 0: Dialog->SetExpandedInformation(Name); break;
    case 10: Dialog->SetTitle(Name); break;
    case 30:
        // With steps of 10 the first position above 40 is 50, reached at the 25th notification.
        if (Bar->Position() > 40) Bar->SetState(pbsError);
        break;
    default: break;
    }
}

void TFrameGeneral::PauseButtonClick(TObject* Sender, TModalResult, TVexaTaskDlgButtonItem* ACustomButton,
                                     bool& ACanClose) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog || !ACustomButton) return;
    ACanClose = false;
    const bool Pause = ACustomButton->Caption() == "Pause";
    if (!Pause && ACustomButton->Caption() != "Continue") return;
    // ProgressTimer checks this field before it moves the bar. Its tick counter runs on during a
    // pause, so after "Continue" the next step follows within five notifications.
    FPaused = Pause;
    Dialog->ProgressBar()->SetState(Pause ? pbsPaused : pbsNormal);
    // Exactly one of the two buttons is enabled at a time, so neither a second pause nor a second
    // continue can be requested.
    Dialog->CustomButtons()->Items(0)->SetEnabled(!Pause);
    Dialog->CustomButtons()->Items(1)->SetEnabled(Pause);
}

void TFrameGeneral::btnHyperlink(TObject* Sender) {
    const String Lines = "\r\n\r\nExtra lines + Hyperlink\r\n" + SiteLink();
    // Starts empty because each case builds its own dialog. The default case returns before the
    // pointer is used below.
    TDialogPtr Dialog;
    switch (dynamic_cast<TComponent*>(Sender)->Tag()) {
    case 10:
        Dialog.reset(CreateDialog("TaskDialog With Hyperlinks", "Main Instruction",
                                  "This is the Content/Caption of the Taskdialog." + Lines));
        break;
    case 20:
        Dialog.reset(CreateDialog("TaskDialog With Hyperlinks in Footer", "", ""));
        Dialog->SetMainIcon(tdiNone);
        Dialog->SetFooterIcon(tdiInformation);
        Dialog->SetFooterText("This is footer text of the Taskdialog." + Lines);
        break;
    case 30:
        Dialog.reset(CreateDialog("TaskDialog With Hyperlinks in expanded information...", "", "Standard Text"));
        Dialog->SetMainIcon(tdiNone);
        Dialog->SetExpandButtonCaption("Show Details");
        Dialog->SetCollapseButtonCaption("Hide Details");
        Dialog->SetFlags(Dialog->Flags() + tdfExpandedByDefault);
        Dialog->SetExpandedInformation("This is expanded information in Taskdialog." + Lines);
        break;
    default:
        Assert(false, __FILE__, __LINE__);   // every hyperlink button carries one of the tags above
        return;
    }
    Dialog->SetOnHyperlinkClick(BindEvent(this, &TFrameGeneral::DialogHyperlinkClick));
    Dialog->Execute();
}
