// Visual styles: the style manager, style colours and elements, switching styles,
// style elements of controls, style hooks and the colour helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "Snapshot.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

using namespace vcl;

namespace {

// Every test starts and ends under the system style.
class Themes : public ::testing::Test {
protected:
    // The active style is shared by the whole process, so a test that stopped early must not
    // decide where the next one begins.
    void SetUp() override { TStyleManager::SetStyle(TStyleManager::SystemStyleName); }
    // Reporters set by tests capture locals by reference. Those locals are gone once the test body
    // returns, so the reporter is dropped here before anything else can call it.
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        TStyleManager::SetErrorReporter({});
    }
};

// Weighted brightness on a scale of 0 to 255, since the three weights add up to 1. ColorToRGB
// comes first because a system colour such as clBtnFace holds no channels of its own; for such a
// colour the result depends on the active style.
double Luminance(TColor C) {
    C = ColorToRGB(C);
    return 0.2126 * GetRValue(C) + 0.7152 * GetGValue(C) + 0.0722 * GetBValue(C);
}

// The order counts: the first test compares this list, with "Windows" put in front, element by
// element with StyleNames.
const std::vector<String> CustomStyles{"Amakrits", "Amethyst Kamri", "Aqua Graphite", "Aqua Light Slate",
                                       "Auric", "Carbon", "Charcoal Dark Slate", "Cobalt XEMedia",
                                       "Cyan Dusk", "Cyan Night", "Emerald Light Slate", "Golden Graphite"};

// Counts the CM_STYLECHANGED messages that pass through a control's WindowProc.
struct StyleChangeCounter {
    // Not owned. The control must outlive the counter, because the destructor writes to it.
    TControl* Control;
    TWndMethod Old;
    int Count = 0;
    // Old takes the current procedure before the replacement goes in, so each message can still be
    // passed on after counting. The lambda holds this, so a counter must stay where it was built
    // and not be copied or moved.
    explicit StyleChangeCounter(TControl* C) : Control(C), Old(C->WindowProc()) {
        C->SetWindowProc([this](TMessage& M) {
            if (M.Msg == CM_STYLECHANGED) ++Count;
            Old(M);
        });
    }
    // Puts back the procedure found at construction. Counters stacked on one control would have to
    // be destroyed in reverse order.
    ~StyleChangeCounter() { Control->SetWindowProc(Old); }
};

} // namespace

TEST_F(Themes, StyleNamesAreTheSystemStyleThenTheTwelveCustomOnes) {
    std::vector<String> Expected{"Windows"};
    Expected.insert(Expected.end(), CustomStyles.begin(), CustomStyles.end());
    EXPECT_EQ(TStyleManager::StyleNames(), Expected);
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
    EXPECT_TRUE(TStyleManager::ActiveStyle()->Enabled());
    EXPECT_TRUE(TStyleManager::ActiveStyle()->IsSystemStyle());
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
}

TEST_F(Themes, TrySetStyleSwitchesByNameIgnoringCaseAndRefusesUnknownNames) {
    int Reports = 0;
    String Reported;
    TStyleManager::SetErrorReporter([&](const String& M) { ++Reports; Reported = M; });

    // The lookup ignores case, yet Name() then gives the registered spelling and not the one
    // passed in.
    EXPECT_TRUE(TStyleManager::TrySetStyle("cyan night", false));
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Cyan Night");
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());

    EXPECT_FALSE(TStyleManager::TrySetStyle("No Such Style", false));
    EXPECT_EQ(Reports, 0);   // asked not to show an error
    EXPECT_FALSE(TStyleManager::TrySetStyle("No Such Style", true));
    EXPECT_EQ(Reports, 1);
    EXPECT_NE(Reported.find("No Such Style"), String::npos);
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Cyan Night");   // unchanged
    // The two entry points differ on an unknown name: TrySetStyle returns false and reports only
    // on request, while SetStyle throws.
    EXPECT_THROW(TStyleManager::SetStyle("No Such Style"), EStyleEngineException);
}

