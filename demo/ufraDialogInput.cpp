// The input dialog page: one button per input type on each tab; the simple ones run the
// type as it comes, the complex ones add task dialog features and log more.
#include "ufraDialogInput.h"

#include <memory>

#include "System.TypInfo.h"
#include "Vexa.HTML.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

// Offers the same six input types on two tabs and lets a button's Tag carry the type from the
// layout to the handler. Both click handlers turn the Tag into a TVexaInputDialogType, get a
// prepared dialog from CreateInputDialog, execute it and log the value. The handler of the complex
// tab adds settings for the type before the run and reads more results after it. Each dialog lives
// for one click, held by a TInputPtr, and password values are masked before they reach the log.
const char* const TypeNames[] = {"itNone",       "itEdit",           "itMemo",     "itComboEdit",
                                 "itComboList",  "itDateTimePicker", "itPassword", "itTemplate"};

const char* const MemoText =
    "<P>This <STRONG>is <EM>a </EM><EM><U>test </U><S>test</S> </EM></STRONG><FONT style=\"BACKGROUND-COLOR: "
    "#004080\"><FONT style=\"BACKGROUND-COLOR: #ffffff\">of &nbsp;se<FONT color=#00ff00>ve</FONT><FONT "
    "color=#ff0000>ral</FONT><FONT color=#ffffff></FONT><FONT color=#000000> possible font "
    "styles.</FONT></FONT></FONT></P><P align=center>Centered Text</P><P align=center>&nbsp;</P><P "
    "align=right>Right Aligned</P><FONT face=\"Arial\" size=\"+1\" color=\"clBlue\">Large Font</FONT> + <FONT "
    "face=\"Arial\" size=\"+4\" color=\"clRed\">Even larger Font</FONT>";

const char* const ComboEditText =
    "Please <b><FONT COLOR=\"#FF0000\">select</FONT></b> option <b>text</b> here.<br>Possible otions "
    "are:<ul><li>Option 1</li><li>Option 2</li><li>Option 3</li></ul>";

using TInputPtr = std::unique_ptr<TVexaInputDialog>;

} // namespace

TFrameDialogInput::TFrameDialogInput(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameDialogInput", 427, 285);
    // Must exist before the first AddTab call, which attaches its new sheet to it.
    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetAlign(alClient);
    PageControl1->SetAlignWithMargins(true);
    TTabSheet* Simple = AddTab("Simple Examples", Label1, "Label1", "Demonstration of simple calls to TVexaInputDialog");
    // The addresses of the fields are passed so that AddButtons can fill them in. Position decides
    // the type, not the number in the name: Button5 comes first and so gets Tag 1, itEdit.
    AddButtons(Simple, {&Button5, &Button1, &Button2, &Button3, &Button4, &Button11},
               {"Button5", "Button1", "Button2", "Button3", "Button4", "Button11"},
               {"Edit", "Memo", "ComboEdit", "ComboList", "DateTime Picker", "Password"},
               &TFrameDialogInput::ButtonStandardClick);
    TTabSheet* Complex = AddTab("Complex Examples", Label3, "Label3", "Combined input + TaskDialog features");
    // Possible only after AddTab, which creates the label and stores it in Label3.
    Label3->SetWordWrap(true);
    AddButtons(Complex, {&Button13, &Button14, &Button15, &Button16, &Button17, &Button18},
               {"Button13", "Button14", "Button15", "Button16", "Button17", "Button18"},
               {"Edit", "Memo", "ComboEdit", "ComboList", "DateTimePicker", "Password"},
               &TFrameDialogInput::ButtonAdvancedClick);
    PageControl1->SetActivePageIndex(0);
}

TTabSheet* TFrameDialogInput::AddTab(const String& Caption, TLabel*& ALabel, const String& ALabelName,
                                     const String& ALabelCaption) {
    // The frame owns the sheet and the label, while the page control and the sheet are where they
    // are shown.
    auto* Tab = new TTabSheet(this);
    Tab->SetPageControl(PageControl1);
    Tab->SetCaption(Caption);
    ALabel = new TLabel(this);
    ALabel->SetName(ALabelName);
    ALabel->SetParent(Tab);
    // Turned off before the bounds and caption are set, so that the caption does not resize the
    // label from its 285 by 48 area.
    ALabel->SetAutoSize(false);
    ALabel->SetBounds(12, 121, 285, 48);
    ALabel->Font()->SetColor(clNavy);
    ALabel->SetCaption(ALabelCaption);
    return Tab;
}

// Three rows of two buttons above the tab's label; a button's Tag is the input type
// it shows.
void TFrameDialogInput::AddButtons(TTabSheet* Tab, std::initializer_list<TButton**> Buttons,
                                   std::initializer_list<const char*> Names, std::initializer_list<const char*> Captions,
                                   void (TFrameDialogInput::*Handler)(TObject*)) {
    // The three lists are walked in step without a length check, so Names and Captions need at
    // least as many entries as Buttons. The Tag is Index + 1 because value 0 is itNone, which has
    // no button.
    int Index = 0;
    auto Name = Names.begin();
    auto Caption = Captions.begin();
    for (TButton** Button : Buttons) {
        // Index 3 is column 1 of row 1, so its left edge is 12 + 180 = 192 and its top 12 + 33 =
        // 45. The third row ends at 78 + 25 = 103, above the label at 121.
        const TRect Cell = Bounds(12 + (Index % 2) * 180, 12 + (Index / 2) * 33, 170, 25);
        *Button = AddPageButton(this, Tab, *Name++, *Caption++, Cell, BindEvent(this, Handler), Index + 1);
        ++Index;
    }
}

