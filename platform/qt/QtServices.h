// The desktop services over Qt: pop-up menus as QMenus and the clipboard as the
// application's QClipboard. Only platform/qt/ includes this header; QtBackend.cpp
// binds them.
#pragma once

#include <QMenu>

#include "Vcl.Clipbrd.Peer.h"
#include "Vcl.Menus.Peer.h"

namespace vcl::qt {

class PopupMenuPeer final : public TPopupMenuPeer {
public:
    explicit PopupMenuPeer(TMenuItem* Items);
    bool Empty() const override { return FMenu.isEmpty(); }
    TMenuItem* Run(TPoint At, TPopupAlignment Alignment) override;
    void Close() override { FMenu.close(); }
    QMenu* Menu() { return &FMenu; }

private:
    QMenu FMenu;
    TMenuItem* FChosen = nullptr;
};

class DesktopClipboard final : public TClipboardService {
public:
    String Text() const override;
    void SetText(const String& Value) override;
    bool HasText() const override;
    bool HasImage() const override;
    void Clear() override;
};

} // namespace vcl::qt
