// The widgets under the standard controls. Each widget notification goes back to
// the control as the platform's notification message (CN_COMMAND, CN_HSCROLL...),
// so it passes through the control's WindowProc like every other message.
#include "QtGraphics.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QChar>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPoint>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHintReturn>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWidget>
#include "QtStdCtrls.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace qt {

int CharIndexOf(const QString& S, int Utf16Index) {
    int Chars = 0;
    for (int I = 0; I < Utf16Index && I < S.size(); ++I)
        if (!S.at(I).isLowSurrogate()) ++Chars;
    return Chars;
}

int Utf16IndexOf(const QString& S, int CharIndex) {
    int I = 0;
    for (int Chars = 0; I < S.size() && Chars < CharIndex; ++I)
        if (!S.at(I).isHighSurrogate()) ++Chars;
    return I;
}

QString ToWidgetText(const String& S) {
    QString Q = ToQString(S);
    Q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Q.replace(QChar('\r'), QChar('\n'));
    return Q;
}

String FromWidgetText(const QString& Q) {
    QString S = Q;
    S.replace(QChar::ParagraphSeparator, QChar('\n'));
    S.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(S);
}

void Notify(TWinControl* Control, WORD Code, LPARAM LParam) {
    FromQt(Control, [&] { Control->Perform(CN_COMMAND, MAKEWPARAM(0, Code), LParam); });
}

} // namespace qt

namespace {

using namespace qt;

// Shows the control's password character instead of the style's bullet.
class PasswordCharStyle : public QProxyStyle {
public:
    PasswordCharStyle(QChar Char) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FChar(Char) {}
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_LineEdit_PasswordCharacter) return FChar.unicode();
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }

private:
    QChar FChar;
};

// A peer whose widget keeps the control's text.
template <typename W>
class TextPeer : public qt::NativePeer<W> {
public:
    using Getter = std::function<QString(W*)>;
    using Setter = std::function<void(W*, const QString&)>;
    TextPeer(TWinControl* Control, W* Widget, Getter Get, Setter Set, LRESULT Code)
        : qt::NativePeer<W>(Control, Widget), FGet(std::move(Get)), FSet(std::move(Set)), FCode(Code) {}
    bool HoldsText() const override { return true; }
    String Text() const override { return FromWidgetText(FGet(this->Native())); }
    void SetText(const String& Value) override {
        const QSignalBlocker Block(this->Native());
        FSet(this->Native(), ToWidgetText(Value));
    }
    LRESULT DialogCode() const override { return FDialogCode ? FDialogCode() : FCode; }
    std::function<LRESULT()> FDialogCode;

private:
    Getter FGet;
    Setter FSet;
    LRESULT FCode;
};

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

ComboWidget* ComboOf(const TWinControl* Control) {
    auto* Peer = qt::PeerOf(Control);
    return Peer ? dynamic_cast<ComboWidget*>(Peer->Widget()) : nullptr;
}

template <typename W>
W* WidgetAs(const TWinControl* Control) {
    auto* Peer = qt::PeerOf(Control);
    return Peer ? qobject_cast<W*>(Peer->Widget()) : nullptr;
}

} // namespace

// ---- the edit ------------------------------------------------------------------------------

namespace qt {

EditPeer::EditPeer(TCustomEdit* Edit) : NativePeer(Edit, new QLineEdit) {
    QObject::connect(Native(), &QLineEdit::textEdited, Native(), [Edit] { Notify(Edit, EN_CHANGE); });
}

String EditPeer::Text() const { return FromWidgetText(Native()->text()); }

void EditPeer::SetText(const String& Value) {
    const QSignalBlocker Block(Native());
    Native()->setText(ToWidgetText(Value));
}

void EditPeer::SetOptions(const TEditOptions& Options) {
    QLineEdit* E = Native();
    E->setMaxLength(Options.MaxLength > 0 ? Options.MaxLength : (1 << 30));
    E->setReadOnly(Options.ReadOnly);
    E->setPlaceholderText(ToQString(Options.TextHint));
    E->setFrame(Options.Border);
    static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    E->setAlignment(Alignments[Options.Alignment] | Qt::AlignVCenter);
    if (Options.NumbersOnly && !E->validator())
        E->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), E));
    else if (!Options.NumbersOnly && E->validator())
        E->setValidator(nullptr);
    if (Options.PasswordChar != 0) {
        E->setEchoMode(QLineEdit::Password);
        auto* Style = new PasswordCharStyle(QChar(char16_t(Options.PasswordChar)));
        Style->setParent(E);
        E->setStyle(Style);
    } else {
        E->setEchoMode(QLineEdit::Normal);
        E->setStyle(nullptr);
    }
}

