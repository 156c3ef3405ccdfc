// The markup panel: bevel and border offsets in painting, hit tests and automatic
// size, alignment, plain-text mode, storage links, Tab, and the embedded controls
// that live on it and follow its text; pictures under the system and a dark style.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

// Builds a form with one markup panel on it afresh for each test. The form owns the panel, so the
// raw Panel pointer is valid as long as Form is. Tests set a caption, call Paint to have the
// embedded controls placed, then look up the parsed items with Find and Control and compare them
// with what is on the form. Focus and input are tested inside WhileShown, where the form is really
// on screen.
class HTMLPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(460);
        Form->SetClientHeight(320);
        Panel = new TVexaTaskHTMLPanel(Form.get());
        Panel->SetBounds(10, 10, 400, 200);
        Panel->SetParent(Form.get());
        Panel->Font()->SetName("Tahoma");
        Panel->Font()->SetHeight(-11);
        // Set before a test assigns a caption, so that Created records the controls made from
        // markup. A size that stays at 1 later proves that a control was reused and not made
        // again.
        Panel->SetOnControlCreated([this](TObject* Sender, TControl* Control) {
            EXPECT_EQ(Sender, Panel);
            Created.push_back(Control);
        });
    }
    TVexaHTMLData* Data() const { return Panel->Render()->Data(); }
    // N counts items of the given kind alone, because && evaluates N-- only after the kind has
    // matched. With N = 1 the first match turns N into 0 and is passed over, and the second is
    // returned. The result is null when there are not enough items of that kind.
    TVexaHTMLItem* Find(TVexaHTMLItemType Kind, size_t N = 0) const {
        for (TVexaHTMLItem* Item : Data()->Items())
            if (Item->ItemType() == Kind && N-- == 0) return Item;
        return nullptr;
    }
    // N counts control items in markup order, whatever class they embed. The dynamic_cast passes a
    // null from Find through, so a missing item gives null here and does not crash.
    TControl* Control(size_t N = 0) const {
        auto* Item = dynamic_cast<TVexaHTMLControlItem*>(Find(hitControl, N));
        return Item ? Item->Control() : nullptr;
    }
    // A push button below the panel, after it in the form's tab order.
    TButton* ButtonBelow() {
        auto* Button = new TButton(Form.get());
        Button->SetBounds(10, 250, 75, 25);
        Button->SetParent(Form.get());
        return Button;
    }
    // The bitmap is thrown away; what counts is the side effect, since painting is what puts the
    // embedded controls at their places in the text and shows or hides them.
    void Paint() {
        TBitmap Bmp;
        vexa_test::RenderControl(Panel, Bmp);
    }
    // Runs Action while the form is shown modally. The callback has to be registered first,
    // because ShowModal returns only once a modal result is set. A failed ASSERT inside Action
    // leaves just that lambda, so the result is still set and the test does not hang.
    void WhileShown(std::function<void()> Action) {
        vexa_test::WhenModal([&](TCustomForm* Shown) {
            Action();
            Shown->SetModalResult(mrOk);
        });
        Form->ShowModal();
    }

    std::unique_ptr<TForm> Form;
    TVexaTaskHTMLPanel* Panel = nullptr;
    std::vector<TControl*> Created;
};

} // namespace

