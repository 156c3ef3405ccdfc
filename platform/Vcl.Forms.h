// The platform's Vcl.Forms unit: forms, frames, the application and the screen.
//
// Window sizes: ClientWidth/ClientHeight are the size of the form's window on the
// desktop; Width/Height add a nominal frame for the border style, so outer sizes
// computed for the platform hold:
//   bsNone                     no frame
//   bsSingle, bsDialog         3 px left, right and bottom; 3 px + 23 px caption on top
//   bsSizeable                 3 px left, right and bottom; 3 px + 23 px caption on top
//   bsToolWindow, bsSizeToolWin 3 px left, right and bottom; 3 px + 17 px caption on top
// (see FormFrame).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Vcl.Controls.h"

namespace vcl {

class TCustomForm;
class TForm;
class TMonitor;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon, uint8_t>;

enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
    poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateItem, uint8_t>;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPopupMode { pmNone, pmAuto, pmExplicit };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// The frame a border style adds around the client area.
struct TFormFrame {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TFormFrame FormFrame(TFormBorderStyle Style);

// A display with its full and work areas (screen coordinates).
class TMonitor : public TObject {
public:
    VCL_CLASS(TMonitor, TObject)
    int MonitorNum() const { return FMonitorNum; }
    HMONITOR Handle() const { return FHandle; }
    bool Primary() const { return FPrimary; }
    TRect BoundsRect() const { return FBounds; }
    TRect WorkareaRect() const { return FWorkarea; }
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Device pixels per logical pixel (1.25, 1.5, 2 on high-density screens): the
    // logical figures stay, the pixels behind them become finer.
    double DevicePixelRatio() const { return FDevicePixelRatio; }

private:
    friend class TScreen;
    int FMonitorNum = 0;
    double FDevicePixelRatio = 1.0;
    HMONITOR FHandle = nullptr;
    bool FPrimary = false;
    TRect FBounds, FWorkarea;
    int FPixelsPerInch = 96;
};

// ---- forms ----------------------------------------------------------------------

class TCustomForm : public TScrollingWinControl {
public:
    // A form with no designed resources; its controls are created in code.
    explicit TCustomForm(TComponent* AOwner);
    // Same as the constructor; kept for code written as CreateNew(AOwner).
    static TCustomForm* CreateNew(TComponent* AOwner) { return new TCustomForm(AOwner); }
    ~TCustomForm() override;
    VCL_CLASS(TCustomForm, TScrollingWinControl)

    // Showing.
    void Show();
    void Hide();
    virtual int ShowModal();
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages now queued have been handled.
    void Release();
    bool Active() const { return FActive; }
    TFormState FormState() const { return FFormState; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    // Appearance of the window.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    // A form the program moved before its first showing stays where it was put: the
    // Position rule places only forms nobody placed.
    void KeepPlacement() { FPlaced = true; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor Value) { FDefaultMonitor = Value; }
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    TMonitor* Monitor() const;
    TCustomForm* PopupParent() const { return FPopupParent; }
    void SetPopupParent(TCustomForm* Value);
    TPopupMode PopupMode() const { return FPopupMode; }
    void SetPopupMode(TPopupMode Value) { FPopupMode = Value; }

    TRect ClientRect() const override;
    void SetClientWidth(int Value) override;
    void SetClientHeight(int Value) override;
    TPoint ClientOrigin() const override;
    bool Showing() const override;

    // Keys and focus.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    // Makes Control the focused control of this form (enter/exit and focus notices).
    bool SetFocusedControl(TWinControl* Control);
    void FocusControl(TWinControl* Control);
    // The control that last had the focus while the form was active.
    TWinControl* FocusedControl() const { return FFocusedControl; }
    void DefocusControl(TWinControl* Control, bool Removing);
    void SetFocus() override;
    bool CanFocus() const override;

    TCanvas* Canvas() const { return FCanvas.get(); }

    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
    TNotifyEvent OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent Value) { FOnDestroy = std::move(Value); }
    TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
    TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent Value) { FOnActivate = std::move(Value); }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent Value) { FOnDeactivate = std::move(Value); }
    TCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }
    TCloseQueryEvent OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent Value) { FOnCloseQuery = std::move(Value); }
    TNotifyEvent OnPaint() const { return FOnPaint; }
    void SetOnPaint(TNotifyEvent Value) { FOnPaint = std::move(Value); }

    // Runs OnCreate; code that builds its controls after construction calls it when done.
    void DoCreate();

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

