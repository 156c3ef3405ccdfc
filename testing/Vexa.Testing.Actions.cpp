// Acting on a running emulated task dialog as a user would: every action is mouse or
// key input delivered to the control concerned, so the dialog's own handlers, its
// callback and the program's events all run as they would on the desktop.
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;

namespace {

// Climbs the whole parent chain, so a visible button on a hidden panel counts as not shown.
bool Shown(const TControl* Control) {
    for (const TControl* C = Control; C; C = C->Parent())
        if (!C->Visible()) return false;
    return true;
}

// Custom buttons are searched before common ones, by the identifier held in Tag; null means
// neither list has it.
TControl* ControlWithId(const TVexaCustomDialogTemplate* Form, int Id) {
    for (TControl* C : Form->CustomButtons())
        if (C->Tag() == Id) return C;
    for (TButton* B : Form->CommonButtons())
        if (B->Tag() == Id) return B;
    return nullptr;
}

// The client point of a label over the link run of Target whose text is part of Text.
bool LinkPoint(TVexaTaskHTMLLabel* Label, const DialogLink& Link, TPoint& Point) {
    TRect R;
    Label->GetTextRect(R);
    // Shifts client points into the coordinates ItemAt expects: with R.Left at 8, client X 20
    // becomes 12, and an auto-sized label with left padding 3 makes it 9.
    TPoint Shift{-R.Left, -R.Top};
    if (Label->AutoSize()) Shift.Offset(-Label->Padding()->Left(), -Label->Padding()->Top());
    for (int Y = 0; Y < Label->Height(); ++Y)
        for (int X = 0; X < Label->Width(); X += 2) {
            TPoint Q{X + Shift.X, Y + Shift.Y};
            const TVexaHTMLItem* Item = Label->Render()->ItemAt(Q, TPoint{0, 0}, R);
            if (!Item || !Item->IsLink() || Item->LinkRef() != Link.Target) continue;
            // Links can share a target, so the run's text has to fit as well. For the link "Read
            // more" the run " more" is compared as "more" and accepted. Containment is tried both
            // ways because a run may hold less or more than the link's text; a run of spaces alone
            // passes on its target.
            const size_t Word = Item->Text().find_first_not_of(' ');
            if (Word != String::npos && Link.Text.find(Item->Text().substr(Word)) == String::npos &&
                Item->Text().substr(Word).find(Link.Text) == String::npos)
                continue;
            Point = {X, Y};
            return true;
        }
    return false;
}

} // namespace

void DialogView::RequireOpen(const char* Action) const {
    if (!IsOpen()) throw DialogError(String("cannot ") + Action + ": the dialog has already closed");
}

void DialogView::ClickEnabled(TControl* Control, const String& What) {
    // An ended dialog is reported as such before its controls are examined. The click itself lands
    // on the control's centre, and the testing:: qualifier is needed because the member Click
    // hides the free function.
    RequireOpen("click");
    if (!Shown(Control)) throw DialogError(What + " is not shown:\n" + Describe());
    if (!Control->Enabled()) throw DialogError(What + " is disabled:\n" + Describe());
    testing::Click(Control);
}

TControl* DialogView::FindButton(const String& Caption) const {
    return ControlWithId(FForm, Button(Caption).Id);
}

TControl* DialogView::FindButton(TModalResult Result) const {
    // When several buttons share a modal result, the first in Buttons() order is taken.
    for (const DialogButton& B : Buttons())
        if (B.ModalResult == Result) return ControlWithId(FForm, B.Id);
    throw DialogError("the dialog has no button with modal result " + std::to_string(Result) + ":\n" + Describe());
}

void DialogView::Click(const String& Caption) { ClickEnabled(FindButton(Caption), "the button \"" + Caption + "\""); }

void DialogView::Click(TModalResult Result) {
    ClickEnabled(FindButton(Result), "the button with modal result " + std::to_string(Result));
}

