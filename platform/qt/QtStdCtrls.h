// The Qt peers of the standard controls: each implements its kind's contract
// (Vcl.StdCtrls.Peer.h) over one Qt widget and reports the widget's signals to the
// control as the platform's notifications. Only platform/qt/ includes this header.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "QtPeers.h"
#include "Vcl.StdCtrls.Peer.h"

namespace vcl::qt {

// Positions in a QString count UTF-16 units; the platform counts characters.
int CharIndexOf(const QString& S, int Utf16Index);
int Utf16IndexOf(const QString& S, int CharIndex);
// Line breaks: CR LF on our side, LF in the widgets.
QString ToWidgetText(const String& S);
String FromWidgetText(const QString& Q);
// Reports a widget's signal to its control. Qt emits it, so nothing raised may leave.
void Notify(TWinControl* Control, WORD Code, LPARAM LParam = 0);

class EditPeer : public NativePeer<QLineEdit>, public TEditPeer {
public:
    explicit EditPeer(TCustomEdit* Edit);
    TWindowColorKind ColorKind() const override { return wkField; }
    bool HoldsText() const override { return true; }
    String Text() const override;
    void SetText(const String& Value) override;
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL; }
    void SetOptions(const TEditOptions& Options) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSelection(int Start, int Length) override;
    void SelectAll() override;
    void Undo() override;
};

class MemoPeer : public NativePeer<QPlainTextEdit>, public TMemoPeer {
public:
    explicit MemoPeer(TCustomMemo* Memo);
    TWindowColorKind ColorKind() const override { return wkField; }
    bool HoldsText() const override { return true; }
    String Text() const override;
    void SetText(const String& Value) override;
    LRESULT DialogCode() const override;
    void SetOptions(const TMemoOptions& Options) override;
    void AppendLine(const String& S) override;
    void ScrollToEnd() override;
    void SelectAll() override;
    void Undo() override;

private:
    TCustomMemo* FMemo;
};

// ---- the combo box (QtComboBox.cpp) -----------------------------------------------------------

class ComboBoxPeer : public NativePeer<QComboBox>, public TComboBoxPeer {
public:
    explicit ComboBoxPeer(TCustomComboBox* ComboBox);
    TWindowColorKind ColorKind() const override { return wkField; }
    bool HoldsText() const override { return true; }
    String Text() const override;
    void SetText(const String& Value) override;
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void SetItems(const TStrings& Items, int ItemIndex) override;
    void SetItemIndex(int Index) override;
    void SetOptions(const TComboBoxOptions& Options) override;
    bool DroppedDown() const override;
    void SetDroppedDown(bool Value) override;
    void SelectAll() override;
};

// ---- buttons (QtButtons.cpp) ------------------------------------------------------------------

// Paints the push button Option describes as its style does, with the bevel copied
// from a picture kept per look (QtButtonFaces.cpp); false where only the style's own
// drawing gives the right pixels, and nothing is painted then.
bool PaintButtonWithKeptFace(QPainter& Painter, const QStyleOptionButton& Option, const QWidget* Widget);
// The same for a check box or radio button, whose indicator is kept; and the
// indicator alone, at the rectangle Indicator gives.
bool PaintCheckWithKeptIndicator(QPainter& Painter, const QStyleOptionButton& Option, const QWidget* Widget,
                                 bool Radio);
bool DrawKeptIndicator(QPainter& Painter, const QStyleOptionButton& Indicator, const QWidget* Widget, bool Radio);
// A line edit's panel (its field, outline and focus ring) as Style draws it, copied
// from a kept picture; false where it must be drawn in place.
bool DrawKeptLineEditPanel(QPainter& Painter, const QStyleOptionFrame& Option, const QWidget* Widget,
                           const QStyle* Style);
// False while button parts and edit panels are drawn anew every time
// (SetButtonFaceReuse).
bool ButtonPartsKept();

class PushButtonPeer : public NativePeer<QPushButton>, public TButtonPeer {
public:
    explicit PushButtonPeer(TCustomButton* Button);
    LRESULT DialogCode() const override { return DLGC_BUTTON; }
    void SetCaption(const String& Caption) override;
    // A push button's caption stays on one line.
    void SetWordWrap(bool) override {}
    void SetActive(bool Value) override;
    void SetShield(bool Value) override;
};

class CheckBoxPeer : public NativePeer<QCheckBox>, public TCheckBoxPeer {
public:
    explicit CheckBoxPeer(TCustomCheckBox* CheckBox);
    TWindowColorKind ColorKind() const override { return wkIndicator; }
    LRESULT DialogCode() const override { return DLGC_BUTTON; }
    void SetCaption(const String& Caption) override;
    void SetWordWrap(bool Value) override;
    void SetAlignment(TLeftRight Value) override;
    void SetState(TCheckBoxState State, bool AllowGrayed) override;
};

class RadioButtonPeer : public NativePeer<QRadioButton>, public TRadioButtonPeer {
public:
    explicit RadioButtonPeer(TRadioButton* RadioButton);
    TWindowColorKind ColorKind() const override { return wkIndicator; }
    LRESULT DialogCode() const override { return DLGC_BUTTON | DLGC_RADIOBUTTON; }
    void SetCaption(const String& Caption) override;
    void SetWordWrap(bool Value) override;
    void SetAlignment(TLeftRight Value) override;
    void SetChecked(bool Value) override;
};

// ---- the scroll bar ------------------------------------------------------------------------------

class ScrollBarPeer : public NativePeer<QScrollBar>, public TScrollBarPeer {
public:
    explicit ScrollBarPeer(TScrollBar* ScrollBar);
    LRESULT DialogCode() const override { return DLGC_WANTARROWS; }
    void SetParams(const TScrollBarParams& Params) override;
};

} // namespace vcl::qt