protected:
    TWinControlPeer* CreatePeer() override;
    void InitializePeer() override;
    void BoundsChanged() override;
    virtual void Paint();
    void PaintWindow(HDC DC) override;
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(WideChar& Key) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void SetVisibleState(bool Value);

    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    virtual void WMSysCommand(TMessage& Message);
    virtual void CMActivate(TMessage& Message);
    virtual void CMDeactivate(TMessage& Message);
    virtual void CMRelease(TMessage& Message);
    void CMDialogKey(TMessage& Message) override;
    void CMShowingChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

private:
    friend class TApplication;
    friend class TScreen;
    void PlaceOnScreen();
    void CloseModal();
    TRect PlacementArea() const;

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDefaultPosOnly;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    TFormState FFormState;
    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    bool FActive = false;
    bool FScaled = true;
    bool FPlaced = false;
    int FPixelsPerInch = 96;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TWinControl* FLastFocusedControl = nullptr;
    TCustomForm* FPopupParent = nullptr;
    TPopupMode FPopupMode = pmNone;
    std::unique_ptr<TIcon> FIcon;
    std::unique_ptr<TCanvas> FCanvas;
    TNotifyEvent FOnCreate, FOnDestroy, FOnShow, FOnHide, FOnActivate, FOnDeactivate, FOnPaint;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    static TForm* CreateNew(TComponent* AOwner) { return new TForm(AOwner); }
    VCL_CLASS(TForm, TCustomForm)
};

// A container of controls placed in a parent, built in code like a form.
class TCustomFrame : public TScrollingWinControl {
public:
    explicit TCustomFrame(TComponent* AOwner);
    VCL_CLASS(TCustomFrame, TScrollingWinControl)
};

class TFrame : public TCustomFrame {
public:
    explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}
    VCL_CLASS(TFrame, TCustomFrame)
};

// ---- the screen ------------------------------------------------------------------------

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    VCL_CLASS(TScreen, TComponent)

    TCustomForm* ActiveForm() const;
    TCustomForm* ActiveCustomForm() const { return ActiveForm(); }
    TWinControl* ActiveControl() const;
    TCustomForm* FocusedForm() const { return FFocusedForm; }

    // A cursor other than crDefault overrides every control's cursor.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Also feeds the fonts' pixels-per-inch conversion.
    void SetPixelsPerInch(int Value);

    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
    int CustomFormCount() const { return FormCount(); }
    TCustomForm* CustomForms(int Index) const { return Forms(Index); }

    int MonitorCount() const;
    TMonitor* Monitors(int Index) const;
    TMonitor* PrimaryMonitor() const;
    TMonitor* MonitorFromWindow(HWND Handle) const;
    TMonitor* MonitorFromPoint(TPoint P) const;
    TMonitor* MonitorFromRect(const TRect& R) const;
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    TRect DesktopRect() const;
    TStrings* Fonts() const;
    TFont* HintFont() const { return FHintFont.get(); }
    TFont* MessageFont() const { return FMessageFont.get(); }

    // Re-reads the displays from the desktop.
    void UpdateMonitors() const;
    // Makes Form the active form (CM_DEACTIVATE to the old one, CM_ACTIVATE to it).
    void SetFocusedForm(TCustomForm* Form);

    TNotifyEvent OnActiveFormChange() const { return FOnActiveFormChange; }
    void SetOnActiveFormChange(TNotifyEvent Value) { FOnActiveFormChange = std::move(Value); }
    TNotifyEvent OnActiveControlChange() const { return FOnActiveControlChange; }
    void SetOnActiveControlChange(TNotifyEvent Value) { FOnActiveControlChange = std::move(Value); }

private:
    friend class TCustomForm;
    friend class TApplication;
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void ActiveControlChanged();

    std::vector<TCustomForm*> FForms;        // most recently activated first
    TCustomForm* FFocusedForm = nullptr;
    TCursor FCursor = crDefault;
    int FPixelsPerInch = 96;
    mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
    mutable std::unique_ptr<TStringList> FFonts;
    std::unique_ptr<TFont> FHintFont, FMessageFont;
    TNotifyEvent FOnActiveFormChange, FOnActiveControlChange;
};

