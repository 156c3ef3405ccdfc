// The panel, image, timer, progress bar, date picker, page and header controls and the
// category buttons: their behaviour with and without windows, as a user drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.CategoryButtons.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

TEST(ExtCtrlsPanel, BevelsBorderAndCaptionShapeThePanel) {
    auto Form = MakeForm();
    auto* Panel = Place<TPanel>(Form.get(), 0, 0, 100, 40);
    Panel->SetColor(0x00FF00);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBorderWidth(2);
    auto* Child = Place<TPanel>(Panel, 0, 0, 10, 10);
    // A client-aligned child fills whatever the panel leaves free, so its bounds reveal the inset:
    // 4 off each side of 100 by 40.
    Child->SetAlign(alClient);
    EXPECT_EQ(Child->BoundsRect(), Rect(4, 4, 96, 36));   // border 2 + two bevels of 1
    // The child must go before the panel is drawn, or it would cover the face and the caption
    // sampled below.
    Child->Free();

    Panel->SetCaption("Mid");
    TBitmap B;
    vexa_test::RenderControl(Panel, B);
    // Counting inwards from the corner, pixel 0 is the outer bevel, 1 and 2 are the border and 3
    // is the inner bevel. Right and bottom edges are exclusive, so the last pixel is (99, 39).
    EXPECT_EQ(B.Canvas()->Pixels(0, 0), ColorToRGB(clBtnHighlight));   // raised: light top-left
    EXPECT_EQ(B.Canvas()->Pixels(99, 39), ColorToRGB(clBtnShadow));
    EXPECT_EQ(B.Canvas()->Pixels(3, 3), ColorToRGB(clBtnShadow));      // lowered inner bevel
    EXPECT_EQ(B.Canvas()->Pixels(10, 20), 0x00FF00);
    bool CaptionInk = false;
    // Scans the middle row around the centre at x = 50. One pixel that differs from the face
    // colour is enough, so the result does not hang on the exact glyph shapes.
    for (int X = 35; X < 65; ++X) CaptionInk |= B.Canvas()->Pixels(X, 20) != 0x00FF00;
    EXPECT_TRUE(CaptionInk);
}

TEST(ExtCtrlsImage, PictureSizesStretchesAndCentres) {
    auto Form = MakeForm();
    auto* Image = Place<TImage>(Form.get(), 0, 0, 100, 50);
    TBitmap Picture(20, 10);
    Picture.Canvas()->Brush()->SetColor(0x0000FF);
    Picture.Canvas()->FillRect(Rect(0, 0, 20, 10));
    Image->Picture()->SetBitmap(&Picture);
    // With no option set the picture keeps its own size at the top left.
    EXPECT_EQ(Image->DestRect(), Rect(0, 0, 20, 10));
    Image->SetCenter(true);
    // The free space is split evenly: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20.
    EXPECT_EQ(Image->DestRect(), Rect(40, 20, 60, 30));
    Image->SetStretch(true);
    Image->SetProportional(true);
    // The proportional scale is the smaller of 100 / 20 and 50 / 10. Both are 5, so the picture
    // fills the control exactly.
    EXPECT_EQ(Image->DestRect(), Rect(0, 0, 100, 50));
    Image->SetBounds(0, 0, 100, 100);
    // Now the width allows 5 and the height 10, so 5 wins and the picture becomes 100 by 50.
    // Center is still on and puts the spare 50 pixels half above and half below, hence Top 25.
    EXPECT_EQ(Image->DestRect(), Rect(0, 25, 100, 75));
    Image->SetAutoSize(true);
    // Auto-size takes the picture's own 20 by 10, not the stretched size.
    EXPECT_EQ(Image->Width(), 20);
    EXPECT_EQ(Image->Height(), 10);
    TBitmap B;
    vexa_test::RenderControl(Form.get(), B);
    EXPECT_EQ(B.Canvas()->Pixels(10, 5), 0x0000FF);
}

