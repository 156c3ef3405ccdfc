// Forms: closing, the modal loop and the task windows a modal form disables.
#include "Vcl.Forms.h"

#include <algorithm>

namespace vcl {

// ---- closing ------------------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool CanClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Close() {
    // A modal form is not closed here. The result only wakes the test in ShowModal's loop, which
    // then calls CloseModal, so the close query and OnClose run there, once.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    const bool IsMain = Application && Application->MainForm() == this;
    TCloseAction Action = IsMain ? caFree : caHide;
    DoClose(Action);
    if (Action == caNone) return;
    // For the main form every action but caNone ends the application, even when OnClose changes
    // caFree to caHide.
    if (IsMain) {
        Application->Terminate();
        Hide();
        return;
    }
    if (Action == caHide || Action == caMinimize) Hide();
    else if (Action == caFree) { Hide(); Release(); }
}

void TCustomForm::CloseModal() {
    // caNone stands when CloseQuery refuses, so a refusal and an OnClose that answers caNone both
    // reset the result to mrNone, and the modal loop goes on.
    TCloseAction Action = caNone;
    if (CloseQuery()) {
        Action = caHide;
        DoClose(Action);
    }
    switch (Action) {
    case caNone: FModalResult = mrNone; break;
    case caFree: Release(); break;
    default: break;
    }
}

void TCustomForm::Release() {
    // The posted message lets the handlers now running on this form return before the delete.
    // Without a handle there is no window to post to, so the object is gone when Release returns
    // and must not be touched afterwards.
    if (HandleAllocated()) PostMessage(Handle(), CM_RELEASE, 0, 0);
    else delete this;
}

void TCustomForm::CMRelease(TMessage& Message) { delete this; }

void TCustomForm::WMClose(TMessage& Message) { Close(); }

void TCustomForm::WMSysCommand(TMessage& Message) {
    // The system uses the low four bits of the command itself, so they are masked off: 0xF063
    // still compares equal to SC_CLOSE, 0xF060.
    if ((Message.WParam & 0xFFF0) == SC_CLOSE) {
        // Alt+F4 closes also a window without a system menu, as on the platform.
        Perform(WM_CLOSE, 0, 0);
        return;
    }
    DefaultHandler(Message);
}

void TCustomForm::CMTextChanged(TMessage& Message) { TWinControl::CMTextChanged(Message); }

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TScrollingWinControl::Notification(AComponent, Operation);
    ForgetComponentReference(FPopupParent, AComponent, Operation);
}

// ---- the modal loop ---------------------------------------------------------------------------------------

int TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    SetCaptureControl(nullptr);
    // Taken before Show moves the focus to this form; Finish hands it back.
    const TFocusState Focus = SaveFocusState();
    // The window must exist by now, because DisableTaskWindows recognises the form to spare by its
    // handle.
    HandleNeeded();
    TTaskWindowList Disabled = DisableTaskWindows(Handle());
    FFormState += fsModal;
    Application->ModalStarted();
    Application->FModalForms.push_back(this);
    Application->NotifyModalLoop(this, true);
    auto Finish = [&] {
        Application->NotifyModalLoop(this, false);
        auto& Modal = Application->FModalForms;
        Modal.erase(std::remove(Modal.begin(), Modal.end(), this), Modal.end());
        // The other windows are enabled before the focus is restored, since a disabled window
        // cannot take input.
        EnableTaskWindows(Disabled);
        FFormState -= fsModal;
        Application->ModalFinished();
        RestoreFocusState(Focus);
    };
    try {
        FModalResult = mrNone;
        Show();
        do {
            Application->HandleMessage();
            // Termination skips CloseModal, so no close query can hold the loop open.
            if (Application->Terminated()) FModalResult = mrCancel;
            else if (FModalResult != mrNone) CloseModal();
        } while (FModalResult == mrNone);
        Hide();
    } catch (...) {
        if (Visible()) Hide();
        Finish();
        throw;
    }
    const TModalResult Result = FModalResult;
    Finish();
    return Result;
}

// ---- task windows ---------------------------------------------------------------------------------------

TTaskWindowList DisableTaskWindows(HWND ActiveWindow) {
    auto List = std::make_shared<std::vector<HWND>>();
    if (!Screen) return List;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (!Form->HandleAllocated()) continue;
        const HWND Wnd = Form->Handle();
        // Windows already disabled stay off the list, so nested modal forms undo only their own
        // work. If A shows B, B's list holds A; if B then shows C, C's list holds B alone, and
        // closing C leaves A disabled.
        if (Wnd == ActiveWindow || !Form->Visible() || !IsWindowEnabled(Wnd)) continue;
        EnableWindow(Wnd, FALSE);
        List->push_back(Wnd);
    }
    return List;
}

void EnableTaskWindows(TTaskWindowList WindowList) {
    if (!WindowList) return;
    // A listed window may have been destroyed while the modal form ran. Clearing the shared list
    // turns a second call into a no-op.
    for (HWND Wnd : *WindowList)
        if (IsWindow(Wnd)) EnableWindow(Wnd, TRUE);
    WindowList->clear();
}

} // namespace vcl
