// TWinControl: the key path, from the window's key messages through the form's key
// preview and dialog keys to the control's key events.
#include "Vcl.Controls.h"

#include "Vcl.Forms.h"

namespace vcl {

// ---- keys --------------------------------------------------------------------------------------

void TWinControl::CNKeyDown(TMessage& Message) {
    Message.Result = 1;
    const Word CharCode = static_cast<Word>(Message.WParam);
    if (!ComponentState().Contains(csDesigning)) {
        if (Perform(CM_CHILDKEY, CharCode, reinterpret_cast<LPARAM>(this)) != 0) return;
        LRESULT Mask = 0;
        switch (CharCode) {
        case VK_TAB: Mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: Mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        if (Mask != 0 && Perform(CM_WANTSPECIALKEY, CharCode, Message.LParam) == 0 &&
            (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
            if (TCustomForm* Form = GetParentForm(this);
                Form && Form->Perform(CM_DIALOGKEY, CharCode, Message.LParam) != 0)
                return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) { Message.Result = 0; }

void TWinControl::CMChildKey(TMessage& Message) {
    if (Parent()) Message.Result = Parent()->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::CMWantSpecialKey(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }
void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

void TWinControl::WMGetDlgCode(TMessage& Message) {
    DefaultHandler(Message);
}

// Each answers true when the key was handled, or when a handler freed the control (a
// key that closes an inline editor): nothing may touch the control then.
bool TWinControl::DoKeyDown(TMessage& Message) {
    TControlWatch Watch(this);
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyDown(Message)) return true;
    if (Watch.Freed()) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        Word Key = static_cast<Word>(Message.WParam);
        KeyDown(Key, KeyDataToShiftState(Message.LParam));
        if (Watch.Freed()) return true;
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TControlWatch Watch(this);
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyUp(Message)) return true;
    if (Watch.Freed()) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        Word Key = static_cast<Word>(Message.WParam);
        KeyUp(Key, KeyDataToShiftState(Message.LParam));
        if (Watch.Freed()) return true;
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TControlWatch Watch(this);
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyPress(Message)) return true;
    if (Watch.Freed()) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        WideChar Ch = static_cast<WideChar>(Message.WParam);
        KeyPress(Ch);
        if (Watch.Freed()) return true;
        Message.WParam = Ch;
        if (Ch == 0) return true;
    }
    return false;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(WideChar& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::WMKeyDown(TMessage& Message) { if (!DoKeyDown(Message)) DefaultHandler(Message); }
void TWinControl::WMSysKeyDown(TMessage& Message) { if (!DoKeyDown(Message)) DefaultHandler(Message); }
void TWinControl::WMKeyUp(TMessage& Message) { if (!DoKeyUp(Message)) DefaultHandler(Message); }
void TWinControl::WMSysKeyUp(TMessage& Message) { if (!DoKeyUp(Message)) DefaultHandler(Message); }
void TWinControl::WMChar(TMessage& Message) {
    if (DoKeyPress(Message)) return;
    // A character the control has no use for is an accelerator, as with Alt: "N" on a
    // message box whose focus is on a button answers its "&No".
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
        if (TCustomForm* Form = GetParentForm(this);
            Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) {
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

// Alt+letter: the form offers the character to its controls as an accelerator.
void TWinControl::WMSysChar(TMessage& Message) {
    if (TCustomForm* Form = GetParentForm(this);
        Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

} // namespace vcl
