// The mouse control (the one under the mouse, which gets CM_MOUSEENTER and
// CM_MOUSELEAVE) and the capture control (the one that gets every mouse message).
#include "Vcl.Controls.h"

namespace vcl {

namespace {
TControl* GMouseControl = nullptr;
TControl* GCaptureControl = nullptr;
}

TControl* MouseControl() { return GMouseControl; }
TControl* GetCaptureControl() { return GCaptureControl; }
// The control losing the capture is told (WM_CAPTURECHANGED, LParam the window taking
// it), as a press it was following is over.
void SetCaptureControl(TControl* Control) {
    TControl* Old = GCaptureControl;
    GCaptureControl = Control;
    if (!Old || Old == Control) return;
    auto* Window = dynamic_cast<TWinControl*>(Control);
    Old->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Window && Window->HandleAllocated() ? Window->Handle() : nullptr));
}

void ReleaseMouseTracking(TControl* Control) {
    if (!Control) return;
    if (GMouseControl == Control) GMouseControl = nullptr;
    if (GCaptureControl == Control) GCaptureControl = nullptr;
}

void SetMouseControl(TControl* Control) {
    if (GMouseControl == Control) return;
    TControl* Old = GMouseControl;
    GMouseControl = Control;
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handler may have moved the mouse control on already.
    if (Control && GMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
}

} // namespace vcl
