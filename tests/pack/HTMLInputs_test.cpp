// Input items (check boxes, radio buttons) and embedded controls: parsing, radio
// groups, events, real clicks and keys, attributes through published properties,
// regenerated markup, placement in the text, and what preparing the same text again
// keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "HTMLTestHost.h"
#include "ModalDriver.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;
using vexa_test::THTMLTestHost;

namespace {

// The tests here put markup into a host control on a form and check what the parser, the painter
// and real input make of it. The fixture builds the form and host anew for each test and records
// the render's events in its members. Show sets a text and paints it off screen, while WhileShown
// runs steps that need a live window inside a modal loop. The lookups read the current document on
// each call, so after a new text or a new preparation they give its items, while pointers fetched
// earlier may point to items that are gone.
class HTMLInputsTest : public ::testing::Test {
protected:
    // The handlers are assigned before any text is set, so the events of a test's first text are
    // recorded too. The font name and height are fixed because item sizes, wrapping and default
    // control heights are measured from them.
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(420);
        Form->SetClientHeight(300);
        Host = new THTMLTestHost(Form.get());
        Host->SetBounds(10, 10, 400, 280);
        Host->SetParent(Form.get());
        Host->Font()->SetName("Tahoma");
        Host->Font()->SetHeight(-11);
        Render()->SetOnInputItemChecked([this](TObject*, TVexaHTMLInputItem* Item) { Checked.push_back(Item); });
        Render()->SetOnInputItemTextChanged([this](TObject*, TVexaHTMLInputItem*) { ++TextChanges; });
        Render()->SetOnControlCreated([this](TObject*, TControl* Control) { Created.push_back(Control); });
        Render()->SetOnChange([this](TObject*) { ++Changes; });
    }

    TVexaHTMLRender* Render() const { return Host->Render(); }
    TVexaHTMLData* Data() const { return Render()->Data(); }
    // Painting is part of showing: an embedded control stays hidden until its item is painted, and
    // that is when it gets its place. Tests that want the state before painting call SetText on
    // the host instead.
    void Show(const String& Markup) {
        Host->SetText(Markup);
        Paint();
    }
    // Draws into a bitmap of the host's size, so it works while the form is not on the screen.
    void Paint() {
        TBitmap Bmp(Host->Width(), Host->Height());
        Host->PaintTo(Bmp.Canvas(), Host->ClientRect());
    }
    template <typename T>
    std::vector<T*> ItemsOf() const {
        // Keeps document order and counts items of type T alone, so an index is a position among
        // that type, not among all items. The vector is built on each call and owns nothing.
        std::vector<T*> Found;
        for (TVexaHTMLItem* Item : Data()->Items())
            if (auto* Typed = dynamic_cast<T*>(Item)) Found.push_back(Typed);
        return Found;
    }
    // The use of at() turns a missing item into an exception instead of a read past the end.
    TVexaHTMLInputItem* Input(size_t N) const { return ItemsOf<TVexaHTMLInputItem>().at(N); }
    TVexaHTMLControlItem* ControlItem(size_t N) const { return ItemsOf<TVexaHTMLControlItem>().at(N); }
    // N counts control items of whatever class, not those of T: ControlOf<TComboBox>(1) is the
    // second control in the text, and the result is null if that one is not a combo box.
    template <typename T>
    T* ControlOf(size_t N) const { return dynamic_cast<T*>(ControlItem(N)->Control()); }
    // The centre of an input item as painted, in the host's client coordinates.
    TPoint CentreOf(const TVexaHTMLItem* Item) const {
        // Left() is the x where the item ends, so half the width is taken off it. An item with
        // Left 60, Top 10 and a size of 17 by 17 gives x = 60 - 8 = 52 and y = 10 + 8 + 1 = 19.
        // Border offset and padding are not added, so this suits a host that sets neither.
        return TPoint(Item->Left() - Item->FWidth / 2, Item->Top() + Item->FHeight / 2 + 1);
    }
    // Shows the form modally, runs Action inside its loop, and closes it.
    void WhileShown(std::function<void()> Action) {
        // The callback must be registered first, because ShowModal does not return until a modal
        // result is set. An ASSERT that fails inside Action leaves only Action, so the result is
        // still set and the loop ends.
        vexa_test::WhenModal([&](TCustomForm* Shown) {
            Action();
            Shown->SetModalResult(mrOk);
        });
        Form->ShowModal();
    }