TEST_F(Themes, SystemColoursFollowTheActiveStyle) {
    // Read under the system style that SetUp selected, and kept to prove at the end that going
    // back restores it after twelve switches.
    const TColor ClassicFace = ColorToRGB(clBtnFace);
    EXPECT_EQ(ClassicFace, DefaultSystemColor(COLOR_BTNFACE));
    for (const String& Name : CustomStyles) {
        SCOPED_TRACE(Name);
        TStyleManager::SetStyle(Name);
        TCustomStyleServices* S = StyleServices();
        // The same clBtnFace constant must resolve to a new value after each switch, so the colour
        // is looked up when asked for and not fixed once.
        EXPECT_EQ(ColorToRGB(clBtnFace), S->GetStyleColor(scWindow));
        EXPECT_EQ(ColorToRGB(clWindow), S->GetStyleColor(scEdit));
        EXPECT_EQ(ColorToRGB(clWindowText), S->GetStyleFontColor(sfEditBoxTextNormal));
        EXPECT_EQ(S->GetSystemColor(clHighlight), ColorToRGB(clHighlight));
        EXPECT_EQ(S->GetSystemColor(0x123456), 0x123456);   // plain colours pass through
    }
    TStyleManager::SetStyle("Windows");
    EXPECT_EQ(ColorToRGB(clBtnFace), ClassicFace);
}

// A style is only usable when its texts stand out from their backgrounds, and a
// style sold as dark must be dark.
TEST_F(Themes, EveryStyleHasReadableTextAndDarkStylesAreDark) {
    for (const String& Name : TStyleManager::StyleNames()) {
        SCOPED_TRACE(Name);
        TStyleManager::SetStyle(Name);
        TCustomStyleServices* S = StyleServices();
        // Each entry joins a background with the text drawn on it. A new kind of text needs its
        // own pair here to be covered.
        const struct { TStyleColor Back; TStyleFont Text; } Pairs[] = {
            {scWindow, sfWindowTextNormal}, {scEdit, sfEditBoxTextNormal}, {scButtonNormal, sfButtonTextNormal},
            {scPanel, sfPanelTextNormal}, {scButtonHot, sfButtonTextHot}, {scCategoryButtonsGradientBase,
            sfCatgeoryButtonsCategoryNormal}};
        // The gap is taken as an absolute value, so light text on dark and dark text on light both
        // pass. With a background at 40, the text must lie above 130.
        for (const auto& P : Pairs)
            EXPECT_GT(std::abs(Luminance(S->GetStyleColor(P.Back)) - Luminance(S->GetStyleFontColor(P.Text))), 90.0)
                << int(P.Back);
        // Comparing the two booleans checks both directions: a window below 100 must be flagged
        // dark, and one at 100 or more must not be.
        EXPECT_EQ(Luminance(S->GetStyleColor(scWindow)) < 100, S->IsDark());
    }
}

TEST_F(Themes, ElementColoursAreDistinctPerState) {
    for (const String& Name : {String("Windows"), String("Carbon"), String("Emerald Light Slate")}) {
        SCOPED_TRACE(Name);
        TStyleManager::SetStyle(Name);
        TCustomStyleServices* S = StyleServices();
        // A set drops duplicates, so four entries at the end mean that no two button states share
        // a fill.
        std::set<TColor> Fills;
        for (TThemedButton B : {tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled}) {
            TColor C = clNone;
            ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(B), ecFillColor, C));
            Fills.insert(C);
        }
        EXPECT_EQ(Fills.size(), 4u);

        TColor Normal = clNone, Disabled = clNone;
        ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(ttlTextLabelNormal), ecTextColor, Normal));
        ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(ttlTextLabelDisabled), ecTextColor, Disabled));
        EXPECT_NE(Normal, Disabled);
        // An arbitrary start value that shows whether a failed lookup writes to its output
        // argument.
        TColor Unused = 0x42;
        EXPECT_FALSE(S->GetElementColor(S->GetElementDetails(ttlTextLabelNormal), ecFillColor, Unused));
        EXPECT_EQ(Unused, 0x42);   // left alone when the element has no such colour

        TColor Panel = clNone;
        ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(tpPanelBackground), ecFillColor, Panel));
        EXPECT_EQ(Panel, S->GetStyleColor(scPanel));
        // Starts at clDefault, so the check below also fails if the call reports success but hands
        // back that placeholder.
        TColor Chevron = clDefault;
        ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(tcbCategoryChevronOpened), ecFillColor, Chevron));
        EXPECT_NE(Chevron, clDefault);
        TColor CheckText = clNone;
        ASSERT_TRUE(S->GetElementColor(S->GetElementDetails(tbCheckBoxUncheckedNormal), ecTextColor, CheckText));
        EXPECT_EQ(CheckText, S->GetStyleFontColor(sfCheckBoxTextNormal));
    }
}

