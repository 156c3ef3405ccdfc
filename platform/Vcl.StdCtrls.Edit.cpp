// The single-line edit: its options, selection and clipboard commands, pushed to
// its window through TEditPeer.
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.Peer.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// Holds a single-line edit's options and selection, and carries out its clipboard commands by
// rebuilding the text. Option setters store a value and call PushOptions, which sends the whole
// set if a window exists. The selection lives in the window once there is one; FSelStart and
// FSelLength serve before that and are handed over in InitializePeer. Positions and lengths count
// characters, not bytes. Text changes reach OnChange by two routes: EN_CHANGE for the user's edits
// and CMTextChanged for the program's.
TEditPeer* EditPeerOf(const TCustomEdit* Edit) { return dynamic_cast<TEditPeer*>(Edit->Peer()); }

} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    // Without csSetCaption the control's Name is not copied into its text.
    SetControlStyle(ControlStyle() - csSetCaption + csDoubleClicks);
    SetBounds(0, 0, 121, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

String TCustomEdit::LimitText(const String& Value) const {
    // The limit counts characters: with FMaxLength 3, "äbcd" is four characters in five bytes and
    // is cut to "äbc". A limit of 0 means none.
    if (FMaxLength <= 0 || Utf8Length(Value) <= size_t(FMaxLength)) return Value;
    return Utf8Slice(Value, 0, size_t(FMaxLength));
}

void TCustomEdit::SetPasswordChar(WideChar Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    PushOptions();
}

void TCustomEdit::SetMaxLength(int Value) {
    Value = std::max(0, Value);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    PushOptions();
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    PushOptions();
}

void TCustomEdit::SetNumbersOnly(bool Value) {
    if (FNumbersOnly == Value) return;
    FNumbersOnly = Value;
    PushOptions();
}

void TCustomEdit::SetTextHint(const String& Value) {
    if (FTextHint == Value) return;
    FTextHint = Value;
    PushOptions();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    PushOptions();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    PushOptions();
}

TWinControlPeer* TCustomEdit::CreatePeer() { return CreateEditPeer(this); }

void TCustomEdit::InitializePeer() {
    TWinControl::InitializePeer();
    if (TEditPeer* P = EditPeerOf(this)) P->SetSelection(FSelStart, FSelLength);
    PushOptions();
}

void TCustomEdit::PushOptions() {
    TEditPeer* P = EditPeerOf(this);
    if (!P) return;
    TEditOptions Options;
    Options.MaxLength = FMaxLength;
    Options.ReadOnly = FReadOnly;
    Options.TextHint = FTextHint;
    Options.Border = FBorderStyle != bsNone;
    Options.Alignment = FAlignment;
    Options.NumbersOnly = FNumbersOnly;
    Options.PasswordChar = FPasswordChar;
    P->SetOptions(Options);
}

int TCustomEdit::SelStart() const {
    // The window is asked first because the user can move the caret without the fields being
    // updated.
    if (const TEditPeer* P = EditPeerOf(this)) return P->SelStart();
    return FSelStart;
}

void TCustomEdit::SetSelStart(int Value) {
    Value = std::clamp(Value, 0, int(Utf8Length(Text())));
    FSelStart = Value;
    // Moving the start collapses the selection, so callers set SelStart first and SelLength
    // second.
    FSelLength = 0;
    if (TEditPeer* P = EditPeerOf(this)) P->SetSelection(Value, 0);
}

int TCustomEdit::SelLength() const {
    if (const TEditPeer* P = EditPeerOf(this)) return P->SelLength();
    return FSelLength;
}

void TCustomEdit::SetSelLength(int Value) {
    const int Start = SelStart();
    // The length stops at the end of the text: with five characters and Start 3, a request for 10
    // becomes 2.
    Value = std::clamp(Value, 0, int(Utf8Length(Text())) - Start);
    FSelStart = Start;
    FSelLength = Value;
    if (TEditPeer* P = EditPeerOf(this)) P->SetSelection(Start, Value);
}

void TCustomEdit::SelectAll() {
    // Cast to the peer type that edits and memos share, so a memo's window is served too;
    // EditPeerOf would give null there.
    if (auto* P = dynamic_cast<TCustomEditPeer*>(Peer())) {
        P->SelectAll();
        return;
    }
    FSelStart = 0;
    FSelLength = int(Utf8Length(Text()));
}

void TCustomEdit::Undo() {
    if (auto* P = dynamic_cast<TCustomEditPeer*>(Peer())) P->Undo();
}

String TCustomEdit::SelText() const {
    return Utf8Slice(Text(), size_t(SelStart()), size_t(SelLength()));
}

void TCustomEdit::ClearSelection() {
    if (ReadOnly() || SelLength() == 0) return;
    const String T = Text();
    const size_t Start = size_t(SelStart()), Count = size_t(SelLength());
    // Everything is read before SetText, which may move the selection. Removing two characters at
    // 1 from "abcd" leaves "ad" with the caret at 1.
    const int NewStart = SelStart();
    SetText(Utf8Slice(T, 0, Start) + Utf8Slice(T, Start + Count));
    SetSelStart(NewStart);
    SetSelLength(0);
}

void TCustomEdit::CopyToClipboard() {
    if (FPasswordChar == 0 && SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    // The mask is tested here as well: CopyToClipboard copies nothing from a masked edit, and
    // ClearSelection would then delete text that was never copied.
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
    // The limit cuts the joined text at its end: pasting "XYZ" at 2 into "abcd" with MaxLength 5
    // gives "abXYZcd", then "abXYZ". The caret goes after the pasted part, or to the end if that
    // is nearer.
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
        // Marks the user's edits only; CMTextChanged calls Change without touching FModified.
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
