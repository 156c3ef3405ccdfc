// The styles we ship and how a style's palette answers the platform's colour
// questions (style colours, font colours, system colours).
#include <array>

#include "Vcl.Themes.h"

namespace vcl {

namespace {

// A colour written as the web writes it (0xRRGGBB).
constexpr TColor Hex(uint32_t RRGGBB) {
    // Each cast keeps the low byte of the shifted value. Hex(0xD9822B) gives red 0xD9, green 0x82
    // and blue 0x2B, and RGB then stores red in the lowest byte, so the resulting number is
    // 0x2B82D9. Writing the web value straight into a TColor would swap red and blue.
    return RGB(uint8_t(RRGGBB >> 16), uint8_t(RRGGBB >> 8), uint8_t(RRGGBB));
}

using TPaletteEntry = TColor TStylePalette::*;

// The system style: the platform's own palette, so it follows the system colours.
const TStylePalette WindowsPalette{
    "Windows", false, false,
    clBtnFace, clWindowText,
    Hex(0xE1E1E1), Hex(0xE5F1FB), Hex(0xCCE4F7), Hex(0xCCCCCC),
    clBtnText, clBtnText, clBtnText, clGrayText,
    clWindow, clBtnFace, clWindowText,
    clHighlight, clHighlightText,
    Hex(0xADADAD), Hex(0x0078D7),
    clHotLight,
    clBtnFace,
    Hex(0xE3E3E3), clWindowText, clBtnFace,
    clActiveCaption, clCaptionText, clInactiveCaptionText,
    clInfoBk, clInfoText,
    Hex(0x06B025)};

} // namespace

// Each entry is a name, two flags and 28 colours, matched to the fields of TStylePalette by
// position alone. The flags are Custom and Dark, as the system style's false, false and the light
// styles' true, false show. Since the colours share one type, a swapped, missing or extra value in
// the middle moves the later ones to the wrong fields without a type error, so count the four rows
// of seven when editing.
const std::vector<TStylePalette>& StockStylePalettes() {
    // The list is built on the first call and reused after that, and the language makes this first
    // build safe between threads. The system style is the first entry and holds a copy of
    // WindowsPalette, so the two have different addresses.
    static const std::vector<TStylePalette> Palettes{
        WindowsPalette,
        {"Amakrits", true, true,
         Hex(0x33302E), Hex(0xE8E2DA), Hex(0x4A4541), Hex(0x5C5550), Hex(0x2E2A27), Hex(0x3B3835), Hex(0xF0EAE2),
         Hex(0xFFFFFF), Hex(0xF5C48A), Hex(0x857D76), Hex(0x24211F), Hex(0x2E2B29), Hex(0xEDE6DD), Hex(0xD9822B),
         Hex(0xFFFFFF), Hex(0x1A1816), Hex(0xE8943A), Hex(0xF2A65A), Hex(0x3A3633), Hex(0x4F4842), Hex(0xF2D6B3),
         Hex(0x3A3531), Hex(0x201E1C), Hex(0xF0E6DA), Hex(0x8C847C), Hex(0x4A4541), Hex(0xF0EAE2), Hex(0xE8943A)},
        {"Amethyst Kamri", true, false,
         Hex(0xF3EFF7), Hex(0x2A1F36), Hex(0xE4DBEE), Hex(0xD6C6EA), Hex(0xBFA6DD), Hex(0xECE7F1), Hex(0x2A1F36),
         Hex(0x1B1026), Hex(0x1B1026), Hex(0xA99BB8), Hex(0xFFFFFF), Hex(0xF1EEF4), Hex(0x241A2E), Hex(0x8A5CC2),
         Hex(0xFFFFFF), Hex(0xB7A5CC), Hex(0x8A5CC2), Hex(0x6A35B0), Hex(0xEAE3F2), Hex(0xD9CBEA), Hex(0x3E2461),
         Hex(0xEFE8F6), Hex(0x7B4DB5), Hex(0xFFFFFF), Hex(0xD4C6E4), Hex(0xFFFBEA), Hex(0x2A1F36), Hex(0x8A5CC2)},
        {"Aqua Graphite", true, true,
         Hex(0x2D3034), Hex(0xDDE3E8), Hex(0x43484E), Hex(0x505960), Hex(0x1F8A9E), Hex(0x373A3E), Hex(0xE6ECF0),
         Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x7A8087), Hex(0x1F2225), Hex(0x2A2C2F), Hex(0xE6ECF0), Hex(0x1FA3BA),
         Hex(0xFFFFFF), Hex(0x17191B), Hex(0x2CC4DE), Hex(0x4FD2E8), Hex(0x33373B), Hex(0x3E4449), Hex(0x9FE6F2),
         Hex(0x2D3135), Hex(0x1D1F22), Hex(0xE6ECF0), Hex(0x7A8087), Hex(0x43484E), Hex(0xE6ECF0), Hex(0x2CC4DE)},
        {"Aqua Light Slate", true, false,
         Hex(0xE9EEF2), Hex(0x1E2A33), Hex(0xD5DFE6), Hex(0xBEE3EC), Hex(0x8FD0DE), Hex(0xE1E6EA), Hex(0x1E2A33),
         Hex(0x0B1C26), Hex(0x0B1C26), Hex(0x98A5AF), Hex(0xFFFFFF), Hex(0xEEF1F3), Hex(0x1B262E), Hex(0x1E9FB8),
         Hex(0xFFFFFF), Hex(0x9EB0BD), Hex(0x1E9FB8), Hex(0x0E7D95), Hex(0xDEE6EC), Hex(0xC9D7E1), Hex(0x17465A),
         Hex(0xE6EDF2), Hex(0x5E7A8C), Hex(0xFFFFFF), Hex(0xB7C6D1), Hex(0xFFFFF0), Hex(0x1E2A33), Hex(0x1E9FB8)},
        {"Auric", true, true,
         Hex(0x26241F), Hex(0xE9E1CC), Hex(0x3D3930), Hex(0x4E4839), Hex(0x6B5A2A), Hex(0x302D27), Hex(0xF1E7CE),
         Hex(0xFFF4D6), Hex(0xFFE08A), Hex(0x7F7868), Hex(0x1B1A16), Hex(0x24221E), Hex(0xF1E7CE), Hex(0xC9A227),
         Hex(0x1B1A16), Hex(0x12110E), Hex(0xE0B83A), Hex(0xF0C94E), Hex(0x2E2B25), Hex(0x3A352A), Hex(0xF0C94E),
         Hex(0x27241F), Hex(0x17150F), Hex(0xF0C94E), Hex(0x7F7868), Hex(0x3D3930), Hex(0xF1E7CE), Hex(0xE0B83A)},
        {"Carbon", true, true,
         Hex(0x202020), Hex(0xDADADA), Hex(0x353535), Hex(0x444444), Hex(0x1C5FA8), Hex(0x2A2A2A), Hex(0xE4E4E4),
         Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x6E6E6E), Hex(0x141414), Hex(0x1D1D1D), Hex(0xE4E4E4), Hex(0x2E7BD6),
         Hex(0xFFFFFF), Hex(0x0C0C0C), Hex(0x3C8CE8), Hex(0x5AA6FF), Hex(0x272727), Hex(0x303030), Hex(0xCFCFCF),
         Hex(0x242424), Hex(0x151515), Hex(0xE4E4E4), Hex(0x6E6E6E), Hex(0x353535), Hex(0xE4E4E4), Hex(0x3C8CE8)},
        {"Charcoal Dark Slate", true, true,
         Hex(0x2F343B), Hex(0xD6DCE4), Hex(0x434A54), Hex(0x535C68), Hex(0x2A3038), Hex(0x383E46), Hex(0xE0E6EE),
         Hex(0xFFFFFF), Hex(0xC9D8EA), Hex(0x79818B), Hex(0x252A30), Hex(0x2C3137), Hex(0xE0E6EE), Hex(0x5B7FA6),
         Hex(0xFFFFFF), Hex(0x1C2025), Hex(0x7FA2C9), Hex(0x8FB8E6), Hex(0x363C44), Hex(0x404852), Hex(0xC9D8EA),
         Hex(0x323840), Hex(0x23272D), Hex(0xE0E6EE), Hex(0x79818B), Hex(0x434A54), Hex(0xE0E6EE), Hex(0x7FA2C9)},
        {"Cobalt XEMedia", true, true,
         Hex(0x16233A), Hex(0xD8E4F5), Hex(0x223756), Hex(0x2C4770), Hex(0x0F5CC0), Hex(0x1C2C45), Hex(0xE3ECFA),
         Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x62738E), Hex(0x0E1829), Hex(0x152033), Hex(0xE3ECFA), Hex(0x1E6FE0),
         Hex(0xFFFFFF), Hex(0x0A1220), Hex(0x3D8BFF), Hex(0x6FAEFF), Hex(0x1B2B45), Hex(0x24395A), Hex(0x9CC4FF),
         Hex(0x172640), Hex(0x0C1526), Hex(0xE3ECFA), Hex(0x62738E), Hex(0x223756), Hex(0xE3ECFA), Hex(0x3D8BFF)},
        {"Cyan Dusk", true, true,
         Hex(0x1F2E36), Hex(0xD3E6EC), Hex(0x2D434E), Hex(0x365361), Hex(0x1A7F94), Hex(0x263840), Hex(0xDDF0F5),
         Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x6C828C), Hex(0x16222A), Hex(0x1C2A31), Hex(0xDDF0F5), Hex(0x1B9AB3),
         Hex(0xFFFFFF), Hex(0x0F181D), Hex(0x33C0DA), Hex(0x5CD3EA), Hex(0x243640), Hex(0x2C4350), Hex(0x8EE2F2),
         Hex(0x213139), Hex(0x131D23), Hex(0xDDF0F5), Hex(0x6C828C), Hex(0x2D434E), Hex(0xDDF0F5), Hex(0x33C0DA)},
        {"Cyan Night", true, true,
         Hex(0x0F1418), Hex(0xCFE7EE), Hex(0x1C252C), Hex(0x253540), Hex(0x007C91), Hex(0x161D22), Hex(0xD6EEF4),
         Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x56666F), Hex(0x080C0F), Hex(0x10161A), Hex(0xD6EEF4), Hex(0x00A6C2),
         Hex(0x001418), Hex(0x05080A), Hex(0x00C8E8), Hex(0x3FDDF5), Hex(0x141B20), Hex(0x1A252C), Hex(0x3FDDF5),
         Hex(0x11181C), Hex(0x070A0C), Hex(0xD6EEF4), Hex(0x56666F), Hex(0x1C252C), Hex(0xD6EEF4), Hex(0x00C8E8)},
        {"Emerald Light Slate", true, false,
         Hex(0xEAF0EC), Hex(0x1C2A22), Hex(0xD6E2DA), Hex(0xBFE5CC), Hex(0x8ED2A6), Hex(0xE2E8E4), Hex(0x1C2A22),
         Hex(0x0D1F14), Hex(0x0D1F14), Hex(0x99A89E), Hex(0xFFFFFF), Hex(0xEEF2EF), Hex(0x1A2720), Hex(0x1E9E5A),
         Hex(0xFFFFFF), Hex(0x9DB5A6), Hex(0x1E9E5A), Hex(0x137A43), Hex(0xDFE8E2), Hex(0xCADDD0), Hex(0x17502F),
         Hex(0xE7EFEA), Hex(0x4F7A61), Hex(0xFFFFFF), Hex(0xB5C8BB), Hex(0xFFFFF0), Hex(0x1C2A22), Hex(0x1E9E5A)},
        {"Golden Graphite", true, true,
         Hex(0x2A2B2D), Hex(0xE2E0DB), Hex(0x3F4043), Hex(0x4C4D51), Hex(0x8A6A1E), Hex(0x333436), Hex(0xECE9E2),
         Hex(0xFFFFFF), Hex(0xFFE3A3), Hex(0x77787B), Hex(0x1E1F21), Hex(0x262729), Hex(0xECE9E2), Hex(0xC8921E),
         Hex(0x1E1F21), Hex(0x151617), Hex(0xE3A92E), Hex(0xF2BE4E), Hex(0x313234), Hex(0x3B3C3F), Hex(0xF2BE4E),
         Hex(0x2C2D2F), Hex(0x1A1B1C), Hex(0xECE9E2), Hex(0x77787B), Hex(0x3F4043), Hex(0xECE9E2), Hex(0xE3A92E)},
    };
    // The reference always names the same constant vector. It never grows, so the address of an
    // entry stays valid while the program runs, which suits TCustomStyleServices because it keeps
    // only a pointer to its palette.
    return Palettes;
}

