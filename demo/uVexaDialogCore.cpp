// The main window: its controls, the navigation between pages, the style chooser, the
// control-under-the-mouse field and the message log.
#include "uVexaDialogCore.h"

#include <iterator>

#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Template.h"
#include "Winapi.Windows.h"
#include "ufraDialogGeneral.h"
#include "ufraDialogHTMLTemplates.h"
#include "ufraDialogInput.h"
#include "ufraDialogInputBuilder.h"
#include "ufraDialogMessage.h"
#include "ufraDialogNavigation.h"
#include "ufraDialogTaskBuilder.h"

using namespace vcl;

// Set by the form's constructor; LogMessage goes through it without a null check.
TfrmDialogsCore* frmDialogsCore = nullptr;

namespace {

struct TPageEntry {
    const char* Caption;
    TFrameClass FrameClass;
};

// Navigation item captions and the page each one shows (exact, case-sensitive).
const TPageEntry PageTable[] = {
    {"Task Dialog", FrameClassOf<TFrameGeneral>()},
    {"Input Dialog", FrameClassOf<TFrameDialogInput>()},
    {"Simple Messages", FrameClassOf<TFrameDialogMessage>()},
    {"Task Builder", FrameClassOf<TFrameTaskBuilder>()},
    {"Input Builder", FrameClassOf<TFrameInputBuilder>()},
    {"HTML Templates", FrameClassOf<TFrameHtmlTemplates>()},
    {"Navigation", FrameClassOf<TFrameNavigation>()},
};

// The result points into PageTable, so it stays valid for the whole run; null means that no page
// has this caption.
const TPageEntry* FindPage(const String& Caption) {
    for (const TPageEntry& Entry : PageTable)
        if (Caption == Entry.Caption) return &Entry;
    return nullptr;
}

// Items refers to an array that lives as long as the table only because the table is
// brace-initialised in place. Assigning a new list to it later would leave it dangling.
struct TCategoryEntry {
    const char* Caption;
    TColor Color;
    TColor GradientColor;
    std::initializer_list<const char*> Items;
};

// Each item text must equal a caption in PageTable, or clicking it does nothing. The first item of
// the first category must stay the one for TFrameGeneral, because FormCreate selects it by
// position and opens that page by class.
const TCategoryEntry NavigationCategories[] = {
    {"Core Features", clSkyBlue, clBlue, {"Task Dialog", "Input Dialog"}},
    {"Fluent Interface", clMoneyGreen, clNone, {"Simple Messages", "Task Builder", "Input Builder"}},
    {"Advanced", clCream, clNone, {"HTML Templates", "Navigation"}},
};

// Margins count in alignment only while AlignWithMargins is on, so the two are set together.
void PlaceWithMargins(TControl* Control, int Left, int Top, int Right, int Bottom) {
    Control->SetAlignWithMargins(true);
    Control->Margins()->SetBounds(Left, Top, Right, Bottom);
}

TPanel* NewPanel(TComponent* Owner, TWinControl* Parent, TAlign Align) {
    auto* Panel = new TPanel(Owner);
    Panel->SetBevelOuter(bvNone);
    Panel->SetParent(Parent);
    Panel->SetAlign(Align);
    return Panel;
}

// The documentation the links lead to: the README of this project's source tree.
String DocumentationURL(const char* Fragment) {
    // VEXA_DEMO_DOCS_DIR has to be a string literal, since it is joined to the file name at
    // compile time.
    String Path = VEXA_DEMO_DOCS_DIR "/README.md";
    String URL = "file://";
    for (char C : Path) URL += C == ' ' ? String("%20") : String(1, C);
    return URL + Fragment;
}

} // namespace

String SiteLink() {
    return "<a href=\"" + DocumentationURL("") + "\">Vexa Parlura documentation</a>";
}

String WikiLink() {
    return "<a href=\"" + DocumentationURL("#the-demonstration-program") + "\">Vexa Parlura demo guide</a>";
}

// Usable only once CreateMessageLog has made edtMessages.
void LogMessage(const String& AText) {
    frmDialogsCore->edtMessages->Lines()->Add(AText);
}

TfrmDialogsCore::TfrmDialogsCore(TComponent* AOwner) : TForm(AOwner) {
    // Set first, because DoCreate below already builds the first page, and a page that logs while
    // it is being built needs this pointer before the constructor has returned.
    frmDialogsCore = this;
    LoadProgramIcon();
    SetIcon(Application->Icon());
    SetCaption("Vexa Parlura Demo");
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    SetBorderWidth(2);
    SetClientWidth(745);
    SetClientHeight(518);
    Constraints()->SetMinHeight(560);
    Constraints()->SetMinWidth(715);
    SetPosition(poScreenCenter);
    CreateControls();
    // DoCreate fires OnCreate, so the handler must be attached before it, and the controls must
    // exist before both: FormCreate uses the navigation, the page area, the header label and the
    // style chooser.
    SetOnCreate([this](TObject* Sender) { FormCreate(Sender); });
    DoCreate();
}

