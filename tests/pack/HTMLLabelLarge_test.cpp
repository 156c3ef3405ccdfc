// Big and hostile texts in markup labels and emulated dialogs: painting costs what is
// shown and never fails out of the paint handler, the buffer sits where the text is
// (clicks hit what the pointer is over), and a dialog taller than the screen fits it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "DialogCtrlsTestSupport.h"
#include "ModalDriver.h"
#include "Vcl.Forms.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.Template.h"
#include "Vexa.Dialogs.h"
#include "Winapi.Messages.h"

using namespace vcl;
using namespace vexa;
using namespace dialogctrls_test;

namespace {

class HTMLLabelLarge : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        Form->SetColor(clWindow);
        Label = new TVexaTaskHTMLLabel(Form.get());
        Label->SetBounds(10, 10, 300, 200);
        Label->SetParent(Form.get());
    }

    // The label's WM_PAINT on a bitmap whose canvas is clipped to Clip (client
    // coordinates of the label), as its parent hands it an exposed part.
    std::unique_ptr<TBitmap> PaintClipped(const TRect& Clip) {
        auto Bitmap = std::make_unique<TBitmap>(Label->Width(), Label->Height());
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(TRect(0, 0, Label->Width(), Label->Height()));
        Bitmap->Canvas()->SetClipRect(Clip);
        Label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Bitmap->Canvas()->Handle()), 0);
        Bitmap->Canvas()->ResetClipRect();
        return Bitmap;
    }

    std::unique_ptr<TForm> Form;
    TVexaTaskHTMLLabel* Label = nullptr;
};

String Lines(int Count) {
    String Text;
    for (int I = 0; I < Count; ++I) Text += "Line " + std::to_string(I) + " of a long log<br>";
    return Text;
}

} // namespace

TEST_F(HTMLLabelLarge, AHugeImageInAnAutoSizedLabelPaintsWithoutFailing) {
    Label->SetAutoSize(true);
    Label->SetCaption("<img src=q width=100000 height=100000>after");
    Form->Show();
    EXPECT_NO_THROW(Snapshot::Of(Form.get()));
    // Image sizes are bounded while the text is laid out.
    EXPECT_LE(Label->Render()->Data()->TextSize().cy, 4096 + 100);
    Form->Hide();
}

// A part exposed alone shows exactly what a whole painting shows there, buffered or not,
// at the top, in the middle and at the bottom of a text much taller than the label.
TEST_F(HTMLLabelLarge, AnExposedPartPaintsWhatTheWholePaintingShowsThere) {
    Label->SetAutoSize(true);
    Label->SetCaption(Lines(400));
    ASSERT_GT(Label->Height(), 4000);
    Label->SetBounds(10, 10, Label->Width(), 200);
    Label->SetAutoSize(false);
    Label->SetCaption(Lines(400) + "<b>end</b>");
    for (bool Buffered : {true, false}) {
        Label->SetDoubleBuffered(Buffered);
        const auto Whole = PaintClipped(Label->ClientRect());
        for (const TRect Part : {TRect(0, 0, 120, 30), TRect(20, 90, 200, 130), TRect(5, 170, 300, 200)}) {
            const auto Piece = PaintClipped(Part);
            int Ink = 0;
            for (int Y = Part.Top; Y < Part.Bottom; ++Y)
                for (int X = Part.Left; X < Part.Right; ++X) {
                    ASSERT_EQ(Piece->GetPixel(X, Y), Whole->GetPixel(X, Y))
                        << "buffered " << Buffered << " at " << X << "," << Y;
                    if (Whole->GetPixel(X, Y) != clWhite && Whole->GetPixel(X, Y) != clWindow) ++Ink;
                }
            EXPECT_GT(Ink, 0) << Part.Top;
        }
    }
}

// The render's own click handling (LinkSelect) hits the link under the pointer, as the
// label's hover finds it, in every layout, alignment and padding, buffered or not.
TEST_F(HTMLLabelLarge, ALinkClickSelectsTheLinkWhereverTheTextIsPlaced) {
    Label->SetCaption("<a href=target>the link</a>");
    Label->Render()->SetLinkSelect(true);
    Form->Show();
    const TVexaHTMLItem* Link = nullptr;
    for (TVexaHTMLItem* Item : Label->Render()->Data()->Items())
        if (Item->IsLink()) Link = Item;
    ASSERT_NE(Link, nullptr);
    int Hovered = 0;
    for (bool Buffered : {true, false})
        for (bool AutoSize : {false, true})
            for (TAlignment Alignment : {taLeftJustify, taCenter, taRightJustify})
                for (TTextLayout Layout : {tlTop, tlCenter, tlBottom})
                    for (int Pad : {1, 12}) {
                        Label->SetAutoSize(false);
                        Label->SetBounds(10, 10, 300, 100);
                        Label->SetDoubleBuffered(Buffered);
                        Label->SetAlignment(Alignment);
                        Label->SetLayout(Layout);
                        Label->Padding()->SetBounds(Pad, Pad, Pad, Pad);
                        Label->SetAutoSize(AutoSize);
                        Form->Repaint();
                        vexa_test::ProcessEvents();
                        for (TVexaHTMLItem* Item : Label->Render()->Data()->Items())
                            if (Item->IsLink()) Link = Item;
                        // The point a user aims at: the middle of the link's text, found
                        // by the label's own hover rule.
                        TRect R;
                        Label->GetTextRect(R);
                        TPoint P(R.Left + Link->FWidth / 2, R.Top + Label->Render()->Data()->TextSize().cy / 2);
                        if (AutoSize) P.Offset(Pad, Pad);
                        vexa_test::MoveMouse(Label, P);
                        const bool OverLink = Screen->Cursor() == crHandPoint;
                        Hovered += OverLink;
                        Label->Render()->Data()->SetSelectedItem(nullptr);
                        vexa_test::ClickAt(Label, P);
                        EXPECT_EQ(Label->Render()->Data()->SelectedItem() == Link, OverLink)
                            << "buffered " << Buffered << " autosize " << AutoSize << " alignment " << Alignment
                            << " layout " << Layout << " padding " << Pad;
                    }
    // Most placements put the link's middle where the pointer is (a padding taller
    // than a centred or bottom text leaves it unpainted).
    EXPECT_GE(Hovered, 48);
    Form->Hide();
}

