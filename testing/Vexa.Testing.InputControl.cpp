// The input control of an input dialog: read back as the user sees it, and typed into
// or chosen from with the keyboard.
#include "Vcl.ComCtrls.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Testing.Internal.h"

namespace vexa::testing {

using namespace vcl;

namespace {

DialogInputKind KindOf(const TControl* Control) {
    // Any combo style other than csDropDownList is reported as editable.
    if (auto* Combo = dynamic_cast<const TComboBox*>(Control))
        return Combo->Style() == csDropDownList ? DialogInputKind::ComboList : DialogInputKind::ComboEdit;
    // Must precede the edit test: a memo is also a TCustomEdit and would be reported as an edit.
    if (dynamic_cast<const TCustomMemo*>(Control)) return DialogInputKind::Memo;
    // A non-zero password character makes the kind Password, which is what keeps the value out of
    // descriptions.
    if (auto* Edit = dynamic_cast<const TCustomEdit*>(Control))
        return Edit->PasswordChar() ? DialogInputKind::Password : DialogInputKind::Edit;
    if (dynamic_cast<const TDateTimePicker*>(Control)) return DialogInputKind::DatePicker;
    return DialogInputKind::Other;
}

} // namespace

// The page's control is the shown one: a navigation hides the old page's control.
TWinControl* DialogView::InputControl() const {
    TPanel* Panel = FForm->InputPanel();
    // Takes the first visible windowed control; other controls on the panel fail the cast and are
    // passed over.
    for (int I = 0; I < Panel->ControlCount(); ++I)
        if (auto* Control = dynamic_cast<TWinControl*>(Panel->Controls(I)); Control && Control->Visible())
            return Control;
    return nullptr;
}

bool DialogView::HasInput() const { return InputControl() != nullptr; }

DialogInput DialogView::Input() const {
    DialogInput Result;
    TWinControl* Control = InputControl();
    // Without a control the default DialogInput is returned rather than an error thrown.
    if (!Control) return Result;
    Result.Kind = KindOf(Control);
    Result.Enabled = Control->Enabled();
    // A picker's value comes from its date, formatted by DateToStr; other controls give their text
    // with line breaks as "\n".
    if (auto* Picker = dynamic_cast<TDateTimePicker*>(Control)) Result.Value = DateToStr(Picker->Date());
    else Result.Value = detail::Unix(Control->Text());
    if (auto* Combo = dynamic_cast<TComboBox*>(Control))
        for (int I = 0; I < Combo->Items()->Count(); ++I) Result.Items.push_back(Combo->Items()->Strings(I));
    return Result;
}

// Callers get a control that exists, is enabled and has been given the focus; each failed
// condition throws first.
TWinControl* DialogView::FocusInput(const char* Action) {
    RequireOpen(Action);
    TWinControl* Control = InputControl();
    if (!Control) throw DialogError("the dialog has no input control:\n" + Describe());
    if (!Control->Enabled()) throw DialogError("the input control is disabled:\n" + Describe());
    // Skipped when already focused, so no needless focus change is requested.
    if (FForm->FocusedControl() != Control) Control->SetFocus();
    return Control;
}

void DialogView::TypeText(const String& Text) {
    TWinControl* Control = FocusInput("type");
    // Ctrl+A selects the present text of an edit, so the first typed character replaces it.
    testing::PressKey('A', {ssCtrl}, Control);
    testing::TypeText(Text, Control);
}

void DialogView::ChooseComboItem(const String& Item) {
    TWinControl* Control = FocusInput("choose an entry");
    auto* Combo = dynamic_cast<TComboBox*>(Control);
    if (!Combo) throw DialogError("the input control is not a combo box:\n" + Describe());
    const int Wanted = Combo->Items()->IndexOf(Item);
    if (Wanted < 0) throw DialogError("the combo box has no entry \"" + Item + "\":\n" + Describe());
    // Moves one entry per key press, as a user would: from index 0 to 3 takes three Downs, and
    // with nothing selected (-1) it starts with Down.
    while (Combo->ItemIndex() != Wanted) {
        const int Before = Combo->ItemIndex();
        testing::PressKey(Combo->ItemIndex() < Wanted ? VK_DOWN : VK_UP, {}, Combo);
        // A press that leaves the index unchanged would otherwise repeat forever.
        if (Combo->ItemIndex() == Before) throw DialogError("the combo box did not move to \"" + Item + "\"");
    }
}

} // namespace vexa::testing
