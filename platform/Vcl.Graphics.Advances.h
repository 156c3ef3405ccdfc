// The advances of a font's characters, as the canvas measures and draws text with
// them. Part of the Vcl.Graphics unit; include Vcl.Graphics.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace vcl {

// The whole-pixel advances of one font, learnt one character at a time as they are
// asked for and kept for the program's life. A canvas hands out the table of the font
// it has selected (TCanvas::FontAdvances); every canvas and every measurement with that
// font shares the one table. What holds, for a canvas C whose font the table is:
// - Advance(Ch) is C.TextWidth of the text made of Ch alone;
// - the advances of a text's characters add up to C.TextWidth of the text, and to the
//   width single-line DrawText calculates for it (DT_CALCRECT, no prefix): text is
//   neither kerned nor shaped across characters; Width(Text) is that sum;
// - a control character (below U+0020, and U+007F) advances 0.
class TFontAdvances {
public:
    TFontAdvances() { FLatin.fill(-1); }
    virtual ~TFontAdvances() = default;
    TFontAdvances(const TFontAdvances&) = delete;
    TFontAdvances& operator=(const TFontAdvances&) = delete;

    int Advance(char32_t C) {
        if (C < FLatin.size()) {
            const int A = FLatin[C];
            return A >= 0 ? A : Learn(C);
        }
        return Other(C);
    }
    // The width of UTF-8 text: the sum of its characters' advances.
    int Width(std::string_view Utf8);
    // The table read in place by loops that measure byte by byte: entry B (below 0x80,
    // a character of its own in UTF-8) is the advance of B once it has been asked for,
    // and -1 before.
    const int16_t* KnownAdvances() const { return FLatin.data(); }

protected:
    // Measures C in the font, once per character.
    virtual int MeasureAdvance(char32_t C) = 0;

private:
    int Learn(char32_t C);
    int Other(char32_t C);
    std::array<int16_t, 256> FLatin;   // Latin-1; -1 until measured
    std::unordered_map<char32_t, int16_t> FOthers;
};

} // namespace vcl
