// Native edit widgets whose copy, cut and paste go through the platform's clipboard
// service (ClipboardService), from the keyboard (Ctrl+C/X/V, Ctrl+Ins, Shift+Ins/Del)
// and from their context menu (ours, as the platform's edits show it), so a clipboard
// put in the desktop's place sees them too. A password is never copied nor cut. Only
// platform/qt/ includes this header.
#pragma once

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vcl::qt {

// Over QLineEdit (an edit, a combo box's field) or QPlainTextEdit (a memo).
template <class TBase>
class ClipboardEdit : public TBase {
public:
    // What its context menu offers.
    bool HidesText() const;   // a password's
    bool HasSelection() const;
    bool HasText() const;
    bool CanUndo() const;
    void DeleteSelection();
    void CopyToService();
    void CutToService();
    void PasteFromService();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
};

// The two kinds there are, instantiated in QtClipboardEdits.cpp.
using ClipboardLineEdit = ClipboardEdit<QLineEdit>;
using ClipboardPlainTextEdit = ClipboardEdit<QPlainTextEdit>;

} // namespace vcl::qt
