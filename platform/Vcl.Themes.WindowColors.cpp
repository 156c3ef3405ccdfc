// The colours native windows are drawn with: the active style's for what a control
// leaves to the style, the system style's for what it keeps, and the control's own
// colour where its kind of window shows one, its font's on its texts. Every role of
// every state is given, so what a window shows never depends on the styles that were
// active before.
#include "Vcl.Controls.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// A colour as Style shows it, RGB. The active style answers through the system
// colours; the system style, asked while a custom one is active, with the
// platform's own.
TColor InStyle(const TCustomStyleServices& Style, TColor Color) {
    if (!IsSystemColor(Color) || &Style == StyleServices()) return ColorToRGB(Color) & 0xFFFFFF;
    const TColor C = Style.GetSystemColor(Color);
    return (IsSystemColor(C) ? DefaultSystemColor(SystemColorIndex(C)) : C) & 0xFFFFFF;
}

// The backgrounds: window, fields, button faces and the shades around them.
void SetClientRoles(TWindowColors& W, const TCustomStyleServices& Style) {
    const TStylePalette& P = Style.Palette();
    auto Both = [&](TWindowColorRole Role, TColor Color) { W.Enabled[Role] = W.Disabled[Role] = InStyle(Style, Color); };
    const TColor Face = InStyle(Style, P.Face);
    Both(wrWindow, P.Window);
    Both(wrAlternateBase, P.EditDisabled);
    Both(wrHighlight, P.Highlight);
    Both(wrToolTipBase, P.Hint);
    Both(wrLight, GetHighLightColor(Face, 40));
    Both(wrMidlight, GetHighLightColor(Face, 20));
    Both(wrMid, GetShadowColor(Face, -30));
    Both(wrDark, GetShadowColor(Face, -60));
    Both(wrShadow, P.Border);
    W.Enabled[wrBase] = InStyle(Style, P.Edit);
    W.Disabled[wrBase] = InStyle(Style, P.EditDisabled);
    W.Enabled[wrButton] = Face;
    W.Disabled[wrButton] = InStyle(Style, P.FaceDisabled);
}

// The texts, which a disabled window greys.
void SetFontRoles(TWindowColors& W, const TCustomStyleServices& Style) {
    const TStylePalette& P = Style.Palette();
    auto Both = [&](TWindowColorRole Role, TColor Color) { W.Enabled[Role] = W.Disabled[Role] = InStyle(Style, Color); };
    Both(wrBrightText, P.HighlightText);
    Both(wrHighlightedText, P.HighlightText);
    Both(wrLink, P.Link);
    Both(wrLinkVisited, P.Link);
    Both(wrToolTipText, P.HintText);
    Both(wrPlaceholderText, P.TextDisabled);
    W.Enabled[wrWindowText] = InStyle(Style, P.WindowText);
    W.Enabled[wrText] = InStyle(Style, P.EditText);
    W.Enabled[wrButtonText] = InStyle(Style, P.Text);
    for (TWindowColorRole Role : {wrWindowText, wrText, wrButtonText}) W.Disabled[Role] = InStyle(Style, P.TextDisabled);
}

bool Styled(const TControl* Control, TStyleElement Element) {
    return !Control || Control->StyleElements().Contains(Element);
}

// The style that decides Element of Control's window.
const TCustomStyleServices& StyleFor(const TControl* Control, TStyleElement Element) {
    return Styled(Control, Element) ? *StyleServices() : *TStyleManager::SystemStyle();
}

// A custom style paints its own backgrounds over the control's colour, as it does
// for panels; the system style, or a control that keeps its client area, shows it.
bool ShowsOwnColor(const TControl* Control, TWindowColorKind Kind) {
    return Control && Kind != wkSurface && !(TStyleManager::IsCustomStyleActive() && Styled(Control, seClient));
}

// The same for the texts: a custom style draws its own fonts unless the control keeps
// them, and a control of the default font colour shows the style's text colours.
bool ShowsOwnFontColor(const TControl* Control, TWindowColorKind Kind) {
    return Control && Kind != wkSurface && Control->Font()->Color() != clWindowText &&
           !(TStyleManager::IsCustomStyleActive() && Styled(Control, seFont));
}

// Only the role the kind of window writes its text in: a field's scroll bars, say, keep
// theirs. A disabled window still greys its texts.
void SetOwnFontColor(TWindowColors& W, const TControl* Control, TWindowColorKind Kind) {
    const TColor Color = InStyle(StyleFor(Control, seFont), Control->Font()->Color());
    if (Kind == wkField) W.Enabled[wrText] = Color;
    else W.Enabled[wrWindowText] = Color;
    if (Kind == wkPlain) W.Enabled[wrButtonText] = Color;
}

} // namespace

TWindowColors StyleWindowColors(const TCustomStyleServices& Style) {
    TWindowColors W;
    SetClientRoles(W, Style);
    SetFontRoles(W, Style);
    return W;
}

bool WindowFillsBackground(const TControl* Control, TWindowColorKind Kind) {
    if (!ShowsOwnColor(Control, Kind) || Kind == wkField || !Control->Parent()) return false;
    const TCustomStyleServices& Style = StyleFor(Control, seClient);
    return InStyle(Style, Control->Color()) != InStyle(Style, Control->Parent()->Color());
}

TWindowColors WindowColorsOf(const TControl* Control, TWindowColorKind Kind) {
    TWindowColors W;
    const TCustomStyleServices& Client = StyleFor(Control, seClient);
    SetClientRoles(W, Client);
    SetFontRoles(W, StyleFor(Control, seFont));
    if (ShowsOwnFontColor(Control, Kind)) SetOwnFontColor(W, Control, Kind);
    if (Kind == wkField && ShowsOwnColor(Control, Kind)) {
        // A field of a colour of its own keeps it when disabled; the default one greys.
        W.Enabled[wrBase] = InStyle(Client, Control->Color());
        if (Control->Color() != clWindow) W.Disabled[wrBase] = W.Enabled[wrBase];
    } else if (WindowFillsBackground(Control, Kind)) {
        W.Enabled[wrWindow] = W.Disabled[wrWindow] = InStyle(Client, Control->Color());
    }
    // On a dark style the boxes of check boxes and radio buttons take the face colour,
    // so that their outline stands out from the window.
    if (Kind == wkIndicator && Styled(Control, seClient) && StyleServices()->IsDark())
        W.Enabled[wrBase] = InStyle(*StyleServices(), StyleServices()->Palette().FaceHot);
    return W;
}

} // namespace vcl
