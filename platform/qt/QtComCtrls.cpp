// The date picker: a date-time field with a calendar drop-down. The control keeps
// the value; the widget shows it and reports the user's changes as a CN_NOTIFY.
#include <cmath>

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <QTime>

#include "QtPeers.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

const QDate Epoch(1899, 12, 30);

QDateTime ToQDateTime(TDateTime Value) {
    const double Days = std::floor(Value);
    const double Fraction = Value - Days;
    const auto Msecs = static_cast<int>(std::llround(Fraction * 86400000.0));
    return QDateTime(Epoch.addDays(static_cast<qint64>(Days)), QTime::fromMSecsSinceStartOfDay(std::min(Msecs, 86399999)));
}

TDateTime FromQDateTime(const QDateTime& Value) {
    return double(Epoch.daysTo(Value.date())) + Value.time().msecsSinceStartOfDay() / 86400000.0;
}

// The platform's date pictures use "m" for months and "n" for minutes, "am/pm" or
// "ampm" for the half-day; the widget's use M, m and AP.
QString ToWidgetFormat(const String& Format, bool TimeOnly) {
    QString Out;
    const QString In = qt::ToQString(Format);
    for (int I = 0; I < In.size(); ++I) {
        const QChar C = In.at(I);
        if (In.mid(I, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) { Out += "AP"; I += 4; continue; }
        if (In.mid(I, 4).compare(QStringLiteral("ampm"), Qt::CaseInsensitive) == 0) { Out += "AP"; I += 3; continue; }
        if (C == 'm') Out += TimeOnly ? 'm' : 'M';
        else if (C == 'n') Out += 'm';
        else if (C == 'H' || C == 'h') Out += 'H';
        else if (C == 't') { Out += "AP"; while (I + 1 < In.size() && In.at(I + 1) == 't') ++I; }
        else if (C == '"' || C == '\'') Out += '\'';
        else Out += C;
    }
    return Out;
}

constexpr LPARAM DTN_DATETIMECHANGE = -759;

QDateTimeEdit* EditOf(const TWinControl* Control) {
    auto* Peer = qt::PeerOf(Control);
    return Peer ? qobject_cast<QDateTimeEdit*>(Peer->Widget()) : nullptr;
}

class PickerPeer : public qt::NativePeer<QDateTimeEdit> {
public:
    using NativePeer::NativePeer;
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
};

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), FDateTime(Now()) {
    SetBounds(0, 0, 186, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TDateTime TDateTimePicker::Date() const { return std::floor(FDateTime); }

TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }

TDateTime TDateTimePicker::Clamp(TDateTime Value) const {
    if (FMinDate != 0 && Value < FMinDate) Value = FMinDate;
    if (FMaxDate != 0 && Value > FMaxDate + 1 - 1e-9) Value = FMaxDate;
    return Value;
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
    Value = Clamp(Value);
    if (FDateTime == Value) return;
    FDateTime = Value;
    PushPicker();
}

void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(std::floor(Value) + Time()); }

void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(Date() + (Value - std::floor(Value))); }

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    PushPicker();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (FDateFormat == Value) return;
    FDateFormat = Value;
    PushPicker();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value) {
    if (FDateMode == Value) return;
    FDateMode = Value;
    PushPicker();
}

void TDateTimePicker::SetFormat(const String& Value) {
    if (FFormat == Value) return;
    FFormat = Value;
    PushPicker();
}

void TDateTimePicker::SetMinDate(TDateTime Value) {
    FMinDate = Value;
    SetDateTime(FDateTime);
    PushPicker();
}

void TDateTimePicker::SetMaxDate(TDateTime Value) {
    FMaxDate = Value;
    SetDateTime(FDateTime);
    PushPicker();
}

String TDateTimePicker::EffectiveFormat() const {
    if (!FFormat.empty()) return FFormat;
    if (FKind == dtkTime) return FormatSettings.LongTimeFormat;
    return FDateFormat == dfShort ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat;
}

void TDateTimePicker::Change() {
    if (FOnChange) FOnChange(this);
}

void TDateTimePicker::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_NOTIFY && Message.LParam == DTN_DATETIMECHANGE) {
        if (QDateTimeEdit* E = EditOf(this)) FDateTime = FromQDateTime(E->dateTime());
        Change();
        return;
    }
    TWinControl::Dispatch(Message);
}

TWinControlPeer* TDateTimePicker::CreatePeer() {
    themes_backend::EnsureStyleApplied();
    auto* Edit = new QDateTimeEdit;
    auto* Peer = new PickerPeer(this, Edit);
    QObject::connect(Edit, &QDateTimeEdit::dateTimeChanged, Edit,
                     [this] { qt::FromQt(this, [this] { Perform(CN_NOTIFY, 0, DTN_DATETIMECHANGE); }); });
    return Peer;
}

void TDateTimePicker::InitializePeer() {
    TWinControl::InitializePeer();
    PushPicker();
}

void TDateTimePicker::PushPicker() {
    QDateTimeEdit* E = EditOf(this);
    if (!E) return;
    const QSignalBlocker Block(E);
    E->setCalendarPopup(FKind == dtkDate && FDateMode == dmComboBox);
    E->setDisplayFormat(ToWidgetFormat(EffectiveFormat(), FKind == dtkTime));
    E->setMinimumDateTime(FMinDate != 0 ? ToQDateTime(FMinDate) : QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    E->setMaximumDateTime(FMaxDate != 0 ? ToQDateTime(std::floor(FMaxDate) + 0.99999)
                                        : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    E->setDateTime(ToQDateTime(FDateTime));
}

} // namespace vcl
