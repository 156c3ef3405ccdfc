// A control freed by its own handler: the click that freed it is safe, and the mouse
// works on the rest of the form straight afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModalDriver.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;

namespace {

// One control class to try. Name only labels failures, and Make returns the new control owned by
// the component it is given, still without parent or bounds.
struct TKind {
    const char* Name;
    std::function<TControl*(TComponent*)> Make;
};

const TKind Kinds[] = {
    {"label", [](TComponent* O) -> TControl* { return new TLabel(O); }},
    {"panel", [](TComponent* O) -> TControl* { return new TPanel(O); }},
    {"button", [](TComponent* O) -> TControl* { return new TButton(O); }},
    {"check box", [](TComponent* O) -> TControl* { return new TCheckBox(O); }},
    {"radio button", [](TComponent* O) -> TControl* { return new TRadioButton(O); }},
    {"edit", [](TComponent* O) -> TControl* { return new TEdit(O); }},
};

// The ways a control's own handling can free it during a click.
enum TFreeing { frOnClick, frOnMouseDown, frOnMouseUp, frWindowProcOnRelease, frOnDblClick };
// Indexed by TFreeing, so the texts must stay in the order of the enumerators.
const char* const FreeingNames[] = {"OnClick", "OnMouseDown", "OnMouseUp", "a WindowProc on WM_LBUTTONUP",
                                    "OnDblClick"};

// Installs a single handler that deletes the control while the control's own message handling is
// still on the call stack. The lambdas hold a plain pointer, so nothing may use Control once the
// handler has run.
void FreeFromOwnHandler(TControl* Control, TFreeing How) {
    switch (How) {
    case frOnClick: Control->SetOnClick([Control](TObject*) { delete Control; }); break;
    case frOnDblClick: Control->SetOnDblClick([Control](TObject*) { delete Control; }); break;
    case frOnMouseDown:
        Control->SetOnMouseDown([Control](TObject*, TMouseButton, TShiftState, int, int) { delete Control; });
        break;
    case frOnMouseUp:
        Control->SetOnMouseUp([Control](TObject*, TMouseButton, TShiftState, int, int) { delete Control; });
        break;
    case frWindowProcOnRelease:
        // After the delete it returns at once, since passing the message on would run the handling
        // of a control that is gone. Other messages go to the old procedure, so the press still
        // works as usual.
        Control->SetWindowProc([Control, Old = Control->WindowProc()](TMessage& M) {
            if (M.Msg == WM_LBUTTONUP) { delete Control; return; }
            Old(M);
        });
        break;
    }
}

// Clicks (or double-clicks) the middle of Control; once it is gone, the rest of the
// gesture goes to its parent at the same place, as the pointer stays where it was.
void ClickUntilFreed(TControl* Control, bool Double) {
    // The parent and both points are taken before any input, because Control cannot be asked once
    // it is freed. A control at 10,10 of 100x30 gives Mid 50,15 and OnParent 60,25.
    TWinControl* Parent = Control->Parent();
    const TPoint Mid{Control->Width() / 2, Control->Height() / 2};
    const TPoint OnParent{Control->Left() + Mid.X, Control->Top() + Mid.Y};
    TControlWatch Watch(Control);
    // The watch is asked again before each action, as the control can go at any of them. Freed by
    // OnMouseDown, for example, it gets the move and the press, and the parent gets the release.
    auto Send = [&](TInputAction Action) {
        if (Watch.Freed()) SendMouseInput(Parent, Action, mbLeft, OnParent);
        else SendMouseInput(Control, Action, mbLeft, Mid);
    };
    Send(iaMove);
    Send(iaPress);
    Send(iaRelease);
    if (!Double) return;
    // The second press of a double-click arrives as its own action. A control freed by OnDblClick
    // goes here, and the last release falls to the parent.
    Send(iaDoubleClick);
    Send(iaRelease);
}

} // namespace

