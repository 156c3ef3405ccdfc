// The task dialog component's defaults, icons, assignment and help-error text.
#include <gtest/gtest.h>

#include "FakeTaskDialogService.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using vexa_test::TDialogProbe;

namespace {

// Returns the size that GetIconSize writes to its out parameter, so that a check can compare it
// with a TSize in one expression.
TSize IconSize(HICON Icon) {
    TSize Size;
    vcl::GetIconSize(Icon, Size);
    return Size;
}

// Runs a test body at a display resolution, then restores the screen.
class DisplayResolution {
public:
    // The old resolution is saved before the body changes it. The caches are reset after the
    // change, so that nothing worked out for the previous resolution is used at the new one.
    explicit DisplayResolution(int PixelsPerInch) : FSaved(Screen->PixelsPerInch()) {
        Screen->SetPixelsPerInch(PixelsPerInch);
        ResetTaskDialogCaches();
    }
    // The screen is shared by all tests in the process. Restoring it in the destructor also covers
    // a body that ends early through a failed ASSERT or an exception.
    ~DisplayResolution() {
        Screen->SetPixelsPerInch(FSaved);
        ResetTaskDialogCaches();
    }

private:
    int FSaved;
};

} // namespace

TEST(DialogsComponent, FreshDialogHasTheDocumentedDefaults) {
    TVexaTaskDialog Dialog(nullptr);
    EXPECT_EQ(Dialog.PlatformMode(), tdmAuto);
    // The value 9 is 8 + 1, so two buttons are in the set, at bits 0 and 3. The flags below have
    // just bit 0. Comparing bits also fixes the order of the enumeration values.
    EXPECT_EQ(Dialog.Buttons().ToBits(), 9);
    EXPECT_EQ(Dialog.DefaultButton(), tcbOk);
    EXPECT_EQ(Dialog.Flags().ToBits(), 1);
    EXPECT_EQ(Dialog.MainIcon(), tdiInformation);
    EXPECT_EQ(Dialog.FooterIcon(), tdiNone);
    EXPECT_TRUE(Dialog.CustomMainIcon()->Empty());
    EXPECT_TRUE(Dialog.CustomFooterIcon()->Empty());
    EXPECT_EQ(Dialog.HelpContext(), 0);
    EXPECT_EQ(Dialog.Handle(), nullptr);
    EXPECT_EQ(Dialog.ModalResult(), 0);
    EXPECT_EQ(Dialog.CustomButtons()->Count(), 0);
    EXPECT_EQ(Dialog.RadioButtons()->Count(), 0);
    EXPECT_EQ(Dialog.ClassName(), "TVexaTaskDialog");

    // The large information icon is there from the start.
    TDialogProbe Probe(nullptr);
    // Record gives the page as it would be handed to the dialog service, so the icon is checked
    // where it is used and not just as a property.
    const HICON Main = Probe.Record().hMainIcon;
    ASSERT_NE(Main, nullptr);
    const int Large = TVexaCustomTaskDialog::GetIconSize(false);
    EXPECT_EQ(IconSize(Main), TSize(Large, Large));
}

TEST(DialogsComponent, IconSizesFollowTheDisplayResolution) {
    struct Case {
        int PixelsPerInch;
        int Small;
        int Large;
    };
    // The sizes do not simply grow with the resolution. At 120 the small icon becomes 20 but the
    // large one stays 32, not 40; at 192 the small icon stays at 24, as at 144, while the large
    // one doubles to 64.
    const Case Cases[] = {{96, 16, 32}, {120, 20, 32}, {144, 24, 48}, {192, 24, 64}};
    for (const Case& C : Cases) {
        // The object lives for one pass of the loop, so each case starts from the original
        // resolution.
        DisplayResolution Display(C.PixelsPerInch);
        EXPECT_EQ(TVexaCustomTaskDialog::GetIconSize(true), C.Small) << C.PixelsPerInch;
        EXPECT_EQ(TVexaCustomTaskDialog::GetIconSize(false), C.Large) << C.PixelsPerInch;
        HICON Warning = TVexaCustomTaskDialog::LoadIcon(tdiWarning, true);
        EXPECT_EQ(IconSize(Warning), TSize(C.Small, C.Small));
        // LoadIcon gives the handle to its caller, who has to destroy it.
        DestroyIcon(Warning);
    }
}

