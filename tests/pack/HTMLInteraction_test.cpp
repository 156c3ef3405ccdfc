// Hit testing, links under the pointer, link and focus selection, Tab order, the
// pointer and keyboard transfers, and the render's message hook on its host.
#include <gtest/gtest.h>

#include <vector>

#include "HTMLTestHost.h"
#include "Vcl.Graphics.h"
#include "Vexa.HTML.h"
#include "Vexa.HookComponent.h"

using namespace vcl;
using namespace vexa;

namespace {

// Lays out short markup texts with a TVexaHTMLRender, paints them on a bitmap, and checks which
// item a point, a click or a key then reaches. The fixture's helpers form a chain: Prepare lays
// out and paints, Run finds an item by its text, Middle turns that item into a point, and At asks
// the render what lies there. Painting comes before the pointer calls, because they look items up
// where they were painted. Changes counts the render's change reports for the tests to compare.
// The last test drives a render through window messages sent to its host control instead.
constexpr int W = 300;

// GoogleTest builds a fresh fixture for each test, so Render starts without a document and Changes
// at zero. The change handler captures this, which holds because Render is a member and goes
// together with the fixture.
class HTMLInteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Render.SetOnChange([this](TObject* Sender) {
            EXPECT_EQ(Sender, &Render);
            ++Changes;
        });
    }
    void Prepare(const String& Markup) {
        Render.PrepareText(Markup, W, true);
        // The bitmap is as large as the rectangle that At passes, 300 by 200. Tests that pass an
        // empty TRect() instead depend on this painting having set the rectangle to fall back on.
        TBitmap Bmp(W, 200);
        Render.DrawText(Bmp.Canvas(), TPoint(0, 0), TRect(0, 0, W, 200), clNone, TRect(0, 0, W, 200));
    }
    // The whole text must match, spaces included: "left " is found, "left" is not. The first match
    // wins, and a text that was split into several runs gives nullptr, which Middle would
    // dereference.
    TVexaHTMLItem* Run(const String& Text) {
        for (TVexaHTMLItem* Item : Render.Data()->Items())
            if (Item->ItemType() == hitChar && Item->Text() == Text) return Item;
        return nullptr;
    }
    // Walks the items in document order and remembers the latest line head, so the answer is the
    // head of the line that Item stands on, or Item itself if it is a head. The result is nullptr
    // when Item is not in the list or no head comes before it.
    TVexaHTMLBreakItem* HeadOf(const TVexaHTMLItem* Item) {
        TVexaHTMLBreakItem* Head = nullptr;
        for (TVexaHTMLItem* I : Render.Data()->Items()) {
            if (I->IsLineHead()) Head = static_cast<TVexaHTMLBreakItem*>(I);
            if (I == Item) return Head;
        }
        return nullptr;
    }
    // A point in the middle of a painted run, in text coordinates.
    TPoint Middle(const TVexaHTMLItem* Item) {
        // Left() is the run's right edge, so the run spans Left() - FWidth to Left(). With Left()
        // 80 and FWidth 30 it covers 50 to 80, and the middle is 65. The height comes from the
        // line's head, not from the run.
        return TPoint(Item->Left() - Item->FWidth / 2, Item->Top() + HeadOf(Item)->FHeight / 2);
    }
    TVexaHTMLItem* At(TPoint P, TPoint Src = TPoint(0, 0)) {
        // Src is taken off the point and also passed along, so the render must add it back. Text
        // position (50, 10) with Src (7, 3) is asked for as (43, 7) and has to find the same item.
        return Render.ItemAt(TPoint(P.X - Src.X, P.Y - Src.Y), Src, TRect(0, 0, W, 200));
    }
    TVexaHTMLItem* Selected() { return Render.Data()->SelectedItem(); }

    TVexaHTMLRender Render;
    int Changes = 0;
};

