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

template <typename W>
class ButtonPeer : public qt::NativePeer<W> {
public:
    using qt::NativePeer<W>::NativePeer;
    LRESULT DialogCode() const override { return FCode; }
    LRESULT FCode = DLGC_BUTTON;
};

// Captions keep their "&" marks for the underline, but the accelerator itself is
// the platform's (Alt+letter reaches the control as CM_DIALOGCHAR).
void SetButtonCaption(QAbstractButton* Button, const String& Caption) {
    Button->setText(ToQString(Caption));
    Button->setShortcut(QKeySequence());
}

// Check boxes and radio buttons whose caption may wrap onto several lines.
class CaptionWrapping {
public:
    virtual ~CaptionWrapping() = default;
    virtual void SetWordWrap(bool Value) = 0;
};

// Check boxes and radio buttons answer clicks anywhere on the control, as the
// platform's do, not only on the box and its text.
//
// With word wrap on, the widget keeps its caption (for accessibility and the
// mnemonic) but paints it itself: broken at word boundaries within the room beside
// the indicator, centred vertically while it fits and from the top once it
// overflows. The indicator stays centred on the control, as the platform draws it.
template <typename B>
class WholeAreaButton : public B, public CaptionWrapping {
public:
    void SetWordWrap(bool Value) override {
        if (FWordWrap == Value) return;
        FWordWrap = Value;
        this->update();
    }

protected:
    static constexpr bool IsRadio = std::is_same_v<B, QRadioButton>;

    bool hitButton(const QPoint& Pos) const override { return this->rect().contains(Pos); }

    void paintEvent(QPaintEvent* Event) override {
        if (!FWordWrap) {
            B::paintEvent(Event);
            return;
        }
        QStylePainter Painter(this);
        QStyleOptionButton Option;
        this->initStyleOption(&Option);
        const QStyle* Style = this->style();
        const QRect Box = Style->subElementRect(IsRadio ? QStyle::SE_RadioButtonIndicator
                                                        : QStyle::SE_CheckBoxIndicator, &Option, this);
        const QRect Room = Style->subElementRect(IsRadio ? QStyle::SE_RadioButtonContents
                                                         : QStyle::SE_CheckBoxContents, &Option, this);
        QStyleOptionButton Indicator = Option;
        Indicator.rect = Box;
        Painter.drawPrimitive(IsRadio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, Indicator);
        const QRect Text = DrawWrappedCaption(Painter, Option, Room);
        if (Option.state & QStyle::State_HasFocus) DrawFocus(Painter, Text.isEmpty() ? Box : Text);
    }

private:
    // Paints the caption into Room and answers the rectangle its lines cover.
    QRect DrawWrappedCaption(QPainter& Painter, const QStyleOptionButton& Option, const QRect& Room) {
        if (Option.text.isEmpty() || Room.width() <= 0) return {};
        int Flags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft;
        if (!this->style()->styleHint(QStyle::SH_UnderlineShortcut, &Option, this)) Flags |= Qt::TextHideMnemonic;
        const QRect Needed = Option.fontMetrics.boundingRect(Room, Flags | Qt::AlignTop, Option.text);
        Flags |= Needed.height() <= Room.height() ? Qt::AlignVCenter : Qt::AlignTop;
        const QRect Lines = QStyle::visualRect(Option.direction, Room, Option.fontMetrics.boundingRect(Room, Flags, Option.text));
        Painter.save();
        Painter.setClipRect(Room);
        this->style()->drawItemText(&Painter, Room, QStyle::visualAlignment(Option.direction, Qt::Alignment(Flags)),
                                    Option.palette, this->isEnabled(), Option.text, QPalette::WindowText);
        Painter.restore();
        return Lines.intersected(Room);
    }

    void DrawFocus(QStylePainter& Painter, const QRect& Around) {
        QStyleOptionFocusRect Focus;
        Focus.initFrom(this);
        Focus.rect = Around.adjusted(-1, 0, 1, 0).intersected(this->rect());
        Focus.backgroundColor = this->palette().color(QPalette::Window);
        Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Focus);
    }

    bool FWordWrap = false;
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

// ---- buttons ------------------------------------------------------------------------------------

void TButtonControl::PushCaption() {
    if (auto* B = WidgetAs<QAbstractButton>(this)) SetButtonCaption(B, Caption());
}

