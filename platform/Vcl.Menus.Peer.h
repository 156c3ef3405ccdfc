// What a pop-up menu asks of the window system: a native menu made from its items,
// run until the user chooses or dismisses it. The backend makes it in its factory
// below.
#pragma once

#include <functional>

#include "Vcl.Menus.h"

namespace vcl {

class TPopupMenuPeer {
public:
    virtual ~TPopupMenuPeer() = default;
    // True when none of the items shows (all hidden, or none at all).
    virtual bool Empty() const = 0;
    // Shows the menu at At (its left edge, right edge or centre, as Alignment says)
    // and runs it until it closes; answers the item the user chose, or null.
    virtual TMenuItem* Run(TPoint At, TPopupAlignment Alignment) = 0;
    // Closes the running menu: Run answers null.
    virtual void Close() = 0;
};

// The menu shows Items' visible children: lines as separators, items with children
// as submenus, each enabled, checked and with its shortcut as the item says. The
// backend's native menu is CreateDesktopPopupMenuPeer; CreatePopupMenuPeer makes the
// menu with the factory put in its place, if any.
TPopupMenuPeer* CreateDesktopPopupMenuPeer(TMenuItem* Items);
TPopupMenuPeer* CreatePopupMenuPeer(TMenuItem* Items);

// Puts Factory in the native menu's place (an empty one puts the native menu back) and
// answers the one it replaces (empty for the native menu): a test runs a menu of its
// own that chooses an item, or records what was shown.
using TPopupMenuPeerFactory = std::function<TPopupMenuPeer*(TMenuItem* Items)>;
TPopupMenuPeerFactory SetPopupMenuPeerFactory(TPopupMenuPeerFactory Factory);

} // namespace vcl
