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
void SetCaptureControl(TControl* Control) { GCaptureControl = Control; }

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