namespace {

// Which palette entry answers each style colour.
constexpr std::array<TPaletteEntry, StyleColorCount> StyleColorEntries{
    &TStylePalette::Border,              // scBorder
    &TStylePalette::FaceDisabled,        // scButtonDisabled
    &TStylePalette::FaceHot,             // scButtonFocused
    &TStylePalette::FaceHot,             // scButtonHot
    &TStylePalette::Face,                // scButtonNormal
    &TStylePalette::FacePressed,         // scButtonPressed
    &TStylePalette::Panel,               // scCategoryButtons
    &TStylePalette::Category,            // scCategoryButtonsGradientBase
    &TStylePalette::CategoryGradientEnd, // scCategoryButtonsGradientEnd
    &TStylePalette::Panel,               // scCategoryPanelGroup
    &TStylePalette::Edit,                // scComboBox
    &TStylePalette::EditDisabled,        // scComboBoxDisabled
    &TStylePalette::Edit,                // scEdit
    &TStylePalette::EditDisabled,        // scEditDisabled
    &TStylePalette::Edit,                // scGrid
    &TStylePalette::Window,              // scGenericBackground
    &TStylePalette::Face,                // scGenericGradientBase
    &TStylePalette::Window,              // scGenericGradientEnd
    &TStylePalette::Hint,                // scHintGradientBase
    &TStylePalette::Hint,                // scHintGradientEnd
    &TStylePalette::Edit,                // scListBox
    &TStylePalette::EditDisabled,        // scListBoxDisabled
    &TStylePalette::Edit,                // scListView
    &TStylePalette::Panel,               // scPanel
    &TStylePalette::Panel,               // scPanelDisabled
    &TStylePalette::Window,              // scSplitter
    &TStylePalette::Face,                // scToolBarGradientBase
    &TStylePalette::Window,              // scToolBarGradientEnd
    &TStylePalette::Edit,                // scTreeView
    &TStylePalette::Window,              // scWindow
};

// Returns a pointer to a palette field and not a colour, so the mapping is the same for every
// style and PaletteFontColor applies it to the palette at hand. Cases are matched by name, so
// unlike the two tables this does not depend on the order of the enum.
TPaletteEntry FontEntry(TStyleFont Font) {
    using P = TStylePalette;
    switch (Font) {
    // Text that sits on a face. Focus does not change a button's text, and active and inactive
    // tabs share one colour until they are hot or disabled.
    case sfButtonTextFocused: case sfButtonTextNormal: case sfHeaderSectionTextNormal:
    case sfTabTextActiveNormal: case sfTabTextInactiveNormal: case sfToolItemTextNormal:
    case sfGridItemFixedNormal:
        return &P::Text;
    // Check boxes and radio buttons belong here when hot, in line with ButtonColor, which also
    // gives them TextHot in that state.
    case sfButtonTextHot: case sfHeaderSectionTextHot: case sfTabTextActiveHot:
    case sfTabTextInactiveHot: case sfToolItemTextHot: case sfGridItemFixedHot:
    case sfCheckBoxTextHot: case sfRadioButtonTextHot: case sfCatgeoryButtonsHot:
        return &P::TextHot;
    // Only buttons, header sections and fixed grid cells have a pressed text colour. Pressed check
    // boxes and radio buttons are listed with the WindowText group below, again as in ButtonColor.
    case sfButtonTextPressed: case sfHeaderSectionTextPressed: case sfGridItemFixedPressed:
        return &P::TextPressed;
    // Small captions follow the normal ones, so both kinds of title bar change together when a
    // palette is edited.
    case sfCaptionTextNormal: case sfSmCaptionTextNormal:
        return &P::CaptionText;
    case sfCaptionTextInactive: case sfSmCaptionTextInactive:
        return &P::CaptionInactive;
    // Category headers keep one text colour whether normal, hot or selected. The individual
    // category buttons are different: their hot, selected and normal fonts are in the TextHot,
    // HighlightText and WindowText groups.
    case sfCategoryPanelGroupHeaderHot: case sfCategoryPanelGroupHeaderNormal:
    case sfCatgeoryButtonsCategoryNormal: case sfCatgeoryButtonsCategorySelected:
        return &P::CategoryText;
    // Items on an edit-coloured background, such as lists, trees, grids and edit boxes. Hot and
    // focused items keep the normal text colour; only selected and disabled ones are answered
    // elsewhere in this switch.
    case sfComboBoxItemFocused: case sfComboBoxItemHot: case sfComboBoxItemNormal:
    case sfEditBoxTextFocused: case sfEditBoxTextHot: case sfEditBoxTextNormal:
    case sfGridItemNormal: case sfListItemTextFocused: case sfListItemTextHot:
    case sfListItemTextNormal: case sfTreeItemTextFocused: case sfTreeItemTextHot:
    case sfTreeItemTextNormal:
        return &P::EditText;
    // Hot menu items count as selected. Their text has to be readable on Highlight, which is also
    // the entry that SystemColorEntries gives for COLOR_MENUHILIGHT.
    case sfCatgeoryButtonsSelected: case sfComboBoxItemSelected: case sfEditBoxTextSelected:
    case sfGridItemSelected: case sfListItemTextSelected: case sfMenuItemTextSelected:
    case sfMenuItemTextHot: case sfPopupMenuItemTextHot: case sfPopupMenuItemTextSelected:
    case sfToolItemTextSelected: case sfTreeItemTextSelected:
        return &P::HighlightText;
    // Text drawn directly on a window or panel, with no face of its own. Labels are included in
    // their focused and hot forms, so a label does not react to the mouse through its font colour.
    case sfCatgeoryButtonsNormal: case sfCheckBoxTextFocused: case sfCheckBoxTextNormal:
    case sfCheckBoxTextPressed: case sfGroupBoxTextNormal: case sfMenuItemTextNormal:
    case sfPanelTextNormal: case sfPopupMenuItemTextNormal: case sfRadioButtonTextFocused:
    case sfRadioButtonTextNormal: case sfRadioButtonTextPressed: case sfStatusPanelTextNormal:
    case sfTextLabelFocused: case sfTextLabelHot: case sfTextLabelNormal:
    case sfWindowTextNormal:
        return &P::WindowText;
    // Every disabled font shares one entry, whatever background it is drawn on, so TextDisabled
    // has to be legible on the faces, the edit background and the window of a style.
    case sfButtonTextDisabled: case sfCheckBoxTextDisabled: case sfComboBoxItemDisabled:
    case sfEditBoxTextDisabled: case sfGroupBoxTextDisabled: case sfHeaderSectionTextDisabled:
    case sfListItemTextDisabled: case sfMenuItemTextDisabled: case sfPanelTextDisabled:
    case sfPopupMenuItemTextDisabled: case sfRadioButtonTextDisabled:
    case sfStatusPanelTextDisabled: case sfTabTextActiveDisabled: case sfTabTextInactiveDisabled:
    case sfTextLabelDisabled: case sfToolItemTextDisabled: case sfTreeItemTextDisabled:
    case sfWindowTextDisabled:
        return &P::TextDisabled;
    }
    // Catches a value that no case names, so the function never returns a null member pointer.
    // Because the switch has no default label, compilers that check enum switches can still report
    // a font that was added to the enum but not here.
    return &P::WindowText;
}

// Which palette entry a custom style shows for each system colour index.
constexpr std::array<TPaletteEntry, COLOR_ENDCOLORS + 1> SystemColorEntries{
    &TStylePalette::Face,            // COLOR_SCROLLBAR
    &TStylePalette::Window,          // COLOR_BACKGROUND
    &TStylePalette::Caption,         // COLOR_ACTIVECAPTION
    &TStylePalette::Face,            // COLOR_INACTIVECAPTION
    &TStylePalette::Window,          // COLOR_MENU
    &TStylePalette::Edit,            // COLOR_WINDOW
    &TStylePalette::Border,          // COLOR_WINDOWFRAME
    &TStylePalette::WindowText,      // COLOR_MENUTEXT
    &TStylePalette::EditText,        // COLOR_WINDOWTEXT
    &TStylePalette::CaptionText,     // COLOR_CAPTIONTEXT
    &TStylePalette::Border,          // COLOR_ACTIVEBORDER
    &TStylePalette::Border,          // COLOR_INACTIVEBORDER
    &TStylePalette::Window,          // COLOR_APPWORKSPACE
    &TStylePalette::Highlight,       // COLOR_HIGHLIGHT
    &TStylePalette::HighlightText,   // COLOR_HIGHLIGHTTEXT
    &TStylePalette::Window,          // COLOR_BTNFACE
    &TStylePalette::Border,          // COLOR_BTNSHADOW
    &TStylePalette::TextDisabled,    // COLOR_GRAYTEXT
    &TStylePalette::Text,            // COLOR_BTNTEXT
    &TStylePalette::CaptionInactive, // COLOR_INACTIVECAPTIONTEXT
    &TStylePalette::FaceHot,         // COLOR_BTNHIGHLIGHT
    &TStylePalette::Border,          // COLOR_3DDKSHADOW
    &TStylePalette::FaceHot,         // COLOR_3DLIGHT
    &TStylePalette::HintText,        // COLOR_INFOTEXT
    &TStylePalette::Hint,            // COLOR_INFOBK
    &TStylePalette::Window,          // 25 (unused by the platform)
    &TStylePalette::Link,            // COLOR_HOTLIGHT
    &TStylePalette::Caption,         // COLOR_GRADIENTACTIVECAPTION
    &TStylePalette::Category,        // COLOR_GRADIENTINACTIVECAPTION
    &TStylePalette::Highlight,       // COLOR_MENUHILIGHT
    &TStylePalette::Window,          // COLOR_MENUBAR
};

} // namespace

