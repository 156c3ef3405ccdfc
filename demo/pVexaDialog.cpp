// Program start of the demonstration program. Until the demonstration's own main
// window and pages exist, a placeholder window shows a task dialog at work.
#include <memory>

#include "Vcl.Forms.h"
#include "Vexa.Dialogs.h"
#include "Vexa.HTML.h"
#include "Vexa.Version.h"

using namespace vcl;

namespace {

// The window's heading: text painted on the control's own canvas.
class TBanner : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        const TRect R = ClientRect();
        C->GradientFill(R, static_cast<TColor>(0x7A3D12), static_cast<TColor>(0xC88A2B), false);
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetName("Segoe UI");
        C->Font()->SetHeight(-28);
        C->Font()->SetColor(clWhite);
        TRect Title = Rect(24, 0, R.Right, R.Bottom - 18);
        C->DrawText("Vexa Parlura demo", Title, DT_SINGLELINE | DT_VCENTER);
        C->Font()->SetHeight(-13);
        TRect Sub = Rect(26, R.Bottom - 34, R.Right, R.Bottom - 8);
        C->DrawText(String("Modern dialogs for desktop programs \xE2\x80\x94 version ") + vexa::VersionString(), Sub,
                    DT_SINGLELINE | DT_VCENTER);
    }
};

// A flat push button drawn on its own canvas; Enter presses it when it has the focus.
class TDemoButton : public TCustomControl {
public:
    explicit TDemoButton(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

protected:
    void Paint() override {
        TCanvas* C = Canvas();
        const TRect R = ClientRect();
        C->Brush()->SetColor(FHot ? static_cast<TColor>(0xF7E4CC) : static_cast<TColor>(0xF0F0F0));
        C->Pen()->SetColor(Focused() ? static_cast<TColor>(0xD77800) : static_cast<TColor>(0xADADAD));
        C->Rectangle(R);
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetName("Segoe UI");
        C->Font()->SetHeight(-12);
        C->Font()->SetColor(clBtnText);
        TRect T = R;
        C->DrawText(Caption(), T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    void CMMouseEnter(TMessage& Message) override { FHot = true; Invalidate(); TCustomControl::CMMouseEnter(Message); }
    void CMMouseLeave(TMessage& Message) override { FHot = false; Invalidate(); TCustomControl::CMMouseLeave(Message); }
    void WMLButtonDown(TMessage& Message) override {
        if (CanFocus()) SetFocus();
        TCustomControl::WMLButtonDown(Message);
    }
    void CMDialogKey(TMessage& Message) override {
        if (Message.WParam == VK_RETURN && Focused()) {
            Click();
            Message.Result = 1;
        }
    }
    void CMEnter(TMessage& Message) override { Invalidate(); TCustomControl::CMEnter(Message); }
    void CMExit(TMessage& Message) override { Invalidate(); TCustomControl::CMExit(Message); }

private:
    bool FHot = false;
};

// A task dialog with command links, a verification box, expandable information and a
// footer; its result is shown in a message box.
void ShowSampleTaskDialog(TForm* Main) {
    vexa::TVexaTaskDialog Dialog(nullptr);
    Dialog.SetCaption("Vexa Parlura demo");
    Dialog.SetTitle("How do you want to save the report?");
    Dialog.SetText("The report has <b>42 pages</b>. Read <a href=\"https://example.org/vexa\">about the formats</a> "
                   "before you choose.");
    Dialog.SetMainIcon(vexa::tdiQuestion);
    Dialog.SetFlags({vexa::tdfUseCommandLinks, vexa::tdfAllowDialogCancellation});
    Dialog.SetButtons({vexa::tcbCancel});
    auto AddLink = [&](const char* Caption, const char* Hint, int Result, bool Shield) {
        auto* Item = Dialog.CustomButtons()->Add();
        Item->SetCaption(Caption);
        Item->SetCommandLinkHint(Hint);
        Item->SetModalResult(Result);
        Item->SetElevationRequired(Shield);
    };
    AddLink("Save as PDF", "Keeps the layout exactly as printed.", 100, false);
    AddLink("Save as a web page", "Opens in every browser and reflows on small screens.", 101, false);
    AddLink("Save for all users", "Writes into the shared folder; needs administrator rights.", 102, true);
    Dialog.SetVerificationText("Always use this format");
    Dialog.SetExpandedInformation("PDF files embed their fonts. Web pages link to their pictures.");
    Dialog.SetFooterIcon(vexa::tdiInformation);
    Dialog.SetFooterText("You can change the format later in <i>Settings</i>.");
    Dialog.SetOnHyperlinkClick([](TObject*, const String& URL) { vexa::TVexaHTMLRender::RunURL(URL); });
    const TModalResult Result = Dialog.Execute();
    const String Choice = Dialog.Clicked() ? Dialog.Clicked()->Caption() : String("Cancel");
    MessageBox(Main->Handle(), "The dialog returned " + IntToStr(Result) + " (" + Choice + ").",
               "Vexa Parlura demo", MB_OK | MB_ICONINFORMATION);
}

} // namespace

int main() {
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    ReportMemoryLeaksOnShutdown = true;
    Application->SetTitle("Vexa Parlura demo");

    TForm* Main = nullptr;
    Application->CreateForm(Main);
    Main->SetCaption("Vexa Parlura demo");
    Main->SetPosition(poScreenCenter);
    Main->SetClientWidth(900);
    Main->SetClientHeight(600);
    Main->SetColor(clWindow);

    auto* Banner = new TBanner(Main);
    Banner->SetHeight(110);
    Banner->SetParent(Main);
    Banner->SetAlign(alTop);

    auto* Button = new TDemoButton(Main);
    Button->SetCaption("Show a task dialog");
    Button->SetBounds(24, 140, 180, 30);
    Button->SetParent(Main);
    Button->SetOnClick([Main](TObject*) { ShowSampleTaskDialog(Main); });

    Application->Run();
    DoneApplication();
    return 0;
}
