// The navigation page: one dialog through three pages with Previous, Next and Finish.
#include "DemoTestSupport.h"
#include "ufraDialogNavigation.h"

using namespace vcl;
using namespace vexa;
using namespace demo_test;

namespace {

// Runs the multi-page dialog from within its own callbacks. ClickThen queues a click on a
// navigation button and then runs the checks for the page it leads to, and those checks queue the
// next step, so the nesting follows the path through the dialog. The page number is read from the
// frame P, the labels and buttons from D, which stays the same dialog while its pages change. The
// log is compared once the dialogs have closed.
class NavigationPage : public DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        Navigate("Navigation");
        P = Page<TFrameNavigation>();
        ASSERT_NE(P, nullptr);
    }
    TFrameNavigation* P = nullptr;
};

// Clicks a custom button after the action returns, so its navigation happens in the
// dialog's own loop; Then runs on the new page.
void ClickThen(TDialogForm* D, const String& Caption, std::function<void()> Then) {
    // The captures are copies because ClickThen has already returned when the queued action runs,
    // and references to its parameters would be dangling by then. D is a plain pointer, so the
    // dialog must still be open.
    Later([D, Caption, Then] {
        // The button is looked up when the action runs, not when it is queued, so it is found on
        // the page shown at that moment.
        vexa_test::Click(CustomButton(D, Caption));
        Then();
    });
}

} // namespace

TEST_F(NavigationPage, NextMovesForwardPreviousBackAndFinishWaitsForARadioButton) {
    EXPECT_EQ(Window->lblDescription->Caption(), "Navigation");
    ClickAndAnswer(P->btnNavigation, [this](TDialogForm* D) {
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Navigation Demo (First page)");
        // There is no page before the first one, so Previous is there but cannot be used.
        EXPECT_FALSE(CustomButton(D, "Previous")->Enabled());
        ClickThen(D, "Next", [this, D] {
            EXPECT_EQ(P->Page(), 1);
            EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Navigation Demo (Middle page)");
            EXPECT_EQ(D->FooterLabel()->GetCaption(), "My footer text");
            EXPECT_TRUE(CustomButton(D, "Previous")->Enabled());
            ClickThen(D, "Previous", [this, D] {
                EXPECT_EQ(P->Page(), 0);
                // Back on the first page the footer and expandable information are gone.
                EXPECT_FALSE(D->FooterPanel()->Visible());
                EXPECT_FALSE(D->CollapseButton()->Visible());
                ClickThen(D, "Next", [this, D] {
                    // The second Next is queued only after the first has run. The steps go from
                    // page 0 to 1 and from 1 to 2, and the button found here is the one on the
                    // middle page.
                    ClickThen(D, "Next", [this, D] {
                        EXPECT_EQ(P->Page(), 2);
                        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Navigation Demo (Last page)");
                        // The pointer can be kept across the radio click, because selecting an
                        // option enables Finish without changing the page.
                        TControl* Finish = CustomButton(D, "Finish");
                        EXPECT_FALSE(Finish->Enabled());
                        EXPECT_EQ(D->RadioButtons().size(), 3u);
                        vexa_test::Click(RadioButton(D, "My RadioButton2"));
                        EXPECT_TRUE(Finish->Enabled());
                        vexa_test::SaveSnapshot(D, "demo_navigation_dialog");
                        // This has to be the last step, since it closes the dialog; the picture is
                        // taken before it.
                        vexa_test::Click(Finish);
                    });
                });
            });
        });
    });
    // A page is configured each time it is shown, also on the way back, so the path 0, 1, 0, 1, 2
    // gives five lines before the radio button's line.
    EXPECT_EQ(Log(), (std::vector<String>{
                         "Page 0 has been configured", "Page 1 has been configured", "Page 0 has been configured",
                         "Page 1 has been configured", "Page 2 has been configured",
                         "Radio button My RadioButton2 has been selected. Finish button is now enabled.",
                         "Multi-page dialog has been finished."}));
}

TEST_F(NavigationPage, CancelEndsTheDialogAndEveryRunStartsOnTheFirstPage) {
    ClickAndAnswer(P->btnNavigation, [](TDialogForm* D) {
        ClickThen(D, "Next", [D] { vexa_test::Click(CommonButton(D, "Cancel")); });
    });
    // The first run ended on page 1. This one checks that the frame's page number is set back when
    // the dialog is opened again.
    ClickAndAnswer(P->btnNavigation, [this](TDialogForm* D) {
        EXPECT_EQ(P->Page(), 0);
        EXPECT_EQ(D->MainInstructionLabel()->GetCaption(), "Navigation Demo (First page)");
        vexa_test::PressKey(VK_ESCAPE);
    });
    // Escape in the second run logs the same line as the Cancel button in the first.
    EXPECT_EQ(Log(), (std::vector<String>{"Page 0 has been configured", "Page 1 has been configured",
                                          "Multi-page dialog has been canceled.", "Page 0 has been configured",
                                          "Multi-page dialog has been canceled."}));
}
