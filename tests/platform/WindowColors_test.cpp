// The colours of native controls' windows: a control's own colour, its style
// elements, its parent and the active style decide them, and every change shows at
// once, whatever the windows inherit from each other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Snapshot.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

namespace {

// The active style is shared by the whole process, so it is put back on both sides of a test. One
// that fails halfway under a custom style does not colour the next.
class WindowColors : public ::testing::Test {
protected:
    void SetUp() override { TStyleManager::SetStyle(TStyleManager::SystemStyleName); }
    void TearDown() override { TStyleManager::SetStyle(TStyleManager::SystemStyleName); }
};

// The field of an edit or memo, right of its short text and inside its frame.
TColor FieldColor(TWinControl* Control) {
    // The sample lies 8 pixels from the right edge at half height: (142, 12) in a 150x24 edit,
    // (142, 30) in a 150x60 memo. A text long enough to reach that point would spoil the reading.
    TBitmap B;
    vexa_test::RenderControl(Control, B);
    return B.Canvas()->Pixels(Control->Width() - 8, Control->Height() / 2);
}

// Reads the style active at the time of the call, so call it after SetStyle and not before.
TColor StyleField() { return StyleServices()->GetStyleColor(scEdit); }
// Computed once, before the tests run, so no style switch alters it. The mask keeps the three
// colour bytes, the form in which pixels are compared.
const TColor SystemField = DefaultSystemColor(COLOR_WINDOW) & 0xFFFFFF;

// Goes row by row, so two lists from bitmaps of one size are equal only when every pixel is.
std::vector<TColor> Pixels(TBitmap& B) {
    std::vector<TColor> P;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) P.push_back(B.Canvas()->Pixels(X, Y));
    return P;
}

// A TColor holds blue, green, red from the high byte down: this is red FF, green FF, blue 80.
constexpr TColor Yellow = 0x80FFFF;
// Leaves out seClient alone: the background comes from the control's own colour while font and
// border stay with the style.
constexpr TStyleElements KeepsClient{seFont, seBorder};

} // namespace

TEST_F(WindowColors, AFieldShowsItsControlsColourAndADefaultOneGreysWhenDisabled) {
    // A colour set by the program survives disabling, while clWindow gives way to the button face:
    // row three stays Yellow, row four turns Grey.
    struct Case { bool Memo; TColor Color; bool Enabled; TColor Expected; };
    // clBtnFace is a symbolic system colour; it has to be resolved to RGB before it can equal a
    // pixel.
    const TColor Grey = ColorToRGB(clBtnFace);
    const std::vector<Case> Cases{
        {false, Yellow, true, Yellow}, {false, clWindow, true, SystemField},
        {false, Yellow, false, Yellow}, {false, clWindow, false, Grey},
        {true, Yellow, true, Yellow}, {true, clWindow, false, Grey}};
    for (const Case& C : Cases) {
        // Each row gets a form of its own, so no colour or enabled state carries over from the row
        // before.
        auto Form = MakeForm();
        // The cast gives both branches a common type; TMemo* and TEdit* alone would not compile in
        // one conditional.
        TWinControl* Field = C.Memo ? static_cast<TWinControl*>(Place<TMemo>(Form.get(), 10, 10, 150, 60))
                                    : Place<TEdit>(Form.get(), 10, 10, 150, 24);
        Field->SetText("ab");
        Form->Show();
        // Told after the window exists, as a program changes it.
        Field->SetColor(C.Color);
        Field->SetEnabled(C.Enabled);
        EXPECT_EQ(FieldColor(Field), C.Expected) << (C.Memo ? "memo " : "edit ") << std::hex << C.Color
                                                 << (C.Enabled ? "" : " disabled");
        Form->Hide();
    }
}

TEST_F(WindowColors, ACustomStylePaintsOverTheControlsColourUnlessTheControlKeepsItsClient) {
    auto Form = MakeForm();
    auto* Edit = Place<TEdit>(Form.get(), 10, 10, 150, 24);
    Edit->SetColor(Yellow);
    Form->Show();
    // Yellow is still set on the edit here; the style's field colour merely covers it, which is
    // why it reappears once seClient is dropped.
    TStyleManager::SetStyle("Carbon");
    EXPECT_EQ(FieldColor(Edit), StyleField());
    Edit->SetStyleElements(KeepsClient);   // at once, not at the next style switch
    EXPECT_EQ(FieldColor(Edit), Yellow);
    Edit->SetColor(clWindow);   // the system's colour, not the style's
    EXPECT_EQ(FieldColor(Edit), SystemField);
    Edit->SetStyleElements({seFont, seClient, seBorder});
    EXPECT_EQ(FieldColor(Edit), StyleField());
    Form->Hide();
}

