// Reading a running emulated task dialog as the user sees it: texts as plain text, the
// links in them, buttons and command links, radio buttons, the verification box, the
// progress bar and the expand button.
#include <algorithm>

#include "Vexa.Dialogs.Template.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;

namespace detail {

String Unix(String S) {
    // Pos stays on the newline just written, so the next search goes on from there: "a\r\nb"
    // becomes "a\nb". A "\r" or "\n" standing alone is kept.
    size_t Pos = 0;
    while ((Pos = S.find("\r\n", Pos)) != String::npos) S.replace(Pos, 2, "\n");
    return S;
}

} // namespace detail

namespace {

// The control's Tag carries the identifier the dialog reports. ModalResult is left at 0 here, and
// Buttons fills it in afterwards.
DialogButton ReadCommandLink(const TVexaCommandLinkButton* Link) {
    DialogButton B;
    B.Caption = StripHotkey(Link->Caption());
    B.Note = Link->Note();
    B.Id = static_cast<int>(Link->Tag());
    B.Enabled = Link->Enabled();
    B.Default = Link->IsDefault();
    B.Shield = Link->IsElevationButton();
    B.CommandLink = true;
    return B;
}

// Common comes from the caller, which knows which of the form's two lists the button was in.
DialogButton ReadPushButton(const TButton* Button, bool Common) {
    DialogButton B;
    B.Caption = StripHotkey(Button->Caption());
    B.Id = static_cast<int>(Button->Tag());
    B.Enabled = Button->Enabled();
    B.Default = Button->Default();
    B.Shield = Button->ElevationRequired();
    B.Common = Common;
    return B;
}

// The custom push buttons and the common buttons in the row, left to right.
std::vector<std::pair<TButton*, bool>> ButtonRow(const TVexaCustomDialogTemplate* Form) {
    std::vector<std::pair<TButton*, bool>> Row;
    // The cast passes over entries that are not a TButton. The flag paired with each button
    // records whether it is a common one.
    for (TControl* C : Form->CustomButtons())
        if (auto* B = dynamic_cast<TButton*>(C)) Row.emplace_back(B, false);
    for (TButton* B : Form->CommonButtons()) Row.emplace_back(B, true);
    // Screen order comes from the Left coordinates, not from the order of the lists. The sort is
    // stable, so of two buttons with equal Left the custom one stays first.
    std::stable_sort(Row.begin(), Row.end(), [](const auto& A, const auto& B) { return A.first->Left() < B.first->Left(); });
    return Row;
}

// Consecutive link runs with one target make one link; a soft break inside it is a
// line the layout wrapped.
void CollectLinks(TVexaTaskHTMLLabel* Label, DialogText Where, std::vector<DialogLink>& Links) {
    // A missing label, one that is not showing HTML and one with no render data yet all contribute
    // no links.
    if (!Label || !Label->IsHTML() || !Label->Render()->Data()) return;
    bool InLink = false;
    for (const TVexaHTMLItem* Item : Label->Render()->Data()->Items()) {
        // InLink is left set across the break, so a link wrapped over two lines goes on as one
        // entry. Nothing is inserted for the break itself.
        if (Item->ItemType() == hitSoftBreak && InLink) continue;
        const bool IsLinkText = Item->ItemType() == hitChar && Item->IsLink();
        // InLink is true only after a link has been pushed, so Links.back() exists here. Plain
        // text in between clears InLink, so two links to one target separated by words stay two
        // entries; a run with another target starts a new entry too.
        if (IsLinkText && InLink && Links.back().Target == Item->LinkRef()) {
            Links.back().Text += Item->Text();
            continue;
        }
        InLink = IsLinkText;
        if (IsLinkText) Links.push_back({String(Item->Text()), Item->LinkRef(), Where});
    }
    for (DialogLink& L : Links) {
        // Trims the spaces at both ends: for " read more " First is 1 and Last is 9, which keeps 9
        // characters. A link made only of spaces stays in the list with an empty text.
        const size_t First = L.Text.find_first_not_of(' ');
        const size_t Last = L.Text.find_last_not_of(' ');
        L.Text = First == String::npos ? String() : L.Text.substr(First, Last - First + 1);
    }
}

} // namespace

// The view keeps a plain pointer and does not own the form, so it must not be used after the form
// is gone. Null is refused here because the other methods use FForm without checking it.
DialogView::DialogView(TVexaCustomDialogTemplate* AForm) : FForm(AForm) {
    if (!FForm) throw DialogError("no dialog to view");
}

// A value outside the enumeration gives null, which Text turns into an empty string and
// CollectLinks into no links.
TVexaTaskHTMLLabel* DialogView::Label(DialogText Which) const {
    switch (Which) {
    case DialogText::Instruction: return FForm->MainInstructionLabel();
    case DialogText::Content: return FForm->ContentLabel();
    case DialogText::ExpandedInformation: return FForm->ExpandedLabel();
    case DialogText::Footer: return FForm->FooterLabel();
    }
    return nullptr;
}

