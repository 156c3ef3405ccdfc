// The markup label: preparation rules, automatic size, padding, alignment, storage
// items and links, colours, cursor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DialogCtrlsTestSupport.h"
#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.Ctrls.h"

using namespace vcl;
using namespace vexa;
using namespace dialogctrls_test;

namespace {

// Fixture for the label tests: a 400 by 200 form and a 300 by 100 label that has no parent yet. A
// test calls Place when it wants the label on the form, then compares TextSize, TextRect and the
// Preparations count with what it set.
class HTMLLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(400);
        Form->SetClientHeight(200);
        Form->SetColor(clWindow);
        // The form owns the label and frees it, so the raw pointer must not outlive Form. No
        // parent is set here, which leaves each test free to choose what happens before the first
        // preparation.
        Label = new TVexaTaskHTMLLabel(Form.get());
        Label->SetBounds(10, 10, 300, 100);
        // Every parse meets the <b> tag once: a count of preparations.
        Label->SetOnTagFound([this](TObject*, String& Tag, TVexaHTMLItem*&, TStringList*&, bool aClosing, bool) {
            // Closing tags are skipped, so a caption with one bold pair adds one per parse. A
            // caption with two bold pairs would add two and upset the exact counts.
            if (Tag == "b" && !aClosing) ++Preparations;
        });
    }

    void Place() { Label->SetParent(Form.get()); }
    // Extent of the prepared markup without padding; tests add the padding themselves.
    TSize TextSize() const { return Label->Render()->Data()->TextSize(); }
    // The rectangle is in label coordinates with the padding already applied: left-aligned text
    // with the default padding starts at 1, not 0.
    TRect TextRect() const {
        TRect R;
        Label->GetTextRect(R);
        return R;
    }

    std::unique_ptr<TForm> Form;
    TVexaTaskHTMLLabel* Label = nullptr;
    int Preparations = 0;
};

} // namespace

TEST_F(HTMLLabelTest, PreparesOnlyWithAParentAndASize) {
    Label->SetCaption("<b>Hello</b> world");
    EXPECT_EQ(Preparations, 0);   // no parent yet
    // The width must go to zero before Place. At the original 300 the new parent would complete
    // the conditions and the count would already be 1.
    Label->SetWidth(0);
    Place();
    EXPECT_EQ(Preparations, 0);   // no width
    Label->SetWidth(300);
    EXPECT_EQ(Preparations, 1);
    EXPECT_GT(TextSize().cx, 0);
    Label->SetBounds(Label->Left(), Label->Top(), 300, 100);   // same size: nothing new
    EXPECT_EQ(Preparations, 1);
}

TEST_F(HTMLLabelTest, AutoSizeIsTheTextPlusThePadding) {
    Place();
    Label->SetAutoSize(true);
    Label->SetCaption("<b>Automatic</b> size of a label");
    EXPECT_EQ(Label->Padding()->Left(), 1);
    // The 2 is one pixel of padding on the left and one on the right.
    EXPECT_EQ(Label->Width(), TextSize().cx + 2);
    EXPECT_EQ(Label->Height(), TextSize().cy + 2);
    EXPECT_EQ(Preparations, 1);   // the resize does not prepare a second time

    Label->Padding()->SetLeft(5);
    Label->Padding()->SetTop(4);
    // Only the left and top padding changed, so the sums are 5 + 1 across and 4 + 1 down.
    EXPECT_EQ(Label->Width(), TextSize().cx + 6);
    EXPECT_EQ(Label->Height(), TextSize().cy + 5);
}

TEST_F(HTMLLabelTest, WrapsAtTheClientWidthLessThePadding) {
    Place();
    // Wide enough to keep the caption on one line, which gives the reference height for the
    // comparisons below.
    Label->SetWidth(2000);
    Label->SetCaption("<b>one</b> two three four five six seven eight nine ten eleven twelve");
    const int OneLine = TextSize().cy;
    Label->SetWidth(120);
    EXPECT_GT(TextSize().cy, OneLine);
    // The padding takes one pixel on each side, so wrapping has 118 of the 120 pixels to work
    // with.
    EXPECT_LE(TextSize().cx, 120 - 2);
    // The label is still 120 wide here; only the wrapping is switched off, and the text returns to
    // a single line.
    Label->SetWordWrap(false);
    EXPECT_EQ(TextSize().cy, OneLine);
}