TEST_F(HTMLInteractionTest, ItemAtFindsPaintedRuns) {
    Prepare("<p align=center>left <b>bold</b></p>second line");
    TVexaHTMLItem* Bold = Run("bold");
    ASSERT_NE(Bold, nullptr);
    const TPoint P = Middle(Bold);
    EXPECT_EQ(At(P), Bold);
    // Extents include both ends; where two runs meet the earlier one is found.
    EXPECT_EQ(At(TPoint(Bold->Left(), P.Y)), Bold);
    // This x is the left end of "bold" and the right end of "left " at once.
    EXPECT_EQ(At(TPoint(Bold->Left() - Bold->FWidth, P.Y)), Run("left "));
    EXPECT_EQ(At(TPoint(Bold->Left() + 2, P.Y)), nullptr) << "right of the line";
    EXPECT_EQ(At(TPoint(P.X, -1)), nullptr) << "above all lines";
    EXPECT_EQ(At(TPoint(P.X, 10000)), nullptr) << "below all lines";
    EXPECT_EQ(At(Middle(Run("second line"))), Run("second line"));
    // Scrolled: the same text position is found from a shifted point.
    EXPECT_EQ(At(P, TPoint(7, 3)), Bold);
    // An empty rectangle falls back to the one of the last painting.
    EXPECT_EQ(Render.ItemAt(P, TPoint(0, 0), TRect()), Bold);
}

TEST_F(HTMLInteractionTest, ItemAtOnEmptyDocumentAndAfterLineHeads) {
    Prepare("");
    EXPECT_EQ(At(TPoint(1, 1)), nullptr);
    Prepare("<ol><li>first</ol>");
    TVexaHTMLItem* First = Run("first");
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(At(Middle(First)), First) << "runs after a number are found where they were painted";
    // The line head holds the number and is never returned as a hit, so a point on it finds
    // nothing although the line has a run further right.
    EXPECT_EQ(At(TPoint(1, Middle(First).Y)), nullptr) << "the number itself is the line head";
}

TEST_F(HTMLInteractionTest, SuperscriptsAreHitWhereTheyAreRaised) {
    Prepare("base<sup>up</sup>");
    TVexaHTMLItem* Up = Run("up");
    ASSERT_NE(Up, nullptr);
    int Unused = 0;
    const int H = Up->GetHeight(Unused);
    const int Bottom = HeadOf(Up)->Top() + HeadOf(Up)->FHeight;
    const int X = Up->Left() - 1;
    // The raised run is hit from Bottom - H / 2 - H to Bottom - H / 2, both rows included. With
    // Bottom 30 and H 10 that is rows 15 to 25, and row 26 already misses.
    EXPECT_EQ(At(TPoint(X, Bottom - H / 2 - H)), Up);
    EXPECT_EQ(At(TPoint(X, Bottom - H / 2)), Up);
    EXPECT_EQ(At(TPoint(X, Bottom - H / 2 + 1)), nullptr);
}

