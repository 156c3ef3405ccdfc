// Forms: showing, activation, focus, closing and the modal loop.
#include "Vcl.Forms.h"

#include <algorithm>

namespace vcl {

TFormFrame FormFrame(TFormBorderStyle Style) {
    switch (Style) {
    case bsNone: return {};
    case bsToolWindow: case bsSizeToolWin: return {3, 3 + 17, 3, 3};
    default: return {3, 3 + 23, 3, 3};
    }
}

// ---- construction ----------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FCanvas = std::make_unique<TCanvas>();
    FIcon = std::make_unique<TIcon>();
    const TFormFrame F = FormFrame(FBorderStyle);
    SetBounds(0, 0, 320 + F.Left + F.Right, 240 + F.Top + F.Bottom);
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    if (FOnDestroy) {
        try { FOnDestroy(this); } catch (...) { if (Application) Application->HandleException(this); }
    }
    Destroying();
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    if (Application) {
        auto& Modal = Application->FModalForms;
        Modal.erase(std::remove(Modal.begin(), Modal.end(), this), Modal.end());
    }
    // The controls go while this is still a form, so focus bookkeeping stays sound.
    while (ControlCount() > 0) {
        TControl* Child = Controls(ControlCount() - 1);
        RemoveControl(Child);
        delete Child;
    }
    FActiveControl = FFocusedControl = FLastFocusedControl = nullptr;
}

void TCustomForm::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

// ---- frame and size -------------------------------------------------------------------------

TRect TCustomForm::ClientRect() const {
    const TFormFrame F = FormFrame(FBorderStyle);
    return Rect(0, 0, std::max(0, Width() - F.Left - F.Right), std::max(0, Height() - F.Top - F.Bottom));
}

void TCustomForm::SetClientWidth(int Value) {
    const TFormFrame F = FormFrame(FBorderStyle);
    SetWidth(Value + F.Left + F.Right);
}

void TCustomForm::SetClientHeight(int Value) {
    const TFormFrame F = FormFrame(FBorderStyle);
    SetHeight(Value + F.Top + F.Bottom);
}

TPoint TCustomForm::ClientOrigin() const {
    const TFormFrame F = FormFrame(FBorderStyle);
    return {Left() + F.Left, Top() + F.Top};
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    // The client area keeps its size; the outer size follows the new frame.
    const int CW = ClientWidth(), CH = ClientHeight();
    FBorderStyle = Value;
    const TFormFrame F = FormFrame(Value);
    SetBounds(Left(), Top(), CW + F.Left + F.Right, CH + F.Top + F.Bottom);
    if (Peer()) InitializePeer();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    if (Peer()) InitializePeer();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    if (Peer()) InitializePeer();
}

void TCustomForm::SetWindowState(TWindowState Value) { FWindowState = Value; }

void TCustomForm::SetPopupParent(TCustomForm* Value) {
    if (FPopupParent == Value) return;
    if (FPopupParent) FPopupParent->RemoveFreeNotification(this);
    FPopupParent = Value;
    if (Value) {
        Value->FreeNotification(this);
        FPopupMode = pmExplicit;
    }
}

bool TCustomForm::Showing() const { return Visible(); }

// ---- placement --------------------------------------------------------------------------------

TRect TCustomForm::PlacementArea() const {
    if (!Screen) return Rect(0, 0, 1024, 768);
    TMonitor* M = Screen->MonitorFromRect(BoundsRect());
    return M ? M->WorkareaRect() : Screen->WorkAreaRect();
}

void TCustomForm::PlaceOnScreen() {
    TRect Area = PlacementArea();
    TCustomForm* Centre = nullptr;
    switch (FPosition) {
    case poScreenCenter: case poDesktopCenter: break;
    case poMainFormCenter: Centre = Application ? Application->MainForm() : nullptr; break;
    case poOwnerFormCenter:
        Centre = dynamic_cast<TCustomForm*>(Owner());
        if (!Centre) Centre = FPopupParent;
        if (!Centre && Screen) Centre = Screen->FocusedForm();
        if (!Centre && Application) Centre = Application->MainForm();
        break;
    default:
        return;
    }
    if (Centre == this || (Centre && !Centre->Visible())) Centre = nullptr;
    const TRect Around = Centre ? Centre->BoundsRect() : Area;
    int L = Around.Left + (Around.Width() - Width()) / 2;
    int T = Around.Top + (Around.Height() - Height()) / 2;
    // Keep the window on the work area where it fits.
    L = std::max(Area.Left, std::min(L, Area.Right - Width()));
    T = std::max(Area.Top, std::min(T, Area.Bottom - Height()));
    SetBounds(L, T, Width(), Height());
}

