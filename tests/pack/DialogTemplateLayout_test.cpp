// Building and placing a page of the emulated task dialog: buttons, the text column,
// icons, texts, command links, radio buttons, the check box and the bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "DialogTemplateTestSupport.h"
#include "Vcl.Forms.h"

using namespace vexa;
using namespace vcl;
using namespace template_test;

namespace {

int TextWidthOn(TVexaCustomDialogTemplate* Form, const String& Text) {
    Form->Canvas()->Font()->Assign(Form->Font());
    return Form->Canvas()->TextWidth(Text);
}

} // namespace

TEST(DialogTemplateLayout, ARecordWithoutButtonsGetsOneOkButtonAtTheRightEdge) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Nothing to choose");
    const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->ClientWidth(), 370);
        EXPECT_EQ(F->Width(), 376);
        ASSERT_EQ(F->CommonButtons().size(), 1u);
        TButton* Ok = F->CommonButtons()[0];
        EXPECT_EQ(Ok->Caption(), "OK");
        EXPECT_EQ(Ok->Tag(), IDOK);
        EXPECT_EQ(Ok->BoundsRect(), Rect(290, Ok->Top(), 358, Ok->Top() + 23));
        EXPECT_EQ(F->ButtonPanel()->Width(), 370);
        vexa_test::Click(Ok);
    });
    EXPECT_EQ(R.Result, S_OK);
    EXPECT_EQ(R.Button, IDOK);
}

TEST(DialogTemplateLayout, CommonButtonsReadOkYesNoCancelRetryCloseFromTheLeft) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Common(0x3F);
    Page.C.nDefaultButton = IDNO;
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        std::vector<TButton*> Row = F->CommonButtons();
        std::sort(Row.begin(), Row.end(), [](TButton* A, TButton* B) { return A->Left() < B->Left(); });
        const std::vector<String> Captions = {"OK", "&Yes", "&No", "Cancel", "&Retry", "&Close"};
        const std::vector<intptr_t> Ids = {IDOK, IDYES, IDNO, IDCANCEL, IDRETRY, IDCLOSE};
        ASSERT_EQ(Row.size(), 6u);
        for (size_t I = 0; I < Row.size(); ++I) {
            EXPECT_EQ(Row[I]->Caption(), Captions[I]);
            EXPECT_EQ(Row[I]->Tag(), Ids[I]);
            EXPECT_EQ(Row[I]->Left(), F->ClientWidth() - 80 - 73 * int(5 - I)) << Captions[I];
            EXPECT_EQ(Row[I]->Default(), Ids[I] == IDNO);
            EXPECT_EQ(Row[I]->Cancel(), Ids[I] == IDCANCEL);
        }
        // Six buttons need more than 370 pixels: the row starts 10 pixels in.
        EXPECT_EQ(Row[0]->Left(), 10);
        // The default button has the focus, so Enter presses it.
        vexa_test::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), std::vector<WPARAM>{IDNO});
}

TEST(DialogTemplateLayout, OkAndCancelStandAt217And290) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        ASSERT_EQ(F->CommonButtons().size(), 2u);
        EXPECT_EQ(F->CommonButtons()[0]->Caption(), "Cancel");
        EXPECT_EQ(F->CommonButtons()[0]->Left(), 290);
        EXPECT_EQ(F->CommonButtons()[1]->Caption(), "OK");
        EXPECT_EQ(F->CommonButtons()[1]->Left(), 217);
        // A 41-pixel band with the buttons centred in it.
        EXPECT_EQ(F->ButtonPanel()->Height(), 41);
        EXPECT_EQ(F->CommonButtons()[0]->Top(), 9);
        vexa_test::Click(F->CommonButtons()[0]);
    });
}

TEST(DialogTemplateLayout, CustomButtonsAreAsWideAsTheirTextPlus32AndAtLeast68) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Button(100, "Go").Button(101, "Download and install every update now");
    Page.Common(TDCBF_CANCEL_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        ASSERT_EQ(F->CustomButtons().size(), 2u);
        // Made from the last record button to the first, so the first stands leftmost.
        TControl* Long = F->CustomButtons()[0];
        TControl* Short = F->CustomButtons()[1];
        EXPECT_EQ(Short->Tag(), 100);
        EXPECT_EQ(Short->Width(), 68);
        EXPECT_GT(TextWidthOn(F, "Download and install every update now") + 32, 68);
        EXPECT_EQ(Long->Width(), TextWidthOn(F, "Download and install every update now") + 32);
        EXPECT_EQ(Long->Height(), 23);
        // Right to left: Cancel, then 6-pixel gaps before each custom button.
        EXPECT_EQ(Long->Left() + Long->Width(), F->CommonButtons()[0]->Left() - 6);
        EXPECT_EQ(Short->Left() + Short->Width(), Long->Left() - 6);
        vexa_test::Click(Short);
    });
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), std::vector<WPARAM>{100});
}