TEST_F(HTMLPanelTest, BevelsAndBorderOffsetTheMarkup) {
    Panel->SetAlignment(taLeftJustify);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBevelWidth(1);
    Panel->SetBorderWidth(2);
    // One outer bevel pixel and two border pixels make the offset of 3 expected on each side
    // below.
    Panel->SetCaption("Go <a href=target>there</a> <control vclclass=TEdit width=60 height=18>");
    Paint();
    TRect R;
    Panel->GetTextRect(R);
    EXPECT_EQ(R.Left, 3);
    EXPECT_EQ(R.Top, 3);
    EXPECT_EQ(Panel->GetBorderOffset(), TPoint(3, 3));

    // The embedded edit sits at the border and padding offset plus its place in the text.
    Panel->Padding()->SetLeft(4);
    Panel->Padding()->SetTop(2);
    Paint();
    const TVexaHTMLItem* Item = Find(hitControl);
    ASSERT_NE(Control(), nullptr);
    EXPECT_EQ(Control()->Parent(), Panel);
    // Left() of an item is its right edge within the text, so the width is taken off to get the
    // left edge. An item with Left() 100 and width 60 starts at 3 + 4 + 100 - 60 = 47 in the
    // panel.
    EXPECT_EQ(Control()->Left(), 3 + 4 + Item->Left() - Item->FWidth);
    EXPECT_EQ(Control()->Top(), 3 + 2 + Item->Top());
    EXPECT_TRUE(Control()->Visible());

    // A click on the link is found 3 + 4 pixels in, and reported with the panel as Sender.
    String Clicked;
    TObject* ClickSender = nullptr;
    Panel->SetOnLinkClick([&](TObject* Sender, const String& HRef) {
        ClickSender = Sender;
        Clicked = HRef;
    });
    int PlainClicks = 0;
    Panel->SetOnClick([&](TObject*) { ++PlainClicks; });
    const TVexaHTMLItem* Link = nullptr;
    // Takes the last link item; the caption holds a single one-word link, so that is the word
    // itself.
    for (TVexaHTMLItem* I : Data()->Items())
        if (I->IsLink()) Link = I;
    ASSERT_NE(Link, nullptr);
    WhileShown([&] {
        // Aims at the middle of the link: half its width back from its right edge and half its
        // height down from its top, shifted by the border and padding.
        vexa_test::ClickAt(Panel, TPoint(3 + 4 + Link->Left() - Link->FWidth / 2,
                                         3 + 2 + Link->Top() + Link->FHeight / 2));
    });
    EXPECT_EQ(Clicked, "target");
    EXPECT_EQ(ClickSender, Panel);
    // The click went to the link handler alone; the panel's ordinary OnClick must not fire as
    // well.
    EXPECT_EQ(PlainClicks, 0);

    // Automatic size: the text plus 2 x 3 pixels plus the padding.
    Panel->SetCaption("Hello <b>world</b>");
    Panel->Padding()->SetRight(1);
    Panel->Padding()->SetBottom(5);
    Panel->SetAutoSize(true);
    const TSize Text = Data()->TextSize();
    // The left padding of 4 and top padding of 2 set earlier still apply. A text 60 pixels wide
    // would give 60 + 6 + 4 + 1 = 71. No Paint comes between, so switching automatic size on has
    // to resize the panel at once.
    EXPECT_EQ(Panel->Width(), Text.cx + 6 + 4 + 1);
    EXPECT_EQ(Panel->Height(), Text.cy + 6 + 2 + 5);
}

TEST_F(HTMLPanelTest, TheDefaultAlignmentCentresTheBlock) {
    EXPECT_EQ(Panel->Alignment(), taCenter);
    Panel->SetCaption("centred");
    TRect R;
    Panel->GetTextRect(R);
    const int CX = Data()->TextSize().cx;
    // Integer division drops the odd pixel: a client width of 400 and a text of 41 put the left
    // edge at 179.
    EXPECT_EQ(R.Left, (Panel->ClientWidth() - CX) / 2);
    EXPECT_EQ(R.Width(), CX);
    Panel->SetAlignment(taRightJustify);
    Panel->GetTextRect(R);
    EXPECT_EQ(R.Right, Panel->ClientWidth() - 1) << "inside the one-pixel bevel";
}

TEST_F(HTMLPanelTest, WithoutShowCaptionOnlyThePanelIsPainted) {
    Panel->SetCaption("<b>Some bold text</b>");
    TBitmap WithText, Without, Plain;
    vexa_test::RenderControl(Panel, WithText);
    Panel->SetShowCaption(false);
    vexa_test::RenderControl(Panel, Without);
    // A panel without a caption serves as the expected picture. It needs the same size as the
    // markup panel, because the pictures are compared pixel by pixel over the first one's extent.
    TPanel Reference(nullptr);
    Reference.SetBounds(0, 0, Panel->Width(), Panel->Height());
    Reference.SetParent(Form.get());
    vexa_test::RenderControl(&Reference, Plain);
    auto Differs = [](TBitmap& A, TBitmap& B) {
        for (int Y = 0; Y < A.Height(); ++Y)
            for (int X = 0; X < A.Width(); ++X)
                if (A.GetPixel(X, Y) != B.GetPixel(X, Y)) return true;
        return false;
    };
    // Shows that the caption really changes pixels; without this the equality below would also
    // hold if the text were never painted.
    EXPECT_TRUE(Differs(WithText, Without));
    EXPECT_FALSE(Differs(Without, Plain));
}

