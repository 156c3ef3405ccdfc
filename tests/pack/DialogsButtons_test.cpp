// Button items, their collections and the progress-bar settings of a task dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeTaskDialogService.h"
#include "Vexa.Dialogs.h"

using namespace vexa;
using vexa_test::TDialogProbe;

namespace {

// Collects the captions in item order with a range-based for, which is a second way through the
// collection beside GetEnumerator. The enumerator test compares the two.
std::vector<String> Captions(const TVexaTaskDlgButtons& Buttons) {
    std::vector<String> Result;
    for (TVexaTaskDlgButtonItem* Item : Buttons) Result.push_back(Item->Caption());
    return Result;
}

} // namespace

// Both collections of a dialog draw from one counter that starts at 100, so the custom button gets
// 100 and the radio button 101. FindById searches its own collection, which is why 101 is unknown
// among the custom buttons.
TEST(DialogsButtons, IdentifiersComeFromOneCounterAndAreNeverReused) {
    TVexaTaskDialog Dialog(nullptr);
    TVexaTaskDlgButtonItem* First = Dialog.CustomButtons()->Add();
    TVexaTaskDlgRadioButtonItem* Radio = Dialog.RadioButtons()->Add();
    EXPECT_EQ(Dialog.CustomButtons()->FindById(100), First);
    EXPECT_EQ(Dialog.RadioButtons()->FindById(101), Radio);
    EXPECT_EQ(Dialog.CustomButtons()->FindById(101), nullptr);

    // Clearing the collection does not turn the counter back: the next item gets 102, and 100
    // stays unknown.
    Dialog.CustomButtons()->Clear();
    TVexaTaskDlgButtonItem* Next = Dialog.CustomButtons()->Add();
    EXPECT_EQ(Dialog.CustomButtons()->FindById(102), Next);

    // The pointer starts with a value that is neither null nor an item, so the checks prove that
    // TryGet writes it both times: the item when found, null when not. It is never dereferenced.
    TVexaTaskDlgButtonItem* Found = reinterpret_cast<TVexaTaskDlgButtonItem*>(1);
    EXPECT_TRUE(Dialog.CustomButtons()->TryGet(102, Found));
    EXPECT_EQ(Found, Next);
    EXPECT_FALSE(Dialog.CustomButtons()->TryGet(100, Found));
    EXPECT_EQ(Found, nullptr);
}

TEST(DialogsButtons, CaptionCannotBecomeEmpty) {
    TVexaTaskDialog Dialog(nullptr);
    TVexaTaskDlgButtonItem* Item = Dialog.CustomButtons()->Add();
    EXPECT_EQ(Item->Caption(), "");
    // An item made at run time starts with an empty caption, and setting the same value again is
    // accepted. The error arises when a caption that has text would become empty.
    EXPECT_NO_THROW(Item->SetCaption(""));   // no change, no error

    Item->SetDisplayName("Save");
    EXPECT_EQ(Item->Caption(), "Save");
    EXPECT_EQ(Item->DisplayName(), "Save");
    // A try block takes the place of EXPECT_THROW because the message is compared as well. FAIL
    // covers the case that nothing is thrown.
    try {
        Item->SetCaption("");
        FAIL() << "an empty caption was accepted";
    } catch (const EVexaCustomTaskDialog& E) {
        EXPECT_EQ(E.Message(), "Caption cannot be empty");
    }
    // The rejected call must leave the old caption in place, so the check comes before the change.
    EXPECT_EQ(Item->Caption(), "Save");
}

TEST(DialogsButtons, OneDefaultPerCollectionAndDeletingItClearsIt) {
    TVexaTaskDialog Dialog(nullptr);
    TVexaTaskDlgRadioButtons& Radios = *Dialog.RadioButtons();
    TVexaTaskDlgRadioButtonItem* A = Radios.Add();
    TVexaTaskDlgRadioButtonItem* B = Radios.Add();
    A->SetDefault(true);
    EXPECT_EQ(Radios.Default(), A);
    // Making one item the default takes that role from the item that had it, so the two flags and
    // the collection's Default() agree.
    B->SetDefault(true);
    EXPECT_FALSE(A->Default());
    EXPECT_TRUE(B->Default());
    EXPECT_EQ(Radios.Default(), B);

    Radios.SetDefault(A);
    EXPECT_TRUE(A->Default());
    Radios.SetDefault(nullptr);
    EXPECT_EQ(Radios.Default(), nullptr);

    // The collection must forget its default when that item is deleted, or Default() would lead to
    // a destroyed item. The role does not pass to the remaining item A.
    B->SetDefault(true);
    Radios.Delete(B->Index());
    EXPECT_EQ(Radios.Default(), nullptr);
    EXPECT_FALSE(A->Default());
}

