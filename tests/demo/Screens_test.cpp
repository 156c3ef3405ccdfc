// Pictures of the main window on each page and of one dialog from each page, under the
// system style and a dark one, saved to build/screens/ for looking at them.
#include "DemoTestSupport.h"
#include "Vcl.Themes.h"
#include "ufraDialogGeneral.h"
#include "ufraDialogHTMLTemplates.h"
#include "ufraDialogInput.h"
#include "ufraDialogInputBuilder.h"
#include "ufraDialogMessage.h"
#include "ufraDialogNavigation.h"
#include "ufraDialogTaskBuilder.h"

using namespace vcl;
using namespace demo_test;

namespace {

// Takes both tests through one table of pages: once at the normal size under two styles, once at
// the minimum size under the current style. For each row they navigate, wait briefly, and check
// the controls for clipping and overlaps before a picture is taken. The first test also opens the
// row's dialog, and a page added to the table is covered by both. DialogButton casts the frame
// without a check, so a row's Item must lead to the frame type named in its function.
struct TPageShot {
    const char* Item;
    // Becomes part of the picture names, such as "demo_page_task_dialog" and
    // "demo_dialog_task_dialog_dark", so it has to differ from row to row.
    const char* Name;
    // The button whose dialog is pictured too.
    std::function<TControl*(TFrame*)> DialogButton;
};

// Navigation has to stay last: the minimum size test takes its one picture after the loop and
// names it after that page.
const TPageShot PageShots[] = {
    {"Task Dialog", "task_dialog", [](TFrame* F) -> TControl* { return static_cast<TFrameGeneral*>(F)->btnCommandLinks; }},
    {"Input Dialog", "input_dialog", [](TFrame* F) -> TControl* { return static_cast<TFrameDialogInput*>(F)->Button1; }},
    {"Simple Messages", "simple_messages",
     [](TFrame* F) -> TControl* { return static_cast<TFrameDialogMessage*>(F)->Button3; }},
    {"Task Builder", "task_builder", [](TFrame* F) -> TControl* { return static_cast<TFrameTaskBuilder*>(F)->btnFooter; }},
    {"Input Builder", "input_builder",
     [](TFrame* F) -> TControl* { return static_cast<TFrameInputBuilder*>(F)->btnComplex2; }},
    {"HTML Templates", "html_templates",
     [](TFrame* F) -> TControl* { return static_cast<TFrameHtmlTemplates*>(F)->btnRadioButtons; }},
    {"Navigation", "navigation", [](TFrame* F) -> TControl* { return static_cast<TFrameNavigation*>(F)->btnNavigation; }},
};

String DarkStyleName() {
    for (const String& Name : TStyleManager::StyleNames())
        if (TStyleManager::Style(Name)->IsDark()) return Name;
    // An empty name means that no dark style is registered; the caller checks for it before using
    // the result.
    return {};
}

// Every visible child lies inside its parent's client area.
void ExpectNothingClipped(TWinControl* Parent) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        // Hidden and zero-sized controls cannot be seen to stick out. Skipping them leaves out
        // their children as well.
        if (!C->Visible() || C->Width() == 0 || C->Height() == 0) continue;
        const TRect R = C->BoundsRect();
        // Bounds count from the parent's client origin, so they are compared with 0 and the client
        // size. In a parent 745 wide, a child at 700 with a width of 50 ends at 750 and fails.
        EXPECT_GE(R.Left, 0) << C->Name() << " in " << Parent->Name();
        EXPECT_GE(R.Top, 0) << C->Name() << " in " << Parent->Name();
        EXPECT_LE(R.Right, Parent->ClientWidth()) << C->Name() << " in " << Parent->Name();
        EXPECT_LE(R.Bottom, Parent->ClientHeight()) << C->Name() << " in " << Parent->Name();
        // Only windowed controls can hold children, so the descent ends at labels and other
        // graphic controls.
        if (auto* W = dynamic_cast<TWinControl*>(C)) ExpectNothingClipped(W);
    }
}

