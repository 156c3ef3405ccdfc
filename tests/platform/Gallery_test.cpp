// A form with every standard control, run modally and driven as a user would; its
// pictures under the system style and a dark style go to build/screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.CategoryButtons.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

using namespace vcl;

namespace {

// A WindowProc replacement that logs what passes and can swallow one message kind.
struct LoggingHook {
    TControl* Control;
    // The procedure that was in place before the hook. Messages are passed on to it, and the
    // destructor puts it back.
    TWndMethod Old;
    std::vector<String>* Log;
    // Zero is the number of WM_NULL, so by default the messages that matter here all get through.
    UINT Swallow = 0;
    std::vector<UINT> Seen;
    // The installed procedure captures this, so the hook must stay at the same address while it is
    // in place: don't copy it or keep it in a container that moves its elements. Old is read
    // before SetWindowProc replaces it.
    LoggingHook(TControl* C, std::vector<String>* ALog) : Control(C), Old(C->WindowProc()), Log(ALog) {
        C->SetWindowProc([this](TMessage& M) {
            // Recorded before the swallow test, so Saw also reports messages that never reached
            // the control.
            Seen.push_back(M.Msg);
            if (M.Msg == Swallow) return;
            const bool Logged = M.Msg == WM_CHAR || M.Msg == WM_LBUTTONUP;
            // The pair of entries brackets the call to Old. Whatever the control's own handlers
            // log in between is thereby shown to have run during that message.
            if (Logged) Log->push_back("before " + IntToStr(M.Msg));
            Old(M);
            if (Logged) Log->push_back("after " + IntToStr(M.Msg));
        });
    }
    // The control must still exist here, so a hook has to be declared after the Gallery it watches
    // and is then destroyed first.
    ~LoggingHook() { Control->SetWindowProc(Old); }
    bool Saw(UINT Msg) const { return std::find(Seen.begin(), Seen.end(), Msg) != Seen.end(); }
};

template <typename T>
T* Place(TWinControl* Parent, int X, int Y, int W, int H) {
    // The new control gets the same owner as its parent, or the parent itself if that has none.
    // The gallery's form has no owner, so it owns the controls placed on it, and also the radio
    // buttons whose parent is the group box.
    auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
    C->SetParent(Parent);
    C->SetBounds(X, Y, W, H);
    return C;
}

// Only the position is set; unlike Place, this leaves the label's width and height to the label.
TLabel* LabelAt(TWinControl* Parent, int X, int Y, const String& Caption) {
    auto* L = new TLabel(Parent->Owner() ? Parent->Owner() : Parent);
    L->SetParent(Parent);
    L->SetLeft(X);
    L->SetTop(Y);
    L->SetCaption(Caption);
    return L;
}

// Every control of the platform on one dialog.
struct Gallery {
    // Owns the window and, as their owner, the controls below; the plain pointers are valid only
    // while it lives.
    std::unique_ptr<TForm> Form;
    TEdit* Name = nullptr;
    TEdit* Password = nullptr;
    TComboBox* Colour = nullptr;
    TComboBox* City = nullptr;
    TCheckBox* Remember = nullptr;
    std::vector<TRadioButton*> Sizes;
    TMemo* Notes = nullptr;
    TDateTimePicker* Day = nullptr;
    TScrollBar* Volume = nullptr;
    THeaderControl* Header = nullptr;
    TPageControl* Pages = nullptr;
    TProgressBar* Marquee = nullptr;
    TCategoryButtons* Navigation = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TButton* Elevate = nullptr;
    TTimer* Timer = nullptr;
    TIcon Icon;

    // The fields are null until the three build steps have run. The order in which the controls
    // are made also matters: the first test presses Tab and expects to go from the name to the
    // password and on to the colour.
    Gallery() : Form(std::make_unique<TForm>(nullptr)) {
        Form->SetCaption("Control gallery");
        Form->SetBorderStyle(bsDialog);
        Form->SetClientWidth(640);
        Form->SetClientHeight(420);
        Form->Font()->SetName("Tahoma");
        // A negative height is the height of the characters themselves, here 11 pixels, without
        // the internal leading.
        Form->Font()->SetHeight(-11);
        BuildLeftColumn();
        BuildRightColumn();
        BuildButtons();
    }

