// The per-font table of character advances: what measuring and drawing text share.
#include <algorithm>

#include "System.SysUtils.h"
#include "Vcl.Graphics.h"

namespace vcl {

namespace {

// The floor of 0 matters because -1 in FLatin means not yet measured: a negative advance stored
// there would be measured again on every request. An advance of 40000 is kept as 32767.
int16_t Clamped(int Advance) { return static_cast<int16_t>(std::clamp(Advance, 0, 32767)); }

bool IsControl(char32_t C) { return C < 0x20 || C == 0x7F; }

} // namespace

int TFontAdvances::Learn(char32_t C) {
    const int16_t A = IsControl(C) ? 0 : Clamped(MeasureAdvance(C));
    FLatin[C] = A;
    return A;
}

int TFontAdvances::Other(char32_t C) {
    auto It = FOthers.find(C);
    if (It != FOthers.end()) return It->second;
    const int16_t A = Clamped(MeasureAdvance(C));
    FOthers.emplace(C, A);
    return A;
}

int TFontAdvances::Width(std::string_view Utf8) {
    int Width = 0;
    for (size_t Pos = 0; Pos < Utf8.size();) {
        const unsigned char Byte = static_cast<unsigned char>(Utf8[Pos]);
        if (Byte < 0x80) {
            const int A = FLatin[Byte];
            Width += A >= 0 ? A : Learn(Byte);
            ++Pos;
        } else {
            // Utf8Decode has to move Pos past the whole sequence, since this branch has no step of
            // its own and the loop would otherwise never end.
            Width += Advance(Utf8Decode(Utf8, Pos));
        }
    }
    return Width;
}

} // namespace vcl
