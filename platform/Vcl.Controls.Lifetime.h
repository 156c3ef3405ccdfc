// Controls freed by their own handlers. Part of the Vcl.Controls unit; include
// Vcl.Controls.h.
#pragma once

#include "Vcl.Controls.h"

namespace vcl {

// Watches a control through a stretch of its own message handling. A handler may free
// the control it was called for (a button that removes itself, a banner closed by its
// own click); the control's destructor marks every watch on it, so the code that ran
// the handler can tell and touch nothing more. Watches live on the stack and nest.
class TControlWatch {
public:
    explicit TControlWatch(const TControl* Control);
    ~TControlWatch();
    TControlWatch(const TControlWatch&) = delete;
    TControlWatch& operator=(const TControlWatch&) = delete;

    // True once the watched control's destructor has started.
    bool Freed() const { return FControl == nullptr; }

    // Called by TControl's destructor.
    static void ControlGoes(const TControl* Control);

private:
    const TControl* FControl;
    TControlWatch* FOuter;
};

} // namespace vcl
