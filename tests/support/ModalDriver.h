// Drives modal loops from inside, as a user would: actions scheduled with WhenModal
// run as soon as the next modal form is showing, within its own loop. A thin layer over
// the testing kit (Vexa.Testing.h), whose problems the test programs report as
// GoogleTest failures; WhenDialog and DialogView are the kit's own.
#pragma once

#include <functional>

#include "Vcl.Forms.h"
#include "Vexa.Testing.h"

namespace vexa_test {

// Runs Action once, inside the next modal loop that starts after this call (a loop
// started by code the action itself runs counts as the next one for a WhenModal
// made inside the action). A form still modal TimeoutMs after the action ran is
// closed with mrCancel and the test fails; so does an action whose modal loop
// never comes.
inline void WhenModal(std::function<void(vcl::TCustomForm* Form)> Action, int TimeoutMs = 5000,
                      std::source_location Where = std::source_location::current()) {
    vexa::testing::WhenModal(std::move(Action), TimeoutMs, Where);
}
// Runs Action once when the next pop-up menu shows (choose an item with ChooseMenuItem).
inline void WhenPopup(std::function<void()> Action, int TimeoutMs = 5000,
                      std::source_location Where = std::source_location::current()) {
    vexa::testing::WhenPopup(std::move(Action), TimeoutMs, Where);
}
// Actions scheduled and not yet run; the test runner reports those left at the end of
// a test as failures.
inline int PendingModalActions() { return vexa::testing::PendingSchedules(); }
inline void DropPendingModalActions() { vexa::testing::DropSchedules(); }
// Hands the kit's problems to GoogleTest as failures and starts watching dialogs; the
// test programs' main does it first.
void InstallModalDriver();
// Makes the kit's problems GoogleTest failures again (after a test captured them).
void ReportProblemsToGoogleTest();

using vexa::testing::Click;
using vexa::testing::ClickAt;
using vexa::testing::DoubleClick;
using vexa::testing::RightClick;
using vexa::testing::MoveMouse;
using vexa::testing::PressKey;
using vexa::testing::TypeText;
using vexa::testing::FocusedControl;
using vexa::testing::ChooseMenuItem;
using vexa::testing::ProcessEvents;
using vexa::testing::ClipboardText;

} // namespace vexa_test
