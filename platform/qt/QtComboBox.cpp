// The Qt peer of the combo box: a QComboBox, editable unless the style is a fixed list.
#include "QtStdCtrls.h"

#include "QtClipboardEdits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>

#include <functional>

namespace vcl::qt {

namespace {

// A combo box that reports its list opening and closing.
class ComboWidget : public QComboBox {
public:
    std::function<void()> OnDropDown, OnCloseUp;
    void showPopup() override {
        if (OnDropDown) OnDropDown();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (OnCloseUp) OnCloseUp();
    }
};

} // namespace

ComboBoxPeer::ComboBoxPeer(TCustomComboBox* ComboBox) : NativePeer(ComboBox, new ComboWidget) {
    auto* Combo = static_cast<ComboWidget*>(Native());
    // An editable one's field copies and pastes through the platform's clipboard.
    if (ComboBox->Style() == csDropDown || ComboBox->Style() == csSimple) Combo->setLineEdit(new ClipboardLineEdit);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    // What the user typed stays the text: a case-insensitive completer would make the
    // combo swap in an item of another case when the edit loses the focus or takes Enter.
    if (QCompleter* Completer = Combo->completer()) Completer->setCaseSensitivity(Qt::CaseSensitive);
    Combo->OnDropDown = [ComboBox] { Notify(ComboBox, CBN_DROPDOWN); };
    Combo->OnCloseUp = [ComboBox] { Notify(ComboBox, CBN_CLOSEUP); };
    QObject::connect(Combo, &QComboBox::activated, Combo,
                     [ComboBox](int Index) { Notify(ComboBox, CBN_SELCHANGE, Index); });
    if (QLineEdit* Edit = Combo->lineEdit()) {
        WatchChild(Edit);
        QObject::connect(Edit, &QLineEdit::textEdited, Edit, [ComboBox] { Notify(ComboBox, CBN_EDITCHANGE); });
    }
}

String ComboBoxPeer::Text() const { return FromWidgetText(Native()->currentText()); }

void ComboBoxPeer::SetText(const String& Value) {
    QComboBox* C = Native();
    const QSignalBlocker Block(C);
    if (C->isEditable()) C->setEditText(ToWidgetText(Value));
}

void ComboBoxPeer::SetItems(const TStrings& Items, int ItemIndex) {
    QComboBox* C = Native();
    const QSignalBlocker Block(C);
    const QString EditText = C->isEditable() ? C->currentText() : QString();
    QStringList List;
    for (int I = 0; I < Items.Count(); ++I) List << ToQString(Items.Strings(I));
    C->clear();
    C->addItems(List);
    C->setCurrentIndex(ItemIndex);
    if (C->isEditable()) C->setEditText(ItemIndex >= 0 ? List.at(ItemIndex) : EditText);
}

void ComboBoxPeer::SetItemIndex(int Index) {
    const QSignalBlocker Block(Native());
    Native()->setCurrentIndex(Index);
}

void ComboBoxPeer::SetOptions(const TComboBoxOptions& Options) {
    QComboBox* C = Native();
    C->setMaxVisibleItems(Options.DropDownCount);
    if (QLineEdit* Edit = C->lineEdit()) {
        Edit->setMaxLength(Options.MaxLength > 0 ? Options.MaxLength : (1 << 30));
        Edit->setPlaceholderText(ToQString(Options.TextHint));
    }
}

bool ComboBoxPeer::DroppedDown() const { return Native()->view() && Native()->view()->isVisible(); }

void ComboBoxPeer::SetDroppedDown(bool Value) {
    if (Value) Native()->showPopup();
    else Native()->hidePopup();
}

void ComboBoxPeer::SelectAll() {
    if (QLineEdit* Edit = Native()->lineEdit()) Edit->selectAll();
}

} // namespace vcl::qt