TEST_F(HTMLLabelTest, AlignmentMovesTheBlockWithoutPreparingAgain) {
    Place();
    Label->SetCaption("<b>Short</b>");
    const int Cx = TextSize().cx;
    const int W = Label->ClientWidth();
    // Expected left edges. With W = 300 and Cx = 40, left gives 1, centre gives (258 >> 1) + 1 =
    // 130, and right gives 300 - 40 - 1 = 259.
    struct Case {
        TAlignment Alignment;
        int Left;
    };
    // The block is the text with the padding (1) around it.
    for (const Case& C : {Case{taLeftJustify, 1}, Case{taCenter, ((W - Cx - 2) >> 1) + 1}, Case{taRightJustify, W - Cx - 1}}) {
        Label->SetAlignment(C.Alignment);
        EXPECT_EQ(TextRect().Left, C.Left);
    }
    // The one preparation came from setting the caption; the three alignment changes only moved
    // the finished block.
    EXPECT_EQ(Preparations, 1);

    Label->SetLayout(tlBottom);
    EXPECT_EQ(TextRect().Top, Label->ClientHeight() - TextSize().cy - 2);
    Label->SetLayout(tlCenter);
    // The two halves are taken separately, which matters for odd sizes: a client height of 100 and
    // a block of 15 give 50 - 7 = 43, plus 1 for the padding, while halving the difference would
    // give 42. The lower bound of 0 keeps a block taller than the label from starting above it.
    EXPECT_EQ(TextRect().Top, std::max(0, (Label->ClientHeight() >> 1) - ((TextSize().cy + 2) >> 1)) + 1);
    // In the centred layout the rectangle still reaches down to the bottom padding, so its bottom
    // does not mark the end of the text.
    EXPECT_EQ(TextRect().Bottom, Label->ClientHeight() - 1);
}

// Rows and columns of the snapshot that hold ink.
static TSize InkExtent(Snapshot& Shot, TColor Back) {
    TSize Ink{0, 0};
    // Each column is tested as a strip one pixel wide. Blank columns between letters are not
    // counted, so the result is a number of inked columns, not a distance from first to last. It
    // stays the same when the text moves and drops when part of it is cut off.
    for (int X = 0; X < Shot.Width(); ++X) Ink.cx += Shot.HasInk(TRect(X, 0, X + 1, Shot.Height()), Back) ? 1 : 0;
    for (int Y = 0; Y < Shot.Height(); ++Y) Ink.cy += Shot.HasInk(TRect(0, Y, Shot.Width(), Y + 1), Back) ? 1 : 0;
    return Ink;
}

// In every layout and alignment the label shows ink of the extent Whole.
static void ExpectWholeInEveryPlacement(TVexaTaskHTMLLabel* Label, TSize Whole, TColor Back, const std::string& Context) {
    // Three layouts times three alignments give nine placements, each painted afresh and compared
    // with the same reference extent.
    for (TTextLayout Layout : {tlTop, tlCenter, tlBottom})
        for (TAlignment Alignment : {taLeftJustify, taCenter, taRightJustify}) {
            Label->SetLayout(Layout);
            Label->SetAlignment(Alignment);
            Snapshot Shot = Snapshot::OfGraphic(Label);
            const TSize Ink = InkExtent(Shot, Back);
            // The enum values are printed as numbers, so a failure names the placement in which
            // ink was lost.
            const std::string Where = Context + "layout " + std::to_string(int(Layout)) + ", alignment " +
                                      std::to_string(int(Alignment));
            EXPECT_EQ(Ink.cy, Whole.cy) << Where;
            EXPECT_EQ(Ink.cx, Whole.cx) << Where;
        }
}

