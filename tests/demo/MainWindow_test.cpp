// The main window: start-up, navigation between pages, the style chooser and switch,
// the control under the mouse and the message log.
#include "DemoTestSupport.h"
#include "Vcl.Themes.h"
#include "System.Classes.h"
#include "ufraDialogGeneral.h"
#include "ufraDialogNavigation.h"

using namespace vcl;
using namespace demo_test;

// Checks the main window through simulated mouse and keyboard input, then reads back its controls,
// the focus or the log. Tests that need the current page fetch its frame with Page, and a frame
// pointer holds only until another page replaces it, so it is fetched again after such a switch.
// The style tests at the end change the application-wide style, and the last one also flips the
// global UseDialogStyleElements through its check box, then clicks the box again to turn it back
// on.
TEST_F(DemoWindow, StartsOnTheTaskDialogPageWithTheStyleChooserShown) {
    EXPECT_EQ(Window->Caption(), "Vexa Parlura Demo");
    EXPECT_EQ(Window->ClientWidth(), 745);
    // The minimum outer height (560) wins over the designed client height here.
    EXPECT_GE(Window->ClientHeight(), 518);
    // Width and Height include the window frame. The client bound of 518 therefore leaves up to
    // 560 - 518 = 42 pixels for the title bar and borders at the minimum height.
    EXPECT_GE(Window->Height(), 560);
    EXPECT_GE(Window->Width(), 715);
    EXPECT_NE(Page<TFrameGeneral>(), nullptr);
    EXPECT_EQ(Window->lblDescription->Caption(), "Task Dialog");
    EXPECT_TRUE(Window->StylesCombo->Visible());
    EXPECT_TRUE(Window->cbStyleElements->Visible());
    EXPECT_TRUE(Window->cbStyleElements->Checked());
    // An index of -1 means no selection and cannot be passed to Strings, so the test stops here in
    // that case.
    ASSERT_GE(Window->StylesCombo->ItemIndex(), 0);
    EXPECT_EQ(Window->StylesCombo->Items()->Strings(Window->StylesCombo->ItemIndex()), "Windows");
    EXPECT_EQ(Window->StylesCombo->Items()->Count(), static_cast<int>(TStyleManager::StyleNames().size()));
    vexa_test::SaveSnapshot(Window, "demo_task_dialog_page");
}

namespace {

// Counts the task dialogs among the components the page owns directly. The cast gives null for
// other kinds of component, so they are passed over.
int DialogsOn(TComponent* Page) {
    int Count = 0;
    for (int I = 0; I < Page->ComponentCount(); ++I)
        if (dynamic_cast<vexa::TVexaTaskDialog*>(Page->Components(I))) ++Count;
    return Count;
}

} // namespace

TEST_F(DemoWindow, ClickingTheCurrentPageKeepsItAndAnotherPageReplacesIt) {
    auto* General = Page<TFrameGeneral>();
    ASSERT_NE(General, nullptr);
    // The tab index and the caption below serve as marks. If clicking the current item rebuilt the
    // page or set the header again, one of them would be lost.
    General->pgExamples->SetActivePageIndex(2);
    Window->lblDescription->SetCaption("changed by the test");
    Navigate("Task Dialog");
    EXPECT_EQ(Window->CurrentFrame(), General);
    EXPECT_EQ(General->pgExamples->ActivePageIndex(), 2);
    EXPECT_EQ(Window->lblDescription->Caption(), "changed by the test");

    // The dialogs a page keeps go with it.
    vexa_test::WhenModal([](TCustomForm*) { vexa_test::PressKey(VK_ESCAPE); });
    General->pgExamples->SetActivePageIndex(0);
    // The answer is registered before this click because a modal dialog keeps Click from returning
    // until it is closed.
    vexa_test::Click(General->btnSimple);
    EXPECT_EQ(DialogsOn(General), 1);
    // Counted while the old page still owns its dialog. After the switch the total must be lower,
    // although the new page has brought components of its own.
    const size_t Alive = LiveComponentCount();
    Navigate("Navigation");
    auto* Nav = Page<TFrameNavigation>();
    ASSERT_NE(Nav, nullptr);
    EXPECT_EQ(Nav->Parent(), Window->pnlClient);
    EXPECT_EQ(Nav->Align(), alClient);
    EXPECT_EQ(Window->lblDescription->Caption(), "Navigation");
    EXPECT_LT(LiveComponentCount(), Alive);
    Navigate("Task Dialog");
    // General belongs to the page that was replaced and must not be used any more. The new frame
    // is back on tab 0 and owns no dialog, so nothing was carried over from the first visit.
    auto* Fresh = Page<TFrameGeneral>();
    ASSERT_NE(Fresh, nullptr);
    EXPECT_EQ(Fresh->pgExamples->ActivePageIndex(), 0);
    EXPECT_EQ(DialogsOn(Fresh), 0);
    EXPECT_EQ(Window->lblDescription->Caption(), "Task Dialog");
}

