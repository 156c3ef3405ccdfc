// The emulated task dialog's controls: command link, expand button, progress bar and
// button band, driven through their messages and painted onto bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "DialogCtrlsTestSupport.h"
#include "Vcl.Forms.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Ctrls.h"

using namespace vcl;
using namespace vexa;
using namespace dialogctrls_test;

namespace {

// The height DrawText reports for Text at Size points on a fresh canvas (the command
// link's own canvas uses the default face and only changes the size).
int TextHeightAt(int Size, const String& Text, UINT Flags = DT_EXPANDTABS | DT_VCENTER, int Width = 0) {
    TCanvas Canvas;
    Canvas.Font()->SetSize(Size);
    // R starts at the origin, so the Bottom that DT_CALCRECT writes back is the text's height
    // itself. A Width of 0 does for text that breaks only at its own line ends; DT_WORDBREAK needs
    // the real width.
    TRect R(0, 0, Width, 0);
    Canvas.DrawText(Text, R, Flags | DT_CALCRECT);
    return R.Bottom;
}

// Gives each test its own dialog form with one captioned link, 308 wide and 41 high. The tests
// change the link through its setters and messages, then compare its measurements or a fresh
// snapshot.
class CommandLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBorderStyle(bsDialog);
        Form->SetClientWidth(370);
        Form->SetClientHeight(200);
        Form->SetColor(clWindow);
        // The form owns the link and frees it, so Link stays a plain pointer that is valid as long
        // as Form lives.
        Link = new TVexaCommandLinkButton(Form.get());
        Link->SetParent(Form.get());
        Link->SetBounds(52, 20, 308, 41);
        Link->SetCaption("Save the document");
    }

    // Takes a new picture on every call. A Snapshot kept in a variable still shows the state the
    // link had when it was taken.
    Snapshot Paint() { return Snapshot::Of(Link); }

    std::unique_ptr<TForm> Form;
    TVexaCommandLinkButton* Link = nullptr;
};

} // namespace

TEST_F(CommandLinkTest, StartsAtTheMinimumHeightWithTheGlyphStrip) {
    EXPECT_EQ(Link->Height(), 41);
    EXPECT_FALSE(Link->ShowIcon());
    EXPECT_EQ(Link->MarginHorizontal(), 10);
    EXPECT_EQ(Link->MarginVertical(), 10);
    EXPECT_EQ(Link->ModalResult(), mrNone);
    EXPECT_EQ(Link->Images()->Count(), 4);
    EXPECT_EQ(Link->Images()->Width(), 16);
    // TextRect holds the bare caption height without the vertical margin, which is why the
    // painting tests add 10 to reach the caption's pixels.
    EXPECT_EQ(Link->TextRect().Bottom, TextHeightAt(11, "Save the document"));
}

TEST_F(CommandLinkTest, GrowsByOneNoteLinePerLineBreak) {
    const int Caption = TextHeightAt(11, "Save the document");
    const int NoteLine = TextHeightAt(9, "x");
    Link->SetNote("Keeps a copy");
    const int OneLine = Link->Height();
    // The 20 is the vertical margin of 10 above and below. The 41 is a floor for links whose text
    // needs less.
    EXPECT_EQ(OneLine, std::max(41, Caption + NoteLine + 20));
    Link->SetNote("Keeps a copy\r\nin the archive");
    // The growth is measured as the difference between two lines and one, so it holds for whatever
    // line height the font has. The sum works as long as OneLine came from the text and not from
    // the floor of 41.
    EXPECT_EQ(Link->Height(), OneLine + (TextHeightAt(9, "a\r\nb") - NoteLine));
}

TEST_F(CommandLinkTest, MarginChangesCountTwiceInTheHeight) {
    Link->SetNote("Keeps a copy");
    const int Before = Link->Height();
    Link->SetMarginVertical(14);
    EXPECT_EQ(Link->MarginVertical(), 14);
    // Going from 10 to 14 adds 4 at the top and 4 at the bottom, hence 8.
    EXPECT_EQ(Link->Height(), Before + 8);
}

