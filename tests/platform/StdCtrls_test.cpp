// The standard controls (Vcl.StdCtrls): their behaviour with and without windows, as a
// user drives them, and by published name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "System.TypInfo.h"
#include "Vcl.CategoryButtons.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "StdCtrlsTestSupport.h"
#include "Winapi.CommCtrl.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

// ---- buttons, check boxes, radio buttons --------------------------------------------------

TEST(StdCtrlsButton, ClickSetsTheFormsModalResultThenFiresOnClick) {
    // The handler reads the form's result while the click is still being handled. Seen starts as
    // mrNone, so the test also fails if OnClick never runs or runs before the result is set.
    auto Form = MakeForm();
    auto* Button = Place<TButton>(Form.get(), 10, 10, 75, 25);
    Button->SetCaption("&Retry");
    Button->SetModalResult(mrRetry);
    TModalResult Seen = mrNone;
    Button->SetOnClick([&](TObject*) { Seen = Form->ModalResult(); });
    Form->Show();
    vexa_test::Click(Button);
    EXPECT_EQ(Seen, mrRetry);
    EXPECT_EQ(Form->ModalResult(), mrRetry);
    Form->Hide();
}

TEST(StdCtrlsButton, DefaultAndCancelButtonsAnswerEnterAndEscape) {
    // Each key gets a new form, so the result of the first dialog cannot stand in for that of the
    // second.
    for (const Word Key : {Word(VK_RETURN), Word(VK_ESCAPE)}) {
        auto Form = MakeForm();
        auto* Edit = Place<TEdit>(Form.get(), 10, 10, 100, 23);
        auto* Ok = Place<TButton>(Form.get(), 10, 50, 75, 25);
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        auto* Cancel = Place<TButton>(Form.get(), 100, 50, 75, 25);
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        // Registered before ShowModal, which does not return until the dialog closes. The edit
        // holds the focus, so the key has to find its way from there to the default or the cancel
        // button.
        vexa_test::WhenModal([&](TCustomForm*) {
            Edit->SetFocus();
            vexa_test::PressKey(Key, {}, Edit);
        });
        EXPECT_EQ(Form->ShowModal(), Key == VK_RETURN ? mrOk : mrCancel);
    }
}

