// The Qt peers of push buttons, check boxes and radio buttons.
#include "QtStdCtrls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <type_traits>

#include "QtGraphics.h"

namespace vcl::qt {

namespace {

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
        if (!FWordWrap && !ButtonPartsKept()) {
            B::paintEvent(Event);
            return;
        }
        QStylePainter Painter(this);
        QStyleOptionButton Option;
        this->initStyleOption(&Option);
        if (!FWordWrap) {
            // What the widget paints itself, its indicator copied from a kept picture.
            if (!PaintCheckWithKeptIndicator(Painter, Option, this, IsRadio))
                Painter.drawControl(IsRadio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, Option);
            return;
        }
        const QStyle* Style = this->style();
        const QRect Box = Style->subElementRect(IsRadio ? QStyle::SE_RadioButtonIndicator
                                                        : QStyle::SE_CheckBoxIndicator, &Option, this);
        const QRect Room = Style->subElementRect(IsRadio ? QStyle::SE_RadioButtonContents
                                                         : QStyle::SE_CheckBoxContents, &Option, this);
        QStyleOptionButton Indicator = Option;
        Indicator.rect = Box;
        if (!DrawKeptIndicator(Painter, Indicator, this, IsRadio))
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

void SetCaptionWrapping(QWidget* Widget, bool Value) {
    if (auto* Wrapping = dynamic_cast<CaptionWrapping*>(Widget)) Wrapping->SetWordWrap(Value);
}

void SetCaptionSide(QWidget* Widget, TLeftRight Alignment) {
    Widget->setLayoutDirection(Alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// A push button whose face comes from a picture kept per look wherever that gives
// the style's own pixels.
class KeptFacePushButton : public QPushButton {
protected:
    void paintEvent(QPaintEvent* Event) override {
        if (!ButtonPartsKept()) {
            QPushButton::paintEvent(Event);
            return;
        }
        QStylePainter Painter(this);
        QStyleOptionButton Option;
        initStyleOption(&Option);
        if (!PaintButtonWithKeptFace(Painter, Option, this)) Painter.drawControl(QStyle::CE_PushButton, Option);
    }
};

} // namespace

// ---- the push button --------------------------------------------------------------------------

PushButtonPeer::PushButtonPeer(TCustomButton* Button) : NativePeer(Button, new KeptFacePushButton) {
    Native()->setAutoDefault(false);
    QObject::connect(Native(), &QPushButton::clicked, Native(), [Button] { Notify(Button, BN_CLICKED); });
}

void PushButtonPeer::SetCaption(const String& Caption) { SetButtonCaption(Native(), Caption); }

void PushButtonPeer::SetActive(bool Value) { Native()->setDefault(Value); }

void PushButtonPeer::SetShield(bool Value) {
    if (!Value) {
        Native()->setIcon(QIcon());
        return;
    }
    const int Size = 16;
    Native()->setIcon(QIcon(QPixmap::fromImage(RenderStockIcon(siShield, Size))));
    Native()->setIconSize(QSize(Size, Size));
}

// ---- the check box ----------------------------------------------------------------------------

CheckBoxPeer::CheckBoxPeer(TCustomCheckBox* CheckBox) : NativePeer(CheckBox, new WholeAreaButton<QCheckBox>) {
    QObject::connect(Native(), &QCheckBox::clicked, Native(), [CheckBox] { Notify(CheckBox, BN_CLICKED); });
}

void CheckBoxPeer::SetCaption(const String& Caption) { SetButtonCaption(Native(), Caption); }

void CheckBoxPeer::SetWordWrap(bool Value) { SetCaptionWrapping(Native(), Value); }

void CheckBoxPeer::SetAlignment(TLeftRight Value) { SetCaptionSide(Native(), Value); }

void CheckBoxPeer::SetState(TCheckBoxState State, bool AllowGrayed) {
    const QSignalBlocker Block(Native());
    Native()->setTristate(AllowGrayed);
    static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    Native()->setCheckState(States[State]);
}

// ---- the radio button -------------------------------------------------------------------------

RadioButtonPeer::RadioButtonPeer(TRadioButton* RadioButton)
    : NativePeer(RadioButton, new WholeAreaButton<QRadioButton>) {
    // The control groups its siblings itself, with or without windows.
    Native()->setAutoExclusive(false);
    QObject::connect(Native(), &QRadioButton::clicked, Native(), [RadioButton] { Notify(RadioButton, BN_CLICKED); });
}

void RadioButtonPeer::SetCaption(const String& Caption) { SetButtonCaption(Native(), Caption); }

void RadioButtonPeer::SetWordWrap(bool Value) { SetCaptionWrapping(Native(), Value); }

void RadioButtonPeer::SetAlignment(TLeftRight Value) { SetCaptionSide(Native(), Value); }

void RadioButtonPeer::SetChecked(bool Value) {
    const QSignalBlocker Block(Native());
    Native()->setChecked(Value);
}

} // namespace vcl::qt