// A note that wraps at the button's width must not be cut off at the bottom edge.
TEST_F(CommandLinkTest, AWrappingNoteKeepsAllItsLinesInside) {
    const String Note = "A long note that does not fit on one line of a command link and wraps";
    Link->SetNote(Note);
    // The note starts 2 pixels right of the horizontal margin, so 308 - 10 - 2 leaves 296 pixels
    // to wrap in.
    const int NoteWidth = Link->Width() - 10 - 2;
    const int Wrapped = TextHeightAt(9, Note, DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER, NoteWidth);
    // Stops the test if the note fits on one line with the current font, because the height check
    // below would then prove nothing about wrapping.
    ASSERT_GT(Wrapped, TextHeightAt(9, "x"));
    EXPECT_EQ(Link->Height(), Link->TextRect().Bottom + Wrapped + 20);

    // Only the width changes here and the note is not set again, so resizing by itself has to
    // measure the note anew.
    Link->SetWidth(800);   // wider: one line again
    EXPECT_EQ(Link->Height(), std::max(41, Link->TextRect().Bottom + TextHeightAt(9, "x") + 20));
}

TEST_F(CommandLinkTest, PaintsTheBackgroundOfEachState) {
    // The probes in this column sit in rows 0 to 2 and near the bottom edge, inside the 10-pixel
    // margins, so no letter of the caption can cover them.
    const int Mid = Link->Width() / 2;
    {
        Snapshot Normal = Paint();
        EXPECT_EQ(Normal.Pixel(Mid, 0), TColor(0xFFFFFF));   // the form shows through
    }
    Link->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(Link->MouseInControl());
    {
        Snapshot Hot = Paint();
        EXPECT_EQ(Hot.Pixel(Mid, 0), TColor(0xC6C6C6));                 // frame
        EXPECT_EQ(Hot.Pixel(Mid, 2), TColor(0xFFFFFF));                 // gradient top
        // A small range is accepted because this row lies just above the bottom edge, where the
        // exact shade depends on how the gradient is divided over the height.
        EXPECT_TRUE(IsGrey(Hot.Pixel(Mid, Link->Height() - 3), 0xF6, 0xF8));   // gradient bottom
    }
    // The press is sent after CM_MOUSEENTER, so the link is hot and down at once, as it would be
    // under a real mouse.
    Link->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({Mid, 20}));
    EXPECT_TRUE(Link->ButtonDown());
    {
        Snapshot Pressed = Paint();
        EXPECT_EQ(Pressed.Pixel(Mid, 0), TColor(0xADADAD));
        EXPECT_EQ(Pressed.Pixel(Mid, 1), TColor(0xDEDEDE));
        EXPECT_EQ(Pressed.Pixel(Mid, 2), TColor(0xE6E6E5));
        EXPECT_EQ(Pressed.Pixel(Link->Width() - 4, Link->Height() - 4), TColor(0xF3F3F2));
    }
    // Leaving while pressed drops the pressed look at once.
    Link->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Link->ButtonDown());
    EXPECT_FALSE(Link->MouseInControl());
    // This is the pixel that was 0xF3F3F2 while pressed. White again means the form shows through
    // and neither the pressed nor the hot fill is left.
    EXPECT_EQ(Paint().Pixel(Link->Width() - 4, Link->Height() - 4), TColor(0xFFFFFF));
    // No button-up message follows the press above, so the mouse capture is cleared by hand and
    // cannot reach into later tests.
    SetCaptureControl(nullptr);

    Link->SetIsDefault(true);
    // TColor keeps blue in the high byte, so 0xFFEA97 is red 0x97, green 0xEA, blue 0xFF: a light
    // blue frame, drawn for the default button without any hover.
    EXPECT_EQ(Paint().Pixel(Mid, 0), TColor(0xFFEA97));
}