TEST(DialogTemplateLayout, ButtonsThatDoNotFitWidenTheFormAndMoveRight) {
    TRecorder Rec;
    TPage Page(&Rec);
    for (int I = 0; I < 6; ++I) Page.Button(100 + I, "Rather long button " + std::to_string(I));
    Page.Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        EXPECT_GT(F->ClientWidth(), 370);
        EXPECT_EQ(F->ButtonPanel()->Width(), F->ClientWidth());
        TControl* Leftmost = F->CustomButtons().back();
        EXPECT_EQ(Leftmost->Tag(), 100);
        EXPECT_EQ(Leftmost->Left(), 10);
        // The common buttons keep their distance from the right edge.
        EXPECT_EQ(F->CommonButtons()[0]->Left(), F->ClientWidth() - 80);
        vexa_test::Click(F->CommonButtons()[1]);
    });
}

TEST(DialogTemplateLayout, TheTextColumnStartsRightOfTheMainIcon) {
    struct Case { bool Icon; int Left; int Width; };
    for (const Case& C : {Case{true, 52, 308}, Case{false, 20, 340}}) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Instruction("Main instruction").Content("Content text");
        if (C.Icon) Page.MainIcon(TD_WARNING_ICON_ID);
        RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
            EXPECT_EQ(F->MainIconImage()->Visible(), C.Icon);
            if (C.Icon) {
                EXPECT_EQ(F->MainIconImage()->BoundsRect(), Rect(10, 10, 42, 42));
            }
            EXPECT_EQ(F->MainInstructionLabel()->Left(), C.Left);
            EXPECT_EQ(F->ContentLabel()->Left(), C.Left);
            EXPECT_EQ(F->CalculatedWidth() - 10, C.Width);
            EXPECT_LE(F->ContentLabel()->Width(), C.Width);
            vexa_test::PressKey(VK_ESCAPE);
        });
    }
}

TEST(DialogTemplateLayout, ContentStartsBelowTheInstructionOrAt10Or13) {
    struct Case { const char* Name; bool Instruction; bool Icon; };
    for (const Case& C : {Case{"plain", false, false}, Case{"icon", false, true}, Case{"instruction", true, true}}) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Content("Content");
        if (C.Instruction) Page.Instruction("Instruction");
        if (C.Icon) Page.MainIcon(TD_INFORMATION_ICON_ID);
        RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
            const int Expected = C.Instruction ? Bottom(F->MainInstructionLabel()) + 16 : C.Icon ? 13 : 10;
            EXPECT_EQ(F->ContentLabel()->Top(), Expected) << C.Name;
            if (!C.Instruction) {
                EXPECT_EQ(F->MainInstructionLabel()->Height(), 0) << C.Name;
            }
            // The button band follows the lowest of text and icon after 13 pixels.
            const int Above = std::max(Bottom(F->ContentLabel()), Bottom(F->MainIconImage()));
            EXPECT_EQ(F->ButtonPanel()->Top(), Above + 13) << C.Name;
            EXPECT_EQ(F->ClientHeight(), Bottom(F->ButtonPanel()) + 1) << C.Name;
            vexa_test::PressKey(VK_ESCAPE);
        });
    }
}

TEST(DialogTemplateLayout, AFooterIconIndentsTheFooterText) {
    for (bool Icon : {true, false}) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Content("Content").Footer("Footer text");
        if (Icon) Page.FooterIcon(TD_SHIELD_ICON_ID);
        RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
            EXPECT_TRUE(F->FooterPanel()->Visible());
            EXPECT_EQ(F->FooterIconImage()->Visible(), Icon);
            EXPECT_EQ(F->FooterLabel()->Left(), Icon ? 16 + 20 : 10);
            EXPECT_EQ(F->FooterIconImage()->Left(), 10);
            EXPECT_EQ(F->FooterPanel()->Top(), Bottom(F->ButtonPanel()));
            EXPECT_EQ(F->FooterPanel()->Height(), F->FooterLabel()->Height() + 22);
            EXPECT_EQ(F->ClientHeight(), Bottom(F->FooterPanel()) + 1);
            vexa_test::PressKey(VK_ESCAPE);
        });
    }
}

