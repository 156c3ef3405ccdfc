// The markup templates page: a password pair with a strength bar, dates behind check
// boxes, radio buttons that fill a memo, and pictures that are links.
#include "ufraDialogHTMLTemplates.h"

#include <iterator>

#include "Vexa.Dialogs.Ctrls.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

// Runs one reusable input dialog with four pieces of markup and ties the controls created from
// that markup to handlers of the page. A button handler passes its markup to RunTemplate, which
// executes the dialog. While it runs, VexaInputDialog1TemplateControlCreated sorts the new
// controls by class, hooks their events and remembers the ones other handlers need. Those pointers
// are dropped when the run ends, whereas the typed passwords stay in FPsw1 and FPsw2 for the
// comparison that follows.
const char* const PasswordTemplate =
    "<font size=+1><b>Please enter new password</b></font><br><br>"
    "Please type new password <IND width=\"180\" pos=\"abs\">"
    "<control vclclass=\"TEdit\" PasswordChar=\"*\" width=100 height=18 tag=1><br><br>"
    "Retype password <IND width=\"180\" pos=\"abs\">"
    "<control vclclass=\"TEdit\" PasswordChar=\"*\" width=100 height=18><br><br>"
    "Password strength<br><br>"
    "<control vclclass=\"TProgressBar\" width=280 height=18 min=0 max=16><br><br><br>";

const char* const DatesTemplate =
    "<font size=+1><b>Please choose dates</b></font><br><br>"
    "<control vclclass=\"TCheckBox\" width=18 height=18> Date one <IND width=\"100\" pos=\"abs\">"
    "<control vclclass=\"TDateTimePicker\" width=100 height=18><br><br>"
    "<control vclclass=\"TCheckBox\" width=18 height=18> Date two <IND width=\"100\" pos=\"abs\">"
    "<control vclclass=\"TDateTimePicker\" width=100 height=18><br><br>";

// Each tag is an index into MemoTexts, so the tags 0 to 2 and the order of that array must change
// together.
const char* const RadioTemplate =
    "<font size=+1><b>Please choose text to translate</b></font><br><br>"
    "1 <control vclclass=\"TRadioButton\" width=18 height=18 tag=0><IND width=\"40\" pos=\"abs\">"
    "2 <control vclclass=\"TRadioButton\" width=18 height=18 tag=1><IND width=\"80\" pos=\"abs\">"
    "3 <control vclclass=\"TRadioButton\" width=18 height=18 tag=2><br><br>"
    "<control vclclass=\"TMemo\" width=280 height=60>";

// The image indexes count from 0 and the hrefs from 1, so a click on the picture index:0 reports
// link 1.
const char* const PicturesTemplate =
    "<font size=+1><b>Please choose picture</b></font><br><br>"
    "<a href=\"1\"><img src=\"index:0\"></a>&nbsp;"
    "<a href=\"2\"><img src=\"index:1\"></a>&nbsp;"
    "<a href=\"3\"><img src=\"index:2\"></a><br><br><br>";

// The memo texts of the radio-button template, by the radio button's Tag.
const char* const MemoTexts[] = {
    "There are better ways, of course, to refresh a user's session from Cookie information",
    "I would like the tokens to be one-time use",
    "Vexa Parlura is a good choice!",
};

// DrawPictures repeats this size in its figures: the ground polygon ends at x 51 and y 38. A new
// size needs new polygon points and sun positions as well.
constexpr int PictureWidth = 51;
constexpr int PictureHeight = 38;

} // namespace