TEST_F(CommandLinkTest, TextIsDarkBlueAndGreyWhenDisabled) {
    Link->SetNote("With a note");
    const TRect Caption(10, 10, Link->Width(), 10 + Link->TextRect().Bottom);
    // Smoothed letters have lighter edge pixels, so the darkest pixel stands for the text colour.
    // 0x551C15 is blue 0x55 with little green and red.
    EXPECT_TRUE(Near(Paint().Darkest(Caption), TColor(0x551C15), 8));
    Link->SetEnabled(false);
    Snapshot Disabled = Paint();
    // The grey 0xAD is 0x52 away from white and stays under the 0x60 threshold, while the enabled
    // text's red of 0x15 is 0xEA away and would exceed it.
    EXPECT_FALSE(Disabled.HasInk(Caption, TColor(0xFFFFFF), 0x60));
    EXPECT_TRUE(Near(Disabled.Darkest(Caption), TColor(0xADADAD), 4));
    // The note's area begins where the caption ends, at the text height plus the top margin of 10,
    // and at x = 12, the margin plus its 2-pixel indent.
    const TRect Note(12, Link->TextRect().Bottom + 10, Link->Width(), Link->Height());
    EXPECT_TRUE(Near(Disabled.Darkest(Note), TColor(0xADADAD), 4));
}

TEST_F(CommandLinkTest, GlyphFollowsTheStateAndTheShieldWins) {
    Link->SetShowIcon(true);
    // The 16-pixel glyph is centred on the caption's height, not on the whole button: a caption 20
    // high gives (20 - 16) / 2 + 10 = 12. A note below does not move it.
    const int Y = (Link->TextRect().Bottom - 16) / 2 + 10;
    // The glyph's corners are see-through, so the background under it is its corner pixel.
    auto Shows = [&](int Index) {
        const PixelBlock Painted = Paint().Region(TRect(5, Y, 21, Y + 16));
        return SameArt(Painted, GlyphPixels(Link->Images(), Index, Painted.At(0, 0)));
    };
    // The strip's order is 0 normal, 1 hot, 2 disabled, 3 shield. Asking for index 2 as well shows
    // that the comparison can tell two glyphs apart.
    EXPECT_TRUE(Shows(0));
    EXPECT_FALSE(Shows(2));
    Link->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(Shows(1));
    Link->Perform(CM_MOUSELEAVE, 0, 0);
    Link->SetEnabled(false);
    EXPECT_TRUE(Shows(2));
    Link->SetIsElevationButton(true);
    // The link is still disabled here, so the shield has to be chosen before the enabled state is
    // looked at.
    EXPECT_TRUE(Shows(3));
    Link->SetEnabled(true);
    EXPECT_TRUE(Shows(3));

    // The caption starts right of the glyph column.
    EXPECT_FALSE(Paint().Contains(TRect(0, 10, 26, 10 + Link->TextRect().Bottom), TColor(0x551C15)));
}

TEST_F(CommandLinkTest, ClickHandsItsResultToTheForm) {
    int Clicks = 0;
    Link->SetOnClick([&](TObject* Sender) {
        EXPECT_EQ(Sender, Link);
        // Reading the form inside the handler pins the order: the link's result reaches the form
        // before OnClick runs.
        EXPECT_EQ(Form->ModalResult(), 101);
        ++Clicks;
    });
    Link->SetModalResult(101);
    Link->Click();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CommandLinkTest, EnterAndSpaceClickIt) {
    int Clicks = 0;
    Link->SetOnClick([&](TObject*) { ++Clicks; });
    // Enter clicks on the key press itself, without waiting for a release. The messages go
    // straight to the link, so it needs no focus here.
    Link->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Clicks, 1);
    Link->Perform(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Clicks, 1);   // Space clicks on release
    Link->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(Clicks, 2);
    EXPECT_TRUE(Link->TabStop());
}

