// The Qt peers of the edit, the memo and the scroll bar, and the text and
// notification helpers the standard controls' peers share.
#include "QtStdCtrls.h"

#include "QtClipboardEdits.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCoreApplication>
#include <QChar>
#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHintReturn>
#include <QStyleOption>
#include <QTextDocument>

#include <cstring>

namespace vcl::qt {

// Turns a QString index, counted in UTF-16 units, into a count of whole characters by skipping low
// surrogates. In "a", a surrogate pair and "b", index 3 gives 2. An index past the end gives the
// character count of the whole string.
int CharIndexOf(const QString& S, int Utf16Index) {
    int Chars = 0;
    for (int I = 0; I < Utf16Index && I < S.size(); ++I)
        if (!S.at(I).isLowSurrogate()) ++Chars;
    return Chars;
}

// The inverse of CharIndexOf: a high surrogate is passed without counting, so the result lands
// behind the whole pair. In the same four-unit string, character 2 gives index 3. Too large an
// index stops at the string's end, a negative one gives 0.
int Utf16IndexOf(const QString& S, int CharIndex) {
    int I = 0;
    for (int Chars = 0; I < S.size() && Chars < CharIndex; ++I)
        if (!S.at(I).isHighSurrogate()) ++Chars;
    return I;
}

QString ToWidgetText(const String& S) {
    QString Q = ToQString(S);
    // The pairs go first: replacing single returns before them would turn one "\r\n" into two line
    // breaks.
    Q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Q.replace(QChar('\r'), QChar('\n'));
    return Q;
}

String FromWidgetText(const QString& Q) {
    QString S = Q;
    S.replace(QChar::ParagraphSeparator, QChar('\n'));
    // This expects text with bare line feeds, as ToWidgetText leaves it; a "\r\n" already present
    // would come out as "\r\r\n".
    S.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(S);
}

void Notify(TWinControl* Control, WORD Code, LPARAM LParam) {
    // MAKEWPARAM takes the low word first, so the notification code sits in the high word, where
    // CN_COMMAND handlers look for it, and the low word stays 0.
    FromQt(Control, [&] { Control->Perform(CN_COMMAND, MAKEWPARAM(0, Code), LParam); });
}

namespace {

// Fusion, with a line edit's panel copied from a picture kept per look: the field's
// antialiased outline and focus ring cost more to draw than the rest of the edit.
class KeptPanelStyle : public QProxyStyle {
public:
    // The proxy owns the Fusion style created here and deletes it with itself.
    KeptPanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        // The cast gives nullptr when the option is not a frame option. That case, other elements
        // and a panel the kept picture cannot serve all fall through to the ordinary drawing.
        const auto* Frame = Element == PE_PanelLineEdit ? qstyleoption_cast<const QStyleOptionFrame*>(Option) : nullptr;
        if (Frame && Painter && DrawKeptLineEditPanel(*Painter, *Frame, Widget, baseStyle())) return;
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }
};

// Shows the control's password character instead of the style's bullet.
class PasswordCharStyle : public KeptPanelStyle {
public:
    PasswordCharStyle(QChar Char) : FChar(Char) {}
    QChar Char() const { return FChar; }
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        // QLineEdit asks for this hint when it masks text. Every other hint goes on to the base
        // style.
        if (Hint == SH_LineEdit_PasswordCharacter) return FChar.unicode();
        return KeptPanelStyle::styleHint(Hint, Option, Widget, Return);
    }

private:
    QChar FChar;
};

// The style an edit without a password character draws with: under the application's
// Fusion, one kept-panel style all such edits share, and the application's own style
// under any other.
QStyle* PlainEditStyle() {
    // Returning nullptr works as an answer, because setStyle(nullptr) puts a widget back on the
    // application's style.
    if (std::strcmp(QApplication::style()->metaObject()->className(), "QFusionStyle") != 0) return nullptr;
    // The application owns the shared style and deletes it on its way out. The QPointer then reads
    // as null, so a later application gets a new style and not a dangling pointer.
    static QPointer<KeptPanelStyle> Shared;
    if (!Shared) {
        Shared = new KeptPanelStyle;
        Shared->setParent(QCoreApplication::instance());
    }
    return Shared;
}

} // namespace

// ---- the edit ------------------------------------------------------------------------------

EditPeer::EditPeer(TCustomEdit* Edit) : NativePeer(Edit, new ClipboardLineEdit) {
    Native()->setStyle(PlainEditStyle());
    // textEdited fires for the user's edits and not for setText, so EN_CHANGE reports typing,
    // pasting and the like.
    QObject::connect(Native(), &QLineEdit::textEdited, Native(), [Edit] { Notify(Edit, EN_CHANGE); });
}

String EditPeer::Text() const { return FromWidgetText(Native()->text()); }

void EditPeer::SetText(const String& Value) {
    const QSignalBlocker Block(Native());
    Native()->setText(ToWidgetText(Value));
}