void TfrmDialogsCore::CreateControls() {
    // Bottom up: the log at the very bottom, its title above it, then the navigation
    // on the left and the page area filling the rest.
    CreateMessageLog();
    pnlLeft = NewPanel(this, this, alLeft);
    pnlLeft->SetWidth(202);
    CreateNavigation();
    pnlClient = NewPanel(this, this, alClient);
    pnlClient->SetShowCaption(false);
    PlaceWithMargins(pnlClient, 3, 3, 3, 3);
    CreateHeader();
    // The keyboard starts in the navigation and goes through the page before the log,
    // whatever order the alignment needed them made in.
    pnlLeft->SetTabOrder(0);
    pnlClient->SetTabOrder(1);
    Panel1->SetTabOrder(2);
    edtMessages->SetTabOrder(3);
    // Started last, since its handler writes to Edit1. At 300 ms the field follows the pointer
    // about three times a second.
    Timer1 = new TTimer(this);
    Timer1->SetInterval(300);
    Timer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });
    Timer1->SetEnabled(true);
}

void TfrmDialogsCore::CreateMessageLog() {
    edtMessages = new TMemo(this);
    edtMessages->SetParent(this);
    edtMessages->SetAlign(alBottom);
    edtMessages->SetHeight(73);
    PlaceWithMargins(edtMessages, 5, 0, 5, 5);
    edtMessages->SetBorderStyle(bsNone);
    edtMessages->Font()->SetColor(static_cast<TColor>(0x171717));
    edtMessages->SetScrollBars(ssVertical);
    edtMessages->SetReadOnly(true);

    Panel1 = NewPanel(this, this, alBottom);
    Panel1->SetHeight(18);
    PlaceWithMargins(Panel1, 5, 5, 5, 0);
    Label1 = new TLabel(this);
    Label1->SetParent(Panel1);
    Label1->SetLeft(0);
    Label1->SetTop(3);
    Label1->SetCaption("Message log");
    Label1->Font()->SetColor(static_cast<TColor>(0x7C7C7C));
    Label1->Font()->SetStyle({fsBold});

    // The name of the control under the pointer, at the right end of the log's title
    // bar: in the header it would lie over the page's title.
    Edit1 = new TEdit(this);
    Edit1->SetParent(Panel1);
    Edit1->SetBorderStyle(bsNone);
    Edit1->SetParentColor(true);
    Edit1->SetWidth(257);
    Edit1->SetAlign(alRight);
    // Shown only until the first timer tick replaces it.
    Edit1->SetText("Edit1");
}

void TfrmDialogsCore::CreateNavigation() {
    Navigation = new TCategoryButtons(this);
    Navigation->SetParent(pnlLeft);
    Navigation->SetAlign(alClient);
    PlaceWithMargins(Navigation, 3, 3, 3, 0);
    Navigation->SetBackgroundGradientColor(clSilver);
    Navigation->SetBackgroundGradientDirection(gdVertical);
    Navigation->SetBorderStyle(bsNone);
    Navigation->SetButtonFlow(cbfVertical);
    Navigation->SetButtonOptions({boFullSize, boShowCaptions, boBoldCaptions});
    Navigation->SetRegularButtonColor(static_cast<TColor>(0xF0F0F0));
    Navigation->SetSelectedButtonColor(clGradientInactiveCaption);
    for (const TCategoryEntry& Entry : NavigationCategories) {
        TButtonCategory* Category = Navigation->Categories()->Add();
        Category->SetCaption(Entry.Caption);
        Category->SetColor(Entry.Color);
        Category->SetGradientColor(Entry.GradientColor);
        Category->SetCollapsed(false);
        for (const char* Item : Entry.Items) Category->Items()->Add()->SetCaption(Item);
    }
    Navigation->SetOnButtonClicked(
        [this](TObject* Sender, TButtonItem* Button) { NavigationButtonClicked(Sender, Button); });
}

void TfrmDialogsCore::CreateHeader() {
    pnlHeader = NewPanel(this, pnlClient, alTop);
    pnlHeader->SetHeight(39);
    pnlHeader->SetColor(clSilver);
    // With a parent background a themed panel would paint its parent's surface instead of its own
    // silver.
    pnlHeader->SetParentBackground(false);
    pnlHeader->SetShowCaption(false);

    lblDescription = new TLabel(this);
    lblDescription->SetParent(pnlHeader);
    lblDescription->SetLeft(8);
    lblDescription->SetTop(7);
    lblDescription->SetCaption("Header Description");
    lblDescription->Font()->SetColor(clWhite);
    lblDescription->Font()->SetStyle({fsBold});
    lblDescription->Font()->SetHeight(-19);

    StylesCombo = new TComboBox(this);
    StylesCombo->SetParent(pnlHeader);
    StylesCombo->SetStyle(csDropDownList);
    StylesCombo->SetWidth(145);
    StylesCombo->SetAlign(alRight);
    PlaceWithMargins(StylesCombo, 3, 10, 10, 3);
    // Stays hidden until FillStylesCombo has filled the list.
    StylesCombo->SetVisible(false);
    StylesCombo->SetOnChange([this](TObject* Sender) { StylesComboChange(Sender); });

    cbStyleElements = new TCheckBox(this);
    cbStyleElements->SetParent(pnlHeader);
    cbStyleElements->SetWidth(97);
    cbStyleElements->SetLeft(0);   // left of the style chooser
    // Right-aligned siblings are ordered by the position they have when they are aligned, so Left
    // is set before Align.
    cbStyleElements->SetAlign(alRight);
    PlaceWithMargins(cbStyleElements, 3, 3, 3, 3);
    cbStyleElements->SetCaption("Style Elements");
    cbStyleElements->SetChecked(true);
    cbStyleElements->SetVisible(false);
    // Attached after SetChecked, because a VCL check box fires OnClick when Checked changes in
    // code too; building the header thus leaves UseDialogStyleElements as it was.
    cbStyleElements->SetOnClick([this](TObject* Sender) { cbStyleElementsClick(Sender); });
}

