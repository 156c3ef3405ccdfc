// What the common controls with a native window ask of it (see Vcl.Controls.Peer.h
// for what every windowed control asks): the date-time picker's value, range and
// format. The backend makes the peer in its factory below.
#pragma once

#include "Vcl.ComCtrls.h"
#include "Vcl.Controls.Peer.h"

namespace vcl {

// CN_NOTIFY's LParam when the user changed the picker's value.
constexpr LPARAM DTN_DATETIMECHANGE = -759;

// How the picker shows its value.
struct TDateTimePickerOptions {
    TDateTimeKind Kind = dtkDate;
    bool CalendarDropDown = true;   // a calendar opens below the field
    String Format;                  // the platform's date or time picture ("dd/mm/yyyy", "hh:nn")
    TDateTime MinDate = 0;          // 0: no limit
    TDateTime MaxDate = 0;          // 0: no limit; the whole day is allowed
};

// The window reports the user's change as CN_NOTIFY with DTN_DATETIMECHANGE; the
// control then reads the value back.
class TDateTimePickerPeer : public virtual TWinControlPeer {
public:
    // Shows Value as Options say; no change is reported.
    virtual void SetPicker(const TDateTimePickerOptions& Options, TDateTime Value) = 0;
    virtual TDateTime DateTime() const = 0;
};

TDateTimePickerPeer* CreateDateTimePickerPeer(TDateTimePicker* Picker);

} // namespace vcl