TEST(DialogTemplateLayout, CommandLinksSplitCaptionAndNoteAndStackInTheTextColumn) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Button(100, "First\nits note").Button(101, "Second\r\nnote").Button(102, "Third");
    Page.Flags(TDF_USE_COMMAND_LINKS).Content("Pick one");
    Page.C.nDefaultButton = 101;
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        ASSERT_EQ(F->CustomButtons().size(), 3u);
        struct Expect { const char* Caption; const char* Note; };
        const Expect Expected[] = {{"First", "its note"}, {"Second", "\nnote"}, {"Third", ""}};
        int Top = F->CustomButtons()[0]->Top();
        for (size_t I = 0; I < 3; ++I) {
            auto* Link = dynamic_cast<TVexaCommandLinkButton*>(F->CustomButtons()[I]);
            ASSERT_NE(Link, nullptr);
            EXPECT_EQ(Link->Caption(), Expected[I].Caption);
            EXPECT_EQ(Link->Note(), Expected[I].Note);
            EXPECT_TRUE(Link->ShowIcon());
            EXPECT_EQ(Link->IsDefault(), I == 1);
            EXPECT_EQ(Link->Left(), 20);
            EXPECT_EQ(Link->Width(), 340);
            EXPECT_EQ(Link->Top(), Top);
            Top += Link->Height();
        }
        // No common buttons were asked for and none is added; nothing else needs the band.
        EXPECT_TRUE(F->CommonButtons().empty());
        EXPECT_EQ(F->ButtonPanel()->Height(), 0);
        vexa_test::Click(F->CustomButtons()[2]);
    });
    EXPECT_EQ(Rec.Of(TDN_BUTTON_CLICKED), std::vector<WPARAM>{102});
}

TEST(DialogTemplateLayout, LineBreaksBecomeMarkupBreaksInEveryText) {
    TRecorder Rec;
    TPage Page(&Rec);
    // A lone line feed breaks the line too, as on the platform's dialog; a break inside
    // a tag only separates its attributes.
    Page.Instruction("One\rTwo").Content("A\r\nB\nC").Footer("F\r\n<a\r\nhref=\"x\"\nclass=\"y\">G</a>\n");
    Page.Expanded("2.1.3.\r\nNo restart needed");
    Page.Flags(TDF_EXPANDED_BY_DEFAULT);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        EXPECT_EQ(F->MainInstructionLabel()->GetCaption(), "One<br>Two");
        EXPECT_EQ(F->ContentLabel()->GetCaption(), "A<br>B<br>C");
        EXPECT_EQ(F->ContentLabel()->PlainText(), "A\r\nB\r\nC");
        EXPECT_EQ(F->FooterLabel()->GetCaption(), "F<br><a\r\nhref=\"x\"\nclass=\"y\">G</a><br>");
        EXPECT_EQ(F->FooterLabel()->PlainText(), "F\r\nG\r\n");
        EXPECT_EQ(F->ExpandedLabel()->GetCaption(), "2.1.3.<br>No restart needed");
        EXPECT_EQ(F->ExpandedLabel()->PlainText(), "2.1.3.\r\nNo restart needed");
        // A text set while the dialog runs follows the same rule.
        const std::u16string Wide = Utf8ToUtf16("a\r\nb");
        SendMessage(F->Handle(), TDM_SET_ELEMENT_TEXT, TDE_EXPANDED_INFORMATION, reinterpret_cast<LPARAM>(Wide.c_str()));
        EXPECT_EQ(F->ExpandedLabel()->GetCaption(), "a<br>b");
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateLayout, RadioButtonsStackBelowTheTextAndKeepTheirHeightOverLayouts) {
    TRecorder Rec;
    TPage Page(&Rec);
    const String Long(150, 'x');   // three lines' worth of characters
    Page.Content("Choose").Radio(200, "First").Radio(201, Long).Radio(202, "Third");
    Page.C.nDefaultRadioButton = 201;
    const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        ASSERT_EQ(F->RadioButtons().size(), 3u);
        auto Check = [F] {
            const auto& Radios = F->RadioButtons();
            EXPECT_EQ(Radios[0]->Top(), Bottom(F->ContentLabel()));
            EXPECT_EQ(Radios[0]->Height(), 17);
            EXPECT_EQ(Radios[1]->Height(), 51);
            EXPECT_EQ(Radios[1]->Top(), Bottom(Radios[0]) + 5);
            EXPECT_EQ(Radios[2]->Left(), 28);
            EXPECT_EQ(F->ButtonPanel()->Top(), Bottom(Radios[2]) + 5 + 13);
        };
        Check();
        F->LayoutHorizontally();
        F->LayoutVertically();
        F->LayoutVertically();
        Check();
        EXPECT_TRUE(F->RadioButtons()[1]->Checked());
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(R.Radio, 201);
    // Checking the default radio button while building is not a user's click.
    EXPECT_TRUE(Rec.Of(TDN_RADIO_BUTTON_CLICKED).empty());
}

