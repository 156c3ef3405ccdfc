// Unit Vexa.Dialogs: the task dialog component, its button collections and
// progress-bar settings, and the protocol it speaks with a running dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "System.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Winapi.CommCtrl.h"
#include "Winapi.Windows.h"


namespace vexa {

using vcl::String;
using vcl::HICON;
using vcl::HRESULT;
using vcl::HWND;
using vcl::LPARAM;
using vcl::LRESULT;
using vcl::TASKDIALOG_BUTTON;
using vcl::TASKDIALOGCONFIG;
using vcl::UINT;
using vcl::WPARAM;

class TVexaCustomTaskDialog;
class TVexaTaskDlgButtonItem;
class TVexaTaskDlgRadioButtonItem;

// ---------------------------------------------------------------------------------
// Enumerations and sets
// ---------------------------------------------------------------------------------

enum TVexaTaskDlgPlatformMode : uint8_t { tdmAuto, tdmNever };

enum TVexaTaskDialogIcon : uint8_t {
    tdiNone, tdiCustom, tdiWarning, tdiError, tdiInformation, tdiShield, tdiQuestion
};

enum TVexaTaskDialogFlag : uint8_t {
    tdfAllowDialogCancellation, tdfExpandFooterArea, tdfExpandedByDefault,
    tdfVerificationFlagChecked, tdfCallbackTimer, tdfPositionRelativeToWindow,
    tdfRtlLayout, tdfCanBeMinimized, tdfUseCommandLinks, tdfUseCommandLinksNoIcon,
    tdfShowProgressBar
};
using TVexaTaskDialogFlags = vcl::Set<TVexaTaskDialogFlag, uint16_t>;

// The common buttons of a task dialog, as the component library names them.
enum TTaskDialogCommonButton : uint8_t { tcbOk, tcbYes, tcbNo, tcbCancel, tcbRetry, tcbClose };
using TTaskDialogCommonButtons = vcl::Set<TTaskDialogCommonButton, uint8_t>;

// DefaultButton holds this instead of a common button while a custom button is the
// default choice.
constexpr TTaskDialogCommonButton tcbCustomDefault = static_cast<TTaskDialogCommonButton>(255);

// ---------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------

using vcl::TNotifyEvent;
using TVexaTaskDlgButtonClick = std::function<void(vcl::TObject* Sender, vcl::TModalResult AModalResult,
                                                   TVexaTaskDlgButtonItem* ACustomButton, bool& ACanClose)>;
using TVexaTaskDlgTimerEvent = std::function<void(vcl::TObject* Sender, vcl::Cardinal ATickCount,
                                                  bool& AReset, bool& AClose)>;
using TVexaTaskDlgRadioButtonClick = std::function<void(vcl::TObject* Sender,
                                                        TVexaTaskDlgRadioButtonItem* ARadioButton)>;
using TVexaTaskDlgHyperlinkClick = std::function<void(vcl::TObject* Sender, const String& URL)>;
using TVexaTaskDlgCustomization = std::function<void(vcl::TObject* Sender, vcl::TObject* ADialog)>;

// ---------------------------------------------------------------------------------
// Exceptions and messages
// ---------------------------------------------------------------------------------

// The pack's exception for misuse of a dialog.
class EVexaCustomTaskDialog : public vcl::Exception {
public:
    using Exception::Exception;
    String ClassName() const override { return "EVexaCustomTaskDialog"; }
};

extern const char* const SVexaNavigationNotAllowed;   // "Navigation is not allowed outside of execution."
extern const char* const SVexaDialogAlreadyRunning;   // Execute of a dialog that is running
extern const char* const SVexaCaptionCannotBeEmpty;   // "Caption cannot be empty"

// ---------------------------------------------------------------------------------
// Button items
// ---------------------------------------------------------------------------------

class TVexaTaskDlgBasicButtons;

// One button or radio button of a task dialog page. Every item gets an identifier from
// its dialog when it is made; the dialog reports that identifier when it is chosen.
class TVexaTaskDlgButtonBase : public vcl::TCollectionItem {
public:
    explicit TVexaTaskDlgButtonBase(vcl::TCollection* Collection);
    ~TVexaTaskDlgButtonBase() override;
    VCL_CLASS(TVexaTaskDlgButtonBase, vcl::TCollectionItem)

