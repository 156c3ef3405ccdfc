// The fills of markup painting: text colours adjusted for contrast, gradients, the
// body's background and rules.
#include <algorithm>
#include <cmath>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

int RoundHalfEven(double V) { return static_cast<int>(HTMLRoundHalfEven(V)); }
int RoundHalfAway(double V) { return static_cast<int>(std::lround(V)); }

uint8_t Channel(TColor C, int Shift) { return static_cast<uint8_t>((C >> Shift) & 0xFF); }
TColor FromChannels(int R, int G, int B) {
    auto Clip = [](int V) { return static_cast<TColor>(std::clamp(V, 0, 255)); };
    return Clip(R) | (Clip(G) << 8) | (Clip(B) << 16);
}

// The colour of band K of N between two RGB colours.
TColor BandColor(TColor From, TColor To, int K, int N) {
    auto Mix = [K, N](int A, int B) { return RoundHalfEven(A + K * static_cast<double>(B - A) / N); };
    return FromChannels(Mix(Channel(From, 0), Channel(To, 0)), Mix(Channel(From, 8), Channel(To, 8)),
                        Mix(Channel(From, 16), Channel(To, 16)));
}

void FillSolid(TCanvas* C, const TRect& R, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

} // namespace

// Contrast adjustment of a text colour against the background colour From: text on a
// light background is darkened, text on a dark one lightened.
TColor HTMLAdjustColor(TColor Color, TColor From) {
    if (Color == clNone) return Color;
    const TColor F = ColorToRGB(From);
    const TColor C = ColorToRGB(Color);
    const int Max = std::max({Channel(F, 0), Channel(F, 8), Channel(F, 16)});
    const int Min = std::min({Channel(F, 0), Channel(F, 8), Channel(F, 16)});
    const int Lightness = RoundHalfEven(((Max + Min) * 252.0 + 255.0) / 510.0);
    auto Adjust = [Lightness](int V) {
        if (Lightness > 160) return std::max(0, V - RoundHalfEven((255 - V) / 2.0));
        return std::min(255, V + RoundHalfAway((255 - V) * 50 / 100.0));
    };
    return FromChannels(Adjust(Channel(C, 0)), Adjust(Channel(C, 8)), Adjust(Channel(C, 16)));
}

void HTMLGradientFill(TCanvas* C, const TRect& R, TColor FromColor, TColor ToColor, int Bands, bool LeftToRight) {
    const TColor From = ColorToRGB(FromColor);
    const TColor To = ColorToRGB(ToColor);
    if (From == To) {
        FillSolid(C, R, From);
        return;
    }
    const int Length = LeftToRight ? R.Width() : R.Height();
    const int N = std::max(1, Bands);
    const double Step = static_cast<double>(Length) / N;
    const int BandLength = static_cast<int>(Step) + 1;
    for (int K = 0; K < N; ++K) {
        const int Start = RoundHalfEven(K * Step);
        if (Start >= Length) break;
        const int Stop = std::min(Length, Start + BandLength);
        TRect Band = LeftToRight ? TRect(R.Left + Start, R.Top, R.Left + Stop, R.Bottom)
                                 : TRect(R.Left, R.Top + Start, R.Right, R.Top + Stop);
        FillSolid(C, Band, BandColor(From, To, K, N));
    }
}

// The body's background: bands of colour from FBgColor1 to FBgColor2 across R (from
// top to bottom, or with FBgVertical from left to right), one band per three pixels
// across, and an optional frame.
void HTMLPaintBody(TCanvas* C, const TVexaHTMLItem* Body, const TRect& R) {
    const TColor To = Body->BgColor2() == clNone ? Body->BgColor1() : Body->BgColor2();
    const bool LeftToRight = Body->BgVertical();
    HTMLGradientFill(C, R, Body->BgColor1(), To, (LeftToRight ? R.Height() : R.Width()) / 3, LeftToRight);
    if (Body->BorderColor() != clNone) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Body->BorderColor());
        C->FrameRect(R);
    }
}

// A rule: two pixels from the middle of its line, in the upper colour and, when it
// differs, the lower one below; thickness 1 draws lines, more draws bands.
void HTMLPaintRule(TCanvas* C, const TVexaHTMLItem* Rule, int X, int Right, int Middle) {
    const int T = Rule->Height2();
    if (T < 1 || Right <= X) return;
    const bool TwoTone = Rule->BgColor2() != Rule->BgColor1() && Rule->BgColor2() != clNone;
    const int Band = T == 1 ? 1 : T;
    if (Rule->BgColor1() != clNone) FillSolid(C, TRect(X, Middle, Right, Middle + Band), Rule->BgColor1());
    if (!TwoTone) return;
    const int LowerTop = T == 1 ? Middle + 1 : Middle + Band;
    FillSolid(C, TRect(X, LowerTop, Right, LowerTop + Band), Rule->BgColor2());
}

} // namespace vexa
