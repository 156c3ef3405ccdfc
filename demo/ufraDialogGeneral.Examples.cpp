// The task dialog page: the examples that set the dialog's properties one by one
// (buttons, command links, radio buttons, icons, footer and verification).
#include <memory>

#include "uVexaDialogCore.h"
#include "ufraDialogGeneral.h"

using namespace vcl;
using namespace vexa;

namespace {

using TDialogPtr = std::unique_ptr<TVexaTaskDialog>;

// Add creates the item inside the dialog's own collection, and the returned pointer serves for
// further setup, as with SetElevationRequired or SetEnabled; no caller here frees it. The order of
// the calls gives the items their Index. ExpandedTextButtonClick and CommandCustomButtonClick tell
// the buttons apart by that number, so swapping two calls changes what a click does.
TVexaTaskDlgButtonItem* AddCustomButton(TVexaTaskDialog* Dialog, const String& Caption, const String& Hint = {}) {
    TVexaTaskDlgButtonItem* Item = Dialog->CustomButtons()->Add();
    Item->SetCaption(Caption);
    Item->SetCommandLinkHint(Hint);
    return Item;
}

// Works like AddCustomButton but on the radio collection. It returns the item so that a caller can
// disable it or make it the default before the dialog is shown.
TVexaTaskDlgRadioButtonItem* AddRadioButton(TVexaTaskDialog* Dialog, const String& Caption) {
    TVexaTaskDlgRadioButtonItem* Item = Dialog->RadioButtons()->Add();
    Item->SetCaption(Caption);
    return Item;
}

// Adds the captions from left to right, so the first one gets Index 0. Handlers that use the Index
// as a lookup key depend on the order of this list.
void AddRadioButtons(TVexaTaskDialog* Dialog, std::initializer_list<const char*> Captions) {
    for (const char* Caption : Captions) AddRadioButton(Dialog, Caption);
}

// SetFlags replaces the whole set, so the current flags are read and written back with the new one
// added. Calling SetFlags with a single flag instead would drop whatever was set before.
void AddFlag(TVexaTaskDialog* Dialog, TVexaTaskDialogFlag Flag) { Dialog->SetFlags(Dialog->Flags() + Flag); }

// After OK: the line naming the chosen radio button, or saying none was chosen.
void LogSelectedOnOk(TVexaTaskDialog* Dialog, const String& Prefix, const String& NoneChosen) {
    // Execute returns once the dialog is closed, so everything about the dialog must be set up
    // before this call. A result other than mrOk logs nothing, even if a radio button had been
    // chosen.
    if (Dialog->Execute() != mrOk) return;
    // The selection is read after the dialog has closed, which works because the caller's
    // TDialogPtr still holds the object. With "Value B" chosen in btnRadioOnlyClick, the line
    // reads "Selected Answer: Value B".
    LogMessage(Dialog->Selected() ? Prefix + Dialog->Selected()->Caption() : NoneChosen);
}

// The two command links several examples share.
void AddTwoCommandLinks(TVexaTaskDialog* Dialog) {
    AddCustomButton(Dialog, "Command Link 1", "This is a description for command link 1");
    AddCustomButton(Dialog, "Command Link 2", "This is a description for command link 2");
}

} // namespace

void TFrameGeneral::btnSimpleClick(TObject*) {
    // This dialog stays with the page until the page goes (one more per click).
    auto* Dialog = new TVexaTaskDialog(this);
    Dialog->SetTitle("Simple TaskDialog");
    Dialog->SetCaption("Only Title and Caption property were set");
    // CreateDialog is not used here because it would also set the text, which this example leaves
    // alone. The platform mode therefore has to be set by hand, or the check box at the bottom of
    // the page would have no effect on this dialog.
    Dialog->SetPlatformMode(GetPlatformMode());
    Dialog->Execute();
}

