// The header controls: hot tracking, the pressed look, section widths, captions by
// lines, links in markup sections.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vexa.HTML.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

// Records how each section was last drawn.
class TRecordingHeader : public TVexaHTMLHeaderControl {
public:
    using TVexaHTMLHeaderControl::TVexaHTMLHeaderControl;
    struct TDraw {
        int Index;
        bool Pressed, Hot;
    };
    std::vector<TDraw> Draws;
    // Notes the state and then lets the base class draw as usual. A press held on a divider is
    // recorded as not pressed, while the base class gets the flag as it came.
    void DrawSectionItem(TCanvas* Canvas, THeaderSection* Section, TRect& R, const TRect& SectionRect, bool Pressed,
                         bool Hot) override {
        Draws.push_back({Section->Index(), Pressed && !FMouseDownOnDivider, Hot});
        TVexaHTMLHeaderControl::DrawSectionItem(Canvas, Section, R, SectionRect, Pressed, Hot);
    }
    bool AnyPressed() const {
        for (const TDraw& D : Draws)
            if (D.Pressed) return true;
        return false;
    }
    // The state of the last drawing of a section.
    TDraw Last(int Index) const {
        // Searches from the end, since a section can be drawn more than once. A section that was
        // not drawn at all reads as neither pressed nor hot, so a false result alone does not
        // prove that it was painted.
        for (auto It = Draws.rbegin(); It != Draws.rend(); ++It)
            if (It->Index == Index) return *It;
        return {Index, false, false};
    }
};

// Gives each test a shown form with a header of two sections 120 pixels wide. Section 0 covers x
// from 0 to 119, section 1 from 120 to 239, and the rest up to 400 has no section; the mouse
// points in the tests depend on these numbers.
class HTMLHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(400);
        Form->SetClientHeight(200);
        // Owned by the form, so the raw pointer is valid only as long as Form is.
        Header = new TRecordingHeader(Form.get());
        Header->SetParent(Form.get());
        Header->SetBounds(0, 0, 400, 22);
        for (const char* Text : {"Name", "Size <a href=\"help:size\">(?)</a>"}) {
            THeaderSection* S = Header->Sections()->Add();
            S->SetText(Text);
            S->SetWidth(120);
        }
        Form->Show();
    }
    void TearDown() override { Form->Hide(); }
    // Paints the header now, so that the recorded draws are its current look.
    void Paint() {
        // Draws from earlier repaints would otherwise mix with the current look and could make
        // AnyPressed report an old press.
        Header->Draws.clear();
        TBitmap Picture;
        vexa_test::RenderControl(Header, Picture);
    }
    // A point over the link of section 1: the "(?)" after the word.
    TPoint OverLink() const {
        // The link's place depends on the font, so the text before it is measured with the
        // header's own font. If "Size " measures 28 pixels, the point is at x = 154.
        TCanvas* C = Header->Render()->Canvas();
        C->Font()->Assign(Header->Font());
        return {120 + 2 + C->TextWidth("Size ") + 4, 10};
    }

    std::unique_ptr<TForm> Form;
    TRecordingHeader* Header = nullptr;
};

} // namespace

TEST_F(HTMLHeaderTest, HotTrackingFollowsTheMouseAndLeavesWithIt) {
    vexa_test::MoveMouse(Header, {30, 10});
    EXPECT_EQ(Header->ActiveSection(), 0);
    Paint();
    EXPECT_TRUE(Header->Last(0).Hot);
    vexa_test::MoveMouse(Header, {150, 10});
    EXPECT_EQ(Header->ActiveSection(), 1);
    Paint();
    EXPECT_FALSE(Header->Last(0).Hot);
    EXPECT_TRUE(Header->Last(1).Hot);
    // The point is in the form's coordinates, and y = 150 lies well below the header, which is 22
    // pixels high.
    vexa_test::MoveMouse(Form.get(), {200, 150});   // off the header
    EXPECT_EQ(Header->ActiveSection(), -1);
    Paint();
    EXPECT_FALSE(Header->Last(0).Hot);
    EXPECT_FALSE(Header->Last(1).Hot);
}

TEST_F(HTMLHeaderTest, APressOnADividerNeverShowsASectionPressed) {
    // x = 120 is the border between the two sections. Dragging it to 130 widens section 0 by 10,
    // from 120 to 130.
    const TPoint Divider{120, 10};
    SendMouseInput(Header, iaMove, mbLeft, Divider);
    SendMouseInput(Header, iaPress, mbLeft, Divider);
    SendMouseInput(Header, iaMove, mbLeft, {130, 10}, {ssLeft});
    Paint();
    EXPECT_FALSE(Header->AnyPressed());
    SendMouseInput(Header, iaRelease, mbLeft, {130, 10});
    EXPECT_EQ(Header->Sections()->Items(0)->Width(), 130);   // the divider was dragged

    // The counterpart: a press inside section 0 is recorded as pressed, which shows that the
    // recorder does notice presses.
    SendMouseInput(Header, iaMove, mbLeft, {40, 10});
    SendMouseInput(Header, iaPress, mbLeft, {40, 10});
    Paint();
    EXPECT_TRUE(Header->Last(0).Pressed);
    SendMouseInput(Header, iaRelease, mbLeft, {40, 10});
}