    const String& Caption() const { return FCaption; }
    // An empty caption replacing a non-empty one raises EVexaCustomTaskDialog.
    void SetCaption(const String& Value);
    bool Default() const;
    void SetDefault(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    String GetDisplayName() const override;
    void SetDisplayName(const String& Value) override;

    virtual void UpdateDialogState() = 0;
    virtual void DefaultChanged() {}
    virtual String GetCaptionPrefix() const = 0;
    // The text handed to the dialog for this item.
    virtual String GetDialogText() const { return FCaption; }

protected:
    friend class TVexaTaskDlgBasicButtons;
    friend class TVexaCustomTaskDialog;

    int Id() const { return FId; }
    TVexaTaskDlgBasicButtons* Buttons() const;
    // The dialog that owns the item's collection, or nullptr for a free collection.
    TVexaCustomTaskDialog* Dialog() const;
    // Gives a designer-made item its "Button1"-style caption. Run by the constructor
    // of each item class, because the prefix is only known there.
    void ApplyDesignCaption();
    void CopyBase(const TVexaTaskDlgButtonBase& Source);

private:
    int FId = 0;
    bool FEnabled = true;
    String FCaption;
};

class TVexaTaskDlgButtonItem : public TVexaTaskDlgButtonBase {
public:
    explicit TVexaTaskDlgButtonItem(vcl::TCollection* Collection);
    ~TVexaTaskDlgButtonItem() override;
    VCL_CLASS(TVexaTaskDlgButtonItem, TVexaTaskDlgButtonBase)

    bool ElevationRequired() const { return FElevationRequired; }
    void SetElevationRequired(bool Value);
    const String& CommandLinkHint() const { return FCommandLinkHint; }
    void SetCommandLinkHint(const String& Value) { FCommandLinkHint = Value; }
    vcl::TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(vcl::TModalResult Value) { FModalResult = Value; }

    // Copies caption, enabled state, default choice, hint, elevation and modal result
    // of another button; never the identifier.
    void Assign(vcl::TPersistent* Source) override;

    void UpdateDialogState() override;
    void DefaultChanged() override;
    String GetCaptionPrefix() const override { return "Button"; }
    String GetDialogText() const override;

private:
    bool FElevationRequired = false;
    String FCommandLinkHint;
    vcl::TModalResult FModalResult = 0;
};

class TVexaTaskDlgRadioButtonItem : public TVexaTaskDlgButtonBase {
public:
    explicit TVexaTaskDlgRadioButtonItem(vcl::TCollection* Collection);
    ~TVexaTaskDlgRadioButtonItem() override;
    VCL_CLASS(TVexaTaskDlgRadioButtonItem, TVexaTaskDlgButtonBase)

    // Copies caption, enabled state and default choice; never the identifier.
    void Assign(vcl::TPersistent* Source) override;

    void UpdateDialogState() override;
    String GetCaptionPrefix() const override { return "RadioButton"; }
};

// ---------------------------------------------------------------------------------
// Button collections
// ---------------------------------------------------------------------------------

class TVexaTaskDlgBasicButtons : public vcl::TOwnedCollection {
public:
    TVexaTaskDlgBasicButtons(TVexaCustomTaskDialog* AOwner, vcl::TCollectionItemFactory AItemFactory);
    ~TVexaTaskDlgBasicButtons() override;
    VCL_CLASS(TVexaTaskDlgBasicButtons, vcl::TOwnedCollection)

    TVexaTaskDlgButtonBase* Default() const { return FDefault; }
    void SetDefault(TVexaTaskDlgButtonBase* Value);

    TVexaTaskDlgButtonBase* FindById(int AId) const;
    // Calls UpdateDialogState of every item, in collection order.
    void UpdateDialogStates();
    // A newly allocated array of Count entries: identifiers and UTF-16 copies of the
    // dialog texts ("(Unnamed)" for an item without caption). Free it with
    // FreeButtonArray. nullptr when the collection is empty.
    TASKDIALOG_BUTTON* BuildButtonArray() const;
    static void FreeButtonArray(TASKDIALOG_BUTTON* AButtons, int ACount);