void TFrameGeneral::btnCustomClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Custom Buttons", "Display Custom Buttons only", ""));
    // The empty set asks for no common buttons, which leaves just the two custom ones added below.
    Dialog->SetButtons({});
    AddCustomButton(Dialog.get(), "Custom Button 1");
    AddCustomButton(Dialog.get(), "Custom Button 2");
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::btnCustomCommonClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Common + Custom Buttons", "",
                                   "See below custom and common buttons (Yes + Cancel) combined."));
    // Common and custom buttons report to the same handler. DialogButtonClick tells them apart by
    // the item it receives, which is null when no custom button was involved.
    Dialog->SetButtons({tcbYes, tcbCancel});
    AddCustomButton(Dialog.get(), "I am custom");
    AddCustomButton(Dialog.get(), "I am custom, too!");
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::btnExpandedTextClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("ExpandedText Demo", "ExpandedText Options",
                                   "Click command links below to review 2 different options for expanded text"));
    Dialog->SetButtons({tcbOk});
    // This assignment sets the complete set of flags in one go, unlike AddFlag, which keeps those
    // already present. tdfUseCommandLinks turns the custom buttons below into command links.
    Dialog->SetFlags({tdfAllowDialogCancellation, tdfUseCommandLinks});
    AddCustomButton(Dialog.get(), "Show expanded text in text area");
    AddCustomButton(Dialog.get(), "Show expanded text in footer area");
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::ExpandedTextButtonClick));
    Dialog->Execute();
}

// Opens a second dialog on top of the first one, with the clicked link deciding where the expanded
// text appears. Without a custom item, as for the OK button, it returns early and leaves ACanClose
// alone, so the first dialog can close.
void TFrameGeneral::ExpandedTextButtonClick(TObject*, TModalResult, TVexaTaskDlgButtonItem* ACustomButton,
                                            bool& ACanClose) {
    if (!ACustomButton) return;
    // Keeps the first dialog open, so that the reader can come back from the detail dialog and try
    // the other link.
    ACanClose = false;
    TDialogPtr Detail(CreateDialog("ExpandedText Demo - Detail", "Expandeded text", "This is content of text area"));
    AddFlag(Detail.get(), tdfExpandedByDefault);
    // Index 1 is the second link added in btnExpandedTextClick, "Show expanded text in footer
    // area". For Index 0 the flag stays unset and the information expands in the text area.
    if (ACustomButton->Index() == 1) AddFlag(Detail.get(), tdfExpandFooterArea);
    Detail->SetExpandButtonCaption("Show Details");
    Detail->SetCollapseButtonCaption("Hide Details");
    Detail->SetExpandedInformation("Expanded information with additional link: \r\n" + WikiLink());
    Detail->SetOnHyperlinkClick(BindEvent(this, &TFrameGeneral::DialogHyperlinkClick));
    Detail->Execute();
}

void TFrameGeneral::btnFooterClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Vexa Parlura", "Footer and Verification demo", "Click on verification checkbox below"));
    Dialog->SetFooterIcon(tdiShield);
    Dialog->SetFooterText("Footer with link to " + WikiLink());
    Dialog->SetVerificationText("Click me!");
    // FooterVerificationClick answers this event by rewriting the text of the dialog while it is
    // still open, so the effect of the check box can be seen at once.
    Dialog->SetOnVerificationClick(BindEvent(this, &TFrameGeneral::FooterVerificationClick));
    Dialog->SetOnHyperlinkClick(BindEvent(this, &TFrameGeneral::DialogHyperlinkClick));
    Dialog->Execute();
}

void TFrameGeneral::btnElevationClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Elevation + Default Button demo",
                                   "This dialog demonstrates how to elevate (the second) custom buttons or how to \r\n"
                                   "set default custom button (here the third) by code",
                                   ""));
    Dialog->SetButtons({tcbOk});
    AddCustomButton(Dialog.get(), "First Custom");
    // The pointer returned by AddCustomButton is used directly here, as the second button needs no
    // further setup after this.
    AddCustomButton(Dialog.get(), "Second Custom")->SetElevationRequired(true);
    TVexaTaskDlgButtonItem* Third = AddCustomButton(Dialog.get(), "Third Custom");
    // The default is set through the collection and takes the item itself, so the button has to be
    // added first and its pointer kept.
    Dialog->CustomButtons()->SetDefault(Third);
    Dialog->Execute();
}

