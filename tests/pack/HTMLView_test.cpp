// The markup view: scroll bars and their ranges, scroll messages, the window's bars
// under the mouse, the wheel, the keyboard, links, the link menu, storage items, files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vexa.HTML.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

// The view's protected settings, as a published descendant offers them.
class TTestView : public TVexaCustomHTMLView {
public:
    using TVexaCustomHTMLView::TVexaCustomHTMLView;
    using TVexaCustomHTMLView::ScrollStep;
    using TVexaCustomHTMLView::SetBackgroundType;
    using TVexaCustomHTMLView::SetCheckStorageLinks;
    using TVexaCustomHTMLView::SetGradientEndColor;
    using TVexaCustomHTMLView::SetGradientStartColor;
    using TVexaCustomHTMLView::SetOnLinkClick;
    using TVexaCustomHTMLView::SetStorage;
    using TVexaCustomHTMLView::SetStorageItemIndex;
    using TVexaCustomHTMLView::SetWordWrap;
    using TVexaCustomHTMLView::StorageItemIndex;
};

// Extra goes before the line break, so markup passed in it repeats on each line; a large Count
// makes the text taller than the view.
String Lines(int Count, const String& Extra = {}) {
    String S;
    for (int I = 0; I < Count; ++I) S += "Line " + IntToStr(I) + " of the document" + Extra + "<br>";
    return S;
}

// Returns a snapshot of range, page and position; a test must call it again after a scroll or a
// new layout.
SCROLLINFO ScrollInfo(TWinControl* Control, int Bar) {
    SCROLLINFO Info;
    Info.fMask = SIF_ALL;
    GetScrollInfo(Control->Handle(), Bar, &Info);
    return Info;
}

class HTMLViewTest : public ::testing::Test {
protected:
    // The wheel line count is a system-wide setting, so it is saved before being set to 3; the
    // wheel test then does not depend on the machine. The form owns the view, which is why View is
    // a plain pointer that no test deletes. Showing the form comes last, once the view has its
    // bounds and parent.
    void SetUp() override {
        SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &SavedWheelLines, 0);
        SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(500);
        Form->SetClientHeight(400);
        View = new TTestView(Form.get());
        View->SetBounds(10, 10, 300, 200);
        View->SetParent(Form.get());
        Form->Show();
    }
    void TearDown() override {
        Form->Hide();
        // Puts the system's own value back, also after a test that changed the count itself.
        SystemParametersInfo(SPI_SETWHEELSCROLLLINES, SavedWheelLines, nullptr, 0);
    }

    TSize TextSize() const { return View->Render()->Data()->TextSize(); }
    int Y() const { return View->Position().Y; }
    // Perform delivers the message at once, so Y() can be read on the next line. Pos matters for
    // the thumb codes; the other tests' codes leave it at 0.
    void VScroll(Word Code, int Pos = 0) { View->Perform(WM_VSCROLL, ScrollWParam(Code, Pos), 0); }
    // A VCL font height is negative when it gives the character height without the leading, hence
    // the absolute value. The tests expect one line step to be this many pixels.
    int LineHeight() const { return std::abs(View->Font()->Height()); }

    UINT SavedWheelLines = 3;
    std::unique_ptr<TForm> Form;
    TTestView* View = nullptr;
};

} // namespace

TEST_F(HTMLViewTest, AShortDocumentShowsNoScrollBars) {
    View->SetCaption("A short <b>note</b>.");
    EXPECT_FALSE(View->VertScrollBarVisible());
    EXPECT_FALSE(View->HorzScrollBarVisible());
    EXPECT_FALSE(View->WindowScrollBar(SB_VERT).Visible);
    // The edge takes two pixels on each side, so 300 becomes 296 and 200 becomes 196.
    EXPECT_EQ(View->ClientWidth(), 300 - 4);   // the sunken client edge only
    EXPECT_EQ(View->ClientHeight(), 200 - 4);
}