TEST_F(CommandLinkTest, OnlyItsAcceleratorClicksIt) {
    Link->SetCaption("&Save the document");
    int Clicks = 0;
    Link->SetOnClick([&](TObject*) { ++Clicks; });
    // A result of 0 tells the caller that the character was not taken, so it can be offered to
    // other controls; a nonzero result ends the search.
    EXPECT_EQ(Link->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    EXPECT_EQ(Clicks, 0);
    // The caption marks a capital S and the character sent is small, so the match must ignore
    // case.
    EXPECT_NE(Link->Perform(CM_DIALOGCHAR, 's', 0), 0);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CommandLinkTest, ACustomStyleWidensTheGlyphColumn) {
    Link->SetShowIcon(true);
    EXPECT_EQ(Link->GlyphSize(), 16);
    // The style holds from here to the end of the test, so everything measured and painted below
    // is styled.
    StyleScope Dark(DarkCustomStyle());
    EXPECT_EQ(Link->GlyphSize(), 32);
    Snapshot Styled = Paint();
    TColor Text = clNone;
    ASSERT_TRUE(StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tbPushButtonNormal),
                                                 ecTextColor, Text));
    // With the 32-pixel glyph box the text starts at 5 + 32 + 5 = 42, in place of 26 with the
    // plain 16-pixel glyph.
    const TRect Caption(5, 10, 42, 10 + Link->TextRect().Bottom);
    EXPECT_FALSE(Styled.Contains(Caption, ColorToRGB(Text)));
    // Ink measured against the background at (1, 1) proves that a caption was painted at all;
    // without this, the check above would also pass on an empty button.
    EXPECT_TRUE(Styled.HasInk(TRect(42, 10, Link->Width(), 10 + Link->TextRect().Bottom), Styled.Pixel(1, 1)));

    // The shield survives the style, centred in the wider glyph box.
    Link->SetIsElevationButton(true);
    // The shield is still 16 pixels in a 32-pixel box, so (32 - 16) / 2 = 8 is added on both axes:
    // here to the box's top, and to its left edge of 5, giving x = 13.
    const int Y = (Link->TextRect().Bottom - 32) / 2 + 10 + 8;
    const PixelBlock Shield = Paint().Region(TRect(13, Y, 29, Y + 16));
    EXPECT_TRUE(SameArt(Shield, GlyphPixels(Link->Images(), 3, Shield.At(0, 0))));

    // A disabled button takes the style's disabled text colour.
    TColor Disabled = clNone;
    ASSERT_TRUE(StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tbPushButtonDisabled),
                                                 ecTextColor, Disabled));
    const TRect TextArea(42, 10, Link->Width(), 10 + Link->TextRect().Bottom);
    // The dark style's text is lighter than its background, so the brightest pixel stands for the
    // text colour. TextArea starts at 42 to keep the shield's own light pixels out.
    EXPECT_TRUE(Near(Paint().Brightest(TextArea), ColorToRGB(Text), 12));
    Link->SetEnabled(false);
    EXPECT_TRUE(Near(Paint().Brightest(TextArea), ColorToRGB(Disabled), 12));
}

// ---- expand button ------------------------------------------------------------------------

namespace {

// Gives each test a collapsed expand button on its own form. The form owns the button, so the raw
// pointer is not freed here.
class CollapseButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(370);
        Form->SetClientHeight(100);
        Button = new TVexaCollapseButton(Form.get());
        Button->SetParent(Form.get());
        Button->SetLeft(10);
        Button->SetCollapsedText("See details");
        Button->SetExpandedText("Hide details");
        // Has to come after both texts: they are only stored when set, and setting Checked is what
        // puts the matching one into the caption and sizes the button to it.
        Button->SetChecked(false);
        // A known background, so that GlyphPixels can draw the expected glyph over the same
        // colour.
        Button->SetColor(TColor(0xF0F0F0));
    }

    std::unique_ptr<TForm> Form;
    TVexaCollapseButton* Button = nullptr;
};

// Measures with the button's own font on a separate canvas, so the expected widths hold on
// machines where the font is replaced by another.
int CaptionWidth(TVexaCollapseButton* Button, const String& Text) {
    TCanvas Canvas;
    Canvas.Font()->Assign(Button->Font());
    return Canvas.TextWidth(Text);
}

} // namespace

TEST_F(CollapseButtonTest, IsGlyphPaddingAndTextWide) {
    EXPECT_EQ(Button->Caption(), "See details");
    EXPECT_EQ(Button->Font()->Name(), "Segoe UI");
    EXPECT_EQ(Button->Font()->Size(), 9);
    // 19 for the glyph, 5 for the gap, then the text. The height is the glyph's alone.
    EXPECT_EQ(Button->Width(), 19 + 5 + CaptionWidth(Button, "See details"));
    EXPECT_EQ(Button->Height(), 19);
    EXPECT_EQ(Button->Images()->Count(), 6);
    EXPECT_EQ(Button->Images()->Width(), 19);
}

