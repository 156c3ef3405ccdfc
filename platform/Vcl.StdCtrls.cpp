// What the standard controls share. Each control's own behaviour is in its
// Vcl.StdCtrls.<Control>.cpp; what touches a widget lives in platform/qt/QtStdCtrls.cpp.
#include "Vcl.StdCtrls.h"

#include "Vcl.Themes.h"

namespace vcl {

bool IsStyledElement(const TControl* Control, TStyleElement E) {
    return StyleServices()->Enabled() && TStyleManager::IsCustomStyleActive() && Control &&
           Control->StyleElements().Contains(E);
}

} // namespace vcl
