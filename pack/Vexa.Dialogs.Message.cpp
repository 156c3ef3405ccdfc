// Unit Vexa.Dialogs: the message dialog — a classic message box turned into a task
// dialog page at each run, placed on the work area of the parent's monitor.
#include "Vexa.Dialogs.h"

#include "System.HelpIntfs.h"
#include "Vcl.Consts.h"
#include "Vcl.Forms.h"

namespace vexa {

using namespace vcl;

namespace {

struct TStandardButton {
    const TResourceString& Caption;
    TModalResult Result;
};

// Indexed by TMsgDlgBtn.
const TStandardButton kStandardButtons[] = {
    {SMsgDlgYes, mrYes},     {SMsgDlgNo, mrNo},           {SMsgDlgOK, mrOk},
    {SMsgDlgCancel, mrCancel}, {SMsgDlgAbort, mrAbort},   {SMsgDlgRetry, mrRetry},
    {SMsgDlgIgnore, mrIgnore}, {SMsgDlgAll, mrAll},       {SMsgDlgNoToAll, mrNoToAll},
    {SMsgDlgYesToAll, mrYesToAll}, {SMsgDlgHelp, mrHelp}, {SMsgDlgClose, mrClose},
};

struct TMessageType {
    const TResourceString* Caption;   // nullptr: the application's title
    TVexaTaskDialogIcon Icon;
};

// Indexed by TMsgDlgType. A confirmation shows the information icon.
const TMessageType kMessageTypes[] = {
    {&SMsgDlgWarning, tdiWarning},
    {&SMsgDlgError, tdiError},
    {&SMsgDlgInformation, tdiInformation},
    {&SMsgDlgConfirm, tdiInformation},
    {nullptr, tdiNone},
};

const TMessageType& MessageTypeOf(TMsgDlgType AType) {
    Assert(AType <= mtCustom, __FILE__, __LINE__);
    return kMessageTypes[AType];
}

// The left or top edge that puts a window of Size at Pos on an area of AreaSize; a
// negative Pos centres it.
int PlaceOnArea(int Pos, int AreaSize, int Size) { return Pos >= 0 ? Pos : (AreaSize - Size) / 2; }

} // namespace

TVexaMessageDialog::TVexaMessageDialog(TComponent* AOwner) : TVexaCustomTaskDialog(AOwner) {
    // Only the buttons the dialog makes itself show.
    TVexaCustomTaskDialog::SetButtons({});
}

TModalResult TVexaMessageDialog::DoExecute(HWND ParentWnd) {
    FParentWnd = ParentWnd;
    BuildButtons();
    const TMessageType& Type = MessageTypeOf(FDlgType);
    SetCaption(Type.Caption ? Type.Caption->Text() : Application->Title());
    FollowReadingOrder();
    SetMainIcon(Type.Icon);
    SetText(FMessage);
    SetTitle(FInstruction);
    return TVexaCustomTaskDialog::DoExecute(ParentWnd);
}

// Right to left while the application reads so; a flag the caller set stays, one this
// dialog added for an earlier run goes once the application reads left to right again.
void TVexaMessageDialog::FollowReadingOrder() {
    TVexaTaskDialogFlags Flags = TVexaCustomTaskDialog::Flags();
    if (FRtlFromApplication) Flags = Flags - tdfRtlLayout;
    FRtlFromApplication = Application->UseRightToLeftReading() && !Flags.Contains(tdfRtlLayout);
    if (FRtlFromApplication) Flags = Flags + tdfRtlLayout;
    TVexaCustomTaskDialog::SetFlags(Flags);
}

// The buttons always stand in the order of the enumeration, whatever order a caller
// had in mind.
void TVexaMessageDialog::BuildButtons() {
    CustomButtons()->Clear();
    for (int B = mbYes; B <= mbClose; ++B) {
        const auto Btn = static_cast<TMsgDlgBtn>(B);
        if (!FButtons.Contains(Btn)) continue;
        TVexaTaskDlgButtonItem* Item = CustomButtons()->Add();
        Item->SetCaption(kStandardButtons[B].Caption);
        if (Btn == FDefaultButton) Item->SetDefault(true);
        Item->SetModalResult(kStandardButtons[B].Result);
    }
}

// Help keeps the dialog open; no other button raises OnButtonClick.
void TVexaMessageDialog::DoButtonClick(int AId, bool& ACanClose) {
    TVexaTaskDlgButtonItem* Item = CustomButtons()->FindById(AId);
    if (!Item || Item->ModalResult() != mrHelp) return;
    ACanClose = false;
    DoHelp();
}

// Placed by the component, never by the dialog: on the work area of the monitor
// nearest the parent, centred where X or Y is negative.
void TVexaMessageDialog::DoDialogCreated() {
    MONITORINFO Info;
    if (!GetMonitorInfo(MonitorFromWindow(FParentWnd, MONITOR_DEFAULTTONEAREST), &Info)) return;
    TRect Window;
    if (!GetWindowRect(Handle(), &Window)) return;
    const TRect& Work = Info.rcWork;
    const int Left = Work.Left + PlaceOnArea(FX, Work.Width(), Window.Width());
    const int Top = Work.Top + PlaceOnArea(FY, Work.Height(), Window.Height());
    SetWindowPos(Handle(), nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TVexaMessageDialog::DoHelp() {
    if (HelpContext() == 0) return;
    const String File = FHelpFile.empty() ? Application->HelpFile() : FHelpFile;
    IHelpSystem* Help = GetHelpSystem();
    if (!Help) return;
    try {
        Help->Hook(reinterpret_cast<intptr_t>(Application->Handle()), File, HELP_CONTEXT, HelpContext());
    } catch (const Exception& E) {
        ShowHelpError(E);
    }
}

} // namespace vexa