TEST(DialogsButtons, CustomDefaultAndCommonDefaultExcludeEachOther) {
    TVexaTaskDialog Dialog(nullptr);
    TVexaTaskDlgButtonItem* Button = Dialog.CustomButtons()->Add();
    Button->SetDefault(true);
    EXPECT_EQ(Dialog.DefaultButton(), tcbCustomDefault);
    // The numeric value of the marker is fixed here too, so renumbering it breaks this test.
    EXPECT_EQ(static_cast<int>(Dialog.DefaultButton()), 255);

    // Losing the custom default keeps the marker until a common button is chosen.
    Button->SetDefault(false);
    EXPECT_EQ(Dialog.DefaultButton(), tcbCustomDefault);
    Button->SetDefault(true);
    Dialog.CustomButtons()->Delete(0);
    EXPECT_EQ(Dialog.DefaultButton(), tcbCustomDefault);

    TVexaTaskDlgButtonItem* Other = Dialog.CustomButtons()->Add();
    Other->SetDefault(true);
    // The exclusion also works the other way: choosing a common default takes the role from the
    // custom button, both in the item and in its collection.
    Dialog.SetDefaultButton(tcbYes);
    EXPECT_EQ(Dialog.DefaultButton(), tcbYes);
    EXPECT_FALSE(Other->Default());
    EXPECT_EQ(Dialog.CustomButtons()->Default(), nullptr);

    // Radio defaults have nothing to do with the common buttons.
    Dialog.RadioButtons()->Add()->SetDefault(true);
    EXPECT_EQ(Dialog.DefaultButton(), tcbYes);
}

TEST(DialogsButtons, EnumeratorWalksTheItemsInOrder) {
    TVexaTaskDialog Dialog(nullptr);
    // An enumerator starts before the first item, so MoveNext has to succeed before Current is
    // used. On an empty collection the first MoveNext already returns false.
    auto Enum = Dialog.CustomButtons()->GetEnumerator();
    EXPECT_FALSE(Enum.MoveNext());

    for (const char* Caption : {"One", "Two", "Three"}) Dialog.CustomButtons()->Add()->SetCaption(Caption);
    auto Walk = Dialog.CustomButtons()->GetEnumerator();
    std::vector<String> Seen;
    while (Walk.MoveNext()) Seen.push_back(Walk.Current()->Caption());
    EXPECT_EQ(Seen, (std::vector<String>{"One", "Two", "Three"}));
    // Calling MoveNext again after the end keeps returning false and does not start over.
    EXPECT_FALSE(Walk.MoveNext());
    EXPECT_EQ(Captions(*Dialog.CustomButtons()), Seen);
}

TEST(DialogsButtons, DesignedItemsGetNumberedCaptions) {
    TVexaTaskDialog Dialog(nullptr);
    // The caption is given when an item is added, so design mode has to be on before the first
    // Add.
    Dialog.SetDesigning(true);
    TVexaTaskDlgButtonItem* First = Dialog.CustomButtons()->Add();
    EXPECT_EQ(First->Caption(), "Button1");
    EXPECT_EQ(Dialog.CustomButtons()->Add()->Caption(), "Button2");
    // The lowest free number is taken, not the item count plus one. With "BUTTON3" and "Button2"
    // present, the next item is "Button1"; then 1, 2 and 3 are in use and the one after it becomes
    // "Button4". Radio buttons have their own name and start at 1.
    First->SetCaption("BUTTON3");   // captions are compared without regard to case
    EXPECT_EQ(Dialog.CustomButtons()->Add()->Caption(), "Button1");
    EXPECT_EQ(Dialog.CustomButtons()->Add()->Caption(), "Button4");
    EXPECT_EQ(Dialog.RadioButtons()->Add()->Caption(), "RadioButton1");

    // Items read from a form file, and items made at run time, keep an empty caption.
    Dialog.SetLoading(true);
    // Design mode is still on here, so it is the loading state alone that suppresses the caption.
    EXPECT_EQ(Dialog.RadioButtons()->Add()->Caption(), "");
    Dialog.SetLoading(false);
    Dialog.SetDesigning(false);
    EXPECT_EQ(Dialog.RadioButtons()->Add()->Caption(), "");
}

