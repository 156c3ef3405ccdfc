// Desktop services: pop-up menus, the clipboard, and opening links and documents.
#include "QtServices.h"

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
#include "Vcl.Forms.h"
#include "Vcl.Menus.h"
#include "Winapi.ShellAPI.h"

namespace vcl {

// ---- pop-up menus ------------------------------------------------------------------------------

namespace qt {

namespace {

// Builds the Qt menu recursively from the item tree. Chosen is passed by reference through each
// level, so a click at whatever depth lands in the one variable that PopupMenuPeer::Run reads.
void FillMenu(QMenu* Menu, TMenuItem* Items, TMenuItem*& Chosen) {
    for (int I = 0; I < Items->Count(); ++I) {
        TMenuItem* Item = Items->Items(I);
        // Hidden items get no action at all. QMenu::isEmpty ignores separators too, so a menu with
        // nothing but hidden items and lines reports Empty.
        if (!Item->Visible()) continue;
        if (Item->IsLine()) { Menu->addSeparator(); continue; }
        // "&" marks the accelerator in both worlds; "&&" stays a literal ampersand.
        const QString Text = ToQString(Item->Caption());
        // An item with children becomes a submenu and gets no triggered handler, so it can be
        // opened but never returned as the choice.
        if (Item->Count() > 0) {
            QMenu* Sub = Menu->addMenu(Text);
            Sub->setEnabled(Item->Enabled());
            FillMenu(Sub, Item, Chosen);
            continue;
        }
        QAction* Action = Menu->addAction(Text);
        Action->setEnabled(Item->Enabled());
        // Qt draws a check mark only on a checkable action. An item that is neither checked nor a
        // radio item stays a plain entry, without room for a mark.
        Action->setCheckable(Item->Checked() || Item->RadioItem());
        Action->setChecked(Item->Checked());
        if (Item->ShortCut()) Action->setShortcut(QKeySequence(ToQString(ShortCutToText(Item->ShortCut()))));
        QObject::connect(Action, &QAction::triggered, [Item, &Chosen] { Chosen = Item; });
    }
}

} // namespace

PopupMenuPeer::PopupMenuPeer(TMenuItem* Items) { FillMenu(&FMenu, Items, FChosen); }

TMenuItem* PopupMenuPeer::Run(TPoint At, TPopupAlignment Alignment) {
    // At is the menu's left edge, right edge or middle, depending on the alignment. With At.X 300
    // and a menu 120 wide, the menu starts at 180 for paRight, 240 for paCenter and 300 otherwise.
    QPoint Where(At.X, At.Y);
    if (Alignment == paRight) Where.rx() -= FMenu.sizeHint().width();
    else if (Alignment == paCenter) Where.rx() -= FMenu.sizeHint().width() / 2;
    // Cleared on each run, so that dismissing the menu gives nullptr and not the choice of an
    // earlier run. exec blocks until the menu closes, and the triggered handler fills FChosen
    // meanwhile.
    FChosen = nullptr;
    FMenu.exec(Where);
    return FChosen;
}

// The native menu now showing (tests choose its items), or nullptr.
QMenu* ActiveNativeMenu() {
    TPopupMenu* Active = TPopupMenu::ActiveMenu();
    // The cast gives nullptr both for a menu without a peer and for a peer of another class.
    auto* Peer = Active ? dynamic_cast<PopupMenuPeer*>(Active->MenuPeer()) : nullptr;
    return Peer ? Peer->Menu() : nullptr;
}

// ---- clipboard ---------------------------------------------------------------------------------------

String DesktopClipboard::Text() const {
    // The clipboard belongs to the application object, which must therefore exist before
    // clipboard() is asked for.
    EnsureGuiApplication();
    return FromQString(QGuiApplication::clipboard()->text());
}

void DesktopClipboard::SetText(const String& Value) {
    EnsureGuiApplication();
    QGuiApplication::clipboard()->setText(ToQString(Value));
}

bool DesktopClipboard::HasText() const {
    EnsureGuiApplication();
    // Only the offered formats are looked at, and a clipboard without mime data counts as having
    // no text.
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && Data->hasText();
}

bool DesktopClipboard::HasImage() const {
    EnsureGuiApplication();
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && Data->hasImage();
}

void DesktopClipboard::Clear() {
    EnsureGuiApplication();
    QGuiApplication::clipboard()->clear();
}

} // namespace qt

// ---- opening links and documents -------------------------------------------------------------------------

namespace {
TShellExecuteHook GShellHook;

// The result is a number dressed as a handle, as in Windows: above 32 means success, so 42 reports
// a start and the SE_ERR_ codes report failures.
HINSTANCE ShellResult(intptr_t Value) { return reinterpret_cast<HINSTANCE>(Value); }

bool LooksLikeUrl(const QString& Target) {
    static const QRegularExpression Scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // A file name may itself look like a scheme, as "notes:1" does, so a target that exists on
    // disk is taken as a file.
    return Scheme.match(Target).hasMatch() && !QFileInfo(Target).exists();
}
}

void SetShellExecuteHook(TShellExecuteHook Hook) { GShellHook = std::move(Hook); }

HINSTANCE ShellExecute(HWND, const String& Operation, const String& File, const String& Parameters,
                       const String& Directory, int) {
    // Opening is the one operation supported: an empty name means open, and a verb such as "print"
    // ends here, before the file is looked at.
    if (!Operation.empty() && !SameText(Operation, "open")) return ShellResult(SE_ERR_NOASSOC);
    if (File.empty() || File.find('\0') != String::npos) return ShellResult(SE_ERR_FNF);
    // A hook replaces everything below: no application is created, the file need not exist, and
    // its true or false becomes the result.
    if (GShellHook) return ShellResult(GShellHook(File, Parameters) ? 42 : SE_ERR_NOASSOC);
    qt::EnsureGuiApplication();
    const QString Target = qt::ToQString(File);
    // A program named with parameters is started directly, its parameters one argument;
    // everything else goes to the desktop's opener. No shell ever sees the text.
    QFileInfo Info(Target);
    if (!Parameters.empty() && Info.exists() && Info.isFile() && Info.isExecutable()) {
        // The child starts in Directory, so the program's path is made absolute first and does not
        // depend on that change.
        const bool Started = QProcess::startDetached(Info.absoluteFilePath(), {qt::ToQString(Parameters)},
                                                     qt::ToQString(Directory));
        return ShellResult(Started ? 42 : SE_ERR_ACCESSDENIED);
    }
    QUrl Url;
    if (LooksLikeUrl(Target)) Url = QUrl(Target, QUrl::StrictMode);
    else {
        QString Path = Target;
        // A relative path is taken from Directory when one is given: "a.txt" with "/docs" becomes
        // "/docs/a.txt". Otherwise the process's current directory applies.
        if (QFileInfo(Path).isRelative() && !Directory.empty()) Path = QDir(qt::ToQString(Directory)).filePath(Path);
        if (!QFileInfo::exists(Path)) return ShellResult(SE_ERR_FNF);
        Url = QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath());
    }
    // Strict parsing leaves a malformed link invalid, which is reported like a file that was not
    // found.
    if (!Url.isValid()) return ShellResult(SE_ERR_FNF);
    return ShellResult(QDesktopServices::openUrl(Url) ? 42 : SE_ERR_NOASSOC);
}

} // namespace vcl