// No two visible children of one parent cover each other, at any depth.
void ExpectNoOverlaps(TWinControl* Parent) {
    std::vector<TControl*> Shown;
    for (int I = 0; I < Parent->ControlCount(); ++I)
        if (TControl* C = Parent->Controls(I); C->Visible() && C->Width() > 0 && C->Height() > 0) Shown.push_back(C);
    for (size_t I = 0; I < Shown.size(); ++I) {
        // Starting at I + 1 tests each pair once and no control against itself: three controls
        // give the pairs 0-1, 0-2 and 1-2.
        for (size_t J = I + 1; J < Shown.size(); ++J) {
            TRect Common;
            // Controls that only share an edge have an empty intersection and pass.
            EXPECT_FALSE(IntersectRect(Common, Shown[I]->BoundsRect(), Shown[J]->BoundsRect()))
                << Shown[I]->ClassName() << " " << Shown[I]->Name() << " and " << Shown[J]->ClassName() << " "
                << Shown[J]->Name() << " in " << Parent->ClassName() << " " << Parent->Name();
        }
        // Only siblings are compared with each other, as a child naturally covers part of its
        // parent. Each control's own children are checked in a separate call.
        if (auto* W = dynamic_cast<TWinControl*>(Shown[I])) ExpectNoOverlaps(W);
    }
}

} // namespace

TEST_F(DemoWindow, EveryPageAndOneOfItsDialogsUnderTheSystemAndADarkStyle) {
    const String Dark = DarkStyleName();
    ASSERT_FALSE(Dark.empty());
    for (const String& Style : {String(TStyleManager::SystemStyleName), Dark}) {
        ASSERT_TRUE(TStyleManager::TrySetStyle(Style, false));
        // Keeps the two rounds apart, so the dark pictures do not replace those of the system
        // style.
        const String Suffix = Style == TStyleManager::SystemStyleName ? "" : "_dark";
        for (const TPageShot& Shot : PageShots) {
            SCOPED_TRACE(String(Shot.Item) + " " + Style);
            Navigate(Shot.Item);
            Wait(20);
            ASSERT_NE(Window->CurrentFrame(), nullptr);
            ExpectNothingClipped(Window->CurrentFrame());
            // This check starts at the window and so takes in the controls around the page too,
            // while the clipping check above covers only the page.
            ExpectNoOverlaps(Window);
            vexa_test::SaveSnapshot(Window, String("demo_page_") + Shot.Name + Suffix);
            // The callback uses Shot and Suffix by reference, so it must finish within this round
            // of the loop; Escape closes the dialog and lets the next page follow.
            ClickAndAnswer(Shot.DialogButton(Window->CurrentFrame()), [&](TDialogForm* D) {
                Wait(20);
                vexa_test::SaveSnapshot(D, String("demo_dialog_") + Shot.Name + Suffix);
                vexa_test::PressKey(VK_ESCAPE);
            });
        }
    }
}

// At the smallest size the window allows, every page still fits and nothing overlaps.
TEST_F(DemoWindow, EveryPageFitsTheWindowAtItsMinimumSize) {
    Window->SetBounds(Window->Left(), Window->Top(), Window->Constraints()->MinWidth(),
                      Window->Constraints()->MinHeight());
    Wait(20);
    // Confirms that the window really took its minimum width. Otherwise the checks below would
    // pass at a larger size and prove nothing.
    ASSERT_EQ(Window->Width(), 715);
    for (const TPageShot& Shot : PageShots) {
        SCOPED_TRACE(Shot.Item);
        Navigate(Shot.Item);
        Wait(20);
        ASSERT_NE(Window->CurrentFrame(), nullptr);
        ExpectNothingClipped(Window->CurrentFrame());
        ExpectNoOverlaps(Window);
    }
    vexa_test::SaveSnapshot(Window, "demo_page_navigation_minimum_size");
}
