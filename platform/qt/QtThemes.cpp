// The native widgets follow the active style: the application palette is the
// style's, and each native-backed control's peer gives its widget that palette with
// the roles its StyleElements leave to the system style.
#include "QtPeers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QObject>
#include <QPalette>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QWidget>
#include "Vcl.GraphUtil.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

QColor ToQColor(TColor Color) {
    const TColor C = ColorToRGB(Color);
    return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

void SetRole(QPalette& Pal, QPalette::ColorRole Role, TColor Color) {
    Pal.setColor(QPalette::Active, Role, ToQColor(Color));
    Pal.setColor(QPalette::Inactive, Role, ToQColor(Color));
}

// The colour roles of the client area (backgrounds) and of the font (texts).
void SetClientRoles(QPalette& Pal, const TStylePalette& P) {
    SetRole(Pal, QPalette::Window, P.Window);
    SetRole(Pal, QPalette::Base, P.Edit);
    SetRole(Pal, QPalette::AlternateBase, P.EditDisabled);
    SetRole(Pal, QPalette::Button, P.Face);
    SetRole(Pal, QPalette::Highlight, P.Highlight);
    SetRole(Pal, QPalette::ToolTipBase, P.Hint);
    SetRole(Pal, QPalette::Light, GetHighLightColor(P.Face, 40));
    SetRole(Pal, QPalette::Midlight, GetHighLightColor(P.Face, 20));
    SetRole(Pal, QPalette::Mid, GetShadowColor(P.Face, -30));
    SetRole(Pal, QPalette::Dark, GetShadowColor(P.Face, -60));
    SetRole(Pal, QPalette::Shadow, P.Border);
    Pal.setColor(QPalette::Disabled, QPalette::Window, ToQColor(P.Window));
    Pal.setColor(QPalette::Disabled, QPalette::Base, ToQColor(P.EditDisabled));
    Pal.setColor(QPalette::Disabled, QPalette::Button, ToQColor(P.FaceDisabled));
    Pal.setColor(QPalette::Disabled, QPalette::Highlight, ToQColor(P.Highlight));
}

void SetFontRoles(QPalette& Pal, const TStylePalette& P) {
    SetRole(Pal, QPalette::WindowText, P.WindowText);
    SetRole(Pal, QPalette::Text, P.EditText);
    SetRole(Pal, QPalette::ButtonText, P.Text);
    SetRole(Pal, QPalette::BrightText, P.HighlightText);
    SetRole(Pal, QPalette::HighlightedText, P.HighlightText);
    SetRole(Pal, QPalette::Link, P.Link);
    SetRole(Pal, QPalette::LinkVisited, P.Link);
    SetRole(Pal, QPalette::ToolTipText, P.HintText);
    SetRole(Pal, QPalette::PlaceholderText, P.TextDisabled);
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::PlaceholderText})
        Pal.setColor(QPalette::Disabled, Role, ToQColor(P.TextDisabled));
    Pal.setColor(QPalette::Disabled, QPalette::HighlightedText, ToQColor(P.HighlightText));
}

QPalette PaletteOf(const TStylePalette& Client, const TStylePalette& Font) {
    QPalette Pal;
    SetClientRoles(Pal, Client);
    SetFontRoles(Pal, Font);
    return Pal;
}

// A control that leaves an element out keeps the system style's look for it.
QPalette PaletteForControl(const TControl* Control) {
    const TStylePalette& Active = StyleServices()->Palette();
    const TStylePalette& System = TStyleManager::SystemStyle()->Palette();
    const TStyleElements E = Control ? Control->StyleElements() : TStyleElements{seFont, seClient, seBorder};
    return PaletteOf(E.Contains(seClient) ? Active : System, E.Contains(seFont) ? Active : System);
}

void InstallApplier() {
    static bool Installed = false;
    if (Installed) return;
    Installed = true;
    qt::SetPaletteApplier([](QWidget* Widget, TWinControl* Control) {
        if (!Widget) return;
        QPalette Pal = PaletteForControl(Control);
        // On a dark style the boxes of check boxes and radio buttons take the face
        // colour, so that their outline stands out from the window.
        const TStylePalette& Active = StyleServices()->Palette();
        if (Active.Dark && (qobject_cast<QCheckBox*>(Widget) || qobject_cast<QRadioButton*>(Widget)) &&
            (!Control || Control->StyleElements().Contains(seClient)))
            SetRole(Pal, QPalette::Base, Active.FaceHot);
        Widget->setPalette(Pal);
    });
}

void SetApplicationPalette(const TCustomStyleServices& Style) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Fusion draws every widget from the palette, so all native widgets follow.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    const TStylePalette& P = Style.Palette();
    QApplication::setPalette(PaletteOf(P, P));
}

} // namespace

namespace themes_backend {

void ApplyApplicationPalette(const TCustomStyleServices& Style) {
    InstallApplier();
    SetApplicationPalette(Style);
}

void EnsureStyleApplied() {
    static bool Applied = false;
    if (Applied) return;
    Applied = true;
    ApplyApplicationPalette(*StyleServices());
}

} // namespace themes_backend

} // namespace vcl