TEST_F(HTMLPanelTest, PlainTextModeShowsTheCaptionAndHidesEmbeddedControls) {
    Panel->SetCaption("<control vclclass=TEdit width=80> tail");
    Paint();
    TControl* Edit = Control();
    ASSERT_NE(Edit, nullptr);
    EXPECT_TRUE(Edit->Visible());
    Panel->SetIsHTML(false);
    // Checked without a Paint in between: leaving markup mode has to hide the control immediately,
    // while showing it again below is checked after painting.
    EXPECT_FALSE(Edit->Visible());
    Panel->SetIsHTML(true);
    Paint();
    EXPECT_EQ(Control(), Edit) << "prepared again at once, the same control";
    EXPECT_TRUE(Edit->Visible());
    // Preparing the markup a second time must find the existing edit and not create another.
    EXPECT_EQ(Created.size(), 1u);
}

// Markup the panel does not show takes no input: a click where a check box was painted
// changes nothing, Tab does not walk the hidden items, and embedded controls are hidden.
// Shown again, the same items work as before.
TEST_F(HTMLPanelTest, MarkupThatIsNotShownTakesNoInput) {
    // Two independent ways to stop showing the markup, put behind one signature so that the same
    // steps run for both; true means shown.
    const std::pair<const char*, std::function<void(bool)>> Ways[] = {
        {"ShowCaption", [this](bool Shown) { Panel->SetShowCaption(Shown); }},
        {"IsHTML", [this](bool Shown) { Panel->SetIsHTML(Shown); }},
    };
    Panel->SetAlignment(taLeftJustify);
    Panel->SetCaption("Agree <input type=checkbox name=a> <control vclclass=TEdit width=60 height=18> end");
    int Checks = 0;
    Panel->Render()->SetOnInputItemChecked([&](TObject*, TVexaHTMLInputItem*) { ++Checks; });
    auto* Box = dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput));
    ASSERT_NE(Box, nullptr);
    for (const auto& [Name, Show] : Ways) {
        SCOPED_TRACE(Name);
        // Show is a structured binding, which C++17 lambdas cannot capture directly, so it is
        // copied into a capture of its own.
        WhileShown([&, Show = Show] {
            Paint();
            const TRect Text = Data()->Rect();
            // Worked out while the markup is shown and then used for both clicks, so the hidden
            // and the visible case are tried at the same point. As Left() is the item's right
            // edge, half the width is taken off.
            const TPoint Centre(Text.Left + Box->Left() - Box->FWidth / 2, Text.Top + Box->Top() + Box->FHeight / 2);
            // The state is remembered because it differs per round: the ShowCaption round ends
            // with the box checked, so the IsHTML round starts checked and ends unchecked.
            const bool Was = Box->Checked();
            // The handler has already counted the visible click of the previous round.
            Checks = 0;
            Show(false);
            Paint();
            EXPECT_FALSE(Control()->Visible());
            vexa_test::ClickAt(Panel, Centre);
            EXPECT_EQ(Box->Checked(), Was);
            EXPECT_EQ(Checks, 0);
            // A zero answer to CM_WANTSPECIALKEY means the control does not claim the key, which
            // leaves Tab to the form's own navigation.
            EXPECT_FALSE(Panel->Perform(CM_WANTSPECIALKEY, VK_TAB, 0)) << "Tab goes on to the form";

            Show(true);
            Paint();
            EXPECT_TRUE(Control()->Visible());
            vexa_test::ClickAt(Panel, Centre);
            EXPECT_NE(Box->Checked(), Was);
            EXPECT_EQ(Checks, 1);
        });
    }
}

TEST_F(HTMLPanelTest, LinksNamedLikeStorageItemsShowThoseItems) {
    TVexaHTMLStorage Storage(Form.get());
    Storage.Items()->Add()->Lines()->SetText("<a href=second>next</a>");
    Storage.Items()->Add()->Lines()->SetText("second page");
    // The name is what ties the link to the item: href "second" matches the item at index 1.
    Storage.Items()->Items(1)->SetName("second");
    Panel->SetStorage(&Storage);
    String Clicked;
    Panel->SetOnLinkClick([&](TObject*, const String& HRef) { Clicked = HRef; });
    // Raised directly and not by a mouse click, so the form need not be shown and the markup need
    // not be painted.
    Panel->TriggerLinkClickEvent(Panel, "second");
    EXPECT_EQ(Panel->StorageItemIndex(), 1);
    EXPECT_EQ(Clicked, "") << "consumed by the switch";
    Panel->SetCheckStorageLinks(false);
    // The same link again, now with the storage lookup off, so the name match is ignored and the
    // handler gets it.
    Panel->TriggerLinkClickEvent(Panel, "second");
    EXPECT_EQ(Clicked, "second");
}

