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

#include "QtComCtrls.h"

namespace vcl::qt {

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
    const QString In = ToQString(Format);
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

} // namespace

DateTimePickerPeer::DateTimePickerPeer(TDateTimePicker* Picker) : NativePeer(Picker, new QDateTimeEdit) {
    QObject::connect(Native(), &QDateTimeEdit::dateTimeChanged, Native(),
                     [Picker] { FromQt(Picker, [Picker] { Picker->Perform(CN_NOTIFY, 0, DTN_DATETIMECHANGE); }); });
}

void DateTimePickerPeer::SetPicker(const TDateTimePickerOptions& Options, TDateTime Value) {
    QDateTimeEdit* E = Native();
    const QSignalBlocker Block(E);
    E->setCalendarPopup(Options.CalendarDropDown);
    E->setDisplayFormat(ToWidgetFormat(Options.Format, Options.Kind == dtkTime));
    E->setMinimumDateTime(Options.MinDate != 0 ? ToQDateTime(Options.MinDate) : QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    E->setMaximumDateTime(Options.MaxDate != 0 ? ToQDateTime(std::floor(Options.MaxDate) + 0.99999)
                                               : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    E->setDateTime(ToQDateTime(Value));
}

TDateTime DateTimePickerPeer::DateTime() const { return FromQDateTime(Native()->dateTime()); }

} // namespace vcl::qt