// A caption shorter than the rule of thumb's 70 characters that still wraps gets the
// lines it wraps onto, instead of a second line cut off under the next button.
TEST(DialogTemplateLayout, ARadioButtonIsAsTallAsTheLinesItsCaptionWrapsOnto) {
    TRecorder Rec;
    TPage Page(&Rec);
    const String Wrapping = "Keep both files and rename the one being copied to the new folder";
    Page.MainIcon(TD_INFORMATION_ICON_ID).Content("Choose").Radio(200, Wrapping).Radio(201, "Skip");
    RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
        TRadioButton* Radio = F->RadioButtons()[0];
        EXPECT_LT(Utf8Length(Wrapping), 70u);
        F->Canvas()->Font()->Assign(Radio->Font());
        EXPECT_GT(F->Canvas()->TextWidth(Wrapping), Radio->Width());   // it does wrap
        EXPECT_EQ(Radio->Height(), 34);
        EXPECT_EQ(F->RadioButtons()[1]->Top(), Bottom(Radio) + 5);
        EXPECT_EQ(F->RadioButtons()[1]->Height(), 17);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateLayout, TheDefaultRadioButtonRules) {
    struct Case { const char* Name; int Default; bool NoDefault; int Expected; };
    const Case Cases[] = {{"named default", 202, false, 202},
                          {"unknown default checks the first", 999, false, 201},
                          {"no default", 202, true, 0}};
    for (const Case& C : Cases) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Radio(201, "A").Radio(202, "B");
        Page.C.nDefaultRadioButton = C.Default;
        if (C.NoDefault) Page.Flags(TDF_NO_DEFAULT_RADIO_BUTTON);
        const TRunResult R = RunPage(Page, [](TVexaCustomDialogTemplate*) { vexa_test::PressKey(VK_ESCAPE); });
        EXPECT_EQ(R.Radio, C.Expected) << C.Name;
    }
}

TEST(DialogTemplateLayout, ExpandButtonAndCheckBoxShareTheBandWithTheButtons) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Content").Expanded("More").Verification("Do not ask again");
    Page.Flags(TDF_VERIFICATION_FLAG_CHECKED).Common(TDCBF_OK_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        TVexaCollapseButton* Expand = F->CollapseButton();
        TCheckBox* Check = F->Verification();
        EXPECT_TRUE(Expand->Visible());
        EXPECT_EQ(Expand->Caption(), "See details");
        EXPECT_FALSE(Expand->Checked());
        EXPECT_EQ(Expand->Left(), 10);
        EXPECT_TRUE(Check->Visible());
        EXPECT_TRUE(Check->Checked());
        EXPECT_EQ(Check->Left(), 12);
        EXPECT_EQ(Check->Width(), 197);
        // Band: check box height + expand button height + 22; expand above the box.
        EXPECT_EQ(F->ButtonPanel()->Height(), Check->Height() + Expand->Height() + 22);
        EXPECT_EQ(Check->Top(), Bottom(Expand) + 5);
        EXPECT_FALSE(F->ExpandedLabel()->Visible());
        vexa_test::PressKey(VK_ESCAPE);
    });
    // Checking the box while building is not a user's click.
    EXPECT_TRUE(Rec.Of(TDN_VERIFICATION_CLICKED).empty());
}

TEST(DialogTemplateLayout, ARowWithTheCheckBoxWidensTheFormInsteadOfOverlapping) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Content").Verification("Do not ask again").Common(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON);
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        TCheckBox* Check = F->Verification();
        int LeftmostButton = F->ClientWidth();
        for (TButton* B : F->CommonButtons()) LeftmostButton = std::min(LeftmostButton, B->Left());
        EXPECT_GE(LeftmostButton, Check->Left() + Check->Width());
        EXPECT_EQ(LeftmostButton, Check->Left() + Check->Width());
        EXPECT_GT(F->ClientWidth(), 370);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