    void BuildLeftColumn() {
        TForm* F = Form.get();
        TLabel* NameLabel = LabelAt(F, 12, 14, "&Name:");
        Name = Place<TEdit>(F, 90, 10, 180, 23);
        Name->SetTextHint("Your name");
        // Links the label's accelerator to the edit: Alt+N moves the focus to Name.
        NameLabel->SetFocusControl(Name);
        LabelAt(F, 12, 44, "Password:");
        Password = Place<TEdit>(F, 90, 40, 180, 23);
        // The character only changes what is drawn; Text still returns what was typed.
        Password->SetPasswordChar(u'*');
        LabelAt(F, 12, 74, "Colour:");
        Colour = Place<TComboBox>(F, 90, 70, 180, 23);
        Colour->SetStyle(csDropDownList);
        Colour->Items()->SetText("Red\r\nGreen\r\nBlue\r\n");
        // Starting at Red, index 0, two presses of the Down key lead to Blue at index 2, as the
        // first test expects.
        Colour->SetItemIndex(0);
        LabelAt(F, 12, 104, "City:");
        City = Place<TComboBox>(F, 90, 100, 180, 23);
        City->Items()->SetText("Lisbon\r\nOslo\r\nQuito\r\n");
        // This box keeps the default style, so its text can be edited freely and need not be one
        // of the items.
        City->SetText("Oslo");
        Remember = Place<TCheckBox>(F, 12, 132, 180, 19);
        Remember->SetCaption("&Remember me");
        auto* Group = Place<TGroupBox>(F, 12, 156, 258, 72);
        Group->SetCaption("Size");
        for (int I = 0; I < 3; ++I) {
            // Positions count from the group box, not the form: the buttons start at 12, 92 and
            // 172, and a width of 76 leaves 4 pixels between them. Sharing one parent is also what
            // makes them exclude each other.
            auto* R = Place<TRadioButton>(Group, 12 + I * 80, 30, 76, 19);
            R->SetCaption(I == 0 ? "Small" : I == 1 ? "Medium" : "Large");
            Sizes.push_back(R);
        }
        // Medium starts out checked, so that a later click on Large can be seen to clear it.
        Sizes[1]->SetChecked(true);
        Notes = Place<TMemo>(F, 12, 236, 258, 80);
        Notes->SetScrollBars(ssVertical);
        Notes->Lines()->Add("A memo with lines");
        Notes->Lines()->Add("kept in step with its text.");
        Day = Place<TDateTimePicker>(F, 12, 326, 130, 23);
        // A fixed date, so the saved pictures do not change from one day to the next.
        Day->SetDate(EncodeDate(2026, 12, 20));
        Volume = Place<TScrollBar>(F, 150, 329, 120, 17);
        Volume->SetPosition(40);
    }