TEST_F(HTMLLabelTest, EveryLayoutAndAlignmentShowsTheWholeText) {
    Place();
    // Tall letters, descenders and a bar put ink near both edges of the line, so clipping at the
    // top or the bottom costs rows.
    Label->SetCaption("<b>Wg</b> jpqy|");
    const TColor Back = ColorToRGB(clWindow);
    for (int Pad : {1, 4}) {
        Label->Padding()->SetBounds(Pad, Pad, Pad, Pad);
        Label->SetLayout(tlTop);
        Label->SetAlignment(taLeftJustify);
        // The top left placement is the reference, measured again for each padding.
        Snapshot Reference = Snapshot::OfGraphic(Label);
        const TSize Whole = InkExtent(Reference, Back);
        // Guards the comparison: a label that painted nothing would otherwise match itself with 0
        // rows in every placement.
        ASSERT_GT(Whole.cy, 10);
        ExpectWholeInEveryPlacement(Label, Whole, Back, "padding " + std::to_string(Pad) + ", ");
    }
}

// Plain text is placed by its own extent: aligned right or centred, or laid out at the
// bottom, it shows whole where the markup would (it was placed by the size of markup
// that was never prepared, and vanished).
TEST_F(HTMLLabelTest, PlainTextShowsWholeInEveryLayoutAndAlignment) {
    Place();
    Label->SetIsHTML(false);
    Label->SetCaption("Plain Wg jpqy|");
    const TColor Back = ColorToRGB(clWindow);
    Snapshot Reference = Snapshot::OfGraphic(Label);
    const TSize Whole = InkExtent(Reference, Back);
    ASSERT_GT(Whole.cy, 8);
    ExpectWholeInEveryPlacement(Label, Whole, Back, "");
    // Right-aligned, the text ends at the padding.
    Label->SetLayout(tlTop);
    Label->SetAlignment(taRightJustify);
    Snapshot Shot = Snapshot::OfGraphic(Label);
    const int W = Label->Width();
    // With W = 300 the strip covers columns 288 to 298, just inside the padding. The bar that ends
    // the caption has to leave ink there, while the first 12 columns stay empty.
    EXPECT_TRUE(Shot.HasInk(TRect(W - 12, 0, W - 1, Label->Height()), Back));
    EXPECT_FALSE(Shot.HasInk(TRect(0, 0, 12, Label->Height()), Back));
}

TEST_F(HTMLLabelTest, ABodyBackgroundShowsBehindTheTextOfAnOpaqueLabel) {
    Place();
    Label->SetColor(clRed);
    Label->SetCaption("<body bgcolor=navy><font color=white><b>White on navy</b></font>");
    // Direct and buffered painting must give the same picture.
    for (bool Buffered : {false, true}) {
        Label->SetDoubleBuffered(Buffered);
        Snapshot Shot = Snapshot::OfGraphic(Label);
        const TRect Text = TextRect();
        // Red is the label's own colour. Finding it inside the text rectangle would mean the body
        // background had left a gap.
        EXPECT_FALSE(Shot.Contains(Text, ColorToRGB(clRed))) << "buffered " << Buffered;
        EXPECT_TRUE(Shot.Contains(Text, ColorToRGB(clNavy))) << "buffered " << Buffered;
        // The brightest pixel stands for the text colour, since the edges of a letter may be
        // blended with the navy behind it.
        EXPECT_TRUE(Near(Shot.Brightest(Text), clWhite, 16)) << "buffered " << Buffered;
        EXPECT_EQ(Shot.Pixel(Label->Width() - 1, Label->Height() - 1), ColorToRGB(clRed));   // the padding
    }
}

TEST_F(HTMLLabelTest, PaintsTheTextInsideThePadding) {
    Place();
    Label->SetCaption("<b>Ink</b>");
    Label->Padding()->SetLeft(20);
    Label->Padding()->SetTop(15);
    Snapshot Shot = Snapshot::OfGraphic(Label);
    const TColor Back = ColorToRGB(clWindow);
    // The first two probes cover the 20 columns and 15 rows of padding over the whole label; the
    // third starts exactly where they end and must hold the ink.
    EXPECT_FALSE(Shot.HasInk(TRect(0, 0, 20, Label->Height()), Back));
    EXPECT_FALSE(Shot.HasInk(TRect(0, 0, Label->Width(), 15), Back));
    EXPECT_TRUE(Shot.HasInk(TRect(20, 15, 20 + TextSize().cx, 15 + TextSize().cy), Back));
}