String DialogView::Caption() const { return FForm->Caption(); }
String DialogView::Text(DialogText Which) const {
    TVexaTaskHTMLLabel* L = Label(Which);
    return L ? detail::Unix(L->PlainText()) : String();
}
String DialogView::Instruction() const { return Text(DialogText::Instruction); }
String DialogView::Content() const { return Text(DialogText::Content); }
String DialogView::ExpandedInformation() const { return Text(DialogText::ExpandedInformation); }
// A hidden footer panel reads as empty here, while Text(DialogText::Footer) reads the label
// whatever the panel's state.
String DialogView::Footer() const { return FForm->FooterPanel()->Visible() ? Text(DialogText::Footer) : String(); }

std::vector<DialogLink> DialogView::Links() const {
    std::vector<DialogLink> Links;
    for (DialogText Which : {DialogText::Instruction, DialogText::Content, DialogText::ExpandedInformation,
                             DialogText::Footer}) {
        std::vector<DialogLink> Own;
        CollectLinks(Label(Which), Which, Own);
        Links.insert(Links.end(), Own.begin(), Own.end());
    }
    return Links;
}

std::vector<DialogButton> DialogView::Buttons() const {
    std::vector<DialogButton> Result;
    // Command links are taken in list order; the push buttons then follow in the order ButtonRow
    // sorted them.
    for (TControl* C : FForm->CustomButtons())
        if (auto* Link = dynamic_cast<TVexaCommandLinkButton*>(C)) Result.push_back(ReadCommandLink(Link));
    for (const auto& [Button, Common] : ButtonRow(FForm)) Result.push_back(ReadPushButton(Button, Common));
    TVexaCustomTaskDialog* Owner = Dialog();
    for (DialogButton& B : Result) {
        // The identifier is the starting value and remains for common buttons. A custom button
        // takes its item's modal result instead, provided a component runs the dialog and has an
        // item with that identifier.
        B.ModalResult = B.Id;
        if (!B.Common && Owner)
            if (TVexaTaskDlgButtonItem* Item = Owner->CustomButtons()->FindById(B.Id)) B.ModalResult = Item->ModalResult();
    }
    return Result;
}

// The accelerator is stripped from both sides, so "&Yes" and "Yes" find the same button. The first
// match wins when captions repeat, and the error carries the whole page so that a failed lookup
// shows what was there.
DialogButton DialogView::Button(const String& Caption) const {
    for (const DialogButton& B : Buttons())
        if (B.Caption == StripHotkey(Caption)) return B;
    throw DialogError("the dialog has no button \"" + Caption + "\":\n" + Describe());
}

std::vector<DialogRadioButton> DialogView::RadioButtons() const {
    std::vector<DialogRadioButton> Result;
    for (const TRadioButton* R : FForm->RadioButtons())
        Result.push_back({StripHotkey(R->Caption()), static_cast<int>(R->Tag()), R->Checked(), R->Enabled()});
    return Result;
}

String DialogView::CheckedRadioButton() const {
    for (const DialogRadioButton& R : RadioButtons())
        if (R.Checked) return R.Caption;
    return {};
}

bool DialogView::HasVerification() const { return FForm->Verification()->Visible(); }
String DialogView::VerificationText() const {
    return HasVerification() ? StripHotkey(FForm->Verification()->Caption()) : String();
}
// Reads the check box even when it is hidden, so ask HasVerification first where that matters.
bool DialogView::VerificationChecked() const { return FForm->Verification()->Checked(); }

DialogProgressBar DialogView::ProgressBar() const {
    // The range and position are filled in for a hidden bar as well; only Shown tells the two
    // cases apart.
    const TVexaProgressBar* Bar = FForm->ProgressBar();
    return {Bar->Visible(), Bar->Min(), Bar->Max(), Bar->Position(), Bar->Marquee(), Bar->State()};
}

bool DialogView::HasExpandButton() const { return FForm->CollapseButton()->Visible(); }
// Without a visible expand button this is false, even if the hidden button is checked.
bool DialogView::Expanded() const { return HasExpandButton() && FForm->CollapseButton()->Checked(); }
String DialogView::ExpandButtonCaption() const {
    return HasExpandButton() ? StripHotkey(FForm->CollapseButton()->Caption()) : String();
}

bool DialogView::IsOpen() const {
    // A button sets ModalResult before the form is hidden, so checking visibility alone would call
    // a dialog open that is already closing.
    return FForm->Visible() && FForm->ModalResult() == mrNone && FForm->FormState().Contains(fsModal);
}

TVexaCustomTaskDialog* DialogView::Dialog() const {
    const TASKDIALOGCONFIG& C = FForm->Config();
    // lpCallbackData is a component only when the callback is TaskDialogCallback. With another
    // callback it can be anything, so the cast below must not be reached.
    if (C.pfCallback != &TaskDialogCallback || !C.lpCallbackData) return nullptr;
    return reinterpret_cast<TVexaCustomTaskDialog*>(C.lpCallbackData);
}

namespace detail {

// Gives null for a null form and for forms of another kind, which the transcript's PageControls
// relies on to skip them.
TVexaCustomDialogTemplate* AsDialog(TCustomForm* Form) { return dynamic_cast<TVexaCustomDialogTemplate*>(Form); }

} // namespace detail

} // namespace vexa::testing