TEST(ExtCtrlsTimer, TicksOnTheLoopOnlyWhileEnabledWithAHandler) {
    TTimer Timer(nullptr);
    EXPECT_EQ(Timer.Interval(), 1000u);
    int Ticks = 0;
    Timer.SetInterval(20);
    Timer.SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(Sender, &Timer);
        ++Ticks;
    });
    // Enabled was not touched before this, so a new timer starts out enabled and setting the
    // handler is enough to run it.
    EXPECT_TRUE(Timer.Running());
    vexa_test::ProcessEvents(250);
    // An interval of 20 ms leaves room for about twelve ticks in 250 ms. Asking for only two keeps
    // the test steady on a busy machine.
    EXPECT_GE(Ticks, 2);
    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.Running());
    // The count is taken after disabling, so a tick still delivered during the next 100 ms would
    // show up.
    const int Before = Ticks;
    vexa_test::ProcessEvents(100);
    EXPECT_EQ(Ticks, Before);
    Timer.SetOnTimer({});
    Timer.SetEnabled(true);
    EXPECT_FALSE(Timer.Running());   // nothing to call, nothing runs
}

// ---- progress bar, date picker ----------------------------------------------------------------

TEST(ComCtrlsProgressBar, PositionStepsAndStatesAnswerThePlatformsMessages) {
    auto Form = MakeForm();
    auto* Bar = Place<TProgressBar>(Form.get(), 10, 10, 202, 17);
    Bar->SetPosition(150);
    // 150 lies outside the default range of 0 to 100 and is held at the maximum.
    EXPECT_EQ(Bar->Position(), 100);
    Bar->SetPosition(95);
    Bar->StepIt();   // past the end it starts over
    // The default step of 10 takes 95 to 105. The range 0 to 100 has 101 positions, so wrapping
    // leaves 105 - 101 = 4.
    EXPECT_EQ(Bar->Position(), 4);
    // The message answers with the previous range, minimum in the low word and maximum in the high
    // word.
    EXPECT_EQ(Bar->Perform(PBM_SETRANGE32, 0, 16), 0 | (100 << 16));
    EXPECT_EQ(Bar->Max(), 16);
    // PBM_SETPOS answers with the previous position. The 4 survived the range change because it
    // also fits in 0 to 16.
    EXPECT_EQ(Bar->Perform(PBM_SETPOS, 8, 0), 4);
    // Position 8 of 16 is one half, and a frame of one pixel on each side leaves 200 of the 202
    // pixels.
    EXPECT_EQ(Bar->FillRect().Width(), 100);   // half of the 200 pixels inside the frame

    std::vector<TColor> Fills;
    for (const int Code : {PBST_NORMAL, PBST_ERROR, PBST_PAUSED}) {
        Bar->Perform(PBM_SETSTATE, WPARAM(Code), 0);
        Fills.push_back(Bar->FillColor());
    }
    EXPECT_EQ(Bar->State(), pbsPaused);
    EXPECT_EQ(Bar->Perform(PBM_GETSTATE, 0, 0), PBST_PAUSED);
    EXPECT_NE(Fills[0], Fills[1]);
    EXPECT_NE(Fills[1], Fills[2]);
    TBitmap B;
    vexa_test::RenderControl(Bar, B);
    // The fill ends near x = 101, so 50 lies in the filled part and 150 in the empty part of the
    // middle row.
    EXPECT_NE(B.Canvas()->Pixels(50, 8), B.Canvas()->Pixels(150, 8));   // filled and empty halves
}

TEST(ComCtrlsProgressBar, MarqueeRunsOnTheLoopAndStopsWhenSwitchedOff) {
    auto Form = MakeForm();
    auto* Bar = Place<TProgressBar>(Form.get(), 10, 10, 200, 17);
    Form->Show();
    // The first parameter switches the marquee on and the second is its interval in milliseconds.
    Bar->Perform(PBM_SETMARQUEE, 1, 15);
    EXPECT_EQ(Bar->Style(), pbstMarquee);
    EXPECT_EQ(Bar->MarqueeInterval(), 15);
    const int Start = Bar->MarqueeOffset();
    vexa_test::ProcessEvents(150);
    // At 15 ms a step, 150 ms allows around ten steps. Only growth is checked, since the exact
    // number depends on the loop's timing.
    EXPECT_GT(Bar->MarqueeOffset(), Start);
    Bar->Perform(PBM_SETMARQUEE, 0, 0);
    EXPECT_EQ(Bar->Style(), pbstNormal);
    // Read after the switch-off, so a timer left running would move the offset away from this
    // value.
    const int Stopped = Bar->MarqueeOffset();
    vexa_test::ProcessEvents(80);
    EXPECT_EQ(Bar->MarqueeOffset(), Stopped);
    Form->Hide();
}

