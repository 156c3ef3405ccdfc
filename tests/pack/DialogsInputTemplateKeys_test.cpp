// A template input dialog used from the keyboard alone: the first field has the focus
// when it opens, Tab and Shift+Tab go through the template's fields, check boxes and
// links in text order and on to the buttons, Enter presses the default button, Esc
// cancels.
#include <gtest/gtest.h>

#include "DialogsServicesTestSupport.h"
#include "HTMLTestHost.h"
#include "Snapshot.h"
#include "Vcl.ComCtrls.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace services_test;

namespace {

// A field, a check box, a link, a memo and a progress bar (which the keyboard passes by).
const char* const Template = "Name: <control vclclass=\"TEdit\" width=120 height=21><br>"
                             "<input type=checkbox name=agree> I accept the <a href=\"terms\">terms</a><br>"
                             "<control vclclass=\"TMemo\" width=200 height=40><br>"
                             "<control vclclass=\"TProgressBar\" width=200 height=12 max=10>";

// Runs one template dialog and collects the controls it creates, so that the tests can compare
// them with the focus. The template and the handler are set before Execute, because the controls
// are created during the run.
class TemplateKeys : public NoComponentLeftAlive {
protected:
    TVexaInputDialog Dialog{nullptr};
    // Filled in template order: the edit, the memo, the progress bar. The check box and the link
    // are items drawn by the panel and do not appear here. The list must be cleared before another
    // run, or at(0) would still give the old edit.
    std::vector<TControl*> Made;

    void SetUp() override {
        NoComponentLeftAlive::SetUp();
        Dialog.SetInputType(itTemplate);
        Dialog.SetTemplateHtml(Template);
        Dialog.SetOnTemplateControlCreated([this](TObject*, TControl* C) { Made.push_back(C); });
    }
    TEdit* Edit() const { return dynamic_cast<TEdit*>(Made.at(0)); }
    TMemo* Memo() const { return dynamic_cast<TMemo*>(Made.at(1)); }
    TVexaTaskHTMLPanel* Panel() const { return dynamic_cast<TVexaTaskHTMLPanel*>(Dialog.Control()); }
    TVexaHTMLItem* Selected() const { return Panel()->Render()->Data()->SelectedItem(); }
    // Counts the template's focusable items, not its created controls: the check box is 1 and the
    // link 2, whereas index 1 in Made is the memo.
    TVexaHTMLItem* Focusable(size_t I) const { return Panel()->Render()->Data()->ControlsArray().at(I); }
};

} // namespace

TEST_F(TemplateKeys, TabGoesThroughTheFieldsThenTheButtonsAndBack) {
    // The lambda is only registered here; it runs inside the modal loop of the Execute call at the
    // end.
    WhenDialog([&](TVexaCustomDialogTemplate* F) {
        ASSERT_EQ(Made.size(), 3u);
        TButton* Ok = RowButton(F, "OK");
        TButton* Cancel = RowButton(F, "Cancel");
        EXPECT_EQ(vexa_test::FocusedControl(), Edit()) << "the first field has the focus when the dialog opens";
        vexa_test::TypeText("Ada");
        EXPECT_EQ(Edit()->Text(), "Ada");
        vexa_test::SaveSnapshot(F, "template_keys_first_field");

        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Panel()) << "the panel holds the focus for its check box";
        // The panel has the keyboard focus for the check box and the link alike, so only the
        // selected item shows which of the two is current.
        EXPECT_EQ(Selected(), Focusable(1));
        // Space has to reach the check box through the panel, which proves that the selection also
        // receives the keys.
        vexa_test::PressKey(VK_SPACE);
        EXPECT_TRUE(dynamic_cast<TVexaHTMLInputItem*>(Focusable(1))->Checked());
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(Selected(), Focusable(2)) << "then the link";
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Memo());
        vexa_test::TypeText("note");
        EXPECT_EQ(Memo()->Text(), "note");
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Ok) << "the progress bar takes no focus; the buttons come next";
        EXPECT_EQ(Selected(), nullptr) << "no item of the template looks focused any more";
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Cancel);
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), Edit()) << "from the last button back into the template";

        // Shift+Tab in the first field wraps round to the last button, the reverse of the step
        // before.
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_EQ(vexa_test::FocusedControl(), Cancel);
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_EQ(vexa_test::FocusedControl(), Ok);
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_EQ(vexa_test::FocusedControl(), Memo()) << "Shift+Tab enters the template at its last field";
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_EQ(Selected(), Focusable(2));
        EXPECT_EQ(vexa_test::FocusedControl(), Panel());
        vexa_test::SaveSnapshot(F, "template_keys_link");
        // Two steps back from the link: first to the check box, then to the edit.
        vexa_test::PressKey(VK_TAB, {ssShift});
        vexa_test::PressKey(VK_TAB, {ssShift});
        EXPECT_EQ(vexa_test::FocusedControl(), Edit());
        // The dialog must be closed here, or Execute would not return.
        vexa_test::Click(Cancel);
    });
    EXPECT_EQ(Dialog.Execute(), mrCancel);
}

TEST_F(TemplateKeys, EnterInAFieldPressesTheDefaultButtonAndEscCancels) {
    const std::pair<Word, TModalResult> Endings[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
    for (const auto& [Key, Result] : Endings) {
        SCOPED_TRACE(Key);
        // The same dialog runs twice, and Edit() must find the field of this run, not the one
        // before.
        Made.clear();
        String Typed;
        // Key is a structured binding, which a C++17 lambda cannot capture directly, so it is
        // copied into a variable of its own.
        WhenDialog([&, Key = Key](TVexaCustomDialogTemplate*) {
            vexa_test::TypeText("Grace");
            // The text is read before the key press, since that key ends the run and the field
            // with it.
            Typed = Edit()->Text();
            vexa_test::PressKey(Key);
        });
        EXPECT_EQ(Dialog.Execute(), Result);
        EXPECT_EQ(Typed, "Grace");
    }
}