TEST_F(HTMLViewTest, ALongDocumentShowsTheVerticalBarWithAPageOfTheClientHeight) {
    View->SetCaption(Lines(100));
    ASSERT_GT(TextSize().cy, View->ClientHeight());
    EXPECT_TRUE(View->VertScrollBarVisible());
    EXPECT_TRUE(View->WindowScrollBar(SB_VERT).Visible);
    // The bar takes its width out of the client area: with a 17 pixel bar, 300 - 4 - 17 leaves
    // 279.
    EXPECT_EQ(View->ClientWidth(), 300 - 4 - GetSystemMetrics(SM_CXVSCROLL));
    const SCROLLINFO V = ScrollInfo(View, SB_VERT);
    // The range runs from 0 to the full text height with a page of one client height, so the last
    // position is nMax - nPage + 1. A text of 1300 pixels and a page of 196 end at 1105.
    EXPECT_EQ(V.nMax, TextSize().cy);
    EXPECT_EQ(int(V.nPage), View->ClientHeight());
}

TEST_F(HTMLViewTest, HorizontalPageIsHalfTheClientWidthAndWrappingLeavesNoRange) {
    // The space between the two long words is where wrapping can break the line; a single word of
    // 60 letters could stay wider than the view.
    const String Wide = "<p>" + String(30, 'W') + " " + String(30, 'M') + "</p>";
    View->SetCaption(Lines(3, Wide));
    ASSERT_GT(TextSize().cx, View->ClientWidth());
    EXPECT_TRUE(View->HorzScrollBarVisible());
    SCROLLINFO H = ScrollInfo(View, SB_HORZ);
    EXPECT_EQ(H.nMax, TextSize().cx);
    EXPECT_EQ(int(H.nPage), View->ClientWidth() / 2);

    View->SetWordWrap(true);
    // Wrapping lays the text out again, so the earlier snapshot is stale.
    H = ScrollInfo(View, SB_HORZ);
    EXPECT_EQ(H.nMax, 0);
    EXPECT_FALSE(View->HorzScrollBarVisible());
    EXPECT_FALSE(View->WindowScrollBar(SB_HORZ).Visible);
    EXPECT_LE(TextSize().cx, View->ClientWidth());
}

TEST_F(HTMLViewTest, LineAndPageStepsStopAtTheEnd) {
    View->SetCaption(Lines(100));
    const int Max = TextSize().cy, Page = View->ClientHeight();
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(Y(), LineHeight());
    VScroll(SB_LINEUP);
    EXPECT_EQ(Y(), 0);

    // Starts close enough to the end that a full page would overshoot. With Max 1300 and Page 196
    // the start is 1099; a page down would reach 1295 but must stop at 1105.
    VScroll(SB_THUMBPOSITION, Max - Page - 5);
    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(Y(), Max - Page + 1);
    // The window's bar has to show the same position as the view itself.
    EXPECT_EQ(ScrollInfo(View, SB_VERT).nPos, Max - Page + 1);
    VScroll(SB_LINEDOWN);   // at the end: no move
    EXPECT_EQ(Y(), Max - Page + 1);
    VScroll(SB_TOP);
    EXPECT_EQ(Y(), 0);
    VScroll(SB_BOTTOM);
    EXPECT_EQ(Y(), Max - Page + 1);
    VScroll(SB_THUMBPOSITION, Max + 1);   // out of range: ignored
    EXPECT_EQ(Y(), Max - Page + 1);
}

// A position the program gives is kept within the scroll range: one beyond the end (a
// position kept from a longer text) would show an empty view that the keys and the
// bar's arrows could no longer scroll back from.
TEST_F(HTMLViewTest, AGivenPositionStaysWithinTheScrollRange) {
    View->SetCaption(Lines(100));
    const int Max = TextSize().cy, Page = View->ClientHeight();
    // Both axes are clamped here, whereas a thumb message beyond the range is dropped. With Max
    // 1300 and Page 196, (-20, 3900) becomes (0, 1105).
    View->SetPosition(TPoint(-20, Max * 3));
    EXPECT_EQ(View->Position(), TPoint(0, Max - Page + 1));
    // A stored position beyond the end would make this step land somewhere else, so it checks the
    // real position and not just the reported one.
    VScroll(SB_LINEUP);
    EXPECT_EQ(Y(), Max - Page + 1 - LineHeight());
    View->SetPosition(TPoint(0, -5));
    EXPECT_EQ(Y(), 0);
    View->SetCaption("A short <b>note</b>.");
    View->SetPosition(TPoint(10, 10));
    EXPECT_EQ(View->Position(), TPoint(0, 0)) << "nothing to scroll";
}