void TFrameGeneral::ButtonIconDemo(TObject*) {
    TDialogPtr Dialog(CreateDialog("Icons Demo", "You can choose which icon should appear next to the text", ""));
    Dialog->SetButtons({tcbOk});
    Dialog->SetFooterText("Footer Icon");
    // The position of each caption doubles as an icon value: IconRadioButtonClick casts the Index
    // of the clicked item to TVexaTaskDialogIcon. The list must therefore follow the numeric order
    // of that enumeration, and a new icon needs its caption at the matching place.
    AddRadioButtons(Dialog.get(),
                    {"tdiNone", "tdiCustom", "tdiWarning", "tdiError", "tdiInformation", "tdiShield", "tdiQuestion"});
    // Items counts from 0, so this preselects "tdiNone".
    Dialog->RadioButtons()->SetDefault(Dialog->RadioButtons()->Items(0));
    Dialog->SetOnRadioButtonClick(BindEvent(this, &TFrameGeneral::IconRadioButtonClick));
    Dialog->Execute();
}

// Applies the chosen icon to the main and the footer area of the open dialog. The dialog comes
// from Sender because the pointer in ButtonIconDemo is local to that method.
void TFrameGeneral::IconRadioButtonClick(TObject* Sender, TVexaTaskDlgRadioButtonItem* ARadioButton) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!ARadioButton || !Dialog) return;
    const int Index = ARadioButton->Index();
    // The custom choice needs a picture as well as an icon value, so both icons are loaded before
    // the value is set below. The file name has no directory and is thus looked up relative to the
    // current directory.
    if (Index == tdiCustom) {
        Dialog->CustomFooterIcon()->LoadFromFile("setup.ico");
        Dialog->CustomMainIcon()->LoadFromFile("setup.ico");
    } else {
        // Clears the pictures that an earlier choice of tdiCustom may have loaded, before one of
        // the built-in icons is selected.
        Dialog->SetCustomFooterIcon(nullptr);
        Dialog->SetCustomMainIcon(nullptr);
    }
    Dialog->SetFooterIcon(static_cast<TVexaTaskDialogIcon>(Index));
    Dialog->SetMainIcon(static_cast<TVexaTaskDialogIcon>(Index));
}

void TFrameGeneral::btnCommandLinksClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Command Links", "File Action", "The file blabla.txt already exist. Select action:"));
    Dialog->SetButtons({tcbCancel});
    // With this flag the caption and the hint of each custom button are shown as a command link,
    // which is why the two buttons below pass a hint.
    AddFlag(Dialog.get(), tdfUseCommandLinks);
    Dialog->SetFooterIcon(tdiInformation);
    Dialog->SetFooterText("DialogDemo by " + SiteLink());
    AddCustomButton(Dialog.get(), "Replace", "The target file will be replaced");
    AddCustomButton(Dialog.get(), "Create Copy - balabla.txt(2)", "Target file will be kept, source file will be renamed");
    Dialog->SetExpandButtonCaption("Show Details");
    Dialog->SetCollapseButtonCaption("Hide Details");
    Dialog->SetExpandedInformation("If you select Replace, the target file will be lost");
    Dialog->SetOnHyperlinkClick(BindEvent(this, &TFrameGeneral::DialogHyperlinkClick));
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::ButtonCommandRadioClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Command Links + RadioButtons", "Command Links + RadioButtons",
                                   "This dialog combines Command Links and Radiobuttons"));
    Dialog->SetButtons({tcbOk});
    AddFlag(Dialog.get(), tdfUseCommandLinks);
    AddTwoCommandLinks(Dialog.get());
    AddRadioButtons(Dialog.get(), {"First Option", "Second Option", "Third Option"});
    // Preselects "First Option". Later choices go to CommandRadioButtonClick, which replaces the
    // dialog's text, while clicks on links and on OK go to DialogButtonClick and are logged.
    Dialog->RadioButtons()->SetDefault(Dialog->RadioButtons()->Items(0));
    Dialog->SetOnRadioButtonClick(BindEvent(this, &TFrameGeneral::CommandRadioButtonClick));
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::CommandRadioButtonClick(TObject* Sender, TVexaTaskDlgRadioButtonItem* ARadioButton) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (Dialog && ARadioButton) Dialog->SetText(ARadioButton->Caption() + " was clicked...");
}

