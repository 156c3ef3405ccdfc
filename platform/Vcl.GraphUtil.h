// The platform's Vcl.GraphUtil unit: colour arithmetic in hue/luminance/saturation
// and small drawing helpers (chevrons).
#pragma once

#include <cstdint>

#include "System.Types.h"
#include "System.UITypes.h"

namespace vcl {

class TCanvas;

// Hue, luminance and saturation on the platform's 0..240 scale.
void ColorRGBToHLS(TColor RGBColor, uint16_t& Hue, uint16_t& Luminance, uint16_t& Saturation);
TColor ColorHLSToRGB(uint16_t Hue, uint16_t Luminance, uint16_t Saturation);
// The colour with its luminance moved by Luminance (clamped to 0..240). System
// colours are resolved first; clNone and clDefault are returned unchanged.
TColor ColorAdjustLuma(TColor Color, int Luminance);
// A lighter shade of Color (for highlights) and a darker one (for shadows).
TColor GetHighLightColor(TColor Color, int Luminance = 19);
TColor GetShadowColor(TColor Color, int Luminance = -50);

enum TScrollDirection : uint8_t { sdLeft, sdRight, sdUp, sdDown };

// A two-pixel chevron pointing in Direction whose tip is Size pixels from its arms,
// centred on Location, drawn with the canvas pen's colour.
void DrawChevron(TCanvas* Canvas, TScrollDirection Direction, TPoint Location, int Size);
// The same with the direction's ordinal (0 left, 1 right, 2 up, 3 down).
void DrawChevron(TCanvas* Canvas, int Direction, TPoint Location, int Size);
// A solid triangle arrow pointing in Direction inside Rect, in the brush colour.
void DrawArrow(TCanvas* Canvas, TScrollDirection Direction, TPoint Location, int Size);

} // namespace vcl
