// The configuration record a task dialog builds for the dialog service.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeTaskDialogService.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using vexa_test::RecordedPage;
using vexa_test::TDialogProbe;

// Checks how a dialog's properties turn into the record handed to the task dialog service: flag
// bits, texts, button identifiers and defaults. The tests set properties on a TDialogProbe, call
// Record and compare fields of the RecordedPage it returns. Record can be called again on the same
// probe and reflects the properties of that moment, which the checks of withdrawn defaults and
// emptied texts rely on. The last test pairs BuildConfig with FreeConfig instead, because it looks
// at the raw record after its release.
TEST(DialogsConfig, FreshDialogGivesTheDefaultRecord) {
    TDialogProbe Dialog(nullptr);
    // A made-up handle value, used only to see that it arrives unchanged in hwndParent.
    const HWND Parent = reinterpret_cast<HWND>(0x1234);
    const RecordedPage Page = Dialog.Record(Parent);
    EXPECT_EQ(Page.cbSize, sizeof(TASKDIALOGCONFIG));
    EXPECT_EQ(Page.hwndParent, Parent);
    // 0x4007 is the fixed part spelled out in the next test; the remaining 0x0008 belongs to
    // tdfAllowDialogCancellation, which a fresh dialog therefore has set.
    EXPECT_EQ(Page.dwFlags, 0x400F);
    // OK (0x01) plus Cancel (0x08), with OK's identifier 1 as the default button below.
    EXPECT_EQ(Page.dwCommonButtons, 0x09);
    EXPECT_EQ(Page.nDefaultButton, 1);
    EXPECT_FALSE(Page.WindowTitle || Page.MainInstruction || Page.Content || Page.VerificationText ||
                 Page.ExpandedInformation || Page.ExpandedControlText || Page.CollapsedControlText || Page.Footer);
    EXPECT_NE(Page.hMainIcon, nullptr);   // the large information icon
    EXPECT_EQ(Page.hFooterIcon, nullptr);
    EXPECT_EQ(Page.cButtons, 0u);
    // A count of zero is not enough: no array may be attached to the record either.
    EXPECT_FALSE(Page.HasButtonArray);
    EXPECT_EQ(Page.cRadioButtons, 0u);
    EXPECT_FALSE(Page.HasRadioArray);
    EXPECT_EQ(Page.nDefaultRadioButton, 0);
    EXPECT_EQ(Page.pfCallback, &TaskDialogCallback);
    // The callback is a plain function, so the dialog's address travels as its data and leads it
    // back to the object.
    EXPECT_EQ(Page.lpCallbackData, reinterpret_cast<intptr_t>(&Dialog));
    EXPECT_EQ(Page.cxWidth, 0u);
    EXPECT_FALSE(Page.hInstanceSet);
}

TEST(DialogsConfig, EachFlagSetsItsPlatformBit) {
    struct Case {
        TVexaTaskDialogFlag Flag;
        int32_t Bit;
    };
    const Case Cases[] = {
        {tdfAllowDialogCancellation, 0x0008}, {tdfExpandFooterArea, 0x0040},
        {tdfExpandedByDefault, 0x0080},       {tdfVerificationFlagChecked, 0x0100},
        {tdfCallbackTimer, 0x0800},           {tdfPositionRelativeToWindow, 0x1000},
        {tdfRtlLayout, 0x2000},               {tdfCanBeMinimized, 0x8000},
        {tdfShowProgressBar, 0x0200},
    };
    // Always there: hyperlinks, both icon handles, and no default radio button here.
    const int32_t Fixed = 0x0001 | 0x0002 | 0x0004 | 0x4000;
    for (const Case& C : Cases) {
        TDialogProbe Dialog(nullptr);
        // SetFlags replaces the whole set, so the 0x0008 of a fresh dialog is gone unless the case
        // names it: tdfRtlLayout alone gives 0x4007 | 0x2000 = 0x6007.
        Dialog.SetFlags({C.Flag});
        EXPECT_EQ(Dialog.Record().dwFlags, Fixed | C.Bit) << "flag " << int(C.Flag);
    }
}

