/*
 * Converts colours to text and back by scanning one constant table, which also supplies the list
 * of names. ColorToString and StringToColor try that table first and fall back to a number, so a
 * colour without a name still has a text form. Both lookups are linear and stop at the first
 * match.
 */
#include "System.UITypes.h"

#include "System.SysUtils.h"

namespace vcl {

namespace {

// clLtGray and clDkGray have no row of their own: their values equal clSilver and clGray, so
// 0xC0C0C0 comes back as "clSilver".
struct ColorIdent {
    TColor Value;
    const char* Name;
};

// The platform's table order: basic colours, the four extras, system colours, then
// clNone and clDefault.
constexpr ColorIdent Colors[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
};

} // namespace

// Ident is written only on a match; on false it keeps its earlier content.
bool ColorToIdent(TColor Color, std::string& Ident) {
    for (const ColorIdent& c : Colors) {
        if (c.Value == Color) {
            Ident = c.Name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
    for (const ColorIdent& c : Colors) {
        if (SameText(Ident, c.Name)) {
            Color = c.Value;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor Color) {
    std::string ident;
    if (ColorToIdent(Color, ident)) return ident;
    // The cast keeps the 32-bit pattern of a negative colour: 0xFF000019 has no row and becomes
    // "$FF000019".
    return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(const std::string& S) {
    TColor color;
    if (IdentToColor(Trim(S), color)) return color;
    int64_t value;
    // The range joins signed and unsigned 32-bit values, so both "-1" and "4294967295" pass. The
    // bounds are tested after value is set, since || stops at a failed parse.
    if (!TryStrToInt64(S, value) || value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX))
        throw EConvertError("'" + S + "' is not a valid integer value");
    // Conversion to uint32_t wraps modulo 2^32, so -1 and 4294967295 yield the same colour.
    return static_cast<TColor>(static_cast<uint32_t>(value));
}

// Proc receives a temporary string, so a callback that keeps the name must copy it. An empty Proc
// throws std::bad_function_call.
void GetColorValues(const std::function<void(const std::string& Ident)>& Proc) {
    for (const ColorIdent& c : Colors) Proc(c.Name);
}

} // namespace vcl