TEST_F(HTMLPanelTest, EmbeddedControlsFollowTheTextAndKeepWhatWasTyped) {
    Panel->SetAlignment(taLeftJustify);
    Panel->SetCaption("Your name, please, in the box that follows: <control vclclass=TEdit width=90 height=20> "
                      "<input type=checkbox name=keep> keep it");
    WhileShown([&] {
        Paint();
        auto* Edit = dynamic_cast<TEdit*>(Control());
        ASSERT_NE(Edit, nullptr);
        vexa_test::ClickAt(Edit, TPoint(4, 4));
        vexa_test::TypeText("Ada", Edit);
        ASSERT_EQ(Edit->Text(), "Ada");
        auto* Box = dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput));
        Box->SetChecked(true);
        // Taken at the full width of 400, as the base for the comparison after narrowing.
        const int Top = Edit->Top();

        // Narrower: the text wraps, the edit moves down with it and keeps its text.
        Panel->SetWidth(180);
        Paint();
        EXPECT_EQ(Control(), Edit);
        EXPECT_GT(Edit->Top(), Top);
        EXPECT_EQ(Edit->Text(), "Ada");

        // Another style prepares the text again: still the same edit and check state.
        ASSERT_TRUE(TStyleManager::TrySetStyle("Carbon", false));
        Paint();
        // The style applies to the whole application, so it is put back before the checks, where
        // no failing ASSERT can skip it and leave later tests under Carbon.
        TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
        EXPECT_EQ(Control(), Edit);
        EXPECT_EQ(Edit->Text(), "Ada");
        // Looked up anew instead of through Box, because preparing the text again may replace the
        // item objects. The state must survive either way.
        EXPECT_TRUE(dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput))->Checked());
        EXPECT_EQ(Created.size(), 1u);

        // Clipped below the panel: hidden.
        Panel->SetHeight(Edit->Top() - 1);
        // The panel now ends one pixel above the edit's top: with the edit at 40 the height is 39,
        // so no row of the edit is inside.
        Paint();
        EXPECT_FALSE(Edit->Visible());
    });
}

TEST_F(HTMLPanelTest, TabMovesAmongTheItemsThenLeavesThePanel) {
    // Here the panel itself is made a tab stop and focused directly; entering it through the
    // form's tab order without that is tested further down.
    Panel->SetTabStop(true);
    auto* After = ButtonBelow();
    Panel->SetCaption("<input type=checkbox name=a> a <input type=checkbox name=b> b");
    WhileShown([&] {
        Paint();
        Panel->SetFocus();
        EXPECT_EQ(Data()->SelectedItem(), Find(hitInput, 0)) << "the focused panel shows its first item focused";
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(Data()->SelectedItem(), Find(hitInput, 1));
        // Space acts on the selected item, so checking the second box proves that the selection
        // and the keyboard target moved together.
        vexa_test::PressKey(VK_SPACE);
        EXPECT_TRUE(dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput, 1))->Checked());
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(After->Focused()) << "from the last item the form's tab order goes on";
    });
}

// Mixes controls that take the focus themselves with a check box that is painted by the panel. Tab
// has to hand over between the two kinds in both directions.
TEST_F(HTMLPanelTest, TabGoesOnFromInsideAnEmbeddedControl) {
    auto* After = ButtonBelow();
    Panel->SetCaption("<control vclclass=TEdit width=60> <control vclclass=TEdit width=60> "
                      "<input type=checkbox name=c> end");
    WhileShown([&] {
        Paint();
        auto* First = dynamic_cast<TEdit*>(Control(0));
        auto* Second = dynamic_cast<TEdit*>(Control(1));
        First->SetFocus();
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(Second->Focused()) << "embedded controls are no tab stops, yet Tab reaches them";
        // Typed without naming a target, so the text arrives only if the second edit really has
        // the keyboard focus.
        vexa_test::TypeText("x");
        EXPECT_EQ(Second->Text(), "x");
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(Data()->SelectedItem(), Find(hitInput));
        // A check box in the markup is no window of its own. The panel holds the focus and
        // SelectedItem tells which item the keys go to.
        EXPECT_TRUE(Panel->Focused()) << "the panel keeps the focus for the check box";
        vexa_test::PressKey(VK_SPACE);
        EXPECT_TRUE(dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput))->Checked());
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_TRUE(Second->Focused()) << "Shift+Tab goes back";
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_TRUE(First->Focused());
    });
}