TEST_F(CollapseButtonTest, ClickTogglesBeforeOnClick) {
    bool SeenChecked = false;
    String SeenCaption;
    Button->SetOnClick([&](TObject*) {
        // The values are copied during the event, which shows that the state and the caption have
        // already changed when a handler looks at them.
        SeenChecked = Button->Checked();
        SeenCaption = Button->Caption();
    });
    Button->Click();
    EXPECT_TRUE(SeenChecked);
    EXPECT_EQ(SeenCaption, "Hide details");
    EXPECT_EQ(Button->GlyphIndex(), 0);   // up-chevron while expanded
    EXPECT_EQ(Button->Width(), 19 + 5 + CaptionWidth(Button, "Hide details"));
    Button->Click();
    EXPECT_FALSE(Button->Checked());
    EXPECT_EQ(Button->GlyphIndex(), 3);
}

TEST_F(CollapseButtonTest, SpaceTogglesIt) {
    int Clicks = 0;
    Button->SetOnClick([&](TObject*) { ++Clicks; });
    // The release alone toggles the button, with no key press sent before it.
    Button->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(Button->Checked());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CollapseButtonTest, NewTextsWaitForTheNextToggle) {
    Button->SetChecked(true);
    int Clicks = 0;
    Button->SetOnClick([&](TObject*) { ++Clicks; });
    Button->SetExpandedText("Fewer details");
    EXPECT_EQ(Button->Caption(), "Hide details");
    // Checked is already true, yet setting it again must refresh the caption. An early return for
    // an unchanged value would leave the old text in place.
    Button->SetChecked(true);
    EXPECT_EQ(Button->Caption(), "Fewer details");
    EXPECT_EQ(Clicks, 0);   // setting Checked is not a click
}

TEST_F(CollapseButtonTest, GlyphFollowsHoverAndPress) {
    struct Case {
        bool Checked, Hot, Down;
        int Index;
    };
    // The index is 0 when expanded or 3 when collapsed, plus 1 for hot or 2 for pressed. Collapsed
    // and hot gives 3 + 1 = 4; expanded and pressed gives 0 + 2 = 2.
    const Case Cases[] = {{false, false, false, 3}, {false, true, false, 4}, {false, true, true, 5},
                          {true, false, false, 0},  {true, true, false, 1},  {true, true, true, 2}};
    for (const Case& C : Cases) {
        // One button goes through all cases, so each round sets Checked and the hover state
        // outright and does not depend on what the release of the round before did to them.
        Button->SetChecked(C.Checked);
        Button->Perform(C.Hot ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
        if (C.Down) Button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({5, 5}));
        EXPECT_EQ(Button->GlyphIndex(), C.Index);
        Snapshot Shot = Snapshot::Of(Button);
        EXPECT_TRUE(SameArt(Shot.Region(TRect(0, 0, 19, 19)), GlyphPixels(Button->Images(), C.Index, TColor(0xF0F0F0))))
            << "glyph " << C.Index;
        if (C.Down) Button->Perform(WM_LBUTTONUP, 0, PointToLParam({5, 5}));
        SetCaptureControl(nullptr);
        EXPECT_FALSE(Button->Down());
    }
}

// ---- progress bar -------------------------------------------------------------------------

TEST(DialogProgressBar, MarqueeSwitchesOnAndOff) {
    TForm Form(nullptr);
    auto* Bar = new TVexaProgressBar(&Form);
    Bar->SetParent(&Form);
    EXPECT_FALSE(Bar->Marquee());
    EXPECT_EQ(Bar->MarqueeSpeed(), 60u);

    Bar->SetMarquee(true);
    EXPECT_TRUE(Bar->Marquee());
    EXPECT_EQ(Bar->Style(), pbstMarquee);
    // The speed is handed on as the bar's interval when the marquee starts, so the default of 60
    // appears in both.
    EXPECT_EQ(Bar->MarqueeInterval(), 60);
    Bar->SetMarqueeSpeed(0);   // the platform's own speed
    // Zero is kept as a value of its own and is not turned back into the default of 60.
    EXPECT_EQ(Bar->MarqueeSpeed(), 0u);

    Bar->SetMarquee(false);
    // The style has to return to normal before a position means anything, as a marquee bar shows
    // movement and not a value.
    EXPECT_EQ(Bar->Style(), pbstNormal);
    Bar->SetPosition(40);
    EXPECT_EQ(Bar->Position(), 40);
}

