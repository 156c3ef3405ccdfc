// The emulated task dialogs rendered at device pixel ratios 1, 1.5 and 2: the same
// logical layout at every ratio, and at 2 the lines and glyphs drawn with the finer
// pixels. The ratio-2 pictures go to build/screens/ beside the ratio-1 ones.
#include <gtest/gtest.h>

#include "DialogTemplateTestSupport.h"
#include "Snapshot.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;

namespace {

// Runs the dialog and renders it at each ratio inside its modal loop.
void RenderAtEveryRatio(TVexaTaskDialog& Dialog, const String& Name) {
    Dialog.SetPlatformMode(tdmNever);
    vexa_test::WhenModal([&](TCustomForm* Form) {
        vexa_test::ProcessEvents(20);
        const std::vector<vexa_test::PlacedControl> Layout1 = vexa_test::LayoutOf(Form);
        ASSERT_FALSE(Layout1.empty());
        int Width1 = 0, Height1 = 0;
        for (double Ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(Ratio);
            TBitmap Picture;
            Picture.SetDevicePixelRatio(Ratio);
            vexa_test::RenderControl(Form, Picture);
            EXPECT_EQ(vexa_test::LayoutOf(Form), Layout1);
            if (Ratio == 1.0) { Width1 = Picture.Width(); Height1 = Picture.Height(); }
            EXPECT_EQ(Picture.Width(), Width1);
            EXPECT_EQ(Picture.Height(), Height1);
            // A 1x picture stretched has every 2x2 block of one colour; the text and
            // glyph edges of a sharp one cut through a thousand and more.
            if (Ratio == 2.0) EXPECT_GT(vexa_test::SplitBlocks(Picture), 1000);
        }
        vexa_test::SaveSnapshot(Form, Name + "-2x", 2.0);
        vexa_test::PressKey(VK_ESCAPE);
    });
    Dialog.Execute();
}

} // namespace

TEST(DialogsHighDensity, TheDefaultDialog) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Vexa Parlura demo");
    Dialog.SetTitle("Do you want to save the changes?");
    Dialog.SetText("Your changes will be lost if you don't save them. See <a href=\"help\">the help</a> for more.");
    RenderAtEveryRatio(Dialog, "template-default");
}

TEST(DialogsHighDensity, TheCommandLinkDialog) {
    TVexaTaskDialog Dialog(nullptr);
    template_test::DescribeInstallationChoice(Dialog);
    RenderAtEveryRatio(Dialog, "template-command-links");
}