// ---- the application ---------------------------------------------------------------

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    VCL_CLASS(TApplication, TComponent)

    // Starts the desktop application (adopting one that already runs).
    void Initialize();
    bool Initialized() const { return FInitialized; }
    // Runs the message loop until Terminate or the main form closes.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles the messages now waiting, without blocking.
    void ProcessMessages();
    // Waits for and handles at least one message (calls OnIdle when there is none).
    void HandleMessage();

    // Creates a form with the application as owner; the first becomes the main form.
    template <typename T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        if (!FMainForm) FMainForm = Reference;
    }
    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Value) { FMainForm = Value; }
    // The program's icon (the one its windows and dialogs show as the program's own).
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
    String Title() const { return FTitle; }
    void SetTitle(const String& Value);
    String ExeName() const;
    HWND Handle();
    HWND ActiveFormHandle() const;
    HWND MainFormHandle() const;
    bool Active() const;

    void HandleException(TObject* Sender);
    void ShowException(Exception* E);
    int MessageBox(const String& Text, const String& Caption, int Flags);

    // Help through the installed help system; false when there is none.
    bool HelpContext(int Context);
    bool HelpKeyword(const String& Keyword);
    bool HelpCommand(int Command, intptr_t Data);
    bool HelpShowTableOfContents();
    String HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }
    String CurrentHelpFile() const;

    // Texts read right to left whenever the application's BiDiMode is not left to right.
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value) { FBiDiMode = Value; }

    String Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    void CancelHint() {}

    void ModalStarted();
    void ModalFinished();
    int ModalLevel() const { return FModalLevel; }
    // Modal loops started since the program began (a loop counter for drivers).
    int ModalCount() const { return FModalCount; }
    // The form whose ShowModal runs innermost, or null.
    TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }
    // Told of every modal loop, at every nesting level: with Started true once the form
    // is modal and about to show, with false once its loop has ended and the form is
    // hidden, its results still readable. Test drivers watch dialogs through it.
    using TModalLoopObserver = std::function<void(TCustomForm* Form, bool Started)>;
    int AddModalLoopObserver(TModalLoopObserver Observer);
    void RemoveModalLoopObserver(int Id);

    TExceptionEvent OnException() const { return FOnException; }
    void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }
    TIdleEvent OnIdle() const { return FOnIdle; }
    void SetOnIdle(TIdleEvent Value) { FOnIdle = std::move(Value); }
    TNotifyEvent OnModalBegin() const { return FOnModalBegin; }
    void SetOnModalBegin(TNotifyEvent Value) { FOnModalBegin = std::move(Value); }
    TNotifyEvent OnModalEnd() const { return FOnModalEnd; }
    void SetOnModalEnd(TNotifyEvent Value) { FOnModalEnd = std::move(Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomForm;
    void Idle();
    void WndProc(TMessage& Message);

    bool FInitialized = false;
    bool FTerminated = false;
    std::unique_ptr<TIcon> FIcon = std::make_unique<TIcon>();
    bool FMainFormOnTaskBar = false;
    bool FShowHint = true;
    int FModalLevel = 0;
    int FModalCount = 0;
    TCustomForm* FMainForm = nullptr;
    std::vector<TCustomForm*> FModalForms;
    std::vector<std::pair<int, TModalLoopObserver>> FModalLoopObservers;
    int FNextModalLoopObserver = 1;
    void NotifyModalLoop(TCustomForm* Form, bool Started);
    String FTitle;
    String FHint;
    String FHelpFile;
    TBiDiMode FBiDiMode = bdLeftToRight;
    HWND FHandle = nullptr;
    TExceptionEvent FOnException;
    TIdleEvent FOnIdle;
    TNotifyEvent FOnModalBegin, FOnModalEnd;
};

extern TApplication* Application;
extern TScreen* Screen;

// Frees the forms and other components the application owns, closes the help
// system and stops the timers: the program's last step before it returns.
void DoneApplication();

// Registers every published class of the platform with the class registry, once;
// the application's Initialize calls it, before any control is looked up by name.
void RegisterPlatformClasses();

// Reports the components still alive at exit when true (to stderr and the debugger output).
extern bool ReportMemoryLeaksOnShutdown;
// Writes the report now: answers the number of live components it found.
int ReportLiveComponents();

// ---- task windows and focus state -------------------------------------------------------

// Disables every enabled visible top-level form except ActiveWindow; the token
// re-enables exactly those.
using TTaskWindowList = std::shared_ptr<std::vector<HWND>>;
TTaskWindowList DisableTaskWindows(HWND ActiveWindow);
void EnableTaskWindows(TTaskWindowList WindowList);

// The focused form and control at a moment, to restore later. Kept as window
// handles, so a form or control freed meanwhile is simply not restored.
struct TFocusState {
    HWND FocusedForm = nullptr;
    HWND ActiveControl = nullptr;
};
TFocusState SaveFocusState();
void RestoreFocusState(const TFocusState& FocusState);

} // namespace vcl