// A small run beside a larger font sits on the line's baseline, above the line's
// bottom: it is hit where its letters are drawn, not in the gap below them.
TEST_F(HTMLInteractionTest, RunsBesideALargerFontAreHitWhereTheyAreDrawn) {
    // The larger font stands once before the link and once after it, so the baseline must come
    // from the whole line and not just from the runs that precede the link.
    for (const char* Markup : {"<font size=6>Big</font> <a href=x color=#00ff00>link</a>",
                               "<a href=x color=#00ff00>link</a> H<sub>2</sub>O <font size=+8>and more</font>"}) {
        Render.PrepareText(Markup, W, true);
        TBitmap Bmp(W, 200);
        // On white, the link's green can be told apart by colour alone: the background fails the
        // test on its red and blue, and the black text beside the link fails on its green.
        Bmp.Canvas()->Brush()->SetColor(clWhite);
        Bmp.Canvas()->FillRect(TRect(0, 0, W, 200));
        Render.DrawText(Bmp.Canvas(), TPoint(0, 0), TRect(0, 0, W, 200), clNone, TRect(0, 0, W, 200));
        TVexaHTMLItem* Link = Run("link");
        ASSERT_NE(Link, nullptr);
        const int X = Link->Left() - Link->FWidth / 2;
        // The letters' pixels, smoothed edges included.
        auto IsGreen = [](TColor C) { return GetGValue(C) > 160 && GetRValue(C) < 120 && GetBValue(C) < 120; };
        // Here -1 means that no green row has been seen. Rows are scanned downwards, so TopRow
        // keeps the first one found and BottomRow ends up with the last.
        int TopRow = -1, BottomRow = -1;
        for (int Y = 0; Y < 200; ++Y)
            for (int I = Link->Left() - Link->FWidth; I < Link->Left(); ++I)
                if (IsGreen(Bmp.Canvas()->Pixels(I, Y))) {
                    if (TopRow < 0) TopRow = Y;
                    BottomRow = Y;
                }
        ASSERT_GE(TopRow, 0) << Markup;
        // X stays at the middle of the run whether or not a letter has ink there, so the hit area
        // must be a solid band over these rows, not the letters' pixels.
        for (int Y = TopRow; Y <= BottomRow; ++Y) EXPECT_EQ(At(TPoint(X, Y)), Link) << Markup << " row " << Y;
        const int LineBottom = HeadOf(Link)->Top() + HeadOf(Link)->FHeight;
        EXPECT_EQ(At(TPoint(X, LineBottom - 1)), nullptr) << Markup << ": below the drawn letters";
    }
}

TEST_F(HTMLInteractionTest, CursorOverLinkReportsItsTarget) {
    Prepare("plain <a href=\"https://example.org/x\">link</a>");
    // Starts with a value no link has, to show that a hit overwrites it. A miss must empty the
    // string as well, so a caller never keeps the previous target.
    String Href = "stale";
    EXPECT_TRUE(Render.IsCursorOverLink(Middle(Run("link")), TPoint(0, 0), TRect(0, 0, W, 200), Href));
    EXPECT_EQ(Href, "https://example.org/x");
    EXPECT_FALSE(Render.IsCursorOverLink(Middle(Run("plain ")), TPoint(0, 0), TRect(0, 0, W, 200), Href));
    EXPECT_EQ(Href, "");
}

TEST_F(HTMLInteractionTest, LinkSelectionMovesWithoutWrapping) {
    Prepare("<a href=1>one</a> text <a href=2>two</a>");
    // With nothing selected yet, the first call takes the first link.
    Render.SelectNextLink();
    EXPECT_EQ(Selected(), Run("one"));
    Render.SelectNextLink();
    EXPECT_EQ(Selected(), Run("two"));
    Render.SelectNextLink();
    EXPECT_EQ(Selected(), Run("two")) << "no wrap";
    Render.SelectPrevLink();
    EXPECT_EQ(Selected(), Run("one"));
    Render.SelectPrevLink();
    EXPECT_EQ(Selected(), Run("one")) << "no wrap";
    Render.SelectLinkAt(Middle(Run(" text ")), TPoint(0, 0), TRect(0, 0, W, 200));
    EXPECT_EQ(Selected(), Run(" text ")) << "whatever kind";
    // A point that hits no item clears the selection rather than leaving the old one.
    Render.SelectLinkAt(TPoint(-50, -50), TPoint(0, 0), TRect(0, 0, W, 200));
    EXPECT_EQ(Selected(), nullptr);
    Render.SelectPrevLink();
    EXPECT_EQ(Selected(), Run("two")) << "from no selection, the last";
}

