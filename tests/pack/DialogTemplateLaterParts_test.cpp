// Parts of the emulated dialog that a page may never show — the input panel, the expand
// button, the verification check box, the progress bar, the command links — reached later than
// the first page: by navigating to a page that has them, or by a message while a page
// without them runs. They must look, lie and answer as on a page that had them from
// the start.
#include <gtest/gtest.h>

#include "DialogCtrlsTestSupport.h"
#include "DialogTemplateTestSupport.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using namespace vcl;
using namespace template_test;

namespace {

constexpr int kNext = 100;

// Where the parts of the page lie, and what they show.
struct TPlacement {
    int ClientHeight = 0;
    TRect Collapse, Verification, Progress, ButtonPanel, Footer, FooterText, FooterIcon, ExpandedBand, ExpandedText;
    String CollapseCaption, FooterFont;
    bool FooterIconShown = false;
    bool operator==(const TPlacement&) const = default;
};

TPlacement PlacementOf(TVexaCustomDialogTemplate* F) {
    TFont* Font = F->FooterLabel()->Font();
    return {F->ClientHeight(),
            F->CollapseButton()->BoundsRect(),
            F->Verification()->BoundsRect(),
            F->ProgressBar()->BoundsRect(),
            F->ButtonPanel()->BoundsRect(),
            F->FooterPanel()->BoundsRect(),
            F->FooterLabel()->BoundsRect(),
            F->FooterIconImage()->BoundsRect(),
            F->ExpandedInfoPanel()->BoundsRect(),
            F->ExpandedLabel()->BoundsRect(),
            F->CollapseButton()->Caption(),
            Font->Name() + " " + IntToStr(Font->Size()) + " " + IntToStr(Font->Color()),
            F->FooterIconImage()->Visible()};
}

void FillRichPage(TPage& Page) {
    Page.Instruction("Second page")
        .Content("Now with everything")
        .Expanded("The details")
        .Verification("Do not ask again")
        .Footer("A footer with <b>markup</b>")
        .FooterIcon(TD_INFORMATION_ICON_ID)
        .Flags(TDF_SHOW_PROGRESS_BAR | TDF_EXPAND_FOOTER_AREA)
        .Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
}

// Navigates to Target when the user clicks kNext.
void NavigateOnNext(TRecorder& Rec, TPage& Target) {
    Rec.Answer = [&Rec, &Target](UINT Code, WPARAM W) -> HRESULT {
        if (Code != TDN_BUTTON_CLICKED || W != kNext) return S_OK;
        SendMessage(Rec.Form->Handle(), TDM_NAVIGATE_PAGE, 0, reinterpret_cast<LPARAM>(&Target.C));
        return S_FALSE;
    };
}

} // namespace

TEST(DialogTemplateLaterParts, APageNavigatedToShowsItsPartsAsIfItHadBeenTheFirst) {
    TRecorder Direct;
    TPage Rich(&Direct);
    FillRichPage(Rich);
    TPlacement Expected, ExpectedExpanded;
    RunPage(Rich, [&](TVexaCustomDialogTemplate* F) {
        Expected = PlacementOf(F);
        vexa_test::Click(F->CollapseButton());
        ExpectedExpanded = PlacementOf(F);
        vexa_test::PressKey(VK_ESCAPE);
    });

    TRecorder Rec;
    TPage Second(&Rec);
    FillRichPage(Second);
    NavigateOnNext(Rec, Second);
    TPage First(&Rec);
    First.Instruction("First page").Button(kNext, "Next").Common(TDCBF_CANCEL_BUTTON);
    const TRunResult R = RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(F->CustomButtons()[0]);
        EXPECT_EQ(PlacementOf(F), Expected);
        EXPECT_TRUE(F->CollapseButton()->Visible());
        EXPECT_TRUE(F->Verification()->Visible());
        EXPECT_TRUE(F->ProgressBar()->Visible());
        EXPECT_TRUE(F->FooterPanel()->Visible());
        EXPECT_TRUE(F->FooterLabel()->Visible());
        // The user expands the details, which open below the footer, and ticks the box.
        vexa_test::Click(F->CollapseButton());
        EXPECT_EQ(PlacementOf(F), ExpectedExpanded);
        EXPECT_TRUE(F->ExpandedInfoPanel()->Visible());
        EXPECT_TRUE(F->ExpandedLabel()->Visible());
        EXPECT_EQ(F->CollapseButton()->Caption(), "Hide details");
        vexa_test::Click(F->Verification());
        vexa_test::Click(F->CommonButtons().back());   // OK, the leftmost
    });
    EXPECT_EQ(R.Button, IDOK);
    EXPECT_EQ(R.Verified, TRUE);
    EXPECT_EQ(Rec.Of(TDN_EXPANDO_BUTTON_CLICKED), std::vector<WPARAM>{1});
    EXPECT_EQ(Rec.Of(TDN_VERIFICATION_CLICKED), std::vector<WPARAM>{1});
}