// The enum value is used directly as the index with no range check, so Color must be a real
// TStyleColor and the table must keep the enum's order. For example, scButtonHot is index 3 and
// reads FaceHot. If the enum grows without a new row, the last slots become null member pointers,
// and reading through one is undefined.
TColor PaletteStyleColor(const TStylePalette& Palette, TStyleColor Color) {
    return Palette.*StyleColorEntries[Color];
}

// Any font value gives a usable entry because FontEntry has a fallback. The colour is returned as
// stored, which in the Windows palette can be a system colour such as clGrayText, so a caller that
// needs RGB must resolve it, as GetStyleFontColor does.
TColor PaletteFontColor(const TStylePalette& Palette, TStyleFont Font) {
    return Palette.*FontEntry(Font);
}

TColor PaletteSystemColor(const TStylePalette& Palette, int Index) {
    // The table has COLOR_ENDCOLORS + 1 rows, so the last index, 30, is still valid and 31 goes to
    // DefaultSystemColor. Negative indexes go there too.
    if (Index < 0 || Index > COLOR_ENDCOLORS) return DefaultSystemColor(Index);
    // The check above must come first, since the cast would turn a negative index into a huge one.
    // Index 15, COLOR_BTNFACE, reads Window and not Face, so controls painted with the button face
    // colour blend into a custom style's window.
    return Palette.*SystemColorEntries[size_t(Index)];
}

} // namespace vcl