// The expand button switches between its two captions while the page shows, so the
// row has room for the wider one: a long expanded caption does not run under the
// buttons once the user expands.
TEST(DialogTemplateLayout, TheRowHasRoomForTheExpandButtonsWiderCaption) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Content("Content").Expanded("Details").Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
    Page.C.pszCollapsedControlText = Page.Text("More");
    Page.C.pszExpandedControlText = Page.Text("Hide the technical details of this report");
    RunPage(Page, [](TVexaCustomDialogTemplate* F) {
        TVexaCollapseButton* Expand = F->CollapseButton();
        int LeftmostButton = F->ClientWidth();
        for (TButton* B : F->CommonButtons()) LeftmostButton = std::min(LeftmostButton, B->Left());
        vexa_test::Click(Expand);
        ASSERT_TRUE(Expand->Checked());
        EXPECT_LE(Expand->Left() + Expand->Width(), LeftmostButton);
        vexa_test::Click(Expand);
        EXPECT_LE(Expand->Left() + Expand->Width(), LeftmostButton);
        vexa_test::PressKey(VK_ESCAPE);
    });
}

TEST(DialogTemplateLayout, ExpandedInformationGoesBelowTheContentOrIntoTheFooterArea) {
    for (bool FooterArea : {false, true}) {
        TRecorder Rec;
        TPage Page(&Rec);
        Page.Content("Content").Footer("Footer").Expanded("Expanded text").Flags(TDF_EXPANDED_BY_DEFAULT);
        if (FooterArea) Page.Flags(TDF_EXPAND_FOOTER_AREA);
        RunPage(Page, [&](TVexaCustomDialogTemplate* F) {
            TVexaTaskHTMLLabel* Label = F->ExpandedLabel();
            EXPECT_TRUE(Label->Visible());
            EXPECT_TRUE(F->CollapseButton()->Checked());
            EXPECT_EQ(F->CollapseButton()->Caption(), "Hide details");
            if (FooterArea) {
                EXPECT_EQ(Label->Parent(), F->ExpandedInfoPanel());
                EXPECT_TRUE(F->ExpandedInfoPanel()->Visible());
                EXPECT_EQ(Label->Left(), 10);
                EXPECT_EQ(F->ExpandedInfoPanel()->Top(), Bottom(F->FooterPanel()));
                EXPECT_EQ(F->ClientHeight(), Bottom(F->ExpandedInfoPanel()) + 1);
            } else {
                EXPECT_EQ(Label->Parent(), F);
                EXPECT_FALSE(F->ExpandedInfoPanel()->Visible());
                EXPECT_EQ(Label->Top(), Bottom(F->ContentLabel()) + 13);
                EXPECT_EQ(Label->Left(), 20);
                EXPECT_EQ(F->ButtonPanel()->Top(), Bottom(Label) + 13);
            }
            vexa_test::PressKey(VK_ESCAPE);
        });
    }
}

TEST(DialogTemplateLayout, EveryMarkupTextIsParsedOncePerPageBuild) {
    TRecorder Rec;
    TPage Page(&Rec);
    Page.Instruction("<b>Instruction</b>").Content("Content with <a href=\"x\">a link</a>");
    Page.Footer("<i>Footer</i>").Expanded("<u>More</u>").Verification("Check").FooterIcon(TD_INFORMATION_ICON_ID);
    Page.Button(100, "One\nnote").Button(101, "Two").Flags(TDF_USE_COMMAND_LINKS | TDF_EXPANDED_BY_DEFAULT);
    Page.Common(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
    std::map<String, int> OpeningTags;
    Rec.Answer = [&](UINT Code, WPARAM) {
        if (Code == TDN_DIALOG_CONSTRUCTED)
            for (TVexaTaskHTMLLabel* L : {Rec.Form->MainInstructionLabel(), Rec.Form->ContentLabel(),
                                          Rec.Form->FooterLabel(), Rec.Form->ExpandedLabel()})
                L->SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*&, TStringList*&, bool Closing, bool) {
                    if (!Closing) ++OpeningTags[Tag];
                });
        return S_OK;
    };
    RunPage(Page, [&](TVexaCustomDialogTemplate*) {
        EXPECT_EQ(OpeningTags, (std::map<String, int>{{"b", 1}, {"a", 1}, {"i", 1}, {"u", 1}}));
        vexa_test::PressKey(VK_ESCAPE);
    });
}