    TVexaCustomTaskDialog* Dialog() const { return FDialog; }

protected:
    void Notify(vcl::TCollectionItem* Item, vcl::TCollectionNotification Action) override;

private:
    friend class TVexaTaskDlgButtonBase;
    TVexaCustomTaskDialog* FDialog;
    TVexaTaskDlgButtonBase* FDefault = nullptr;
};

// The collection retyped for one item class.
template <typename T>
class TVexaTaskDlgButtonsBase : public TVexaTaskDlgBasicButtons {
public:
    explicit TVexaTaskDlgButtonsBase(TVexaCustomTaskDialog* AOwner)
        : TVexaTaskDlgBasicButtons(AOwner, [](vcl::TCollection* C) { return new T(C); }) {}

    T* Add() { return static_cast<T*>(vcl::TCollection::Add()); }
    T* FindById(int AId) const { return static_cast<T*>(TVexaTaskDlgBasicButtons::FindById(AId)); }
    bool TryGet(int AId, T*& AButton) const {
        AButton = FindById(AId);
        return AButton != nullptr;
    }
    T* Items(int Index) const { return static_cast<T*>(vcl::TCollection::Items(Index)); }
    void SetItems(int Index, T* Value) { vcl::TCollection::SetItems(Index, Value); }
    T* Default() const { return static_cast<T*>(TVexaTaskDlgBasicButtons::Default()); }
    void SetDefault(T* Value) { TVexaTaskDlgBasicButtons::SetDefault(Value); }

    class TEnumerator {
    public:
        explicit TEnumerator(const TVexaTaskDlgButtonsBase* ACollection) : FCollection(ACollection) {}
        bool MoveNext() {
            if (FIndex >= FCollection->Count() - 1) return false;
            ++FIndex;
            return true;
        }
        T* Current() const { return FCollection->Items(FIndex); }

    private:
        int FIndex = -1;
        const TVexaTaskDlgButtonsBase* FCollection;
    };
    TEnumerator GetEnumerator() const { return TEnumerator(this); }

    // Range-for over the items, driven by the enumerator.
    class iterator {
    public:
        explicit iterator(TEnumerator AEnum, bool AEnd) : FEnum(AEnum), FAtEnd(AEnd || !FEnum.MoveNext()) {}
        T* operator*() const { return FEnum.Current(); }
        iterator& operator++() { FAtEnd = !FEnum.MoveNext(); return *this; }
        bool operator!=(const iterator& O) const { return FAtEnd != O.FAtEnd; }

    private:
        TEnumerator FEnum;
        bool FAtEnd;
    };
    iterator begin() const { return iterator(GetEnumerator(), false); }
    iterator end() const { return iterator(GetEnumerator(), true); }
};

class TVexaTaskDlgButtons : public TVexaTaskDlgButtonsBase<TVexaTaskDlgButtonItem> {
public:
    using TVexaTaskDlgButtonsBase::TVexaTaskDlgButtonsBase;
    VCL_CLASS(TVexaTaskDlgButtons, TVexaTaskDlgButtonsBase<TVexaTaskDlgButtonItem>)
};

class TVexaTaskDlgRadioButtons : public TVexaTaskDlgButtonsBase<TVexaTaskDlgRadioButtonItem> {
public:
    using TVexaTaskDlgButtonsBase::TVexaTaskDlgButtonsBase;
    VCL_CLASS(TVexaTaskDlgRadioButtons, TVexaTaskDlgButtonsBase<TVexaTaskDlgRadioButtonItem>)
};

// ---------------------------------------------------------------------------------
// Progress-bar settings
// ---------------------------------------------------------------------------------

class TVexaTaskDlgProgressBar : public vcl::TPersistent {
public:
    explicit TVexaTaskDlgProgressBar(TVexaCustomTaskDialog* AOwner);
    VCL_CLASS(TVexaTaskDlgProgressBar, vcl::TPersistent)

    int Min() const { return FMin; }
    void SetMin(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    vcl::TProgressBarState State() const { return FState; }
    void SetState(vcl::TProgressBarState Value);
    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool Value);
    // Marquee animation interval in milliseconds.
    int MarqueSpeed() const { return FMarqueeSpeed; }
    void SetMarqueSpeed(int Value);

    void Assign(vcl::TPersistent* Source) override;
    // Sends range, position, state and marquee to the running dialog.
    void SendProgressState();

private:
    template <typename V>
    void Change(V& Field, V Value);