TEST(DialogsComponent, LoadIconGivesStockIconsAtDialogSizes) {
    const int Small = TVexaCustomTaskDialog::GetIconSize(true);
    const int Large = TVexaCustomTaskDialog::GetIconSize(false);
    for (TVexaTaskDialogIcon Kind : {tdiWarning, tdiError, tdiInformation, tdiShield, tdiQuestion}) {
        for (bool IsSmall : {true, false}) {
            HICON Icon = TVexaCustomTaskDialog::LoadIcon(Kind, IsSmall);
            ASSERT_NE(Icon, nullptr) << int(Kind) << IsSmall;
            const int Edge = IsSmall ? Small : Large;
            EXPECT_EQ(IconSize(Icon), TSize(Edge, Edge)) << int(Kind) << IsSmall;
            DestroyIcon(Icon);
        }
    }
    // No icon and a custom icon have no stock picture, which gives null and not an error. A number
    // that is no icon kind fails an assertion instead.
    EXPECT_EQ(TVexaCustomTaskDialog::LoadIcon(tdiNone, false), nullptr);
    EXPECT_EQ(TVexaCustomTaskDialog::LoadIcon(tdiCustom, true), nullptr);
    EXPECT_THROW(TVexaCustomTaskDialog::LoadIcon(static_cast<TVexaTaskDialogIcon>(7), false), EAssertionFailed);
}

TEST(DialogsComponent, ACustomIconSelectsItselfAndAStockIconClearsIt) {
    TDialogProbe Dialog(nullptr);
    TIcon Picture;
    // The edge of 40 is none of the small or large sizes in the resolution table above, so an icon
    // scaled to a dialog size could not pass for the original.
    Picture.SetHandle(LoadStockIcon(siQuestion, 40));
    Dialog.SetCustomMainIcon(&Picture);
    EXPECT_EQ(Dialog.MainIcon(), tdiCustom);
    // A custom icon goes to the dialog at its own size.
    EXPECT_EQ(IconSize(Dialog.Record().hMainIcon), TSize(40, 40));

    // Choosing a stock kind empties the custom picture, so returning to tdiCustom afterwards does
    // not bring the old one back.
    Dialog.SetMainIcon(tdiWarning);
    EXPECT_TRUE(Dialog.CustomMainIcon()->Empty());
    EXPECT_NE(Dialog.Record().hMainIcon, nullptr);

    // Custom without a picture shows no icon.
    Dialog.SetMainIcon(tdiCustom);
    EXPECT_EQ(Dialog.Record().hMainIcon, nullptr);

    // The picture is assigned directly to the icon object, past the dialog's setter. The dialog
    // still switches to tdiCustom, so it has to react to changes of the icon itself.
    Dialog.CustomFooterIcon()->Assign(&Picture);
    EXPECT_EQ(Dialog.FooterIcon(), tdiCustom);
    EXPECT_NE(Dialog.Record().hFooterIcon, nullptr);
    Dialog.SetFooterIcon(tdiError);
    EXPECT_TRUE(Dialog.CustomFooterIcon()->Empty());
    EXPECT_EQ(IconSize(Dialog.Record().hFooterIcon),
              TSize(TVexaCustomTaskDialog::GetIconSize(true), TVexaCustomTaskDialog::GetIconSize(true)));

    // Emptying a custom icon leaves the choice alone; the one in use disappears.
    Dialog.SetCustomFooterIcon(nullptr);
    EXPECT_EQ(Dialog.FooterIcon(), tdiError);
    EXPECT_NE(Dialog.Record().hFooterIcon, nullptr);
    Dialog.SetCustomMainIcon(&Picture);
    // The choice stays tdiCustom with nothing to show, and the dialog does not fall back to a
    // stock icon.
    Dialog.SetCustomMainIcon(nullptr);
    EXPECT_EQ(Dialog.MainIcon(), tdiCustom);
    EXPECT_EQ(Dialog.Record().hMainIcon, nullptr);
}

