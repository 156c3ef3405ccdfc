// The standard controls drive their windows through their kind's peer: recording
// peers stand in for the window system, so the tests see what each control asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RecordingPeer.h"
#include "Vcl.StdCtrls.Peer.h"

using namespace vcl;
using vexa_test::Drain;
using vexa_test::TLog;
using vexa_test::Logged;
using vexa_test::TRecorded;
using vexa_test::TRecordingPeer;

namespace {

// Gives the name with a space in front when Value holds and an empty string otherwise, so flags
// can be chained with + and an unset one leaves no gap in the entry.
std::string Flag(bool Value, const char* Name) { return Value ? std::string(" ") + Name : std::string(); }

// Keeps its own selection, as the user moves it in the window.
class TRecordingEditPeer : public TRecordingPeer, public TEditPeer {
public:
    explicit TRecordingEditPeer(TLog& Log) : TRecordingPeer(Log, true) {}
    void SetOptions(const TEditOptions& O) override {
        // The tests compare whole entries, so the order of the flags here is part of what they
        // expect. " hint " is written even when the hint is empty, unlike in the memo's peer.
        Note("options max " + std::to_string(O.MaxLength) + Flag(O.ReadOnly, "read-only") +
             Flag(O.NumbersOnly, "digits") + Flag(O.PasswordChar != 0, "password") + " hint " + O.TextHint);
    }
    int SelStart() const override { return FStart; }
    int SelLength() const override { return FLength; }
    // Takes the range as given, without checking it against the text, so a limit seen in a test
    // comes from the control. The range is stored before it is noted, so SelStart and SelLength
    // agree with the log.
    void SetSelection(int Start, int Length) override {
        FStart = Start;
        FLength = Length;
        Note("select " + std::to_string(Start) + "+" + std::to_string(Length));
    }
    // Goes through SetSelection, so the log shows numbers: with "hello" as the text the entry is
    // "select 0+5".
    void SelectAll() override { SetSelection(0, int(Utf8Length(FText))); }
    void Undo() override { Note("undo"); }

private:
    int FStart = 0, FLength = 0;
};

class TRecordingMemoPeer : public TRecordingPeer, public TMemoPeer {
public:
    explicit TRecordingMemoPeer(TLog& Log) : TRecordingPeer(Log, true) {}
    void SetOptions(const TMemoOptions& O) override {
        // ScrollBars goes in as its number, so ssVertical reads "bars 2". The border is noted only
        // when it is missing, and the hint only when there is one.
        Note("options bars " + std::to_string(O.ScrollBars) + Flag(O.WordWrap, "wrap") + Flag(O.WantTabs, "tabs") +
             Flag(O.ReadOnly, "read-only") + Flag(!O.Border, "borderless") +
             (O.TextHint.empty() ? std::string() : " hint " + O.TextHint));
    }
    void AppendLine(const String& S) override {
        // The line break goes in front of the new line, except in an empty text: "first" and then
        // "second" gives "first\r\nsecond". No "text" entry is noted, which lets a test tell
        // appending from rewriting.
        FText = FText.empty() ? S : FText + "\r\n" + S;
        Note("append " + S);
    }
    void ScrollToEnd() override { Note("end"); }
    void SelectAll() override { Note("select all"); }
    void Undo() override { Note("undo"); }
};

} // namespace

TEST(EditPeer, TheWindowIsMadeWithTheEditsOptionsAndSelection) {
    // Declared before the control that writes to it, so it is destroyed after the control.
    TLog Log;
    TRecorded<TEdit, TRecordingEditPeer> Edit(Log);
    Edit.SetMaxLength(5);
    Edit.SetText("secrets");
    Edit.SetPasswordChar('*');
    Edit.SetTextHint("PIN");
    Edit.SetSelStart(1);
    Edit.SetSelLength(3);

    // Everything above was set without a window, so the peer has to receive it now: "secrets" as
    // its first five characters, the selection, and the options in one entry.
    Edit.HandleNeeded();
    const TLog Made = Drain(Log);
    EXPECT_TRUE(Logged(Made, "text secre")) << "the text is cut to the maximum length";
    EXPECT_TRUE(Logged(Made, "select 1+3"));
    EXPECT_TRUE(Logged(Made, "options max 5 password hint PIN"));

    // A setter sends the full set of options again, not just its own flag. The log was drained
    // before, so two calls must leave exactly these two entries.
    Edit.SetReadOnly(true);
    Edit.SetNumbersOnly(true);
    EXPECT_EQ(Drain(Log), (TLog{"options max 5 read-only password hint PIN",
                                "options max 5 read-only digits password hint PIN"}));
}