TFrameHtmlTemplates::TFrameHtmlTemplates(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameHtmlTemplates", 342, 312);
    using F = TFrameHtmlTemplates;
    btnPassword = AddPageButton(this, this, "btnPassword", "Password template dialog", Bounds(32, 16, 233, 49),
                                BindEvent(this, &F::btnPasswordClick));
    btnDateTime = AddPageButton(this, this, "btnDateTime", "Checkboxed datetime picker dialog",
                                Bounds(32, 88, 233, 49), BindEvent(this, &F::btnDateTimeClick));
    btnRadioButtons = AddPageButton(this, this, "btnRadioButtons", "Radiobuttons with memo dialog",
                                    Bounds(32, 160, 233, 49), BindEvent(this, &F::btnRadioButtonsClick));
    btnPictureLinks = AddPageButton(this, this, "btnPictureLinks", "Picture links", Bounds(32, 232, 233, 49),
                                    BindEvent(this, &F::btnPictureLinksClick));
    // The dialog may be set up before ImageList1 exists, because the list is read only in
    // VexaInputDialog1DialogConstructed, once a dialog is being run.
    CreateDialog();
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetSize(PictureWidth, PictureHeight);
    // Needs the list created and sized first, since it adds the pictures to ImageList1 directly.
    DrawPictures();
}

void TFrameHtmlTemplates::CreateDialog() {
    // One dialog serves all four buttons, so whatever is set here holds for every run and only the
    // markup is replaced in between.
    VexaInputDialog1 = new TVexaInputDialog(this);
    VexaInputDialog1->SetName("VexaInputDialog1");
    VexaInputDialog1->SetInputType(itTemplate);
    VexaInputDialog1->SetCaption("HTML Template Sample Dialog");
    VexaInputDialog1->SetTitle("You can use all power of html templates with embedded controls");
    VexaInputDialog1->SetOnTemplateControlCreated(BindEvent(this, &TFrameHtmlTemplates::VexaInputDialog1TemplateControlCreated));
    VexaInputDialog1->SetOnDialogConstructed(BindEvent(this, &TFrameHtmlTemplates::VexaInputDialog1DialogConstructed));
    VexaInputDialog1->SetOnHyperlinkClick(BindEvent(this, &TFrameHtmlTemplates::VexaInputDialog1HyperlinkClick));
}

// Three small landscapes of our own: a sunrise over the sea, green hills, a night sky.
void TFrameHtmlTemplates::DrawPictures() {
    struct TScene {
        // TColor keeps red in its lowest byte, so the sun colour 0x40D0FF is red FF, green D0 and
        // blue 40, a yellow.
        TColor SkyTop, SkyBottom, Ground, Sun;
        int SunX, SunY, SunR;
    };
    const TScene Scenes[] = {
        {0x5A7FE8, 0xB8E0FF, 0xA0602A, 0x40D0FF, 25, 24, 8},
        {0xF0C080, 0xFFF0D8, 0x3A9A4A, 0x30E0FF, 38, 10, 5},
        {0x401810, 0x905030, 0x302018, 0xE0F0F8, 12, 9, 4},
    };
    for (const TScene& S : Scenes) {
        TBitmap Picture;
        Picture.SetSize(PictureWidth, PictureHeight);
        TCanvas* C = Picture.Canvas();
        C->GradientFill(Rect(0, 0, PictureWidth, PictureHeight), S.SkyTop, S.SkyBottom, true);
        // Without a pen the shapes get no outline and show just their brush colour.
        C->Pen()->SetStyle(psClear);
        C->Brush()->SetColor(S.Sun);
        // The circle is given by its bounding box: centre 25, 24 with radius 8 becomes 17, 16 to
        // 33, 32.
        C->Ellipse(S.SunX - S.SunR, S.SunY - S.SunR, S.SunX + S.SunR, S.SunY + S.SunR);
        C->Brush()->SetColor(S.Ground);
        // Drawn after the sun so that the land covers it. In the first scene the ground starts at
        // about y 26 below the sun's centre, which hides the lower part of the disc and makes it a
        // sunrise.
        C->Polygon({{0, 28}, {14, 22}, {28, 27}, {40, 21}, {51, 25}, {51, 38}, {0, 38}});
        // The order of these calls fixes the image indexes used by PicturesTemplate: the first
        // scene becomes index:0.
        ImageList1->Add(&Picture, nullptr);
    }
}

TModalResult TFrameHtmlTemplates::RunTemplate(const String& Html) {
    VexaInputDialog1->SetTemplateHtml(Html);
    // A destructor does the clearing so that it happens on every way out, also when Execute
    // throws. The result of Execute is obtained before it runs.
    struct TForget {
        TFrameHtmlTemplates* Page;
        ~TForget() {
            Page->FProgressBar = nullptr;
            Page->FPasswordEdit = nullptr;
            Page->FMemo = nullptr;
        }
    } Forget{this};
    return VexaInputDialog1->Execute();
}

