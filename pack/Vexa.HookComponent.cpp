// Unit Vexa.HookComponent: the hook component, the per-control hook and the registry.
#include "Vexa.HookComponent.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "System.SysUtils.h"

namespace vexa {

using namespace vcl;

namespace {

TVexaHookList* GHookList = nullptr;
bool GFinalizationRegistered = false;

// The control's WindowProc while it is hooked. A named callable (rather than a
// lambda) lets a TCtlHook recognise its own method inside a std::function.
struct HookWndProcThunk {
    TCtlHook* Hook;
    void operator()(TMessage& Message) const { Hook->HookWndProc(Message); }
};

// Keeps a control hook marked busy while one of its messages is being processed.
class BusyScope {
public:
    explicit BusyScope(int& Depth) : FDepth(Depth) { ++FDepth; }
    ~BusyScope() { --FDepth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& FDepth;
};

bool IsDestroying(const TComponent* AComponent) {
    return AComponent->ComponentState().Contains(csDestroying);
}

TVexaHookList* RegistryNeeded() {
    if (!GHookList) {
        GHookList = new TVexaHookList;
        // Registered after the platform's window registry exists, so the registry is
        // freed before the platform's own state goes at exit.
        if (!GFinalizationRegistered) {
            GFinalizationRegistered = true;
            std::atexit(FinalizeVexaHookComponent);
        }
    }
    return GHookList;
}

} // namespace

void HookGuarded(const String& Prefix, const std::function<void()>& Body) {
    try {
        Body();
    } catch (const Exception& E) {
        OutputDebugString(Prefix + E.Message());
    }
}

TVexaHookList* VexaHookList() { return GHookList; }

void FinalizeVexaHookComponent() {
    HookGuarded("ERROR finalization Vexa.HookComponent: ", [] {
        std::unique_ptr<TVexaHookList> Registry(GHookList);
        GHookList = nullptr;
        if (Registry) Registry->Clear();
    });
}

// ---- TVexaHookComponent -----------------------------------------------------------

TVexaHookComponent::TVexaHookComponent(TComponent* AOwner) : TComponent(AOwner) {
    FActive = true;
    FEnabled = true;
}

TVexaHookComponent::~TVexaHookComponent() {
    Destroying();
    SetControl(nullptr);
    Detach();   // never leave a freed component in a control's hook list
}

bool TVexaHookComponent::InDesignState() const {
    if (ComponentState().Contains(csDesigning)) return true;
    return Owner() && Owner()->ComponentState().Contains(csDesigning);
}

void TVexaHookComponent::SetActive(bool Value) {
    if (Value == FActive) return;
    if (InDesignState() && !FDesignActive) {
        FActive = Value;
        return;
    }
    if (!Value) {
        Detach();
        Unhooked();
        FActive = false;
        return;
    }
    if (FControl) {
        Attach();
        Hooked();
    }
    FActive = true;
}

void TVexaHookComponent::Attach() {
    TCtlHook* Hook = RegistryNeeded()->Obtain(FControl);
    Hook->AddHook(this);
}

void TVexaHookComponent::Detach() {
    if (!GHookList || !FControl) return;
    if (TCtlHook* Hook = GHookList->Find(FControl)) Hook->RemoveHook(this);
}

void TVexaHookComponent::SetDesignActive(bool Value) {
    if (Value == FDesignActive) return;
    FDesignActive = Value;
    if (!ComponentState().Contains(csDesigning)) return;
    // Re-apply the current activity under the new rule.
    if (FActive) {
        FActive = false;
        if (!FDesignActive) Detach();   // a hook that may not work here leaves its control
        SetActive(true);
    } else {
        FActive = true;
        SetActive(false);
    }
}

void TVexaHookComponent::SetControl(TControl* Value) {
    if (Value == FControl) return;
    const bool WasActive = FActive;
    SetActive(false);
    Detach();   // in design state SetActive only stores the flag
    SetComponentReference(this, FControl, Value);
    if (FControl) SetActive(WasActive);
}

void TVexaHookComponent::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FControl && AComponent == FControl) SetControl(nullptr);
}

void TVexaHookComponent::DoBeforeProcess(TMessage& Message, bool& Handled) {
    if (FOnBeforeProcess) FOnBeforeProcess(this, Message, Handled);
}

void TVexaHookComponent::DoAfterProcess(TMessage& Message, bool& Handled) {
    if (FOnAfterProcess) FOnAfterProcess(this, Message, Handled);
}

// ---- TCtlHook ---------------------------------------------------------------------

TCtlHook::TCtlHook() : FNewWndProc(HookWndProcThunk{this}) {}

