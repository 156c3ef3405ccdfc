// The keyboard in a running emulated dialog, pressed as a user presses it: keys on the
// focused control act on that control; the default button answers only what no
// focused control takes.
#include <gtest/gtest.h>

#include "DialogTemplateTestSupport.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace template_test;

namespace {

// Command links under the component's default OK and Cancel, with expanded information.
void DescribeLinksWithDetails(TVexaTaskDialog& Dialog) {
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetTitle("Where do you want to save the report?");
    Dialog.SetFlags(Dialog.Flags() + tdfUseCommandLinks);
    Dialog.CustomButtons()->Add()->SetCaption("In the documents folder");
    Dialog.CustomButtons()->Add()->SetCaption("On the desktop");
    Dialog.SetExpandedInformation("Reports are plain text files.");
}

} // namespace

// Enter on a focused command link presses that link, as on a push button; Enter on the
// focused expand button toggles it and leaves the dialog open. Neither is the default
// OK button's key while it has the focus.
TEST(DialogTemplateKeys, EnterActsOnTheFocusedCommandLinkOrExpandButton) {
    {
        TVexaTaskDialog Dialog(nullptr);
        DescribeLinksWithDetails(Dialog);
        vexa_test::WhenModal([](TCustomForm* Form) {
            auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
            ASSERT_NE(F, nullptr);
            F->SetActiveControl(static_cast<TWinControl*>(F->CustomButtons()[1]));
            vexa_test::PressKey(VK_RETURN);
        });
        EXPECT_EQ(Dialog.Execute(), 0);
        ASSERT_NE(Dialog.Clicked(), nullptr);
        EXPECT_EQ(Dialog.Clicked()->Caption(), "On the desktop");
    }
    {
        TVexaTaskDialog Dialog(nullptr);
        DescribeLinksWithDetails(Dialog);
        int Clicks = 0;
        Dialog.SetOnButtonClick([&](TObject*, TModalResult, TVexaTaskDlgButtonItem*, bool&) { ++Clicks; });
        vexa_test::WhenModal([&](TCustomForm* Form) {
            auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
            ASSERT_NE(F, nullptr);
            F->SetActiveControl(F->CollapseButton());
            const int Collapsed = F->ClientHeight();
            vexa_test::PressKey(VK_RETURN);
            EXPECT_TRUE(F->CollapseButton()->Checked());
            EXPECT_TRUE(F->ExpandedLabel()->Visible());
            EXPECT_GT(F->ClientHeight(), Collapsed);
            EXPECT_EQ(F->ModalResult(), mrNone);
            EXPECT_EQ(Clicks, 0);
            vexa_test::PressKey(VK_RETURN);
            EXPECT_FALSE(F->CollapseButton()->Checked());
            EXPECT_EQ(F->ClientHeight(), Collapsed);
            vexa_test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Dialog.Execute(), mrCancel);
        EXPECT_EQ(Clicks, 1);   // only the closing Esc
    }
}

// The expand button's underlined letter toggles it, as the other buttons' letters press
// them; a letter it does not underline leaves it alone.
TEST(DialogTemplateKeys, TheExpandButtonsLetterTogglesIt) {
    TVexaTaskDialog Dialog(nullptr);
    DescribeLinksWithDetails(Dialog);
    Dialog.SetExpandButtonCaption("Show &details");
    Dialog.SetCollapseButtonCaption("Hide &details");
    vexa_test::WhenModal([](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(F, nullptr);
        vexa_test::PressKey('X', {ssAlt});
        EXPECT_FALSE(F->CollapseButton()->Checked());
        vexa_test::PressKey('D', {ssAlt});
        EXPECT_TRUE(F->CollapseButton()->Checked());
        EXPECT_TRUE(F->ExpandedLabel()->Visible());
        EXPECT_EQ(vexa_test::FocusedControl(), F->CollapseButton());
        vexa_test::PressKey('D', {ssAlt});
        EXPECT_FALSE(F->CollapseButton()->Checked());
        EXPECT_EQ(F->ModalResult(), mrNone);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
}

// The arrow keys move the choice through the radio buttons, as they move the focus:
// the button they reach is checked and reported, and it is the one the dialog returns.
TEST(DialogTemplateKeys, ArrowKeysChooseAmongTheRadioButtons) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetTitle("Which format?");
    for (const char* Caption : {"PNG", "JPEG", "WebP"}) Dialog.RadioButtons()->Add()->SetCaption(Caption);
    std::vector<String> Reported;
    Dialog.SetOnRadioButtonClick([&](TObject*, TVexaTaskDlgRadioButtonItem* Radio) {
        Reported.push_back(Radio ? Radio->Caption() : String("none"));
    });
    vexa_test::WhenModal([](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(F, nullptr);
        const auto& Radios = F->RadioButtons();
        vexa_test::Click(Radios[0]);
        vexa_test::PressKey(VK_DOWN);
        EXPECT_EQ(vexa_test::FocusedControl(), Radios[1]);
        EXPECT_TRUE(Radios[1]->Checked());
        EXPECT_FALSE(Radios[0]->Checked());
        vexa_test::PressKey(VK_RIGHT);
        vexa_test::PressKey(VK_UP);
        EXPECT_TRUE(Radios[1]->Checked());
        vexa_test::PressKey(VK_RETURN);   // the default OK
    });
    EXPECT_EQ(Dialog.Execute(), mrOk);
    ASSERT_NE(Dialog.Selected(), nullptr);
    EXPECT_EQ(Dialog.Selected()->Caption(), "JPEG");
    EXPECT_EQ(Reported, (std::vector<String>{"PNG", "JPEG", "WebP", "JPEG"}));
}