void TFrameHtmlTemplates::btnPasswordClick(TObject*) {
    // Until the two entries match, OK shows the mismatch and asks again; Cancel ends it.
    for (;;) {
        // Every run's edits start empty, and so do the entries compared after it: a
        // field left untouched must not match what it held in the run before.
        FPsw1.clear();
        FPsw2.clear();
        // Execute has returned by now and PasswordChange has filled both strings during the run.
        // Anything but OK ends the loop without a comparison, and two entries left empty count as
        // equal.
        if (RunTemplate(PasswordTemplate) != mrOk || FPsw1 == FPsw2) break;
        TVexaDialogs::ShowMessage("Passwords do not match! Try again.");
    }
}

void TFrameHtmlTemplates::btnDateTimeClick(TObject*) { RunTemplate(DatesTemplate); }
void TFrameHtmlTemplates::btnRadioButtonsClick(TObject*) { RunTemplate(RadioTemplate); }
void TFrameHtmlTemplates::btnPictureLinksClick(TObject*) { RunTemplate(PicturesTemplate); }

void TFrameHtmlTemplates::VexaInputDialog1DialogConstructed(TObject*) {
    // The panel is reached through the dialog once that is constructed. A control of another class
    // is left alone, and the list is attached for all templates although only PicturesTemplate
    // shows images.
    if (auto* Panel = dynamic_cast<TVexaCustomHTMLPanel*>(VexaInputDialog1->Control())) Panel->SetImageList(ImageList1);
}

void TFrameHtmlTemplates::VexaInputDialog1TemplateControlCreated(TObject*, TControl* aControl) {
    if (auto* Memo = dynamic_cast<TMemo*>(aControl)) {
        FMemo = Memo;
    } else if (auto* Edit = dynamic_cast<TEdit*>(aControl)) {
        // Every TEdit of a template is treated as a password field. A further edit added to the
        // markup would be masked too and, unless its tag is 1, would write to FPsw2.
        Edit->SetPasswordChar('*');
        Edit->SetOnChange(BindEvent(this, &TFrameHtmlTemplates::PasswordChange));
        if (Edit->Tag() == 1) FPasswordEdit = Edit;
    } else if (auto* Bar = dynamic_cast<TProgressBar*>(aControl)) {
        FProgressBar = Bar;
    } else if (auto* Radio = dynamic_cast<TRadioButton*>(aControl)) {
        Radio->SetOnClick(BindEvent(this, &TFrameHtmlTemplates::RadioButtonClick));
    }
}

void TFrameHtmlTemplates::PasswordChange(TObject* Sender) {
    auto* Edit = dynamic_cast<TEdit*>(Sender);
    if (!Edit) return;
    if (Edit == FPasswordEdit) {
        FPsw1 = Edit->Text();
        // The bar shows nothing but the length of the first entry: five letters give position 5 on
        // the template's scale of 0 to 16.
        if (FProgressBar) FProgressBar->SetPosition(static_cast<int>(Utf8Length(FPsw1)));
    } else {
        FPsw2 = Edit->Text();
    }
}

void TFrameHtmlTemplates::RadioButtonClick(TObject* Sender) {
    auto* Radio = dynamic_cast<TRadioButton*>(Sender);
    // The memo comes last in the markup, so FMemo can still be null while the radio buttons
    // already exist; such a click is ignored.
    if (!Radio || !FMemo) return;
    const intptr_t Tag = Radio->Tag();
    // The size is cast to a signed type to match Tag. Tags 0, 1 and 2 pick a text, and any other
    // value leaves the memo as it is.
    if (Tag >= 0 && Tag < static_cast<intptr_t>(std::size(MemoTexts))) FMemo->SetText(MemoTexts[Tag]);
}

void TFrameHtmlTemplates::VexaInputDialog1HyperlinkClick(TObject*, const String& URL) {
    LogMessage("You clicked link " + URL);
}
