// The platform's System.UITypes unit: the colour type and its constants.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vcl {

// $00BBGGRR; a value $FF0000nn is the system colour with index nn.
using TColor = int32_t;

// A mouse cursor; negative values are the stock cursors (Vcl.Controls names them).
using TCursor = int;

constexpr TColor TColorValue(uint32_t V) { return static_cast<TColor>(V); }

constexpr TColor clSystemColor = TColorValue(0xFF000000);

constexpr TColor clScrollBar = TColorValue(0xFF000000);
constexpr TColor clBackground = TColorValue(0xFF000001);
constexpr TColor clActiveCaption = TColorValue(0xFF000002);
constexpr TColor clInactiveCaption = TColorValue(0xFF000003);
constexpr TColor clMenu = TColorValue(0xFF000004);
constexpr TColor clWindow = TColorValue(0xFF000005);
constexpr TColor clWindowFrame = TColorValue(0xFF000006);
constexpr TColor clMenuText = TColorValue(0xFF000007);
constexpr TColor clWindowText = TColorValue(0xFF000008);
constexpr TColor clCaptionText = TColorValue(0xFF000009);
constexpr TColor clActiveBorder = TColorValue(0xFF00000A);
constexpr TColor clInactiveBorder = TColorValue(0xFF00000B);
constexpr TColor clAppWorkSpace = TColorValue(0xFF00000C);
constexpr TColor clHighlight = TColorValue(0xFF00000D);
constexpr TColor clHighlightText = TColorValue(0xFF00000E);
constexpr TColor clBtnFace = TColorValue(0xFF00000F);
constexpr TColor clBtnShadow = TColorValue(0xFF000010);
constexpr TColor clGrayText = TColorValue(0xFF000011);
constexpr TColor clBtnText = TColorValue(0xFF000012);
constexpr TColor clInactiveCaptionText = TColorValue(0xFF000013);
constexpr TColor clBtnHighlight = TColorValue(0xFF000014);
constexpr TColor cl3DDkShadow = TColorValue(0xFF000015);
constexpr TColor cl3DLight = TColorValue(0xFF000016);
constexpr TColor clInfoText = TColorValue(0xFF000017);
constexpr TColor clInfoBk = TColorValue(0xFF000018);
constexpr TColor clHotLight = TColorValue(0xFF00001A);
constexpr TColor clGradientActiveCaption = TColorValue(0xFF00001B);
constexpr TColor clGradientInactiveCaption = TColorValue(0xFF00001C);
constexpr TColor clMenuHighlight = TColorValue(0xFF00001D);
constexpr TColor clMenuBar = TColorValue(0xFF00001E);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr bool IsSystemColor(TColor C) { return (static_cast<uint32_t>(C) & 0xFF000000u) == 0xFF000000u; }
constexpr int SystemColorIndex(TColor C) { return static_cast<int>(static_cast<uint32_t>(C) & 0xFFu); }
constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
    return static_cast<TColor>(R | (G << 8) | (B << 16));
}
constexpr uint8_t GetRValue(TColor C) { return static_cast<uint8_t>(C & 0xFF); }
constexpr uint8_t GetGValue(TColor C) { return static_cast<uint8_t>((C >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor C) { return static_cast<uint8_t>((C >> 16) & 0xFF); }

// The colour constants by name: "clRed" <-> clRed, the whole list the platform knows
// (the sixteen basic colours, the four extra ones, the system colours, clNone, clDefault).
// Lookup by identifier ignores case.
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(const std::string& Ident, TColor& Color);
// The identifier when the value has one, else "$" and eight hexadecimal digits.
std::string ColorToString(TColor Color);
// An identifier, or a number in the platform's integer syntax ("$FF", "255", "-1");
// anything else raises EConvertError.
TColor StringToColor(const std::string& S);
// Calls Proc with every colour identifier, in the platform's table order.
void GetColorValues(const std::function<void(const std::string& Ident)>& Proc);

} // namespace vcl
