#include "ModalDriver.h"

#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "Vcl.Clipbrd.h"
#include "Vcl.Menus.h"

namespace vexa_test {

using namespace vcl;

namespace {

struct Pending {
    std::function<void(TCustomForm*)> Action;
    std::function<void()> MenuAction;
    int TimeoutMs = 5000;
    int Threshold = 0;          // the modal loop count it waits to pass
    DWORD Since = 0;            // when it became the head of the queue
};

struct Watch {
    TCustomForm* Form;
    int Generation;
    DWORD Deadline;
};

struct DriverState {
    std::deque<Pending> Queue;
    std::vector<Watch> Watches;
    HWND Window = nullptr;
    int ModalStarts = 0;
    bool Running = false;
};

DriverState& State() {
    static DriverState S;
    return S;
}

void Tick();

void EnsureTicking() {
    DriverState& S = State();
    if (S.Window) return;
    S.Window = AllocateHWnd([](TMessage& Message) {
        if (Message.Msg == WM_TIMER) Tick();
    });
    SetTimer(S.Window, 1, 10, nullptr);
}

void StopTickingWhenIdle() {
    DriverState& S = State();
    if (!S.Queue.empty() || !S.Watches.empty() || !S.Window) return;
    KillTimer(S.Window, 1);
    DeallocateHWnd(S.Window);
    S.Window = nullptr;
}

bool IsModalNow(TCustomForm* Form) {
    TCustomForm* Current = Application->ModalForm();
    return Current && Current == Form && Form->Visible();
}

void CheckWatches() {
    DriverState& S = State();
    const DWORD Now = GetTickCount();
    for (auto It = S.Watches.begin(); It != S.Watches.end();) {
        if (!IsModalNow(It->Form) || Application->ModalCount() != It->Generation) {
            // Closed (or another loop runs on top): the watch is done once its form is not modal.
            bool StillModal = false;
            if (Screen)
                for (int I = 0; I < Screen->FormCount(); ++I)
                    if (Screen->Forms(I) == It->Form && It->Form->FormState().Contains(fsModal)) StillModal = true;
            if (!StillModal) { It = S.Watches.erase(It); continue; }
        }
        if (static_cast<int32_t>(Now - It->Deadline) > 0) {
            ADD_FAILURE() << "a modal form was still open after the driver's timeout; closed with mrCancel";
            It->Form->SetModalResult(mrCancel);
            It = S.Watches.erase(It);
            continue;
        }
        ++It;
    }
}

void RunHead() {
    DriverState& S = State();
    if (S.Queue.empty() || S.Running) return;
    Pending& Head = S.Queue.front();
    if (Head.Since == 0) Head.Since = GetTickCount();
    if (Head.MenuAction) {
        if (!TPopupMenu::ActiveMenu()) {
            if (static_cast<int>(GetTickCount() - Head.Since) > Head.TimeoutMs) {
                ADD_FAILURE() << "no pop-up menu showed for a scheduled action";
                S.Queue.pop_front();
            }
            return;
        }
        auto Action = std::move(Head.MenuAction);
        S.Queue.pop_front();
        S.Running = true;
        try { Action(); } catch (std::exception& E) { ADD_FAILURE() << "menu action raised: " << E.what(); }
        S.Running = false;
        return;
    }
    TCustomForm* Form = Application->ModalForm();
    if (!Form || !Form->Visible() || Application->ModalCount() <= Head.Threshold) {
        if (static_cast<int>(GetTickCount() - Head.Since) > Head.TimeoutMs) {
            ADD_FAILURE() << "no modal form showed for a scheduled action";
            S.Queue.pop_front();
        }
        return;
    }
    Pending Run = std::move(Head);
    S.Queue.pop_front();
    const int Generation = Application->ModalCount();
    // Later actions wait for a loop started after this one.
    for (Pending& P : S.Queue) P.Threshold = std::max(P.Threshold, Generation);
    S.Watches.push_back({Form, Generation, GetTickCount() + static_cast<DWORD>(Run.TimeoutMs)});
    S.Running = true;
    try {
        Run.Action(Form);
    } catch (std::exception& E) {
        ADD_FAILURE() << "modal action raised: " << E.what();
    } catch (...) {
        ADD_FAILURE() << "modal action raised an unknown exception";
    }
    S.Running = false;
}

void Tick() {
    CheckWatches();
    RunHead();
    StopTickingWhenIdle();
}

TWinControl* KeyTarget(TWinControl* Target) {
    if (Target) return Target;
    return FocusedControl();
}

} // namespace

void WhenModal(std::function<void(TCustomForm*)> Action, int TimeoutMs) {
    DriverState& S = State();
    Pending P;
    P.Action = std::move(Action);
    P.TimeoutMs = TimeoutMs;
    P.Threshold = Application->ModalCount();
    S.Queue.push_back(std::move(P));
    EnsureTicking();
}

void WhenPopup(std::function<void()> Action, int TimeoutMs) {
    DriverState& S = State();
    Pending P;
    P.MenuAction = std::move(Action);
    P.TimeoutMs = TimeoutMs;
    S.Queue.push_back(std::move(P));
    EnsureTicking();
}

int PendingModalActions() { return static_cast<int>(State().Queue.size()); }

void DropPendingModalActions() {
    State().Queue.clear();
    State().Watches.clear();
    StopTickingWhenIdle();
}

void ClickAt(TControl* Control, TPoint Pos, TMouseButton Button, TShiftState Shift) {
    SendMouseInput(Control, iaMove, Button, Pos, Shift);
    SendMouseInput(Control, iaPress, Button, Pos, Shift);
    SendMouseInput(Control, iaRelease, Button, Pos, Shift);
}

void Click(TControl* Control) { ClickAt(Control, {Control->Width() / 2, Control->Height() / 2}); }

void DoubleClick(TControl* Control) {
    const TPoint P{Control->Width() / 2, Control->Height() / 2};
    SendMouseInput(Control, iaPress, mbLeft, P);
    SendMouseInput(Control, iaRelease, mbLeft, P);
    SendMouseInput(Control, iaDoubleClick, mbLeft, P);
    SendMouseInput(Control, iaRelease, mbLeft, P);
}

void RightClick(TControl* Control) {
    const TPoint P{Control->Width() / 2, Control->Height() / 2};
    ClickAt(Control, P, mbRight);
    SendContextMenuInput(Control, P);
}

void MoveMouse(TControl* Control, TPoint Pos) { SendMouseInput(Control, iaMove, mbLeft, Pos); }

namespace {
String KeyText(Word Key, TShiftState Shift) {
    if (Shift.Contains(ssCtrl)) {
        if (Key >= 'A' && Key <= 'Z') return String(1, static_cast<char>(Key - 'A' + 1));
        return {};
    }
    // Alt+letter types the letter (the platform sends it as a system character).
    if (Shift.Contains(ssAlt) && !((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) return {};
    switch (Key) {
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_SPACE: return " ";
    default: break;
    }
    if (Key >= 'A' && Key <= 'Z') return String(1, static_cast<char>(Shift.Contains(ssShift) ? Key : Key + 32));
    if (Key >= '0' && Key <= '9') return String(1, static_cast<char>(Key));
    return {};
}

Word CharKey(char32_t C, TShiftState& Shift) {
    if (C >= 'a' && C <= 'z') return static_cast<Word>(C - 32);
    if (C >= 'A' && C <= 'Z') { Shift += ssShift; return static_cast<Word>(C); }
    if (C >= '0' && C <= '9') return static_cast<Word>(C);
    if (C == ' ') return VK_SPACE;
    return 0;
}
}

void PressKey(Word Key, TShiftState Shift, TWinControl* Target) {
    TWinControl* To = KeyTarget(Target);
    if (!To) return;
    SendKeyInput(To, iaPress, Key, Shift, KeyText(Key, Shift));
    // The press may have moved the focus or closed the form: the release goes to
    // whatever has the focus now, as on the desktop.
    TWinControl* After = Target ? Target : FocusedControl();
    if (After && (!Target || After == To)) SendKeyInput(After, iaRelease, Key, Shift);
}

void TypeText(const String& Text, TWinControl* Target) {
    size_t Pos = 0;
    while (Pos < Text.size()) {
        const size_t Start = Pos;
        const char32_t C = Utf8Decode(Text, Pos);
        TShiftState Shift;
        const Word Key = CharKey(C, Shift);
        TWinControl* To = KeyTarget(Target);
        if (!To) return;
        SendKeyInput(To, iaPress, Key, Shift, Text.substr(Start, Pos - Start));
        if (TWinControl* After = KeyTarget(Target)) SendKeyInput(After, iaRelease, Key, Shift);
    }
}

TWinControl* FocusedControl() {
    TCustomForm* Form = Screen->FocusedForm();
    if (!Form) Form = Application->ModalForm();
    if (!Form) return nullptr;
    return Form->FocusedControl() ? Form->FocusedControl() : Form;
}

bool ChooseMenuItem(const String& Caption) { return ChooseActiveMenuItem(Caption); }

void ProcessEvents(int Milliseconds) {
    const DWORD Until = GetTickCount() + static_cast<DWORD>(Milliseconds);
    do {
        Application->ProcessMessages();
        if (Milliseconds > 0) Sleep(1);
    } while (static_cast<int32_t>(GetTickCount() - Until) < 0);
}

String ClipboardText() { return Clipboard()->AsText(); }

} // namespace vexa_test
