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
    auto* Menu = new TPopupMenu(Form.get());
    Menu->SetAlignment(paRight);
    auto* Copy = new TMenuItem(Menu);
    Copy->SetCaption("Copy");
    int Copied = 0;
    Copy->SetOnClick([&](TObject*) { ++Copied; });
    Menu->Items()->Add(Copy);
    Field->SetPopupMenu(Menu);
    Form->Show();
    vexa_test::RightClick(Field);
    EXPECT_EQ(Copied, 1);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Field->ClientToScreen({Field->Width() / 2, Field->Height() / 2}));
    EXPECT_EQ(Aligned[0], paRight);
    Form->Hide();
    SetPopupMenuPeerFactory(nullptr);
}

} // namespace
