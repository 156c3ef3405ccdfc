// The elements' shared state model and their colours in a style's palette.
#include "Vcl.Themes.Elements.h"

#include <algorithm>

namespace vcl::elements {

// Turns the flat detail values of themed elements into a small set of states, then picks an
// element's colours from the palette by that state. Buttons go through DecodeButton and
// ButtonColor, other elements through FaceState and OtherColor, and both paths share StateFace,
// StateText and StateBorder. The two colour functions write C only when they return true. The
// decoding is arithmetic on enum offsets, so it depends on the detail enums listing their states
// in the order of TState. Nothing is kept between calls.
TButtonState DecodeButton(int Value) {
    TButtonState R;
    if (Value >= tbPushButtonNormal && Value <= tbPushButtonDefaultedAnimating) {
        R.Kind = TKind::Face;
        // Offsets past the defaulted state are capped to it, so offset 5 becomes 4 (stDefaulted)
        // and not a number outside TState.
        R.State = static_cast<TState>(std::min(Value - tbPushButtonNormal, int(stDefaulted)));
    } else if (Value >= tbRadioButtonUncheckedNormal && Value <= tbRadioButtonCheckedDisabled) {
        R.Kind = TKind::Radio;
        // Each group of four runs normal, hot, pressed, disabled, so the remainder is the state
        // whichever group it is in. Offset 5 gives 5 % 4 = 1, which is stHot in the checked group.
        R.State = static_cast<TState>((Value - tbRadioButtonUncheckedNormal) % 4);
        R.Checked = Value >= tbRadioButtonCheckedNormal;
    } else if (Value >= tbCheckBoxUncheckedNormal && Value <= tbCheckBoxMixedDisabled) {
        R.Kind = TKind::CheckBox;
        R.State = static_cast<TState>((Value - tbCheckBoxUncheckedNormal) % 4);
        // Checked stops where the mixed group starts, so Checked and Mixed are never both true.
        // Values below the checked group leave both false.
        R.Checked = Value >= tbCheckBoxCheckedNormal && Value < tbCheckBoxMixedNormal;
        R.Mixed = Value >= tbCheckBoxMixedNormal;
    } else if (Value == tbGroupBoxNormal || Value == tbGroupBoxDisabled) {
        R.Kind = TKind::Group;
        R.State = Value == tbGroupBoxDisabled ? stDisabled : stNormal;
    } else if (Value == tbUserButton) {
        R.Kind = TKind::User;
    } else if (Value >= tbCommandLinkNormal && Value <= tbCommandLinkDefaultedAnimating) {
        R.Kind = TKind::CommandLink;
        R.State = static_cast<TState>(std::min(Value - tbCommandLinkNormal, int(stDefaulted)));
    } else if (Value >= tbCommandLinkGlyphNormal && Value <= tbCommandLinkGlyphDefaulted) {
        R.Kind = TKind::Glyph;
        // No cap is needed here because the range itself ends at the defaulted glyph.
        R.State = static_cast<TState>(Value - tbCommandLinkGlyphNormal);
    }
    // A value in none of the ranges keeps the defaults, TKind::Other and stNormal, which
    // ButtonColor answers in its default branch.
    return R;
}

// Normal / hot / pressed / disabled of the elements that are faces (scroll-bar
// buttons, drop-down buttons, header items, tabs).
TState FaceState(const TThemedElementDetails& D) {
    switch (D.Element) {
    case teScrollBar:
        // Arrow and thumb buttons form one run of four-state groups, so adding a value inside the
        // run would shift the state of those after it.
        if (D.Value >= tsArrowBtnUpNormal && D.Value <= tsThumbBtnVertDisabled)
            return static_cast<TState>((D.Value - tsArrowBtnUpNormal) % 4);
        return (D.Value == tsUpperTrackHorzDisabled || D.Value == tsUpperTrackVertDisabled) ? stDisabled
                                                                                           : stNormal;
    case teComboBox:
        // The drop-down button has its four states in TState order, so the offset is the state.
        // The border values below have to be matched by name.
        if (D.Value >= tcDropDownButtonNormal && D.Value <= tcDropDownButtonDisabled)
            return static_cast<TState>(D.Value - tcDropDownButtonNormal);
        // A focused border counts as hot, which gives it BorderHot through StateBorder.
        return D.Value == tcBorderHot || D.Value == tcBorderFocused ? stHot
               : D.Value == tcBorderDisabled                        ? stDisabled
                                                                    : stNormal;
    case teHeader:
        // Header items come in groups of three with no disabled state, hence % 3. Offset 4 gives
        // 1, the hot state of the second group.
        if (D.Value >= thHeaderItemNormal && D.Value <= thHeaderItemRightPressed)
            return static_cast<TState>((D.Value - thHeaderItemNormal) % 3);
        return stNormal;
    case teTab:
        switch (D.Value) {
        case ttTabItemHot: return stHot;
        // A selected or focused tab is reported as pressed, and OtherColor relies on this to give
        // it the window's colours.
        case ttTabItemSelected: case ttTabItemFocused: return stPressed;
        case ttTabItemDisabled: return stDisabled;
        default: return stNormal;
        }
    case teEdit:
        switch (D.Value) {
        case teEditTextHot: case teEditBorderNoScrollHot: return stHot;
        // Focus maps to pressed, which StateBorder turns into the highlighted border. The fill and
        // text of an edit only look for the selected and disabled cases.
        case teEditTextFocused: case teEditBorderNoScrollFocused: return stPressed;
        // Read-only text is treated as disabled, so it gets EditDisabled as its fill and
        // TextDisabled as its text.
        case teEditTextDisabled: case teEditTextReadOnly: case teEditBorderNoScrollDisabled:
            return stDisabled;
        default: return stNormal;
        }
    default:
        return stNormal;
    }
}

// A defaulted face falls to the default case and looks like a normal one; only StateBorder tells
// the two apart.
TColor StateFace(const TStylePalette& P, TState S) {
    switch (S) {
    case stHot: return P.FaceHot;
    case stPressed: return P.FacePressed;
    case stDisabled: return P.FaceDisabled;
    default: return P.Face;
    }
}

TColor StateText(const TStylePalette& P, TState S) {
    switch (S) {
    case stHot: return P.TextHot;
    case stPressed: return P.TextPressed;
    case stDisabled: return P.TextDisabled;
    default: return P.Text;
    }
}

TColor StateBorder(const TStylePalette& P, TState S) {
    // Disabled shares the plain border with normal, so a disabled element shows its state through
    // fill and text alone.
    return (S == stHot || S == stPressed || S == stDefaulted) ? P.BorderHot : P.Border;
}

// The error and paused bars use fixed colours, not palette entries, so they look the same in every
// style.
constexpr TColor ProgressError = RGB(0xD9, 0x30, 0x2C);
constexpr TColor ProgressPaused = RGB(0xD4, 0xB1, 0x06);

// Returning false leaves C as it was. Checked and Mixed play no part in the choice, so a ticked
// and an unticked box in the same state get the same colours.
bool ButtonColor(const TStylePalette& P, int Value, TElementColor What, TColor& C) {
    const TButtonState B = DecodeButton(Value);
    switch (B.Kind) {
    case TKind::Face:
        if (What == ecFillColor) C = StateFace(P, B.State);
        else if (What == ecTextColor) C = StateText(P, B.State);
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else if (What == ecEdgeLightColor) C = P.FaceHot;
        else if (What == ecEdgeShadowColor) C = P.Border;
        else return false;
        return true;
    case TKind::CheckBox:
    case TKind::Radio:
        // The caption uses WindowText and not the face's Text colour, and pressing does not change
        // it. A pressed check box therefore has WindowText, an Edit fill, a BorderHot border and
        // an Accent mark.
        if (What == ecTextColor)
            C = B.State == stDisabled ? P.TextDisabled : B.State == stHot ? P.TextHot : P.WindowText;
        else if (What == ecFillColor) C = B.State == stDisabled ? P.EditDisabled : P.Edit;
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else if (What == ecGlyphTextColor) C = B.State == stDisabled ? P.TextDisabled : P.Accent;
        else return false;
        return true;
    case TKind::Group:
        if (What == ecTextColor) C = B.State == stDisabled ? P.TextDisabled : P.WindowText;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case TKind::CommandLink:
        if (What == ecTextColor) C = StateText(P, B.State);
        else if (What == ecFillColor)
            C = B.State == stHot ? P.FaceHot : B.State == stPressed ? P.FacePressed : P.Window;
        else if (What == ecBorderColor) C = StateBorder(P, B.State);
        else return false;
        return true;
    case TKind::Glyph:
        // The glyph is a single colour, so fill, text and glyph text give the same answer. Normal
        // and defaulted both end at Link.
        if (What == ecFillColor || What == ecTextColor || What == ecGlyphTextColor)
            C = B.State == stHot ? P.BorderHot
                : B.State == stPressed ? P.Accent
                : B.State == stDisabled ? P.TextDisabled
                                        : P.Link;
        else return false;
        return true;
    // Covers user buttons and values that DecodeButton did not recognise, both without any state.
    default:
        if (What == ecTextColor) C = P.Text;
        else if (What == ecFillColor) C = P.Face;
        else return false;
        return true;
    }
}

bool OtherColor(const TStylePalette& P, const TThemedElementDetails& D, TElementColor What,
                TColor& C) {
    // Elements that FaceState does not handle get stNormal here, and their branches below go by
    // D.Value instead.
    const TState S = FaceState(D);
    switch (D.Element) {
    case teTextLabel:
        if (What != ecTextColor) return false;
        C = D.Value == ttlTextLabelDisabled ? P.TextDisabled : P.WindowText;
        return true;
    case tePanel:
        if (What == ecFillColor) C = P.Panel;
        else if (What == ecTextColor) C = P.WindowText;
        else if (What == ecBorderColor || What == ecEdgeShadowColor) C = P.Border;
        else if (What == ecEdgeLightColor) C = P.FaceHot;
        else return false;
        return true;
    case teCategoryButtons:
        switch (D.Value) {
        case tcbCategoryNormal: case tcbCategorySelected:
            if (What == ecFillColor || What == ecGradientColor1) C = P.Category;
            else if (What == ecGradientColor2) C = P.CategoryGradientEnd;
            else if (What == ecTextColor) C = P.CategoryText;
            else if (What == ecBorderColor) C = P.Border;
            else return false;
            return true;
        case tcbButtonNormal: case tcbButtonHot: case tcbButtonSelected:
            if (What == ecFillColor)
                C = D.Value == tcbButtonHot ? P.FaceHot : D.Value == tcbButtonSelected ? P.Highlight : P.Panel;
            else if (What == ecTextColor)
                C = D.Value == tcbButtonHot ? P.TextHot : D.Value == tcbButtonSelected ? P.HighlightText : P.WindowText;
            else if (What == ecBorderColor) C = P.Border;
            else return false;
            return true;
        // Glyphs and chevrons take the category's text colour, so they match the caption beside
        // them.
        case tcbCategoryGlyphOpened: case tcbCategoryGlyphClosed:
        case tcbCategoryChevronOpened: case tcbCategoryChevronClosed:
            if (What != ecFillColor && What != ecTextColor) return false;
            C = P.CategoryText;
            return true;
        // The remaining category values have only a background, the same Panel colour that a
        // normal button is filled with.
        default:
            if (What != ecFillColor) return false;
            C = P.Panel;
            return true;
        }
    case teComboBox:
    case teEdit:
        // The order of the tests matters: selection wins over disabled, and disabled wins over the
        // drop-down face. A disabled drop-down button is thus filled with EditDisabled, not
        // FaceDisabled.
        if (What == ecFillColor)
            C = D.Value == teEditTextSelected ? P.Highlight
                : S == stDisabled ? P.EditDisabled
                : (D.Element == teComboBox && D.Value <= tcDropDownButtonDisabled && D.Value >= tcDropDownButtonNormal)
                    ? StateFace(P, S) : P.Edit;
        else if (What == ecTextColor)
            C = D.Value == teEditTextSelected ? P.HighlightText : S == stDisabled ? P.TextDisabled : P.EditText;
        else if (What == ecBorderColor) C = StateBorder(P, S);
        else return false;
        return true;
    case teHeader:
        if (What == ecFillColor) C = StateFace(P, S);
        else if (What == ecTextColor) C = StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teProgress:
        if (What == ecBorderColor) { C = P.Border; return true; }
        if (What != ecFillColor) return false;
        // The trough is matched first, then the error and paused fills. Any other progress value,
        // such as a normal fill, gets Accent.
        C = (D.Value == tpBar || D.Value == tpBarVert) ? P.Edit
            : (D.Value == tpFillError || D.Value == tpFillVertError) ? ProgressError
            : (D.Value == tpFillPaused || D.Value == tpFillVertPaused) ? ProgressPaused
                                                                      : P.Accent;
        return true;
    case teScrollBar:
        if (What == ecFillColor)
            C = (D.Value >= tsUpperTrackHorzNormal && D.Value <= tsUpperTrackVertDisabled) ? P.EditDisabled
                                                                                          : StateFace(P, S);
        else if (What == ecTextColor) C = StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teTab:
        // The selected tab, the pane and the body share the Window colour, so the tab runs into
        // its page without a visible step.
        if (What == ecFillColor) C = (S == stPressed || D.Value == ttPane || D.Value == ttBody) ? P.Window : StateFace(P, S);
        else if (What == ecTextColor) C = S == stPressed ? P.WindowText : StateText(P, S);
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teWindow:
        if (What == ecFillColor)
            C = D.Value == twCaptionActive ? P.Caption : D.Value == twDialog ? P.Window : P.Face;
        else if (What == ecTextColor)
            C = D.Value == twCaptionActive ? P.CaptionText
                : D.Value == twCaptionDisabled ? P.TextDisabled : P.CaptionInactive;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    case teToolTip:
        if (What == ecFillColor) C = P.Hint;
        else if (What == ecTextColor) C = P.HintText;
        else if (What == ecBorderColor) C = P.Border;
        else return false;
        return true;
    // teButton also ends here, so button details have to go to ButtonColor, as GetElementColor
    // does.
    default:
        return false;
    }
}

} // namespace vcl::elements