TEST(DialogsConfig, CommandLinkBitsNeedCustomButtons) {
    struct Case {
        TVexaTaskDialogFlags Flags;
        bool WithButton;
        int32_t CommandLinkBits;
    };
    // Without a custom button neither bit may appear, whatever the flags say. When both flags are
    // set, the variant without icons wins and 0x0010 is left out, so the two bits do not occur
    // together.
    const Case Cases[] = {
        {{tdfUseCommandLinks}, true, 0x0010},
        {{tdfUseCommandLinks}, false, 0},
        {{tdfUseCommandLinksNoIcon}, true, 0x0020},
        {{tdfUseCommandLinks, tdfUseCommandLinksNoIcon}, true, 0x0020},
        {{tdfUseCommandLinks, tdfUseCommandLinksNoIcon}, false, 0},
    };
    for (const Case& C : Cases) {
        TDialogProbe Dialog(nullptr);
        Dialog.SetFlags(C.Flags);
        if (C.WithButton) Dialog.CustomButtons()->Add()->SetCaption("Go");
        EXPECT_EQ(Dialog.Record().dwFlags & 0x0030, C.CommandLinkBits)
            << C.Flags.ToBits() << (C.WithButton ? " with" : " without") << " a button";
    }
}

TEST(DialogsConfig, MarqueeBitNeedsTheProgressBar) {
    struct Case {
        bool ShowBar;
        bool Marquee;
        int32_t Bits;
    };
    // 0x0200 shows the bar and 0x0400 makes it a marquee. The third case is the one that matters:
    // a marquee set on a bar that is not shown must leave both bits clear.
    const Case Cases[] = {{true, true, 0x0600}, {true, false, 0x0200}, {false, true, 0}, {false, false, 0}};
    for (const Case& C : Cases) {
        TDialogProbe Dialog(nullptr);
        if (C.ShowBar) Dialog.SetFlags({tdfShowProgressBar});
        Dialog.ProgressBar()->SetMarquee(C.Marquee);
        EXPECT_EQ(Dialog.Record().dwFlags & 0x0600, C.Bits) << C.ShowBar << C.Marquee;
    }
}

TEST(DialogsConfig, TextsAreCopiedExactlyAndEmptyOnesAreNil) {
    TDialogProbe Dialog(nullptr);
    Dialog.SetCaption("Überschrift");
    Dialog.SetTitle("Main <b>instruction</b>");
    Dialog.SetText("Line one\nline two ✓");
    Dialog.SetFooterText("Footer <a href=\"x\">link</a>");
    Dialog.SetVerificationText("Don't ask again");
    Dialog.SetExpandedInformation("Details");
    Dialog.SetExpandButtonCaption("More");
    Dialog.SetCollapseButtonCaption("Less");
    const RecordedPage Page = Dialog.Record();
    EXPECT_EQ(Page.WindowTitle, "Überschrift");
    EXPECT_EQ(Page.MainInstruction, "Main <b>instruction</b>");
    EXPECT_EQ(Page.Content, "Line one\nline two ✓");
    EXPECT_EQ(Page.Footer, "Footer <a href=\"x\">link</a>");
    EXPECT_EQ(Page.VerificationText, "Don't ask again");
    EXPECT_EQ(Page.ExpandedInformation, "Details");
    // The collapsed label is the expand button's, the expanded one the collapse button's.
    EXPECT_EQ(Page.CollapsedControlText, "More");
    EXPECT_EQ(Page.ExpandedControlText, "Less");

    // Emptying a caption that was set has to make the field absent again; an empty string in the
    // record would not pass.
    Dialog.SetExpandButtonCaption("");
    Dialog.SetCollapseButtonCaption("");
    const RecordedPage Plain = Dialog.Record();
    EXPECT_FALSE(Plain.CollapsedControlText);
    EXPECT_FALSE(Plain.ExpandedControlText);
}

TEST(DialogsConfig, CommonButtonsAndTheirDefaultIdentifiers) {
    struct Case {
        TTaskDialogCommonButton Button;
        int32_t Bit;
        int Id;
    };
    // The bit that shows a button and the identifier that names it as default are separate
    // numberings: Yes is bit 0x02 but identifier 6, so one cannot be computed from the other.
    const Case Cases[] = {{tcbOk, 0x01, 1}, {tcbYes, 0x02, 6},    {tcbNo, 0x04, 7},
                          {tcbCancel, 0x08, 2}, {tcbRetry, 0x10, 4}, {tcbClose, 0x20, 8}};
    for (const Case& C : Cases) {
        TDialogProbe Dialog(nullptr);
        Dialog.SetButtons({C.Button});
        Dialog.SetDefaultButton(C.Button);
        const RecordedPage Page = Dialog.Record();
        EXPECT_EQ(Page.dwCommonButtons, C.Bit);
        EXPECT_EQ(Page.nDefaultButton, C.Id);
    }
    TDialogProbe All(nullptr);
    All.SetButtons({tcbOk, tcbYes, tcbNo, tcbCancel, tcbRetry, tcbClose});
    // The six bits do not overlap and add up to 0x3F; the empty set below must give 0 and not fall
    // back to the OK and Cancel of a fresh dialog.
    EXPECT_EQ(All.Record().dwCommonButtons, 0x3F);
    All.SetButtons({});
    EXPECT_EQ(All.Record().dwCommonButtons, 0);
}