// ---- button band ----------------------------------------------------------------------------

namespace {

// Counts the repaint requests and passes them on. Invalidate is virtual, so calls made from inside
// the base class, such as those of EndUpdate, are counted too.
class CountingTaskPanel : public TVexaTaskPanel {
public:
    using TVexaTaskPanel::TVexaTaskPanel;
    void Invalidate() override {
        ++Invalidations;
        TVexaTaskPanel::Invalidate();
    }
    int Invalidations = 0;
};

} // namespace

TEST(DialogTaskPanel, ChildrenUseTheWholeBandExceptOnePixelAtTheSides) {
    TForm Form(nullptr);
    Form.SetClientWidth(370);
    auto* Panel = new TVexaTaskPanel(&Form);
    Panel->SetParent(&Form);
    Panel->SetBounds(0, 0, 370, 50);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBevelInner(bvNone);
    Panel->SetBevelWidth(1);
    auto* Child = new TVexaTaskPanel(&Form);
    Child->SetParent(Panel);
    Child->SetAlign(alClient);
    EXPECT_EQ(Panel->Mode(), tpmTaskPanel);
    EXPECT_EQ(Panel->Color(), TColor(0xF0F0F0));
    // As a band, the panel gives up one pixel left and right but none above or below: 370 by 50
    // leaves the child x from 1 to 369 and the full height.
    EXPECT_EQ(Child->BoundsRect(), TRect(1, 0, 369, 50));

    Panel->SetMode(tpmPanel);
    // A plain panel insets its child by the bevel on all four sides. The bounds are read right
    // after SetMode, so the mode change itself must realign the children.
    EXPECT_EQ(Child->BoundsRect(), TRect(1, 1, 369, 49));
}

TEST(DialogTaskPanel, PaintsAFlatBandWithASeparator) {
    TForm Form(nullptr);
    auto* Panel = new TVexaTaskPanel(&Form);
    Panel->SetParent(&Form);
    Panel->SetBounds(0, 0, 200, 40);
    Panel->SetColor(clRed);   // the band's look does not use Color
    Panel->SetCaption("not shown");
    Snapshot Band = Snapshot::Of(Panel);
    EXPECT_EQ(Band.Pixel(100, 0), TColor(0xDFDFDF));
    // The points are the first row under the separator, the middle and the last pixel of the 200
    // by 40 band, so an edge line at the right or bottom, or a caption, would be caught.
    for (TPoint P : {TPoint{0, 1}, TPoint{100, 20}, TPoint{199, 39}}) EXPECT_EQ(Band.Pixel(P.X, P.Y), TColor(0xF0F0F0));

    Panel->SetMode(tpmPanel);
    EXPECT_EQ(Snapshot::Of(Panel).Pixel(10, 30), ColorToRGB(clRed));

    Panel->SetMode(tpmTaskPanel);
    StyleScope Dark(DarkCustomStyle());
    TColor Fill = clNone;
    ASSERT_TRUE(StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tpPanelBackground),
                                                 ecFillColor, Fill));
    Snapshot Styled = Snapshot::Of(Panel);
    EXPECT_EQ(Styled.Pixel(100, 20), ColorToRGB(Fill));
    // The separator is derived from the style's fill, darkened by 10, so it follows whichever
    // style is active. ColorToRGB resolves system colours before they are compared with pixels.
    EXPECT_EQ(Styled.Pixel(100, 0), ColorToRGB(GetShadowColor(Fill, -10)));
}