    TVexaCustomTaskDialog* FDialog;
    int FMin = 0;
    int FPosition = 0;
    int FMax = 100;
    vcl::TProgressBarState FState = vcl::pbsNormal;
    bool FMarquee = false;
    int FMarqueeSpeed = 0;
};

// ---------------------------------------------------------------------------------
// The task dialog component
// ---------------------------------------------------------------------------------

// True when the platform's task dialog service can be used; worked out once.
bool IsTaskDialogAvailable();
// Forgets the cached answer of IsTaskDialogAvailable (the service was installed or
// removed) and the cached display resolution of GetIconSize (the display changed).
void ResetTaskDialogCaches();

// The callback handed to the dialog in the configuration record; the reference data
// is the component.
HRESULT TaskDialogCallback(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, intptr_t lpRefData);

// A zero-terminated UTF-16 copy of S for a configuration record (length plus one
// characters), and its release. Every text of a record built here is made so.
char16_t* AllocTaskDialogText(const String& S);
void FreeTaskDialogText(const char16_t* S);

class TVexaCustomTaskDialog : public vcl::TComponent {
public:
    explicit TVexaCustomTaskDialog(vcl::TComponent* AOwner);
    ~TVexaCustomTaskDialog() override;
    VCL_CLASS(TVexaCustomTaskDialog, vcl::TComponent)

    // Copies another task dialog's page description (not identifiers, events,
    // HelpContext or results).
    void Assign(vcl::TPersistent* Source) override;

    // Runs the dialog modally over the active window.
    virtual vcl::TModalResult Execute();
    virtual vcl::TModalResult Execute(HWND ParentWnd);

    // Holds back every live update until Navigate; only while the dialog runs.
    virtual void BeginNavigate();
    // Replaces the running dialog's page with the current description.
    virtual void Navigate();

    // Edge length in pixels of dialog icons at the display's resolution.
    static int GetIconSize(bool ASmall);
    // The stock icon of a type at that size; the caller owns the handle (0 for none).
    static HICON LoadIcon(TVexaTaskDialogIcon AType, bool ASmall);

