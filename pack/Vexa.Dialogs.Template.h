// Unit Vexa.Dialogs.Template: the emulated task dialog, which takes the platform's
// task dialog record, makes the platform's callbacks and obeys its messages.
#pragma once

#include "Winapi.CommCtrl.h"
#include "Winapi.Windows.h"

namespace vexa {

// An active custom visual style makes task dialogs run in the emulation, which can
// draw in that style. On from the start; a program may turn it off.
inline bool EmulateWhenStyled = true;
// The emulated dialog's controls take the style's font, client and border.
inline bool UseDialogStyleElements = true;

// Runs a task dialog from the record in the emulation; the same contract as the
// platform's TaskDialogIndirect.
vcl::HRESULT TemplateTaskDialogIndirect(const vcl::TASKDIALOGCONFIG* pTaskConfig, int* pnButton,
                                        int* pnRadioButton, vcl::BOOL* pfVerificationFlagChecked);

} // namespace vexa
