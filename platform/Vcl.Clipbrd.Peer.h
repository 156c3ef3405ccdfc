// What the clipboard object asks of the window system: the desktop clipboard. The
// backend gives its one service below; another may be put in its place.
#pragma once

#include <memory>

#include "System.h"

namespace vcl {

class TClipboardService {
public:
    virtual ~TClipboardService() = default;
    virtual String Text() const = 0;
    virtual void SetText(const String& Value) = 0;
    virtual bool HasText() const = 0;
    virtual bool HasImage() const = 0;
    virtual void Clear() = 0;
};

// The backend's service: the desktop clipboard.
TClipboardService& DesktopClipboardService();
// The clipboard the platform uses: the one put in place with SetClipboardService, or
// the desktop's.
TClipboardService& ClipboardService();
// Puts Service in the desktop clipboard's place (nullptr puts the desktop's back) and
// answers the one it replaces (nullptr for the desktop's): a test records what is
// copied, or hands text to paste, without touching the user's clipboard.
std::shared_ptr<TClipboardService> SetClipboardService(std::shared_ptr<TClipboardService> Service);

} // namespace vcl
