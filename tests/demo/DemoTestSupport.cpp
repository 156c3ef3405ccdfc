/*
 * Builds the demo's main window for each test, drives it with simulated mouse input and takes it
 * down again, checking that no component is left over. A test navigates to a page, then clicks a
 * button through ClickAndAnswer, which schedules the answer before the click because the click
 * blocks while the dialog is open. The lookup helpers find controls inside that dialog and record
 * a test failure when there is none. Later holds its timers in a list shared by the whole program,
 * which TearDown empties before it counts components.
 */
#include "DemoTestSupport.h"

#include <memory>

#include "System.Classes.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Themes.h"

using namespace vcl;

namespace demo_test {

namespace {
// Declared ahead because TearDown empties the list before the function's definition appears.
std::vector<std::unique_ptr<TTimer>>& LaterTimers();
}

void DemoWindow::SetUp() {
    // Counted before the window exists, as the baseline TearDown compares with.
    FComponentsBefore = LiveComponentCount();
    Application->CreateForm(frmDialogsCore);
    Window = frmDialogsCore;
    Window->Show();
    vexa_test::ProcessEvents(10);
    // Taken after the first events have run, so lines logged during start-up are left out of Log.
    FLogStart = Window->edtMessages->Lines()->Count();
}

void DemoWindow::TearDown() {
    // Style, style elements and platform mode are global, so a test that changed them would
    // otherwise affect the next one.
    TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
    vexa::UseDialogStyleElements = true;
    vexa::DialogsPlatformMode = vexa::tdmAuto;
    // Cleared before the delete so that Application does not keep pointing at a destroyed form.
    if (Application->MainForm() == Window) Application->SetMainForm(nullptr);
    delete Window;
    frmDialogsCore = nullptr;
    // The timers are components too, so they have to go before the count below.
    LaterTimers().clear();
    // Closing the window leaves nothing behind: every page, dialog and control is gone.
    EXPECT_EQ(LiveComponentCount(), FComponentsBefore);
    Window = nullptr;
}

void DemoWindow::Navigate(const String& Caption) {
    TCategoryButtons* Nav = Window->Navigation;
    for (int C = 0; C < Nav->Categories()->Count(); ++C) {
        TButtonCategory* Category = Nav->Categories()->Items(C);
        for (int I = 0; I < Category->Items()->Count(); ++I) {
            TButtonItem* Item = Category->Items()->Items(I);
            if (Item->Caption() != Caption) continue;
            // Items are drawn by the one navigation control, so the click goes to the middle of
            // the item's rectangle: Left 10 and width 100 give x = 60.
            const TRect R = Nav->GetButtonRect(Item);
            vexa_test::ClickAt(Nav, {R.Left + R.Width() / 2, R.Top + R.Height() / 2});
            return;
        }
    }
    ADD_FAILURE() << "no navigation item " << Caption;
}

void DemoWindow::ClickAndAnswer(TControl* Button, TDialogAction Answer, int TimeoutMs) {
    ASSERT_NE(Button, nullptr);
    bool Ran = false;
    // The lambda borrows Ran and Answer by reference, which works because it runs during the click
    // below, while this function is still active. An ASSERT inside it leaves only the lambda.
    vexa_test::WhenModal([&](TCustomForm* Form) {
        Ran = true;
        auto* Dialog = dynamic_cast<TDialogForm*>(Form);
        ASSERT_NE(Dialog, nullptr) << "the dialog is a " << Form->ClassName();
        Answer(Dialog);
    }, TimeoutMs);
    vexa_test::Click(Button);
    EXPECT_TRUE(Ran) << "no dialog opened";
}

std::vector<String> DemoWindow::Log() const {
    std::vector<String> Lines;
    TStrings* All = Window->edtMessages->Lines();
    for (int I = FLogStart; I < All->Count(); ++I) Lines.push_back(All->Strings(I));
    return Lines;
}

TControl* CustomButton(TDialogForm* Dialog, const String& Caption) {
    for (TControl* C : Dialog->CustomButtons())
        if (C->Caption() == Caption) return C;
    ADD_FAILURE() << "no custom button " << Caption;
    return nullptr;
}

// The caption is compared exactly, accelerator included, so "&Yes" does not match "Yes".
TButton* CommonButton(TDialogForm* Dialog, const String& Caption) {
    for (TButton* B : Dialog->CommonButtons())
        if (B->Caption() == Caption) return B;
    ADD_FAILURE() << "no common button " << Caption;
    return nullptr;
}

TRadioButton* RadioButton(TDialogForm* Dialog, const String& Caption) {
    for (TRadioButton* R : Dialog->RadioButtons())
        if (R->Caption() == Caption) return R;
    ADD_FAILURE() << "no radio button " << Caption;
    return nullptr;
}

TWinControl* InputControl(TDialogForm* Dialog) {
    TPanel* Panel = Dialog->InputPanel();
    // Controls without a window of their own are passed over, so a plain label ahead of the input
    // does no harm.
    for (int I = 0; I < Panel->ControlCount(); ++I)
        if (auto* W = dynamic_cast<TWinControl*>(Panel->Controls(I))) return W;
    ADD_FAILURE() << "the dialog has no input control";
    return nullptr;
}

void Wait(int Milliseconds) { vexa_test::ProcessEvents(Milliseconds); }

namespace {
// Timers of Later, kept until the window goes: a timer is not freed in its own handler.
std::vector<std::unique_ptr<TTimer>>& LaterTimers() {
    static std::vector<std::unique_ptr<TTimer>> Timers;
    return Timers;
}
} // namespace

void Later(std::function<void()> Action) {
    auto Timer = std::make_unique<TTimer>(nullptr);
    // The handler needs a raw pointer. It stays valid when the unique_ptr is moved into the list,
    // since the timer itself does not move.
    TTimer* T = Timer.get();
    T->SetInterval(20);
    T->SetOnTimer([T, Action](TObject*) {
        // Stopped before Action runs: Action may open a modal dialog whose loop would let the
        // timer fire again.
        T->SetEnabled(false);
        Action();
    });
    T->SetEnabled(true);
    LaterTimers().push_back(std::move(Timer));
}

} // namespace demo_test

#include "Winapi.ShellAPI.h"

namespace demo_test {

void ClickFirstLink(TControl* Label) {
    ASSERT_NE(Label, nullptr);
    // Probes a grid, rows 2, 5, 8 and so on, with a step of 4 pixels across. The move must precede
    // the cursor test, as it is what makes the label update the pointer.
    for (int Y = 2; Y < Label->Height(); Y += 3)
        for (int X = 2; X < Label->Width(); X += 4) {
            vexa_test::MoveMouse(Label, {X, Y});
            if (Screen->Cursor() == crHandPoint) {
                vexa_test::ClickAt(Label, {X, Y});
                return;
            }
        }
    ADD_FAILURE() << "no link in " << Label->ClassName();
}

TOpenedLinks::TOpenedLinks() {
    // The hook keeps a pointer to this object, so the object must stay where it is until its
    // destructor removes the hook.
    SetShellExecuteHook([this](const String& Target, const String&) {
        Targets.push_back(Target);
        return true;
    });
}

TOpenedLinks::~TOpenedLinks() { SetShellExecuteHook(nullptr); }

} // namespace demo_test