TEST_F(Themes, ElementDetailsNumberPartsAndStates) {
    TCustomStyleServices* S = StyleServices();
    const TThemedElementDetails Hot = S->GetElementDetails(tbPushButtonHot);
    // Parts and states count from 1 within their element. A push button is part 1, and hot follows
    // normal, hence state 2.
    EXPECT_EQ(Hot.Element, teButton);
    EXPECT_EQ(Hot.Part, 1);
    EXPECT_EQ(Hot.State, 2);
    EXPECT_EQ(S->GetElementDetails(tbCommandLinkGlyphDisabled).Part, 7);
    EXPECT_EQ(S->GetElementDetails(tbCommandLinkGlyphDisabled).State, 4);
    EXPECT_EQ(S->GetElementDetails(tbCheckBoxUncheckedNormal).Part, 3);
    EXPECT_EQ(S->GetElementDetails(thHeaderItemPressed).Element, teHeader);
}

TEST_F(Themes, DrawElementPaintsTheStatesDifferently) {
    TStyleManager::SetStyle("Carbon");
    TCustomStyleServices* S = StyleServices();
    // Paints one element on a fresh bitmap and samples the middle pixel, which compares the fill
    // and not the frame. The auto parameter lets it take any of the element enumerations.
    auto Centre = [&](auto Detail) {
        TBitmap B(40, 24);
        S->DrawElement(B.Canvas(), S->GetElementDetails(Detail), Rect(0, 0, 40, 24));
        return B.Canvas()->Pixels(20, 12);
    };
    EXPECT_NE(Centre(tbPushButtonNormal), Centre(tbPushButtonHot));
    EXPECT_NE(Centre(tbPushButtonHot), Centre(tbPushButtonPressed));

    // A checked box carries its mark; an unchecked one is plain inside.
    auto MarkPixels = [&](TThemedButton Detail) {
        TBitmap B(13, 13);
        S->DrawElement(B.Canvas(), S->GetElementDetails(Detail), Rect(0, 0, 13, 13));
        // The mark colour is taken from the checked state for both calls. The unchecked box is
        // thus searched for the very colour the checked one uses, and a count of 0 means
        // something.
        TColor Mark = clNone;
        S->GetElementColor(S->GetElementDetails(tbCheckBoxCheckedNormal), ecGlyphTextColor, Mark);
        int Count = 0;
        // Leaves out the two outer pixels on each side, so only the 9 by 9 interior is searched
        // and a frame in the mark's colour cannot add to the count.
        for (int Y = 2; Y < 11; ++Y)
            for (int X = 2; X < 11; ++X) Count += B.Canvas()->Pixels(X, Y) == Mark;
        return Count;
    };
    EXPECT_GT(MarkPixels(tbCheckBoxCheckedNormal), 8);
    EXPECT_EQ(MarkPixels(tbCheckBoxUncheckedNormal), 0);

    TBitmap Text(80, 20);
    TRect R = Rect(0, 0, 80, 20);
    // The background is black, so the smoothed edges of light text come out darker than the full
    // ink. The brightest pixel is then the closest to the true text colour, and the tolerance of
    // 25 allows for thin strokes that never reach it.
    Text.Canvas()->Brush()->SetColor(0x000000);
    Text.Canvas()->FillRect(R);
    S->DrawText(Text.Canvas(), S->GetElementDetails(ttlTextLabelNormal), "Wide", R, TTextFormat{tfSingleLine});
    TColor LabelColor = clNone;
    S->GetElementColor(S->GetElementDetails(ttlTextLabelNormal), ecTextColor, LabelColor);
    double Brightest = 0;
    for (int X = 0; X < 80; ++X)
        for (int Y = 0; Y < 20; ++Y) Brightest = std::max(Brightest, Luminance(Text.Canvas()->Pixels(X, Y)));
    EXPECT_NEAR(Brightest, Luminance(LabelColor), 25);   // the ink is the label colour
    EXPECT_EQ(TextFormatFromFlags(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS),
              (TTextFormat{tfSingleLine, tfVerticalCenter, tfEndEllipsis}));
}