TVexaInputDialog* TFrameDialogInput::CreateInputDialog(TVexaInputDialogType AInputType, bool ASimple) {
    // The caller has to delete the dialog; both handlers do so by putting the result into a
    // TInputPtr at once.
    auto* Dialog = new TVexaInputDialog(Application);
    Dialog->SetInputType(AInputType);
    if (ASimple) {
        // The type's numeric value is the index into TypeNames, so that array must keep the order
        // of the enumeration: Tag 3 gives itComboEdit.
        Dialog->SetCaption(String("Example for type: ") + TypeNames[AInputType]);
        Dialog->SetTitle("Vexa InputDialog");
        Dialog->SetText("Please enter some data here...");
    } else {
        Dialog->SetCaption(String("Advanced example for type: ") + TypeNames[AInputType]);
    }
    // Applies to simple and advanced dialogs alike. The starting value repeats one of the items,
    // so the two strings must be changed together.
    if (AInputType == itComboEdit || AInputType == itComboList) {
        Dialog->InputItems()->SetText("Option 1\r\nOption 2\r\nOption 3");
        Dialog->SetInputValue("Option 1");
    }
    return Dialog;
}

void TFrameDialogInput::ButtonStandardClick(TObject* Sender) {
    const auto Type = static_cast<TVexaInputDialogType>(static_cast<TComponent*>(Sender)->Tag());
    TInputPtr Dialog(CreateInputDialog(Type, true));
    if (Dialog->Execute() != mrOk) return;
    const String Value = Dialog->InputValue();
    // The password is masked before it is quoted, so its plain text does not get into the log.
    LogMessage("Input value is: " + Quoted(Type == itPassword ? Masked(Value) : Value));
}

void TFrameDialogInput::ButtonAdvancedClick(TObject* Sender) {
    const int Tag = static_cast<int>(static_cast<TComponent*>(Sender)->Tag());
    TInputPtr Dialog(CreateInputDialog(static_cast<TVexaInputDialogType>(Tag), false));
    // A shorthand for the calls below; Dialog remains the owner and deletes the object on each way
    // out.
    TVexaInputDialog* D = Dialog.get();
    switch (Tag) {
    case itEdit:
        D->SetMainIcon(tdiShield);
        D->SetTitle("Edit field with additional custom buttons...");
        D->SetText("Please enter some text data and select a value...");
        for (const char* Caption : {"Button A", "Button B", "Button C", "Button D"})
            D->CustomButtons()->Add()->SetCaption(Caption);
        // Has to follow the loop, because Items(0), here Button A, exists only after the buttons
        // are added.
        D->CustomButtons()->SetDefault(D->CustomButtons()->Items(0));
        break;
    case itMemo:
        D->SetTitle("Memo field with HTML Description (different font styles)");
        D->SetText(MemoText);
        break;
    case itComboEdit:
        D->SetTitle("ComboEdit with HTML description (unordered list)");
        D->SetText(ComboEditText);
        break;
    case itComboList:
        D->SetTitle("ComboList with FooterText and  -icon");
        D->SetText("Please enter some data here...");
        D->SetFooterText("Example footer text");
        D->SetFooterIcon(tdiWarning);
        break;
    case itDateTimePicker:
        D->SetTitle("DateTimePicker with expandable information");
        D->SetText("Please enter some data here...");
        D->SetExpandedInformation("Expanded information with additional link: \r\n" + WikiLink());
        D->SetExpandButtonCaption("Show Details");
        D->SetCollapseButtonCaption("Hide Details");
        // Makes the link in the expanded text work: HyperlinkClick receives its URL and passes it
        // on.
        D->SetOnHyperlinkClick(BindEvent(this, &TFrameDialogInput::HyperlinkClick));
        break;
    case itPassword:
        D->SetTitle("Password request with verification checkbox");
        D->SetText("Please enter your password:");
        D->SetVerificationText("Don't ask me again");
        // Adds the flag to those already set instead of replacing them, so the check box starts
        // out checked.
        D->SetFlags(D->Flags() + tdfVerificationFlagChecked);
        break;
    default:
        break;
    }
    const TModalResult Result = D->Execute();
    // The edit example has custom buttons, so a run can end with a result other than mrOk and
    // still be worth logging. For the other types such a result ends the handler here.
    if (Result != mrOk && Tag != itEdit) return;
    String Line = "Return Value: " + (Tag == itPassword ? Masked(D->InputValue()) : D->InputValue());
    // Clicked() is tested before its caption is read. When it is null, as with a run ended without
    // a custom button, the numeric modal result is logged instead.
    if (Tag == itEdit)
        Line += D->Clicked() ? "\r\nClicked Button: " + D->Clicked()->Caption()
                             : "\r\nModalresult: " + IntToStr(D->ModalResult());
    // The flags are read again after the run, and the logged option is taken from them.
    if (Tag == itPassword)
        Line += D->Flags().Contains(tdfVerificationFlagChecked) ? "\r\nOption: Checked" : "\r\nOption: Unchecked";
    LogMessage(Line);
}

void TFrameDialogInput::HyperlinkClick(TObject*, const String& URL) { TVexaHTMLRender::RunURL(URL); }