TCtlHook::~TCtlHook() {
    FDestroying = true;
    // The registry restores controls before it frees their hooks (Release); this only
    // covers a hook freed without that step, and must not throw from a destructor.
    if (Installed()) {
        try {
            Release();
        } catch (...) {
        }
    }
}

bool TCtlHook::IsOwnWndProc(const TWndMethod& Proc) const {
    const HookWndProcThunk* Thunk = Proc.target<HookWndProcThunk>();
    return Thunk && Thunk->Hook == this;
}

void TCtlHook::AddHook(TVexaHookComponent* AHook) {
    if (FHooks.IndexOf(AHook) >= 0) return;
    FHooks.Add(AHook);
    if (!Installed() && FControl) {
        FOldWndProc = FControl->WindowProc();
        if (!FOldWndProc) FOldWndProc = [Control = FControl](TMessage& M) { Control->WndProc(M); };
        FControl->SetWindowProc(FNewWndProc);
    }
}

void TCtlHook::RemoveHook(TVexaHookComponent* AHook) {
    FHooks.Remove(AHook);
    if (FHooks.Count() > 0 || !FControl) return;
    if (IsDestroying(FControl)) {
        Orphan();
        return;
    }
    if (Installed()) RestoreWndProc();
}

// The control object is being torn down: its WindowProc may no longer be written. The
// hook stays in place and passes the dying control's last messages on; the control is
// forgotten so that no later control that happens to get the same address is taken
// for it, and the registry frees the hook once the control is gone.
void TCtlHook::Orphan() {
    const TControl* Control = FControl;
    FControl = nullptr;
    FOrphaned = true;
    if (GHookList) GHookList->Orphaned(this, Control);
}

void TCtlHook::RestoreWndProc() {
    try {
        FControl->SetWindowProc(FOldWndProc);
    } catch (...) {
    }
    FOldWndProc = nullptr;
}

void TCtlHook::Release() {
    FDestroying = true;
    if (!Installed()) return;
    TWndMethod Saved = std::move(FOldWndProc);
    FOldWndProc = nullptr;
    if (FControl) FControl->SetWindowProc(Saved);
}

void TCtlHook::Reinstall() {
    // Without components there is nothing to deliver; the control may also be gone
    // by now, since nothing watches it any more.
    if (!FControl || FHooks.Count() == 0) return;
    try {
        TWndMethod Current = FControl->WindowProc();
        if (IsOwnWndProc(Current)) return;
        FOldWndProc = std::move(Current);
        FControl->SetWindowProc(FNewWndProc);
    } catch (...) {
    }
}

void TCtlHook::HookWndProc(TMessage& Message) {
    // A method installed over the hook that calls on into the hook's own (after a
    // reinstall) hands the same message back: it ends at the control's own method
    // instead of going round again.
    if (&Message == FCurrentMessage) {
        if (FControl) FControl->WndProc(Message);
        return;
    }
    TMessage* const Outer = FCurrentMessage;
    FCurrentMessage = &Message;
    struct Restore {
        TMessage*& Field;
        TMessage* Value;
        ~Restore() { Field = Value; }
    } RestoreCurrent{FCurrentMessage, Outer};
    {
        BusyScope Busy(FBusy);
        // Taken now: a handler that detaches the last component must not keep the
        // message from the control.
        const TWndMethod Old = FOldWndProc;
        const bool HadControl = FControl != nullptr;
        bool Handled = false;
        if (Message.Msg != WM_QUIT && !FDestroying) Deliver(Message, false, Handled);
        // A control freed by a before-handler has no processing left to do.
        const bool ControlFreed = HadControl && FOrphaned;
        if (!Handled && Old && !ControlFreed) Old(Message);
        Handled = false;
        Deliver(Message, true, Handled);
    }
    if (FReleasePending && !Busy() && GHookList) {
        FReleasePending = false;
        GHookList->PostRelease(this);
    }
}

// Handlers may attach, detach or free components while a phase runs: the phase goes
// to the components attached when it began, each at most once, skipping those that
// have left the list since.
void TCtlHook::Deliver(TMessage& Message, bool AfterPhase, bool& Handled) {
    const int Count = FHooks.Count();
    if (Count == 0) return;
    std::vector<TVexaHookComponent*> Attached;
    Attached.reserve(static_cast<size_t>(Count));
    for (int I = Count - 1; I >= 0; --I) Attached.push_back(Hooks(I));
    for (TVexaHookComponent* Hook : Attached) {
        if (Handled) return;
        if (FHooks.IndexOf(Hook) < 0) continue;
        if (AfterPhase)
            Hook->DoAfterProcess(Message, Handled);
        else
            Hook->DoBeforeProcess(Message, Handled);
    }
}