TEST(ControlsFreedByOwnHandler, TheClickIsSafeAndTheNextClickOnTheFormArrives) {
    for (const TKind& Kind : Kinds) {
        for (TFreeing How : {frOnClick, frOnMouseDown, frOnMouseUp, frWindowProcOnRelease, frOnDblClick}) {
            SCOPED_TRACE(std::string(Kind.Name) + " freed by " + FreeingNames[How]);
            // A new form for each pairing keeps focus, capture and counts of one case out of the
            // next. It owns the controls made below and frees those that are left.
            TForm Form(nullptr);
            Form.SetBounds(0, 0, 320, 200);
            auto* Panel = new TPanel(&Form);   // the dying control's parent
            Panel->SetBounds(0, 0, 160, 200);
            Panel->SetParent(&Form);
            TControl* Dying = Kind.Make(&Form);
            // Without csDoubleClicks the control would never get its OnDblClick, so it would not
            // be freed and the count below would be wrong.
            if (How == frOnDblClick && !Dying->ControlStyle().Contains(csDoubleClicks)) continue;   // buttons
            Dying->SetBounds(10, 10, 100, 30);
            // An auto-sizing label fits itself to its caption, and this one has none set, so it is
            // turned off to leave an area to click.
            if (auto* Label = dynamic_cast<TLabel*>(Dying)) Label->SetAutoSize(false);
            Dying->SetParent(Panel);
            auto* NextButton = new TButton(&Form);
            NextButton->SetBounds(180, 10, 100, 30);
            NextButton->SetParent(&Form);
            auto* NextLabel = new TLabel(&Form);
            NextLabel->SetBounds(10, 100, 100, 30);
            NextLabel->SetParent(Panel);
            int ButtonClicks = 0, LabelClicks = 0;
            NextButton->SetOnClick([&](TObject*) { ++ButtonClicks; });
            NextLabel->SetOnClick([&](TObject*) { ++LabelClicks; });
            FreeFromOwnHandler(Dying, How);
            Form.Show();

            ClickUntilFreed(Dying, How == frOnDblClick);
            // Whatever the click left in the queue runs now, with the control already gone, before
            // the state is checked.
            vexa_test::ProcessEvents();
            EXPECT_EQ(Panel->ControlCount(), 1);   // only the label is left
            // The press may have captured the mouse for the dying control; a capture left behind
            // would draw the next clicks away from their targets.
            EXPECT_EQ(GetCaptureControl(), nullptr);

            // The button lies on the form and the label on the dying control's parent, so both
            // levels are tried. The label comes last, which is why MouseControl must name it
            // below.
            vexa_test::Click(NextButton);
            vexa_test::Click(NextLabel);
            EXPECT_EQ(ButtonClicks, 1);
            EXPECT_EQ(LabelClicks, 1);
            EXPECT_EQ(MouseControl(), NextLabel);
            Form.Hide();
        }
    }
}

// An inline editor that goes when its work is done: by a key, or when the focus leaves.
TEST(ControlsFreedByOwnHandler, AnEditFreedByItsKeyOrExitHandlerLeavesTheFocusAndKeysWorking) {
    enum TWhen { whKeyDown, whKeyPress, whKeyUp, whExit };
    for (TWhen When : {whKeyDown, whKeyPress, whKeyUp, whExit}) {
        SCOPED_TRACE(When);
        TForm Form(nullptr);
        Form.SetBounds(0, 0, 320, 200);
        auto* Editor = new TEdit(&Form);
        Editor->SetParent(&Form);
        auto* Next = new TEdit(&Form);
        Next->SetTop(50);
        Next->SetParent(&Form);
        auto Free = [Editor] { delete Editor; };
        switch (When) {
        case whKeyDown: Editor->SetOnKeyDown([Free](TObject*, Word&, TShiftState) { Free(); }); break;
        case whKeyPress: Editor->SetOnKeyPress([Free](TObject*, WideChar&) { Free(); }); break;
        case whKeyUp: Editor->SetOnKeyUp([Free](TObject*, Word&, TShiftState) { Free(); }); break;
        case whExit: Editor->SetOnExit([Free](TObject*) { Free(); }); break;
        }
        Form.Show();
        Editor->SetFocus();

        // Clicking Next moves the focus away, so Editor is deleted in the middle of the focus
        // change. In the other cases Return goes to the focused Editor, which dies at one of the
        // key's three stages.
        if (When == whExit) vexa_test::Click(Next);
        else vexa_test::PressKey(VK_RETURN);
        vexa_test::ProcessEvents();
        // Only Next may be left. The test stops here otherwise, since the rest relies on Editor
        // being gone.
        ASSERT_EQ(Form.ControlCount(), 1);
        vexa_test::Click(Next);
        EXPECT_EQ(Form.ActiveControl(), Next);
        // The text is sent to whatever has the focus, so it reaches Next only if the focus really
        // moved there.
        vexa_test::TypeText("ok");
        EXPECT_EQ(Next->Text(), "ok");
        Form.Hide();
    }
}

// Tab walks the tab order of what is left.
TEST(ControlsFreedByOwnHandler, AFreedWindowedControlLeavesItsParentsTabOrder) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 320, 200);
    TEdit* Edits[3];
    for (int I = 0; I < 3; ++I) {
        Edits[I] = new TEdit(&Form);
        Edits[I]->SetTop(I * 30);
        Edits[I]->SetParent(&Form);
    }
    Form.Show();
    // The middle edit goes, so a single Tab from the first must land on the third. A stale entry
    // in the tab order would show up here.
    delete Edits[1];
    Edits[0]->SetFocus();
    vexa_test::PressKey(VK_TAB);
    EXPECT_EQ(Form.ActiveControl(), Edits[2]);
    Form.Hide();
}
