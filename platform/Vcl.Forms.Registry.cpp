// The platform's start: its published classes enter the class registry by one
// explicit call when the application initialises.
#include "Vcl.Forms.h"

#include "Vcl.CategoryButtons.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.StdCtrls.h"

namespace vcl {

void RegisterPlatformClasses() {
    static bool Registered = false;
    if (Registered) return;
    Registered = true;
    RegisterStdControls();
    RegisterExtControls();
    RegisterComControls();
    RegisterCategoryButtons();
}

} // namespace vcl