TEST(DialogsComponent, IconsAreNotLeaked) {
    // The count is taken before any dialog exists and compared after both are destroyed, so it
    // includes the information icon that each new dialog starts with.
    const int Before = IconHandleCount();
    {
        TVexaTaskDialog Dialog(nullptr);
        Dialog.SetFooterIcon(tdiWarning);
        Dialog.SetMainIcon(tdiShield);
        // Replacing the shield has to release its handle at once or later; the count would stay
        // one too high otherwise. The copy made below must not share handles in a way that frees
        // one twice or not at all.
        Dialog.SetMainIcon(tdiQuestion);
        TVexaTaskDialog Copy(nullptr);
        Copy.Assign(&Dialog);
    }
    EXPECT_EQ(IconHandleCount(), Before);
}

TEST(DialogsComponent, AssignCopiesThePageButNotIdentifiersEventsHelpOrResults) {
    TVexaTaskDialog Source(nullptr);
    Source.SetPlatformMode(tdmNever);
    Source.SetCaption("Caption");
    Source.SetTitle("Title");
    Source.SetText("Text");
    Source.ProgressBar()->SetMax(10);
    Source.ProgressBar()->SetPosition(3);
    Source.RadioButtons()->Add()->SetCaption("R1");
    TVexaTaskDlgRadioButtonItem* R2 = Source.RadioButtons()->Add();
    R2->SetCaption("R2");
    R2->SetEnabled(false);
    R2->SetDefault(true);
    TVexaTaskDlgButtonItem* B = Source.CustomButtons()->Add();
    B->SetCaption("B");
    B->SetCommandLinkHint("hint");
    B->SetModalResult(mrYes);
    B->SetElevationRequired(true);
    B->SetDefault(true);
    Source.SetVerificationText("Verify");
    Source.SetExpandButtonCaption("More");
    Source.SetCollapseButtonCaption("Less");
    Source.SetExpandedInformation("Info");
    Source.SetFlags({tdfExpandFooterArea, tdfUseCommandLinks});
    Source.SetButtons({tcbYes, tcbNo});
    Source.SetFooterText("Footer");
    Source.SetMainIcon(tdiError);
    Source.SetFooterIcon(tdiWarning);
    Source.SetHelpContext(12);
    Source.SetOnTimer([](TObject*, Cardinal, bool&, bool&) {});

    TVexaTaskDialog Target(nullptr);
    // The target gets a help context of its own, different from both the source's 12 and the
    // default 0. A copied value and a reset one would both be noticed.
    Target.SetHelpContext(3);
    Target.Assign(&Source);
    EXPECT_EQ(Target.PlatformMode(), tdmNever);
    EXPECT_EQ(Target.Caption(), "Caption");
    EXPECT_EQ(Target.Title(), "Title");
    EXPECT_EQ(Target.Text(), "Text");
    EXPECT_EQ(Target.ProgressBar()->Max(), 10);
    EXPECT_EQ(Target.ProgressBar()->Position(), 3);
    ASSERT_EQ(Target.RadioButtons()->Count(), 2);
    EXPECT_EQ(Target.RadioButtons()->Items(1)->Caption(), "R2");
    EXPECT_FALSE(Target.RadioButtons()->Items(1)->Enabled());
    EXPECT_EQ(Target.RadioButtons()->Default(), Target.RadioButtons()->Items(1));
    ASSERT_EQ(Target.CustomButtons()->Count(), 1);
    TVexaTaskDlgButtonItem* Copy = Target.CustomButtons()->Items(0);
    EXPECT_EQ(Copy->Caption(), "B");
    EXPECT_EQ(Copy->CommandLinkHint(), "hint");
    EXPECT_EQ(Copy->ModalResult(), mrYes);
    EXPECT_TRUE(Copy->ElevationRequired());
    EXPECT_TRUE(Copy->Default());
    // The source never set this directly: it became tcbCustomDefault through its custom button,
    // and the target must arrive at the same state.
    EXPECT_EQ(Target.DefaultButton(), tcbCustomDefault);
    EXPECT_EQ(Target.VerificationText(), "Verify");
    EXPECT_EQ(Target.ExpandButtonCaption(), "More");
    EXPECT_EQ(Target.CollapseButtonCaption(), "Less");
    EXPECT_EQ(Target.ExpandedInformation(), "Info");
    EXPECT_EQ(Target.Flags(), (TVexaTaskDialogFlags{tdfExpandFooterArea, tdfUseCommandLinks}));
    EXPECT_EQ(Target.Buttons(), (TTaskDialogCommonButtons{tcbYes, tcbNo}));
    EXPECT_EQ(Target.FooterText(), "Footer");
    EXPECT_EQ(Target.MainIcon(), tdiError);
    EXPECT_EQ(Target.FooterIcon(), tdiWarning);

    // Identifiers are new; help context and events stay the target's own.
    EXPECT_EQ(Source.CustomButtons()->FindById(102), B);
    // The numbers agree because Assign copies the radio buttons first: they take 100 and 101, and
    // the custom button takes 102, the same order in which the source was filled.
    EXPECT_EQ(Target.CustomButtons()->FindById(102), Copy);   // its own counter, not a copy
    EXPECT_EQ(Target.RadioButtons()->FindById(100), Target.RadioButtons()->Items(0));
    EXPECT_EQ(Target.HelpContext(), 3);
    EXPECT_FALSE(Target.OnTimer());

    // A second assignment makes new identifiers again.
    Target.Assign(&Source);
    // The counter goes on from 103: the new radio buttons get 103 and 104 and the custom button
    // 105, so identifiers from before the second assignment find nothing.
    EXPECT_EQ(Target.RadioButtons()->FindById(100), nullptr);
    EXPECT_EQ(Target.CustomButtons()->FindById(105), Target.CustomButtons()->Items(0));

    EXPECT_THROW(Target.Assign(Source.ProgressBar()), EConvertError);
}