TEST(DialogsConfig, CustomDefaultWinsAndTheMarkerNamesNoButton) {
    TDialogProbe Dialog(nullptr);
    Dialog.SetDefaultButton(tcbNo);
    Dialog.CustomButtons()->Add()->SetCaption("A");
    TVexaTaskDlgButtonItem* B = Dialog.CustomButtons()->Add();
    B->SetCaption("B");
    B->SetDefault(true);
    // Custom buttons are numbered from 100 in the order they were added, so B is 101. It takes
    // precedence over the common default No, which would have been 7.
    EXPECT_EQ(Dialog.Record().nDefaultButton, 101);

    // The custom default went away: neither a common nor a custom button is named.
    B->SetDefault(false);
    const RecordedPage Page = Dialog.Record();
    // The list holds the six common identifiers and both custom ones. 7 is among them, so the
    // earlier choice of No does not come back when the custom default is withdrawn.
    for (int Id : {1, 2, 4, 6, 7, 8, 100, 101}) EXPECT_NE(Page.nDefaultButton, Id);

    // Naming a common button anew makes it the default again, here Cancel with identifier 2.
    Dialog.SetDefaultButton(tcbCancel);
    EXPECT_EQ(Dialog.Record().nDefaultButton, 2);
}

TEST(DialogsConfig, RadioDefaultOrTheNoDefaultFlag) {
    TDialogProbe Dialog(nullptr);
    Dialog.RadioButtons()->Add()->SetCaption("Small");
    TVexaTaskDlgRadioButtonItem* Large = Dialog.RadioButtons()->Add();
    Large->SetCaption("Large");
    RecordedPage Page = Dialog.Record();
    EXPECT_EQ(Page.cRadioButtons, 2u);
    // With no default among the radio buttons, 0x4000 has to be set and the identifier stays 0.
    EXPECT_NE(Page.dwFlags & 0x4000, 0);
    EXPECT_EQ(Page.nDefaultRadioButton, 0);

    Large->SetDefault(true);
    Page = Dialog.Record();
    // The flag and the identifier change together: once Large is the default, 0x4000 must go, and
    // as the second item counted from 100 it is named by 101.
    EXPECT_EQ(Page.dwFlags & 0x4000, 0);
    EXPECT_EQ(Page.nDefaultRadioButton, 101);
}

TEST(DialogsConfig, FreeConfigReleasesEverythingAndZeroesTheRecord) {
    TDialogProbe Dialog(nullptr);
    Dialog.SetCaption("c");
    Dialog.SetTitle("t");
    Dialog.SetText("x");
    Dialog.SetFooterText("f");
    Dialog.SetVerificationText("v");
    Dialog.SetExpandedInformation("e");
    Dialog.SetExpandButtonCaption("more");
    Dialog.SetCollapseButtonCaption("less");
    Dialog.CustomButtons()->Add()->SetCaption("b");
    Dialog.RadioButtons()->Add()->SetCaption("r");
    TASKDIALOGCONFIG Config;
    // Filled by BuildConfig, including the texts and arrays it allocates; FreeConfig below must be
    // given the same record to release them.
    Dialog.BuildConfig(nullptr, Config);
    // Makes sure that there was something to release; otherwise the comparison with zero would
    // prove little.
    ASSERT_NE(Config.pButtons, nullptr);
    ASSERT_NE(Config.pszCollapsedControlText, nullptr);
    Dialog.FreeConfig(Config);
    // The sanitizer build reports any text or array left behind.
    const unsigned char Zero[sizeof(Config)] = {};
    // Compares raw bytes, so a pointer or count left in the record fails here even if its memory
    // was released.
    EXPECT_EQ(std::memcmp(&Config, Zero, sizeof(Config)), 0);
}