    std::unique_ptr<TForm> Form;
    THTMLTestHost* Host = nullptr;
    // Plain pointers in the order of the events, owned elsewhere and not cleared by Show. An entry
    // may outlive its item once another text is shown, so compare entries only while their
    // document stands.
    std::vector<TVexaHTMLInputItem*> Checked;
    std::vector<TControl*> Created;
    int TextChanges = 0;
    // Runs on through the whole test; to judge one step, take the value before it and compare the
    // difference.
    int Changes = 0;
};

} // namespace

// ---- input items ------------------------------------------------------------------------------

TEST_F(HTMLInputsTest, ACheckBoxTagMakesANamedCheckedItem) {
    Show("I agree <input type=checkbox name=Agree checked=true value=yes> to it");
    ASSERT_EQ(ItemsOf<TVexaHTMLInputItem>().size(), 1u);
    TVexaHTMLInputItem* Box = Input(0);
    EXPECT_EQ(Box->InputType(), itCheckBox);
    EXPECT_TRUE(Box->Checked());
    // The name is stored in lower case while FindInputItemByName compares exactly, so the spelling
    // used in the markup, "Agree", finds nothing further down.
    EXPECT_EQ(Box->Name(), "agree");
    EXPECT_EQ(Box->Value(), "yes");
    EXPECT_EQ(Box->FWidth, 17);
    EXPECT_EQ(Box->FHeight, 17);
    EXPECT_NE(dynamic_cast<TVexaHTMLCheckBoxPainter*>(Box->ControlPainter()), nullptr);
    // The same list drives the Tab order, so an input item has to be entered in it to be reachable
    // by key.
    EXPECT_EQ(Data()->ControlsArray(), std::vector<TVexaHTMLItem*>{Box});
    EXPECT_EQ(Render()->FindInputItemByName("agree", nullptr), Box);
    EXPECT_EQ(Render()->FindInputItemByName("Agree", nullptr), nullptr);
    EXPECT_TRUE(Checked.empty()) << "parsing sets the state without events";
}

TEST_F(HTMLInputsTest, InputAttributesTable) {
    struct Case {
        const char* Markup;
        size_t Inputs;     // input items made
        int Width, Height;
        bool Checked;
    };
    // The rows cover quoted and upper-case values, the default size of 17 by 17, and the readable
    // forms of a check state: 0 and "False" are false, another number such as 5 is true.
    const Case Cases[] = {
        {"<input type=text>", 0, 0, 0, false},
        {"<input type=\"RADIO\">", 1, 17, 17, false},
        {"<input type=checkbox width=20 height=12>", 1, 20, 12, false},
        {"<input type=checkbox width=x height=12>", 1, 17, 17, false},   // unreadable width: height stays
        {"<input type=checkbox height=9>", 1, 17, 9, false},
        {"<input type=checkbox checked=0>", 1, 17, 17, false},
        {"<input type=checkbox checked=\"False\">", 1, 17, 17, false},
        {"<input type=checkbox checked=5>", 1, 17, 17, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Markup);
        Show(String("a ") + C.Markup + " b");
        ASSERT_EQ(ItemsOf<TVexaHTMLInputItem>().size(), C.Inputs);
        // A row without an input item has nothing to measure, and Input(0) would throw.
        if (!C.Inputs) continue;
        EXPECT_EQ(Input(0)->FWidth, C.Width);
        EXPECT_EQ(Input(0)->FHeight, C.Height);
        EXPECT_EQ(Input(0)->Checked(), C.Checked);
    }
    // A check state that is not a Boolean empties the whole document.
    Show("before <input type=checkbox checked=yes> after");
    EXPECT_EQ(Data()->ItemCount(), 0);
}

TEST_F(HTMLInputsTest, RadioButtonsFormGroupsByName) {
    Show("<input type=radio name=g><input type=radio name=G><input type=radio name=g>"
         "<input type=radio name=h><input type=radio><input type=radio>");
    ASSERT_EQ(ItemsOf<TVexaHTMLInputItem>().size(), 6u);
    // Groups are numbered as their names first appear, ignoring case: g, G and g share 1, h gets
    // 2, and the two nameless buttons get 0, which stands for no group.
    const int Groups[] = {1, 1, 1, 2, 0, 0};
    for (size_t I = 0; I < 6; ++I) EXPECT_EQ(Input(I)->FTag, Groups[I]) << I;

    Input(0)->SetChecked(true);
    Input(1)->SetChecked(true);
    Input(3)->SetChecked(true);
    Input(2)->SetChecked(true);   // unchecks the first two, directly
    EXPECT_FALSE(Input(0)->Checked());
    EXPECT_FALSE(Input(1)->Checked());
    EXPECT_TRUE(Input(2)->Checked());
    EXPECT_TRUE(Input(3)->Checked()) << "another group";
    // Items 0, 1, 3 and 2 were set, which makes four events; if the two unchecked by their group
    // raised one as well, there would be six.
    EXPECT_EQ(Checked.size(), 4u) << "one event per item set, none for the ones unchecked";

    // Nameless radio buttons belong to no group: both stay checked.
    Input(4)->SetChecked(true);
    Input(5)->SetChecked(true);
    EXPECT_TRUE(Input(4)->Checked());
    EXPECT_TRUE(Input(5)->Checked());

    // Setting the same state again does nothing; a click toggles, also a checked radio.
    Checked.clear();
    Input(2)->SetChecked(true);
    EXPECT_TRUE(Checked.empty());
    Input(2)->Click();
    EXPECT_FALSE(Input(2)->Checked());
    EXPECT_EQ(Checked.size(), 1u);
}

