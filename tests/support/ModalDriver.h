// Drives modal loops from inside, as a user would: actions scheduled with WhenModal
// run as soon as the next modal form is showing, within its own loop.
#pragma once

#include <functional>

#include "Vcl.Forms.h"

namespace vexa_test {

// Runs Action once, inside the next modal loop that starts after this call (a loop
// started by code the action itself runs counts as the next one for a WhenModal
// made inside the action). A form still modal TimeoutMs after the action ran is
// closed with mrCancel and the test fails; so does an action whose modal loop
// never comes.
void WhenModal(std::function<void(vcl::TCustomForm* Form)> Action, int TimeoutMs = 5000);
// Runs Action once when the next pop-up menu shows (choose an item with ChooseMenuItem).
void WhenPopup(std::function<void()> Action, int TimeoutMs = 5000);
// Actions scheduled and not yet run; the test runner drops them at the end of a test.
int PendingModalActions();
void DropPendingModalActions();

// A press and release of the left button at the control's centre (or at Pos).
void Click(vcl::TControl* Control);
void ClickAt(vcl::TControl* Control, vcl::TPoint Pos, vcl::TMouseButton Button = vcl::mbLeft,
             vcl::TShiftState Shift = {});
void DoubleClick(vcl::TControl* Control);
// A right-button click followed by the desktop's context-menu request.
void RightClick(vcl::TControl* Control);
void MoveMouse(vcl::TControl* Control, vcl::TPoint Pos);
// A key press and release at Target, or at the focused control of the active form.
void PressKey(vcl::Word Key, vcl::TShiftState Shift = {}, vcl::TWinControl* Target = nullptr);
// Types each character as a key press and release.
void TypeText(const vcl::String& Text, vcl::TWinControl* Target = nullptr);
// The control that has the focus in the active form (the form itself when none).
vcl::TWinControl* FocusedControl();
bool ChooseMenuItem(const vcl::String& Caption);
// Handles the events waiting now (and those arriving within Milliseconds).
void ProcessEvents(int Milliseconds = 0);
vcl::String ClipboardText();

} // namespace vexa_test