TEST_F(WindowColors, AControlKeepsItsColoursWhenItsParentsChangeOrItMovesToAnotherParent) {
    auto Form = MakeForm(400, 200);
    auto* Panel = Place<TPanel>(Form.get(), 200, 10, 180, 150);
    auto* Inner = Place<TEdit>(Panel, 10, 10, 150, 24);       // styled, in the panel
    auto* Outer = Place<TEdit>(Form.get(), 10, 10, 150, 24);  // styled, on the form
    auto* Plain = Place<TEdit>(Panel, 10, 50, 150, 24);       // keeps the system look
    Plain->SetStyleElements(KeepsClient);
    Form->Show();
    TStyleManager::SetStyle("Carbon");
    EXPECT_EQ(FieldColor(Inner), StyleField());
    EXPECT_EQ(FieldColor(Plain), SystemField);

    // The panel's window now holds the system look; its styled child must not take it.
    Panel->SetStyleElements(KeepsClient);
    EXPECT_EQ(FieldColor(Inner), StyleField());
    EXPECT_EQ(FieldColor(Plain), SystemField);

    // The two edits swap surroundings: the styled one enters the panel that has the system look,
    // the plain one goes to the styled form. Neither may take over its new parent's look.
    Outer->SetParent(Panel);
    Plain->SetParent(Form.get());
    EXPECT_EQ(FieldColor(Outer), StyleField());
    EXPECT_EQ(FieldColor(Plain), SystemField);

    // The panel turns styled again with both styled edits inside, so the change is checked in each
    // direction.
    Panel->SetStyleElements({seFont, seClient, seBorder});
    EXPECT_EQ(FieldColor(Outer), StyleField());
    EXPECT_EQ(FieldColor(Inner), StyleField());
    Form->Hide();
}

TEST_F(WindowColors, AStyleSwitchReachesEveryControlAtEveryDepth) {
    auto Form = MakeForm(400, 260);
    auto* Outer = Place<TPanel>(Form.get(), 10, 100, 380, 150);
    auto* Inner = Place<TPanel>(Outer, 10, 10, 360, 130);
    // The fields sit at three depths: two on the form, one in the outer panel, one in the nested
    // panel. The index in a failure message follows this order.
    std::vector<TWinControl*> Fields{Place<TEdit>(Form.get(), 10, 10, 150, 24),
                                     Place<TMemo>(Form.get(), 200, 10, 150, 60),
                                     Place<TEdit>(Outer, 200, 0, 150, 24) /* beside Inner */,
                                     Place<TEdit>(Inner, 10, 10, 150, 24)};
    Form->Show();
    // The list goes from one custom style straight to another, and also through "Windows" and out
    // again, with the same windows showing throughout.
    for (const char* Style : {"Carbon", "Amethyst Kamri", "Windows", "Cyan Night"}) {
        TStyleManager::SetStyle(Style);
        // Worked out anew after every switch, since StyleField answers for the style that is
        // active now.
        const TColor Expected = TStyleManager::IsCustomStyleActive() ? StyleField() : SystemField;
        for (size_t I = 0; I < Fields.size(); ++I) EXPECT_EQ(FieldColor(Fields[I]), Expected) << Style << " field " << I;
    }
    Form->Hide();
}

TEST_F(WindowColors, ABoxOrButtonShowsAColourOfItsOwnBehindIt) {
    auto Form = MakeForm(300, 120);
    auto* Own = Place<TCheckBox>(Form.get(), 10, 10, 200, 24);
    auto* Parents = Place<TCheckBox>(Form.get(), 10, 50, 200, 24);
    Own->SetCaption("A");
    Parents->SetCaption("A");
    Form->Show();
    Own->SetColor(0x3366CC);
    // Renders the whole form, so the pixel includes whatever shows through the box. For Own at
    // (10, 10) it reads (200, 22): inside the 200 wide box, far right of the one-letter caption.
    auto Behind = [&](TCheckBox* Box) {
        TBitmap B;
        vexa_test::RenderControl(Form.get(), B);
        return B.Canvas()->Pixels(Box->Left() + 190, Box->Top() + 12);
    };
    EXPECT_EQ(Behind(Own), 0x3366CC);
    EXPECT_EQ(Behind(Parents), ColorToRGB(clBtnFace));
    // Over a custom style's client the style shows, as for any other box.
    TStyleManager::SetStyle("Carbon");
    // The boxes are compared with each other, not with a fixed colour: the one with a colour of
    // its own must look like the one without.
    EXPECT_EQ(Behind(Own), Behind(Parents));
    Form->Hide();
}