TEST(StdCtrlsButton, EnterClicksTheFocusedButtonRatherThanTheDefaultOne) {
    auto Form = MakeForm();
    auto* Ok = Place<TButton>(Form.get(), 10, 50, 75, 25);
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    auto* Other = Place<TButton>(Form.get(), 100, 50, 75, 25);
    Other->SetModalResult(mrIgnore);
    vexa_test::WhenModal([&](TCustomForm*) {
        Other->SetFocus();
        // The focused button takes over the active role from the default one. The two have
        // different results, so mrIgnore from ShowModal tells which of them Enter clicked.
        EXPECT_TRUE(Other->Active());
        EXPECT_FALSE(Ok->Active());
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Form->ShowModal(), mrIgnore);
}

TEST(StdCtrlsCheckBox, StatesCycleAndChangesFireOnClick) {
    auto Form = MakeForm();
    auto* Box = Place<TCheckBox>(Form.get(), 10, 10, 120, 17);
    Box->SetCaption("Check");
    int Clicks = 0;
    Box->SetOnClick([&](TObject*) { ++Clicks; });
    Box->SetChecked(true);   // set by the program: OnClick too, as on the platform
    EXPECT_EQ(Clicks, 1);
    Box->SetState(cbGrayed);   // not allowed: becomes unchecked
    EXPECT_EQ(Box->State(), cbUnchecked);
    Box->SetAllowGrayed(true);
    Form->Show();
    // The program's own changes above were counted too, so the count starts again for the three
    // clicks.
    Clicks = 0;
    std::vector<TCheckBoxState> States;
    for (int I = 0; I < 3; ++I) {
        vexa_test::Click(Box);
        States.push_back(Box->State());
    }
    // The box was left unchecked, so the clicks go on to grayed, then checked, and the third one
    // closes the circle at unchecked.
    EXPECT_EQ(States, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(Clicks, 3);
    Form->Hide();
}

TEST(StdCtrlsRadioButton, RadioButtonsAreGroupedByParent) {
    auto Form = MakeForm();
    auto* Left = Place<TPanel>(Form.get(), 0, 0, 150, 100);
    auto* Right = Place<TPanel>(Form.get(), 160, 0, 150, 100);
    std::vector<TRadioButton*> A, B;
    // The parent of each button is its panel, not the form, and that is what makes the two groups.
    for (int I = 0; I < 3; ++I) A.push_back(Place<TRadioButton>(Left, 5, 5 + I * 20, 100, 17));
    for (int I = 0; I < 2; ++I) B.push_back(Place<TRadioButton>(Right, 5, 5 + I * 20, 100, 17));
    int Clicks = 0;
    A[2]->SetOnClick([&](TObject*) { ++Clicks; });
    A[0]->SetChecked(true);
    B[1]->SetChecked(true);
    // Checking the third button must clear the first on the same panel and leave the one on the
    // other panel alone. Its OnClick fires although the program did it, which is the one click
    // counted below.
    A[2]->SetChecked(true);
    EXPECT_FALSE(A[0]->Checked());
    EXPECT_TRUE(A[2]->Checked());
    EXPECT_TRUE(B[1]->Checked());   // another parent, another group
    EXPECT_EQ(Clicks, 1);

    Form->Show();
    // The same exclusion, now by the user's click: A[1] takes the check from A[2].
    vexa_test::Click(A[1]);
    EXPECT_TRUE(A[1]->Checked());
    EXPECT_FALSE(A[2]->Checked());
    vexa_test::Click(A[1]);   // clicking the checked one keeps it checked
    EXPECT_TRUE(A[1]->Checked());
    Form->Hide();
}

namespace {

// The box around the ink right of Control's indicator, in the control's coordinates
// (empty when there is none).
TRect CaptionInk(TForm* Form, TControl* Control) {
    // The whole form is drawn and read at the control's Left and Top, so the control must sit
    // directly on the form for the pixels to match.
    TBitmap B;
    vexa_test::RenderControl(Form, B);
    // Starts inside out, so the first dark pixel sets all four sides through min and max. Right
    // and Bottom are the last inked column and row themselves, not one past them; without ink
    // Right stays at -1.
    TRect Ink(Control->Width(), Control->Height(), -1, -1);
    // Columns below 20 are left out to skip the indicator. A pixel is ink when its channels add up
    // to less than 300: black gives 0, white 765, and a light grey edge of 200 each gives 600 and
    // is passed over.
    for (int Y = 0; Y < Control->Height(); ++Y)
        for (int X = 20; X < Control->Width(); ++X)
            if (const TColor C = B.Canvas()->Pixels(Control->Left() + X, Control->Top() + Y);
                GetRValue(C) + GetGValue(C) + GetBValue(C) < 300)
                Ink = TRect(std::min<int>(Ink.Left, X), std::min<int>(Ink.Top, Y), std::max<int>(Ink.Right, X),
                            std::max<int>(Ink.Bottom, Y));
    return Ink;
}

// Draws one caption twice on the same control, first on one line and then wrapped, and compares
// the two ink boxes. T needs a caption, a font, word wrap and a checked state, which radio buttons
// and check boxes share.
template <typename T>
void ExpectCaptionWrapsOnlyWithWordWrap(const String& Snapshot) {
    auto Form = MakeForm(200, 80);
    // White behind black text keeps the ink test in CaptionInk clear of the form's usual colour.
    Form->SetColor(0xFFFFFF);
    auto* Button = Place<T>(Form.get(), 10, 10, 120, 51);
    Button->SetCaption("&Write the clean texts into the chosen folder");
    Button->Font()->SetColor(0x000000);
    Form->Show();
    const TRect OneLine = CaptionInk(Form.get(), Button);
    Button->SetWordWrap(true);
    const TRect Wrapped = CaptionInk(Form.get(), Button);

    // Unwrapped, the caption runs into the right edge; wrapped, it breaks before
    // the edge onto lines stacked about the middle, all inside the control.
    EXPECT_GE(OneLine.Right, Button->Width() - 3);
    // The control is 120 wide, so the wrapped ink must end before column 117, while the single
    // line has to reach at least that far.
    EXPECT_LT(Wrapped.Right, Button->Width() - 3);
    EXPECT_GT(Wrapped.Height(), 2 * OneLine.Height());
    EXPECT_GT(Wrapped.Top, 0);
    EXPECT_LT(Wrapped.Bottom, Button->Height() - 1);
    // The middle of a control 51 high is 25.5; four pixels of play allow for letters that reach
    // above or below the line.
    EXPECT_NEAR((Wrapped.Top + Wrapped.Bottom) / 2.0, Button->Height() / 2.0, 4);

    // The lower right corner of the wrapped ink lies well away from the indicator, so the check
    // shows that the caption's further lines take clicks too.
    vexa_test::ClickAt(Button, TPoint(Wrapped.Right, Wrapped.Bottom));
    EXPECT_TRUE(Button->Checked());
    // Saved after the click, so the picture shows the control checked.
    vexa_test::SaveSnapshot(Form.get(), Snapshot);
    Form->Hide();
}

} // namespace

TEST(StdCtrlsWordWrap, RadioButtonAndCheckBoxCaptionsBreakOntoLinesAndStillClick) {
    ExpectCaptionWrapsOnlyWithWordWrap<TRadioButton>("wordwrap-radio");
    ExpectCaptionWrapsOnlyWithWordWrap<TCheckBox>("wordwrap-check");
}

TEST(StdCtrlsWordWrap, AnOverflowingCaptionStartsAtTheTopAndTurningWrapOffRestoresOneLine) {
    auto Form = MakeForm(200, 80);
    Form->SetColor(0xFFFFFF);
    auto* Radio = Place<TRadioButton>(Form.get(), 10, 10, 120, 24);
    Radio->SetCaption("A caption that is far too long to fit in two rows of this small radio button");
    Radio->Font()->SetColor(0x000000);
    Radio->SetWordWrap(true);   // before the window exists: applied when it is made
    Form->Show();
    const TRect Overflowing = CaptionInk(Form.get(), Radio);
    EXPECT_LE(Overflowing.Top, 3);
    // The control is 24 high, so the ink must go down to row 22 or lower.
    EXPECT_GE(Overflowing.Bottom, Radio->Height() - 2);   // cut off at the bottom, not centred
    Radio->SetWordWrap(false);
    const TRect OneLine = CaptionInk(Form.get(), Radio);
    // Half the overflowing height plus two leaves room for rounding: ink 22 high would allow one
    // line less than 13 high.
    EXPECT_LT(OneLine.Height(), Overflowing.Height() / 2 + 2);
    EXPECT_GE(OneLine.Right, Radio->Width() - 3);
    Form->Hide();
}

// ---- edits, memos, combo boxes -------------------------------------------------------------

TEST(StdCtrlsEdit, TypingChangesTextAndFiresOnChange) {
    auto Form = MakeForm();
    auto* Edit = Place<TEdit>(Form.get(), 10, 10, 150, 23);
    int Changes = 0;
    Edit->SetOnChange([&](TObject*) { ++Changes; });
    // A text set by the program counts as a change as well. Each typed character then adds one, so
    // "cd" brings the count from 1 to 3.
    Edit->SetText("ab");
    EXPECT_EQ(Changes, 1);
    Form->Show();
    Edit->SetFocus();
    // Puts the caret behind "ab", so the typed letters are added at the end.
    Edit->SetSelStart(2);
    vexa_test::TypeText("cd", Edit);
    EXPECT_EQ(Edit->Text(), "abcd");
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(Edit->Modified());

    // From position 1, two characters of "abcd" are "bc". Copying them and pasting at position 4
    // gives "abcdbc".
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    EXPECT_EQ(Edit->SelText(), "bc");
    vexa_test::PressKey('C', {ssCtrl}, Edit);
    EXPECT_EQ(vexa_test::ClipboardText(), "bc");
    Edit->SetSelStart(4);
    vexa_test::PressKey('V', {ssCtrl}, Edit);
    EXPECT_EQ(Edit->Text(), "abcdbc");
    Form->Hide();
}

TEST(StdCtrlsEdit, MaxLengthAndPasswordCharHoldWithAndWithoutAWindow) {
    // The same limits are checked without a window and with one, since the edit must keep them
    // itself when no window can do it.
    for (const bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed);
        auto Form = MakeForm();
        auto* Edit = Place<TEdit>(Form.get(), 10, 10, 150, 23);
        if (Windowed) Form->Show();
        Edit->SetMaxLength(4);
        // The word has seven characters but ten bytes in UTF-8, and its first four characters take
        // six bytes. A cut after four bytes would fall in the middle of the "ß".
        Edit->SetText("päßwörd");
        EXPECT_EQ(Edit->Text(), "päßw");   // characters, not bytes
        Edit->SetPasswordChar(u'*');
        EXPECT_EQ(Edit->PasswordChar(), u'*');
        // Selects everything first, so that there is something a copy could take.
        Edit->SelectAll();
        Edit->CopyToClipboard();   // a password is never copied
        // Only the password itself is ruled out, because the clipboard may still hold text from
        // earlier.
        EXPECT_NE(vexa_test::ClipboardText(), "päßw");
        if (Windowed) {
            Edit->SetFocus();
            // The text already has its four characters, so nothing typed at its end gets in.
            Edit->SetSelStart(4);
            vexa_test::TypeText("xyz", Edit);
            EXPECT_EQ(Edit->Text(), "päßw");
            Form->Hide();
        }
    }
}

TEST(StdCtrlsMemo, LinesAndTextStayInStep) {
    for (const bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed);
        auto Form = MakeForm();
        auto* Memo = Place<TMemo>(Form.get(), 10, 10, 200, 100);
        if (Windowed) Form->Show();
        int Changes = 0;
        Memo->SetOnChange([&](TObject*) { ++Changes; });
        Memo->Lines()->Add("first");
        Memo->Lines()->Add("second");
        EXPECT_EQ(Memo->Text(), "first\r\nsecond");
        EXPECT_EQ(Changes, 2);
        // One Add with a line break in it makes two lines: the count goes from 2 to 4, and "lines"
        // is found at index 3.
        Memo->Lines()->Add("two\r\nlines");
        EXPECT_EQ(Memo->Lines()->Count(), 4);
        EXPECT_EQ(Memo->Lines()->Strings(3), "lines");
        // A bare "\n" breaks a line just as "\r\n" does, but the text is put together again with
        // "\r\n", as the check after Delete shows.
        Memo->SetText("a\nb\r\nc");
        ASSERT_EQ(Memo->Lines()->Count(), 3);
        EXPECT_EQ(Memo->Lines()->Strings(1), "b");
        Memo->Lines()->SetStrings(1, "B");
        Memo->Lines()->Delete(0);
        EXPECT_EQ(Memo->Text(), "B\r\nc");
        Memo->Lines()->Clear();
        // An empty text counts as no lines at all, not as one empty line.
        EXPECT_EQ(Memo->Lines()->Count(), 0);
        EXPECT_EQ(Memo->Text(), "");
        if (Windowed) Form->Hide();
    }
}

