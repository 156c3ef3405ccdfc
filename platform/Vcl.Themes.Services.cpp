// Style services: the style's name and colours, element details, element colours,
// sizes and transparency, all answered from the style's palette.
#include "Vcl.Themes.Elements.h"

namespace vcl {

using namespace elements;

namespace {

// Answers colour, size and transparency questions for a style from the palette it was built with.
// A caller turns a typed detail into a TThemedElementDetails with GetElementDetails and then
// passes that record to the element queries. Those queries go by Element and Value; Part and State
// are filled in but not read by them. Element colours come from ButtonColor or OtherColor and are
// resolved to RGB before they are returned.
TThemedElementDetails MakeDetails(TThemedElement Element, int Value, int Part, int State) {
    return {Element, Part, State, Value};
}

} // namespace

// Only the address is kept, so the palette must outlive this object; a temporary would leave
// FPalette dangling.
TCustomStyleServices::TCustomStyleServices(const TStylePalette& APalette) : FPalette(&APalette) {}

String TCustomStyleServices::Name() const { return FPalette->Name; }
bool TCustomStyleServices::IsSystemStyle() const { return !FPalette->Custom; }
bool TCustomStyleServices::IsDark() const { return FPalette->Dark; }

TColor TCustomStyleServices::GetSystemColor(TColor Color) const {
    // Plain RGB values pass through, and so do system colours under the system style, where the
    // platform's own value is already right.
    if (!IsSystemColor(Color) || !FPalette->Custom) return Color;
    return PaletteSystemColor(*FPalette, SystemColorIndex(Color));
}

TColor TCustomStyleServices::GetStyleColor(TStyleColor Color) const {
    // The Windows palette holds system colours such as clBtnFace, so the entry is resolved to RGB
    // before it is returned.
    return ColorToRGB(PaletteStyleColor(*FPalette, Color));
}

TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
    return ColorToRGB(PaletteFontColor(*FPalette, Font));
}

// Part numbers follow the platform's theme parts (push button 1, radio 2, check
// box 3, group box 4, user button 5, command link 6, its glyph 7).
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton Detail) const {
    struct TRange { int First, Last, Part; };
    static constexpr TRange Ranges[] = {
        {tbPushButtonNormal, tbPushButtonDefaultedAnimating, 1},
        {tbRadioButtonUncheckedNormal, tbRadioButtonCheckedDisabled, 2},
        {tbCheckBoxUncheckedNormal, tbCheckBoxMixedDisabled, 3},
        {tbGroupBoxNormal, tbGroupBoxDisabled, 4},
        {tbUserButton, tbUserButton, 5},
        {tbCommandLinkNormal, tbCommandLinkDefaultedAnimating, 6},
        {tbCommandLinkGlyphNormal, tbCommandLinkGlyphDefaulted, 7}};
    for (const TRange& R : Ranges)
        if (Detail >= R.First && Detail <= R.Last)
            return MakeDetails(teButton, Detail, R.Part, Detail - R.First + 1);
    // A value outside the ranges gets part 0 and state 0 but keeps its Value.
    return MakeDetails(teButton, Detail, 0, 0);
}

// The root value gives part 0 and state 0; anything after it gives part 1 with its distance from
// the root as the state. The third value after the root is thus part 1, state 3.
#define VCL_SIMPLE_DETAILS(EnumType, ElementName, RootValue)                                   \
    TThemedElementDetails TCustomStyleServices::GetElementDetails(EnumType Detail) const {     \
        const int Offset = int(Detail) - int(RootValue);                                       \
        return MakeDetails(ElementName, Detail, Offset > 0 ? 1 : 0, Offset > 0 ? Offset : 0);  \
    }

VCL_SIMPLE_DETAILS(TThemedCategoryButtons, teCategoryButtons, tcbCategoryButtonsRoot)
VCL_SIMPLE_DETAILS(TThemedComboBox, teComboBox, tcComboBoxRoot)
VCL_SIMPLE_DETAILS(TThemedEdit, teEdit, teEditRoot)
VCL_SIMPLE_DETAILS(TThemedHeader, teHeader, thHeaderRoot)
VCL_SIMPLE_DETAILS(TThemedProgress, teProgress, tpProgressRoot)
VCL_SIMPLE_DETAILS(TThemedScrollBar, teScrollBar, tsScrollBarRoot)
VCL_SIMPLE_DETAILS(TThemedTab, teTab, ttTabRoot)
VCL_SIMPLE_DETAILS(TThemedTextLabel, teTextLabel, ttlTextLabelRoot)
VCL_SIMPLE_DETAILS(TThemedPanel, tePanel, tpPanelRoot)
VCL_SIMPLE_DETAILS(TThemedWindow, teWindow, twWindowRoot)
VCL_SIMPLE_DETAILS(TThemedToolTip, teToolTip, tttToolTipRoot)

#undef VCL_SIMPLE_DETAILS

bool TCustomStyleServices::GetElementColor(const TThemedElementDetails& Details,
                                           TElementColor ElementColor, TColor& Color) const {
    // Found keeps the caller's Color unchanged when the element has no such colour.
    TColor Found = clNone;
    const bool Known = Details.Element == teButton ? ButtonColor(*FPalette, Details.Value, ElementColor, Found)
                                                   : OtherColor(*FPalette, Details, ElementColor, Found);
    if (Known) Color = ColorToRGB(Found);
    return Known;
}

// Sizes are fixed pixel counts and the device context is not used. Size is written only when the
// result is true.
bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails& Details,
                                          TElementSize ElementSize, TSize& Size) const {
    if (Details.Element == teButton) {
        const TButtonState B = DecodeButton(Details.Value);
        if (B.Kind == TKind::CheckBox || B.Kind == TKind::Radio) { Size = {13, 13}; return true; }
        if (B.Kind == TKind::Glyph) { Size = {20, 20}; return true; }
        // A push button has only a minimum size; other requests fall through to false.
        if (B.Kind == TKind::Face && ElementSize == esMinimum) { Size = {8, 8}; return true; }
    }
    if (Details.Element == teCategoryButtons &&
        (Details.Value >= tcbCategoryGlyphOpened && Details.Value <= tcbCategoryChevronClosed)) {
        Size = {9, 9};
        return true;
    }
    if (Details.Element == teHeader &&
        (Details.Value == thHeaderSortArrowSortedUp || Details.Value == thHeaderSortArrowSortedDown)) {
        Size = {9, 5};
        return true;
    }
    return false;
}

bool TCustomStyleServices::GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect,
                                          TElementSize ElementSize, TSize& Size) const {
    // A fixed size wins over the rectangle, so a check box in a 100 by 20 rectangle is still 13 by
    // 13.
    if (GetElementSize(DC, Details, ElementSize, Size)) return true;
    // The rectangle says nothing about how small an element may get, so a minimum is not made up
    // from it.
    if (ElementSize == esMinimum) return false;
    Size = Rect.Size();
    return true;
}

bool TCustomStyleServices::HasTransparentParts(const TThemedElementDetails& Details) const {
    switch (Details.Element) {
    case teButton: return DecodeButton(Details.Value).Kind != TKind::User;
    case teTab: return Details.Value != ttPane && Details.Value != ttBody;
    case teTextLabel: return true;
    // The comparison has no upper end, so values added after the glyphs and chevrons would count
    // as transparent too.
    case teCategoryButtons: return Details.Value >= tcbCategoryGlyphOpened;
    case teHeader: return Details.Value >= thHeaderSortArrowSortedUp;
    default: return false;
    }
}

} // namespace vcl
