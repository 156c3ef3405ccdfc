// What the clipboard object asks of the window system: the desktop clipboard. The
// backend gives its one service below.
#pragma once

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

TClipboardService& ClipboardService();

} // namespace vcl
