// How the style services read an element: the state model the button-like and
// face-like elements share, and each element's colours in a style's palette. Shared
// by the services' colour answers and their drawing; not part of the unit's API.
#pragma once

#include "Vcl.Themes.h"

namespace vcl::elements {

// The element's states for the kinds of element that share a state model.
enum class TKind { Face, CheckBox, Radio, Group, User, CommandLink, Glyph, Other };
enum TState { stNormal, stHot, stPressed, stDisabled, stDefaulted };

struct TButtonState {
    TKind Kind = TKind::Other;
    TState State = stNormal;
    bool Checked = false;
    bool Mixed = false;
};

TButtonState DecodeButton(int Value);

// Normal / hot / pressed / disabled of the elements that are faces (scroll-bar
// buttons, drop-down buttons, header items, tabs).
TState FaceState(const TThemedElementDetails& D);

TColor StateFace(const TStylePalette& P, TState S);
TColor StateText(const TStylePalette& P, TState S);
TColor StateBorder(const TStylePalette& P, TState S);

// An element's colour in the palette; false where the element has no such colour.
bool ButtonColor(const TStylePalette& P, int Value, TElementColor What, TColor& C);
bool OtherColor(const TStylePalette& P, const TThemedElementDetails& D, TElementColor What, TColor& C);

} // namespace vcl::elements
