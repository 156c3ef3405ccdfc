// Renders forms and controls to PNG files under build/screens/ for looking at them.
#pragma once

#include "Vcl.Controls.h"

namespace vexa_test {

// Writes the control (a form with its nominal frame and caption) to
// VEXA_SCREENS_DIR/<Name>.png and answers the file's path. The picture is rendered
// at Ratio device pixels per logical pixel (0: the screen's ratio).
vcl::String SaveSnapshot(vcl::TControl* Control, const vcl::String& Name, double Ratio = 0);
// Renders the control into Bitmap (client area, children included) at the bitmap's
// device pixel ratio.
void RenderControl(vcl::TControl* Control, vcl::TBitmap& Bitmap);

} // namespace vexa_test
