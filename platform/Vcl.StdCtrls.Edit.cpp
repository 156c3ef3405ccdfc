// The single-line edit's own behaviour; the widget side lives in platform/qt/QtStdCtrls.cpp.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(ControlStyle() - csSetCaption + csDoubleClicks);
    SetBounds(0, 0, 121, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

String TCustomEdit::LimitText(const String& Value) const {
    if (FMaxLength <= 0 || Utf8Length(Value) <= size_t(FMaxLength)) return Value;
    return Utf8Slice(Value, 0, size_t(FMaxLength));
}

void TCustomEdit::SetPasswordChar(WideChar Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    PushEditOptions();
}

void TCustomEdit::SetMaxLength(int Value) {
    Value = std::max(0, Value);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    PushEditOptions();
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    PushEditOptions();
}

void TCustomEdit::SetNumbersOnly(bool Value) {
    if (FNumbersOnly == Value) return;
    FNumbersOnly = Value;
    PushEditOptions();
}

void TCustomEdit::SetTextHint(const String& Value) {
    if (FTextHint == Value) return;
    FTextHint = Value;
    PushEditOptions();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    PushEditOptions();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    PushEditOptions();
}

String TCustomEdit::SelText() const {
    return Utf8Slice(Text(), size_t(SelStart()), size_t(SelLength()));
}

void TCustomEdit::ClearSelection() {
    if (ReadOnly() || SelLength() == 0) return;
    const String T = Text();
    const size_t Start = size_t(SelStart()), Count = size_t(SelLength());
    const int NewStart = SelStart();
    SetText(Utf8Slice(T, 0, Start) + Utf8Slice(T, Start + Count));
    SetSelStart(NewStart);
    SetSelLength(0);
}

void TCustomEdit::CopyToClipboard() {
    if (FPasswordChar == 0 && SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    if (FPasswordChar != 0 || FReadOnly) return;
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    const String Pasted = Clipboard()->AsText();
    const String T = Text();
    const int Start = SelStart();
    const String NewText = Utf8Slice(T, 0, size_t(Start)) + Pasted + Utf8Slice(T, size_t(Start + SelLength()));
    SetText(LimitText(NewText));
    SetSelStart(std::min<int>(Start + int(Utf8Length(Pasted)), int(Utf8Length(Text()))));
    SetSelLength(0);
}

void TCustomEdit::Change() {
    if (FOnChange) FOnChange(this);
}

void TCustomEdit::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_COMMAND) CNCommand(Message);
    else TWinControl::Dispatch(Message);
}

// A click places the caret where it lands, so only the keyboard's and the program's
// focus select the text.
void TCustomEdit::CMEnter(TMessage& Message) {
    if (FAutoSelect && !ControlState().Contains(csLButtonDown) && !IsMultiLine()) SelectAll();
    TWinControl::CMEnter(Message);
}

void TCustomEdit::CNCommand(TMessage& Message) {
    if (HIWORD(Message.WParam) == EN_CHANGE) {
        FModified = true;
        Change();
    }
}

void TCustomEdit::SetTextValue(const String& Value) { TWinControl::SetTextValue(LimitText(Value)); }

// A text set by the program reports its change here; the user's edits come from the
// widget as EN_CHANGE.
void TCustomEdit::CMTextChanged(TMessage& Message) {
    TWinControl::CMTextChanged(Message);
    Change();
}

} // namespace vcl