TEST(DialogTaskPanel, EndUpdateInvalidatesWhenTheCountReachesZero) {
    CountingTaskPanel Panel(nullptr);
    Panel.Invalidations = 0;
    // An unmatched call still invalidates but must leave the count at zero. If it fell to -1, the
    // two BeginUpdate calls would bring it to 1, and the next EndUpdate(true) would reach zero and
    // invalidate too early.
    Panel.EndUpdate(true);   // without BeginUpdate
    EXPECT_EQ(Panel.Invalidations, 1);
    Panel.BeginUpdate();
    Panel.BeginUpdate();
    EXPECT_TRUE(Panel.IsUpdating());
    Panel.EndUpdate(true);
    EXPECT_EQ(Panel.Invalidations, 1);
    // The count reaches zero here, but false means that no repaint is wanted, so the total stays
    // at 1.
    Panel.EndUpdate(false);
    EXPECT_FALSE(Panel.IsUpdating());
    EXPECT_EQ(Panel.Invalidations, 1);
}

// ---- glyph strips --------------------------------------------------------------------------

namespace {

// The strip drawn over each background side by side, ScaleBy times larger, for looking at.
void SaveContactSheet(TCustomImageList* Images, const std::string& Name, int ScaleBy) {
    const TColor Backgrounds[] = {TColor(0xFFFFFF), TColor(0xF3F3F2), TColor(0xF0F0F0), TColor(0x2B2B2B)};
    const int W = Images->Width() * Images->Count(), H = Images->Height();
    // One row for each background; the 4 here and in the loop must match the length of
    // Backgrounds. Four 16-pixel glyphs at ScaleBy 4 give a sheet of 256 by 256.
    TBitmap Sheet(W * ScaleBy, H * ScaleBy * 4);
    for (int Row = 0; Row < 4; ++Row) {
        TBitmap Strip(W, H);
        Strip.Canvas()->Brush()->SetColor(Backgrounds[Row]);
        Strip.Canvas()->FillRect(TRect(0, 0, W, H));
        for (int I = 0; I < Images->Count(); ++I) Images->Draw(Strip.Canvas(), I * Images->Width(), 0, I);
        // Enlarges by repeating pixels: the integer division sends X = 0 to 3 to strip column 0
        // when ScaleBy is 4, so single pixels stay sharp.
        for (int Y = 0; Y < H * ScaleBy; ++Y)
            for (int X = 0; X < W * ScaleBy; ++X)
                Sheet.SetPixel(X, Row * H * ScaleBy + Y, Strip.GetPixel(X / ScaleBy, Y / ScaleBy));
    }
    Sheet.SaveToFile(ScreensPath(Name));
}

} // namespace

TEST(DialogGlyphs, StripsAreRegisteredBitmapsOfTheirSize) {
    RegisterDialogGlyphs();
    struct Strip {
        const char* Name;
        int Width, Height;
    };
    // The widths are glyph count times glyph size: 4 x 16 = 64 and 6 x 19 = 114.
    for (const Strip& S : {Strip{"KORVOBMPCL_ARROWS", 64, 16}, Strip{"KORVOBMPCOL_BUTTON", 114, 19}}) {
        TBitmap Bitmap;
        Bitmap.LoadFromResourceName(HInstance, S.Name);
        EXPECT_EQ(Bitmap.Width(), S.Width) << S.Name;
        EXPECT_EQ(Bitmap.Height(), S.Height) << S.Name;
    }
    TForm Form(nullptr);
    auto* Link = new TVexaCommandLinkButton(&Form);
    auto* Button = new TVexaCollapseButton(&Form);
    // Glyphs are drawn over whatever the control paints: corners are see-through.
    const TPoint Solid[] = {{8, 8}, {8, 8}, {5, 6}, {8, 8}};   // the outline arrow is hollow
    for (int I = 0; I < 4; ++I) {
        const PixelBlock OnWhite = GlyphPixels(Link->Images(), I, TColor(0xFFFFFF));
        const PixelBlock OnDark = GlyphPixels(Link->Images(), I, TColor(0x202020));
        // A corner that changes with the background is see-through, and a point inside the art
        // that stays the same on white and on dark is opaque.
        EXPECT_NE(OnWhite.At(0, 0), OnDark.At(0, 0)) << I;
        EXPECT_TRUE(Near(OnWhite.At(Solid[I].X, Solid[I].Y), OnDark.At(Solid[I].X, Solid[I].Y), 2)) << I;
    }
    // Each state is its own picture.
    for (int A = 0; A < 6; ++A)
        for (int B = A + 1; B < 6; ++B)
            EXPECT_FALSE(SameArt(GlyphPixels(Button->Images(), A, TColor(0xF0F0F0)),
                                 GlyphPixels(Button->Images(), B, TColor(0xF0F0F0)), 4))
                << A << " and " << B;
    SaveContactSheet(Link->Images(), "glyphs-arrows.png", 1);
    SaveContactSheet(Link->Images(), "glyphs-arrows-x4.png", 4);
    SaveContactSheet(Button->Images(), "glyphs-button.png", 1);
    SaveContactSheet(Button->Images(), "glyphs-button-x4.png", 4);
}