    void BuildRightColumn() {
        TForm* F = Form.get();
        Header = Place<THeaderControl>(F, 290, 10, 338, 22);
        // A header control aligns itself to the top of its parent by default, which overrides the
        // bounds given to Place. They are therefore set again once the alignment is off.
        Header->SetAlign(alNone);
        Header->SetBounds(290, 10, 338, 22);
        for (const char* T : {"Name", "Size", "Modified"}) {
            THeaderSection* S = Header->Sections()->Add();
            S->SetText(T);
            S->SetWidth(110);
        }
        // Index 1 is the second section, Size.
        Header->Sections()->Items(1)->SetAlignment(taRightJustify);
        Pages = Place<TPageControl>(F, 290, 40, 338, 150);
        auto* General = new TTabSheet(F);
        // A sheet joins the control through SetPageControl, not through SetParent as the other
        // controls do.
        General->SetPageControl(Pages);
        General->SetCaption("General");
        auto* Extra = new TTabSheet(F);
        Extra->SetPageControl(Pages);
        Extra->SetCaption("Extra");
        LabelAt(General, 10, 10, "Progress in three states:");
        const TProgressBarState States[] = {pbsNormal, pbsError, pbsPaused};
        for (int I = 0; I < 3; ++I) {
            // The bars stand at 32, 56 and 80 with positions 30, 55 and 80, one for each state in
            // the table.
            auto* Bar = Place<TProgressBar>(General, 10, 32 + I * 24, 310, 17);
            Bar->SetPosition(30 + I * 25);
            Bar->SetState(States[I]);
        }
        Navigation = Place<TCategoryButtons>(F, 290, 198, 162, 180);
        Navigation->SetBorderStyle(bsNone);
        Navigation->SetButtonHeight(22);
        Navigation->SetButtonOptions({boFullSize, boShowCaptions, boBoldCaptions, boGradientFill});
        Navigation->SetRegularButtonColor(0xF0F0F0);
        Navigation->SetSelectedButtonColor(clGradientInactiveCaption);
        Navigation->SetBackgroundGradientColor(clSilver);
        const struct { const char* Caption; TColor Color, Gradient; std::vector<const char*> Items; } Categories[] = {
            {"Core Features", clSkyBlue, clNone, {"Task Dialog", "Input Dialog"}},
            {"Fluent Interface", clMoneyGreen, clNone, {"Simple Messages", "Task Builder"}},
            {"Advanced", clCream, clNone, {"HTML Templates"}}};
        for (const auto& C : Categories) {
            TButtonCategory* Cat = Navigation->Categories()->Add();
            Cat->SetCaption(C.Caption);
            Cat->SetColor(C.Color);
            Cat->SetGradientColor(C.Gradient);
            for (const char* I : C.Items) Cat->Items()->Add()->SetCaption(I);
        }
        // Selects "Task Dialog", the first item of the first category; the categories have to be
        // filled before this.
        Navigation->SetSelectedItem(Navigation->Categories()->Items(0)->Items()->Items(0));
        auto* Panel = Place<TPanel>(F, 462, 198, 166, 60);
        Panel->SetCaption("A panel");
        Panel->SetBevelInner(bvLowered);
        Panel->SetBevelWidth(1);
        Panel->SetBorderWidth(2);
        auto* Rule = Place<TBevel>(F, 462, 268, 166, 2);
        Rule->SetShape(bsTopLine);
        auto* Image = new TImage(F);
        Image->SetParent(F);
        Image->SetBounds(462, 280, 32, 32);
        Icon.SetHandle(LoadStockIcon(siInformation, 32));
        Image->Picture()->SetIcon(&Icon);
        LabelAt(F, 502, 288, "An image");
        Marquee = Place<TProgressBar>(F, 462, 326, 166, 17);
        Marquee->SetStyle(pbstMarquee);
        // The timer has no handler yet. A test that wants to count ticks sets OnTimer itself.
        Timer = new TTimer(F);
        Timer->SetInterval(50);
    }

    void BuildButtons() {
        TForm* F = Form.get();
        Elevate = Place<TButton>(F, 290, 384, 110, 25);
        Elevate->SetCaption("&Install...");
        // This button gets no modal result, so clicking it leaves the dialog open.
        Elevate->SetElevationRequired(true);
        Ok = Place<TButton>(F, 462, 384, 80, 25);
        Ok->SetCaption("OK");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = Place<TButton>(F, 548, 384, 80, 25);
        Cancel->SetCaption("Cancel");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
    }
};

class GalleryTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so a dark style set halfway through does
    // not reach the next test.
    void TearDown() override { TStyleManager::SetStyle(TStyleManager::SystemStyleName); }
};

} // namespace

