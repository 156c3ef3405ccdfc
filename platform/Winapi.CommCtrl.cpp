/*
 * Holds one process-wide task dialog handler behind a mutex and forwards dialog calls to it.
 */
#include "Winapi.CommCtrl.h"

#include <mutex>

namespace vcl {

namespace {

std::mutex ServiceLock;

// Built on first use, so static initialisers elsewhere can install a service; callers hold
// ServiceLock while using the reference.
TTaskDialogIndirectFunc& Service() {
    static TTaskDialogIndirectFunc service;
    return service;
}

} // namespace

HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* pTaskConfig, int* pnButton,
                           int* pnRadioButton, BOOL* pfVerificationFlagChecked) {
    TTaskDialogIndirectFunc service;
    {
        std::lock_guard guard(ServiceLock);
        // Run from a copy outside the lock, so the service can replace or query itself without
        // deadlocking.
        service = Service();
    }
    // Tested first, so a null record also gives E_NOTIMPL when nothing is installed.
    if (!service) return E_NOTIMPL;
    if (!pTaskConfig || pTaskConfig->cbSize != sizeof(TASKDIALOGCONFIG)) return E_INVALIDARG;
    return service(pTaskConfig, pnButton, pnRadioButton, pfVerificationFlagChecked);
}

void SetTaskDialogIndirectFunc(TTaskDialogIndirectFunc Func) {
    std::lock_guard guard(ServiceLock);
    Service() = std::move(Func);
}

bool IsPlatformTaskDialogServiceAvailable() {
    std::lock_guard guard(ServiceLock);
    return static_cast<bool>(Service());
}

} // namespace vcl