TEST_F(HTMLInputsTest, ValueAndTypeSetters) {
    Show("<input type=radio name=r value=1>");
    TVexaHTMLInputItem* Item = Input(0);
    // The value the item already has raises no event; only the real change to "2" below counts,
    // once as a text change and once as a general change.
    Item->SetValue("1");
    EXPECT_EQ(TextChanges, 0);
    const int Before = Changes;
    Item->SetValue("2");
    EXPECT_EQ(TextChanges, 1);
    EXPECT_EQ(Changes, Before + 1);
    // Only radio buttons carry a group number, so the change of type resets it to 0. The name r
    // survives the change, and as the only name in the document it leads back to group 1.
    Item->SetInputType(itCheckBox);
    EXPECT_EQ(Item->FTag, 0);
    Item->SetInputType(itRadioButton);
    EXPECT_EQ(Item->FTag, 1) << "the name's group again";
}

TEST_F(HTMLInputsTest, RegeneratedMarkupOfInputs) {
    Show("<input type=checkbox name=agree checked=true value=1><input type=radio>");
    // Only attributes that are set are written, which is why the nameless, unchecked radio button
    // below yields its type alone. The state is written as "True", a word the parser reads as a
    // Boolean.
    EXPECT_EQ(Input(0)->GetMarkup(), "<input type=\"checkbox\" name=\"agree\" checked=\"True\" value=\"1\" >");
    EXPECT_EQ(Input(1)->GetMarkup(), "<input type=\"radio\" >");
    // Regenerated markup parses back to the same states.
    const String Again = Data()->GenerateHTML();
    // The text was taken into a variable first, because Show replaces the items it was generated
    // from. The Input calls below therefore reach the newly parsed items.
    Show(Again);
    EXPECT_TRUE(Input(0)->Checked());
    EXPECT_EQ(Input(0)->Value(), "1");
}

TEST_F(HTMLInputsTest, ClicksSpaceAndTabWorkThroughRealInput) {
    Show("Options: <input type=checkbox name=a> first <a href=x>link</a> <input type=radio name=r> "
         "<input type=radio name=r>");
    WhileShown([&] {
        // CentreOf uses positions as painted, so the text is painted before the first click is
        // aimed.
        Paint();
        TVexaHTMLInputItem* Box = Input(0);
        vexa_test::ClickAt(Host, CentreOf(Box));
        EXPECT_TRUE(Box->Checked());
        EXPECT_EQ(Data()->SelectedItem(), Box);
        ASSERT_EQ(Checked.size(), 1u);
        EXPECT_EQ(Checked[0], Box);
        vexa_test::MoveMouse(Host, CentreOf(Input(1)));
        EXPECT_EQ(Data()->ActiveItem(), Input(1)) << "the item under the mouse is hot";

        Host->SetFocus();
        vexa_test::PressKey(VK_SPACE, {}, Host);
        EXPECT_FALSE(Box->Checked()) << "Space toggles a check box";
        // Tab walks the focus list: the link, then the radio buttons. (The test host
        // does not ask for Tab, which the form would take for its own tab order, so
        // the key goes to it as the host's key message.)
        auto Tab = [&](bool Shift) { Host->Perform(WM_KEYDOWN, VK_TAB, 0); (void)Shift; };
        Tab(false);
        EXPECT_TRUE(Data()->SelectedItem()->IsLink());
        Tab(false);
        EXPECT_EQ(Data()->SelectedItem(), Input(1));
        // Space is pressed twice on purpose: if it toggled, as Click does on a checked radio
        // button, the second press would uncheck the item again.
        vexa_test::PressKey(VK_SPACE, {}, Host);
        vexa_test::PressKey(VK_SPACE, {}, Host);
        EXPECT_TRUE(Input(1)->Checked()) << "Space checks a radio button, it never unchecks";
        // The focus list is the check box, the link and the two radio buttons. From the first
        // radio button this key goes to the second, the last entry, and the next one wraps round
        // to the check box.
        Tab(false);
        Tab(false);
        EXPECT_EQ(Data()->SelectedItem(), Input(0)) << "from the last entry to the first";
        vexa_test::ClickAt(Host, CentreOf(Input(2)));
        EXPECT_TRUE(Input(2)->Checked());
        EXPECT_FALSE(Input(1)->Checked()) << "one of a group";
    });
}