// ---- TMyList ----------------------------------------------------------------------

TMyList::~TMyList() {
    while (Count() > 0) Delete(Count() - 1);
}

void TMyList::Delete(int Index) {
    void* Item = Items(Index);
    TList::Delete(Index);
    Deleted(Item);
}

int TMyList::Remove(void* Item) {
    const int Index = IndexOf(Item);
    if (Index >= 0) Delete(Index);
    return Index;
}

void TMyList::Deleted(void* Item) {
    if (FOwner) delete static_cast<TObject*>(Item);
}

// ---- TVexaHookList ----------------------------------------------------------------

TVexaHookList::TVexaHookList() : FCtlHooks(this) {
    FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

TVexaHookList::~TVexaHookList() {
    if (FHandle) DeallocateHWnd(FHandle);
    FHandle = nullptr;
}

// Compares addresses only: ACtlHook may be any value a message carried.
bool TVexaHookList::Contains(const TCtlHook* ACtlHook) const { return FMembers.count(ACtlHook) > 0; }

TCtlHook* TVexaHookList::Find(const TControl* AControl) const {
    if (!AControl) return nullptr;
    const auto Found = FByControl.find(AControl);
    return Found == FByControl.end() ? nullptr : Found->second;
}

TCtlHook* TVexaHookList::Obtain(TControl* AControl) {
    if (TCtlHook* Hook = Find(AControl)) return Hook;
    auto* Hook = new TCtlHook;
    FCtlHooks.Add(static_cast<TObject*>(Hook));
    FMembers.insert(Hook);
    Hook->SetControl(AControl);
    FByControl[AControl] = Hook;
    return Hook;
}

void TVexaHookList::Orphaned(TCtlHook* ACtlHook, const TControl* AControl) {
    const auto Found = FByControl.find(AControl);
    if (Found != FByControl.end() && Found->second == ACtlHook) FByControl.erase(Found);
    PostRelease(ACtlHook);
}

// Posted, not done at once: the dying control may still pass messages through the
// hook until its destruction is complete.
void TVexaHookList::PostRelease(TCtlHook* ACtlHook) {
    if (FHandle) PostMessage(FHandle, CM_RELEASECTLHOOK, 0, reinterpret_cast<LPARAM>(ACtlHook));
}

// Takes a control hook out of the lookups (the list entry is the caller's).
void TVexaHookList::Forget(TCtlHook* ACtlHook) {
    FMembers.erase(ACtlHook);
    const auto Found = FByControl.find(ACtlHook->Control());
    if (Found != FByControl.end() && Found->second == ACtlHook) FByControl.erase(Found);
}

void TVexaHookList::Clear() {
    std::optional<Exception> Failure;
    while (Count() > 0) {
        TCtlHook* Hook = CtlHooks(Count() - 1);
        try {
            Hook->Release();
        } catch (const Exception& E) {
            if (!Failure) Failure = E;
        }
        Forget(Hook);
        FCtlHooks.Delete(Count() - 1);
    }
    if (Failure) throw *Failure;
}

void TVexaHookList::WndProc(TMessage& Message) {
    HookGuarded("ERROR WndProc handling in Vexa.HookComponent: ", [&] { HandleMessage(Message); });
}

void TVexaHookList::HandleMessage(TMessage& Message) {
    switch (Message.Msg) {
    case CM_RELEASECTLHOOK: ReleaseCtlHook(Message); break;
    case CM_REINSTALLCTLHOOK: ReinstallCtlHook(Message); break;
    case WM_QUERYENDSESSION: Message.Result = 1; break;
    default: Message.Result = 0; break;   // no handlers of its own; not passed on
    }
}

// LParam names a control hook; only one of this registry's own is acted upon.
void TVexaHookList::ReleaseCtlHook(TMessage& Message) {
    auto* Hook = reinterpret_cast<TCtlHook*>(Message.LParam);
    if (Contains(Hook) && Hook->HookCount() == 0) {
        if (Hook->Busy()) {
            Hook->ReleaseWhenIdle();
        } else {
            Forget(Hook);
            FCtlHooks.Remove(static_cast<TObject*>(Hook));
        }
    }
    if (Count() == 0 && GHookList == this) {
        GHookList = nullptr;
        delete this;
    }
}

void TVexaHookList::ReinstallCtlHook(TMessage& Message) {
    auto* Hook = reinterpret_cast<TCtlHook*>(Message.LParam);
    if (Contains(Hook)) Hook->Reinstall();
}

} // namespace vexa
