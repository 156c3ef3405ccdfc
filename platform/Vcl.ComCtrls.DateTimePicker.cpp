// The date-time picker: the control keeps the value within its range and shows it
// through TDateTimePickerPeer; the user's changes come back as CN_NOTIFY.
#include <cmath>

#include "Vcl.ComCtrls.Peer.h"
#include "Vcl.ComCtrls.h"

namespace vcl {

namespace {

// Holds the picker's value, limits and display settings, and sends them to the window as one set
// whenever one changes. Setters store first and then call PushPicker, which does nothing while
// there is no peer; InitializePeer pushes again, so settings made early still reach the window. In
// the other direction, Dispatch reads the user's choice from the peer and fires the change event,
// which setters don't do.
TDateTimePickerPeer* PickerPeerOf(const TDateTimePicker* Picker) {
    return dynamic_cast<TDateTimePickerPeer*>(Picker->Peer());
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), FDateTime(Now()) {
    SetBounds(0, 0, 186, 23);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TDateTime TDateTimePicker::Date() const { return std::floor(FDateTime); }

// The fraction is the time of day: 45000.75 gives Date 45000 and Time 0.75, which is 18:00.
TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }

TDateTime TDateTimePicker::Clamp(TDateTime Value) const {
    // A limit of 0 means no limit on that side. The upper check runs last, so FMaxDate wins if the
    // two limits cross.
    if (FMinDate != 0 && Value < FMinDate) Value = FMinDate;
    // The whole last day is allowed: with FMaxDate 45000, the value 45000.75 stays, while 45001.2
    // becomes 45000, midnight at the start of that day.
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
    // SetDateTime pushes only when the new limit moves the value, so the push after it is needed
    // to send the limit itself.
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
    // An explicit format beats the kind, and for times the short or long date choice is ignored.
    if (!FFormat.empty()) return FFormat;
    if (FKind == dtkTime) return FormatSettings.LongTimeFormat;
    return FDateFormat == dfShort ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat;
}

void TDateTimePicker::Change() {
    if (FOnChange) FOnChange(this);
}

void TDateTimePicker::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_NOTIFY && Message.LParam == DTN_DATETIMECHANGE) {
        // Stored directly, not through SetDateTime, so the value isn't pushed back to the peer it
        // has just come from.
        if (auto* P = PickerPeerOf(this)) FDateTime = P->DateTime();
        Change();
        return;
    }
    TWinControl::Dispatch(Message);
}

// ---- the window -------------------------------------------------------------------------------

TWinControlPeer* TDateTimePicker::CreatePeer() { return CreateDateTimePickerPeer(this); }

void TDateTimePicker::InitializePeer() {
    TWinControl::InitializePeer();
    PushPicker();
}

void TDateTimePicker::PushPicker() {
    TDateTimePickerPeer* P = PickerPeerOf(this);
    if (!P) return;
    TDateTimePickerOptions Options;
    Options.Kind = FKind;
    Options.CalendarDropDown = FKind == dtkDate && FDateMode == dmComboBox;
    Options.Format = EffectiveFormat();
    Options.MinDate = FMinDate;
    Options.MaxDate = FMaxDate;
    P->SetPicker(Options, FDateTime);
}

} // namespace vcl
