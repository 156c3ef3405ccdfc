// The native widgets follow the active style: the application palette is the
// style's, and each native-backed control's peer gives its widget the colours its
// StyleElements and its own colour call for (QtPalettes.cpp).
#include "QtPeers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QStyle>

#include "Vcl.Themes.h"

namespace vcl {

namespace {

void SetApplicationPalette(const TCustomStyleServices& Style) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Fusion draws every widget from the palette, so all native widgets follow.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(qt::PaletteOf(StyleWindowColors(Style)));
}

} // namespace

namespace themes_backend {

void ApplyApplicationPalette(const TCustomStyleServices& Style) { SetApplicationPalette(Style); }

void EnsureStyleApplied() {
    static bool Applied = false;
    if (Applied) return;
    Applied = true;
    ApplyApplicationPalette(*StyleServices());
}

} // namespace themes_backend

} // namespace vcl
