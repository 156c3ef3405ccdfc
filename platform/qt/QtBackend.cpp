// The binding of the platform's backend contract to Qt: which peer implements each
// kind of window, and how the window system starts.
#include "QtGraphics.h"
#include "QtPeers.h"

namespace vcl {

TWinControlPeer* CreateSurfacePeer(TWinControl* Control) { return new qt::SurfacePeer(Control); }

void EnsureWindowSystem() { qt::EnsureGuiApplication(); }

} // namespace vcl