TEST_F(Themes, SwitchingTheStyleSendsStyleChangedToEveryControlAndRepaints) {
    auto Form = std::make_unique<TForm>(nullptr);
    // The form passed to the constructor owns the control and frees it, while SetParent decides
    // where it is shown. The edit and label sit inside the panel, so the notification has to
    // travel two levels down.
    auto* Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    auto* Edit = new TEdit(Form.get());
    Edit->SetParent(Panel);
    auto* Label = new TLabel(Form.get());
    Label->SetParent(Panel);
    Form->Show();
    // Declared after the form and so destroyed before it, which lets each counter restore its
    // window procedure while the control still exists.
    StyleChangeCounter OnForm(Form.get()), OnPanel(Panel), OnEdit(Edit), OnLabel(Label);
    int Changes = 0;
    TStyleManager::SetOnStyleChanged([&](TCustomStyleServices*) { ++Changes; });

    TStyleManager::SetStyle("Auric");
    EXPECT_EQ(OnForm.Count, 1);
    EXPECT_EQ(OnPanel.Count, 1);
    EXPECT_EQ(OnEdit.Count, 1);
    EXPECT_EQ(OnLabel.Count, 1);
    // The no-change check ignores case too: "auric" counts as the active "Auric", so neither the
    // controls nor the handler hear of it again.
    TStyleManager::SetStyle("auric");   // already active: nothing happens
    EXPECT_EQ(OnEdit.Count, 1);
    EXPECT_EQ(Changes, 1);
    // TearDown switches the style once more, after Changes has gone out of scope. The handler must
    // be removed here, since TearDown clears only the error reporter.
    TStyleManager::SetOnStyleChanged({});

    // The panel paints with the style's colours.
    TBitmap B;
    vexa_test::RenderControl(Panel, B);
    // Samples a point 5 pixels in from the bottom right corner, clear of the panel's edge.
    EXPECT_EQ(B.Canvas()->Pixels(Panel->Width() - 5, Panel->Height() - 5), StyleServices()->GetStyleColor(scPanel));
    Form->Hide();
}

TEST_F(Themes, ControlsHonourTheirStyleElements) {
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Label = new TLabel(Form.get());
    Label->SetParent(Form.get());
    // A TColor keeps red in its low byte, so 0x0000FF is red; the panel's 0x00FF00 is green.
    Label->Font()->SetColor(0x0000FF);
    auto* Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetColor(0x00FF00);

    EXPECT_EQ(Label->TextColor(), 0x0000FF);   // the system style leaves the font alone
    EXPECT_EQ(Panel->BackgroundColor(), 0x00FF00);

    TStyleManager::SetStyle("Carbon");
    TColor StyleLabel = clNone;
    StyleServices()->GetElementColor(StyleServices()->GetElementDetails(ttlTextLabelNormal), ecTextColor, StyleLabel);
    EXPECT_EQ(Label->TextColor(), StyleLabel);
    EXPECT_EQ(Panel->BackgroundColor(), StyleServices()->GetStyleColor(scPanel));

    // Each control gives up only the element under test: the label drops seFont and the panel
    // drops seClient. Their own colours, hidden but not overwritten while the style ruled, must
    // then show again without another style switch.
    Label->SetStyleElements({seClient, seBorder});
    Panel->SetStyleElements({seFont, seBorder});
    EXPECT_EQ(Label->TextColor(), 0x0000FF);
    EXPECT_EQ(Panel->BackgroundColor(), 0x00FF00);
}