void DialogView::ChooseRadioButton(const String& Caption) {
    // Hotkey marks are stripped from both sides, so "&Keep both" and "Keep both" match.
    for (TRadioButton* R : FForm->RadioButtons())
        if (StripHotkey(R->Caption()) == StripHotkey(Caption))
            return ClickEnabled(R, "the radio button \"" + Caption + "\"");
    throw DialogError("the dialog has no radio button \"" + Caption + "\":\n" + Describe());
}

void DialogView::SetVerification(bool Checked) {
    if (!HasVerification()) throw DialogError("the dialog has no verification check box:\n" + Describe());
    // A click flips the box, so it is sent only when the state differs; asking twice for the same
    // state clicks once at most.
    if (VerificationChecked() != Checked) ClickEnabled(FForm->Verification(), "the verification check box");
}

void DialogView::ToggleVerification() { SetVerification(!VerificationChecked()); }

void DialogView::Expand() {
    if (!HasExpandButton()) throw DialogError("the dialog has no expand button:\n" + Describe());
    if (!Expanded()) ClickEnabled(FForm->CollapseButton(), "the expand button");
}

void DialogView::Collapse() {
    if (!HasExpandButton()) throw DialogError("the dialog has no expand button:\n" + Describe());
    if (Expanded()) ClickEnabled(FForm->CollapseButton(), "the expand button");
}

void DialogView::ClickLink(const String& Text) {
    RequireOpen("click a link");
    for (const DialogLink& Link : Links()) {
        if (Link.Text != Text) continue;
        TVexaTaskHTMLLabel* L = Label(Link.Where);
        TPoint P;
        // The first link with this text decides: if it cannot be reached, the call throws without
        // trying a later one of the same text.
        if (!Shown(L) || !LinkPoint(L, Link, P))
            throw DialogError("the link \"" + Text + "\" is not shown:\n" + Describe());
        ClickAt(L, P);
        return;
    }
    throw DialogError("the dialog has no link \"" + Text + "\":\n" + Describe());
}

void DialogView::PressKey(Word Key, TShiftState Shift) {
    RequireOpen("press a key");
    TWinControl* Target = FForm->FocusedControl() ? FForm->FocusedControl() : FForm;
    testing::PressKey(Key, Shift, Target);
}

void DialogView::WaitForTimerTicks(int Count, int TimeoutMs) {
    RequireOpen("wait for the timer");
    TTimer* Timer = FForm->CallbackTimer();
    if (!Timer->Enabled()) throw DialogError("the dialog has no callback timer:\n" + Describe());
    // Shared with the handler, so the count stays valid for as long as the timer holds a copy of
    // that handler.
    auto Ticks = std::make_shared<int>(0);
    const TNotifyEvent Original = Timer->OnTimer();
    Timer->SetOnTimer([Original, Ticks](TObject* Sender) {
        // Counted before the original handler runs, so a tick that closes the dialog still counts.
        ++*Ticks;
        if (Original) Original(Sender);
    });
    // The signed difference in the loop keeps the deadline right when the tick counter wraps: at
    // 0xFFFFFFF8 with Until at 0x10 it is -24, still waiting.
    const DWORD Until = GetTickCount() + static_cast<DWORD>(TimeoutMs);
    while (*Ticks < Count && IsOpen() && Timer->Enabled() && static_cast<int32_t>(GetTickCount() - Until) < 0) {
        Application->ProcessMessages();
        Sleep(1);
    }
    Timer->SetOnTimer(Original);
    // A dialog that closes early is no failure, but a timer switched off before Count ticks is,
    // even with time left.
    if (*Ticks < Count && IsOpen())
        throw DialogError("the dialog's timer ticked " + std::to_string(*Ticks) + " of " + std::to_string(Count) +
                          " times within " + std::to_string(TimeoutMs) + " ms");
}

} // namespace vexa::testing