    // --- properties ---
    TVexaTaskDlgPlatformMode PlatformMode() const { return FPlatformMode; }
    void SetPlatformMode(TVexaTaskDlgPlatformMode Value) { FPlatformMode = Value; }
    TTaskDialogCommonButtons Buttons() const { return FButtons; }
    void SetButtons(TTaskDialogCommonButtons Value) { FButtons = Value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    TVexaTaskDlgButtons* CustomButtons() const { return FCustomButtons.get(); }
    void SetCustomButtons(TVexaTaskDlgButtons* Value);
    vcl::TIcon* CustomFooterIcon() const { return FCustomFooterIcon.get(); }
    void SetCustomFooterIcon(vcl::TIcon* Value);
    vcl::TIcon* CustomMainIcon() const { return FCustomMainIcon.get(); }
    void SetCustomMainIcon(vcl::TIcon* Value);
    // A common button, or tcbCustomDefault while a custom button is the default.
    TTaskDialogCommonButton DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(TTaskDialogCommonButton Value);
    const String& ExpandButtonCaption() const { return FExpandButtonCaption; }
    void SetExpandButtonCaption(const String& Value) { FExpandButtonCaption = Value; }
    const String& CollapseButtonCaption() const { return FCollapseButtonCaption; }
    void SetCollapseButtonCaption(const String& Value) { FCollapseButtonCaption = Value; }
    const String& ExpandedInformation() const { return FExpandedInformation; }
    void SetExpandedInformation(const String& Value);
    TVexaTaskDialogFlags Flags() const { return FFlags; }
    void SetFlags(TVexaTaskDialogFlags Value);
    TVexaTaskDialogIcon FooterIcon() const { return FFooterIcon; }
    void SetFooterIcon(TVexaTaskDialogIcon Value);
    const String& FooterText() const { return FFooterText; }
    void SetFooterText(const String& Value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    TVexaTaskDialogIcon MainIcon() const { return FMainIcon; }
    void SetMainIcon(TVexaTaskDialogIcon Value);
    TVexaTaskDlgProgressBar* ProgressBar() const { return FProgressBar.get(); }
    TVexaTaskDlgRadioButtons* RadioButtons() const { return FRadioButtons.get(); }
    void SetRadioButtons(TVexaTaskDlgRadioButtons* Value);
    const String& Text() const { return FText; }
    void SetText(const String& Value);
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value);
    const String& VerificationText() const { return FVerificationText; }
    void SetVerificationText(const String& Value) { FVerificationText = Value; }

    // --- results ---
    HWND Handle() const { return FHandle; }
    vcl::TModalResult ModalResult() const { return FModalResult; }
    TVexaTaskDlgButtonItem* Clicked() const { return FClicked; }
    TVexaTaskDlgRadioButtonItem* Selected() const { return FSelected; }
    const String& URL() const { return FURL; }

    // --- events ---
    const TVexaTaskDlgButtonClick& OnButtonClick() const { return FOnButtonClick; }
    void SetOnButtonClick(TVexaTaskDlgButtonClick Value) { FOnButtonClick = std::move(Value); }
    const TNotifyEvent& OnDialogConstructed() const { return FOnDialogConstructed; }
    void SetOnDialogConstructed(TNotifyEvent Value) { FOnDialogConstructed = std::move(Value); }
    const TNotifyEvent& OnDialogCreated() const { return FOnDialogCreated; }
    void SetOnDialogCreated(TNotifyEvent Value) { FOnDialogCreated = std::move(Value); }
    const TNotifyEvent& OnDialogDestroyed() const { return FOnDialogDestroyed; }
    void SetOnDialogDestroyed(TNotifyEvent Value) { FOnDialogDestroyed = std::move(Value); }
    const TNotifyEvent& OnExpanded() const { return FOnExpanded; }
    void SetOnExpanded(TNotifyEvent Value) { FOnExpanded = std::move(Value); }
    const TVexaTaskDlgHyperlinkClick& OnHyperlinkClick() const { return FOnHyperlinkClick; }
    void SetOnHyperlinkClick(TVexaTaskDlgHyperlinkClick Value) { FOnHyperlinkClick = std::move(Value); }
    const TNotifyEvent& OnNavigated() const { return FOnNavigated; }
    void SetOnNavigated(TNotifyEvent Value) { FOnNavigated = std::move(Value); }
    const TVexaTaskDlgRadioButtonClick& OnRadioButtonClick() const { return FOnRadioButtonClick; }
    void SetOnRadioButtonClick(TVexaTaskDlgRadioButtonClick Value) { FOnRadioButtonClick = std::move(Value); }
    const TVexaTaskDlgTimerEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TVexaTaskDlgTimerEvent Value) { FOnTimer = std::move(Value); }
    const TNotifyEvent& OnVerificationClick() const { return FOnVerificationClick; }
    void SetOnVerificationClick(TNotifyEvent Value) { FOnVerificationClick = std::move(Value); }

protected:
    // --- overridable notification and execution operations ---
    virtual vcl::TModalResult DoExecute(HWND ParentWnd);
    virtual void DoButtonClick(int AId, bool& ACanClose);
    virtual void DoDialogConstructed();
    virtual void DoDialogCreated();
    virtual void DoDialogDestroyed();
    virtual void DoExpanded(bool AExpanded);
    virtual void DoHelp();
    virtual void DoHyperlinkClick(const String& URL);
    virtual void DoNavigated();
    virtual void DoRadioButtonClick(int AId);
    virtual void DoTimer(vcl::Cardinal ATickCount, bool& AReset, bool& AClose);
    virtual void DoVerificationClick(bool AChecked);
    virtual bool UsePlatformDialog();
    virtual void ShowHelpError(const vcl::Exception& E);
    // Dispatches one notification of the running dialog.
    virtual HRESULT HandleCallback(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The text ShowHelpError shows for E.
    static String HelpErrorText(const vcl::Exception& E);

    // The record for the current page, and its release.
    void BuildConfig(HWND ParentWnd, TASKDIALOGCONFIG& Config);
    static void FreeConfig(TASKDIALOGCONFIG& Config);
    // The running dialog's answer, or -1 (nothing sent) when no dialog runs or a
    // navigation is pending.
    LRESULT SendDialogMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
    bool NavigatePending() const { return FNavigatePending; }

    // The emulated form while an emulated dialog runs, else nullptr.
    vcl::TObject* FTemplate = nullptr;
    // One Execute in progress, kept on its stack: it learns there whether a handler
    // freed the dialog, so that nothing touches the object afterwards.
    struct TRun {
        TVexaCustomTaskDialog* Dialog;   // nullptr once the dialog is freed
        const void* Address;
    };
    TRun* FRun = nullptr;
    // True when the run Run (taken before a handler was called) lost its dialog.
    static bool FreedDuring(const TRun* Run) { return Run && !Run->Dialog; }
    // Freed while running (from one of its own handlers): the run ends as if closed.
    void EndRunOfFreedDialog();
    // Handed to the emulated form's OnCustomize; nothing in the pack sets it.
    TVexaTaskDlgCustomization FOnCustomize;

private:
    friend class TVexaTaskDlgButtonBase;
    friend class TVexaTaskDlgButtonItem;
    friend class TVexaTaskDlgRadioButtonItem;
    friend class TVexaTaskDlgProgressBar;
    friend class TVexaTaskDlgBasicButtons;
    friend HRESULT TaskDialogCallback(HWND, UINT, WPARAM, LPARAM, intptr_t);

    int TakeNextButtonId() { return FNextButtonId++; }
    void UpdateMainIcon();
    void UpdateFooterIcon();
    void CustomIconChange(vcl::TObject* Sender);
    void SetElementText(UINT Element, const String& Value);
    void SendPageStates();
    HRESULT DispatchNotification(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void ApplyResults(int AButton, int ARadio, bool AVerified);
    void AssignButtons(const TVexaCustomTaskDialog& Source);
    // Clears the results that point at an item that goes.
    void ForgetItem(const TVexaTaskDlgButtonItem* Item);
    void ForgetItem(const TVexaTaskDlgRadioButtonItem* Item);

    TVexaTaskDlgPlatformMode FPlatformMode = tdmAuto;
    TVexaTaskDlgButtonItem* FClicked = nullptr;
    std::unique_ptr<TVexaTaskDlgButtons> FCustomButtons;
    String FCaption;
    TTaskDialogCommonButtons FButtons;
    TTaskDialogCommonButton FDefaultButton = tcbOk;
    String FExpandButtonCaption;
    String FCollapseButtonCaption;
    TVexaTaskDialogFlags FFlags;
    std::unique_ptr<vcl::TIcon> FCustomFooterIcon;
    TVexaTaskDialogIcon FFooterIcon = tdiNone;
    std::unique_ptr<vcl::TIcon> FRealFooterIcon;
    String FFooterText;
    HWND FHandle = 0;
    int FHelpContext = 0;
    std::unique_ptr<vcl::TIcon> FCustomMainIcon;
    TVexaTaskDialogIcon FMainIcon = tdiInformation;
    std::unique_ptr<vcl::TIcon> FRealMainIcon;
    vcl::TModalResult FModalResult = 0;
    std::unique_ptr<TVexaTaskDlgProgressBar> FProgressBar;
    TVexaTaskDlgRadioButtonItem* FSelected = nullptr;
    std::unique_ptr<TVexaTaskDlgRadioButtons> FRadioButtons;
    String FText;
    String FTitle;
    String FURL;
    bool FNavigatePending = false;
    String FVerificationText;
    String FExpandedInformation;
    int FNextButtonId = 100;

    TNotifyEvent FOnDialogConstructed;
    TNotifyEvent FOnDialogCreated;
    TNotifyEvent FOnDialogDestroyed;
    TNotifyEvent FOnExpanded;
    TVexaTaskDlgButtonClick FOnButtonClick;
    TVexaTaskDlgRadioButtonClick FOnRadioButtonClick;
    TVexaTaskDlgHyperlinkClick FOnHyperlinkClick;
    TNotifyEvent FOnVerificationClick;
    TVexaTaskDlgTimerEvent FOnTimer;
    TNotifyEvent FOnNavigated;
};

// The published form of the component; it adds no behaviour.
class TVexaTaskDialog : public TVexaCustomTaskDialog {
public:
    using TVexaCustomTaskDialog::TVexaCustomTaskDialog;
    VCL_CLASS(TVexaTaskDialog, TVexaCustomTaskDialog)
};

} // namespace vexa

// The dialog services of the unit: input and message dialogs, the one-call functions
// and the fluent builders.
#include "Vexa.Dialogs.Services.h"