// ---- showing ----------------------------------------------------------------------------------

void TCustomForm::Show() {
    SetVisible(true);
    if (Screen) Screen->SetFocusedForm(this);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisibleState(bool Value) { SetVisible(Value); }

void TCustomForm::CMVisibleChanged(TMessage& Message) {
    if (Visible()) {
        HandleNeeded();
        if (!FPlaced) { PlaceOnScreen(); FPlaced = true; }
        FFormState += fsVisible;
        DoShow();
        if (Visible()) ShowPeer(true);
        return;
    }
    DoHide();
    ShowPeer(false);
    FFormState -= fsVisible;
    SetCaptureControl(nullptr);
    if (Screen && Screen->FocusedForm() == this) {
        // The next visible form (the one activated before this) becomes active.
        TCustomForm* Next = nullptr;
        for (int I = 0; I < Screen->FormCount() && !Next; ++I) {
            TCustomForm* F = Screen->Forms(I);
            if (F != this && F->Visible() && F->HandleAllocated() && IsWindowEnabled(F->Handle())) Next = F;
        }
        Screen->SetFocusedForm(Next);
    }
}

void TCustomForm::CMShowingChanged(TMessage& Message) { DefaultHandler(Message); }

void TCustomForm::DoShow() {
    if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
    if (FOnHide) FOnHide(this);
}

// ---- activation and focus ------------------------------------------------------------------------

void TCustomForm::Activate() {
    if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivate() {
    if (FOnDeactivate) FOnDeactivate(this);
}

void TCustomForm::CMActivate(TMessage& Message) {
    FActive = true;
    FFormState += fsActivated;
    Activate();
    // Give the focus back to the control that had it, or to the first one that can take it.
    TWinControl* Target = FActiveControl;
    if (!Target || !Target->CanFocus() || !ContainsControl(Target)) Target = FindNextControl(nullptr, true, true, false);
    if (Target && Target->CanFocus()) FocusControl(Target);
}

void TCustomForm::CMDeactivate(TMessage& Message) {
    FActive = false;
    Deactivate();
}

void TCustomForm::WMActivate(TMessage& Message) {
    DefaultHandler(Message);
    if (LOWORD(Message.WParam) != WA_INACTIVE && Screen && Visible() && Screen->FocusedForm() != this &&
        (!Application || !Application->ModalForm() || Application->ModalForm() == this))
        Screen->SetFocusedForm(this);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    if (Control && (Control == this || GetParentForm(Control) != this || !Control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    if (FActive && Control) FocusControl(Control);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (!Control) return;
    if (!Control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // A hidden form only remembers the control; showing it gives the focus.
    if (!Visible()) {
        FActiveControl = Control;
        return;
    }
    if (Screen && Screen->FocusedForm() != this) Screen->SetFocusedForm(this);
    SetFocusedControl(Control);
    Control->FocusPeer();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == this) Control = nullptr;
    if (Control && GetParentForm(Control) != this) return false;
    if (FFocusedControl == Control) {
        if (Control) FActiveControl = Control;
        return true;
    }
    TWinControl* Old = FFocusedControl;
    FFocusedControl = Control;
    if (Control) {
        FActiveControl = Control;
        FLastFocusedControl = Control;
    }
    // Leave the old chain up to the common parent, then enter the new chain top-down.
    for (TWinControl* C = Old; C && C != this && !(Control && C->ContainsControl(Control)); C = C->Parent()) {
        C->Perform(CM_EXIT, 0, 0);
        if (FFocusedControl != Control) return false;   // an exit handler moved the focus on
    }
    std::vector<TWinControl*> Entered;
    for (TWinControl* C = Control; C && C != this && !(Old && C->ContainsControl(Old)); C = C->Parent())
        Entered.push_back(C);
    for (auto It = Entered.rbegin(); It != Entered.rend(); ++It) {
        (*It)->Perform(CM_ENTER, 0, 0);
        if (FFocusedControl != Control) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    if (Screen) Screen->ActiveControlChanged();
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (!Control) return;
    if (Control->ContainsControl(FFocusedControl)) {
        FFocusedControl = nullptr;
        if (Screen) Screen->ActiveControlChanged();
    }
    if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (Control->ContainsControl(FLastFocusedControl)) FLastFocusedControl = nullptr;
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (Screen) Screen->SetFocusedForm(this);
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

// ---- keys -------------------------------------------------------------------------------------------

void TCustomForm::KeyDown(Word& Key, TShiftState Shift) { TWinControl::KeyDown(Key, Shift); }
void TCustomForm::KeyUp(Word& Key, TShiftState Shift) { TWinControl::KeyUp(Key, Shift); }
void TCustomForm::KeyPress(WideChar& Key) { TWinControl::KeyPress(Key); }

// Tab walks the tab order, arrows move among the active control's siblings; the
// rest (Enter, Esc) is offered to the controls (default and cancel buttons).
void TCustomForm::CMDialogKey(TMessage& Message) {
    if (GetKeyState(VK_MENU) >= 0) {
        const Word Key = static_cast<Word>(Message.WParam);
        const TShiftState Shift = KeyDataToShiftState(Message.LParam);
        if (Key == VK_TAB && !Shift.Contains(ssCtrl)) {
            SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
            Message.Result = 1;
            return;
        }
        if ((Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) && FActiveControl &&
            FActiveControl->Parent()) {
            FActiveControl->Parent()->SelectNext(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false);
            Message.Result = 1;
            return;
        }
    }
    TWinControl::CMDialogKey(Message);
}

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
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    const bool IsMain = Application && Application->MainForm() == this;
    TCloseAction Action = IsMain ? caFree : caHide;
    DoClose(Action);
    if (Action == caNone) return;
    if (IsMain) {
        Application->Terminate();
        Hide();
        return;
    }
    if (Action == caHide || Action == caMinimize) Hide();
    else if (Action == caFree) { Hide(); Release(); }
}

void TCustomForm::CloseModal() {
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
    if (HandleAllocated()) PostMessage(Handle(), CM_RELEASE, 0, 0);
    else delete this;
}

void TCustomForm::CMRelease(TMessage& Message) { delete this; }

void TCustomForm::WMClose(TMessage& Message) { Close(); }

void TCustomForm::WMSysCommand(TMessage& Message) {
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
    if (Operation != opRemove) return;
    if (AComponent == FPopupParent) FPopupParent = nullptr;
}

// ---- the modal loop ---------------------------------------------------------------------------------------

int TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    SetCaptureControl(nullptr);
    const TFocusState Focus = SaveFocusState();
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

// ---- messages ---------------------------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& Message) { TScrollingWinControl::WndProc(Message); }

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); break;
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_SYSCOMMAND: WMSysCommand(Message); break;
    case CM_ACTIVATE: CMActivate(Message); break;
    case CM_DEACTIVATE: CMDeactivate(Message); break;
    case CM_RELEASE: CMRelease(Message); break;
    default: TScrollingWinControl::Dispatch(Message); break;
    }
}

void TCustomForm::Paint() {
    if (FOnPaint) FOnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC) {
    TCanvasPaintScope Bound(FCanvas.get(), DC, Font());
    Paint();
}

TMonitor* TCustomForm::Monitor() const {
    return Screen ? Screen->MonitorFromRect(BoundsRect()) : nullptr;
}

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 320, 240);
}

