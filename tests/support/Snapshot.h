// Renders forms and controls to PNG files under build/screens/ for looking at them.
#pragma once

#include <cstdint>
#include <vector>

#include "Vcl.Controls.h"

namespace vexa_test {

// Writes the control (a form with its nominal frame and caption) to
// VEXA_SCREENS_DIR/<Name>.png and answers the file's path. The picture is rendered
// at Ratio device pixels per logical pixel (0: the screen's ratio).
vcl::String SaveSnapshot(vcl::TControl* Control, const vcl::String& Name, double Ratio = 0);
// Renders the control into Bitmap (client area, children included) at the bitmap's
// device pixel ratio.
void RenderControl(vcl::TControl* Control, vcl::TBitmap& Bitmap);

// The device pixels of a control rendered at a whole-number ratio, row after row.
struct DevicePicture {
    int Ratio = 1, Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    // The device pixels of R (logical, in the control's client area) inside the
    // picture, row after row.
    std::vector<uint32_t> Of(const vcl::TRect& R) const;
};
DevicePicture RenderPicture(vcl::TControl* Control, int Ratio = 1);

// Every control under Parent (depth first) as "Class:Name" and its bounds: what a
// rendering at another device pixel ratio must leave as it is.
struct PlacedControl {
    vcl::String Name;
    vcl::TRect Bounds;
    bool operator==(const PlacedControl&) const = default;
};
std::vector<PlacedControl> LayoutOf(vcl::TWinControl* Parent);

// The aligned 2x2 blocks of device pixels of Bitmap (of ratio 2) that are not of one
// colour: a 1x picture stretched to 2x has none, a sharp one has an edge in many.
int SplitBlocks(vcl::TBitmap& Bitmap);

} // namespace vexa_test