TEST(StdCtrlsMemo, ReturnsAndTabsGoToTheMemoOnlyWhenItWantsThem) {
    auto Form = MakeForm();
    auto* Memo = Place<TMemo>(Form.get(), 10, 10, 200, 100);
    auto* Ok = Place<TButton>(Form.get(), 10, 150, 75, 25);
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    vexa_test::WhenModal([&](TCustomForm* F) {
        Memo->SetFocus();
        vexa_test::TypeText("a", Memo);
        // A memo wants returns from the start, so Enter breaks the line and the dialog stays open
        // despite its default button.
        vexa_test::PressKey(VK_RETURN, {}, Memo);
        vexa_test::TypeText("b", Memo);
        EXPECT_EQ(Memo->Lines()->Count(), 2);
        EXPECT_EQ(F->ModalResult(), mrNone);
        // From here the same key passes the memo by and reaches the default button. The dialog
        // closes with mrOk, and the text gains no further line.
        Memo->SetWantReturns(false);
        vexa_test::PressKey(VK_RETURN, {}, Memo);
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Memo->Text(), "a\r\nb");
}

TEST(StdCtrlsComboBox, TheTwoStylesTreatTextDifferently) {
    auto Form = MakeForm();
    auto* List = Place<TComboBox>(Form.get(), 10, 10, 120, 23);
    List->SetStyle(csDropDownList);
    List->Items()->SetText("Red\r\nGreen\r\nBlue\r\n");
    auto* Edit = Place<TComboBox>(Form.get(), 10, 40, 120, 23);
    Edit->Items()->Assign(List->Items());
    // Both rounds use the same two controls, unlike the loops above that make new ones. The second
    // round therefore starts with "Blue" selected in the editable combo, and setting "Purple" has
    // to bring its index back to -1.
    for (const bool Windowed : {false, true}) {
        SCOPED_TRACE(Windowed);
        if (Windowed) Form->Show();
        List->SetText("Green");
        EXPECT_EQ(List->ItemIndex(), 1);
        List->SetText("Purple");   // a fixed list shows only its items
        EXPECT_EQ(List->ItemIndex(), -1);
        EXPECT_EQ(List->Text(), "");
        Edit->SetText("Purple");
        EXPECT_EQ(Edit->Text(), "Purple");
        EXPECT_EQ(Edit->ItemIndex(), -1);
        // Choosing an item replaces the free text with the item's own.
        Edit->SetItemIndex(2);
        EXPECT_EQ(Edit->Text(), "Blue");
    }
    Form->Hide();
}

TEST(StdCtrlsComboBox, ArrowKeysAndTheDroppedListSelectAndReport) {
    auto Form = MakeForm();
    auto* Combo = Place<TComboBox>(Form.get(), 10, 10, 120, 23);
    Combo->SetStyle(csDropDownList);
    for (const char* S : {"one", "two", "three"}) Combo->Items()->Add(S);
    Combo->SetItemIndex(0);
    int Changes = 0, Drops = 0, Closes = 0;
    Combo->SetOnChange([&](TObject*) { ++Changes; });
    Combo->SetOnDropDown([&](TObject*) { ++Drops; });
    Combo->SetOnCloseUp([&](TObject*) { ++Closes; });
    Combo->SetItemIndex(1);   // the program's selection fires nothing
    EXPECT_EQ(Changes, 0);
    Form->Show();
    Combo->SetFocus();
    // Down moves from "two" at index 1 to "three". The user did this, so OnChange fires, unlike
    // for SetItemIndex above.
    vexa_test::PressKey(VK_DOWN, {}, Combo);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), "three");
    EXPECT_EQ(Changes, 1);
    // Opening and closing the list from the program does fire OnDropDown and OnCloseUp, once each.
    Combo->SetDroppedDown(true);
    EXPECT_TRUE(Combo->DroppedDown());
    Combo->SetDroppedDown(false);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Drops, 1);
    EXPECT_EQ(Closes, 1);
    Form->Hide();
}