TEST_F(HTMLInteractionTest, TabMovesThroughTheFocusListAndWraps) {
    Prepare("<a href=1>one</a> <a href=2>two</a> <a href=3>three</a>");
    ASSERT_EQ(Render.Data()->ControlsArray().size(), 3u);
    struct Step {
        TShiftState Shift;
        const char* Expected;
    } Steps[] = {
        {{}, "one"}, {{}, "two"}, {{}, "three"}, {{}, "one"},       // wraps to the first
        {{ssShift}, "three"}, {{ssShift}, "two"},
        {{ssCtrl}, "two"}, {{ssShift, ssCtrl}, "two"},              // other combinations select nothing
    };
    int Expected = 0;
    // Each step starts from the selection the previous one left: four Tabs end on "one", Shift+Tab
    // wraps back to "three" and then goes to "two", and the two Ctrl steps leave it there. Changes
    // rises by one per step, up to 8.
    for (const Step& S : Steps) {
        Word Key = VK_TAB;
        Render.KeyDownTransfer(Key, S.Shift);
        EXPECT_EQ(Selected(), Run(S.Expected));
        EXPECT_EQ(Changes, ++Expected) << "every Tab reports a change";
    }
    Render.Data()->SetSelectedItem(nullptr);
    Word Key = VK_TAB;
    Render.KeyDownTransfer(Key, TShiftState{ssShift});
    EXPECT_EQ(Selected(), Run("three")) << "from no selection, Shift+Tab takes the last";
    Key = 'A';
    Render.KeyDownTransfer(Key, {});
    EXPECT_EQ(Selected(), Run("three"));
}

TEST_F(HTMLInteractionTest, TabWithEmptyFocusListOnlyReportsAChange) {
    Prepare("no links here");
    Word Key = VK_TAB;
    Render.KeyDownTransfer(Key, {});
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Changes, 1);
    // Called directly, both moves must also cope with a focus list that has no entries.
    Render.SelectNextSuitableItem();
    Render.SelectPrevSuitableItem();
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(HTMLInteractionTest, ClicksSelectLinksOnlyWithLinkSelect) {
    Prepare("text <a href=go>link</a>");
    const TPoint OnLink = Middle(Run("link"));
    // Selecting the text first makes the nullptr below meaningful: the click has to clear a
    // selection that was really there.
    Render.Data()->SetSelectedItem(Run("text "));
    Render.ClickTransfer(OnLink.X, OnLink.Y, TRect());
    EXPECT_EQ(Selected(), nullptr) << "LinkSelect is off by default";
    EXPECT_EQ(Changes, 1);
    Render.SetLinkSelect(true);
    Render.ClickTransfer(OnLink.X, OnLink.Y, TRect());
    EXPECT_EQ(Selected(), Run("link"));
    EXPECT_EQ(Changes, 2);
    // A click on nothing clears the selection and reports nothing.
    Render.ClickTransfer(-10, -10, TRect());
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Changes, 2);
    // A click on text that is not a link clears it too.
    Render.Data()->SetSelectedItem(Run("link"));
    const TPoint OnText = Middle(Run("text "));
    Render.ClickTransfer(OnText.X, OnText.Y, TRect());
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(HTMLInteractionTest, MouseMovesTrackOnlyInputItems) {
    Prepare("text");
    // The pointer is over a painted run here, so it is the kind of item, not a miss, that keeps
    // ActiveItem empty.
    Render.MouseMoveTransfer({}, Middle(Run("text")).X, Middle(Run("text")).Y, TRect());
    EXPECT_EQ(Render.Data()->ActiveItem(), nullptr);
    EXPECT_EQ(Changes, 0);
}

