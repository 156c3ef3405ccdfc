// Unit Vexa.Dialogs.Template: the entry point of the emulated task dialog.
#include "Vexa.Dialogs.Template.h"

#include "System.SysUtils.h"

namespace vexa {

// The emulated dialog form is not part of this build yet: the call reports that it
// is not implemented instead of pretending that a dialog ran.
vcl::HRESULT TemplateTaskDialogIndirect(const vcl::TASKDIALOGCONFIG* /*pTaskConfig*/, int* /*pnButton*/,
                                        int* /*pnRadioButton*/, vcl::BOOL* /*pfVerificationFlagChecked*/) {
    vcl::SetLastError(vcl::ERROR_CALL_NOT_IMPLEMENTED);
    return vcl::E_NOTIMPL;
}

} // namespace vexa