// ---- task windows and focus state -----------------------------------------------------------------------

TTaskWindowList DisableTaskWindows(HWND ActiveWindow) {
    auto List = std::make_shared<std::vector<HWND>>();
    if (!Screen) return List;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (!Form->HandleAllocated()) continue;
        const HWND Wnd = Form->Handle();
        if (Wnd == ActiveWindow || !Form->Visible() || !IsWindowEnabled(Wnd)) continue;
        EnableWindow(Wnd, FALSE);
        List->push_back(Wnd);
    }
    return List;
}

void EnableTaskWindows(TTaskWindowList WindowList) {
    if (!WindowList) return;
    for (HWND Wnd : *WindowList)
        if (IsWindow(Wnd)) EnableWindow(Wnd, TRUE);
    WindowList->clear();
}

TFocusState SaveFocusState() {
    TFocusState State;
    if (!Screen) return State;
    if (TCustomForm* Form = Screen->FocusedForm(); Form && Form->HandleAllocated()) State.FocusedForm = Form->Handle();
    if (TWinControl* Control = Screen->ActiveControl(); Control && Control->HandleAllocated())
        State.ActiveControl = Control->Handle();
    return State;
}

void RestoreFocusState(const TFocusState& FocusState) {
    if (!Screen) return;
    auto* Form = dynamic_cast<TCustomForm*>(FindControl(FocusState.FocusedForm));
    if (!Form || !Form->Visible()) return;
    Screen->SetFocusedForm(Form);
    if (TWinControl* Control = FindControl(FocusState.ActiveControl);
        Control && GetParentForm(Control) == Form && Control->CanFocus())
        Form->FocusControl(Control);
}