// The callback plays the user inside the modal loop: it types, copies, tabs, clicks, switches
// styles and finally presses Enter. The values are checked again after ShowModal has returned,
// when the dialog is closed but its controls still exist.
TEST_F(GalleryTest, AUserFillsTheFormAndConfirmsWithEnter) {
    Gallery G;
    std::vector<String> Log;
    int Ticks = 0;
    G.Timer->SetOnTimer([&](TObject*) { ++Ticks; });
    G.Name->SetOnChange([&](TObject*) { Log.push_back("change"); });
    G.Name->SetOnKeyPress([&](TObject*, WideChar&) { Log.push_back("keypress"); });
    int Installs = 0;
    G.Elevate->SetOnClick([&](TObject*) {
        ++Installs;
        Log.push_back("click");
    });
    // Declared after G and Log, the hooks are destroyed before both and can still restore the
    // controls' procedures.
    LoggingHook EditHook(G.Name, &Log), ButtonHook(G.Elevate, &Log);

    vexa_test::WhenModal([&](TCustomForm* Form) {
        // Alt+N (the label's accelerator) focuses the name edit.
        vexa_test::PressKey('N', {ssAlt});
        EXPECT_TRUE(G.Name->Focused());
        // Drops what Alt+N may have logged, so that entry 0 belongs to the first typed letter.
        Log.clear();
        vexa_test::TypeText("Ada");
        EXPECT_EQ(G.Name->Text(), "Ada");
        // The control's own handling of the character, the edit's text change
        // included, runs inside the hook's call.
        ASSERT_GE(Log.size(), 4u);
        EXPECT_EQ(Log[0], "before " + IntToStr(WM_CHAR));
        EXPECT_EQ(Log[1], "keypress");
        EXPECT_EQ(Log[2], "change");
        EXPECT_EQ(Log[3], "after " + IntToStr(WM_CHAR));
        // One change for each of the three letters of "Ada".
        EXPECT_EQ(std::count(Log.begin(), Log.end(), String("change")), 3);

        // Copy the name and paste it at its end.
        vexa_test::PressKey('A', {ssCtrl});
        vexa_test::PressKey('C', {ssCtrl});
        EXPECT_EQ(vexa_test::ClipboardText(), "Ada");
        // End drops the selection made by Ctrl+A. Without it the paste would replace the selected
        // text and leave "Ada" instead of "AdaAda".
        vexa_test::PressKey(VK_END);
        vexa_test::PressKey('V', {ssCtrl});
        EXPECT_EQ(G.Name->Text(), "AdaAda");

        // A hook that swallows the characters keeps them from the edit.
        EditHook.Swallow = WM_CHAR;
        vexa_test::TypeText("x");
        EXPECT_EQ(G.Name->Text(), "AdaAda");
        EditHook.Swallow = 0;

        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(G.Password->Focused());
        vexa_test::TypeText("secret");
        vexa_test::PressKey(VK_TAB);
        EXPECT_TRUE(G.Colour->Focused());
        vexa_test::PressKey(VK_DOWN);
        vexa_test::PressKey(VK_DOWN);
        EXPECT_EQ(G.Colour->Text(), "Blue");
        G.Colour->SetDroppedDown(true);
        EXPECT_TRUE(G.Colour->DroppedDown());
        G.Colour->SetDroppedDown(false);

        G.City->SetFocus();
        // With all of "Oslo" selected, typing replaces it. "Rome" is not among the items, so the
        // index becomes -1.
        G.City->SelectAll();
        vexa_test::TypeText("Rome");
        EXPECT_EQ(G.City->Text(), "Rome");
        EXPECT_EQ(G.City->ItemIndex(), -1);

        vexa_test::Click(G.Remember);
        vexa_test::Click(G.Sizes[2]);
        G.Pages->SetActivePageIndex(0);

        // The button's hook sees the release and can keep the click from happening.
        ButtonHook.Swallow = WM_LBUTTONUP;
        // The button gets the press but not the release, and the click is made only on the
        // release, so Installs stays 0.
        vexa_test::Click(G.Elevate);
        EXPECT_EQ(Installs, 0);
        ButtonHook.Swallow = 0;
        Log.clear();
        vexa_test::Click(G.Elevate);
        EXPECT_EQ(Installs, 1);
        // The click happens inside the hook's call for the release.
        ASSERT_EQ(Log.size(), 3u);
        EXPECT_EQ(Log[0], "before " + IntToStr(WM_LBUTTONUP));
        EXPECT_EQ(Log[1], "click");
        EXPECT_EQ(Log[2], "after " + IntToStr(WM_LBUTTONUP));
        EXPECT_EQ(Form->ModalResult(), mrNone);   // the button has no modal result

        // Gives the 50 ms timer and the marquee time to move on; the checks after the loop need at
        // least one tick and an offset above zero.
        vexa_test::ProcessEvents(120);
        vexa_test::SaveSnapshot(Form, "gallery-windows");
        TStyleManager::SetStyle("Carbon");
        vexa_test::ProcessEvents(20);
        vexa_test::SaveSnapshot(Form, "gallery-carbon");
        TStyleManager::SetStyle("Windows");

        // Enter would press a focused button. From an edit it goes to the default button, OK,
        // which closes the dialog with mrOk.
        G.Name->SetFocus();
        vexa_test::PressKey(VK_RETURN);   // the default button closes the dialog
    });
    EXPECT_EQ(G.Form->ShowModal(), mrOk);

    EXPECT_EQ(G.Name->Text(), "AdaAda");
    EXPECT_EQ(G.Password->Text(), "secret");
    EXPECT_EQ(G.Colour->ItemIndex(), 2);
    EXPECT_TRUE(G.Remember->Checked());
    EXPECT_TRUE(G.Sizes[2]->Checked());
    EXPECT_FALSE(G.Sizes[1]->Checked());
    EXPECT_EQ(G.Notes->Lines()->Count(), 2);
    EXPECT_GE(Ticks, 1);   // the timer ticked inside the modal loop
    EXPECT_GT(G.Marquee->MarqueeOffset(), 0);
    EXPECT_TRUE(EditHook.Saw(WM_KEYDOWN));
    EXPECT_TRUE(EditHook.Saw(WM_PAINT) || EditHook.Saw(WM_LBUTTONDOWN) || EditHook.Saw(WM_SETFOCUS));
    EXPECT_TRUE(ButtonHook.Saw(WM_LBUTTONDOWN));
}