TEST_F(HTMLHeaderTest, WithDragReorderHotTrackingStopsWhilePressed) {
    Header->SetDragReorder(true);
    SendMouseInput(Header, iaMove, mbLeft, {40, 10});
    SendMouseInput(Header, iaPress, mbLeft, {40, 10});
    // The mouse is over section 1 with the button held, yet section 0 stays active. The release at
    // the same point then makes section 1 active.
    SendMouseInput(Header, iaMove, mbLeft, {160, 10}, {ssLeft});
    EXPECT_EQ(Header->ActiveSection(), 0);
    SendMouseInput(Header, iaRelease, mbLeft, {160, 10});
    EXPECT_EQ(Header->ActiveSection(), 1);
}

TEST_F(HTMLHeaderTest, SectionWidthReportsOnlyARealChange) {
    int Resized = 0;
    Header->SetOnSectionResize([&](THeaderControl*, THeaderSection* S) {
        ++Resized;
        EXPECT_EQ(S, Header->Sections()->Items(1));
    });
    // The section is already 120 wide, so setting the same width must not raise the event; the
    // change to 90 raises it once.
    Header->SetSectionWidth(1, 120);
    EXPECT_EQ(Resized, 0);
    Header->SetSectionWidth(1, 90);
    EXPECT_EQ(Resized, 1);
    EXPECT_EQ(Header->SectionWidth(1), 90);
}

TEST_F(HTMLHeaderTest, TheCaptionGoesToTheSectionsByLines) {
    // There are two sections for three lines, so the third line is dropped and does not come back
    // from GetCaption. A caption with fewer lines replaces only the first texts, and "Two" stays
    // in section 1.
    Header->SetCaption("One\r\nTwo\r\nThree");
    EXPECT_EQ(Header->Sections()->Items(0)->Text(), "One");
    EXPECT_EQ(Header->Sections()->Items(1)->Text(), "Two");
    EXPECT_EQ(Header->GetCaption(), "One\r\nTwo");
    Header->SetCaption("Only");
    EXPECT_EQ(Header->GetCaption(), "Only\r\nTwo");
}

TEST_F(HTMLHeaderTest, ALinkInASectionShowsTheHandAndReportsTheClick) {
    String Clicked;
    int SectionClicks = 0;
    Header->SetOnLinkClick([&](TObject* Sender, const String& HRef) {
        EXPECT_EQ(Sender, Header);
        Clicked = HRef;
    });
    Header->SetOnSectionClick([&](THeaderControl*, THeaderSection*) { ++SectionClicks; });
    vexa_test::MoveMouse(Header, OverLink());
    EXPECT_EQ(Header->TControl::Cursor(), crHandPoint);
    // Still inside section 1, but over the plain word before the link, so the hand must go away
    // again.
    vexa_test::MoveMouse(Header, {130, 10});
    EXPECT_EQ(Header->TControl::Cursor(), crDefault);

    vexa_test::ClickAt(Header, OverLink());
    EXPECT_EQ(Clicked, "help:size");
    EXPECT_EQ(SectionClicks, 0);   // the press was the link's
    // A click in section 0, away from the link, shows that the section handler works and that the
    // zero above came from the link.
    vexa_test::ClickAt(Header, {30, 10});
    EXPECT_EQ(SectionClicks, 1);
}

TEST_F(HTMLHeaderTest, ARightPressOverALinkOpensTheLinkMenu) {
    // The form owns the menu and the menu owns its item, so both go with the form.
    auto* Menu = new TPopupMenu(Form.get());
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("Copy link");
    int Chosen = 0;
    Item->SetOnClick([&](TObject*) { ++Chosen; });
    Menu->Items()->Add(Item);
    Header->SetLinkPopupMenu(Menu);
    String Clicked;
    Header->SetOnLinkClick([&](TObject*, const String& HRef) { Clicked = HRef; });
    // Set up before the click, because the click is what opens the menu.
    vexa_test::WhenPopup([] { EXPECT_TRUE(vexa_test::ChooseMenuItem("Copy link")); });
    vexa_test::ClickAt(Header, OverLink(), mbRight);
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(Menu->PopupComponent(), Header);
    EXPECT_EQ(Clicked, "");
}

