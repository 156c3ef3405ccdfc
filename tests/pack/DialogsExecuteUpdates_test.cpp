// A running task dialog kept up to date: button states, progress, icons and texts set
// while it runs reach its window at once.
#include <gtest/gtest.h>

#include <vector>

#include "DialogsExecuteSupport.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vexa;
using namespace vcl;
using vexa_test::DialogsExecute;
using vexa_test::FakeTaskDialogService;
using vexa_test::RecordedMessage;

TEST_F(DialogsExecute, ButtonStatesAndProgressArePushedOnceTheWindowExists) {
    TVexaTaskDlgButtonItem* Off = AddButton("Off");
    Off->SetEnabled(false);
    TVexaTaskDlgButtonItem* Shield = AddButton("Shield");
    Shield->SetElevationRequired(true);
    // Radio buttons continue the numbering of the custom buttons: after 100 and 101 this one is
    // 102, the key used below.
    Dialog.RadioButtons()->Add()->SetCaption("R");
    Dialog.RadioButtons()->Items(0)->SetEnabled(false);
    Dialog.ProgressBar()->SetMin(70000);   // 70000 = 0x11170: the low word is 0x1170
    Dialog.ProgressBar()->SetMax(80);
    Dialog.ProgressBar()->SetPosition(40);
    Dialog.ProgressBar()->SetState(pbsPaused);
    Dialog.ProgressBar()->SetMarqueSpeed(25);
    Service.OnShow = [&](FakeTaskDialogService& S) { S.ClickButton(IDOK); };
    Dialog.Execute(nullptr);

    EXPECT_FALSE(Service.ButtonEnabled.at(100));
    EXPECT_TRUE(Service.ButtonEnabled.at(101));
    // Looked up with at(), so the message must have been sent for this button too, although it
    // needs no elevation.
    EXPECT_FALSE(Service.ButtonElevation.at(100));
    EXPECT_TRUE(Service.ButtonElevation.at(101));
    EXPECT_FALSE(Service.RadioEnabled.at(102));
    EXPECT_EQ(Service.ProgressMin, 0x1170);
    EXPECT_EQ(Service.ProgressMax, 80);
    EXPECT_EQ(Service.ProgressPos, 40);
    // The state is sent as the platform's number, not the enumeration's: paused is 3, and error in
    // a later test is 2.
    EXPECT_EQ(Service.ProgressState, 3);
    // The marquee message is sent even with the marquee off, and still carries the speed of 25.
    EXPECT_FALSE(Service.ProgressMarquee);
    EXPECT_EQ(Service.ProgressMarqueeSpeed, 25);

    // The order the dialog receives them in: buttons, radio buttons, progress.
    std::vector<UINT> Order;
    for (const RecordedMessage& M : Service.Messages()) Order.push_back(M.Msg);
    // Each button gets its enabled state and then its elevation before the next button follows.
    // The four progress messages come last, and are sent although tdfShowProgressBar is not set
    // here.
    EXPECT_EQ(Order, (std::vector<UINT>{TDM_ENABLE_BUTTON, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, TDM_ENABLE_BUTTON,
                                        TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, TDM_ENABLE_RADIO_BUTTON,
                                        TDM_SET_PROGRESS_BAR_RANGE, TDM_SET_PROGRESS_BAR_POS,
                                        TDM_SET_PROGRESS_BAR_STATE, TDM_SET_PROGRESS_BAR_MARQUEE}));
}