// Under a style a disabled view's text takes the style's disabled colour, and the
// normal one again when enabled; the view stays where it was scrolled to.
TEST_F(HTMLViewTest, UnderAStyleDisablingGreysTheTextInPlace) {
    ASSERT_TRUE(TStyleManager::TrySetStyle("Carbon", false));
    // Restores the system style on leaving the test, even when an ASSERT returns early; otherwise
    // the style would stay on for the tests that follow.
    struct SystemStyleAfter {
        ~SystemStyleAfter() { TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false); }
    } After;
    const TColor Normal = StyleServices()->GetStyleFontColor(sfEditBoxTextNormal);
    const TColor Disabled = StyleServices()->GetStyleFontColor(sfEditBoxTextDisabled);
    // With equal colours the checks below would pass without any change of colour.
    ASSERT_NE(Normal, Disabled);
    View->SetCaption(Lines(100));
    // Scrolled away from the top first, because a view that reset its position would go unnoticed
    // at 0.
    VScroll(SB_LINEDOWN);
    const TPoint Scrolled = View->Position();
    EXPECT_EQ(View->Render()->Data()->DefaultColor(), Normal);
    View->SetEnabled(false);
    EXPECT_EQ(View->Render()->Data()->DefaultColor(), Disabled);
    EXPECT_EQ(View->Position(), Scrolled);
    View->SetEnabled(true);
    EXPECT_EQ(View->Render()->Data()->DefaultColor(), Normal);
}

TEST_F(HTMLViewTest, TheWindowsBarScrollsUnderTheMouse) {
    View->SetCaption(Lines(100));
    // Mouse points are in client coordinates, and the bar lies outside the client area, so its
    // middle is beyond ClientWidth(): 279 + 8 = 287 for a 17 pixel bar.
    const int BarX = View->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int Arrow = GetSystemMetrics(SM_CXVSCROLL);
    vexa_test::ClickAt(View, {BarX, View->ClientHeight() - Arrow / 2});   // the down arrow
    EXPECT_EQ(Y(), LineHeight());
    // Four pixels above the down arrow. The thumb is still near the top, so this hits the track
    // and scrolls by one page on top of the line already scrolled.
    vexa_test::ClickAt(View, {BarX, View->ClientHeight() - Arrow - 4});   // the track below the thumb
    EXPECT_EQ(Y(), LineHeight() + View->ClientHeight());

    // Dragging the thumb to the bottom of the track scrolls to the end.
    const TRect Bar = View->WindowScrollBarRect(SB_VERT);
    VScroll(SB_TOP);
    // Taking off 2 removes the client edge from the bar's window coordinates; Arrow then skips the
    // up arrow and 3 goes into the thumb, which SB_TOP has put at the start of the track. A
    // Bar.Top of 2 and a 17 pixel arrow give 20.
    const int ThumbY = Bar.Top - 2 + Arrow + 3;   // client coordinates, just inside the thumb
    SendMouseInput(View, iaMove, mbLeft, {BarX, ThumbY});
    SendMouseInput(View, iaPress, mbLeft, {BarX, ThumbY});
    // The pointer goes 50 pixels past the client area with the button held, so the drag has to
    // continue outside the view and stop at the last position.
    SendMouseInput(View, iaMove, mbLeft, {BarX, View->ClientHeight() + 50}, {ssLeft});
    SendMouseInput(View, iaRelease, mbLeft, {BarX, View->ClientHeight() + 50});
    EXPECT_EQ(Y(), TextSize().cy - View->ClientHeight() + 1);
}