TEST_F(DemoWindow, TheNavigationListShowsItsCategoriesInOrderWithTheirColours) {
    TButtonCategories* Categories = Window->Navigation->Categories();
    // The loop below uses a fixed count of three and indexes both lists with it, so a different
    // number of categories ends the test here.
    ASSERT_EQ(Categories->Count(), 3);
    const struct {
        const char* Caption;
        TColor Color;
        std::vector<String> Items;
    } Expected[] = {{"Core Features", clSkyBlue, {"Task Dialog", "Input Dialog"}},
                    {"Fluent Interface", clMoneyGreen, {"Simple Messages", "Task Builder", "Input Builder"}},
                    {"Advanced", clCream, {"HTML Templates", "Navigation"}}};
    for (int C = 0; C < 3; ++C) {
        TButtonCategory* Category = Categories->Items(C);
        EXPECT_EQ(Category->Caption(), Expected[C].Caption);
        EXPECT_EQ(Category->Color(), Expected[C].Color);
        EXPECT_FALSE(Category->Collapsed());
        std::vector<String> Items;
        for (int I = 0; I < Category->Items()->Count(); ++I) Items.push_back(Category->Items()->Items(I)->Caption());
        EXPECT_EQ(Items, Expected[C].Items);
    }
    EXPECT_EQ(Categories->Items(0)->GradientColor(), clBlue);
    // This compares addresses: the selection must be the very first item of the first category,
    // "Task Dialog", which matches the page the window opens on.
    EXPECT_EQ(Window->Navigation->SelectedItem(), Categories->Items(0)->Items()->Items(0));
}

// The window opens with the focus in the navigation list; Tab then goes through the
// header and the page, and reaches the message log last.
TEST_F(DemoWindow, TheFocusStartsInTheNavigationAndTabReachesTheLogLast) {
    EXPECT_EQ(vexa_test::FocusedControl(), Window->Navigation);
    auto* General = Page<TFrameGeneral>();
    ASSERT_NE(General, nullptr);
    // The stops after the navigation list, in order. The page control comes before the button
    // inside it.
    const std::vector<TWinControl*> Expected = {Window->StylesCombo, Window->cbStyleElements, General->pgExamples,
                                                General->btnSimple};
    for (TWinControl* Next : Expected) {
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Next) << Next->ClassName() << " " << Next->Name();
    }
    // Four steps back undo the four steps forward and return to the navigation list.
    vexa_test::PressKey(VK_TAB, {ssShift});
    vexa_test::PressKey(VK_TAB, {ssShift});
    vexa_test::PressKey(VK_TAB, {ssShift});
    vexa_test::PressKey(VK_TAB, {ssShift});
    EXPECT_EQ(vexa_test::FocusedControl(), Window->Navigation);
    // One more step back from the navigation list wraps round to the end of the tab order. That
    // shows the log is last without passing through every control of the page.
    vexa_test::PressKey(VK_TAB, {ssShift});
    EXPECT_EQ(vexa_test::FocusedControl(), Window->edtMessages);
    vexa_test::PressKey(VK_TAB, {ssShift});
    EXPECT_EQ(vexa_test::FocusedControl(), Window->Edit1);
}