TEST_F(HTMLInteractionTest, InputItemsToggleOnClicksAndSpace) {
    Prepare("");
    // Box belongs to the render's document but is created by the test, not by the parser. As a
    // local it is destroyed before the fixture's Render.
    TVexaHTMLInputItem Box(Render.Data());
    int Checked = 0;
    Render.SetOnInputItemChecked([&](TObject*, TVexaHTMLInputItem* Item) {
        EXPECT_EQ(Item, &Box);
        ++Checked;
    });
    Box.Click();
    EXPECT_TRUE(Box.Checked());
    EXPECT_EQ(Checked, 1);
    EXPECT_EQ(Changes, 2) << "the check and the click each report a change";
    Word Key = VK_SPACE;
    Box.KeyDownTransfer(Key, {});
    EXPECT_FALSE(Box.Checked());
    EXPECT_EQ(Key, VK_SPACE) << "the key is not consumed";
    Key = VK_RETURN;
    Box.KeyDownTransfer(Key, {});
    EXPECT_FALSE(Box.Checked());
    Box.SetChecked(false);
    // The count stands at 2 from the click and the first Space; Return and setting the same state
    // add nothing.
    EXPECT_EQ(Checked, 2) << "an equal state fires nothing";
    Box.FInputType = itRadioButton;
    Key = VK_SPACE;
    Box.KeyDownTransfer(Key, {});
    Box.KeyDownTransfer(Key, {});
    EXPECT_TRUE(Box.Checked()) << "Space checks a radio button, never unchecks it";
}

TEST_F(HTMLInteractionTest, FindInputItemByNameWithoutInputs) {
    Prepare("<a href=x>link</a>");
    EXPECT_EQ(Render.FindInputItemByName("agree", nullptr), nullptr);
    EXPECT_EQ(Render.FindInputItemByName("agree", Run("link")), nullptr);
}

// The render watches its host's messages through its hook and never swallows them.
class THostProbe : public vexa_test::THTMLTestHost {
public:
    using THTMLTestHost::THTMLTestHost;
    std::vector<UINT> Seen;
    // Notes the three message kinds the test sends and passes every message on to the base class,
    // so recording does not change what the host does.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_LBUTTONUP || Message.Msg == WM_MOUSEMOVE)
            Seen.push_back(Message.Msg);
        THTMLTestHost::WndProc(Message);
    }
};

TEST_F(HTMLInteractionTest, HostMessagesReachTheRenderThroughItsHook) {
    THostProbe Host;
    Host.SetBounds(0, 0, W, 100);
    TVexaHTMLRender* R = Host.Render();
    ASSERT_EQ(R->Control(), &Host);
    int HostChanges = 0;
    R->SetOnChange([&](TObject*) { ++HostChanges; });
    R->SetLinkSelect(true);
    Host.SetText("go <a href=target>there</a>");
    TBitmap Bmp(W, 100);
    const TRect Area(4, 2, W, 100);   // the text rectangle inside the host
    // Later messages carry only client coordinates, so the render has to know from this painting
    // where the text rectangle lies in the host.
    R->DrawText(Bmp.Canvas(), TPoint(0, 0), Area, clNone, Area);

    TVexaHTMLItem* Link = nullptr;
    for (TVexaHTMLItem* Item : R->Data()->Items())
        if (Item->IsLink()) Link = Item;
    ASSERT_NE(Link, nullptr);
    // Client coordinates of the link's middle: the text rectangle's corner added.
    const int X = Area.Left + Link->Left() - Link->FWidth / 2, Y = Area.Top + Link->Top() + 3;
    // A mouse message packs x into the low word and y into the high word of its LPARAM.
    Host.Perform(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
    EXPECT_EQ(R->Data()->SelectedItem(), Link);
    Host.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
    // The click and the move may have reported changes of their own, so the Tab is measured from
    // here.
    const int Before = HostChanges;
    Host.Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(HostChanges, Before + 1);
    EXPECT_EQ(Host.Seen, (std::vector<UINT>{WM_LBUTTONUP, WM_MOUSEMOVE, WM_KEYDOWN}));

    // Detached, the render no longer sees the host's messages.
    R->SetControl(nullptr);
    EXPECT_EQ(R->Control(), nullptr);
    EXPECT_FALSE(R->Hook()->Active());
    // The same key that raised the count a moment ago must now leave it alone.
    Host.Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(HostChanges, Before + 1);
    R->SetControl(&Host);
    EXPECT_TRUE(R->Hook()->Active());
}

} // namespace