void TfrmDialogsCore::FormCreate(TObject*) {
    // The selection comes before ShowFrame, which takes the header text from the selected item.
    Navigation->SetSelectedItem(Navigation->Categories()->Items(0)->Items()->Items(0));
    ShowFrame(FrameClassOf<TFrameGeneral>(), true);
    FillStylesCombo();
    cbStyleElements->SetVisible(true);
}

// Lists the registered styles and preselects the active one by the index that Add returned for it.
// If no name matches, ActiveIndex stays -1 and nothing is selected.
void TfrmDialogsCore::FillStylesCombo() {
    const String Active = TStyleManager::ActiveStyle()->Name();
    int ActiveIndex = -1;
    for (const String& Name : TStyleManager::StyleNames()) {
        const int Index = StylesCombo->Items()->Add(Name);
        if (Name == Active) ActiveIndex = Index;
    }
    StylesCombo->SetVisible(true);
    if (ActiveIndex >= 0) StylesCombo->SetItemIndex(ActiveIndex);
}

void TfrmDialogsCore::NavigationButtonClicked(TObject*, TButtonItem* Button) {
    if (!Button) return;
    // A caption without a page leaves the current page in place.
    if (const TPageEntry* Page = FindPage(Button->Caption())) ShowFrame(Page->FrameClass, true);
}

// Replaces the page in the client area. A request for the class already shown changes nothing, so
// clicking the current item again keeps the page's state. With ALockUpdate the form is not redrawn
// until the new page is in place, which hides the moment without a page.
void TfrmDialogsCore::ShowFrame(const TFrameClass& AFrameClass, bool ALockUpdate) {
    if (ALockUpdate) LockWindowUpdate(Handle());
    try {
        // IsInstance is a dynamic_cast and gives false for null, so the very first call builds a
        // page. A page derived from the requested class counts as already shown.
        if (!AFrameClass.IsInstance(FCurrentFrame)) {
            // The old page and every dialog it owns go before the new page is made.
            TFrame* Old = FCurrentFrame;
            // Cleared before the delete, so that CurrentFrame() cannot return a page being
            // destroyed. If Create then throws, the pointer is still null and the next call starts
            // afresh.
            FCurrentFrame = nullptr;
            delete Old;
            TFrame* Page = AFrameClass.Create(this);
            // Recorded before the page is placed: if SetParent or SetAlign throws, the next switch
            // still finds this page and deletes it.
            FCurrentFrame = Page;
            Page->SetParent(pnlClient);
            Page->SetAlign(alClient);
            if (TButtonItem* Selected = Navigation->SelectedItem()) lblDescription->SetCaption(Selected->Caption());
        }
    } catch (...) {
        // Windows keeps the window locked until LockWindowUpdate gets null, so an exception must
        // release it too, or the form would stop repainting.
        if (ALockUpdate) LockWindowUpdate(nullptr);
        throw;
    }
    if (ALockUpdate) LockWindowUpdate(nullptr);
}

void TfrmDialogsCore::StylesComboChange(TObject*) {
    const int Index = StylesCombo->ItemIndex();
    // -1 means that no style is selected.
    if (Index < 0) return;
    TStyleManager::TrySetStyle(StylesCombo->Items()->Strings(Index), true);
}

// The setting is a global of the dialog library and not part of a page, so it survives page
// changes.
void TfrmDialogsCore::cbStyleElementsClick(TObject*) {
    vexa::UseDialogStyleElements = cbStyleElements->Checked();
}

// Polls the pointer, because mouse messages go to the control under it and not to the form. What
// is shown is the class name, not the control's Name.
void TfrmDialogsCore::Timer1Timer(TObject*) {
    TPoint Pos;
    GetCursorPos(&Pos);
    TWinControl* Window = FindVCLWindow(Pos);
    if (!Window) {
        Edit1->SetText("");
        return;
    }
    // FindVCLWindow finds only windowed controls, so graphic children such as labels are looked up
    // here, disabled ones included. Over the "Message log" title Window is Panel1 and Found is
    // Label1; over bare panel Found is null and the panel itself is named.
    TControl* Found = Window->ControlAtPos(Window->ScreenToClient(Pos), true, false, false);
    Edit1->SetText((Found ? Found : Window)->ClassName());
}