// A program places an input control in the input panel while its page is constructed,
// as the input dialog does.
struct TInputPlacement {
    int ClientHeight = 0;
    TRect Panel, Edit, FirstLink;
    int PanelTabOrder = -1;
    bool operator==(const TInputPlacement&) const = default;
};

TInputPlacement InputPlacementOf(TVexaCustomDialogTemplate* F, TEdit* Edit) {
    return {F->ClientHeight(), F->InputPanel()->BoundsRect(), Edit->BoundsRect(),
            F->CustomButtons().at(0)->BoundsRect(), F->InputPanel()->TabOrder()};
}

void FillInputPage(TPage& Page) {
    Page.Instruction("Your name").Content("As it appears on the invoice")
        .Button(301, "Save\nKeeps the name").Button(302, "Skip").Flags(TDF_USE_COMMAND_LINKS)
        .Common(TDCBF_CANCEL_BUTTON);
}

// Places an edit on the page whose construction is reported with PageTitle as the form's
// main instruction.
void PlaceEditOn(TRecorder& Rec, const String& PageTitle, TEdit*& Edit) {
    Rec.Answer = [&Rec, PageTitle, &Edit, Navigate = Rec.Answer](UINT Code, WPARAM W) -> HRESULT {
        if (Code == TDN_DIALOG_CONSTRUCTED && Rec.Form->MainInstructionLabel()->GetCaption() == PageTitle) {
            Edit = new TEdit(Rec.Form);
            Edit->SetParent(Rec.Form->InputPanel());
            Edit->SetAlign(alTop);
            Rec.Form->InputPanel()->SetHeight(Edit->Height());
        }
        return Navigate ? Navigate(Code, W) : S_OK;
    };
}

TEST(DialogTemplateLaterParts, AnInputPlacedOnAPageNavigatedToLiesAndAnswersAsOnAFirstPage) {
    TRecorder Direct;
    TPage Alone(&Direct);
    FillInputPage(Alone);
    TEdit* Edit = nullptr;
    PlaceEditOn(Direct, "Your name", Edit);
    TInputPlacement Expected;
    RunPage(Alone, [&](TVexaCustomDialogTemplate* F) {
        ASSERT_NE(Edit, nullptr);
        Expected = InputPlacementOf(F, Edit);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Expected.PanelTabOrder, 0);
    EXPECT_GT(Expected.Edit.Width(), 0);

    TRecorder Rec;
    TPage Second(&Rec);
    FillInputPage(Second);
    NavigateOnNext(Rec, Second);
    Edit = nullptr;
    PlaceEditOn(Rec, "Your name", Edit);
    TPage First(&Rec);
    First.Instruction("Ready?").Button(kNext, "Next").Common(TDCBF_CANCEL_BUTTON);
    String Typed;
    const TRunResult R = RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(F->CustomButtons()[0]);
        ASSERT_NE(Edit, nullptr);
        EXPECT_EQ(InputPlacementOf(F, Edit), Expected);
        vexa_test::Click(Edit);
        vexa_test::TypeText("Ada");
        Typed = Edit->Text();
        // From the input the keyboard goes on to the command links below it.
        vexa_test::PressKey(VK_TAB);
        EXPECT_EQ(vexa_test::FocusedControl(), F->CustomButtons()[0]);
        vexa_test::Click(F->CustomButtons()[1]);
    });
    EXPECT_EQ(Typed, "Ada");
    EXPECT_EQ(R.Button, 302);
}

