// Dialogs as plain text, one element a line, for transcripts and reports:
//
//   Dialog "Files"
//     Instruction: Replace the file?
//     Radio button: (*) Keep both
//     Command link: Replace - Overwrites the file (default)
//     Buttons: Cancel
//   Result: Replace (100)
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;

namespace {

// Continuation lines of a text line up under its first line.
void Line(String& Out, const String& Name, const String& Value) {
    // Empty values write nothing, which lets callers pass optional texts without testing them
    // first.
    if (Value.empty()) return;
    // Two leading spaces, the name, then the colon and space: "Content" gives 2 + 7 + 2 = 11
    // columns, the width of "  Content: ".
    const String Indent(2 + Name.size() + 2, ' ');
    Out += "  " + Name + ": ";
    for (char C : Value) {
        Out += C;
        if (C == '\n') Out += Indent;
    }
    Out += "\n";
}

// Each mark brings its own leading space, so the result can be appended to a caption directly and
// is empty for a plain enabled button.
String Marks(const DialogButton& B) {
    String S;
    if (B.Default) S += " (default)";
    if (!B.Enabled) S += " (disabled)";
    if (B.Shield) S += " (shield)";
    return S;
}

// A paused bar at 40 reads "40 (0 to 100), paused"; a state other than error or paused adds
// nothing.
String ProgressLine(const DialogProgressBar& P) {
    String S = std::to_string(P.Position) + " (" + std::to_string(P.Min) + " to " + std::to_string(P.Max) + ")";
    if (P.Marquee) S += ", marquee";
    if (P.State == pbsError) S += ", error";
    if (P.State == pbsPaused) S += ", paused";
    return S;
}

const char* KindName(DialogInputKind Kind) {
    switch (Kind) {
    case DialogInputKind::None: return "none";
    case DialogInputKind::Edit: return "edit";
    case DialogInputKind::Password: return "password";
    case DialogInputKind::Memo: return "memo";
    case DialogInputKind::ComboEdit: return "editable combo box";
    case DialogInputKind::ComboList: return "combo box";
    case DialogInputKind::DatePicker: return "date picker";
    case DialogInputKind::Other: return "control";
    }
    // Reached only by a value outside the enumerators; leaving out a default lets compilers warn
    // when a new kind has no case.
    return "";
}

// A password is never written out.
String ShownValue(const DialogInput& In) {
    // Both the page description and the result go through here, so neither can show a password.
    // Other values are quoted, which keeps an empty one visible as "".
    return In.Kind == DialogInputKind::Password ? String("(hidden)") : "\"" + In.Value + "\"";
}

void InputLines(String& Out, const DialogView& D) {
    if (!D.HasInput()) return;
    const DialogInput In = D.Input();
    Line(Out, "Input", String(KindName(In.Kind)) + " " + ShownValue(In) + (In.Enabled ? "" : " (disabled)"));
    String Items;
    for (const String& Item : In.Items) Items += (Items.empty() ? "" : ", ") + Item;
    Line(Out, "Entries", Items);
}

// The order of these calls is the order of the lines in the text, so moving one changes every
// transcript.
void Page(String& Out, const DialogView& D) {
    Line(Out, "Instruction", D.Instruction());
    Line(Out, "Content", D.Content());
    InputLines(Out, D);
    for (const DialogLink& L : D.Links()) Line(Out, "Link", L.Text + " -> " + L.Target);
    if (D.ProgressBar().Shown) Line(Out, "Progress bar", ProgressLine(D.ProgressBar()));
    for (const DialogRadioButton& R : D.RadioButtons())
        Line(Out, "Radio button", String(R.Checked ? "(*) " : "( ) ") + R.Caption + (R.Enabled ? "" : " (disabled)"));
    // Ordinary buttons are gathered here and written as one line after the verification, while
    // command links get a line each where they are met.
    String Row;
    for (const DialogButton& B : D.Buttons()) {
        if (B.CommandLink) {
            Line(Out, "Command link", B.Caption + (B.Note.empty() ? "" : " - " + B.Note) + Marks(B));
            continue;
        }
        Row += (Row.empty() ? "" : ", ") + B.Caption + Marks(B);
    }
    if (D.HasExpandButton())
        Line(Out, "Expand button", D.ExpandButtonCaption() + (D.Expanded() ? " (expanded)" : " (collapsed)"));
    // Depends only on whether there is text to show; the expanded state itself is told by the line
    // before.
    Line(Out, "Expanded information", D.ExpandedInformation());
    if (D.HasVerification())
        Line(Out, "Verification", String(D.VerificationChecked() ? "[x] " : "[ ] ") + D.VerificationText());
    Line(Out, "Buttons", Row);
    Line(Out, "Footer", D.Footer());
}

// The caption of the control that carries the identifier on the dialog's page.
String CaptionOfId(const TVexaCustomDialogTemplate* Form, int Id) {
    // The view takes a non-const form, hence the cast; it is only read from here.
    for (const DialogButton& B : DialogView(const_cast<TVexaCustomDialogTemplate*>(Form)).Buttons())
        if (B.Id == Id) return B.Caption;
    // Tested after the search, so a page with its own Cancel button reports that caption, and
    // "closed" is left for a dialog cancelled without one.
    return Id == IDCANCEL ? "closed" : "none";
}

} // namespace

String DialogView::Describe() const {
    String Out = "Dialog \"" + Caption() + "\"\n";
    Page(Out, *this);
    return Out;
}

namespace detail {

String DescribePage(TVexaCustomDialogTemplate* Form) {
    String Out;
    Page(Out, DialogView(Form));
    return Out;
}

String DescribeForm(TCustomForm* Form) {
    if (TVexaCustomDialogTemplate* Dialog = AsDialog(Form)) return DialogView(Dialog).Describe();
    return "Form " + Form->ClassName() + " \"" + Form->Caption() + "\"\n";
}

String DescribeResult(TCustomForm* Form) {
    TVexaCustomDialogTemplate* Dialog = AsDialog(Form);
    if (!Dialog) return "Result: modal result " + std::to_string(Form->ModalResult()) + "\n";
    // A dialog's result is the identifier of the closing button rather than the form's modal
    // result, which serves plain forms above.
    const int Id = Dialog->ResultButton();
    String Out = "Result: " + CaptionOfId(Dialog, Id) + " (" + std::to_string(Id) + ")\n";
    const DialogView View(Dialog);
    if (!View.RadioButtons().empty()) {
        const String Radio = View.CheckedRadioButton();
        // Line() would drop an empty value, so an unchecked group is spelled out as "none".
        Line(Out, "Radio button", Radio.empty() ? "none" : Radio);
    }
    if (View.HasVerification()) Line(Out, "Verification", View.VerificationChecked() ? "checked" : "unchecked");
    if (View.HasInput()) Line(Out, "Value", ShownValue(View.Input()));
    return Out;
}

} // namespace detail

} // namespace vexa::testing