TEST_F(HTMLViewTest, TheWheelScrollsTheSystemsLineCountPerNotch) {
    View->SetCaption(Lines(100));
    ASSERT_EQ(View->ScrollStep(), LineHeight() / 2);
    // A negative delta scrolls down. Three lines of one ScrollStep each make 18 pixels when the
    // line height is 12 and the step therefore 6.
    SendWheelInput(View, {20, 20}, -WHEEL_DELTA);
    EXPECT_EQ(Y(), 3 * View->ScrollStep());
    // Changed while the view exists, so the count has to be followed without making the view
    // again: one notch up now takes back one step of the three.
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 1, nullptr, 0);
    SendWheelInput(View, {20, 20}, WHEEL_DELTA);
    EXPECT_EQ(Y(), 2 * View->ScrollStep());
    // Three notches of one step from two steps down would end above the top.
    SendWheelInput(View, {20, 20}, 3 * WHEEL_DELTA);   // past the top: stops there
    EXPECT_EQ(Y(), 0);
}

TEST_F(HTMLViewTest, SpacePagesDownAndCtrlLeftPagesLeft) {
    const String Wide = "<p>" + String(40, 'W') + " " + String(40, 'M') + "</p>";
    View->SetCaption(Lines(100, Wide));
    // The click gives the view the focus that the key presses need.
    vexa_test::ClickAt(View, {30, 30});
    ASSERT_TRUE(View->Focused());
    vexa_test::PressKey(VK_SPACE, {}, View);
    EXPECT_EQ(Y(), View->ClientHeight());
    vexa_test::PressKey(VK_DOWN, {}, View);
    EXPECT_EQ(Y(), View->ClientHeight() + LineHeight());

    const int Page = ScrollInfo(View, SB_HORZ).nPage;
    // Starting ten pixels beyond a page makes the two key steps easy to tell apart: with a page of
    // 139, Ctrl+Left goes from 149 to 10, and plain Left moves a single pixel to 9.
    View->Perform(WM_HSCROLL, ScrollWParam(SB_THUMBPOSITION, Page + 10), 0);
    ASSERT_EQ(View->Position().X, Page + 10);
    vexa_test::PressKey(VK_LEFT, {ssCtrl}, View);
    EXPECT_EQ(View->Position().X, 10);
    vexa_test::PressKey(VK_LEFT, {}, View);
    EXPECT_EQ(View->Position().X, 9);
}

TEST_F(HTMLViewTest, ARightClickOverALinkShowsTheLinkMenu) {
    View->SetCaption("<a href=\"next\">Next page</a><br>" + Lines(3));
    auto* LinkMenu = new TPopupMenu(Form.get());
    auto* Ordinary = new TPopupMenu(Form.get());
    int LinkChosen = 0, OrdinaryChosen = 0;
    for (auto [Menu, Count] : {std::pair{LinkMenu, &LinkChosen}, std::pair{Ordinary, &OrdinaryChosen}}) {
        auto* Item = new TMenuItem(Menu);
        Item->SetCaption(Menu == LinkMenu ? "Open link" : "Select all");
        // Count is a pointer copied into the handler, so it remains valid after the loop variables
        // are gone; the counters themselves live until the test ends.
        Item->SetOnClick([Count](TObject*) { ++*Count; });
        Menu->Items()->Add(Item);
    }
    View->SetLinkPopupMenu(LinkMenu);
    View->SetPopupMenu(Ordinary);

    // The link opens the document, so a point five pixels inside the text's corner falls on its
    // first word.
    const TPoint OverLink{View->TextRect().Left + 5, View->TextRect().Top + 5};
    // The choice is arranged beforehand because an open popup menu holds up the calling code until
    // it closes.
    vexa_test::WhenPopup([] { EXPECT_TRUE(vexa_test::ChooseMenuItem("Open link")); });
    vexa_test::ClickAt(View, OverLink, mbRight);
    // The right click and the context menu event together must open the menu once, which the count
    // of 1 below confirms.
    SendContextMenuInput(View, OverLink);
    EXPECT_EQ(LinkChosen, 1);
    EXPECT_EQ(LinkMenu->PopupComponent(), View);

    vexa_test::WhenPopup([] { EXPECT_TRUE(vexa_test::ChooseMenuItem("Select all")); });
    // Near the bottom right corner, clear of the few short lines, so the ordinary menu is due.
    const TPoint Elsewhere{View->ClientWidth() - 10, View->ClientHeight() - 10};
    SendContextMenuInput(View, Elsewhere);
    EXPECT_EQ(OrdinaryChosen, 1);
    EXPECT_EQ(LinkChosen, 1);
}