// A handler may answer a check by showing another text (more options, fewer): the
// item that was clicked, or toggled with Space, is gone from the new document, and
// nothing of it is touched after the handler.
TEST_F(HTMLInputsTest, AHandlerMayReplaceTheTextWhileAnItemIsChecked) {
    const String Short = "<input type=checkbox name=more> Show more";
    const String Long = "<input type=checkbox name=more checked=true> Show more<br>and <b>more</b>";
    // This takes the place of the fixture's handler, so Checked stays empty here. The state is
    // read into More before SetText, which destroys Item. The checked=true in the long text does
    // not call the handler again, since parsing sets states without events.
    Render()->SetOnInputItemChecked([&](TObject*, TVexaHTMLInputItem* Item) {
        const bool More = Item->Checked();
        Host->SetText(More ? Long : Short);
    });
    WhileShown([&] {
        Show(Short);
        vexa_test::ClickAt(Host, CentreOf(Input(0)));
        EXPECT_EQ(Host->Text(), Long);
        ASSERT_EQ(ItemsOf<TVexaHTMLInputItem>().size(), 1u);
        EXPECT_TRUE(Input(0)->Checked());
        Paint();
        // Space acts on the selected item, and the item the click landed on went with the short
        // text, so the new document's box is selected by hand.
        Data()->SetSelectedItem(Input(0));
        Host->SetFocus();
        vexa_test::PressKey(VK_SPACE, {}, Host);
        EXPECT_EQ(Host->Text(), Short);
        EXPECT_FALSE(Input(0)->Checked());
    });
}

// ---- control items -----------------------------------------------------------------------------

TEST_F(HTMLInputsTest, AnEditTagEmbedsAHiddenConfiguredEdit) {
    // Set without painting, unlike Show, so that the edit can be seen in its hidden state just
    // after parsing.
    Host->SetText("Password: <control vclclass=\"TEdit\" PasswordChar=\"*\" width=100 height=18 tag=1> ok");
    ASSERT_EQ(ItemsOf<TVexaHTMLControlItem>().size(), 1u);
    auto* Edit = ControlOf<TEdit>(0);
    ASSERT_NE(Edit, nullptr);
    EXPECT_FALSE(Edit->Visible()) << "hidden until painted";
    EXPECT_EQ(Edit->Parent(), Host) << "on the windowed host";
    // No component owns the control; the document it was made for frees it, as the last test
    // checks. Its parent only gives it a window to live in.
    EXPECT_EQ(Edit->Owner(), nullptr);
    EXPECT_EQ(Edit->Width(), 100);
    EXPECT_EQ(Edit->Height(), 18);
    EXPECT_EQ(Edit->PasswordChar(), U'*');
    EXPECT_EQ(Edit->Tag(), 1);
    EXPECT_FALSE(Edit->TabStop());
    EXPECT_EQ(ControlItem(0)->FWidth, 100);
    EXPECT_EQ(ControlItem(0)->FHeight, 18);
    EXPECT_EQ(Created, std::vector<TControl*>{Edit});
    EXPECT_EQ(Data()->ControlsArray().back(), ControlItem(0));

    Host->SetText("a <control vclclass=\"TNoSuchClass\"> <control> <control vclclass=tedit> b");
    ASSERT_EQ(ItemsOf<TVexaHTMLControlItem>().size(), 1u) << "unknown classes are ignored; the lookup ignores case";
    EXPECT_NE(ControlOf<TEdit>(0), nullptr);
}

TEST_F(HTMLInputsTest, ControlSizeRules) {
    struct Case {
        const char* Markup;
        int Width, Height;   // -1: the default height rule (|DefaultHeight| + 2)
    };
    // A missing, unreadable or out-of-range size falls back to its own default, and each dimension
    // is judged alone: width=wide still leaves height=30 in force. An input tag differs, since
    // there an unreadable width drops the height as well.
    const Case Cases[] = {
        {"<control vclclass=TMemo>", 50, -1},
        {"<control vclclass=TMemo width=120>", 120, -1},
        {"<control vclclass=TMemo height=40>", 50, 40},
        {"<control vclclass=TMemo width=40000 height=0>", 50, -1},
        {"<control vclclass=TMemo width=wide height=30>", 50, 30},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Markup);
        Host->SetText(C.Markup);
        // For a default height of -15 the rule gives 15 + 2 = 17, the figure the test of preparing
        // again expects after setting a font of that height.
        const int Height = C.Height < 0 ? std::abs(Data()->DefaultHeight()) + 2 : C.Height;
        EXPECT_EQ(ControlItem(0)->FWidth, C.Width);
        EXPECT_EQ(ControlItem(0)->FHeight, Height);
        EXPECT_EQ(ControlItem(0)->Control()->Width(), C.Width);
        EXPECT_EQ(ControlItem(0)->Control()->Height(), Height);
    }
}

