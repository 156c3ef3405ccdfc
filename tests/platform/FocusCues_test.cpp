// The focus is seen once the keyboard is used: a control focused by a click or by the
// program shows no focus frame, and once Tab or an arrow has moved the focus in a
// window, the focused control there shows one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

namespace {

// The pixels of Control as its form shows it now.
std::vector<uint32_t> PixelsOf(TForm* Form, TControl* Control) {
    vexa_test::ProcessEvents(5);
    return vexa_test::RenderPicture(Form).Of(Control->BoundsRect());
}

} // namespace

TEST(FocusCues, AControlFocusedFromTheKeyboardShowsItsFocus) {
    auto Form = MakeForm(300, 120);
    auto* First = Place<TCheckBox>(Form.get(), 10, 10, 140, 17);
    auto* Second = Place<TCheckBox>(Form.get(), 10, 40, 140, 17);
    auto* Radio = Place<TRadioButton>(Form.get(), 10, 70, 140, 17);
    First->SetCaption("Keep a copy");
    Second->SetCaption("Keep a copy");
    Radio->SetCaption("Keep a copy");
    Form->Show();
    Second->SetFocus();
    const std::vector<uint32_t> Unfocused = PixelsOf(Form.get(), First);
    const std::vector<uint32_t> RadioUnfocused = PixelsOf(Form.get(), Radio);
    First->SetFocus();
    ASSERT_EQ(Form->ActiveControl(), First);
    EXPECT_EQ(PixelsOf(Form.get(), First), Unfocused) << "focused by the program: no frame yet";

    vexa_test::PressKey(VK_TAB);
    vexa_test::PressKey(VK_TAB, {ssShift});
    ASSERT_EQ(Form->ActiveControl(), First);
    const std::vector<uint32_t> FromKeyboard = PixelsOf(Form.get(), First);
    EXPECT_NE(FromKeyboard, Unfocused) << "Tab brought the focus back: the frame shows";
    vexa_test::SaveSnapshot(Form.get(), "focus-cues-check-box");

    // The window keeps showing the focus, wherever it goes next; the arrows move it too.
    vexa_test::PressKey(VK_DOWN);
    ASSERT_EQ(Form->ActiveControl(), Second);
    EXPECT_EQ(PixelsOf(Form.get(), First), Unfocused);
    Radio->SetFocus();
    EXPECT_NE(PixelsOf(Form.get(), Radio), RadioUnfocused) << "after the keyboard, the program's focus shows too";
}
