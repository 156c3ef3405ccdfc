// The screen's list of forms and the focused form.
#include "Vcl.Forms.h"

#include <algorithm>

namespace vcl {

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

} // namespace vcl
