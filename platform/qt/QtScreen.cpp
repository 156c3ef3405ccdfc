// The screen over the Qt GUI application: its displays, font families and the
// override cursor.
#include "QtWindowSystem.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>
#include <QStringList>

#include "QtGraphics.h"
#include "QtPeers.h"

namespace vcl::qt {

std::vector<TDisplayInfo> QtScreen::Displays() {
    // Qt lists no screens until an application object exists, so one is created before the first
    // query.
    if (!QGuiApplication::instance()) EnsureGuiApplication();
    std::vector<TDisplayInfo> Result;
    QScreen* PrimaryScreen = QGuiApplication::primaryScreen();
    for (QScreen* S : QGuiApplication::screens())
        Result.push_back({FromQRect(S->geometry()), FromQRect(S->availableGeometry()), S->devicePixelRatio(),
                          S == PrimaryScreen});
    return Result;
}

std::vector<String> QtScreen::FontFamilies() {
    EnsureFontsRegistered();
    std::vector<String> Result;
    for (const QString& F : QFontDatabase::families()) Result.push_back(FromQString(F));
    return Result;
}

bool QtScreen::Running() const { return QGuiApplication::instance() != nullptr; }

// Qt keeps override cursors on a stack: this pushes one, ChangeCursorOverride replaces the top one
// and EndCursorOverride pops it, so each begin needs its own end or an older cursor stays in
// force.
void QtScreen::BeginCursorOverride(TCursor Cursor) { QGuiApplication::setOverrideCursor(ToQCursor(Cursor)); }

void QtScreen::ChangeCursorOverride(TCursor Cursor) { QGuiApplication::changeOverrideCursor(ToQCursor(Cursor)); }

void QtScreen::EndCursorOverride() {
    // An end with no application, or with no override in force, does nothing, so a late or extra
    // call is harmless to the stack.
    if (QGuiApplication::instance() && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

} // namespace vcl::qt