TEST(DialogsButtons, DialogTextCarriesTheHintOnlyForCommandLinks) {
    struct Case {
        TVexaTaskDialogFlags Flags;
        const char* Expected;
    };
    // Either of the two command-link flags is enough to add the hint after a line break, and both
    // together add it once. Without them the hint stays stored in the item but is left out of the
    // text.
    const Case Cases[] = {
        {{}, "Install"},
        {{tdfUseCommandLinks}, "Install\nPuts the files in place"},
        {{tdfUseCommandLinksNoIcon}, "Install\nPuts the files in place"},
        {{tdfUseCommandLinks, tdfUseCommandLinksNoIcon}, "Install\nPuts the files in place"},
    };
    for (const Case& C : Cases) {
        TVexaTaskDialog Dialog(nullptr);
        TVexaTaskDlgButtonItem* Item = Dialog.CustomButtons()->Add();
        Item->SetCaption("Install");
        Item->SetCommandLinkHint("Puts the files in place");
        Dialog.SetFlags(C.Flags);
        EXPECT_EQ(Item->GetDialogText(), C.Expected) << C.Flags.ToBits();
    }
    TVexaTaskDialog Dialog(nullptr);
    // A radio button keeps its plain caption even when the dialog uses command links.
    TVexaTaskDlgRadioButtonItem* Radio = Dialog.RadioButtons()->Add();
    Radio->SetCaption("Fast");
    Dialog.SetFlags({tdfUseCommandLinks});
    EXPECT_EQ(Radio->GetDialogText(), "Fast");
}

TEST(DialogsButtons, ButtonArrayHoldsIdentifiersAndTexts) {
    TDialogProbe Dialog(nullptr);
    Dialog.SetFlags({tdfUseCommandLinks});
    TVexaTaskDlgButtonItem* Named = Dialog.CustomButtons()->Add();
    Named->SetCaption("Go");
    Named->SetCommandLinkHint("Now");
    Dialog.CustomButtons()->Add();   // a run-time item without caption
    Dialog.RadioButtons()->Add()->SetCaption("Größe");

    // Identifiers follow the order of the Add calls across both collections: 100 and 101 for the
    // buttons, 102 for the radio button. An empty caption reaches the page as "(Unnamed)", while
    // the item itself may stay without one.
    const vexa_test::RecordedPage Page = Dialog.Record();
    ASSERT_EQ(Page.Buttons.size(), 2u);
    EXPECT_EQ(Page.Buttons[0].Id, 100);
    EXPECT_EQ(Page.Buttons[0].Text, "Go\nNow");
    EXPECT_EQ(Page.Buttons[1].Id, 101);
    EXPECT_EQ(Page.Buttons[1].Text, "(Unnamed)");
    ASSERT_EQ(Page.RadioButtons.size(), 1u);
    EXPECT_EQ(Page.RadioButtons[0].Id, 102);
    EXPECT_EQ(Page.RadioButtons[0].Text, "Größe");

    // A dialog without custom buttons gives a null array, not a pointer to an empty one.
    EXPECT_EQ(TVexaTaskDialog(nullptr).CustomButtons()->BuildButtonArray(), nullptr);
}

