// The clipboard object over the desktop clipboard (TClipboardService).
#include "Vcl.Clipbrd.h"

#include "Vcl.Clipbrd.Peer.h"

namespace vcl {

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
