// The native edits' copy, cut and paste, through the platform's clipboard service.
#include "QtClipboardEdits.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "QtPeers.h"
#include "QtStdCtrls.h"
#include "Vcl.Clipbrd.Peer.h"

namespace vcl::qt {

namespace {

enum class EditCommand { None, Copy, Cut, Paste };

EditCommand CommandOf(const QKeyEvent* Event) {
    if (Event->matches(QKeySequence::Copy)) return EditCommand::Copy;
    if (Event->matches(QKeySequence::Cut)) return EditCommand::Cut;
    if (Event->matches(QKeySequence::Paste)) return EditCommand::Paste;
    return EditCommand::None;
}

// Runs the command a key stands for; answers false for any other key. What a
// replaced clipboard raises must not unwind through Qt.
template <class TEdit>
bool RunKey(TEdit* Edit, const QKeyEvent* Event) {
    const EditCommand Command = CommandOf(Event);
    if (Command == EditCommand::None) return false;
    FromQt(nullptr, [&] {
        if (Command == EditCommand::Copy) Edit->CopyToService();
        else if (Command == EditCommand::Cut) Edit->CutToService();
        else Edit->PasteFromService();
    });
    return true;
}

// The edit's own context menu, as the platform's edits show it, its clipboard
// entries through the service. It goes when it closes.
template <class TEdit>
void ShowMenu(TEdit* Edit, QPoint At) {
    bool ServiceHasText = false;
    FromQt(nullptr, [&] { ServiceHasText = ClipboardService().HasText(); });
    const bool Writable = !Edit->isReadOnly();
    const bool Selected = Edit->HasSelection();
    const bool Shown = !Edit->HidesText();
    auto* Menu = new QMenu(Edit);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    auto Add = [&](const char* Caption, bool Enabled, auto Command) {
        QAction* Action = Menu->addAction(QString::fromLatin1(Caption));
        Action->setEnabled(Enabled);
        QObject::connect(Action, &QAction::triggered, Edit, [Edit, Command] { FromQt(nullptr, [&] { Command(Edit); }); });
    };
    Add("&Undo", Writable && Edit->CanUndo(), [](TEdit* E) { E->undo(); });
    Menu->addSeparator();
    Add("Cu&t", Writable && Selected && Shown, [](TEdit* E) { E->CutToService(); });
    Add("&Copy", Selected && Shown, [](TEdit* E) { E->CopyToService(); });
    Add("&Paste", Writable && ServiceHasText, [](TEdit* E) { E->PasteFromService(); });
    Add("&Delete", Writable && Selected, [](TEdit* E) { E->DeleteSelection(); });
    Menu->addSeparator();
    Add("Select &All", Edit->HasText(), [](TEdit* E) { E->selectAll(); });
    Menu->popup(At);
}

} // namespace

// ---- the line edit (an edit, a combo box's field) ------------------------------------------

bool ClipboardLineEdit::HidesText() const { return echoMode() != QLineEdit::Normal; }
bool ClipboardLineEdit::HasSelection() const { return hasSelectedText(); }
bool ClipboardLineEdit::HasText() const { return !text().isEmpty(); }
bool ClipboardLineEdit::CanUndo() const { return isUndoAvailable(); }

void ClipboardLineEdit::DeleteSelection() {
    if (!isReadOnly() && hasSelectedText()) del();
}

void ClipboardLineEdit::CopyToService() {
    if (!HidesText() && hasSelectedText()) ClipboardService().SetText(FromWidgetText(selectedText()));
}

void ClipboardLineEdit::CutToService() {
    if (HidesText() || isReadOnly() || !hasSelectedText()) return;
    CopyToService();
    del();
}

void ClipboardLineEdit::PasteFromService() {
    if (isReadOnly()) return;
    const QString Text = ToWidgetText(ClipboardService().Text());
    if (!Text.isEmpty() || hasSelectedText()) insert(Text);
}

void ClipboardLineEdit::keyPressEvent(QKeyEvent* Event) {
    if (RunKey(this, Event)) Event->accept();
    else QLineEdit::keyPressEvent(Event);
}

void ClipboardLineEdit::contextMenuEvent(QContextMenuEvent* Event) { ShowMenu(this, Event->globalPos()); }

// ---- the plain text edit (a memo) ------------------------------------------------------------

bool ClipboardPlainTextEdit::HidesText() const { return false; }
bool ClipboardPlainTextEdit::HasSelection() const { return textCursor().hasSelection(); }
bool ClipboardPlainTextEdit::HasText() const { return !document()->isEmpty(); }
bool ClipboardPlainTextEdit::CanUndo() const { return document()->isUndoAvailable(); }

void ClipboardPlainTextEdit::DeleteSelection() {
    if (!isReadOnly()) textCursor().removeSelectedText();
}

void ClipboardPlainTextEdit::CopyToService() {
    const QTextCursor Cursor = textCursor();
    if (Cursor.hasSelection()) ClipboardService().SetText(FromWidgetText(Cursor.selection().toPlainText()));
}

void ClipboardPlainTextEdit::CutToService() {
    if (isReadOnly() || !textCursor().hasSelection()) return;
    CopyToService();
    DeleteSelection();
}

void ClipboardPlainTextEdit::PasteFromService() {
    if (isReadOnly()) return;
    insertPlainText(ToWidgetText(ClipboardService().Text()));
}

void ClipboardPlainTextEdit::keyPressEvent(QKeyEvent* Event) {
    if (RunKey(this, Event)) Event->accept();
    else QPlainTextEdit::keyPressEvent(Event);
}

void ClipboardPlainTextEdit::contextMenuEvent(QContextMenuEvent* Event) { ShowMenu(this, Event->globalPos()); }

} // namespace vcl::qt