TEST_F(HTMLViewTest, ANewCaptionScrollsBackToTheTopLeft) {
    View->SetCaption(Lines(100));
    VScroll(SB_PAGEDOWN);
    ASSERT_GT(Y(), 0);
    // Eighty lines are still taller than the view, so a position of 0 comes from the reset and not
    // from a lack of range.
    View->SetCaption(Lines(80));
    EXPECT_EQ(View->Position(), TPoint(0, 0));
    EXPECT_EQ(ScrollInfo(View, SB_VERT).nPos, 0);
}

TEST_F(HTMLViewTest, LinksToStorageItemsSwitchTheItemAndScrollToTheTop) {
    auto* Storage = new TVexaHTMLStorage(Form.get());
    for (const char* Name : {"Intro", "Details"}) {
        TVexaHTMLStorageItem* Item = Storage->Items()->Add();
        Item->SetName(Name);
        // Both items begin with the same links, so one point hits the Details link whichever item
        // is shown.
        Item->Lines()->Add("<a href=\"Details\">Details</a> <a href=\"elsewhere\">elsewhere</a><br>" + Lines(60));
    }
    View->SetStorage(Storage);
    String Clicked;
    View->SetOnLinkClick([&](TObject*, const String& HRef) { Clicked = HRef; });
    VScroll(SB_PAGEDOWN);
    VScroll(SB_TOP);
    // Read after the return to the top, so the point matches the unscrolled text; the line down
    // and up that follow bring the text back under it.
    const TPoint Link{View->TextRect().Left + 5, View->TextRect().Top + 5};
    VScroll(SB_LINEDOWN);
    VScroll(SB_LINEUP);
    vexa_test::ClickAt(View, Link);
    // Details was added second, so its index is 1.
    EXPECT_EQ(View->StorageItemIndex(), 1);
    EXPECT_EQ(Clicked, "");   // taken by the switch
    EXPECT_EQ(View->Position(), TPoint(0, 0));

    View->SetCheckStorageLinks(false);
    // With the check off, the same link no longer switches items and its target reaches the click
    // handler instead.
    vexa_test::ClickAt(View, Link);
    EXPECT_EQ(Clicked, "Details");
}

TEST_F(HTMLViewTest, LoadFromFileKeepsTheTextWhenTheFileCannotBeRead) {
    View->SetCaption("kept");
    const String Missing = "/nonexistent/vexa-view.txt";
    // Caught by hand rather than with EXPECT_THROW, because the message must also name the missing
    // path.
    try {
        View->LoadFromFile(Missing);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EFOpenError& E) {
        EXPECT_NE(E.Message().find(Missing), String::npos);
    }
    EXPECT_EQ(View->GetCaption(), "kept");

    const String Path = ::testing::TempDir() + "vexa-view-bad-utf8.txt";
    {
        std::ofstream Out(Path, std::ios::binary);
        // C3 opens a two-byte sequence that the line break cuts short, and FF never occurs in
        // UTF-8.
        Out << "caf\xC3" << "\n" << "ok\xFF";   // a cut sequence and a stray byte
    }
    View->LoadFromFile(Path);
    // Each bad byte becomes U+FFFD, written EF BF BD, and the text around it survives. Line ends
    // turn into CR LF, with one added after the last line although the file has none there.
    EXPECT_EQ(View->GetCaption(), "caf\xEF\xBF\xBD\r\nok\xEF\xBF\xBD\r\n");
    std::remove(Path.c_str());
}
