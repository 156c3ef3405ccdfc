// Native windows take their colours as shared palettes. One QPalette is built per
// distinct colour set and kept, and a widget whose colours are those it would
// inherit keeps no palette of its own and holds its parent's: the style's pixmap
// caches (button faces, frames) are keyed on the palette's identity, so the widgets
// of one window that share it share the cached pictures.
#include "QtPeers.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "QtGraphics.h"

namespace vcl::qt {

namespace {

constexpr QPalette::ColorRole QtRoles[WindowColorRoleCount] = {
    QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase,
    QPalette::ToolTipBase, QPalette::ToolTipText, QPalette::PlaceholderText, QPalette::Text,
    QPalette::Button, QPalette::ButtonText, QPalette::BrightText, QPalette::Light,
    QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow,
    QPalette::Highlight, QPalette::HighlightedText, QPalette::Link, QPalette::LinkVisited};

struct ColorsHash {
    size_t operator()(const TWindowColors& W) const noexcept {
        uint64_t H = 1469598103934665603ull;
        for (const auto* Set : {&W.Enabled, &W.Disabled})
            for (TColor C : *Set) H = (H ^ uint32_t(C)) * 1099511628211ull;
        return size_t(H);
    }
};

QPalette Build(const TWindowColors& W) {
    QPalette Pal;
    for (int R = 0; R < WindowColorRoleCount; ++R) {
        const QColor Enabled = ToQColor(W.Enabled[R]);
        Pal.setColor(QPalette::Active, QtRoles[R], Enabled);
        Pal.setColor(QPalette::Inactive, QtRoles[R], Enabled);
        Pal.setColor(QPalette::Disabled, QtRoles[R], ToQColor(W.Disabled[R]));
    }
    return Pal;
}

// A program shows a handful of colour sets; the bound only keeps a program that
// makes colours up as it goes from growing the table without end.
constexpr size_t MaxPalettes = 512;

std::unordered_map<TWindowColors, QPalette, ColorsHash>& Palettes() {
    static std::unordered_map<TWindowColors, QPalette, ColorsHash> Map;
    return Map;
}

bool CompareColors(const QPalette& A, const QPalette& B) {
    for (QPalette::ColorGroup G : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole R : QtRoles)
            if (A.color(G, R) != B.color(G, R)) return false;
    return true;
}

// Whether two palettes give every role we set the same colour in every state. The
// answers are kept by the palettes' cache keys, which Qt never gives a palette of
// other colours: the widgets of one window ask about the same pair again and again.
bool SameColors(const QPalette& A, const QPalette& B) {
    if (A.isCopyOf(B)) return true;
    static std::unordered_map<uint64_t, std::unordered_map<uint64_t, bool>> Known;
    if (Known.size() >= MaxPalettes) Known.clear();
    auto& Row = Known[uint64_t(A.cacheKey())];
    if (auto It = Row.find(uint64_t(B.cacheKey())); It != Row.end()) return It->second;
    if (Row.size() >= MaxPalettes) Row.clear();
    return Row[uint64_t(B.cacheKey())] = CompareColors(A, B);
}

// What the widget shows with no palette of its own: its parent's, or the
// application's for a window.
QPalette InheritedPalette(const QWidget* Widget) {
    const QWidget* Parent = Widget->isWindow() ? nullptr : Widget->parentWidget();
    return Parent ? Parent->palette() : QApplication::palette(Widget);
}

} // namespace

QPalette PaletteOf(const TWindowColors& Colors) {
    auto& Map = Palettes();
    if (auto It = Map.find(Colors); It != Map.end()) return It->second;
    if (Map.size() >= MaxPalettes) Map.clear();
    return Map.emplace(Colors, Build(Colors)).first->second;
}

bool ApplyWindowColors(QWidget* Widget, const TWindowColors& Colors, bool FillsBackground) {
    if (Widget->autoFillBackground() != FillsBackground) {
        // Filled with the window colour, where buttons would take their face's.
        Widget->setBackgroundRole(FillsBackground ? QPalette::Window : QPalette::NoRole);
        Widget->setAutoFillBackground(FillsBackground);
    }
    const QPalette Wanted = PaletteOf(Colors);
    const QPalette Inherited = InheritedPalette(Widget);
    if (SameColors(Wanted, Inherited)) {
        // No palette of its own, and a child holds its parent's very palette: the one
        // a widget starts with is a copy of it with an identity of its own.
        const bool Inherits = !Widget->testAttribute(Qt::WA_SetPalette) &&
                              (Widget->isWindow() || Widget->palette().isCopyOf(Inherited));
        if (Inherits) return false;
        Widget->setPalette(QPalette());
        return true;
    }
    if (Widget->testAttribute(Qt::WA_SetPalette) && SameColors(Widget->palette(), Wanted)) return false;
    Widget->setPalette(Wanted);
    return true;
}

} // namespace vcl::qt