TEST(ComCtrlsDateTimePicker, StartsTodayAndKeepsDateAndTimeApart) {
    auto Form = MakeForm();
    auto* Picker = Place<TDateTimePicker>(Form.get(), 10, 10, 120, 23);
    EXPECT_EQ(Picker->Date(), vcl::Date());
    const TDateTime Day = EncodeDate(2024, 2, 29);
    const TDateTime Noon = EncodeTime(12, 30, 0, 0);
    Picker->SetDate(Day);
    Picker->SetTime(Noon);
    EXPECT_EQ(Picker->Date(), Day);
    // A TDateTime holds the day in its whole part and the time in its fraction, 12:30 being about
    // 0.5208. Adding the day and splitting it off again costs some low bits, so the time is
    // compared within 1e-6 of a day, under a tenth of a second.
    EXPECT_NEAR(Picker->Time(), Noon, 1e-6);
    int Changes = 0;
    // Attached after the setters above, so only what happens from here on is counted.
    Picker->SetOnChange([&](TObject*) { ++Changes; });
    Form->Show();
    Picker->SetFocus();
    EXPECT_EQ(Picker->Date(), Day);   // the window shows what the control holds
    vexa_test::PressKey(VK_UP, {}, Picker);
    EXPECT_GE(Changes, 1);
    // Which field the arrow key alters depends on the date format, so the test asks only that the
    // value has moved.
    EXPECT_NE(Picker->DateTime(), Day + Noon);
    Form->Hide();
}

// ---- page control, header control, category buttons -------------------------------------------

TEST(ComCtrlsPageControl, OnlyTheActivePageShowsAndTabsSwitchPages) {
    auto Form = MakeForm();
    auto* Pages = Place<TPageControl>(Form.get(), 0, 0, 300, 180);
    std::vector<TTabSheet*> Sheets;
    for (const char* Caption : {"First", "Second", "Third"}) {
        // The form owns the sheet, while SetPageControl is what makes it a page. The order of
        // these calls gives the page indexes 0 to 2.
        auto* Sheet = new TTabSheet(Form.get());
        Sheet->SetPageControl(Pages);
        Sheet->SetCaption(Caption);
        Sheets.push_back(Sheet);
    }
    EXPECT_EQ(Pages->PageCount(), 3);
    // The first sheet to join becomes the active page without being asked for.
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
    EXPECT_TRUE(Sheets[0]->Visible());
    EXPECT_FALSE(Sheets[1]->Visible());
    int Changes = 0;
    Pages->SetOnChange([&](TObject*) { ++Changes; });
    Form->Show();
    // The click point comes from the control's own layout, so the test does not depend on how wide
    // the captions are drawn.
    const TRect Tab = Pages->TabRect(2);
    vexa_test::ClickAt(Pages, Tab.CenterPoint());
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    EXPECT_TRUE(Sheets[2]->Visible());
    EXPECT_FALSE(Sheets[0]->Visible());
    EXPECT_EQ(Changes, 1);
    // The third page is the last one, so the search for the next page wraps round to the first.
    Sheets[2]->SetTabVisible(false);   // a hidden tab gives way to the next page
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
    EXPECT_TRUE(Pages->TabRect(2).IsEmpty());
    // Deleting the active page takes it out of the control. The page with the hidden tab still
    // counts, which makes two, but it is passed over when the new active page is picked.
    delete Sheets[0];
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    Form->Hide();
}