TEST_F(HTMLLabelTest, DisabledTextIsGrey) {
    Place();
    Label->SetCaption("<b>Greyed out text</b>");
    // Built by hand from the default padding of 1 and the prepared size.
    const TRect Text(1, 1, 1 + TextSize().cx, 1 + TextSize().cy);
    // The enabled state is checked first, so the grey found later is shown to come from disabling.
    EXPECT_TRUE(Near(Snapshot::OfGraphic(Label).Darkest(Text), ColorToRGB(clWindowText), 16));
    Label->SetEnabled(false);
    const TColor Darkest = Snapshot::OfGraphic(Label).Darkest(Text);
    EXPECT_TRUE(Near(Darkest, ColorToRGB(clGrayText), 16)) << std::hex << Darkest;
}

TEST_F(HTMLLabelTest, TransparentLabelsLeaveTheBackgroundAlone) {
    Place();
    // Form and label get different colours, so one pixel tells which of them painted the
    // background.
    Form->SetColor(TColor(0x00FFEEDD));
    Label->SetColor(clRed);
    Label->SetCaption("<b>see-through</b>");
    EXPECT_EQ(Label->Render()->Data()->DefaultBgColor(), clNone);   // the label fills its background itself
    // The pixel lies near the bottom right corner, away from the short text at the top left.
    EXPECT_EQ(Snapshot::OfGraphic(Label).Pixel(Label->Width() - 2, Label->Height() - 2), clRed);
    Label->SetTransparent(true);
    EXPECT_EQ(Label->Render()->Data()->DefaultBgColor(), clNone);
    // In the VCL csOpaque promises that a control fills its whole area; a label that lets the form
    // show through must not carry it.
    EXPECT_FALSE(Label->ControlStyle().Contains(csOpaque));
    Snapshot Shot = Snapshot::OfGraphic(Label);
    EXPECT_EQ(Shot.Pixel(Label->Width() - 2, Label->Height() - 2), TColor(0x00FFEEDD));
}

TEST_F(HTMLLabelTest, ShowsNothingWithoutText) {
    Place();
    Label->SetColor(TColor(0x00CCBBAA));
    Snapshot Shot = Snapshot::OfGraphic(Label);
    EXPECT_FALSE(Shot.HasInk(TRect(0, 0, Label->Width(), Label->Height()), TColor(0x00CCBBAA), 0));
}

TEST_F(HTMLLabelTest, PlainTextIsNotParsed) {
    Place();
    Label->SetIsHTML(false);
    Label->SetAutoSize(true);
    Label->SetCaption("<b>not markup</b>");
    // The tag handler never ran, so the bold tags were taken as ordinary characters.
    EXPECT_EQ(Preparations, 0);
    EXPECT_EQ(Label->PlainText(), "<b>not markup</b>");
    TCanvas Canvas;
    Canvas.Font()->Assign(Label->Font());
    // DT_CALCRECT draws nothing and only stores the measured extent in R. This gives the expected
    // size without going through the label; the 2 added below is the padding.
    TRect R(0, 0, 0, 0);
    Canvas.DrawText("<b>not markup</b>", R, DT_CALCRECT);
    EXPECT_EQ(Label->Width(), R.Width() + 2);
    EXPECT_EQ(Label->Height(), R.Height() + 2);
}

// A label takes no keys: the controls embedded in it keep their own tab stops, so the
// form's Tab reaches them.
TEST_F(HTMLLabelTest, TabReachesTheControlsOfALabel) {
    // Created and placed before the label's edits exist, so the button comes first in the tab
    // order.
    auto* Before = new TButton(Form.get());
    Before->SetBounds(320, 10, 60, 25);
    Before->SetParent(Form.get());
    Place();
    Label->SetCaption("<control vclclass=TEdit width=60 height=18> <control vclclass=TEdit width=60 height=18>");
    std::vector<TWinControl*> Edits;
    for (TVexaHTMLItem* Item : Label->Render()->Data()->Items())
        if (auto* Embedded = dynamic_cast<TVexaHTMLControlItem*>(Item))
            Edits.push_back(dynamic_cast<TWinControl*>(Embedded->Control()));
    // Stops the test here, because the code below indexes both entries.
    ASSERT_EQ(Edits.size(), 2u);
    // The callback is registered before ShowModal, which does not return until the form closes.
    // Setting the modal result at its end is what lets the test go on.
    vexa_test::WhenModal([&](TCustomForm* Shown) {
        TBitmap Bmp;
        vexa_test::RenderControl(Label, Bmp);
        Before->SetFocus();
        // Focus starts on the button, passes through both edits in markup order and wraps round to
        // the button.
        for (TWinControl* Expected : {Edits[0], Edits[1], static_cast<TWinControl*>(Before)}) {
            vexa_test::PressKey(VK_TAB);
            EXPECT_EQ(vexa_test::FocusedControl(), Expected);
        }
        Shown->SetModalResult(mrOk);
    });
    Form->ShowModal();
}

