// Controls freed by their own handlers: the watches their message handling keeps.
#include "Vcl.Controls.h"

namespace vcl {

namespace {
// The innermost watch; each one links to the watch that was innermost before it. Only
// the handling in progress keeps watches, so the chain is a few entries long.
TControlWatch* GInnermostWatch = nullptr;
}

TControlWatch::TControlWatch(const TControl* Control) : FControl(Control), FOuter(GInnermostWatch) {
    GInnermostWatch = this;
}

TControlWatch::~TControlWatch() { GInnermostWatch = FOuter; }

void TControlWatch::ControlGoes(const TControl* Control) {
    for (TControlWatch* W = GInnermostWatch; W; W = W->FOuter)
        if (W->FControl == Control) W->FControl = nullptr;
}

} // namespace vcl
