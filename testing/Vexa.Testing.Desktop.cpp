// Input as the desktop delivers it: mouse and key events sent to a control's window,
// so every WindowProc, hook and handler on the way sees them.
#include "Vexa.Testing.h"

#include "Vcl.Clipbrd.h"

namespace vexa::testing {

using namespace vcl;

namespace {

TWinControl* KeyTarget(TWinControl* Target) { return Target ? Target : FocusedControl(); }

} // namespace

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

// The modifier keys held for a key are let go after it, as on a keyboard, so the
// keyboard state read later (an activation asking whether Shift is down) is not left
// holding them.
void ReleaseModifiers(TWinControl* To, TShiftState Shift) {
    const std::pair<TShiftStateItem, Word> Modifiers[] = {{ssShift, VK_SHIFT}, {ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}};
    for (const auto& [Flag, Key] : Modifiers) {
        if (!To || !Shift.Contains(Flag)) continue;
        // The release of a modifier key carries that key's own flag, which the event
        // reports as let go.
        SendKeyInput(To, iaRelease, Key, Shift);
        Shift -= Flag;
        To = FocusedControl();
    }
}
}

void PressKey(Word Key, TShiftState Shift, TWinControl* Target) {
    TWinControl* To = KeyTarget(Target);
    if (!To) return;
    TControlWatch Watch(To);
    SendKeyInput(To, iaPress, Key, Shift, KeyText(Key, Shift));
    // The press may have moved the focus, closed the form or freed the control: the
    // release goes to whatever has the focus now, as on the desktop.
    if (Watch.Freed()) Target = nullptr;
    TWinControl* After = Target ? Target : FocusedControl();
    if (After && (!Target || After == To)) SendKeyInput(After, iaRelease, Key, Shift);
    ReleaseModifiers(FocusedControl(), Shift);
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
        TControlWatch Watch(To);
        SendKeyInput(To, iaPress, Key, Shift, Text.substr(Start, Pos - Start));
        if (Watch.Freed()) Target = nullptr;   // the rest goes to the focus
        if (TWinControl* After = KeyTarget(Target)) SendKeyInput(After, iaRelease, Key, Shift);
        ReleaseModifiers(KeyTarget(Target), Shift);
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

} // namespace vexa::testing