// In plain-text mode the markup's items are gone from the user's reach: its embedded
// controls are hidden and a click where a check box was painted changes nothing.
TEST_F(HTMLLabelTest, PlainTextModeLeavesTheMarkupsItemsAlone) {
    Place();
    Label->SetCaption("Agree <input type=checkbox name=a> <control vclclass=TEdit width=60 height=18> end");
    int Checks = 0;
    Label->Render()->SetOnInputItemChecked([&](TObject*, TVexaHTMLInputItem*) { ++Checks; });
    TVexaHTMLInputItem* Box = nullptr;
    TControl* Edit = nullptr;
    // Box and Edit are looked up once and used after both mode switches, so the test also relies
    // on the items surviving a change of mode.
    for (TVexaHTMLItem* Item : Label->Render()->Data()->Items()) {
        if (auto* Input = dynamic_cast<TVexaHTMLInputItem*>(Item)) Box = Input;
        if (auto* Embedded = dynamic_cast<TVexaHTMLControlItem*>(Item)) Edit = Embedded->Control();
    }
    ASSERT_TRUE(Box && Edit);
    // Each mode change is followed by a paint before the edit's visibility is checked.
    auto Paint = [&] {
        TBitmap Bmp;
        vexa_test::RenderControl(Label, Bmp);
    };
    auto Click = [&] {
        const TRect Text = Label->Render()->Data()->Rect();
        // Text coordinates become form coordinates by adding the label's position and the text
        // origin. The point lies half a width to the left of Box->Left() and half a height below
        // Box->Top(), so Left() serves here as the right edge of the box.
        const TPoint At(Label->Left() + Text.Left + Box->Left() - Box->FWidth / 2,
                        Label->Top() + Text.Top + Box->Top() + Box->FHeight / 2);
        // The messages go to the form, which passes them to the control under the point. Both down
        // and up are needed to make a click.
        Form->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(At));
        Form->Perform(WM_LBUTTONUP, 0, PointToLParam(At));
    };
    Paint();
    EXPECT_TRUE(Edit->Visible());
    Label->SetIsHTML(false);
    Paint();
    EXPECT_FALSE(Edit->Visible());
    // Aims at the place where the box stood in markup mode.
    Click();
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Checks, 0);

    Label->SetIsHTML(true);
    Paint();
    EXPECT_TRUE(Edit->Visible());
    Click();
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Checks, 1);
}

// A link click may free the host under the mouse (a handler that closes its form or
// shows the next page): the hand it put on the screen goes with it.
TEST(HTMLHostCursor, AHostFreedUnderTheMouseGivesTheScreenCursorBack) {
    // Both kinds of host get the same link at the same place, so one mouse position serves for
    // both. Each is owned by the form passed in.
    const std::pair<const char*, std::function<TControl*(TForm*)>> Hosts[] = {
        {"label", [](TForm* Form) -> TControl* {
             auto* Label = new TVexaTaskHTMLLabel(Form);
             Label->SetBounds(10, 10, 300, 60);
             Label->SetParent(Form);
             Label->SetCaption("<a href=next>Next page</a>");
             return Label;
         }},
        {"panel", [](TForm* Form) -> TControl* {
             auto* Panel = new TVexaTaskHTMLPanel(Form);
             Panel->SetBounds(10, 10, 300, 60);
             Panel->SetParent(Form);
             // Set explicitly so that the link starts at the left, under the point used below.
             Panel->SetAlignment(taLeftJustify);
             Panel->SetCaption("<a href=next>Next page</a>");
             return Panel;
         }},
    };
    for (const auto& [Name, Make] : Hosts) {
        SCOPED_TRACE(Name);
        TForm Form(nullptr);
        Form.SetClientWidth(320);
        Form.SetClientHeight(80);
        TControl* Host = Make(&Form);
        TBitmap Bmp;
        // The host is painted once before the mouse moves over it.
        vexa_test::RenderControl(Host, Bmp);
        // Sets a known starting cursor, which is also the value expected back after the host is
        // gone.
        Screen->SetCursor(crDefault);
        vexa_test::WhenModal([&](TCustomForm* Shown) {
            vexa_test::MoveMouse(Host, TPoint(20, 8));
            EXPECT_EQ(Screen->Cursor(), crHandPoint);
            // Deleting an owned component takes it off its owner's list, so the form will not free
            // it again.
            delete Host;
            EXPECT_EQ(Screen->Cursor(), crDefault);
            Shown->SetModalResult(mrOk);
        });
        Form.ShowModal();
        // The screen cursor is global; resetting it keeps a failure with one host from spoiling
        // the next.
        Screen->SetCursor(crDefault);
    }
}