// Rendered at device pixel ratios 1, 1.5 and 2 the gallery keeps its layout, and at 2
// its text, lines and glyphs are drawn with the finer pixels.
TEST_F(GalleryTest, RendersAtEveryDevicePixelRatioWithTheSameLayout) {
    Gallery G;
    vexa_test::WhenModal([&](TCustomForm* Form) {
        vexa_test::ProcessEvents(20);
        // The layout before any rendering is the reference; drawing at a ratio must not move or
        // resize a control.
        const std::vector<vexa_test::PlacedControl> Layout1 = vexa_test::LayoutOf(Form);
        for (double Ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(Ratio);
            TBitmap Picture;
            Picture.SetDevicePixelRatio(Ratio);
            vexa_test::RenderControl(Form, Picture);
            // Width and Height of the picture count in the form's units, so they equal the form's
            // size at each ratio and do not double at 2.
            EXPECT_EQ(Picture.Width(), Form->Width());
            EXPECT_EQ(Picture.Height(), Form->Height());
            EXPECT_EQ(vexa_test::LayoutOf(Form), Layout1);
            if (Ratio == 2.0) EXPECT_GT(vexa_test::SplitBlocks(Picture), 3000);
        }
        vexa_test::SaveSnapshot(Form, "gallery-windows-2x", 2.0);
        // Nothing else ends this loop, so the callback has to set a result itself.
        Form->SetModalResult(mrCancel);
    });
    G.Form->ShowModal();
}

// The memo takes typed text first and then the date picker gets the focus. Esc pressed there must
// still reach the button marked as cancel and end the dialog with mrCancel.
TEST_F(GalleryTest, EscapeCancelsWhereverTheFocusIs) {
    Gallery G;
    vexa_test::WhenModal([&](TCustomForm*) {
        G.Notes->SetFocus();
        vexa_test::TypeText("more");
        G.Day->SetFocus();
        vexa_test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(G.Form->ShowModal(), mrCancel);
}