namespace {

// Counts the header parts painted and then lets the base hook draw them. The counters are static
// because the engine creates the hook objects itself, and the test only hands over their class.
class TCountingHeaderHook : public THeaderStyleHook {
public:
    using THeaderStyleHook::THeaderStyleHook;
    static inline int Sections = 0;
    static inline int Backgrounds = 0;

protected:
    void DrawHeaderSection(TCanvas* Canvas, const TRect& R, int Index, const String& Text, bool IsPressed,
                           bool IsBackground) override {
        (IsBackground ? Backgrounds : Sections) += 1;
        THeaderStyleHook::DrawHeaderSection(Canvas, R, Index, Text, IsPressed, IsBackground);
    }
};

class TFancyHeader : public THeaderControl {
public:
    using THeaderControl::THeaderControl;
    // Gives the class a registry key of its own, so a hook registered for it leaves plain
    // THeaderControl objects alone.
    String ClassName() const override { return "TFancyHeader"; }
};

} // namespace

TEST_F(Themes, StyleHooksTakeOverWhileACustomStyleIsActive) {
    // The pointer is kept because the same one must be passed again when unregistering.
    const TStyleHookClass* Hook = StyleHookClassOf<TCountingHeaderHook>("TCountingHeaderHook");
    RegisterClassParent("TFancyHeader", "THeaderControl");
    TStyleManager::Engine()->RegisterStyleHook("TFancyHeader", Hook);
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Header = new TFancyHeader(Form.get());
    Header->SetParent(Form.get());
    Header->Sections()->Add()->SetText("One");
    Header->Sections()->Add()->SetText("Two");

    EXPECT_EQ(TStyleManager::Engine()->HookOf(Header), nullptr);   // the system style uses no hooks
    TStyleManager::SetStyle("Cobalt XEMedia");
    ASSERT_NE(TStyleManager::Engine()->HookOf(Header), nullptr);
    // The counters are shared by all instances and survive from one test to the next, so they are
    // cleared right before the one render that is measured.
    TCountingHeaderHook::Sections = TCountingHeaderHook::Backgrounds = 0;
    TBitmap B;
    vexa_test::RenderControl(Form.get(), B);
    EXPECT_EQ(TCountingHeaderHook::Sections, 2);
    // Besides the two sections, the hook is called once with IsBackground set.
    EXPECT_EQ(TCountingHeaderHook::Backgrounds, 1);

    // Compared as a difference, because other controls such as the form may hold hooks of their
    // own.
    const int Live = TStyleManager::Engine()->HookCount();
    delete Header;   // the hook goes with its control
    EXPECT_EQ(TStyleManager::Engine()->HookCount(), Live - 1);
    // The engine outlives the test, and the next one expects TFancyHeader to start without a hook.
    TStyleManager::Engine()->UnRegisterStyleHook("TFancyHeader", Hook);
    EXPECT_EQ(TStyleManager::Engine()->FindStyleHookClass("TFancyHeader"), nullptr);
}

// Messages of a control whose class has no hook find none, also once the answer is
// remembered; registering a hook for the class afterwards gives the control one, and
// unregistering takes it away again.
TEST_F(Themes, AHookRegisteredAfterMessagesWereSeenTakesEffect) {
    RegisterClassParent("TFancyHeader", "THeaderControl");
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Header = new TFancyHeader(Form.get());
    Header->SetParent(Form.get());
    TStyleManager::SetStyle("Cobalt XEMedia");
    // This first lookup, made under a custom style, is the one whose negative answer may be
    // remembered. The paint message then sends a real message through the same control before
    // asking again.
    ASSERT_EQ(TStyleManager::Engine()->HookOf(Header), nullptr);
    Header->Perform(WM_PAINT, 0, 0);
    EXPECT_EQ(TStyleManager::Engine()->HookOf(Header), nullptr);

    const TStyleHookClass* Hook = StyleHookClassOf<TCountingHeaderHook>("TCountingHeaderHook");
    TStyleManager::Engine()->RegisterStyleHook("TFancyHeader", Hook);
    // Registration must discard the remembered "none", or the existing header would stay without a
    // hook for the rest of its life.
    EXPECT_NE(TStyleManager::Engine()->HookOf(Header), nullptr);
    TStyleManager::Engine()->UnRegisterStyleHook("TFancyHeader", Hook);
    // Unregistering must also end the hook already attached to a live control, not just stop new
    // ones.
    EXPECT_EQ(TStyleManager::Engine()->HookOf(Header), nullptr);
}

