// The program's icon: the icon resource MAINICON of the program module (compiled in
// from demo/res/MAINICON.ico), which the application takes as its own icon. Examples
// that show the program's icon in a dialog hand this one on.
#include <cstddef>

#include "System.Resources.h"
#include "Vcl.Forms.h"
#include "uVexaDialogCore.h"

using namespace vcl;

namespace {

struct TEmbedded {
    const char* Name;
    const unsigned char* Data;
    size_t Size;
};

#include "uVexaDialogCore.Icon.inc"

} // namespace

void LoadProgramIcon() {
    for (const TEmbedded& Icon : kEmbedded)
        if (!FindResource(HInstance, Icon.Name, RT_GROUP_ICON))
            RegisterResource(HInstance, Icon.Name, RT_GROUP_ICON, Icon.Data, Icon.Size);
    // An icon the program has set already stays.
    if (Application->Icon()->Empty()) Application->Icon()->LoadFromResourceName(HInstance, "MAINICON");
}