// An editable combo selects its text when the keyboard or the program gives it the
// focus, so typing replaces it. What the user typed stays the text when the focus
// leaves, even where an item differs from it only in case.
TEST(StdCtrlsComboBox, AnEditableComboSelectsItsTextOnEntryAndKeepsWhatTheUserTyped) {
    auto Form = MakeForm();
    auto* Edit = Place<TEdit>(Form.get(), 10, 10, 120, 23);
    auto* Combo = Place<TComboBox>(Form.get(), 10, 40, 120, 23);
    for (const char* S : {"Option 1", "Option 2", "Option 3"}) Combo->Items()->Add(S);
    Combo->SetText("Option 1");
    vexa_test::WhenModal([&](TCustomForm* F) {
        Edit->SetFocus();
        // Enters the combo by keyboard, the first of the two ways that must select its text.
        vexa_test::PressKey(VK_TAB, {}, Edit);
        ASSERT_EQ(vexa_test::FocusedControl(), Combo);
        vexa_test::TypeText("option 3");
        EXPECT_EQ(Combo->Text(), "option 3") << "typing replaced the selected text";
        // The edit and the combo are the form's only controls, so Tab from the second goes round
        // to the first. Leaving is the moment when "Option 3" could have replaced the typed
        // spelling.
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Edit);
        EXPECT_EQ(Combo->Text(), "option 3") << "the item's spelling is not swapped in";

        Combo->SetFocus();
        // If the text were not selected on entry, these letters would be mixed with "option 3"
        // instead of replacing it.
        vexa_test::TypeText("Option 2");
        EXPECT_EQ(Combo->Text(), "Option 2") << "the program's focus selects the text too";

        // Ends the modal loop, so that ShowModal can return.
        F->SetModalResult(mrOk);
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Combo->Text(), "Option 2");
}