// On an ordinary form the keyboard reaches the panel's items without the panel being
// made a tab stop: the form opens with the focus in the first field, Tab and Shift+Tab
// enter the panel at its first or last item, and a clicked check box takes the keyboard.
TEST_F(HTMLPanelTest, TheFormsTabOrderEntersThePanelAtItsItems) {
    auto* After = ButtonBelow();
    Panel->SetAlignment(taLeftJustify);
    Panel->SetCaption("<control vclclass=TEdit width=60 height=18> <input type=checkbox name=c> "
                      "<control vclclass=TProgressBar width=40 height=10> "
                      "<control vclclass=TEdit width=60 height=18> end");
    WhileShown([&] {
        auto* First = dynamic_cast<TEdit*>(Control(0));
        // Index 2, because the progress bar between the two edits is control 1.
        auto* Second = dynamic_cast<TEdit*>(Control(2));
        EXPECT_TRUE(First->Focused()) << "the form's first control is the panel's first field";
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(Panel->Focused());
        EXPECT_EQ(Data()->SelectedItem(), Find(hitInput));
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(Second->Focused()) << "the progress bar is passed by";
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(After->Focused());
        // Leaving the panel has to clear the selection, otherwise the check box would still count
        // as selected while the button has the focus.
        EXPECT_EQ(Data()->SelectedItem(), nullptr);
        // The button is last in the form's order, so Tab wraps round and enters the panel at its
        // first item.
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(First->Focused());
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_TRUE(After->Focused());
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_TRUE(Second->Focused());

        Paint();
        auto* Box = dynamic_cast<TVexaHTMLInputItem*>(Find(hitInput));
        const TRect Text = Data()->Rect();
        // Starts from the second edit having the focus, so the click has to move both the focus
        // and the selection to the check box.
        vexa_test::ClickAt(Panel, {Text.Left + Box->Left() - Box->FWidth / 2, Text.Top + Box->Top() + Box->FHeight / 2});
        EXPECT_TRUE(Box->Checked());
        EXPECT_TRUE(Panel->Focused()) << "the clicked check box has the keyboard";
        vexa_test::PressKey(VK_SPACE);
        EXPECT_FALSE(Box->Checked());
        // Tab goes on from the clicked box and not from the item last reached by keyboard, so the
        // next stop is the second edit.
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(Second->Focused());
    });
}

// A link reached by Tab is followed with Enter, as a click follows it; the form's
// default button keeps Enter everywhere else.
TEST_F(HTMLPanelTest, EnterFollowsTheLinkTabReached) {
    auto* Default = ButtonBelow();
    // Gives Enter a competing receiver; Pressed and Followed then show which of the two got each
    // key press.
    Default->SetDefault(true);
    int Pressed = 0;
    Default->SetOnClick([&](TObject*) { ++Pressed; });
    std::vector<String> Followed;
    Panel->SetOnLinkClick([&](TObject*, const String& HRef) { Followed.push_back(HRef); });
    Panel->SetAlignment(taLeftJustify);
    Panel->SetCaption("<input type=checkbox name=c> Read <a href=\"terms\">the terms</a> first");
    WhileShown([&] {
        Panel->SetFocus();
        EXPECT_EQ(Data()->SelectedItem(), Find(hitInput));
        vexa_test::PressKey(VK_RETURN);
        EXPECT_EQ(Pressed, 1) << "on a check box Enter is the default button's";
        EXPECT_TRUE(Followed.empty());
        Panel->SetFocus();
        // Focusing the panel selects the check box, its first item, so a single Tab is enough to
        // reach the link.
        vexa_test::PressKey(VK_TAB);
        ASSERT_NE(Data()->SelectedItem(), nullptr);
        EXPECT_TRUE(Data()->SelectedItem()->IsLink());
        vexa_test::PressKey(VK_RETURN);
        // Comparing the whole list also proves that the link was followed exactly once; the
        // unchanged Pressed below shows that the button did not receive this Enter too.
        EXPECT_EQ(Followed, std::vector<String>{"terms"});
        EXPECT_EQ(Pressed, 1);
    });
}

