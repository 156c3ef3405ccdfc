// The demo's tests drive the real main window: a fixture that makes it as the program
// does, and helpers that click navigation items and page buttons, answer the dialog
// that opens, and read the message log.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vexa.Dialogs.Template.h"
#include "uVexaDialogCore.h"

namespace demo_test {

using vcl::String;
using TDialogForm = vexa::TVexaCustomDialogTemplate;
using TDialogAction = std::function<void(TDialogForm* Dialog)>;

class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks the navigation item with that caption, as the user would.
    void Navigate(const String& Caption);
    // The current page as the page class T (fails the test when it is another).
    template <typename T>
    T* Page() {
        auto* P = dynamic_cast<T*>(Window->CurrentFrame());
        EXPECT_NE(P, nullptr) << "the current page is " << (Window->CurrentFrame() ? Window->CurrentFrame()->ClassName() : "none");
        return P;
    }
    // Clicks Button on the current page; Answer runs inside the dialog that opens, which
    // must be closed within TimeoutMs.
    void ClickAndAnswer(vcl::TControl* Button, TDialogAction Answer, int TimeoutMs = 5000);
    // The message log's lines written since the test began.
    std::vector<String> Log() const;

    TfrmDialogsCore* Window = nullptr;

private:
    int FLogStart = 0;
    size_t FComponentsBefore = 0;
};

// The dialog's custom button or command link with that caption.
vcl::TControl* CustomButton(TDialogForm* Dialog, const String& Caption);
// The dialog's common button with that caption ("&Yes", "OK", …).
vcl::TButton* CommonButton(TDialogForm* Dialog, const String& Caption);
vcl::TRadioButton* RadioButton(TDialogForm* Dialog, const String& Caption);
// The input control of an input dialog's form (the first control of its input panel).
vcl::TWinControl* InputControl(TDialogForm* Dialog);
// Runs Action once from the running loop soon, after the modal action that calls this
// has returned: so an action can click a button whose handler opens a further dialog,
// which a WhenModal made before then answers.
void Later(std::function<void()> Action);
// Lets the dialog's timer and loop run for Milliseconds.
void Wait(int Milliseconds);

} // namespace demo_test

namespace demo_test {
// Clicks the first link of a markup label where the user would: the point over which
// the pointer turns into a hand. Fails the test when the label shows no link.
void ClickFirstLink(vcl::TControl* Label);
// Captures the targets the desktop's opener is asked to open while it lives.
class TOpenedLinks {
public:
    TOpenedLinks();
    ~TOpenedLinks();
    std::vector<String> Targets;
};
} // namespace demo_test