// ---- the screen's form list ---------------------------------------------------------------------------------

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    if (FFocusedForm == Form) {
        FFocusedForm = nullptr;
        if (FOnActiveFormChange) FOnActiveFormChange(this);
    }
}

TCustomForm* TScreen::ActiveForm() const { return FFocusedForm; }

TWinControl* TScreen::ActiveControl() const { return FFocusedForm ? FFocusedForm->FocusedControl() : nullptr; }

void TScreen::SetFocusedForm(TCustomForm* Form) {
    if (FFocusedForm == Form) return;
    TCustomForm* Old = FFocusedForm;
    FFocusedForm = Form;
    if (Form) {
        auto It = std::find(FForms.begin(), FForms.end(), Form);
        if (It != FForms.end()) { FForms.erase(It); FForms.insert(FForms.begin(), Form); }
    }
    if (Old) Old->Perform(CM_DEACTIVATE, 0, 0);
    if (Form && FFocusedForm == Form) {
        if (Form->HandleAllocated()) SetActiveWindow(Form->Handle());
        Form->Perform(CM_ACTIVATE, 0, 0);
    }
    if (FOnActiveFormChange) FOnActiveFormChange(this);
}

void TScreen::ActiveControlChanged() {
    if (FOnActiveControlChange) FOnActiveControlChange(this);
}

// ---- the application's non-window parts ------------------------------------------------------------------------

void TApplication::Terminate() { FTerminated = true; }

void TApplication::ModalStarted() {
    ++FModalLevel;
    ++FModalCount;
    if (FModalLevel == 1 && FOnModalBegin) FOnModalBegin(this);
}

void TApplication::ModalFinished() {
    if (FModalLevel > 0) --FModalLevel;
    if (FModalLevel == 0 && FOnModalEnd) FOnModalEnd(this);
}

int TApplication::AddModalLoopObserver(TModalLoopObserver Observer) {
    FModalLoopObservers.emplace_back(FNextModalLoopObserver, std::move(Observer));
    return FNextModalLoopObserver++;
}

void TApplication::RemoveModalLoopObserver(int Id) {
    std::erase_if(FModalLoopObservers, [Id](const auto& Entry) { return Entry.first == Id; });
}

// A copy of the list is told, so observers may come and go while they are told.
void TApplication::NotifyModalLoop(TCustomForm* Form, bool Started) {
    const auto Observers = FModalLoopObservers;
    for (const auto& Entry : Observers) Entry.second(Form, Started);
}

void TApplication::SetTitle(const String& Value) { FTitle = Value; }

HWND TApplication::ActiveFormHandle() const {
    if (Screen && Screen->FocusedForm() && Screen->FocusedForm()->HandleAllocated())
        return Screen->FocusedForm()->Handle();
    if (FMainForm && FMainForm->HandleAllocated()) return FMainForm->Handle();
    return nullptr;
}

HWND TApplication::MainFormHandle() const {
    return FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
}

bool TApplication::Active() const { return Screen && Screen->FocusedForm() != nullptr; }

void TApplication::HandleException(TObject* Sender) {
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (EAbort&) {
    } catch (Exception& E) {
        if (FOnException) FOnException(Sender, &E);
        else ShowException(&E);
    } catch (std::exception& E) {
        Exception Wrapped(E.what());
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    } catch (...) {
        Exception Wrapped("Unknown exception");
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    }
}

void TApplication::ShowException(Exception* E) {
    if (!E) return;
    String Message = E->Message();
    if (!Message.empty() && Message.back() != '.') Message += '.';
    MessageBox(Message, FTitle.empty() ? ExeName() : FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
    return vcl::MessageBox(ActiveFormHandle(), Text, Caption, static_cast<UINT>(Flags));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

} // namespace vcl