// ---- storage ----------------------------------------------------------------------------

namespace {

// Adds a storage of three pages, Intro, Details and Help at indexes 0 to 2, and records link
// clicks and index changes. The storage is not linked to the label here; a test does that with
// SetStorage, so it can also look at the label without one.
class HTMLLabelStorageTest : public HTMLLabelTest {
protected:
    void SetUp() override {
        // Must run first, because it creates the form that owns the storage and the label used
        // below.
        HTMLLabelTest::SetUp();
        Storage = new TVexaHTMLStorage(Form.get());
        for (const char* Name : {"Intro", "Details", "Help"}) {
            TVexaHTMLStorageItem* Item = Storage->Items()->Add();
            Item->SetName(Name);
            // Every page links to Help, so following the link from any page leads to index 2.
            Item->Lines()->Add(String("<b>") + Name + "</b> page, see <a href=\"Help\">help</a>");
        }
        Place();
        Label->SetCaption("<b>Caption</b>");
        Label->SetOnLinkClick([this](TObject* Sender, const String& HRef) {
            EXPECT_EQ(Sender, Label);
            Clicked.push_back(HRef);
        });
        Label->SetOnStorageItemChanged([this](TObject*, int Old, int New) {
            Changes.emplace_back(Old, New);
            // The handler checks the order on each change: the label must still report the old
            // index while the event runs.
            EXPECT_EQ(Label->StorageItemIndex(), Old);   // told before the switch
        });
    }

    TVexaHTMLStorage* Storage = nullptr;
    std::vector<String> Clicked;
    std::vector<std::pair<int, int>> Changes;
};

} // namespace

TEST_F(HTMLLabelStorageTest, ShowsTheLinkedItem) {
    Label->SetStorage(Storage);
    // The index starts at 0, so Intro shows. The line break at the end comes from the list of
    // lines, which ends each line with one.
    EXPECT_EQ(Label->GetDisplayText(), "<b>Intro</b> page, see <a href=\"Help\">help</a>\r\n");
    // The page is edited in the storage alone; the label must follow without being linked again.
    Storage->Items()->Items(0)->Lines()->SetText("<b>Changed</b>");
    EXPECT_EQ(Label->GetDisplayText(), "<b>Changed</b>\r\n");
    EXPECT_EQ(Label->PlainText(), "Changed");
}

TEST_F(HTMLLabelStorageTest, LinksSwitchItemsByName) {
    Label->SetStorage(Storage);
    // Index 1 is the page to show when a link names no item.
    Label->SetStorageItemNotFoundIndex(1);
    Label->TriggerLinkClickEvent(Label, "Help");
    EXPECT_EQ(Label->StorageItemIndex(), 2);
    // A link that finds its item is used up by the switch and does not reach OnLinkClick.
    EXPECT_TRUE(Clicked.empty());
    Label->TriggerLinkClickEvent(Label, "help");   // names are case-sensitive
    EXPECT_EQ(Label->StorageItemIndex(), 1);
    // The name that was not found does both: it switches to the fallback page and is reported to
    // the handler.
    EXPECT_EQ(Clicked, std::vector<String>{"help"});
    EXPECT_EQ(Changes, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}));

    Label->SetCheckStorageLinks(false);
    // Intro is the name of item 0, so a lookup would have moved the index there. With the check
    // off the link only reaches the handler.
    Label->TriggerLinkClickEvent(Label, "Intro");
    EXPECT_EQ(Label->StorageItemIndex(), 1);
    EXPECT_EQ(Clicked.back(), "Intro");
}