TEST_F(WindowColors, DisabledControlsLookTheSameWhicheverStylesCameBefore) {
    auto Form = MakeForm(300, 120);
    auto* Button = Place<TButton>(Form.get(), 10, 10, 100, 28);
    auto* Edit = Place<TEdit>(Form.get(), 10, 50, 150, 24);
    auto* Box = Place<TCheckBox>(Form.get(), 10, 80, 150, 24);
    Button->SetCaption("OK");
    Box->SetCaption("Box");
    // Checked, so that the disabled mark is part of the compared picture too.
    Box->SetChecked(true);
    for (TControl* C : std::vector<TControl*>{Button, Edit, Box}) C->SetEnabled(false);
    Form->Show();
    auto Picture = [&] {
        TBitmap B;
        vexa_test::RenderControl(Form.get(), B);
        return Pixels(B);
    };
    TStyleManager::SetStyle("Carbon");
    // Carbon is reached here directly from the system style. The second picture is taken after
    // three other styles, so anything kept from one of them would make the pixels differ.
    const auto First = Picture();
    TStyleManager::SetStyle("Amethyst Kamri");
    TStyleManager::SetStyle("Windows");
    TStyleManager::SetStyle("Golden Graphite");
    TStyleManager::SetStyle("Carbon");
    EXPECT_TRUE(Picture() == First);
    Form->Hide();
}

namespace {

// Whether Control's picture shows a text in a strong red anywhere.
bool ShowsRedText(TWinControl* Control) {
    TBitmap B;
    vexa_test::RenderControl(Control, B);
    // clRed itself (255, 0, 0) passes. A smoothed edge half blended with white, about (255, 128,
    // 128), does not, so at least one pixel of a stroke must be nearly pure red.
    for (TColor C : Pixels(B))
        if (GetRValue(C) > 160 && GetGValue(C) < 90 && GetBValue(C) < 90) return true;
    return false;
}

} // namespace

TEST_F(WindowColors, AControlsFontColourShowsOnItsTextUnlessTheStyleDrawsItsFontsOrItIsDisabled) {
    auto Form = MakeForm(400, 200);
    auto* Edit = Place<TEdit>(Form.get(), 10, 10, 150, 24);
    auto* Memo = Place<TMemo>(Form.get(), 200, 10, 150, 60);
    auto* Box = Place<TCheckBox>(Form.get(), 10, 80, 150, 24);
    auto* Button = Place<TButton>(Form.get(), 10, 120, 100, 28);
    auto* Combo = Place<TComboBox>(Form.get(), 200, 120, 150, 24);
    Edit->SetText("Edit");
    Memo->SetText("Memo");
    Box->SetCaption("Box");
    Button->SetCaption("Button");
    Combo->SetText("Combo");
    const std::vector<TWinControl*> Controls{Edit, Memo, Box, Button, Combo};
    Form->Show();
    Edit->SetSelLength(0);   // a selected text shows in the highlight's colours
    // Told after the windows exist, as a program changes it.
    for (TWinControl* C : Controls) {
        // Checked before the colour is set, so that red found afterwards can only come from the
        // font.
        EXPECT_FALSE(ShowsRedText(C)) << C->ClassName();
        C->Font()->SetColor(clRed);
        EXPECT_TRUE(ShowsRedText(C)) << C->ClassName();
    }
    TStyleManager::SetStyle("Carbon");
    for (TWinControl* C : Controls) {
        EXPECT_FALSE(ShowsRedText(C)) << C->ClassName() << " under a custom style";
        // Without seFont the control's own red, set before the style switch and never reset, has
        // to come back at once.
        C->SetStyleElements({seClient, seBorder});
        EXPECT_TRUE(ShowsRedText(C)) << C->ClassName() << " keeping its font";
        // Disabling must hide the red even though the control still keeps its font from the style.
        C->SetEnabled(false);
        EXPECT_FALSE(ShowsRedText(C)) << C->ClassName() << " disabled";
        C->SetEnabled(true);
        // Enabled again first, so that the missing red is due to the default colour and not to the
        // disabled state.
        C->Font()->SetColor(clWindowText);
        EXPECT_FALSE(ShowsRedText(C)) << C->ClassName() << " back to the default colour";
    }
    Form->Hide();
}

TEST_F(WindowColors, AFontColourMadeBeforeTheWindowOrTakenFromTheParentShows) {
    auto Form = MakeForm(300, 120);
    Form->Font()->SetColor(clRed);
    auto* Inherits = Place<TCheckBox>(Form.get(), 10, 10, 150, 24);
    auto* Own = Place<TEdit>(Form.get(), 10, 50, 150, 24);
    Inherits->SetCaption("Box");
    // Cuts the edit off from the form's font. Both controls start out red, so only the later
    // change of the form's font tells the inherited colour from the own one.
    Own->SetParentFont(false);
    Own->Font()->SetColor(clRed);
    Own->SetText("Edit");
    Form->Show();
    EXPECT_TRUE(ShowsRedText(Inherits));
    EXPECT_TRUE(ShowsRedText(Own));
    // The change must reach the check box through its parent while its window is showing, and must
    // pass the edit by.
    Form->Font()->SetColor(clWindowText);
    EXPECT_FALSE(ShowsRedText(Inherits));
    EXPECT_TRUE(ShowsRedText(Own));
    Form->Hide();
}
