// The date-time picker drives its window through TDateTimePickerPeer; a recording
// peer stands in for the window system.
#include <gtest/gtest.h>

#include <string>

#include "RecordingPeer.h"
#include "System.SysUtils.h"
#include "Vcl.ComCtrls.Peer.h"

using namespace vcl;
using vexa_test::Drain;
using vexa_test::Logged;
using vexa_test::TLog;
using vexa_test::TRecorded;
using vexa_test::TRecordingPeer;

namespace {

// Shows what it is given; the test plays the user by changing FShown.
class TRecordingPickerPeer : public TRecordingPeer, public TDateTimePickerPeer {
public:
    explicit TRecordingPickerPeer(TLog& Log) : TRecordingPeer(Log, false) {}
    void SetPicker(const TDateTimePickerOptions& O, TDateTime Value) override {
        FShown = Value;
        Note("show " + FormatDateTime("yyyy-mm-dd", Value) + " as " + O.Format +
             (O.CalendarDropDown ? " with calendar" : "") + (O.MinDate != 0 ? " from " + FormatDateTime("yyyy-mm-dd", O.MinDate) : ""));
    }
    TDateTime DateTime() const override { return FShown; }
    TDateTime FShown = 0;
};

} // namespace

TEST(DateTimePickerPeer, TheWindowShowsTheValueInRangeAndTheUsersChangeComesBack) {
    TLog Log;
    TRecorded<TDateTimePicker, TRecordingPickerPeer> Picker(Log);
    Picker.SetFormat("dd/mm/yyyy");
    Picker.SetMinDate(EncodeDate(2024, 1, 1));
    Picker.SetDate(EncodeDate(2023, 6, 15));
    Picker.HandleNeeded();
    EXPECT_TRUE(Logged(Drain(Log), "show 2024-01-01 as dd/mm/yyyy with calendar from 2024-01-01"))
        << "a date before the range shows as its first day";

    Picker.SetDateMode(dmUpDown);
    EXPECT_EQ(Drain(Log), TLog{"show 2024-01-01 as dd/mm/yyyy from 2024-01-01"});

    int Changes = 0;
    Picker.SetOnChange([&](TObject*) { ++Changes; });
    dynamic_cast<TRecordingPickerPeer*>(Picker.Peer())->FShown = EncodeDate(2024, 3, 9);
    Picker.Perform(CN_NOTIFY, 0, DTN_DATETIMECHANGE);   // the user picked a day
    EXPECT_EQ(Picker.Date(), EncodeDate(2024, 3, 9));
    EXPECT_EQ(Changes, 1);
}
