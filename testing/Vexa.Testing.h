// Unit Vexa.Testing: lets a program's own tests see the dialogs the program opens and
// answer them as a user would, headless, with no change to the program's code.
//
//   vexa::testing::WhenDialog([](vexa::testing::DialogView& d) {
//       CHECK(d.Instruction() == "Replace the file?");
//       d.Click("Replace");
//   });
//   RunTheCodeThatAsks();
//   vexa::testing::EndTest();   // reports a schedule no dialog came for
//
// Answers run inside the dialog's own modal loop, in the order they were scheduled,
// each for the next dialog that opens after the one before it was answered; a dialog
// opened from inside an answer (from a button handler of another dialog) takes the
// next answer. Every action goes through the same input path as a real user's, so the
// program's events fire as they would. Nothing here depends on a test framework:
// problems go to a reporter (stderr unless one is set) and can be collected.
#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <vector>

#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.h"
#include "Vcl.Forms.h"

namespace vexa {
class TVexaCustomDialogTemplate;
class TVexaCustomTaskDialog;
class TVexaTaskHTMLLabel;
}

namespace vexa::testing {

using vcl::String;

// An action that cannot be done: no such button, a disabled one, no input control...
// Raised by DialogView; an answer that lets it escape is reported and its dialog closed.
class DialogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------
// What an open dialog shows
// ---------------------------------------------------------------------------------

struct DialogButton {
    String Caption;              // as shown, without the "&" of its accelerator
    String Note;                 // a command link's second line
    int Id = 0;                  // what the dialog reports: 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No, 8 Close, 100… custom
    vcl::TModalResult ModalResult = 0;  // what Execute returns when this button closes the dialog
    bool Enabled = true;
    bool Default = false;        // Enter presses it
    bool Shield = false;         // shows the elevation shield
    bool CommandLink = false;
    bool Common = false;         // one of OK, Yes, No, Cancel, Retry, Close
};

struct DialogRadioButton {
    String Caption;
    int Id = 0;
    bool Checked = false;
    bool Enabled = true;
};

// The four markup texts of a dialog.
enum class DialogText { Instruction, Content, ExpandedInformation, Footer };

struct DialogLink {
    String Text;                 // the words the user clicks
    String Target;               // the link's href, reported to the program
    DialogText Where = DialogText::Content;
};

struct DialogProgressBar {
    bool Shown = false;
    int Min = 0, Max = 100, Position = 0;
    bool Marquee = false;
    vcl::TProgressBarState State = vcl::pbsNormal;
};

// The one input control of an input dialog.
enum class DialogInputKind { None, Edit, Password, Memo, ComboEdit, ComboList, DatePicker, Other };

struct DialogInput {
    DialogInputKind Kind = DialogInputKind::None;
    String Value;                // the text shown; a date picker's date as the input dialog reports it
    std::vector<String> Items;   // a combo box's entries
    bool Enabled = true;
};

// A view of one running emulated task dialog: reads every element as the user sees it
// (texts as plain text) and acts on it through the real input path. The view holds no
// copies; every call reads the dialog as it is now, so it follows live updates and
// page navigation.
class DialogView {
public:
    explicit DialogView(vexa::TVexaCustomDialogTemplate* AForm);

    // --- reading ---
    String Caption() const;
    String Instruction() const;
    String Content() const;
    String ExpandedInformation() const;
    String Footer() const;
    String Text(DialogText Which) const;
    std::vector<DialogLink> Links() const;
    // Command links top to bottom, then the button row left to right.
    std::vector<DialogButton> Buttons() const;
    // The button with this caption ("&" ignored); DialogError when there is none.
    DialogButton Button(const String& Caption) const;
    std::vector<DialogRadioButton> RadioButtons() const;
    // The caption of the checked radio button; empty when none is checked.
    String CheckedRadioButton() const;
    bool HasVerification() const;
    String VerificationText() const;
    bool VerificationChecked() const;
    DialogProgressBar ProgressBar() const;
    bool HasExpandButton() const;
    bool Expanded() const;
    String ExpandButtonCaption() const;
    bool HasInput() const;
    DialogInput Input() const;
    // True until a button or Esc has ended the dialog's loop.
    bool IsOpen() const;
    // The whole page as plain text, as transcripts and reports write it.
    String Describe() const;

    // --- acting, as a user would ---
    // Clicks the button or command link with this caption ("&" ignored).
    void Click(const String& Caption);
    // Clicks the button whose modal result (or, for common buttons, identifier) it is.
    void Click(vcl::TModalResult Result);
    void ChooseRadioButton(const String& Caption);
    // Clicks the verification check box when its state differs.
    void SetVerification(bool Checked);
    void ToggleVerification();
    void Expand();
    void Collapse();
    // Clicks the link with this text in any of the four texts.
    void ClickLink(const String& Text);
    // Puts the focus in the input control, selects what it holds and types Text over it,
    // a key press and release for each character.
    void TypeText(const String& Text);
    // Selects the combo box entry with the arrow keys, as a user at the keyboard would.
    void ChooseComboItem(const String& Item);
    // A key press and release at the dialog's focused control (Esc, Enter, Ctrl+C...).
    void PressKey(vcl::Word Key, vcl::TShiftState Shift = {});
    // Lets the dialog's callback timer tick Count more times (about 200 ms each), the
    // program's OnTimer handlers included; returns early when the dialog closes.
    // DialogError when the page has no callback timer or the ticks do not come in time.
    void WaitForTimerTicks(int Count, int TimeoutMs = 5000);