void TButtonControl::PushWordWrap() {
    auto* Peer = qt::PeerOf(this);
    if (auto* Wrapping = Peer ? dynamic_cast<CaptionWrapping*>(Peer->Widget()) : nullptr)
        Wrapping->SetWordWrap(FWordWrap);
}

TWinControlPeer* TCustomButton::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Button = new QPushButton;
    Button->setAutoDefault(false);
    auto* Peer = new ButtonPeer<QPushButton>(this, Button);
    QObject::connect(Button, &QPushButton::clicked, Button, [this] { Notify(this, BN_CLICKED); });
    return Peer;
}

void TCustomButton::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushButtonLook();
}

void TCustomButton::PushButtonLook() {
    auto* B = WidgetAs<QPushButton>(this);
    if (!B) return;
    B->setDefault(FActive);
    if (FElevationRequired) {
        const int Size = 16;
        B->setIcon(QIcon(QPixmap::fromImage(qt::RenderStockIcon(siShield, Size))));
        B->setIconSize(QSize(Size, Size));
    } else {
        B->setIcon(QIcon());
    }
}

TWinControlPeer* TCustomCheckBox::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Box = new WholeAreaButton<QCheckBox>;
    auto* Peer = new ButtonPeer<QCheckBox>(this, Box);
    QObject::connect(Box, &QCheckBox::clicked, Box, [this] { Notify(this, BN_CLICKED); });
    return Peer;
}

void TCustomCheckBox::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushWordWrap();
    PushCheckState();
}

void TCustomCheckBox::PushCheckState() {
    auto* B = WidgetAs<QCheckBox>(this);
    if (!B) return;
    const QSignalBlocker Block(B);
    B->setTristate(FAllowGrayed);
    static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    B->setCheckState(States[FState]);
    B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

TWinControlPeer* TRadioButton::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Radio = new WholeAreaButton<QRadioButton>;
    // The control groups its siblings itself, with or without windows.
    Radio->setAutoExclusive(false);
    auto* Peer = new ButtonPeer<QRadioButton>(this, Radio);
    Peer->FCode = DLGC_BUTTON | DLGC_RADIOBUTTON;
    QObject::connect(Radio, &QRadioButton::clicked, Radio, [this] { Notify(this, BN_CLICKED); });
    return Peer;
}

void TRadioButton::InitializePeer() {
    TButtonControl::InitializePeer();
    PushCaption();
    PushWordWrap();
    PushCheckState();
}

void TRadioButton::PushCheckState() {
    auto* B = WidgetAs<QRadioButton>(this);
    if (!B) return;
    const QSignalBlocker Block(B);
    B->setChecked(FChecked);
    B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- TScrollBar -----------------------------------------------------------------------------------

TWinControlPeer* TScrollBar::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Bar = new QScrollBar;
    auto* Peer = new ButtonPeer<QScrollBar>(this, Bar);
    Peer->FCode = DLGC_WANTARROWS;
    QObject::connect(Bar, &QAbstractSlider::actionTriggered, Bar, [this, Bar](int Action) { qt::FromQt(this, [&] {
        WORD Code = SB_ENDSCROLL;
        switch (Action) {
        case QAbstractSlider::SliderSingleStepAdd: Code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: Code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: Code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: Code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: Code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: Code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: Code = SB_THUMBTRACK; break;
        default: return;
        }
        Perform(FKind == sbHorizontal ? CN_HSCROLL : CN_VSCROLL, MAKEWPARAM(Code, 0), Bar->sliderPosition());
        // The control decided the position; the slider applies it when the action ends.
        Bar->setSliderPosition(FPosition);
    }); });
    return Peer;
}

void TScrollBar::InitializePeer() {
    TWinControl::InitializePeer();
    PushScrollParams();
}

void TScrollBar::PushScrollParams() {
    auto* Bar = WidgetAs<QScrollBar>(this);
    if (!Bar) return;
    const QSignalBlocker Block(Bar);
    Bar->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    Bar->setRange(FMin, MaxPosition());
    Bar->setSingleStep(FSmallChange);
    Bar->setPageStep(FPageSize > 0 ? FPageSize : FLargeChange);
    Bar->setValue(FPosition);
}

} // namespace vcl