TEST(DialogTemplateLaterParts, CommandLinksOnAPageAfterPushButtonsShowTheirGlyphsAndAnswer) {
    TRecorder Rec;
    TPage Links(&Rec);
    Links.Instruction("Choose").Button(201, "Install\nNow").Button(202, "Later").Flags(TDF_USE_COMMAND_LINKS);
    NavigateOnNext(Rec, Links);
    TPage First(&Rec);
    First.Instruction("Ready?").Button(kNext, "Next").Common(TDCBF_CANCEL_BUTTON);
    const TRunResult R = RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        vexa_test::Click(F->CustomButtons()[0]);
        ASSERT_EQ(F->CustomButtons().size(), 2u);
        for (TControl* C : F->CustomButtons()) {
            auto* Link = dynamic_cast<TVexaCommandLinkButton*>(C);
            ASSERT_NE(Link, nullptr);
            EXPECT_TRUE(Link->Visible());
            // The green arrow stands in the glyph column: not the background there.
            const dialogctrls_test::Snapshot Shot = dialogctrls_test::Snapshot::Of(Link);
            const TColor Background = Shot.Pixel(Link->Width() - 3, Link->Height() / 2);
            bool Drawn = false;
            for (int Y = 0; Y < Link->Height() && !Drawn; ++Y)
                for (int X = 5; X < 5 + Link->GlyphSize() && !Drawn; ++X)
                    Drawn = !dialogctrls_test::Near(Shot.Pixel(X, Y), Background, 24);
            EXPECT_TRUE(Drawn) << Link->Caption();
        }
        vexa_test::Click(F->CustomButtons()[1]);
    });
    EXPECT_EQ(R.Button, 202);
}

// A program may drive a part the page does not show; the page does not move, and the
// part keeps what it was told for a later page that shows it.
TEST(DialogTemplateLaterParts, MessagesToPartsThePageDoesNotShowKeepTheirEffect) {
    TRecorder Rec;
    TPage WithBar(&Rec);
    WithBar.Instruction("Working").Flags(TDF_SHOW_PROGRESS_BAR).Common(TDCBF_CANCEL_BUTTON);
    NavigateOnNext(Rec, WithBar);
    TPage First(&Rec);
    First.Instruction("Plain").Button(kNext, "Start").Common(TDCBF_CANCEL_BUTTON);
    const TRunResult R = RunPage(First, [&](TVexaCustomDialogTemplate* F) {
        const int Height = F->ClientHeight();
        SendMessage(F->Handle(), TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(0, 200));
        SendMessage(F->Handle(), TDM_SET_PROGRESS_BAR_POS, 50, 0);
        SendMessage(F->Handle(), TDM_SET_PROGRESS_BAR_STATE, PBST_PAUSED, 0);
        SendMessage(F->Handle(), TDM_SET_PROGRESS_BAR_MARQUEE, TRUE, 30);
        SendMessage(F->Handle(), TDM_CLICK_VERIFICATION, TRUE, 0);
        EXPECT_EQ(F->ClientHeight(), Height);
        EXPECT_FALSE(F->ProgressBar()->Visible());
        EXPECT_FALSE(F->Verification()->Visible());
        vexa_test::Click(F->CustomButtons()[0]);
        EXPECT_TRUE(F->ProgressBar()->Visible());
        EXPECT_EQ(F->ProgressBar()->Max(), 200);
        EXPECT_EQ(F->ProgressBar()->Position(), 50);
        EXPECT_EQ(F->ProgressBar()->State(), pbsPaused);
        EXPECT_TRUE(F->ProgressBar()->HandleAllocated());
        // The new page asks for a plain bar.
        EXPECT_EQ(F->ProgressBar()->Style(), pbstNormal);
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Rec.Of(TDN_VERIFICATION_CLICKED), std::vector<WPARAM>{1});
    // The new page's record asks for an unticked box.
    EXPECT_EQ(R.Verified, FALSE);
}

TEST(DialogTemplateLaterParts, AFooterTextSentToAPageWithoutAFooterIsCopiedButNotShown) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Instruction("No footer here").Common(TDCBF_OK_BUTTON);
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        const int Height = F->ClientHeight();
        const std::u16string Text = u"Sent later";
        SendMessage(F->Handle(), TDM_SET_ELEMENT_TEXT, TDE_FOOTER, reinterpret_cast<LPARAM>(Text.c_str()));
        EXPECT_EQ(F->ClientHeight(), Height);
        EXPECT_FALSE(F->FooterPanel()->Visible());
        Clipboard()->SetAsText("");
        vexa_test::PressKey('C', {ssCtrl});
        EXPECT_NE(vexa_test::ClipboardText().find("\r\nSent later\r\n"), String::npos);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

// A page without the expand button keeps room for it in the button row.
TEST(DialogTemplateLaterParts, TheExpandButtonsHeightIsKnownWithoutMakingOne) {
    TForm Form(nullptr);
    for (const char* Caption : {"See details", "", "Two\nlines", "A much longer caption than usual"}) {
        auto* Button = new TVexaCollapseButton(&Form);
        Button->SetParent(&Form);
        Button->SetCaption(Caption);
        EXPECT_EQ(TVexaCollapseButton::HeightFor(Caption), Button->Height()) << Caption;
    }
}
