// Running a pop-up menu: its native menu (TPopupMenuPeer) shows until the user
// chooses or dismisses it, and the chosen item's Click runs once it has closed.
#include <memory>

#include "Vcl.Controls.Peer.h"
#include "Vcl.Menus.Peer.h"
#include "Vcl.Menus.h"

namespace vcl {

namespace {
TPopupMenu* GActiveMenu = nullptr;

TPopupMenuPeerFactory& InstalledFactory() {
    static TPopupMenuPeerFactory Factory;
    return Factory;
}
} // namespace

TPopupMenuPeer* CreatePopupMenuPeer(TMenuItem* Items) {
    return InstalledFactory() ? InstalledFactory()(Items) : CreateDesktopPopupMenuPeer(Items);
}

TPopupMenuPeerFactory SetPopupMenuPeerFactory(TPopupMenuPeerFactory Factory) {
    TPopupMenuPeerFactory Previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(Factory);
    return Previous;
}

TPopupMenu* TPopupMenu::ActiveMenu() { return GActiveMenu; }

void TPopupMenu::Popup(int X, int Y) {
    if (FShowing) return;
    EnsureWindowSystem();
    FPopupPoint = {X, Y};
    DoPopup(this);
    const std::unique_ptr<TPopupMenuPeer> Menu(CreatePopupMenuPeer(Items()));
    if (!Menu || Menu->Empty()) return;
    FMenuPeer = Menu.get();
    FShowing = true;
    TPopupMenu* OuterMenu = GActiveMenu;
    GActiveMenu = this;
    TMenuItem* Chosen = Menu->Run(FPopupPoint, FAlignment);
    GActiveMenu = OuterMenu;
    FShowing = false;
    FMenuPeer = nullptr;
    FLastChosen = Chosen;
    if (FOnClose) FOnClose(this);
    if (Chosen) Chosen->Click();
}

void TPopupMenu::CloseMenu() {
    if (FShowing && FMenuPeer) FMenuPeer->Close();
}

} // namespace vcl