    vexa::TVexaCustomDialogTemplate* Form() const { return FForm; }
    // The component that runs the dialog, when the dialog was started by one.
    vexa::TVexaCustomTaskDialog* Dialog() const;

private:
    vexa::TVexaTaskHTMLLabel* Label(DialogText Which) const;
    vcl::TWinControl* InputControl() const;
    vcl::TWinControl* FocusInput(const char* Action);
    vcl::TControl* FindButton(const String& Caption) const;
    vcl::TControl* FindButton(vcl::TModalResult Result) const;
    void ClickEnabled(vcl::TControl* Control, const String& What);
    void RequireOpen(const char* Action) const;

    vexa::TVexaCustomDialogTemplate* FForm;
};

// ---------------------------------------------------------------------------------
// Schedules
// ---------------------------------------------------------------------------------

using DialogAnswer = std::function<void(DialogView& Dialog)>;
using ModalAction = std::function<void(vcl::TCustomForm* Form)>;

// How long a dialog may stay open with no answer, and after its answer ran, before it
// is closed with Cancel and reported; 5000 ms unless set. Only time the dialog spends
// in front counts (not the time a dialog opened from it is open).
int TimeLimit();
void SetTimeLimit(int Milliseconds);

// Answers the next task dialog that opens. TimeoutMs (TimeLimit() when 0) bounds both
// the wait: a schedule that finds no dialog within it of becoming the first one waiting
// is reported and dropped; and the dialog: one still open that long after its answer
// ran is closed with Cancel and reported. Where names the schedule in reports.
void WhenDialog(DialogAnswer Answer, int TimeoutMs = 0,
                std::source_location Where = std::source_location::current());
// Runs Action for the next modal form of any kind (dialog or not).
void WhenModal(ModalAction Action, int TimeoutMs = 0,
               std::source_location Where = std::source_location::current());
// Runs Action when the next pop-up menu shows (choose an item with ChooseMenuItem).
void WhenPopup(std::function<void()> Action, int TimeoutMs = 0,
               std::source_location Where = std::source_location::current());
// Schedules not yet run.
int PendingSchedules();
// Forgets them without a report.
void DropSchedules();
// The end of a test: reports every schedule still waiting, then forgets it. Answers the
// number reported.
int EndTest();
// Starts watching modal loops now, so that a dialog no schedule answers is closed and
// reported even before the first schedule is made. Every schedule does it too.
void WatchDialogs();

// ---------------------------------------------------------------------------------
// Reports
// ---------------------------------------------------------------------------------

enum class ProblemKind {
    Unanswered,    // a dialog no schedule answered stayed open past the time limit
    StillOpen,     // a dialog stayed open past the time limit after its answer ran
    AnswerFailed,  // an answer raised
    NeverShown,    // a schedule found no dialog within its time
    LeftOver       // a schedule was still waiting at the end of the test
};

struct Problem {
    ProblemKind Kind;
    String Message;              // what happened, with the dialog's texts where there is one
    String Where;                // "file:line" of the schedule concerned, when there is one
};

using Reporter = std::function<void(const Problem& P)>;
// Where problems go as they happen; the default writes them to stderr. An empty
// reporter restores the default.
void SetReporter(Reporter R);
// The problems since the last call, oldest first.
std::vector<Problem> TakeProblems();

// ---------------------------------------------------------------------------------
// Transcripts
// ---------------------------------------------------------------------------------

// While it lives, records every dialog the program shows (its texts and buttons when it
// opens, each page it navigates to, and how it closed) as plain text, for
// approval-style tests. Other modal forms appear with their caption.
class Transcript {
public:
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    String Text() const;
    void Clear();

    struct Recorder;

private:
    std::unique_ptr<Recorder> FRecorder;
};

// ---------------------------------------------------------------------------------
// Input, as the desktop delivers it
// ---------------------------------------------------------------------------------

// A press and release of the left button at the control's centre (or at Pos).
void Click(vcl::TControl* Control);
void ClickAt(vcl::TControl* Control, vcl::TPoint Pos, vcl::TMouseButton Button = vcl::mbLeft,
             vcl::TShiftState Shift = {});
void DoubleClick(vcl::TControl* Control);
// A right-button click followed by the desktop's context-menu request.
void RightClick(vcl::TControl* Control);
void MoveMouse(vcl::TControl* Control, vcl::TPoint Pos);
// A key press and release at Target, or at the focused control of the active form.
void PressKey(vcl::Word Key, vcl::TShiftState Shift = {}, vcl::TWinControl* Target = nullptr);
// Types each character as a key press and release.
void TypeText(const String& Text, vcl::TWinControl* Target = nullptr);
// The control that has the focus in the active form (the form itself when none).
vcl::TWinControl* FocusedControl();
bool ChooseMenuItem(const String& Caption);
// Handles the events waiting now (and those arriving within Milliseconds).
void ProcessEvents(int Milliseconds = 0);
String ClipboardText();

} // namespace vexa::testing
