// The platform's Vcl.Clipbrd unit: the desktop clipboard's text.
#pragma once

#include "System.h"
#include "System.Classes.h"
#include "Winapi.Windows.h"

namespace vcl {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;

class TClipboard : public TPersistent {
public:
    VCL_CLASS(TClipboard, TPersistent)
    String AsText() const;
    void SetAsText(const String& Value);
    bool HasFormat(UINT Format) const;
    void Clear();
    // Kept for code written for the platform; the desktop clipboard needs no opening.
    void Open() {}
    void Close() {}
};

// The process's clipboard object.
TClipboard* Clipboard();

} // namespace vcl
