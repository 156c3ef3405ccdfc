// Push buttons copy their face from a picture drawn once per look. The copy must be
// exactly what the style draws in place, for every state, style and device pixel
// ratio, and where it cannot be (a picture under the button, the window's edge) the
// button is drawn as before.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

namespace {

struct FaceReuseScope {
    ~FaceReuseScope() {
        SetButtonFaceReuse(true);
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
};

using Picture = vexa_test::DevicePicture;

Picture Render(TForm* Form, int Ratio, bool KeepFaces) {
    SetButtonFaceReuse(KeepFaces);
    return vexa_test::RenderPicture(Form, Ratio);
}

} // namespace

TEST(ButtonFaces, AKeptFaceHasThePixelsTheStyleDrawsInPlace) {
    FaceReuseScope Restore;
    for (const char* Style : {"Windows", "Carbon", "Auric"}) {
        TStyleManager::SetStyle(Style);
        auto Form = MakeForm(400, 140);
        // Stripes under one button: no single colour to keep a face on.
        vexa_test::PaintStripes(Form.get(), 300);
        struct Named { const char* Name; TButton* Button; };
        auto Button = [&](const char* Name, int X, int Y, int W = 75, int H = 25) {
            auto* B = Place<TButton>(Form.get(), X, Y, W, H);
            B->SetCaption("Install");   // one caption: the looks differ by their state alone
            return Named{Name, B};
        };
        const Named Plain = Button("Plain", 9, 7), Focused = Button("Focused", 95, 7),
                    Default = Button("Default", 181, 7), Disabled = Button("Disabled", 9, 41),
                    Hovered = Button("Hovered", 95, 41), Twin = Button("Plain", 181, 42),
                    Wide = Button("Wide", 9, 75, 120, 31), OnStripes = Button("Stripes", 310, 7),
                    AtTheEdge = Button("Edge", 360, 110);
        auto* Edit = Place<TEdit>(Form.get(), 181, 110, 60, 21);
        Default.Button->SetDefault(true);
        Disabled.Button->SetEnabled(false);
        Form->Show();
        vexa_test::MoveMouse(Hovered.Button, {20, 10});
        // Every button has the pixels of the style's own drawing, and each state named
        // shows: the table compares looks, not one look nine times.
        auto Check = [&](const std::string& Phase, std::vector<Named> Distinct) {
            for (int Ratio : {1, 2}) {
                const std::string At = std::string(Style) + ", " + Phase + ", ratio " + std::to_string(Ratio);
                const Picture Direct = Render(Form.get(), Ratio, false);
                // The second picture copies every face the first one kept.
                const Picture Kept = Render(Form.get(), Ratio, true), Again = Render(Form.get(), Ratio, true);
                for (const Named& N : {Plain, Focused, Default, Disabled, Hovered, Twin, Wide, OnStripes, AtTheEdge}) {
                    const TRect R = N.Button->BoundsRect();
                    EXPECT_EQ(Kept.Of(R), Direct.Of(R)) << At << ": " << N.Name;
                    EXPECT_EQ(Again.Of(R), Direct.Of(R)) << At << ": " << N.Name;
                }
                EXPECT_EQ(Again.Pixels, Direct.Pixels) << At;
                for (const Named& N : Distinct)
                    EXPECT_NE(Direct.Of(N.Button->BoundsRect()), Direct.Of(Plain.Button->BoundsRect()))
                        << At << ": " << N.Name;
            }
        };
        // The default button shows as such while the focus is not on another button.
        Edit->SetFocus();
        Check("focus in an edit", {Default, Disabled, Hovered});
        Plain.Button->SetFocus();
        vexa_test::PressKey(VK_TAB);
        ASSERT_EQ(Form->ActiveControl(), Focused.Button);
        Check("a button focused from the keyboard", {Focused});
        Form->Hide();
    }
}

// Check boxes and radio buttons copy their indicator the same way, captions on one
// line or wrapped.
TEST(ButtonFaces, AKeptIndicatorHasThePixelsTheStyleDrawsInPlace) {
    FaceReuseScope Restore;
    for (const char* Style : {"Windows", "Carbon"}) {
        TStyleManager::SetStyle(Style);
        auto Form = MakeForm(400, 150);
        struct Named { const char* Name; TButtonControl* Control; };
        auto Check = [&](const char* Name, int X, int Y, TCheckBoxState State, bool Wrap = false) {
            auto* B = Place<TCheckBox>(Form.get(), X, Y, 120, Wrap ? 34 : 17);
            B->SetCaption(Wrap ? "Install updates automatically, every day" : "Install");
            B->SetAllowGrayed(true);
            B->SetState(State);
            B->SetWordWrap(Wrap);
            return Named{Name, B};
        };
        auto Radio = [&](const char* Name, int X, int Y, bool Checked) {
            auto* B = Place<TRadioButton>(Form.get(), X, Y, 120, 17);
            B->SetCaption("Install");
            B->SetChecked(Checked);
            return Named{Name, B};
        };
        const Named Plain = Check("plain", 9, 7, cbUnchecked), Checked = Check("checked", 139, 7, cbChecked),
                    Grayed = Check("grayed", 269, 7, cbGrayed), Disabled = Check("disabled", 9, 31, cbChecked),
                    Focused = Check("focused", 139, 31, cbUnchecked), Hovered = Check("hovered", 269, 31, cbUnchecked),
                    Wrapped = Check("wrapped", 9, 55, cbChecked, true), Off = Radio("radio", 139, 55, false),
                    On = Radio("radio on", 269, 55, true), Twin = Check("twin", 9, 100, cbChecked);
        Disabled.Control->SetEnabled(false);
        Form->Show();
        Plain.Control->SetFocus();
        vexa_test::PressKey(VK_TAB);
        ASSERT_EQ(Form->ActiveControl(), Checked.Control);
        vexa_test::PressKey(VK_TAB);
        vexa_test::PressKey(VK_TAB);
        ASSERT_EQ(Form->ActiveControl(), Focused.Control);
        vexa_test::MoveMouse(Hovered.Control, {5, 8});
        for (int Ratio : {1, 2}) {
            const std::string At = std::string(Style) + ", ratio " + std::to_string(Ratio);
            const Picture Direct = Render(Form.get(), Ratio, false);
            const Picture Kept = Render(Form.get(), Ratio, true), Again = Render(Form.get(), Ratio, true);
            for (const Named& N : {Plain, Checked, Grayed, Disabled, Focused, Hovered, Wrapped, Off, On, Twin}) {
                const TRect R = N.Control->BoundsRect();
                EXPECT_EQ(Kept.Of(R), Direct.Of(R)) << At << ": " << N.Name;
                EXPECT_EQ(Again.Of(R), Direct.Of(R)) << At << ": " << N.Name;
            }
            EXPECT_EQ(Again.Pixels, Direct.Pixels) << At;
            // The states that change the indicator show.
            for (const auto& [A, B] : {std::pair{Checked, Plain}, {Grayed, Plain}, {Disabled, Checked}, {On, Off}})
                EXPECT_NE(Direct.Of(A.Control->BoundsRect()), Direct.Of(B.Control->BoundsRect()))
                    << At << ": " << A.Name << " against " << B.Name;
        }
        Form->Hide();
    }
}

// An edit's panel (its field, outline and focus ring) is copied the same way, and an
// edit over a picture or cut by the window's edge is drawn in place.
TEST(ButtonFaces, AKeptEditPanelHasThePixelsTheStyleDrawsInPlace) {
    FaceReuseScope Restore;
    for (const char* Style : {"Windows", "Carbon"}) {
        TStyleManager::SetStyle(Style);
        auto Form = MakeForm(400, 120);
        vexa_test::PaintStripes(Form.get(), 300);
        struct Named { const char* Name; TEdit* Edit; };
        auto Edit = [&](const char* Name, int X, int Y, int W = 90) {
            auto* E = Place<TEdit>(Form.get(), X, Y, W, 21);
            E->SetText("Ada Lovelace");
            return Named{Name, E};
        };
        const Named Plain = Edit("plain", 9, 7), Focused = Edit("focused", 109, 7), Disabled = Edit("disabled", 209, 7),
                    ReadOnly = Edit("read-only", 9, 37), Hovered = Edit("hovered", 109, 37),
                    Password = Edit("password", 209, 37), Wide = Edit("wide", 9, 67, 250),
                    OnStripes = Edit("stripes", 305, 7), AtTheEdge = Edit("edge", 350, 100), Twin = Edit("plain", 9, 94);
        Disabled.Edit->SetEnabled(false);
        ReadOnly.Edit->SetReadOnly(true);
        Password.Edit->SetPasswordChar('*');
        Form->Show();
        Focused.Edit->SetFocus();
        // The focus ring shows once the window system has made the window active.
        vexa_test::ProcessEvents();
        vexa_test::MoveMouse(Hovered.Edit, {20, 10});
        for (int Ratio : {1, 2}) {
            const std::string At = std::string(Style) + ", ratio " + std::to_string(Ratio);
            const Picture Direct = Render(Form.get(), Ratio, false);
            const Picture Kept = Render(Form.get(), Ratio, true), Again = Render(Form.get(), Ratio, true);
            for (const Named& N : {Plain, Focused, Disabled, ReadOnly, Hovered, Password, Wide, OnStripes, AtTheEdge, Twin}) {
                const TRect R = N.Edit->BoundsRect();
                EXPECT_EQ(Kept.Of(R), Direct.Of(R)) << At << ": " << N.Name;
                EXPECT_EQ(Again.Of(R), Direct.Of(R)) << At << ": " << N.Name;
            }
            EXPECT_EQ(Again.Pixels, Direct.Pixels) << At;
            // The focus ring and the disabled field show.
            for (const Named& N : {Focused, Disabled})
                EXPECT_NE(Direct.Of(N.Edit->BoundsRect()), Direct.Of(Plain.Edit->BoundsRect())) << At << ": " << N.Name;
        }
        Form->Hide();
    }
}
