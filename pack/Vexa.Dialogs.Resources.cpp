// The glyph strips of the command link and the expand button, registered as bitmap
// resources of the program module. The images are pack/res/*.bmp (drawn by
// tools/glyphs); the build compiles each file in under its own name.
#include <cstddef>

#include "System.Resources.h"

namespace vexa {

// Declared with the dialog's controls, which make sure of it before loading a strip.
void RegisterDialogGlyphs();

namespace {

struct TEmbedded {
    const char* Name;
    const unsigned char* Data;
    size_t Size;
};

#include "Vexa.Dialogs.Glyphs.inc"

// At start-up, so that the strips can be found by name before any control is made.
const bool kRegisteredAtStartUp = (RegisterDialogGlyphs(), true);

} // namespace

// Looked up each time rather than remembered: a registration made before the
// program module's handle was set up would sit under another module.
void RegisterDialogGlyphs() {
    for (const TEmbedded& Strip : kEmbedded)
        if (!vcl::FindResource(vcl::HInstance, Strip.Name, vcl::RT_BITMAP))
            vcl::RegisterResource(vcl::HInstance, Strip.Name, vcl::RT_BITMAP, Strip.Data, Strip.Size);
}

} // namespace vexa