// ---- dialogs ---------------------------------------------------------------------------------

namespace {

// Runs an emulated dialog with Content; answers whether it showed, and its outer
// height and the work area's height as it stood then.
struct TShown {
    bool Showed = false;
    int Height = 0, WorkArea = 0;
    bool ButtonsInside = false;
};

TShown ShowContent(const String& Content) {
    TVexaTaskDialog Dialog(nullptr);
    Dialog.SetPlatformMode(tdmNever);
    Dialog.SetTitle("Log");
    Dialog.SetText(Content);
    Dialog.SetFooterText("Footer");
    TShown Shown;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
        ASSERT_NE(F, nullptr);
        Shown.Showed = F->Visible();
        Shown.Height = F->Height();
        Shown.WorkArea = Screen->WorkAreaHeight();
        // The buttons stay reachable: the button row lies inside the client area.
        Shown.ButtonsInside = F->ButtonPanel()->Top() + F->ButtonPanel()->Height() <= F->ClientHeight();
        EXPECT_NO_THROW(Snapshot::Of(F));
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_NO_THROW(EXPECT_EQ(Dialog.Execute(), mrCancel));
    return Shown;
}

} // namespace

TEST(DialogLargeContent, AHugeImageInTheContentStillShowsTheDialog) {
    const TShown Shown = ShowContent("<img src=q width=100000 height=100000>");
    EXPECT_TRUE(Shown.Showed);
    EXPECT_LE(Shown.Height, Shown.WorkArea);
    EXPECT_TRUE(Shown.ButtonsInside);
}

TEST(DialogLargeContent, AContentTallerThanTheScreenIsClippedToTheWorkArea) {
    const TShown Shown = ShowContent(Lines(3000));
    EXPECT_TRUE(Shown.Showed);
    EXPECT_LE(Shown.Height, Shown.WorkArea);
    EXPECT_TRUE(Shown.ButtonsInside);
}

// Expanded information taller than the screen (a stack trace, say), in either place,
// expanded by the user: the dialog stays within the work area with its buttons
// reachable, and the content keeps its lines; the details are what is cut.
TEST(DialogLargeContent, ExpandedInformationTallerThanTheScreenKeepsTheDialogOnIt) {
    for (bool FooterArea : {false, true}) {
        TVexaTaskDialog Dialog(nullptr);
        Dialog.SetPlatformMode(tdmNever);
        Dialog.SetTitle("The program failed");
        Dialog.SetText("Send the details below to the maker.");
        Dialog.SetExpandedInformation(Lines(300));
        if (FooterArea) Dialog.SetFlags(Dialog.Flags() + tdfExpandFooterArea);
        vexa_test::WhenModal([&](TCustomForm* Form) {
            auto* F = dynamic_cast<TVexaCustomDialogTemplate*>(Form);
            ASSERT_NE(F, nullptr);
            const int ContentHeight = F->ContentLabel()->Height();
            vexa_test::Click(F->CollapseButton());
            ASSERT_TRUE(F->ExpandedLabel()->Visible());
            const TRect Work = Screen->WorkAreaRect();
            EXPECT_LE(F->Height(), Work.Height()) << FooterArea;
            EXPECT_GE(F->Top(), Work.Top) << FooterArea;
            EXPECT_LE(F->Top() + F->Height(), Work.Bottom) << FooterArea;
            EXPECT_LE(F->ButtonPanel()->Top() + F->ButtonPanel()->Height(), F->ClientHeight()) << FooterArea;
            EXPECT_EQ(F->ContentLabel()->Height(), ContentHeight) << FooterArea;
            vexa_test::Click(F->CollapseButton());   // collapsing gives the whole text back next time
            vexa_test::Click(F->CollapseButton());
            EXPECT_LE(F->Top() + F->Height(), Work.Bottom) << FooterArea;
            vexa_test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Dialog.Execute(), mrCancel);
    }
}