TEST(EditPeer, EditingCommandsWorkOnTheWindowsSelection) {
    TLog Log;
    TRecorded<TEdit, TRecordingEditPeer> Edit(Log);
    Edit.SetText("hello world");
    Edit.HandleNeeded();
    // The test plays the user on the recording class itself, and the assertion stops it before a
    // null pointer is used.
    auto* Peer = dynamic_cast<TRecordingEditPeer*>(Edit.Peer());
    ASSERT_NE(Peer, nullptr);
    // Moves the selection behind the control's back, so the reads below pass only if the control
    // asks its peer. The entry this makes is drained, leaving just what the control does itself.
    Peer->SetSelection(5, 6);   // the user selects " world"
    Drain(Log);

    EXPECT_EQ(Edit.SelStart(), 5);
    EXPECT_EQ(Edit.SelText(), " world");
    Edit.ClearSelection();
    EXPECT_EQ(Edit.Text(), "hello");
    const TLog Cleared = Drain(Log);
    EXPECT_TRUE(Logged(Cleared, "text hello"));
    EXPECT_TRUE(Logged(Cleared, "select 5+0")) << "the caret stays where the selection began";

    Edit.SelectAll();
    EXPECT_EQ(Edit.SelLength(), 5);
    // The selection starts at 0 in a text of five characters, so a length of 9 comes back as 5.
    Edit.SetSelLength(9);
    EXPECT_EQ(Edit.SelLength(), 5) << "a selection ends at the text's end";
    Edit.Undo();
    EXPECT_TRUE(Logged(Drain(Log), "undo"));
}

TEST(MemoPeer, LinesAddedAtTheEndAreAppendedToTheWindow) {
    TLog Log;
    TRecorded<TMemo, TRecordingMemoPeer> Memo(Log);
    Memo.SetScrollBars(ssVertical);
    Memo.SetWantTabs(true);
    // Added before there is a window and before OnChange is set, so it arrives as part of the
    // whole text and is not counted in Changes.
    Memo.Lines()->Add("first");
    int Changes = 0;
    Memo.SetOnChange([&](TObject*) { ++Changes; });

    Memo.HandleNeeded();
    const TLog Made = Drain(Log);
    EXPECT_TRUE(Logged(Made, "text first"));
    // "wrap" was never asked for here: a new memo wraps its lines.
    EXPECT_TRUE(Logged(Made, "options bars 2 wrap tabs"));

    Memo.Lines()->Add("second");
    Memo.ScrollToEnd();
    const TLog Added = Drain(Log);
    EXPECT_TRUE(Logged(Added, "append second"));
    EXPECT_TRUE(Logged(Added, "end"));
    EXPECT_FALSE(std::any_of(Added.begin(), Added.end(), [](const std::string& E) { return E.starts_with("text "); }))
        << "the text is not rebuilt";
    // Just the line added afterwards counts; making the window fired nothing.
    EXPECT_EQ(Changes, 1);
    ASSERT_EQ(Memo.Lines()->Count(), 2);
    EXPECT_EQ(Memo.Lines()->Strings(1), "second");

    Memo.SetWordWrap(false);
    EXPECT_EQ(Drain(Log), TLog{"options bars 2 tabs"});
}

// The settings a memo shares with the one-line edit reach a window that already exists.
TEST(MemoPeer, TheEditSettingsReachAnExistingWindow) {
    TLog Log;
    TRecorded<TMemo, TRecordingMemoPeer> Memo(Log);
    // The window is made with the defaults and its entries are dropped, so each setter below must
    // produce one entry of its own. Earlier settings stay in it, in the order the peer writes
    // them: "borderless" stands before the hint although it is set last.
    Memo.HandleNeeded();
    Drain(Log);

    Memo.SetReadOnly(true);
    EXPECT_EQ(Drain(Log), TLog{"options bars 0 wrap read-only"});
    Memo.SetTextHint("notes");
    EXPECT_EQ(Drain(Log), TLog{"options bars 0 wrap read-only hint notes"});
    Memo.SetBorderStyle(bsNone);
    EXPECT_EQ(Drain(Log), TLog{"options bars 0 wrap read-only borderless hint notes"});
}

