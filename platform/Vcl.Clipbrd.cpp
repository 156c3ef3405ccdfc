// The clipboard object over the desktop clipboard (TClipboardService), or the service
// put in its place.
#include "Vcl.Clipbrd.h"

#include "Vcl.Clipbrd.Peer.h"

namespace vcl {

namespace {
// Passes the clipboard object's calls on to one replaceable service, whose slot is a
// function-local static and so exists by its first use. ClipboardService looks the slot up anew on
// each call, so a replacement takes effect at once, even through a TClipboard pointer taken
// earlier.
std::shared_ptr<TClipboardService>& Installed() {
    static std::shared_ptr<TClipboardService> Service;
    return Service;
}
} // namespace

TClipboardService& ClipboardService() { return Installed() ? *Installed() : DesktopClipboardService(); }

std::shared_ptr<TClipboardService> SetClipboardService(std::shared_ptr<TClipboardService> Service) {
    // Moving out hands ownership of the old service to the caller. Passing the result back later
    // restores it, and an empty result restores the desktop's.
    std::shared_ptr<TClipboardService> Previous = std::move(Installed());
    Installed() = std::move(Service);
    return Previous;
}

TClipboard* Clipboard() {
    static TClipboard Instance;
    return &Instance;
}

String TClipboard::AsText() const { return ClipboardService().Text(); }

void TClipboard::SetAsText(const String& Value) { ClipboardService().SetText(Value); }

bool TClipboard::HasFormat(UINT Format) const {
    switch (Format) {
    case CF_TEXT: case CF_UNICODETEXT: return ClipboardService().HasText();
    case CF_BITMAP: return ClipboardService().HasImage();
    default: return false;
    }
}

void TClipboard::Clear() { ClipboardService().Clear(); }

} // namespace vcl
