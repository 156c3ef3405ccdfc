/*
 * Converts colours between RGB and a hue, luminance and saturation scale based on 240, and draws
 * chevrons and arrows on a canvas. Lightening and darkening go through that scale: the colour is
 * converted, its luminance shifted, and the result converted back, which keeps hue and saturation
 * up to rounding. Chevrons are stroked in the pen's colour, while arrows are filled in the
 * brush's. Nothing is kept between calls.
 */
#include "Vcl.GraphUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Vcl.Graphics.h"

namespace vcl {

namespace {

constexpr int HLSMax = 240;

// Gives one channel from T, its place on the hue circle in turns. The value climbs from P to Q
// over the first sixth, holds until a half, falls back by two thirds and then stays at P. The wrap
// at the top corrects a single turn only.
double HueToRGB(double P, double Q, double T) {
    if (T < 0) T += 1;
    if (T > 1) T -= 1;
    if (T < 1.0 / 6) return P + (Q - P) * 6 * T;
    if (T < 1.0 / 2) return Q;
    if (T < 2.0 / 3) return P + (Q - P) * (2.0 / 3 - T) * 6;
    return P;
}

// Clamped before narrowing, because a cast alone would turn 256 into 0.
uint8_t ToByte(double V) { return static_cast<uint8_t>(std::clamp(std::lround(V * 255), 0L, 255L)); }

} // namespace

void ColorRGBToHLS(TColor RGBColor, uint16_t& Hue, uint16_t& Luminance, uint16_t& Saturation) {
    const TColor C = ColorToRGB(RGBColor);
    const double R = GetRValue(C) / 255.0, G = GetGValue(C) / 255.0, B = GetBValue(C) / 255.0;
    const double Max = std::max({R, G, B}), Min = std::min({R, G, B});
    const double L = (Max + Min) / 2;
    double H = 0, S = 0;
    // Greys skip this block, which would divide by a zero D; their hue and saturation stay 0.
    if (Max != Min) {
        const double D = Max - Min;
        S = L > 0.5 ? D / (2 - Max - Min) : D / (Max + Min);
        // Adding 6 keeps hues between magenta and red positive: R 1, G 0, B 0.5 gives 5.5, which
        // ends as hue 220.
        if (Max == R) H = (G - B) / D + (G < B ? 6 : 0);
        else if (Max == G) H = (B - R) / D + 2;
        else H = (R - G) / D + 4;
        H /= 6;
    }
    // A hue that rounds up to 240 is a full turn, so it becomes 0; stored hues run from 0 to 239.
    Hue = static_cast<uint16_t>(std::lround(H * HLSMax) % HLSMax);
    Luminance = static_cast<uint16_t>(std::lround(L * HLSMax));
    Saturation = static_cast<uint16_t>(std::lround(S * HLSMax));
}

TColor ColorHLSToRGB(uint16_t Hue, uint16_t Luminance, uint16_t Saturation) {
    const double H = Hue / double(HLSMax), L = std::min<int>(Luminance, HLSMax) / double(HLSMax);
    const double S = std::min<int>(Saturation, HLSMax) / double(HLSMax);
    if (S == 0) {
        const uint8_t V = ToByte(L);
        return RGB(V, V, V);
    }
    // Q is the strongest channel and P the weakest, with L halfway between. Hue 0, luminance 120
    // and saturation 240 give Q 1 and P 0, which is pure red.
    const double Q = L < 0.5 ? L * (1 + S) : L + S - L * S;
    const double P = 2 * L - Q;
    return RGB(ToByte(HueToRGB(P, Q, H + 1.0 / 3)), ToByte(HueToRGB(P, Q, H)),
               ToByte(HueToRGB(P, Q, H - 1.0 / 3)));
}

TColor ColorAdjustLuma(TColor Color, int Luminance) {
    // These two are markers rather than colours, so they pass through unchanged.
    if (Color == clNone || Color == clDefault) return Color;
    uint16_t H, L, S;
    ColorRGBToHLS(Color, H, L, S);
    // Worked out as int so that a negative shift cannot wrap: 20 shifted by -50 stops at 0.
    const int NewL = std::clamp(int(L) + Luminance, 0, HLSMax);
    return ColorHLSToRGB(H, static_cast<uint16_t>(NewL), S);
}

TColor GetHighLightColor(TColor Color, int Luminance) { return ColorAdjustLuma(Color, Luminance); }

TColor GetShadowColor(TColor Color, int Luminance) { return ColorAdjustLuma(Color, Luminance); }

void DrawChevron(TCanvas* Canvas, TScrollDirection Direction, TPoint Location, int Size) {
    if (!Canvas || Size <= 0) return;
    // Each chevron is two strokes one pixel apart, so it reads at small sizes.
    for (int Stroke = 0; Stroke < 2; ++Stroke) {
        std::vector<TPoint> P;
        const int X = Location.X, Y = Location.Y;
        switch (Direction) {
        case sdRight:
            // Size is the reach of each arm, so the shape spans twice that across. At 10, 10 with
            // Size 4 the first stroke runs 8, 6 to 13, 10 to 8, 14, and the second lies one pixel
            // further right.
            P = {{X - Size / 2 + Stroke, Y - Size}, {X + Size / 2 + 1 + Stroke, Y}, {X - Size / 2 + Stroke, Y + Size}};
            break;
        case sdLeft:
            P = {{X + Size / 2 - Stroke, Y - Size}, {X - Size / 2 - 1 - Stroke, Y}, {X + Size / 2 - Stroke, Y + Size}};
            break;
        case sdDown:
            P = {{X - Size, Y - Size / 2 + Stroke}, {X, Y + Size / 2 + 1 + Stroke}, {X + Size, Y - Size / 2 + Stroke}};
            break;
        case sdUp:
            P = {{X - Size, Y + Size / 2 - Stroke}, {X, Y - Size / 2 - 1 - Stroke}, {X + Size, Y + Size / 2 - Stroke}};
            break;
        }
        // Polyline leaves out the last point: add it so both arms are whole.
        Canvas->Polyline(P);
        Canvas->SetPixels(P.back().X, P.back().Y, Canvas->Pen()->Color());
    }
}

void DrawChevron(TCanvas* Canvas, int Direction, TPoint Location, int Size) {
    // An unmatched direction would leave the point list empty, and reading its last point would be
    // undefined, so numbers outside 0 to 3 take the nearest end.
    DrawChevron(Canvas, static_cast<TScrollDirection>(std::clamp(Direction, 0, 3)), Location, Size);
}

void DrawArrow(TCanvas* Canvas, TScrollDirection Direction, TPoint Location, int Size) {
    if (!Canvas || Size <= 0) return;
    const int X = Location.X, Y = Location.Y;
    std::vector<TPoint> P;
    switch (Direction) {
    case sdRight: P = {{X - Size / 2, Y - Size}, {X + Size / 2, Y}, {X - Size / 2, Y + Size}}; break;
    case sdLeft: P = {{X + Size / 2, Y - Size}, {X - Size / 2, Y}, {X + Size / 2, Y + Size}}; break;
    case sdDown: P = {{X - Size, Y - Size / 2}, {X, Y + Size / 2}, {X + Size, Y - Size / 2}}; break;
    case sdUp: P = {{X - Size, Y + Size / 2}, {X, Y - Size / 2}, {X + Size, Y + Size / 2}}; break;
    }
    // The outline is drawn with the pen, so it borrows the brush's colour to make the arrow solid;
    // the caller's pen colour is put back afterwards.
    const TColor OldPen = Canvas->Pen()->Color();
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());
    Canvas->Polygon(P);
    Canvas->Pen()->SetColor(OldPen);
}

} // namespace vcl