namespace {

class TRecordingCheckBoxPeer : public TRecordingPeer, public TCheckBoxPeer {
public:
    explicit TRecordingCheckBoxPeer(TLog& Log) : TRecordingPeer(Log, false) {}
    void SetCaption(const String& Caption) override { Note("caption " + Caption); }
    void SetWordWrap(bool Value) override { Note(Value ? "wrap" : "one line"); }
    void SetAlignment(TLeftRight Value) override { Note(Value == taLeftJustify ? "caption left" : "caption right"); }
    void SetState(TCheckBoxState State, bool AllowGrayed) override {
        Note("state " + std::to_string(State) + Flag(AllowGrayed, "grayed allowed"));
    }
};

} // namespace

TEST(CheckBoxPeer, TheWindowShowsTheStateAndTheUsersClicksCycleIt) {
    TLog Log;
    TRecorded<TCheckBox, TRecordingCheckBoxPeer> Box(Log);
    Box.SetCaption("&Remember");
    // Has to come before SetState, because a box that does not allow the grayed state turns it
    // into unchecked.
    Box.SetAllowGrayed(true);
    Box.SetState(cbGrayed);
    Box.SetAlignment(taLeftJustify);
    Box.HandleNeeded();
    const TLog Made = Drain(Log);
    // Looks for each entry by itself, so the order in which the peer is told does not matter. "one
    // line" comes from the default, as word wrap was not set.
    for (const char* Expected : {"caption &Remember", "one line", "state 2 grayed allowed", "caption left"})
        EXPECT_TRUE(Logged(Made, Expected)) << Expected;

    int Clicks = 0;
    Box.SetOnClick([&](TObject*) { ++Clicks; });
    // The high word carries the notification code, as in the window's own message. The peer does
    // not change the state by itself, so the control must work out the next one and send it back.
    Box.Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);   // the user clicked the box
    EXPECT_EQ(Box.State(), cbChecked) << "grayed goes on to checked";
    EXPECT_TRUE(Logged(Drain(Log), "state 1 grayed allowed"));
    EXPECT_EQ(Clicks, 1);

    Box.SetWordWrap(true);
    EXPECT_EQ(Drain(Log), TLog{"wrap"});
}

namespace {

class TRecordingComboPeer : public TRecordingPeer, public TComboBoxPeer {
public:
    explicit TRecordingComboPeer(TLog& Log) : TRecordingPeer(Log, true) {}
    void SetItems(const TStrings& Items, int ItemIndex) override {
        Note("items " + Items.CommaText() + " at " + std::to_string(ItemIndex));
    }
    void SetItemIndex(int Index) override { Note("index " + std::to_string(Index)); }
    void SetOptions(const TComboBoxOptions& O) override { Note("options rows " + std::to_string(O.DropDownCount)); }
    bool DroppedDown() const override { return FDropped; }
    // Notes repeated calls too, so a single "drop down" in the log shows that the control held
    // back the second request.
    void SetDroppedDown(bool Value) override {
        FDropped = Value;
        Note(Value ? "drop down" : "close up");
    }
    void SelectAll() override { Note("select all"); }

private:
    bool FDropped = false;
};

} // namespace

TEST(ComboBoxPeer, TheListAndTheSelectionGoToTheWindowAndTheUsersChoiceComesBack) {
    TLog Log;
    TRecorded<TComboBox, TRecordingComboPeer> Combo(Log);
    Combo.Items()->SetCommaText("one,two,three");
    Combo.SetItemIndex(1);
    Combo.SetDropDownCount(5);
    Combo.HandleNeeded();
    const TLog Made = Drain(Log);
    EXPECT_TRUE(Logged(Made, "items one,two,three at 1"));
    EXPECT_TRUE(Logged(Made, "options rows 5"));

    // "three" is the third item, so setting the text also moves the index from 1 to 2 and tells
    // the window.
    Combo.SetText("three");
    EXPECT_EQ(Combo.ItemIndex(), 2) << "the text names an item";
    EXPECT_TRUE(Logged(Drain(Log), "index 2"));
    // A change to the items sends the complete list again together with the index, which keeps the
    // selection at 2.
    Combo.Items()->Add("four");
    EXPECT_EQ(Drain(Log), TLog{"items one,two,three,four at 2"});

    int Selected = 0;
    Combo.SetOnSelect([&](TObject*) { ++Selected; });
    // The last argument carries the index of the chosen item, 3 for "four"; the control takes the
    // choice from there, as this peer has no index to ask for.
    Combo.Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 3);   // the user chose "four"
    EXPECT_EQ(Combo.ItemIndex(), 3);
    EXPECT_EQ(Selected, 1);

    Combo.SetDroppedDown(true);
    Combo.SetDroppedDown(true);
    EXPECT_TRUE(Combo.DroppedDown());
    EXPECT_EQ(Drain(Log), TLog{"drop down"}) << "an open list is not opened again";
}