TEST(GraphUtil, HighlightAndShadowMoveTheLuminanceWithinRange) {
    const TColor Mid = RGB(0x40, 0x80, 0xC0);
    EXPECT_GT(Luminance(GetHighLightColor(Mid)), Luminance(Mid));
    EXPECT_LT(Luminance(GetShadowColor(Mid)), Luminance(Mid));
    // White is already at the top of the range and black at the bottom, so moving further must
    // clamp and not wrap around.
    EXPECT_EQ(GetHighLightColor(clWhite), clWhite);
    EXPECT_EQ(GetShadowColor(clBlack), clBlack);
    // Luminance runs from 0 to 240, so a step of -240 takes even white down to black.
    EXPECT_EQ(GetShadowColor(clWhite, -240), clBlack);
    EXPECT_EQ(GetHighLightColor(clNone), clNone);
    uint16_t H, L, S;
    ColorRGBToHLS(RGB(0xFF, 0, 0), H, L, S);
    EXPECT_EQ(ColorHLSToRGB(H, L, S), RGB(0xFF, 0, 0));
    // Pure red has channel extremes 255 and 0, so its luminance is the middle of the range, 240 /
    // 2 = 120, at full saturation. The output order is hue, luminance, saturation.
    EXPECT_EQ(L, 120);
    EXPECT_EQ(S, 240);
}

TEST(GraphUtil, DrawChevronPointsTheWayItIsAsked) {
    // The tip is the ink farthest in the direction; the arms' ends lie on the other side.
    struct Extent { int MinX = 99, MaxX = -1, MinY = 99, MaxY = -1, XAtMinY = -1, YAtMinX = -1; };
    // Draws a chevron centred in a 15 by 15 bitmap and records the bounds of its ink. The start
    // values 99 and -1 lie outside the bitmap, so the first ink pixel replaces them all.
    auto Ink = [](TScrollDirection D) {
        TBitmap B(15, 15);
        B.Canvas()->Pen()->SetColor(0x0000FF);
        DrawChevron(B.Canvas(), D, Point(7, 7), 3);
        Extent E;
        for (int Y = 0; Y < 15; ++Y)
            for (int X = 0; X < 15; ++X)
                if (B.Canvas()->Pixels(X, Y) == 0x0000FF) {
                    // The strict comparison keeps the first hit. Rows are scanned from the top and
                    // each from the left, so XAtMinY is the leftmost ink in the top row, and
                    // YAtMinX the highest ink in the leftmost column.
                    if (Y < E.MinY) { E.MinY = Y; E.XAtMinY = X; }
                    if (X < E.MinX) { E.MinX = X; E.YAtMinX = Y; }
                    E.MaxX = std::max(E.MaxX, X);
                    E.MaxY = std::max(E.MaxY, Y);
                }
        return E;
    };
    const Extent R = Ink(sdRight);
    // MaxX is still -1 if nothing was drawn, and the comparisons below would then say nothing.
    ASSERT_GE(R.MaxX, 0);
    EXPECT_LT(R.XAtMinY, R.MaxX);   // the top arm starts left of the tip
    // With size 3, the arms span 3 + 3 = 6 rows between the first and the last.
    EXPECT_GE(R.MaxY - R.MinY, 6);  // the arms reach Size above and below
    const Extent D = Ink(sdDown);
    EXPECT_LT(D.YAtMinX, D.MaxY);   // the left arm starts above the tip
    EXPECT_GE(D.MaxX - D.MinX, 6);
}