TEST_F(HTMLInputsTest, AttributesSetPublishedPropertiesByKind) {
    Host->SetText("<control vclclass=\"TProgressBar\" width=280 height=18 min=0 max=16 position=#4 "
                  "state=pbsPaused barcolor=clRed nosuchprop=1 tag=$10>"
                  "<control vclclass=TEdit color=clRed text='Hello there' enabled=false alignment=taCenter>"
                  "<control vclclass=TComboBox style=csDropDownList items=\"Red,Green,Blue\" itemindex=1>"
                  "<control vclclass=TDateTimePicker date=46000.5 anchors=\"akLeft,akBottom\">");
    auto* Bar = ControlOf<TProgressBar>(0);
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->Min(), 0);
    EXPECT_EQ(Bar->Max(), 16);
    EXPECT_EQ(Bar->Position(), 4) << "a leading # is dropped";
    EXPECT_EQ(Bar->State(), pbsPaused);
    EXPECT_EQ(Bar->BarColor(), clRed);
    // The $ marks a hexadecimal number, so $10 is 16.
    EXPECT_EQ(Bar->Tag(), 16);
    auto* Edit = ControlOf<TEdit>(1);
    EXPECT_EQ(Edit->Color(), clRed);
    EXPECT_EQ(Edit->Text(), "Hello there");
    EXPECT_FALSE(Edit->Enabled());
    EXPECT_EQ(Edit->Alignment(), taCenter);
    auto* Combo = ControlOf<TComboBox>(2);
    EXPECT_EQ(Combo->Style(), csDropDownList);
    EXPECT_EQ(Combo->Items()->Count(), 3);
    // The index counts from 0, so itemindex=1 picks the second of the three entries split at the
    // commas.
    EXPECT_EQ(Combo->Text(), "Green");
    auto* Picker = ControlOf<TDateTimePicker>(3);
    // The half day in 46000.5 is a time of day, which the picker cuts off.
    EXPECT_DOUBLE_EQ(Picker->Date(), 46000.0) << "a date picker keeps the date part";
    EXPECT_EQ(Picker->Anchors(), (TAnchors{akLeft, akBottom}));
}

TEST_F(HTMLInputsTest, ABadValueIsSkippedAloneAndTheRestApplies) {
    // Good entries stand behind bad ones: max follows an unreadable min, and tag and step come
    // after four failures. A bad value that ended the reading would leave them unset.
    Host->SetText("<control vclclass=TProgressBar min=ten max=16 state=pbsNoSuch position=clNoSuch "
                  "anchors=akNowhere tag=7 step=\"2\">");
    auto* Bar = ControlOf<TProgressBar>(0);
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->Min(), 0);
    EXPECT_EQ(Bar->Max(), 16);
    EXPECT_EQ(Bar->State(), pbsNormal);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Bar->Tag(), 7);
    EXPECT_EQ(Bar->Step(), 2);
}

TEST_F(HTMLInputsTest, RegeneratedMarkupOfControlsShowsCurrentValues) {
    // Unknown names such as nosuch are left out when the markup is regenerated, while tag=0 is
    // written although 0 is the default, because the tag gave it. The text comes from the live
    // control, hence "typed" and not "a".
    Host->SetText("<control vclclass=TEdit width=80 passwordchar=* color=clRed tag=0 nosuch=1 text=a>");
    ControlOf<TEdit>(0)->SetText("typed");
    EXPECT_EQ(ControlItem(0)->GetMarkup(),
              "<control vclclass=\"TEdit\" width=\"80\" passwordchar=\"*\" color=\"clRed\" tag=\"0\" text=\"typed\" >");
    // An item built directly on the document has no control, and so no markup to give.
    TVexaHTMLControlItem Without(Data());
    EXPECT_EQ(Without.GetMarkup(), "");
}

