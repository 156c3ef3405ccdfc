// Unit Vexa.Dialogs: the progress-bar settings of a task dialog.
#include "Vexa.Dialogs.h"

namespace vexa {

using namespace vcl;

// Keeps a task dialog's progress-bar settings and mirrors them to the running window. Setters go
// through Change, which stores a new value and has SendProgressState send the whole state through
// the owning dialog; outside a run those messages are dropped and the values simply wait.
TVexaTaskDlgProgressBar::TVexaTaskDlgProgressBar(TVexaCustomTaskDialog* AOwner) : FDialog(AOwner) {}

template <typename V>
void TVexaTaskDlgProgressBar::Change(V& Field, V Value) {
    // An unchanged value sends nothing, so repeated writes cost no messages.
    if (Field == Value) return;
    Field = Value;
    SendProgressState();
}

void TVexaTaskDlgProgressBar::SetMin(int Value) { Change(FMin, Value); }
void TVexaTaskDlgProgressBar::SetPosition(int Value) { Change(FPosition, Value); }
void TVexaTaskDlgProgressBar::SetMax(int Value) { Change(FMax, Value); }
void TVexaTaskDlgProgressBar::SetState(TProgressBarState Value) { Change(FState, Value); }
void TVexaTaskDlgProgressBar::SetMarquee(bool Value) { Change(FMarquee, Value); }
void TVexaTaskDlgProgressBar::SetMarqueSpeed(int Value) { Change(FMarqueeSpeed, Value); }

void TVexaTaskDlgProgressBar::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TVexaTaskDlgProgressBar*>(Source);
    if (!Other) return TPersistent::Assign(Source);
    // Going through the setters lets a running dialog show the copied values at once.
    SetMin(Other->FMin);
    SetMax(Other->FMax);
    SetPosition(Other->FPosition);
    SetState(Other->FState);
    SetMarquee(Other->FMarquee);
    SetMarqueSpeed(Other->FMarqueeSpeed);
}

void TVexaTaskDlgProgressBar::SendProgressState() {
    if (!FDialog) return;
    // The range travels as two 16-bit words; larger values keep their low word only.
    FDialog->SendDialogMessage(TDM_SET_PROGRESS_BAR_RANGE, 0,
                               MAKELPARAM(static_cast<WORD>(FMin & 0xFFFF), static_cast<WORD>(FMax & 0xFFFF)));
    // Follows the range, because the bar limits a position to the range in force.
    FDialog->SendDialogMessage(TDM_SET_PROGRESS_BAR_POS, static_cast<WPARAM>(FPosition), 0);
    // The platform's states start at 1, the enumeration at 0.
    FDialog->SendDialogMessage(TDM_SET_PROGRESS_BAR_STATE, static_cast<WPARAM>(FState) + 1, 0);
    FDialog->SendDialogMessage(TDM_SET_PROGRESS_BAR_MARQUEE, FMarquee ? 1 : 0, static_cast<LPARAM>(FMarqueeSpeed));
}

} // namespace vexa