// Copying items, whether whole collections or one item at a time, takes every setting
// but the identifier.
TEST(DialogsButtons, CollectionsAndItemsCopyEverythingButIdentifiers) {
    TVexaTaskDialog Source(nullptr);
    TVexaTaskDlgButtonItem* From = Source.CustomButtons()->Add();
    From->SetCaption("Retry later");
    From->SetEnabled(false);
    From->SetModalResult(vcl::mrRetry);
    From->SetCommandLinkHint("Waits an hour");
    From->SetElevationRequired(true);
    From->SetDefault(true);
    Source.RadioButtons()->Add()->SetCaption("A");
    Source.RadioButtons()->Add()->SetCaption("B");
    Source.RadioButtons()->Items(1)->SetDefault(true);

    TVexaTaskDialog Target(nullptr);
    Target.CustomButtons()->Add()->SetCaption("Old");
    // The setter copies the items and replaces what was there, so "Old" disappears and the count
    // is 1. Target owns its copies; Source keeps its own items.
    Target.SetCustomButtons(Source.CustomButtons());
    Target.SetRadioButtons(Source.RadioButtons());

    ASSERT_EQ(Target.CustomButtons()->Count(), 1);
    TVexaTaskDlgButtonItem* Copy = Target.CustomButtons()->Items(0);
    EXPECT_EQ(Copy->Caption(), "Retry later");
    EXPECT_FALSE(Copy->Enabled());
    EXPECT_EQ(Copy->ModalResult(), vcl::mrRetry);
    EXPECT_EQ(Copy->CommandLinkHint(), "Waits an hour");
    EXPECT_TRUE(Copy->ElevationRequired());
    EXPECT_TRUE(Copy->Default());
    // Copying a default item also updates the dialog's default button, just as setting it by hand
    // would.
    EXPECT_EQ(Target.DefaultButton(), tcbCustomDefault);
    EXPECT_EQ(Target.CustomButtons()->FindById(100), nullptr);   // 100 was "Old"
    ASSERT_EQ(Target.RadioButtons()->Count(), 2);
    EXPECT_EQ(Target.RadioButtons()->Default(), Target.RadioButtons()->Items(1));

    TVexaTaskDlgButtonItem* Slot = Target.CustomButtons()->Add();
    // Assigning into an existing slot overwrites its settings but keeps its identifier. In Target,
    // "Old" took 100, its replacement 101 and the two radio buttons 102 and 103, so this slot has
    // 104 before and after.
    Target.CustomButtons()->SetItems(Slot->Index(), From);
    EXPECT_EQ(Slot->Caption(), "Retry later");
    EXPECT_EQ(Slot->ModalResult(), vcl::mrRetry);
    EXPECT_EQ(Target.CustomButtons()->FindById(104), Slot);

    // The owned collection given to itself changes nothing.
    Target.SetCustomButtons(Target.CustomButtons());
    // The items would be lost here if the setter emptied the collection before copying from it.
    EXPECT_EQ(Target.CustomButtons()->Count(), 2);
    // A radio item is no button item.
    EXPECT_THROW(Slot->Assign(Source.RadioButtons()->Items(0)), vcl::EConvertError);
}

TEST(DialogsProgressBar, StartsAtItsDefaultsAndCopiesThroughItsSetters) {
    TVexaTaskDialog Dialog(nullptr);
    TVexaTaskDlgProgressBar& Bar = *Dialog.ProgressBar();
    EXPECT_EQ(Bar.Min(), 0);
    EXPECT_EQ(Bar.Max(), 100);
    EXPECT_EQ(Bar.Position(), 0);
    EXPECT_EQ(Bar.State(), vcl::pbsNormal);
    EXPECT_FALSE(Bar.Marquee());
    EXPECT_EQ(Bar.MarqueSpeed(), 0);

    TVexaTaskDialog Other(nullptr);
    // Each of the six values differs from its default, so a property that Assign left out would
    // show up below.
    Other.ProgressBar()->SetMin(5);
    Other.ProgressBar()->SetMax(50);
    Other.ProgressBar()->SetPosition(25);
    Other.ProgressBar()->SetState(vcl::pbsPaused);
    Other.ProgressBar()->SetMarquee(true);
    Other.ProgressBar()->SetMarqueSpeed(30);
    Bar.Assign(Other.ProgressBar());
    EXPECT_EQ(Bar.Min(), 5);
    EXPECT_EQ(Bar.Max(), 50);
    EXPECT_EQ(Bar.Position(), 25);
    EXPECT_EQ(Bar.State(), vcl::pbsPaused);
    EXPECT_TRUE(Bar.Marquee());
    EXPECT_EQ(Bar.MarqueSpeed(), 30);

    // A source of another class raises an error instead of being ignored.
    EXPECT_THROW(Bar.Assign(Dialog.CustomButtons()), vcl::EConvertError);
}