TEST(DialogsComponent, DefaultButtonAndCustomIconsSurviveAssign) {
    TVexaTaskDialog Source(nullptr);
    // Cancel differs from the tcbOk a new dialog starts with, so the check below cannot pass on
    // the default alone.
    Source.SetDefaultButton(tcbCancel);
    TIcon Picture;
    Picture.SetHandle(LoadStockIcon(siShield, 20));
    Source.SetCustomMainIcon(&Picture);
    TDialogProbe Target(nullptr);
    Target.Assign(&Source);
    EXPECT_EQ(Target.DefaultButton(), tcbCancel);
    EXPECT_EQ(Target.MainIcon(), tdiCustom);
    EXPECT_EQ(IconSize(Target.Record().hMainIcon), TSize(20, 20));
    // Equal pictures but different handles: each dialog has an icon of its own, so destroying or
    // changing one leaves the other intact.
    EXPECT_NE(Target.CustomMainIcon()->Handle(), Source.CustomMainIcon()->Handle());
}

TEST(DialogsComponent, HelpErrorTextTakesTheBaseMessageAndEndsWithAFullStop) {
    struct Case {
        Exception E;
        const char* Expected;
    };
    // An inner exception supplies the text, so "outer" around "inner cause" gives "inner cause.";
    // if the inner message is empty, the outer one is used and gives "outer.". A full stop is
    // added just when one is missing, and an empty message stays empty instead of becoming a lone
    // full stop.
    const Case Cases[] = {
        {Exception("Help file not found"), "Help file not found."},
        {Exception("Already ends."), "Already ends."},

        {Exception("Über"), "Über."},
        {Exception(""), ""},
        {Exception("outer", std::make_exception_ptr(Exception("inner cause"))), "inner cause."},
        {Exception("outer", std::make_exception_ptr(Exception(""))), "outer."},
    };
    for (const Case& C : Cases) EXPECT_EQ(TDialogProbe::HelpErrorText(C.E), C.Expected) << C.E.Message();
}