// From the keyboard: the arrows switch pages while the tabs have the focus, and
// Ctrl+Tab (Ctrl+Shift+Tab back) also while a control on a page has it, which then
// goes to the first control of the page shown.
TEST(ComCtrlsPageControl, ArrowsOnTheTabsAndCtrlTabOnAPageSwitchPages) {
    auto Form = MakeForm();
    auto* Pages = Place<TPageControl>(Form.get(), 0, 0, 300, 180);
    // Placed at y = 190, below the 180 pixel high page control, to hold the focus outside it for
    // the last step.
    auto* After = Place<TButton>(Form.get(), 0, 190, 80, 25);
    std::vector<TButton*> Buttons;
    for (const char* Caption : {"First", "Second", "Third"}) {
        auto* Sheet = new TTabSheet(Form.get());
        Sheet->SetPageControl(Pages);
        Sheet->SetCaption(Caption);
        Buttons.push_back(Place<TButton>(Sheet, 10, 10, 80, 25));
    }
    int Changes = 0;
    Pages->SetOnChange([&](TObject*) { ++Changes; });
    Form->Show();
    Pages->SetFocus();
    vexa_test::PressKey(VK_RIGHT);
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    // The focus must stay on the tabs after a switch, or the next arrow key would go to a control
    // on the page.
    EXPECT_EQ(vexa_test::FocusedControl(), Pages);
    vexa_test::PressKey(VK_LEFT);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
    EXPECT_EQ(Changes, 2);

    Buttons[0]->SetFocus();
    vexa_test::PressKey(VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_EQ(vexa_test::FocusedControl(), Buttons[1]);
    // Two steps back from page 1 go to 0 and then wrap to 2, the last page.
    vexa_test::PressKey(VK_TAB, {ssCtrl, ssShift});
    vexa_test::PressKey(VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    EXPECT_EQ(vexa_test::FocusedControl(), Buttons[2]);
    // Two changes from the arrows, one from Ctrl+Tab and two from Ctrl+Shift+Tab, so each switch
    // is reported once.
    EXPECT_EQ(Changes, 5);

    // Outside the page control Ctrl+Tab leaves its pages alone.
    After->SetFocus();
    vexa_test::PressKey(VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    Form->Hide();
}

TEST(ComCtrlsHeaderControl, HitTestsClicksAndDividerDragsGoThroughMessages) {
    auto Form = MakeForm();
    auto* Header = Place<THeaderControl>(Form.get(), 0, 0, 300, 20);
    for (const char* Text : {"Name", "Size", "Date"}) {
        THeaderSection* S = Header->Sections()->Add();
        S->SetText(Text);
        // Three sections of 80 pixels cover 0 to 80, 80 to 160 and 160 to 240. The coordinates
        // below rest on these widths.
        S->SetWidth(80);
    }
    HDHITTESTINFO Info;
    Info.pt = {100, 10};
    EXPECT_EQ(Header->Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info)), 1);
    EXPECT_EQ(Info.flags, UINT(HHT_ONHEADER));
    // 159 is the last pixel of section 1. A divider belongs to the section on its left, the one a
    // drag would resize.
    Info.pt = {159, 10};
    Header->Perform(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(Info.flags, UINT(HHT_ONDIVIDER));
    EXPECT_EQ(Info.iItem, 1);
    TRect R;
    ASSERT_EQ(Header->Perform(HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&R)), 1);
    EXPECT_EQ(R, Rect(160, 0, 240, 20));

    std::vector<int> Clicked, Resized;
    Header->SetOnSectionClick([&](THeaderControl*, THeaderSection* S) { Clicked.push_back(S->Index()); });
    Header->SetOnSectionResize([&](THeaderControl*, THeaderSection* S) { Resized.push_back(S->Width()); });
    Form->Show();
    vexa_test::ClickAt(Header, {40, 10});
    EXPECT_EQ(Clicked, std::vector<int>{0});
    vexa_test::MoveMouse(Header, {80, 10});
    // x = 80 is already the first pixel of section 1. Without the grab zone around the divider
    // this press would add a 1 to Clicked.
    vexa_test::ClickAt(Header, {80, 10});   // a press on the divider does not click
    EXPECT_EQ(Clicked, std::vector<int>{0});

    // The array lists item indexes from left to right, so item 2 comes first, then 0, then 1.
    int Order[3] = {2, 0, 1};
    ASSERT_EQ(Header->Perform(HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(Order)), 1);
    // Item 2 also starts at 0 in the next check, so after a reorder SectionRect and
    // HDM_GETITEMRECT do not number the sections alike.
    EXPECT_EQ(Header->SectionRect(0), Rect(0, 0, 80, 20));
    ASSERT_EQ(Header->Perform(HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&R)), 1);
    EXPECT_EQ(R.Left, 0);   // item 2 is shown first now
    // Item 0 appears twice and item 2 not at all. That is no permutation of the sections, so the
    // message answers 0.
    int Bad[3] = {0, 0, 1};
    EXPECT_EQ(Header->Perform(HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(Bad)), 0);
    Form->Hide();
}