// Serves several buttons of the page with the same dialog. The sender's Tag decides on the icons:
// btnCommandLinksOnlyNoIcons carries 11, so a click on it adds tdfUseCommandLinksNoIcon, while the
// buttons tagged 10 and 0 keep the icons. The new flag joins tdfUseCommandLinks and does not
// replace it.
void TFrameGeneral::btnCommandOnlyClick(TObject* Sender) {
    TDialogPtr Dialog(CreateDialog("Command Links Demo", "Display Command Links only", ""));
    Dialog->SetButtons({});
    AddFlag(Dialog.get(), tdfUseCommandLinks);
    if (auto* Button = dynamic_cast<TComponent*>(Sender); Button && Button->Tag() == btnCommandLinksOnlyNoIcons->Tag())
        AddFlag(Dialog.get(), tdfUseCommandLinksNoIcon);
    AddTwoCommandLinks(Dialog.get());
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::btnDisabledCommandLinksClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Command Links Demo", "Display Command Links with disabled items",
                                   "Second and third item are disabled."));
    Dialog->SetButtons({tcbOk});
    AddFlag(Dialog.get(), tdfUseCommandLinks);
    AddCustomButton(Dialog.get(), "Command Link 1");
    // The item returned by AddCustomButton is disabled before Execute, so the link is greyed out
    // from the moment the dialog appears.
    AddCustomButton(Dialog.get(), "Command Link 2 (disabled)")->SetEnabled(false);
    AddCustomButton(Dialog.get(), "Command Link 3 (disabled)")->SetEnabled(false);
    AddCustomButton(Dialog.get(), "Command Link 4");
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DialogButtonClick));
    Dialog->Execute();
}

void TFrameGeneral::btnCommandCustomClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("Command Links", "Change Command Links at runtime",
                                   "Click on Cancel button to check how dialog exit can be controlled."));
    Dialog->SetButtons({tcbOk, tcbCancel});
    AddFlag(Dialog.get(), tdfUseCommandLinks);
    // The bar must be enabled here because CommandCustomButtonClick moves it through
    // Dialog->ProgressBar().
    AddFlag(Dialog.get(), tdfShowProgressBar);
    AddCustomButton(Dialog.get(), "Add 20%");
    AddCustomButton(Dialog.get(), "Reset");
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::CommandCustomButtonClick));
    Dialog->Execute();
}

// Sorts a click into three cases. Cancel is refused with a warning, a custom link works on the
// progress bar and keeps the dialog open, and the remaining case, OK, is passed to
// DialogButtonClick, which logs it and leaves ACanClose as it came.
void TFrameGeneral::CommandCustomButtonClick(TObject* Sender, TModalResult AModalResult,
                                             TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog) return;
    if (AModalResult == mrCancel) {
        ACanClose = false;
        Dialog->SetText("Only OK-Button lets you exit the dialog...");
        Dialog->SetMainIcon(tdiWarning);
    } else if (ACustomButton) {
        ACanClose = false;
        TVexaTaskDlgProgressBar* Bar = Dialog->ProgressBar();
        // Index 0 is "Add 20%" and Index 1 is "Reset", in the order in which btnCommandCustomClick
        // adds them. Starting from 0, five clicks on the first link bring the position to 100.
        if (ACustomButton->Index() == 0) Bar->SetPosition(Bar->Position() + 20);
        else if (ACustomButton->Index() == 1) Bar->SetPosition(0);
    } else {
        DialogButtonClick(Sender, AModalResult, ACustomButton, ACanClose);
    }
}

