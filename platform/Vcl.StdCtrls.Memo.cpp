// The memo and the lines it keeps in step with its window (TMemoPeer).
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.Peer.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// The platform's split: lines end at CR LF, LF or CR; a final line break adds no line.
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    String Line;
    for (size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Lines.push_back(Line);
            Line.clear();
            // The LF of a CR LF pair is skipped so that the pair counts as one break: "a\r\n\nb"
            // gives "a", "" and "b".
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        } else {
            Line += C;
        }
    }
    // Text after the last break is a line of its own; with nothing there, "a\r\n" stays the single
    // line "a".
    if (!Line.empty()) Lines.push_back(Line);
    return Lines;
}

String JoinLines(const std::vector<String>& Lines) {
    String Text;
    for (size_t I = 0; I < Lines.size(); ++I) {
        if (I > 0) Text += "\r\n";
        Text += Lines[I];
    }
    return Text;
}

TMemoPeer* MemoPeerOf(const TCustomMemo* Memo) { return dynamic_cast<TMemoPeer*>(Memo->Peer()); }

} // namespace

const std::vector<String>& TMemoStrings::Lines() const {
    // The lines are a cache, split from the memo's text on the first read after it was
    // invalidated. The returned reference points into that cache, so the editing methods change a
    // copy and pass it to Store.
    if (!FValid) {
        FLines = SplitLines(FMemo->Text());
        FValid = true;
    }
    return FLines;
}

// The lines are read back from the text: a stored line may hold line breaks.
void TMemoStrings::Store(const std::vector<String>& NewLines) {
    FMemo->SetText(JoinLines(NewLines));
    FValid = false;
}

String TMemoStrings::Get(int Index) const {
    CheckIndex(Index, GetCount());
    return Lines()[size_t(Index)];
}

int TMemoStrings::GetCount() const { return static_cast<int>(Lines().size()); }

void TMemoStrings::Put(int Index, const String& S) {
    CheckIndex(Index, GetCount());
    std::vector<String> L = Lines();
    L[size_t(Index)] = S;
    Store(L);
}

int TMemoStrings::Add(const String& S) {
    const int Index = GetCount();
    Insert(Index, S);
    return Index;
}

void TMemoStrings::Insert(int Index, const String& S) {
    // Index may equal the count, which means adding at the end, hence the limit of one more.
    CheckIndex(Index, GetCount() + 1);
    // Adding at the end is what a log does all day: append without rebuilding.
    if (Index == GetCount() && S.find_first_of("\r\n") == String::npos) {
        FMemo->AppendLine(S);
        return;
    }
    // A string with line breaks also takes this path, even at the end, and reads back as several
    // lines.
    std::vector<String> L = Lines();
    L.insert(L.begin() + Index, S);
    Store(L);
}

void TMemoStrings::Delete(int Index) {
    CheckIndex(Index, GetCount());
    std::vector<String> L = Lines();
    L.erase(L.begin() + Index);
    Store(L);
}

void TMemoStrings::Clear() { Store({}); }

void TMemoStrings::SetText(const String& Value) { FMemo->SetText(Value); }

// ---- TCustomMemo -----------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    PushOptions();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    PushOptions();
}

void TCustomMemo::SetWantTabs(bool Value) {
    if (FWantTabs == Value) return;
    FWantTabs = Value;
    PushOptions();
}

TWinControlPeer* TCustomMemo::CreatePeer() { return CreateMemoPeer(this); }

void TCustomMemo::InitializePeer() {
    // Skips TCustomEdit's version, whose selection push needs a TEditPeer; a memo's window has a
    // TMemoPeer.
    TWinControl::InitializePeer();
    PushOptions();
}

void TCustomMemo::PushOptions() {
    // TMemoOptions differs from the edit's options, so the memo builds its own set and reads the
    // shared values through the inherited accessors.
    TMemoPeer* P = MemoPeerOf(this);
    if (!P) return;
    TMemoOptions Options;
    Options.ScrollBars = FScrollBars;
    Options.WordWrap = FWordWrap;
    Options.ReadOnly = ReadOnly();
    Options.WantTabs = FWantTabs;
    Options.TextHint = TextHint();
    Options.Border = BorderStyle() != bsNone;
    P->SetOptions(Options);
}

void TCustomMemo::AppendLine(const String& S) {
    TMemoPeer* P = MemoPeerOf(this);
    if (!P) {
        const String Old = Text();
        // An empty memo takes S alone; a leading break would leave a blank first line.
        SetText(Old.empty() ? S : Old + "\r\n" + S);
        return;
    }
    FLines->Invalidate();
    P->AppendLine(S);
    // The window reports no change for an appended line, so the message is sent here. It reaches
    // CMTextChanged, which drops the cached lines again, now that the text is complete, and then
    // runs OnChange.
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomMemo::ScrollToEnd() {
    if (TMemoPeer* P = MemoPeerOf(this)) P->ScrollToEnd();
}

void TCustomMemo::SetTextValue(const String& Value) {
    // The base call is TWinControl's, not TCustomEdit's, so LimitText does not run on a memo's
    // text.
    FLines->Invalidate();
    TWinControl::SetTextValue(Value);
}

void TCustomMemo::CMTextChanged(TMessage& Message) {
    // Dropped before the base runs OnChange, so a handler that reads Lines gets the new text.
    FLines->Invalidate();
    TCustomEdit::CMTextChanged(Message);
}

void TCustomMemo::Dispatch(TMessage& Message) {
    // The user's typing needs the same order: the cache goes first, then TCustomEdit::Dispatch
    // leads to OnChange.
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == EN_CHANGE) FLines->Invalidate();
    TCustomEdit::Dispatch(Message);
}

} // namespace vcl