TEST_F(HTMLLabelStorageTest, AnIndexOutsideTheItemsShowsTheCaption) {
    Label->SetStorage(Storage);
    // Valid indexes are 0 to 2. The value 5 is kept as given, not clamped, and the label falls
    // back to its caption.
    Label->SetStorageItemIndex(5);
    EXPECT_EQ(Label->GetDisplayText(), "<b>Caption</b>");
    // Help exists in the storage, but while the caption shows, the link is not looked up and goes
    // to the handler.
    Label->TriggerLinkClickEvent(Label, "Help");
    EXPECT_EQ(Label->StorageItemIndex(), 5);
    EXPECT_EQ(Clicked, std::vector<String>{"Help"});
}

TEST_F(HTMLLabelStorageTest, IndexChangesAreToldOnlyWhenTheyChange) {
    // The index is already 0, so nothing changes and no event is raised.
    Label->SetStorageItemIndex(0);
    EXPECT_TRUE(Changes.empty());
    Label->SetStorageItemIndex(3);   // also without a storage
    EXPECT_EQ(Changes, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(HTMLLabelStorageTest, ALostStorageLeavesTheCaption) {
    Label->SetStorage(Storage);
    // The label must drop its reference when the storage goes. The fixture's own Storage pointer
    // is stale from here on.
    delete Storage;
    EXPECT_EQ(Label->Storage(), nullptr);
    EXPECT_EQ(Label->GetDisplayText(), "<b>Caption</b>");
    EXPECT_EQ(Label->PlainText(), "Caption");
}

TEST_F(HTMLLabelStorageTest, ClickingALinkWithTheMouseSwitches) {
    Label->SetStorage(Storage);
    // Find the link by walking the first text line.
    TPoint LinkPoint{-1, -1};
    // The middle of the line, with 1 for the top padding; the page is expected to fit on one line.
    const int Y = 1 + TextSize().cy / 2;
    for (int X = 1; X < 1 + TextSize().cx; ++X) {
        String HRef;
        TRect R;
        Label->GetTextRect(R);
        // X and Y are label coordinates, while the hit test wants them relative to the text, so
        // the origin of the text rectangle is subtracted.
        if (Label->Render()->IsCursorOverLink(TPoint{X - R.Left, Y - R.Top}, TPoint{0, 0}, R, HRef)) {
            LinkPoint = {X, Y};
            break;
        }
    }
    // The point keeps its -1 when no link was met, and clicking there would prove nothing.
    ASSERT_GE(LinkPoint.X, 0);
    int PlainClicks = 0;
    Label->SetOnClick([&](TObject*) { ++PlainClicks; });
    Form->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({Label->Left() + LinkPoint.X, Label->Top() + LinkPoint.Y}));
    Form->Perform(WM_LBUTTONUP, 0, PointToLParam({Label->Left() + LinkPoint.X, Label->Top() + LinkPoint.Y}));
    // The click on the Intro page's link has shown Help, the item at index 2.
    EXPECT_EQ(Label->StorageItemIndex(), 2);
    // A click that lands on a link does not also count as a click on the label.
    EXPECT_EQ(PlainClicks, 0);

    // Over the link the screen shows a hand; leaving restores what was there before.
    Screen->SetCursor(crHourGlass);
    // Sent after the hourglass is set, so that is the cursor in force when the mouse enters and
    // the one that must return when it leaves.
    Label->Perform(CM_MOUSEENTER, 0, 0);
    // LinkPoint was found on the Intro page, but Help is showing now. The test relies on that
    // page's link covering the same point.
    Label->Perform(WM_MOUSEMOVE, 0, PointToLParam(LinkPoint));
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    // Near the bottom right corner there is no link, so the label's own cursor replaces the hand
    // although the mouse is still inside.
    Label->Perform(WM_MOUSEMOVE, 0, PointToLParam({Label->Width() - 2, Label->Height() - 2}));
    EXPECT_EQ(Screen->Cursor(), Label->Cursor());
    Label->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    // The screen cursor is shared by all tests, so it is put back to the default.
    Screen->SetCursor(crDefault);
}