// The item's attribute list reads as the tag gave it: every entry as written (names in
// lower case; quotes, repeats and unknown names kept), or the list a tag handler left, objects and all;
// preparing the text again gives the same list.
TEST_F(HTMLInputsTest, AControlItemsListHoldsTheTagsEntriesAsGiven) {
    const String Markup = "<control vclclass=\"TEdit\" PasswordChar='*' width=100 tag=1 TAG=2 nosuch=a>";
    // Each entry ends with a carriage return and line feed. TAG=2 is put in lower case but not
    // merged with tag=1, so both stay in the list.
    const String Written = "vclclass=\"TEdit\"\r\npasswordchar='*'\r\nwidth=100\r\ntag=1\r\ntag=2\r\nnosuch=a\r\n";
    Host->SetText(Markup);
    EXPECT_EQ(ControlItem(0)->ControlPropList()->Text(), Written);
    Host->Prepare();
    EXPECT_EQ(ControlItem(0)->ControlPropList()->Text(), Written) << "after preparing the same text again";
    EXPECT_EQ(TVexaHTMLControlItem(Data()).ControlPropList()->Count(), 0);

    TObject Marker;
    bool WithObject = false;
    Render()->SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*&, TStringList*& Params, bool, bool) {
        // Params may be null, so it is tested before an entry is added.
        if (Tag != "control" || !Params) return;
        Params->Add("added=1");
        if (WithObject) Params->AddObject("marked=2", &Marker);
    });
    for (bool Object : {false, true}) {
        SCOPED_TRACE(Object ? "an entry with an object" : "plain entries");
        WithObject = Object;
        // One trailing space or two makes each text differ from the one before it, so it is parsed
        // anew and the handler gets to add its entries.
        Host->SetText(Markup + (Object ? "  " : " "));
        const TStringList* List = ControlItem(0)->ControlPropList();
        EXPECT_EQ(List->Text(), Written + "added=1\r\n" + (Object ? "marked=2\r\n" : ""));
        if (Object) EXPECT_EQ(List->Objects(List->Count() - 1), &Marker);
        EXPECT_EQ(ControlOf<TEdit>(0)->Width(), 100);
    }
}

TEST_F(HTMLInputsTest, TypingIntoAnEmbeddedEditChangesItsText) {
    Show("Name: <control vclclass=TEdit width=120 height=20>");
    auto* Edit = ControlOf<TEdit>(0);
    WhileShown([&] {
        // The edit must be painted to become visible, and only then can it take the click that
        // precedes the typing.
        Paint();
        ASSERT_TRUE(Edit->Visible());
        vexa_test::ClickAt(Edit, TPoint(5, 5));
        vexa_test::TypeText("Ada", Edit);
        EXPECT_EQ(Edit->Text(), "Ada");
    });
}

TEST_F(HTMLInputsTest, EmbeddedControlsFollowTheText) {
    Host->SetBorderOffset(TPoint(3, 3));
    Host->Padding()->SetLeft(2);
    Host->Padding()->SetTop(1);
    Show("Some words before the box <control vclclass=TEdit width=60 height=18>");
    TControl* Edit = ControlItem(0)->Control();
    const TVexaHTMLItem* Item = ControlItem(0);
    EXPECT_TRUE(Edit->Visible());
    // Left() is the item's right end, so the width is taken off before the border offset of 3 and
    // the left padding of 2 are added. An item of width 60 ending at 200 puts the edit at 200 - 60
    // + 3 + 2 = 145.
    EXPECT_EQ(Edit->Left(), Item->Left() - Item->FWidth + 3 + 2);
    EXPECT_EQ(Edit->Top(), Item->Top() + 3 + 1);
    const int WideTop = Edit->Top();

    // Narrower: the text wraps and the control moves down with it, the same object.
    Host->SetWidth(120);
    Host->Prepare();
    Paint();
    EXPECT_EQ(ControlItem(0)->Control(), Edit);
    EXPECT_GT(Edit->Top(), WideTop);

    // Scrolled out of the visible area: hidden.
    TBitmap Bmp(Host->Width(), 10);
    // The last rectangle is the part of the text in view, here one pixel high. The edit has
    // wrapped to a lower line by now, so this drawing has to hide it.
    Render()->DrawText(Bmp.Canvas(), TPoint(0, 0), TRect(0, 0, Host->Width(), 10), clNone, TRect(0, 0, 200, 1));
    EXPECT_FALSE(Edit->Visible());
}

