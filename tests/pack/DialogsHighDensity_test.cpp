// The emulated task dialogs rendered at device pixel ratios 1, 1.5 and 2: the same
// logical layout at every ratio, and at 2 the lines and glyphs drawn with the finer
// pixels. The ratio-2 pictures go to build/screens/ beside the ratio-1 ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DialogTemplateTestSupport.h"
#include "Snapshot.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;

namespace {

struct Placed {
    String Name;
    TRect Bounds;
    bool operator==(const Placed&) const = default;
};

void CollectBounds(TWinControl* Parent, std::vector<Placed>& Out) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        Out.push_back({C->ClassName() + ":" + C->Name(), C->BoundsRect()});
        if (auto* W = dynamic_cast<TWinControl*>(C)) CollectBounds(W, Out);
    }
}

int SplitBlocks(TBitmap& Bitmap) {
    int Split = 0;
    const int W = Bitmap.Width() * 2, H = Bitmap.Height() * 2;
    for (int Y = 0; Y + 1 < H; Y += 2) {
        const auto* Row = static_cast<const uint32_t*>(Bitmap.ScanLine(Y));
        const auto* Next = static_cast<const uint32_t*>(Bitmap.ScanLine(Y + 1));
        for (int X = 0; X + 1 < W; X += 2)
            if (Row[X + 1] != Row[X] || Next[X] != Row[X] || Next[X + 1] != Row[X]) ++Split;
    }
    return Split;
}

// Runs the dialog and renders it at each ratio inside its modal loop.
void RenderAtEveryRatio(TVexaTaskDialog& Dialog, const String& Name) {
    Dialog.SetPlatformMode(tdmNever);
    vexa_test::WhenModal([&](TCustomForm* Form) {
        vexa_test::ProcessEvents(20);
        std::vector<Placed> Layout1;
        CollectBounds(Form, Layout1);
        ASSERT_FALSE(Layout1.empty());
        int Width1 = 0, Height1 = 0;
        for (double Ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(Ratio);
            TBitmap Picture;
            Picture.SetDevicePixelRatio(Ratio);
            vexa_test::RenderControl(Form, Picture);
            std::vector<Placed> Layout;
            CollectBounds(Form, Layout);
            EXPECT_EQ(Layout, Layout1);
            if (Ratio == 1.0) { Width1 = Picture.Width(); Height1 = Picture.Height(); }
            EXPECT_EQ(Picture.Width(), Width1);
            EXPECT_EQ(Picture.Height(), Height1);
            // A 1x picture stretched has every 2x2 block of one colour; the text and
            // glyph edges of a sharp one cut through a thousand and more.
            if (Ratio == 2.0) EXPECT_GT(SplitBlocks(Picture), 1000);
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
    Dialog.SetCaption("Installation");
    Dialog.SetTitle("How do you want to install the update?");
    Dialog.SetText("Choose the kind of installation.");
    Dialog.SetMainIcon(tdiQuestion);
    Dialog.SetFlags(Dialog.Flags() + tdfUseCommandLinks);
    Dialog.SetButtons({tcbCancel});
    auto* Express = Dialog.CustomButtons()->Add();
    Express->SetCaption("Express installation");
    Express->SetCommandLinkHint("Installs the recommended components for all users.");
    auto* Custom = Dialog.CustomButtons()->Add();
    Custom->SetCaption("Custom installation");
    Custom->SetCommandLinkHint("Choose the components and the folder.\nFor experienced users.");
    Custom->SetElevationRequired(true);
    Custom->SetDefault(true);
    Dialog.CustomButtons()->Add()->SetCaption("Do not install");
    RenderAtEveryRatio(Dialog, "template-command-links");
}