TEST(ComCtrlsHeaderControl, SectionWidthsKeepTheirLimits) {
    THeaderControl Header(nullptr);
    THeaderSection* S = Header.Sections()->Add();
    S->SetMinWidth(20);
    S->SetMaxWidth(60);
    S->SetWidth(5);
    // Widths outside the limits are clamped rather than refused: 5 becomes 20 and 100 becomes 60.
    EXPECT_EQ(S->Width(), 20);
    S->SetWidth(100);
    EXPECT_EQ(S->Width(), 60);
    // A new section starts where the widths before it end, and the clamped 60 counts there, not
    // the requested 100.
    EXPECT_EQ(Header.Sections()->Add()->Left(), 60);
}

TEST(CategoryButtonsNavigation, ClickingAnItemSelectsItBeforeTheEventsFire) {
    auto Form = MakeForm(200, 300);
    auto* Nav = Place<TCategoryButtons>(Form.get(), 0, 0, 200, 300);
    Nav->SetButtonOptions({boFullSize, boShowCaptions, boBoldCaptions});
    TButtonCategory* Core = Nav->Categories()->Add();
    Core->SetCaption("Core Features");
    for (const char* C : {"Task Dialog", "Input Dialog"}) Core->Items()->Add()->SetCaption(C);
    TButtonCategory* More = Nav->Categories()->Add();
    More->SetCaption("Advanced");
    More->Items()->Add()->SetCaption("Navigation");

    // Both handlers write to the same list, so comparing it checks the order of the events as well
    // as their content.
    std::vector<String> Log;
    Nav->SetOnButtonClicked([&](TObject*, TButtonItem* B) {
        // Reads the selection from inside the click event, which works only if the item was
        // selected before the event fired.
        Log.push_back("clicked " + B->Caption() + " selected " + Nav->SelectedItem()->Caption());
    });
    Nav->SetOnSelectedItemChange([&](TObject*, TButtonItem* B) { Log.push_back("selected " + B->Caption()); });
    Form->Show();
    TButtonItem* Input = Core->Items()->Items(1);
    vexa_test::ClickAt(Nav, Nav->GetButtonRect(Input).CenterPoint());
    EXPECT_EQ(Log, (std::vector<String>{"selected Input Dialog", "clicked Input Dialog selected Input Dialog"}));

    // Collapsing a category hides its buttons and moves the next category up.
    const int AdvancedTop = Nav->GetCategoryBounds(More).Top;
    vexa_test::ClickAt(Nav, Nav->GetCategoryBounds(Core).CenterPoint());
    EXPECT_TRUE(Core->Collapsed());
    EXPECT_TRUE(Nav->GetButtonRect(Input).IsEmpty());
    // Each of the two buttons in the collapsed category had a row to itself, so the next category
    // rises by two button heights.
    EXPECT_EQ(Nav->GetCategoryBounds(More).Top, AdvancedTop - 2 * Nav->ButtonHeight());

    // An item that goes away is no longer selected.
    Core->Items()->Delete(1);
    // The deleted item was the selected one. The control has to drop its reference, or
    // SelectedItem would return a dangling pointer; Input must not be used after this either.
    EXPECT_EQ(Nav->SelectedItem(), nullptr);
    Form->Hide();
}