// A run before a control of its line is painted on its own height from the line's top;
// the pointer finds it there, not on the line's bottom where nothing is drawn.
TEST_F(HTMLInputsTest, ARunBeforeAControlIsHitWhereItIsPainted) {
    Show("<a href=\"go\">Go there</a> <control vclclass=TEdit width=60 height=40>");
    const TVexaHTMLItem* Link = nullptr;
    for (TVexaHTMLItem* Item : Data()->Items())
        if (Item->IsLink()) Link = Item;
    ASSERT_NE(Link, nullptr);
    const int W = Host->Width(), H = 60;
    TBitmap Bmp(W, H);
    Bmp.Canvas()->Brush()->SetColor(clWhite);
    Bmp.Canvas()->FillRect(TRect(0, 0, W, H));
    Render()->DrawText(Bmp.Canvas(), TPoint(0, 0), TRect(0, 0, W, H), clNone, TRect(0, 0, W, H));
    int InkTop = H, InkBottom = -1;
    // Finds the top and bottom rows holding anything but white. The columns stop at the link's
    // right end, so whatever is drawn for the edit does not count.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < Link->Left(); ++X)
            if (Bmp.GetPixel(X, Y) != clWhite) {
                InkTop = std::min(InkTop, Y);
                InkBottom = std::max(InkBottom, Y);
            }
    ASSERT_LT(InkBottom, 30) << "the link's text sits at the top of its 40-pixel line";
    String Href;
    const int X = Link->Left() - Link->FWidth / 2;
    EXPECT_TRUE(Render()->IsCursorOverLink(TPoint(X, (InkTop + InkBottom) / 2), TPoint(0, 0), TRect(0, 0, W, H), Href));
    EXPECT_EQ(Href, "go");
    // Row 38 is still inside the 40-pixel line but below the link's text, so the same x no longer
    // hits the link.
    EXPECT_FALSE(Render()->IsCursorOverLink(TPoint(X, 38), TPoint(0, 0), TRect(0, 0, W, H), Href));
    // The control's own item is found where the control stands.
    EXPECT_EQ(Render()->ItemAt(TPoint(ControlItem(0)->Left() - 30, 5), TPoint(0, 0), TRect(0, 0, W, H)), ControlItem(0));
}

// ---- preparing again ----------------------------------------------------------------------------

TEST_F(HTMLInputsTest, PreparingTheSameTextAgainKeepsControlsAndStates) {
    const String Text = "<input type=checkbox name=c> <input type=radio name=r checked=1><input type=radio name=r>"
                        "<control vclclass=TEdit width=100 tag=3><control vclclass=TComboBox items=a,b>";
    Show(Text);
    auto* Edit = ControlOf<TEdit>(0);
    auto* Combo = ControlOf<TComboBox>(1);
    ASSERT_EQ(Created.size(), 2u);
    Edit->SetText("typed");
    Combo->SetItemIndex(1);
    Input(0)->SetChecked(true);
    Input(2)->SetChecked(true);
    Input(0)->SetValue("v");
    // Two steps from no selection reach the second entry of the focus list, the first radio
    // button, which is the entry compared after the text has been prepared again.
    Render()->SelectNextSuitableItem();
    Render()->SelectNextSuitableItem();
    TVexaHTMLItem* Selected = Data()->SelectedItem();
    // Counted while both controls exist: a control made anew without freeing the old one would
    // raise this number.
    const size_t Components = LiveComponentCount();

    // A new width, a new font and new options prepare the same text again.
    Host->SetWidth(200);
    Host->Prepare();
    Host->Font()->SetHeight(-15);
    Host->Prepare();
    Host->Options()->SetLineGap(2);
    // No call of Prepare follows the new line gap; the checks below must hold after painting
    // alone.
    Paint();
    EXPECT_EQ(Created.size(), 2u) << "no control made anew";
    EXPECT_EQ(ControlOf<TEdit>(0), Edit);
    EXPECT_EQ(Edit->Text(), "typed");
    EXPECT_EQ(ControlOf<TComboBox>(1), Combo);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Height(), 17) << "the default height follows the new font";
    EXPECT_TRUE(Input(0)->Checked());
    EXPECT_EQ(Input(0)->Value(), "v");
    // The markup says checked=1 for this button, yet it stays unchecked: for the same text, the
    // state set since then wins over the tag.
    EXPECT_FALSE(Input(1)->Checked());
    EXPECT_TRUE(Input(2)->Checked());
    EXPECT_EQ(Data()->ControlsArray().at(1), Data()->SelectedItem()) << "the focus stays on its item";
    (void)Selected;
    EXPECT_EQ(LiveComponentCount(), Components);

    // A changed text builds everything anew and frees the old controls.
    Show(Text + " ");
    EXPECT_EQ(Created.size(), 4u);
    EXPECT_EQ(ControlOf<TEdit>(0)->Text(), "");
    EXPECT_FALSE(Input(0)->Checked());
    EXPECT_TRUE(Input(1)->Checked());
    EXPECT_EQ(LiveComponentCount(), Components);
}