void TFrameGeneral::btnRadioOnlyClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("RadioButton Demo", "Question 20", "Please select correct option"));
    Dialog->SetButtons({tcbOk});
    Dialog->SetMainIcon(tdiQuestion);
    AddRadioButtons(Dialog.get(), {"Value A", "Value B", "Value C", "Value D"});
    LogSelectedOnOk(Dialog.get(), "Selected Answer: ", "No answer was selected");
}

void TFrameGeneral::btnExtendedRadioButtonsClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("RadioButton Demo", "Some Radiobuttons features",
                                   "Dialog with no mainicon. Second item disabled, last item is default item"));
    Dialog->SetButtons({tcbOk});
    Dialog->SetMainIcon(tdiNone);
    AddRadioButton(Dialog.get(), "Option A");
    // The pointer returned for each item allows settings that AddRadioButtons, which takes
    // captions alone, cannot express.
    AddRadioButton(Dialog.get(), "Value B")->SetEnabled(false);
    AddRadioButton(Dialog.get(), "Value C");
    AddRadioButton(Dialog.get(), "Value D")->SetDefault(true);
    // The default radio button is selected from the start, so OK always has an answer;
    // should none be selected, the line says so rather than reading a missing item.
    LogSelectedOnOk(Dialog.get(), "Selected Answer: ", "No answer was selected");
}

void TFrameGeneral::btnRadioDynamicClick(TObject*) {
    TDialogPtr Dialog(CreateDialog("RadioButton Demo", "Some interactive actions",
                                   "Click on Disable to enable/disable 3rd button"));
    Dialog->SetButtons({tcbOk});
    Dialog->SetMainIcon(tdiNone);
    // DynamicButtonClick recognises this button by its caption, so the text here and the one
    // compared there must stay the same.
    AddCustomButton(Dialog.get(), "Disable");
    AddRadioButtons(Dialog.get(), {"Value A", "Value B", "Value C", "Value D"});
    Dialog->SetOnButtonClick(BindEvent(this, &TFrameGeneral::DynamicButtonClick));
    Dialog->SetOnRadioButtonClick(BindEvent(this, &TFrameGeneral::DynamicRadioButtonClick));
    LogSelectedOnOk(Dialog.get(), "Selected Value: ", "No value selected");
}

void TFrameGeneral::DynamicButtonClick(TObject* Sender, TModalResult, TVexaTaskDlgButtonItem* ACustomButton,
                                       bool& ACanClose) {
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog || !ACustomButton || ACustomButton->Caption() != "Disable") return;
    // Toggling is no reason to leave the dialog, so closing is refused. The early return above
    // leaves ACanClose untouched for OK, which can then close the dialog and let LogSelectedOnOk
    // write its line.
    ACanClose = false;
    // Items counts from 0, so 2 is "Value C". The dialog must have at least three radio buttons,
    // which btnRadioDynamicClick provides with its four.
    TVexaTaskDlgRadioButtonItem* Third = Dialog->RadioButtons()->Items(2);
    Third->SetEnabled(!Third->Enabled());
}

void TFrameGeneral::DynamicRadioButtonClick(TObject* Sender, TVexaTaskDlgRadioButtonItem* ARadioButton) {
    static const char* const Descriptions[] = {"Description of item A", "Description of item B",
                                               "Description of item C", "Description of item D"};
    auto* Dialog = dynamic_cast<TVexaTaskDialog*>(Sender);
    if (!Dialog || !ARadioButton) return;
    const int Index = ARadioButton->Index();
    // The bound 4 is the number of entries in Descriptions, which pair with "Value A" to "Value D"
    // by position. When a radio button is added, the table and this limit have to grow with it.
    if (Index >= 0 && Index < 4) Dialog->SetText(Descriptions[Index]);
}