int EditPeer::SelStart() const {
    const QLineEdit* E = Native();
    return CharIndexOf(E->text(), E->hasSelectedText() ? E->selectionStart() : E->cursorPosition());
}

int EditPeer::SelLength() const {
    const QLineEdit* E = Native();
    if (!E->hasSelectedText()) return 0;
    const int Start = E->selectionStart();
    return CharIndexOf(E->text(), Start + E->selectionLength()) - CharIndexOf(E->text(), Start);
}

void EditPeer::SetSelection(int Start, int Length) {
    QLineEdit* E = Native();
    const int From = Utf16IndexOf(E->text(), Start);
    if (Length == 0) E->setCursorPosition(From);
    else E->setSelection(From, Utf16IndexOf(E->text(), Start + Length) - From);
}

void EditPeer::SelectAll() { Native()->selectAll(); }

void EditPeer::Undo() { Native()->undo(); }

// ---- the memo ------------------------------------------------------------------------------

MemoPeer::MemoPeer(TCustomMemo* Memo) : NativePeer(Memo, new QPlainTextEdit), FMemo(Memo) {
    QObject::connect(Native(), &QPlainTextEdit::textChanged, Native(), [Memo] { Notify(Memo, EN_CHANGE); });
}

String MemoPeer::Text() const { return FromWidgetText(Native()->toPlainText()); }

void MemoPeer::SetText(const String& Value) {
    const QSignalBlocker Block(Native());
    Native()->setPlainText(ToWidgetText(Value));
}

LRESULT MemoPeer::DialogCode() const {
    LRESULT Code = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    if (FMemo->WantTabs()) Code |= DLGC_WANTTAB;
    if (FMemo->WantReturns()) Code |= DLGC_WANTALLKEYS;
    return Code;
}

void MemoPeer::SetOptions(const TMemoOptions& Options) {
    QPlainTextEdit* M = Native();
    const bool Horizontal = Options.ScrollBars == ssHorizontal || Options.ScrollBars == ssBoth;
    const bool Vertical = Options.ScrollBars == ssVertical || Options.ScrollBars == ssBoth;
    M->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    M->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A horizontal scroll bar means long lines scroll instead of wrapping.
    M->setLineWrapMode(Options.WordWrap && !Horizontal ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    M->setReadOnly(Options.ReadOnly);
    M->setTabChangesFocus(!Options.WantTabs);
    M->setPlaceholderText(ToQString(Options.TextHint));
    M->setFrameShape(Options.Border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void MemoPeer::AppendLine(const String& S) {
    QPlainTextEdit* M = Native();
    const QSignalBlocker Block(M);
    if (M->document()->isEmpty()) M->setPlainText(ToWidgetText(S));
    else M->appendPlainText(ToWidgetText(S));
}

void MemoPeer::ScrollToEnd() { Native()->verticalScrollBar()->setValue(Native()->verticalScrollBar()->maximum()); }

void MemoPeer::SelectAll() { Native()->selectAll(); }

void MemoPeer::Undo() { Native()->undo(); }

} // namespace qt

// ---- TCustomComboBox ---------------------------------------------------------------------------

TWinControlPeer* TCustomComboBox::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Combo = new ComboWidget;
    Combo->setEditable(FStyle == csDropDown || FStyle == csSimple);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    // What the user typed stays the text: a case-insensitive completer would make the
    // combo swap in an item of another case when the edit loses the focus or takes Enter.
    if (QCompleter* Completer = Combo->completer()) Completer->setCaseSensitivity(Qt::CaseSensitive);
    auto* Peer = new TextPeer<ComboWidget>(
        this, Combo, [](ComboWidget* C) { return C->currentText(); },
        [](ComboWidget* C, const QString& S) {
            if (C->isEditable()) C->setEditText(S);
        },
        DLGC_WANTARROWS | DLGC_WANTCHARS);
    Combo->OnDropDown = [this] { Notify(this, CBN_DROPDOWN); };
    Combo->OnCloseUp = [this] { Notify(this, CBN_CLOSEUP); };
    QObject::connect(Combo, &QComboBox::activated, Combo, [this](int Index) { Notify(this, CBN_SELCHANGE, Index); });
    if (QLineEdit* Edit = Combo->lineEdit()) {
        Peer->WatchChild(Edit);
        QObject::connect(Edit, &QLineEdit::textEdited, Edit, [this] { Notify(this, CBN_EDITCHANGE); });
    }
    return Peer;
}

void TCustomComboBox::InitializePeer() {
    TWinControl::InitializePeer();
    PushItems();
    PushComboOptions();
}

void TCustomComboBox::PushItems() {
    ComboWidget* C = ComboOf(this);
    if (!C) return;
    const QSignalBlocker Block(C);
    const String EditText = C->isEditable() ? FromQString(C->currentText()) : String();
    QStringList List;
    for (int I = 0; I < FItems->Count(); ++I) List << ToQString(FItems->Strings(I));
    C->clear();
    C->addItems(List);
    C->setCurrentIndex(FItemIndex);
    if (C->isEditable()) C->setEditText(ToQString(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : EditText));
}

void TCustomComboBox::PushComboOptions() {
    ComboWidget* C = ComboOf(this);
    if (!C) return;
    C->setMaxVisibleItems(FDropDownCount);
    if (QLineEdit* Edit = C->lineEdit()) {
        Edit->setMaxLength(FMaxLength > 0 ? FMaxLength : (1 << 30));
        Edit->setPlaceholderText(ToQString(FTextHint));
    }
}

int TCustomComboBox::ItemIndex() const { return FItemIndex; }

void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    if (ComboWidget* C = ComboOf(this)) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(Value);
        if (C->isEditable() && Value >= 0) C->setEditText(ToQString(FItems->Strings(Value)));
    } else if (FStyle != csDropDownList && Value >= 0) {
        TWinControl::SetTextValue(FItems->Strings(Value));
    }
}

