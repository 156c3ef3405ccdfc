// Services put in the place of the desktop's: a recording clipboard shows what is
// copied, and what is not, without touching the user's clipboard; a menu of the test's
// own shows where and how a pop-up menu is asked to open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "StdCtrlsTestSupport.h"
#include "Vcl.Clipbrd.Peer.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Menus.Peer.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;
using vexa_test::MakeForm;
using vexa_test::Place;

namespace {

// Keeps its text and every text written to it.
class TRecordingClipboard : public TClipboardService {
public:
    explicit TRecordingClipboard(String Held) : FText(std::move(Held)) {}
    std::vector<String> Written;
    String Text() const override { return FText; }
    void SetText(const String& Value) override { Written.push_back(FText = Value); }
    bool HasText() const override { return !FText.empty(); }
    bool HasImage() const override { return false; }
    void Clear() override { SetText(String()); }

private:
    String FText;
};

// A recording clipboard in place for one test; the desktop's comes back after it.
class ServiceSeams : public ::testing::Test {
protected:
    std::shared_ptr<TRecordingClipboard> Recorder = std::make_shared<TRecordingClipboard>("held");
    void SetUp() override { EXPECT_EQ(SetClipboardService(Recorder), nullptr); }
    void TearDown() override { EXPECT_EQ(SetClipboardService(nullptr), Recorder); }
};

// A password is never copied nor cut: the recorder shows that nothing at all was
// written (the desktop clipboard could only show that the password is not on it).
TEST_F(ServiceSeams, APasswordEditWritesNothingToTheClipboard) {
    const String Desktop = DesktopClipboardService().Text();
    auto Form = MakeForm();
    auto* Plain = Place<TEdit>(Form.get(), 10, 10, 150, 23);
    auto* Secret = Place<TEdit>(Form.get(), 10, 40, 150, 23);
    Plain->SetText("open");
    Secret->SetText("päßw");
    Secret->SetPasswordChar(u'*');
    Form->Show();
    for (TEdit* Edit : {Plain, Secret}) {
        Edit->SelectAll();
        Edit->CopyToClipboard();
        Edit->CutToClipboard();
    }
    EXPECT_EQ(Recorder->Written, (std::vector<String>{"open", "open"}));
    EXPECT_EQ(Plain->Text(), "");
    EXPECT_EQ(Secret->Text(), "päßw");
    Secret->SelectAll();
    Secret->PasteFromClipboard();   // pasting into one is fine: the clipboard is read
    EXPECT_EQ(Secret->Text(), "open");
    EXPECT_EQ(Clipboard()->AsText(), "open");
    EXPECT_EQ(DesktopClipboardService().Text(), Desktop);
    Form->Hide();
}

// The keys and the context menu of native edits copy, cut and paste through the
// service, as the program's own calls do; a password edit still gives nothing away.
TEST_F(ServiceSeams, TheEditsKeysAndMenuGoThroughTheClipboardService) {
    const String Desktop = DesktopClipboardService().Text();
    auto Form = MakeForm(320, 200);
    auto* Plain = Place<TEdit>(Form.get(), 10, 10, 150, 23);
    auto* Secret = Place<TEdit>(Form.get(), 10, 40, 150, 23);
    auto* Memo = Place<TMemo>(Form.get(), 10, 70, 150, 60);
    auto* Combo = Place<TComboBox>(Form.get(), 10, 140, 150, 23);
    Plain->SetText("open");
    Secret->SetText("päßw");
    Secret->SetPasswordChar(u'*');
    Memo->SetText("one\r\ntwo");
    Form->Show();
    auto Key = [](TWinControl* At, char Letter) { vexa_test::PressKey(Word(Letter), {ssCtrl}, At); };
    auto FocusAndSelectAll = [](TWinControl* Edit) {
        Edit->SetFocus();
        if (auto* E = dynamic_cast<TCustomEdit*>(Edit)) E->SelectAll();
        else static_cast<TCustomComboBox*>(Edit)->SelectAll();
    };

    for (TWinControl* Edit : std::vector<TWinControl*>{Plain, Secret, Memo}) {
        FocusAndSelectAll(Edit);
        Key(Edit, 'C');
        Key(Edit, 'X');
    }
    EXPECT_EQ(Recorder->Written, (std::vector<String>{"open", "open", "one\r\ntwo", "one\r\ntwo"}));
    EXPECT_EQ(Plain->Text(), "");
    EXPECT_EQ(Secret->Text(), "päßw");
    EXPECT_EQ(Memo->Text(), "");

    Recorder->SetText("pasted");
    for (TWinControl* Edit : std::vector<TWinControl*>{Plain, Secret, Memo, Combo}) {
        FocusAndSelectAll(Edit);
        Key(Edit, 'V');
        EXPECT_EQ(Edit->Text(), "pasted") << Edit->ClassName();
    }

    // The context menu's entries, chosen as the user would.
    Recorder->Written.clear();
    Plain->SetText("menu");
    FocusAndSelectAll(Plain);
    vexa_test::RightClick(Plain);
    EXPECT_TRUE(vexa_test::ChooseMenuItem("Copy"));
    Recorder->SetText("from the menu");
    Memo->SetText("");
    Memo->SetFocus();
    vexa_test::RightClick(Memo);
    EXPECT_TRUE(vexa_test::ChooseMenuItem("Paste"));
    EXPECT_EQ(Recorder->Written, (std::vector<String>{"menu", "from the menu"}));
    EXPECT_EQ(Memo->Text(), "from the menu");
    EXPECT_EQ(DesktopClipboardService().Text(), Desktop);
    Form->Hide();
}

// Records where the menu was asked to open and chooses the item named Choice.
class TScriptedMenu : public TPopupMenuPeer {
public:
    TScriptedMenu(TMenuItem* Items, const String& Choice, std::vector<TPoint>& Opened, std::vector<TPopupAlignment>& Aligned)
        : FItems(Items), FChoice(Choice), FOpened(Opened), FAligned(Aligned) {}
    bool Empty() const override { return FItems->Count() == 0; }
    TMenuItem* Run(TPoint At, TPopupAlignment Alignment) override {
        FOpened.push_back(At);
        FAligned.push_back(Alignment);
        for (int I = 0; I < FItems->Count(); ++I)
            if (FItems->Items(I)->Caption() == FChoice) return FItems->Items(I);
        return nullptr;
    }
    void Close() override {}

private:
    TMenuItem* FItems;
    String FChoice;
    std::vector<TPoint>& FOpened;
    std::vector<TPopupAlignment>& FAligned;
};

// A right click opens the control's menu at the pointer, with the menu's alignment;
// the item the menu answers runs.
TEST(ServiceSeamsMenu, ARightClickOpensTheMenuAtThePointer) {
    std::vector<TPoint> Opened;
    std::vector<TPopupAlignment> Aligned;
    const TPopupMenuPeerFactory Native = SetPopupMenuPeerFactory(
        [&](TMenuItem* Items) { return new TScriptedMenu(Items, "Copy", Opened, Aligned); });
    EXPECT_FALSE(Native);
    auto Form = MakeForm();
    auto* Field = Place<TEdit>(Form.get(), 10, 10, 150, 23);
    auto* Memo = Place<TMemo>(Form.get(), 10, 40, 150, 60);   // asked through its viewport
    auto* Menu = new TPopupMenu(Form.get());
    Menu->SetAlignment(paRight);
    auto* Copy = new TMenuItem(Menu);
    Copy->SetCaption("Copy");
    int Copied = 0;
    Copy->SetOnClick([&](TObject*) { ++Copied; });
    Menu->Items()->Add(Copy);
    Field->SetPopupMenu(Menu);
    Memo->SetPopupMenu(Menu);
    Form->Show();
    vexa_test::RightClick(Field);
    vexa_test::RightClick(Memo);
    EXPECT_EQ(Copied, 2);
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[0], Field->ClientToScreen({Field->Width() / 2, Field->Height() / 2}));
    EXPECT_EQ(Opened[1], Memo->ClientToScreen({Memo->Width() / 2, Memo->Height() / 2}));
    EXPECT_EQ(Aligned[0], paRight);
    Form->Hide();
    SetPopupMenuPeerFactory(nullptr);
}

} // namespace