// ---- a picture to look at -------------------------------------------------------------------

namespace {

// A dialog-like form with the controls in their states, saved to build/screens.
void SaveControlsSheet(const std::string& FileName) {
    TForm Form(nullptr);
    Form.SetBorderStyle(bsDialog);
    Form.SetClientWidth(370);
    Form.SetClientHeight(330);
    Form.SetColor(clWindow);
    struct LinkCase {
        const char* Caption;
        const char* Note;
        bool Icon, Shield, Default, Hot, Pressed, Enabled;
    };
    const LinkCase Links[] = {
        {"Save the document", "Keeps your changes in the file\r\nyou opened", true, false, true, false, false, true},
        {"Save a copy elsewhere", "Choose a new folder and name", true, false, false, true, false, true},
        {"Install for all users", "Needs administrator rights", true, true, false, false, true, true},
        {"Discard the changes", "Not available here", true, false, false, false, false, false},
    };
    int Top = 10;
    for (const LinkCase& L : Links) {
        auto* Link = new TVexaCommandLinkButton(&Form);
        Link->SetParent(&Form);
        Link->SetBounds(20, Top, 340, 41);
        Link->SetCaption(L.Caption);
        Link->SetNote(L.Note);
        Link->SetShowIcon(L.Icon);
        Link->SetIsElevationButton(L.Shield);
        Link->SetIsDefault(L.Default);
        Link->SetEnabled(L.Enabled);
        // A pressed link gets the hover message first, matching the state a real press would have.
        if (L.Hot || L.Pressed) Link->Perform(CM_MOUSEENTER, 0, 0);
        if (L.Pressed) Link->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({5, 5}));
        SetCaptureControl(nullptr);
        // Each link is placed from the real height of the one above, read after its note is set,
        // because a note makes a link taller than the 41 it was given.
        Top += Link->Height() + 2;
    }
    auto* Band = new TVexaTaskPanel(&Form);
    Band->SetParent(&Form);
    // The band starts 8 pixels under the space used by the links and takes what is left, so it
    // ends exactly at the form's height of 330.
    Band->SetBounds(0, Top + 8, 370, 330 - Top - 8);
    int ButtonTop = 8;
    for (bool Checked : {false, true}) {
        auto* Expand = new TVexaCollapseButton(&Form);
        Expand->SetParent(Band);
        Expand->SetLeft(10);
        Expand->SetTop(ButtonTop);
        Expand->SetCollapsedText("See details");
        Expand->SetExpandedText("Hide details");
        Expand->SetChecked(Checked);
        if (Checked) Expand->Perform(CM_MOUSEENTER, 0, 0);
        ButtonTop += 26;
    }
    auto* Bar = new TVexaProgressBar(&Form);
    Bar->SetParent(Band);
    Bar->SetBounds(150, 12, 200, 15);
    Bar->SetPosition(60);
    Bar->SetState(pbsError);
    Snapshot::Of(&Form).SaveToFile(ScreensPath(FileName));
}

} // namespace

TEST(DialogCtrlsPicture, SavesTheControlsInTheirStates) {
    // Saved before the style scope begins, so this sheet shows the plain look; the second call
    // builds a new form under the dark style.
    SaveControlsSheet("dialogctrls.png");
    StyleScope Dark(DarkCustomStyle());
    SaveControlsSheet("dialogctrls-dark.png");
}