// The item the text names becomes the selected one, or none; the text stays.
void TCustomComboBox::SelectItemOfText(const String& Value) {
    FItemIndex = FItems->IndexOf(Value);
    if (ComboWidget* C = ComboOf(this)) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(FItemIndex);
        C->setEditText(ToQString(Value));
    }
}

bool TCustomComboBox::DroppedDown() const {
    const ComboWidget* C = ComboOf(this);
    return C && C->view() && C->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (Value) HandleNeeded();
    ComboWidget* C = ComboOf(this);
    if (!C || Value == DroppedDown()) return;
    if (Value) C->showPopup();
    else C->hidePopup();
}

void TCustomComboBox::SelectAll() {
    if (ComboWidget* C = ComboOf(this); C && C->lineEdit()) C->lineEdit()->selectAll();
}

// ---- the scroll bar ---------------------------------------------------------------------------

namespace qt {

namespace {

WORD ScrollCodeOf(int Action) {
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

} // namespace

ScrollBarPeer::ScrollBarPeer(TScrollBar* ScrollBar) : NativePeer(ScrollBar, new QScrollBar) {
    QScrollBar* Bar = Native();
    QObject::connect(Bar, &QAbstractSlider::actionTriggered, Bar, [ScrollBar, Bar](int Action) {
        const WORD Code = ScrollCodeOf(Action);
        if (Code == SB_ENDSCROLL) return;
        FromQt(ScrollBar, [&] {
            ScrollBar->Perform(ScrollBar->Kind() == sbHorizontal ? CN_HSCROLL : CN_VSCROLL, MAKEWPARAM(Code, 0),
                               Bar->sliderPosition());
            // The control decided the position; the slider applies it when the action ends.
            Bar->setSliderPosition(ScrollBar->Position());
        });
    });
}

void ScrollBarPeer::SetParams(const TScrollBarParams& Params) {
    QScrollBar* Bar = Native();
    const QSignalBlocker Block(Bar);
    Bar->setOrientation(Params.Kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    Bar->setRange(Params.Min, Params.MaxPosition);
    Bar->setSingleStep(Params.SmallChange);
    Bar->setPageStep(Params.PageStep);
    Bar->setValue(Params.Position);
}

} // namespace qt

} // namespace vcl