// ---- pictures -----------------------------------------------------------------------------------

namespace {

// Holds five control tags, and ShootPanel expects exactly that many child controls, so the two
// must be changed together. The check boxes and radio buttons are input items painted by the panel
// and do not count.
const char* const TemplateMarkup =
    "<b>Account</b><br>"
    "User name: <ind width=110 pos=abs><control vclclass=TEdit width=150 height=21 text=ada><br>"
    "Password: <ind width=110 pos=abs><control vclclass=TEdit PasswordChar=\"*\" width=150 height=21 "
    "text=secret><br>"
    "Colour: <ind width=110 pos=abs><control vclclass=TComboBox style=csDropDownList width=150 height=21 "
    "items=\"Red,Green,Blue\" itemindex=1><br>"
    "Start date: <ind width=110 pos=abs><control vclclass=TDateTimePicker width=150 height=21 date=46012><br>"
    "Progress: <ind width=110 pos=abs><control vclclass=TProgressBar width=150 height=16 max=10 position=6><br><br>"
    "<input type=checkbox name=news checked=true> Send me news "
    "<input type=checkbox name=terms> I accept the <a href=terms>terms</a><br>"
    "Plan: <input type=radio name=plan checked=1> Free <input type=radio name=plan> Pro "
    "<input type=radio name=plan> Team";

// Sets the style before the form is built, checks the layout, saves the picture and restores the
// system style. It returns void because ASSERT_TRUE needs that; if a style cannot be set only this
// call ends, and the caller still goes on to its next picture.
void ShootPanel(const String& Style, const String& Name) {
    ASSERT_TRUE(TStyleManager::TrySetStyle(Style, false));
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetClientWidth(420);
    Form->SetClientHeight(230);
    auto* Panel = new TVexaTaskHTMLPanel(Form.get());
    Panel->SetAlignment(taLeftJustify);
    Panel->SetBevelOuter(bvNone);
    Panel->Padding()->SetLeft(8);
    Panel->Padding()->SetTop(8);
    Panel->SetBounds(0, 0, 420, 230);
    Panel->Font()->SetName("Tahoma");
    Panel->Font()->SetHeight(-11);
    Panel->Options()->SetLineGap(4);
    Panel->SetParent(Form.get());
    Panel->SetCaption(TemplateMarkup);
    TBitmap Bmp;
    vexa_test::RenderControl(Panel, Bmp);   // places the controls
    // Nothing overlaps: the controls stand apart from each other and inside the panel.
    std::vector<TRect> Rects;
    for (int I = 0; I < Panel->ControlCount(); ++I) {
        TControl* C = Panel->Controls(I);
        EXPECT_TRUE(C->Visible()) << C->ClassName();
        const TRect R = C->BoundsRect();
        EXPECT_LE(R.Right, Panel->ClientWidth()) << C->ClassName();
        EXPECT_LE(R.Bottom, Panel->ClientHeight()) << C->ClassName();
        // Compares each control with those before it, so every pair is tested once: five controls
        // give 0 + 1 + 2 + 3 + 4 = 10 comparisons. The rectangle is added only afterwards, or it
        // would be found to overlap itself.
        for (const TRect& Other : Rects) EXPECT_FALSE(R.IntersectsWith(Other)) << C->ClassName();
        Rects.push_back(R);
    }
    // Without this count the loop would pass just as well if no control had been created.
    EXPECT_EQ(Rects.size(), 5u);
    vexa_test::SaveSnapshot(Panel, Name);
    // Comes after the snapshot, which has to be drawn in the requested style, and keeps that style
    // from reaching the tests that follow.
    TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
}

} // namespace

TEST(HTMLPanelScreens, TemplatePanelUnderTheSystemAndADarkStyle) {
    ShootPanel(TStyleManager::SystemStyleName, "markup-panel-windows");
    ShootPanel("Carbon", "markup-panel-carbon");
}
