// The boundary between Qt and our code for exceptions: code of ours that Qt calls
// hands what it raises to the innermost call of ours into Qt, which raises it again
// once Qt's frames are behind it (Qt is not built to be unwound through).
#include "QtPeers.h"

#include "Vcl.Forms.h"

namespace vcl::qt {

namespace {
QtCallScope* GInnermost = nullptr;
}

QtCallScope::QtCallScope() : FOuter(GInnermost) { GInnermost = this; }

QtCallScope::~QtCallScope() { GInnermost = FOuter; }

void QtCallScope::RaiseHeld() {
    if (!FHeld) return;
    std::exception_ptr E = FHeld;
    FHeld = nullptr;
    std::rethrow_exception(E);
}

bool QtCallScope::Hold(TObject* Sender) {
    if (!GInnermost) return false;
    if (!GInnermost->FHeld)
        GInnermost->FHeld = std::current_exception();
    else if (Application)
        Application->HandleException(Sender);
    return true;
}

} // namespace vcl::qt
