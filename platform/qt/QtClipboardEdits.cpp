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

// QKeyEvent::matches goes by the platform's standard bindings, so second bindings such as Ctrl+Ins
// count as well as Ctrl+C.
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
    // True even when the command did nothing, as for Ctrl+X in a read-only edit: the key must not
    // reach the base class, which would use Qt's own clipboard.
    return true;
}

// The edit's own context menu, as the platform's edits show it, its clipboard
// entries through the service. It goes when it closes.
template <class TEdit>
void ShowMenu(TEdit* Edit, QPoint At) {
    bool ServiceHasText = false;
    // ServiceHasText stays false if the query raises, so the menu still opens, with Paste
    // disabled.
    FromQt(nullptr, [&] { ServiceHasText = ClipboardService().HasText(); });
    const bool Writable = !Edit->isReadOnly();
    const bool Selected = Edit->HasSelection();
    const bool Shown = !Edit->HidesText();
    // On the heap because popup() returns while the menu is still showing; as the edit's child it
    // also goes if the edit is destroyed first.
    auto* Menu = new QMenu(Edit);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    auto Add = [&](const char* Caption, bool Enabled, auto Command) {
        QAction* Action = Menu->addAction(QString::fromLatin1(Caption));
        Action->setEnabled(Enabled);
        // The handler runs after ShowMenu has returned, so it holds Edit and Command by value.
        // With Edit as the context object, the connection ends when the edit does.
        QObject::connect(Action, &QAction::triggered, Edit, [Edit, Command] { FromQt(nullptr, [&] { Command(Edit); }); });
    };
    Add("&Undo", Writable && Edit->CanUndo(), [](TEdit* E) { E->undo(); });
    Menu->addSeparator();
    Add("Cu&t", Writable && Selected && Shown, [](TEdit* E) { E->CutToService(); });
    Add("&Copy", Selected && Shown, [](TEdit* E) { E->CopyToService(); });
    Add("&Paste", Writable && ServiceHasText, [](TEdit* E) { E->PasteFromService(); });
    // Offered for a password too, since deleting reveals nothing.
    Add("&Delete", Writable && Selected, [](TEdit* E) { E->DeleteSelection(); });
    Menu->addSeparator();
    Add("Select &All", Edit->HasText(), [](TEdit* E) { E->selectAll(); });
    Menu->popup(At);
}

} // namespace

// ---- what both do ---------------------------------------------------------------------------

template <class TBase>
void ClipboardEdit<TBase>::CutToService() {
    // HidesText must be tested before anything else: CopyToService skips a password silently, and
    // DeleteSelection would then remove text that was never copied.
    if (HidesText() || this->isReadOnly() || !HasSelection()) return;
    // Copying comes first, so that if the service raises, the selection is still in the edit.
    CopyToService();
    DeleteSelection();
}

template <class TBase>
void ClipboardEdit<TBase>::keyPressEvent(QKeyEvent* Event) {
    if (RunKey(this, Event)) Event->accept();
    else TBase::keyPressEvent(Event);
}

template <class TBase>
void ClipboardEdit<TBase>::contextMenuEvent(QContextMenuEvent* Event) {
    ShowMenu(this, Event->globalPos());
}

// ---- the line edit (an edit, a combo box's field) ------------------------------------------

template <> bool ClipboardLineEdit::HidesText() const { return echoMode() != QLineEdit::Normal; }
// Any echo mode but Normal counts, including NoEcho and PasswordEchoOnEdit.
template <> bool ClipboardLineEdit::HasSelection() const { return hasSelectedText(); }
template <> bool ClipboardLineEdit::HasText() const { return !text().isEmpty(); }
template <> bool ClipboardLineEdit::CanUndo() const { return isUndoAvailable(); }

template <> void ClipboardLineEdit::DeleteSelection() {
    // Without a selection, del() would remove the character after the cursor.
    if (!isReadOnly() && hasSelectedText()) del();
}

template <> void ClipboardLineEdit::CopyToService() {
    if (!HidesText() && hasSelectedText()) ClipboardService().SetText(FromWidgetText(selectedText()));
}

template <> void ClipboardLineEdit::PasteFromService() {
    if (isReadOnly()) return;
    const QString Text = ToWidgetText(ClipboardService().Text());
    // insert() replaces the selection, so empty text pasted over "bc" in "abcd" leaves "ad"; with
    // nothing selected there is nothing to do.
    if (!Text.isEmpty() || hasSelectedText()) insert(Text);
}

// ---- the plain text edit (a memo) ------------------------------------------------------------

template <> bool ClipboardPlainTextEdit::HidesText() const { return false; }
template <> bool ClipboardPlainTextEdit::HasSelection() const { return textCursor().hasSelection(); }
template <> bool ClipboardPlainTextEdit::HasText() const { return !document()->isEmpty(); }
template <> bool ClipboardPlainTextEdit::CanUndo() const { return document()->isUndoAvailable(); }

template <> void ClipboardPlainTextEdit::DeleteSelection() {
    // textCursor() returns a copy, but removing through it edits the shared document; without a
    // selection it does nothing.
    if (!isReadOnly()) textCursor().removeSelectedText();
}

template <> void ClipboardPlainTextEdit::CopyToService() {
    const QTextCursor Cursor = textCursor();
    // The cursor's selectedText() would separate paragraphs with U+2029; the fragment's plain text
    // has ordinary line breaks.
    if (Cursor.hasSelection()) ClipboardService().SetText(FromWidgetText(Cursor.selection().toPlainText()));
}

template <> void ClipboardPlainTextEdit::PasteFromService() {
    // Read-only stops only the user's typing, not insertPlainText(), so it is tested here.
    if (isReadOnly()) return;
    insertPlainText(ToWidgetText(ClipboardService().Text()));
}

// The member templates are defined only in this source file, so both kinds are instantiated here,
// after their specializations, for other sources to link against.
template class ClipboardEdit<QLineEdit>;
template class ClipboardEdit<QPlainTextEdit>;

} // namespace vcl::qt