// A text prepared again and again reads each tag as the first time did: what a handler
// changed in a tag's list, a parse that failed half way or a changed value is not
// carried over from one preparation to the next.
TEST_F(HTMLInputsTest, PreparingTheSameTextAgainReadsItsTagsAfresh) {
    const String Text = "<a href=\"x  y\">go</a> <control vclclass=TEdit width=100 tag=3> <font color=red>r</font>";
    // Width is the one value that varies between the rounds. It is checked both in the attribute
    // list and on the control, so a list and a control that disagree are noticed.
    auto Check = [&](int Width) {
        ASSERT_EQ(ItemsOf<TVexaHTMLControlItem>().size(), 1u);
        EXPECT_EQ(ControlItem(0)->ControlPropList()->Text(), "vclclass=TEdit\r\nwidth=" + std::to_string(Width) + "\r\ntag=3\r\n");
        EXPECT_EQ(ControlItem(0)->Control()->Width(), Width);
        EXPECT_EQ(ControlItem(0)->Control()->Tag(), 3);
        // The two spaces inside the quoted address come out as one.
        EXPECT_EQ(Data()->ControlsArray().front()->LinkRef(), "x y");
    };
    Host->SetText(Text);
    for (int Round = 0; Round < 3; ++Round) {
        SCOPED_TRACE(Round);
        Host->Prepare();
        Check(100);
    }
    // Alters only lists that have a width entry, which in this text is the edit's tag.
    TVexaHTMLTagFoundEvent Narrower = [](TObject*, String&, TVexaHTMLItem*&, TStringList*& Params, bool, bool) {
        if (Params && Params->IndexOfName("width") >= 0) Params->SetValues("width", "60");
    };
    Render()->SetOnTagFound(Narrower);
    Host->Prepare();
    Check(60);
    Render()->SetOnTagFound(nullptr);
    // With the handler gone the width must be 100 again, which shows that the change to 60 was
    // made to that one preparation's list and not to what the next one reads.
    Host->Prepare();
    Check(100);

    Render()->SetOnTagFound([](TObject*, String& Tag, TVexaHTMLItem*&, TStringList*&, bool, bool) {
        // Thrown in the middle of the text, after the link has been read, so an empty document
        // shows that the items made before the failure are dropped too.
        if (Tag == "control") throw Exception("no controls now");
    });
    Host->Prepare();
    EXPECT_EQ(Data()->ItemCount(), 0) << "a parse that fails leaves an empty document";
    Render()->SetOnTagFound(nullptr);
    for (int Round = 0; Round < 3; ++Round) {
        SCOPED_TRACE(Round);
        Host->Prepare();
        Check(100);
    }

    String Wider = Text;
    // The digits 100 occur once in the text, in the edit's width, so nothing else changes.
    Wider.replace(Wider.find("100"), 3, "140");
    Host->SetText(Wider);
    Check(140);
}

namespace {

// Hears when a component goes.
class TProbe : public TComponent {
public:
    TProbe() : TComponent(nullptr) {}
    bool Gone = false;

protected:
    // Does not look at which component is going, so a probe should be registered with one
    // component only.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) Gone = true;
    }
};

} // namespace

TEST_F(HTMLInputsTest, ControlsAreFreedWithTheirDocumentAndMayGoFirst) {
    // One control is embedded and dropped before counting, so anything a first use might leave
    // behind is already in Before.
    Show("<control vclclass=TEdit>");
    Show("none");
    const size_t Before = LiveComponentCount();
    Show("<control vclclass=TEdit><control vclclass=TButton caption=Go>");
    EXPECT_EQ(LiveComponentCount(), Before + 2);
    // A control freed by the program first is forgotten, not freed again.
    delete ControlItem(0)->Control();
    EXPECT_EQ(ControlItem(0)->Control(), nullptr);
    // Only the deleted edit has to be made again; with the button still there the count returns to
    // two above Before.
    Host->Prepare();   // the same text: the lost control is made anew
    EXPECT_NE(ControlItem(0)->Control(), nullptr);
    EXPECT_EQ(LiveComponentCount(), Before + 2);
    Show("no controls");
    EXPECT_EQ(LiveComponentCount(), Before);
    Show("<control vclclass=TEdit>");
    // Declared before the form is freed and alive until the test ends, so it is there to receive
    // the notification. After the reset Host points to a freed control and must not be used.
    TProbe Probe;
    ControlItem(0)->Control()->FreeNotification(&Probe);
    Form.reset();   // the form frees the host, its render and the embedded edit
    EXPECT_TRUE(Probe.Gone);
}