TEST_F(DemoWindow, TheFieldOverTheLogNamesTheControlUnderThePointer) {
    auto* General = Page<TFrameGeneral>();
    ASSERT_NE(General, nullptr);
    vexa_test::MoveMouse(General->btnSimple, {10, 10});
    // The field is read only after a pause, which gives the window time to notice the new pointer
    // position.
    Wait(400);
    EXPECT_EQ(Window->Edit1->Text(), "TButton");
    vexa_test::MoveMouse(General->lblInfo, {5, 5});
    Wait(400);
    EXPECT_EQ(Window->Edit1->Text(), "TLabel");
    // This point lies far outside the window, so no control is under the pointer and the field has
    // to become empty.
    vexa_test::MoveMouse(Window, {-3000, -3000});
    Wait(400);
    EXPECT_EQ(Window->Edit1->Text(), "");
}

TEST_F(DemoWindow, EveryLogCallIsOneEntryAndALineBreakShowsAsTwoLines) {
    LogMessage("first");
    LogMessage("second\r\nthird");
    // Two calls give three lines here, because the break inside the second message splits it in
    // the log.
    EXPECT_EQ(Log(), (std::vector<String>{"first", "second", "third"}));
}

TEST_F(DemoWindow, EveryStyleInTheChooserRestylesTheWindowAndTheNextDialog) {
    TComboBox* Combo = Window->StylesCombo;
    Combo->SetFocus();
    Combo->SetItemIndex(0);
    auto* General = Page<TFrameGeneral>();
    ASSERT_NE(General, nullptr);
    for (int I = 1; I < Combo->Items()->Count(); ++I) {
        // The arrow key changes the selection the way a user does, and the checks below need the
        // style change that follows from it.
        vexa_test::PressKey(VK_DOWN, {}, Combo);
        const String Name = Combo->Items()->Strings(I);
        SCOPED_TRACE(Name);
        // If a key press went astray, all later rounds would be off by one, so the test stops at
        // once.
        ASSERT_EQ(Combo->ItemIndex(), I);
        EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), Name);
        // This holds for items from 1 on only if the system style stands at index 0, the one item
        // the loop leaves out.
        EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
        TCustomStyleServices* Style = TStyleManager::ActiveStyle();
        EXPECT_EQ(StyleServices(Window), Style);
        // Captures by reference are enough, as the callback runs during the Click below, while
        // Style is still in scope.
        vexa_test::WhenModal([&](TCustomForm* Form) {
            EXPECT_EQ(StyleServices(Form), Style);
            EXPECT_TRUE(Form->StyleElements().Contains(seClient));
            vexa_test::PressKey(VK_ESCAPE);
        });
        vexa_test::Click(General->btnCustomCommon);
    }
    // Each round closes one dialog, which logs one line. With four styles in the list that makes 4
    // - 1 = 3 lines.
    EXPECT_EQ(Log().size(), static_cast<size_t>(Combo->Items()->Count() - 1));
}

TEST_F(DemoWindow, TheStyleElementsSwitchDecidesHowTheNextDialogIsStyled) {
    String Dark;
    // Takes the first dark style in the list; the name stays empty if there is none, which the
    // next check catches.
    for (const String& Name : TStyleManager::StyleNames())
        if (TStyleManager::Style(Name)->IsDark()) { Dark = Name; break; }
    ASSERT_FALSE(Dark.empty());
    ASSERT_TRUE(TStyleManager::TrySetStyle(Dark, false));
    auto* General = Page<TFrameGeneral>();
    ASSERT_NE(General, nullptr);
    // The box starts out checked, so this first click clears it and the second one further down
    // sets it again.
    vexa_test::Click(Window->cbStyleElements);
    EXPECT_FALSE(vexa::UseDialogStyleElements);
    ClickAndAnswer(General->btnFooter, [](TDialogForm* D) {
        // With the switch off the dialog's controls get an empty set, which means no part of them
        // is drawn by the style.
        EXPECT_TRUE(D->Verification()->StyleElements().Empty());
        vexa_test::PressKey(VK_ESCAPE);
    });
    vexa_test::Click(Window->cbStyleElements);
    EXPECT_TRUE(vexa::UseDialogStyleElements);
    ClickAndAnswer(General->btnFooter, [](TDialogForm* D) {
        EXPECT_EQ(D->Verification()->StyleElements(), (TStyleElements{seFont, seClient, seBorder}));
        vexa_test::PressKey(VK_ESCAPE);
    });
}
