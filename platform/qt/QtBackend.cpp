// The binding of the platform's backend contract to Qt: which peer implements each
// kind of window, how the window system starts, and the screen and message loop.
#include "QtGraphics.h"
#include "QtPeers.h"
#include "QtWindowSystem.h"

namespace vcl {

TWinControlPeer* CreateSurfacePeer(TWinControl* Control) { return new qt::SurfacePeer(Control); }

void EnsureWindowSystem() { qt::EnsureGuiApplication(); }

TScreenBackend& ScreenBackend() {
    static qt::QtScreen Backend;
    return Backend;
}

TMessageLoop& MessageLoop() {
    static qt::QtMessageLoop Loop;
    return Loop;
}

} // namespace vcl
