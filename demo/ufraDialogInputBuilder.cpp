// The input builder page: every dialog starts from TVexaDialogs.Input and logs the
// value the user entered.
#include "ufraDialogInputBuilder.h"

#include "System.SysUtils.h"
#include "Vexa.Dialogs.h"
#include "uVexaDialogCore.h"

using namespace vcl;
using namespace vexa;

namespace {

// Shows input dialogs made by chaining calls on a builder, where each handler is little more than
// one expression. The local Input function starts the chain with the title all of them share, and
// the handler adds values, buttons or further text. RunAndLog lets the builder execute and takes
// the value from it, whereas RunDialogAndLog takes the dialog object out and runs that. In both, a
// value is logged only when the run ends with the accepted result.
const char* const InfoText =
    "TVexaDialogs structure provides Input method, which returns input dialog builder structure, which allow to "
    "configure almost all aspects of executing dialog in a simple and accurate code. \r\n"
    "Look at the demo source code to learn, how to configure dialogs using dialog builder. Note also, how Dialog "
    "method and AutoFree<> smart pointer is used to get access to executing dialog.";

const char* const SimpleText = "This is simple input dialog built with TVexaDialogs.Input method.";

// Returns the builder by value, so a handler can go on chaining calls on the result.
TVexaDialogs::TInputBuilder Input(TVexaInputDialogType AType, const String& AText) {
    return TVexaDialogs::Input("", "Title String", AText, AType);
}

// Runs the dialog; after OK logs the value, shown as Shown makes it.
void RunAndLog(const TVexaDialogs::TInputBuilder& Builder, String (*Shown)(const String&) = Quoted) {
    // Receives the entry through the reference passed to Execute. Shown is a plain function
    // pointer, which lets the password button put QuotedMask in place of Quoted.
    String Value;
    if (Builder.Execute(Value) == mrOk) LogMessage("Input value is: " + Shown(Value));
}

// Masks first and quotes afterwards, so the quotes around the masked text stay readable.
String QuotedMask(const String& Password) { return Quoted(Masked(Password)); }

// Runs the builder's dialog itself; when it ends with Accepted, logs the dialog's value.
void RunDialogAndLog(const TVexaDialogs::TInputBuilder& Builder, TModalResult Accepted) {
    // AutoFree holds the dialog until the function returns, which is needed because InputValue is
    // read from it after Execute.
    AutoFree<TVexaInputDialog> Dialog = Builder.Dialog();
    if (Dialog()->Execute() == Accepted) LogMessage("Input value is: " + Quoted(Dialog()->InputValue()));
}

} // namespace

TFrameInputBuilder::TFrameInputBuilder(TComponent* aOwner) : TFrame(aOwner) {
    InitPage(this, "FrameInputBuilder", 485, 322);
    lblInfo = AddInfoLabel(this, InfoText);
    using F = TFrameInputBuilder;
    // Ties the grid position, the creation and the event binding together, so a new button takes
    // one line here plus its field and handler.
    auto Add = [this](const char* Name, const char* Caption, int Column, int Row, void (F::*Handler)(TObject*)) {
        return AddPageButton(this, this, Name, Caption, ButtonCell(Column, Row), BindEvent(this, Handler));
    };
    // The numbers are column and row: the basic types fill column 0 and the upper half of column
    // 1, and the two complex dialogs follow in rows 2 and 3.
    btnEdit = Add("btnEdit", "Edit", 0, 0, &F::btnEditClick);
    btnMemo = Add("btnMemo", "Memo", 0, 1, &F::btnMemoClick);
    btnComboEdit = Add("btnComboEdit", "Combo Edit", 0, 2, &F::btnComboEditClick);
    btnComboList = Add("btnComboList", "Combo List", 0, 3, &F::btnComboListClick);
    btnDateTime = Add("btnDateTime", "DateTime Picker", 1, 0, &F::btnDateTimeClick);
    btnPassword = Add("btnPassword", "Password", 1, 1, &F::btnPasswordClick);
    btnComplex1 = Add("btnComplex1", "Complex Dialog 1", 1, 2, &F::btnComplex1Click);
    btnComplex2 = Add("btnComplex2", "Complex Dialog 2", 1, 3, &F::btnComplex2Click);
}

void TFrameInputBuilder::btnEditClick(TObject*) { RunAndLog(Input(itEdit, SimpleText)); }

void TFrameInputBuilder::btnMemoClick(TObject*) {
    RunAndLog(Input(itMemo, "This is simple input dialog built with TVexaDialogs.Input method. Dialog input type is "
                            "specified as the method parameter."));
}

void TFrameInputBuilder::btnComboEditClick(TObject*) {
    RunAndLog(Input(itComboEdit, "This is simple input dialog built with TVexaDialogs.Input method. Combo box items "
                                 "are configured using Value builder method.")
                  .Value("", {"Item1", "Item2", "Item3"}));
}

void TFrameInputBuilder::btnComboListClick(TObject*) {
    // The first argument of Value is the initial choice and repeats an entry of the list behind
    // it.
    RunAndLog(Input(itComboList, "This is simple input dialog built with TVexaDialogs.Input method. Combo box items "
                                 "are configured using Value builder method. Initial value is set to \"Item1\".")
                  .Value("Item1", {"Item1", "Item2", "Item3"}));
}

void TFrameInputBuilder::btnPasswordClick(TObject*) {
    // QuotedMask keeps the entered password out of the log.
    RunAndLog(Input(itPassword, "This is simple password dialog built with TVexaDialogs.Input method."), QuotedMask);
}

void TFrameInputBuilder::btnDateTimeClick(TObject*) {
    // A date needs its own variable because RunAndLog works with a String; this passes a TDateTime
    // to Execute and formats it with DateToStr afterwards.
    TDateTime Value = 0;
    const TModalResult Result =
        Input(itDateTimePicker, "This is simple input dialog built with TVexaDialogs.Input method. Dialog input type "
                                "is specified as the method parameter. Initial value is specified using Value builder "
                                "method.")
            .Value(Date())
            .Execute(Value);
    if (Result == mrOk) LogMessage("Input value is: " + Quoted(DateToStr(Value)));
}

void TFrameInputBuilder::btnComplex1Click(TObject*) {
    // The buttons listed are Yes, No and Cancel without an OK, so mrYes is the accepted result.
    // Ending the dialog with No, Cancel or another result logs nothing.
    RunDialogAndLog(Input(itEdit, "This is more complex input dialog with configured main icon and buttons.")
                        .Icon(tdiWarning)
                        .Buttons({tcbYes, tcbNo, tcbCancel})
                        .Button("MyButton1", 100, true),
                    mrYes);
}

void TFrameInputBuilder::btnComplex2Click(TObject*) {
    // No buttons are configured here, and the accepted result is mrOk. If buttons are added to
    // this chain, the last argument has to be checked against them.
    RunDialogAndLog(
        Input(itEdit, "This is more complex input dialog with configured expandable information and footer.")
            .ExpandableInfo("Additional, potentially long expandable information text is supported by "
                            "TVexaInputDialog too.")
            .Footer("My footer text", tdiError),
        mrOk);
}
