// Unit Vexa.HookComponent: non-visual components that watch, change or swallow the
// messages of one control by standing in for the control's WindowProc.
//
// Any number of components may watch one control; the control's WindowProc is
// replaced once, by the control's TCtlHook, and restored when the last component
// detaches. Because the hook replaces the control object's message method (not a
// window procedure), it works for graphic controls too and survives handle recreation.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "System.h"
#include "System.Classes.h"
#include "Vcl.Controls.h"
#include "Winapi.Messages.h"
#include "Winapi.Windows.h"

namespace vexa {

using vcl::String;

// Handlers may change any field of Message (Result included) and set Handled.
using TVexaHookEvent = std::function<void(vcl::TObject* Sender, vcl::TMessage& Message, bool& Handled)>;

class TCtlHook;

class TVexaHookComponent : public vcl::TComponent {
public:
    explicit TVexaHookComponent(vcl::TComponent* AOwner);
    ~TVexaHookComponent() override;
    VCL_CLASS(TVexaHookComponent, vcl::TComponent)

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool DesignActive() const { return FDesignActive; }
    void SetDesignActive(bool Value);
    vcl::TControl* Control() const { return FControl; }
    void SetControl(vcl::TControl* Value);

    const TVexaHookEvent& OnBeforeProcess() const { return FOnBeforeProcess; }
    void SetOnBeforeProcess(TVexaHookEvent Value) { FOnBeforeProcess = std::move(Value); }
    const TVexaHookEvent& OnAfterProcess() const { return FOnAfterProcess; }
    void SetOnAfterProcess(TVexaHookEvent Value) { FOnAfterProcess = std::move(Value); }

    virtual void DoBeforeProcess(vcl::TMessage& Message, bool& Handled);
    virtual void DoAfterProcess(vcl::TMessage& Message, bool& Handled);

protected:
    // Called right after the component joined (left) its control's hook.
    virtual void Hooked() {}
    virtual void Unhooked() {}
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    bool InDesignState() const;
    void Attach();
    void Detach();

    bool FActive = true;
    bool FDesignActive = false;
    bool FEnabled = true;   // kept for the record layout; nothing reads it
    TVexaHookEvent FOnBeforeProcess;
    TVexaHookEvent FOnAfterProcess;
    vcl::TControl* FControl = nullptr;
};

// The replacement message method of one control, shared by all its components.
class TCtlHook : public vcl::TObject {
public:
    TCtlHook();
    ~TCtlHook() override;
    VCL_CLASS(TCtlHook, vcl::TObject)

    vcl::TControl* Control() const { return FControl; }
    void SetControl(vcl::TControl* Value) { FControl = Value; }
    int HookCount() const { return FHooks.Count(); }
    TVexaHookComponent* Hooks(int Index) const {
        return static_cast<TVexaHookComponent*>(FHooks.Items(Index));
    }
    // True while the control's WindowProc is this object's HookWndProc.
    bool Installed() const { return static_cast<bool>(FOldWndProc); }
    bool Busy() const { return FBusy > 0; }
    // True when Proc is this object's own message method.
    bool IsOwnWndProc(const vcl::TWndMethod& Proc) const;

    void AddHook(TVexaHookComponent* AHook);
    void RemoveHook(TVexaHookComponent* AHook);
    // Installs the hook again on top of whatever the control's WindowProc is now.
    void Reinstall();
    // Writes the saved WindowProc back into the control (unguarded) and forgets it.
    void Release();
    void HookWndProc(vcl::TMessage& Message);
    // True once the control was destroyed: the hook waits only for its release.
    bool Orphaned() const { return FOrphaned; }
    // Asks for a release again when the hook stops being busy.
    void ReleaseWhenIdle() { FReleasePending = true; }

private:
    void RestoreWndProc();
    void Orphan();
    // Calls one phase on the components attached when it starts, most recent first.
    void Deliver(vcl::TMessage& Message, bool AfterPhase, bool& Handled);

    vcl::TList FHooks;
    vcl::TControl* FControl = nullptr;
    vcl::TWndMethod FOldWndProc;
    vcl::TWndMethod FNewWndProc;
    bool FDestroying = false;
    int FBusy = 0;   // nesting depth of HookWndProc; a busy hook is never freed
    vcl::TMessage* FCurrentMessage = nullptr;   // the message being processed
    bool FOrphaned = false;
    bool FReleasePending = false;
};

// A list that frees each item deleted from it while it has an owner.
class TMyList : public vcl::TList {
public:
    explicit TMyList(vcl::TObject* AOwner) : FOwner(AOwner) {}
    ~TMyList() override;
    VCL_CLASS(TMyList, vcl::TList)
    void Delete(int Index);
    int Remove(void* Item);

private:
    void Deleted(void* Item);
    vcl::TObject* FOwner;
};

// The registry of control hooks, with its hidden utility window.
class TVexaHookList : public vcl::TObject {
public:
    static constexpr vcl::UINT CM_RELEASECTLHOOK = vcl::WM_USER + 115;    // 0x0473
    static constexpr vcl::UINT CM_REINSTALLCTLHOOK = vcl::WM_USER + 116;  // 0x0474

    TVexaHookList();
    ~TVexaHookList() override;
    VCL_CLASS(TVexaHookList, vcl::TObject)

    vcl::HWND Handle() const { return FHandle; }
    int Count() const { return FCtlHooks.Count(); }
    TCtlHook* CtlHooks(int Index) const { return static_cast<TCtlHook*>(FCtlHooks.Items(Index)); }
    bool Contains(const TCtlHook* ACtlHook) const;
    TCtlHook* Find(const vcl::TControl* AControl) const;
    // The control's hook, made and appended when it has none.
    TCtlHook* Obtain(vcl::TControl* AControl);
    // Restores every hooked control and frees every control hook; a failure to
    // restore one is raised again after all of them are freed.
    void Clear();
    // The hook's control is being destroyed: it is no longer found by that control,
    // and it is freed from the utility window's queue, once the control is gone.
    void Orphaned(TCtlHook* ACtlHook, const vcl::TControl* AControl);
    // Queues the release of a control hook that has no components.
    void PostRelease(TCtlHook* ACtlHook);

private:
    void WndProc(vcl::TMessage& Message);
    void HandleMessage(vcl::TMessage& Message);
    void ReleaseCtlHook(vcl::TMessage& Message);
    void ReinstallCtlHook(vcl::TMessage& Message);

    void Forget(TCtlHook* ACtlHook);

    TMyList FCtlHooks;
    vcl::HWND FHandle = nullptr;
    // Lookups by control and by hook, so that many controls cost no more each.
    std::unordered_map<const vcl::TControl*, TCtlHook*> FByControl;
    std::unordered_set<const TCtlHook*> FMembers;
};

// The process's registry: nullptr until the first activation with a control.
TVexaHookList* VexaHookList();
// The unit's finalization: frees the registry, reporting a failure to the debugger
// output. Runs at exit; calling it earlier is allowed (a later activation starts over).
void FinalizeVexaHookComponent();
// Runs Body; an exception of the platform's Exception class is reported to the
// debugger output as Prefix followed by its message and swallowed; other exceptions
// propagate.
void HookGuarded(const String& Prefix, const std::function<void()>& Body);

} // namespace vexa