TEST_F(DialogsExecute, CommandLinksWithoutIconNeverGetTheShield) {
    Dialog.SetFlags({tdfUseCommandLinksNoIcon});
    TVexaTaskDlgButtonItem* Shield = AddButton("Shield");
    Shield->SetElevationRequired(true);
    Service.OnShow = [&](FakeTaskDialogService& S) {
        // With this flag a button's update consists of the enabled state alone, so the elevation
        // change still sends TDM_ENABLE_BUTTON, with an unchanged value.
        Shield->SetElevationRequired(false);
        Shield->SetEnabled(false);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_EQ(Count(TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE), 0u);
    EXPECT_EQ(Count(TDM_ENABLE_BUTTON), 3u);   // construction, the elevation change, the enabled change
    EXPECT_FALSE(Service.ButtonEnabled.at(100));
}

TEST_F(DialogsExecute, SettersUpdateTheRunningDialogAtOnce) {
    TVexaTaskDlgButtonItem* Go = AddButton("Go");
    Dialog.SetVerificationText("Check");
    Dialog.SetFlags({tdfShowProgressBar});
    Dialog.SetOnVerificationClick([&](TObject*) {
        Dialog.SetText("content");
        Dialog.SetExpandedInformation("expanded");
        Dialog.SetFooterText("footer");
        Dialog.SetTitle("title");
        Go->SetEnabled(false);
        Go->SetCaption("Renamed");   // shows with the next page only
        Go->SetCommandLinkHint("hint");
        Dialog.ProgressBar()->SetState(pbsError);
    });
    Service.OnShow = [&](FakeTaskDialogService& S) {
        // Removes the messages of the construction, so the counts below cover only the changes
        // made from here on.
        S.ClearMessages();
        S.ClickVerification();
        EXPECT_EQ(S.ElementText.at(TDE_CONTENT), "content");
        EXPECT_EQ(S.ElementText.at(TDE_EXPANDED_INFORMATION), "expanded");
        EXPECT_EQ(S.ElementText.at(TDE_FOOTER), "footer");
        EXPECT_EQ(S.ElementText.at(TDE_MAIN_INSTRUCTION), "title");
        EXPECT_FALSE(S.ButtonEnabled.at(100));
        EXPECT_EQ(S.ProgressState, 2);
        EXPECT_EQ(Dialog.ProgressBar()->State(), pbsError);
        // Taken after the handler's changes; the two setters that repeat the current values must
        // leave this count as it is.
        const size_t Sent = S.Messages().size();
        // Unchanged values send nothing; an emptied text is sent as an empty string.
        Dialog.ProgressBar()->SetState(pbsError);
        Dialog.SetText("content");
        EXPECT_EQ(S.Messages().size(), Sent);
        Dialog.SetText("");
        // Tells an empty string from no text at all: the message must carry a text, even though it
        // has no characters.
        ASSERT_TRUE(S.Messages().back().Text.has_value());
        EXPECT_EQ(*S.Messages().back().Text, "");
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
    EXPECT_TRUE(Dialog.Flags().Contains(tdfVerificationFlagChecked));   // the handler's click state
    const auto Texts = Service.MessagesOf(TDM_SET_ELEMENT_TEXT);
    // Content, expanded information, footer and title from the handler, then the emptied content.
    // The repeated "content" in between adds nothing.
    ASSERT_EQ(Texts.size(), 5u);
    EXPECT_EQ(Texts[0].WParam, TDE_CONTENT);
    EXPECT_EQ(Texts[1].WParam, TDE_EXPANDED_INFORMATION);
    EXPECT_EQ(Texts[2].WParam, TDE_FOOTER);
    EXPECT_EQ(Texts[3].WParam, TDE_MAIN_INSTRUCTION);
}

TEST_F(DialogsExecute, IconChangesAreSentWithTheNewHandle) {
    Service.OnShow = [&](FakeTaskDialogService& S) {
        const HICON Before = S.MainIcon;
        Dialog.SetMainIcon(tdiError);
        // The page already had the information icon, so being non-null would not show a change;
        // the handle must differ as well.
        EXPECT_NE(S.MainIcon, Before);
        EXPECT_NE(S.MainIcon, nullptr);
        Dialog.SetFooterIcon(tdiShield);
        EXPECT_NE(S.FooterIcon, nullptr);
        // Removing the icon is sent as an update with a null handle, which makes this the third
        // TDM_UPDATE_ICON counted below.
        Dialog.SetFooterIcon(tdiNone);
        EXPECT_EQ(S.FooterIcon, nullptr);
        const auto Updates = S.MessagesOf(TDM_UPDATE_ICON);
        ASSERT_EQ(Updates.size(), 3u);
        EXPECT_EQ(Updates[0].WParam, TDIE_ICON_MAIN);
        EXPECT_EQ(Updates[1].WParam, TDIE_ICON_FOOTER);
        S.ClickButton(IDOK);
    };
    Dialog.Execute(nullptr);
}
