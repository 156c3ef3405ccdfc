// Desktop services: pop-up menus, the clipboard, opening links and documents, and
// the shutdown report of live components.
#include "QtPeers.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <cstdio>

#include "QtGraphics.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Menus.h"
#include "Winapi.ShellAPI.h"

namespace vcl {

// ---- pop-up menus ------------------------------------------------------------------------------

namespace {

TPopupMenu* GActiveMenu = nullptr;

void FillMenu(QMenu* Menu, TMenuItem* Items, TMenuItem*& Chosen) {
    for (int I = 0; I < Items->Count(); ++I) {
        TMenuItem* Item = Items->Items(I);
        if (!Item->Visible()) continue;
        if (Item->IsLine()) { Menu->addSeparator(); continue; }
        // "&" marks the accelerator in both worlds; "&&" stays a literal ampersand.
        const QString Text = qt::ToQString(Item->Caption());
        if (Item->Count() > 0) {
            QMenu* Sub = Menu->addMenu(Text);
            Sub->setEnabled(Item->Enabled());
            FillMenu(Sub, Item, Chosen);
            continue;
        }
        QAction* Action = Menu->addAction(Text);
        Action->setEnabled(Item->Enabled());
        Action->setCheckable(Item->Checked() || Item->RadioItem());
        Action->setChecked(Item->Checked());
        if (Item->ShortCut()) Action->setShortcut(QKeySequence(qt::ToQString(ShortCutToText(Item->ShortCut()))));
        QObject::connect(Action, &QAction::triggered, [Item, &Chosen] { Chosen = Item; });
    }
}

} // namespace

TPopupMenu* TPopupMenu::ActiveMenu() { return GActiveMenu; }

void TPopupMenu::Popup(int X, int Y) {
    if (FShowing) return;
    qt::EnsureGuiApplication();
    FPopupPoint = {X, Y};
    DoPopup(this);
    QMenu Menu;
    TMenuItem* Chosen = nullptr;
    FillMenu(&Menu, Items(), Chosen);
    if (Menu.isEmpty()) return;
    FNativeMenu = &Menu;
    FShowing = true;
    TPopupMenu* OuterMenu = GActiveMenu;
    GActiveMenu = this;
    QPoint At(X, Y);
    if (FAlignment == paRight) At.rx() -= Menu.sizeHint().width();
    else if (FAlignment == paCenter) At.rx() -= Menu.sizeHint().width() / 2;
    Menu.exec(At);
    GActiveMenu = OuterMenu;
    FShowing = false;
    FNativeMenu = nullptr;
    FLastChosen = Chosen;
    if (FOnClose) FOnClose(this);
    if (Chosen) Chosen->Click();
}

void TPopupMenu::CloseMenu() {
    if (FShowing && FNativeMenu) static_cast<QMenu*>(FNativeMenu)->close();
}

namespace qt {
// The native menu now showing (tests choose its items), or nullptr.
QMenu* ActiveNativeMenu() {
    return GActiveMenu ? static_cast<QMenu*>(GActiveMenu->NativeMenu()) : nullptr;
}
} // namespace qt

// ---- clipboard ---------------------------------------------------------------------------------------

TClipboard* Clipboard() {
    static TClipboard Instance;
    return &Instance;
}

String TClipboard::AsText() const {
    qt::EnsureGuiApplication();
    return qt::FromQString(QGuiApplication::clipboard()->text());
}

void TClipboard::SetAsText(const String& Value) {
    qt::EnsureGuiApplication();
    QGuiApplication::clipboard()->setText(qt::ToQString(Value));
}

bool TClipboard::HasFormat(UINT Format) const {
    qt::EnsureGuiApplication();
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (!Data) return false;
    switch (Format) {
    case CF_TEXT: case CF_UNICODETEXT: return Data->hasText();
    case CF_BITMAP: return Data->hasImage();
    default: return false;
    }
}

void TClipboard::Clear() {
    qt::EnsureGuiApplication();
    QGuiApplication::clipboard()->clear();
}

// ---- opening links and documents -------------------------------------------------------------------------

namespace {
TShellExecuteHook GShellHook;

HINSTANCE ShellResult(intptr_t Value) { return reinterpret_cast<HINSTANCE>(Value); }

bool LooksLikeUrl(const QString& Target) {
    static const QRegularExpression Scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return Scheme.match(Target).hasMatch() && !QFileInfo(Target).exists();
}
}

void SetShellExecuteHook(TShellExecuteHook Hook) { GShellHook = std::move(Hook); }

HINSTANCE ShellExecute(HWND, const String& Operation, const String& File, const String& Parameters,
                       const String& Directory, int) {
    if (!Operation.empty() && !SameText(Operation, "open")) return ShellResult(SE_ERR_NOASSOC);
    if (File.empty() || File.find('\0') != String::npos) return ShellResult(SE_ERR_FNF);
    if (GShellHook) return ShellResult(GShellHook(File, Parameters) ? 42 : SE_ERR_NOASSOC);
    qt::EnsureGuiApplication();
    const QString Target = qt::ToQString(File);
    // A program named with parameters is started directly, its parameters one argument;
    // everything else goes to the desktop's opener. No shell ever sees the text.
    QFileInfo Info(Target);
    if (!Parameters.empty() && Info.exists() && Info.isFile() && Info.isExecutable()) {
        const bool Started = QProcess::startDetached(Info.absoluteFilePath(), {qt::ToQString(Parameters)},
                                                     qt::ToQString(Directory));
        return ShellResult(Started ? 42 : SE_ERR_ACCESSDENIED);
    }
    QUrl Url;
    if (LooksLikeUrl(Target)) Url = QUrl(Target, QUrl::StrictMode);
    else {
        QString Path = Target;
        if (QFileInfo(Path).isRelative() && !Directory.empty()) Path = QDir(qt::ToQString(Directory)).filePath(Path);
        if (!QFileInfo::exists(Path)) return ShellResult(SE_ERR_FNF);
        Url = QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath());
    }
    if (!Url.isValid()) return ShellResult(SE_ERR_FNF);
    return ShellResult(QDesktopServices::openUrl(Url) ? 42 : SE_ERR_NOASSOC);
}

// ---- shutdown report -------------------------------------------------------------------------------------

int ReportLiveComponents() {
    // The application and the screen are the unit's own and always alive.
    const size_t Own = (Application ? 1 : 0) + (Screen ? 1 : 0);
    const size_t Live = LiveComponentCount();
    const int Leaked = Live > Own ? static_cast<int>(Live - Own) : 0;
    if (Leaked > 0) {
        const String Text = "Unexpected memory leak: " + std::to_string(Leaked) +
                            " component(s) still alive at shutdown";
        OutputDebugString(Text);
    }
    return Leaked;
}

} // namespace vcl