void EditPeer::SetOptions(const TEditOptions& Options) {
    QLineEdit* E = Native();
    // Zero or less means no limit. QLineEdit has a limit of its own, 32767 by default, so a very
    // large number has to be set to lift it.
    E->setMaxLength(Options.MaxLength > 0 ? Options.MaxLength : (1 << 30));
    E->setReadOnly(Options.ReadOnly);
    E->setPlaceholderText(ToQString(Options.TextHint));
    E->setFrame(Options.Border);
    // Indexed by the alignment's numeric value, so the order must match the enum: 0 is left, 1
    // right, 2 centred.
    static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    E->setAlignment(Alignments[Options.Alignment] | Qt::AlignVCenter);
    // The validator is created or removed only when NumbersOnly changes, so repeated calls do not
    // pile up validators. Its pattern also accepts an empty edit.
    if (Options.NumbersOnly && !E->validator())
        E->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), E));
    else if (!Options.NumbersOnly && E->validator())
        E->setValidator(nullptr);
    if (Options.PasswordChar != 0) {
        E->setEchoMode(QLineEdit::Password);
        const QChar Char(char16_t(Options.PasswordChar));
        auto* Shown = dynamic_cast<PasswordCharStyle*>(E->style());
        // The character is fixed when the style is built, so another character needs a new style.
        // An unchanged one keeps the present style and avoids a repolish.
        if (!Shown || Shown->Char() != Char) {
            auto* Style = new PasswordCharStyle(Char);
            // setStyle does not take ownership, so the edit is made the parent and the style is
            // deleted with it.
            Style->setParent(E);
            E->setStyle(Style);
        }
    } else {
        E->setEchoMode(QLineEdit::Normal);
        // Setting a style again repolishes the widget.
        if (QStyle* Plain = PlainEditStyle(); E->style() != (Plain ? Plain : QApplication::style())) E->setStyle(Plain);
    }
}

int EditPeer::SelStart() const {
    const QLineEdit* E = Native();
    // Without a selection Qt's selectionStart is -1, so the caret position stands in for it.
    return CharIndexOf(E->text(), E->hasSelectedText() ? E->selectionStart() : E->cursorPosition());
}

int EditPeer::SelLength() const {
    const QLineEdit* E = Native();
    if (!E->hasSelectedText()) return 0;
    const int Start = E->selectionStart();
    // Both ends are converted and subtracted, since the length in UTF-16 units may be larger. A
    // selected surrogate pair starting at index 1 gives 2 - 1 = 1 character.
    return CharIndexOf(E->text(), Start + E->selectionLength()) - CharIndexOf(E->text(), Start);
}

void EditPeer::SetSelection(int Start, int Length) {
    QLineEdit* E = Native();
    // Start and Length count characters and are converted against the current text, which also
    // limits them to it: in "hello", start 3 with length 10 selects the last 2 characters.
    const int From = Utf16IndexOf(E->text(), Start);
    if (Length == 0) E->setCursorPosition(From);
    else E->setSelection(From, Utf16IndexOf(E->text(), Start + Length) - From);
}

void EditPeer::SelectAll() { Native()->selectAll(); }

void EditPeer::Undo() { Native()->undo(); }

// ---- the memo ------------------------------------------------------------------------------

MemoPeer::MemoPeer(TCustomMemo* Memo) : NativePeer(Memo, new ClipboardPlainTextEdit), FMemo(Memo) {
    // The desktop's mouse events and context-menu requests arrive at the viewport.
    WatchChild(Native()->viewport());
    // Unlike the edit's textEdited, textChanged also fires when code changes the text. SetText and
    // AppendLine therefore block signals, so that only other changes send EN_CHANGE.
    QObject::connect(Native(), &QPlainTextEdit::textChanged, Native(), [Memo] { Notify(Memo, EN_CHANGE); });
}

String MemoPeer::Text() const { return FromWidgetText(Native()->toPlainText()); }

void MemoPeer::SetText(const String& Value) {
    const QSignalBlocker Block(Native());
    Native()->setPlainText(ToWidgetText(Value));
}

// Tells dialog navigation which keys the memo keeps for itself. The flags are worked out from the
// control on each call, so a change of WantTabs or WantReturns counts at once.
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
    // The bars are always on or always off, never shown as needed, so the look follows ScrollBars
    // and not the length of the text.
    M->setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    M->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A horizontal scroll bar means long lines scroll instead of wrapping.
    M->setLineWrapMode(Options.WordWrap && !Horizontal ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    M->setReadOnly(Options.ReadOnly);
    // Qt's switch has the opposite sense: Tab moves the focus exactly when the memo does not want
    // tabs.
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

// ---- the scroll bar ---------------------------------------------------------------------------

namespace {

// Maps Qt's slider actions to scroll codes. SB_ENDSCROLL stands for an action without a
// counterpart, which the caller drops.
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
    // actionTriggered comes after sliderPosition has moved but before value follows, so the
    // control can still overrule the move. From 10 with a page step of 5 the message carries 15;
    // if the control settles on 12, the bar ends at 12.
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
    // Setting the bar from the control must not signal back as if the user had scrolled.
    const QSignalBlocker Block(Bar);
    Bar->setOrientation(Params.Kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The range comes before the value, because setValue clamps to the range in force: with an old
    // range of 0 to 50, a position of 80 would end as 50.
    Bar->setRange(Params.Min, Params.MaxPosition);
    Bar->setSingleStep(Params.SmallChange);
    Bar->setPageStep(Params.PageStep);
    Bar->setValue(Params.Position);
}

} // namespace vcl::qt