// ---- label ---------------------------------------------------------------------------------

TEST(StdCtrlsLabel, AutoSizeMeasuresTheCaptionWithTheCanvas) {
    auto Form = MakeForm();
    auto* Label = Place<TLabel>(Form.get(), 100, 10, 10, 10);
    Label->SetCaption("Hello &world");
    // A canvas of its own with the label's font gives the expected size independently of the
    // label.
    TCanvas Measure;
    Measure.Font()->Assign(Label->Font());
    TRect R(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and just widens R to fit the text. The caption goes in with its
    // "&", so the prefix is treated the same way in both measurements.
    Measure.DrawText("Hello &world", R, DT_CALCRECT | DT_EXPANDTABS);
    EXPECT_EQ(Label->Width(), R.Width());
    EXPECT_EQ(Label->Height(), R.Height());

    // A right-aligned label grows to the left.
    const int Right = Label->Left() + Label->Width();
    // The longer caption makes the label wider, so Left has to move back by the same amount to
    // hold the right edge where it was.
    Label->SetAlignment(taRightJustify);
    Label->SetCaption("Hello wide world");
    EXPECT_EQ(Label->Left() + Label->Width(), Right);

    // With AutoSize off the label keeps the width of 40 it is given, whatever its caption needs.
    Label->SetAutoSize(false);
    Label->SetWordWrap(true);
    Label->SetWidth(40);
    EXPECT_EQ(Label->Width(), 40);
    // The flags follow the properties: word wrap adds DT_WORDBREAK, and turning ShowAccelChar off
    // adds DT_NOPREFIX, which makes "&" an ordinary character.
    EXPECT_NE(Label->DrawTextFlags() & DT_WORDBREAK, 0u);
    Label->SetShowAccelChar(false);
    EXPECT_NE(Label->DrawTextFlags() & DT_NOPREFIX, 0u);
}

TEST(StdCtrlsLabel, LayoutPlacesTheTextAndTransparentShowsTheParent) {
    auto Form = MakeForm();
    Form->SetColor(0xFFFFFF);
    auto* Label = Place<TLabel>(Form.get(), 0, 0, 80, 60);
    Label->SetAutoSize(false);
    Label->SetCaption("Xg");
    Label->Font()->SetColor(0x000000);
    // Draws the form anew at each call, so it sees the layout set just before, and returns the
    // first and last row with dark pixels, or -1 twice when there are none. The label sits at 0,0,
    // so form and label coordinates are the same.
    auto InkRows = [&] {
        TBitmap B;
        vexa_test::RenderControl(Form.get(), B);
        int Top = -1, Bottom = -1;
        for (int Y = 0; Y < 60; ++Y)
            for (int X = 0; X < 80; ++X)
                if (const TColor C = B.Canvas()->Pixels(X, Y); GetRValue(C) + GetGValue(C) + GetBValue(C) < 300) {
                    if (Top < 0) Top = Y;
                    Bottom = Y;
                }
        return std::pair<int, int>(Top, Bottom);
    };
    const auto AtTop = InkRows();
    Label->SetLayout(tlBottom);
    const auto AtBottom = InkRows();
    Label->SetLayout(tlCenter);
    const auto Centred = InkRows();
    // Makes sure that ink was found at all; the -1 of an empty picture would pass the next check.
    EXPECT_GE(AtTop.first, 0);
    EXPECT_LT(AtTop.second, 30);
    EXPECT_GT(AtBottom.first, 30);
    // The label is 60 high, so centred text must have its middle within four rows of row 30.
    EXPECT_NEAR((Centred.first + Centred.second) / 2.0, 30, 4);

    Label->SetTransparent(false);
    Label->SetColor(0x00FF00);
    TBitmap B;
    vexa_test::RenderControl(Form.get(), B);
    // A point in the corner, clear of the centred text, shows the label's own green in place of
    // the form's white.
    EXPECT_EQ(B.Canvas()->Pixels(2, 2), 0x00FF00);
}

// ---- scroll bar, panel, image, timer --------------------------------------------------------

TEST(StdCtrlsScrollBar, PositionStaysInTheRangeLessThePage) {
    auto Form = MakeForm();
    auto* Bar = Place<TScrollBar>(Form.get(), 10, 10, 200, 17);
    int Changes = 0;
    Bar->SetOnChange([&](TObject*) { ++Changes; });
    Bar->SetPageSize(10);
    // The page takes up the end of the range, so the last position is 100 - 10 + 1 = 91. The value
    // is pulled back to that, and OnChange fires once for it.
    Bar->SetPosition(500);
    EXPECT_EQ(Bar->Position(), 91);
    EXPECT_EQ(Changes, 1);
    EXPECT_THROW(Bar->SetMax(-5), EInvalidOperation);
    Bar->SetLargeChange(20);
    Form->Show();
    int Scrolls = 0;
    // Pos comes by reference, and what the handler leaves in it becomes the position. A page up
    // from 91 by 20 would give 71, but the handler makes it 5.
    Bar->SetOnScroll([&](TObject*, TScrollCode Code, int& Pos) {
        ++Scrolls;
        if (Code == scPageUp) Pos = 5;   // the handler may move the thumb elsewhere
    });
    Bar->Perform(CN_HSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    EXPECT_EQ(Bar->Position(), 5);
    // The handler leaves this code alone, so the bar takes its small step from 5 to 6.
    Bar->Perform(CN_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(Bar->Position(), 6);
    EXPECT_EQ(Scrolls, 2);
    Form->Hide();
}

// ---- published properties by name ---------------------------------------------------------------

TEST(StdCtrlsPublished, PropertiesAreSetByNameIgnoringCase) {
    auto Form = MakeForm();
    // The class is looked up by name, ignoring case, and Create hands back a general type. The
    // cast is right only as long as the name and the type given here belong together; the form
    // passed in becomes the owner.
    auto* Edit = static_cast<TEdit*>(FindClass("tedit").Create(Form.get()));
    Edit->SetParent(Form.get());
    SetPropValue(Edit, "text", "abc");
    // Values come in as text and are converted to the property's type: a character here, then
    // numbers, a colour name and a Boolean.
    SetPropValue(Edit, "PASSWORDCHAR", "*");
    SetPropValue(Edit, "width", "120");
    SetPropValue(Edit, "Tag", "7");
    SetPropValue(Edit, "color", "clRed");
    SetPropValue(Edit, "TabStop", "False");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_EQ(Edit->PasswordChar(), u'*');
    EXPECT_EQ(Edit->Width(), 120);
    EXPECT_EQ(Edit->Tag(), 7);
    EXPECT_EQ(Edit->Color(), clRed);
    EXPECT_FALSE(Edit->TabStop());
    // Reading by name converts the other way and gives the colour's name instead of its number.
    EXPECT_EQ(GetPropValue(Edit, "Color"), "clRed");

    auto* Bar = static_cast<TProgressBar*>(FindClass("TProgressBar").Create(Form.get()));
    SetPropValue(Bar, "min", "0");
    SetPropValue(Bar, "max", "16");
    // An enumeration takes the name of one of its values; a name it does not have raises an
    // exception, as the check below shows.
    SetPropValue(Bar, "State", "pbsError");
    EXPECT_EQ(Bar->Max(), 16);
    EXPECT_EQ(Bar->State(), pbsError);
    EXPECT_THROW(SetPropValue(Bar, "State", "pbsBroken"), Exception);

    auto* Combo = static_cast<TComboBox*>(FindClass("TComboBox").Create(Form.get()));
    SetPropValue(Combo, "style", "csDropDownList");
    EXPECT_EQ(Combo->Style(), csDropDownList);
    auto* Box = static_cast<TCheckBox*>(FindClass("TCheckBox").Create(Form.get()));
    SetPropValue(Box, "Checked", "True");
    EXPECT_TRUE(Box->Checked());
    auto* Picker = static_cast<TDateTimePicker*>(FindClass("TDateTimePicker").Create(Form.get()));
    // The date goes in as a floating-point number, without passing through text.
    SetFloatProp(Picker, "Date", EncodeDate(2020, 5, 17));
    EXPECT_EQ(Picker->Date(), EncodeDate(2020, 5, 17));
    auto* Memo = static_cast<TMemo*>(FindClass("TMemo").Create(Form.get()));
    SetPropValue(Memo, "ScrollBars", "ssVertical");
    EXPECT_EQ(Memo->ScrollBars(), ssVertical);
    // Events and object properties have no plain value to compare, so just their kinds are
    // checked.
    EXPECT_EQ(PropType(Memo, "OnChange"), tkMethod);
    EXPECT_EQ(PropType(Memo, "Lines"), tkClass);

    for (const char* Name : {"TEdit", "TMemo", "TComboBox", "TButton", "TCheckBox", "TRadioButton", "TLabel",
                             "TScrollBar", "TGroupBox", "TPanel", "TImage", "TBevel", "TTimer", "TProgressBar",
                             "TDateTimePicker", "TPageControl", "TTabSheet", "THeaderControl", "TCategoryButtons"}) {
        SCOPED_TRACE(Name);
        // Stops at a name that is not registered, before the class is used for the property
        // lookup; the trace tells which one it was.
        ASSERT_NE(GetClass(Name), nullptr);
        EXPECT_TRUE(IsPublishedProp(GetClass(Name), "Tag"));
    }
    EXPECT_TRUE(IsPublishedProp(GetClass("TButton"), "ModalResult"));
    EXPECT_TRUE(IsPublishedProp(GetClass("TRadioButton"), "Checked"));
    // The opposite case: a label does not publish TabStop, so the lookup has to be able to say no.
    EXPECT_FALSE(IsPublishedProp(GetClass("TLabel"), "TabStop"));
}
