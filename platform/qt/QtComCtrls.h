// The Qt peers of the common controls with a native window (Vcl.ComCtrls.Peer.h).
// Only platform/qt/ includes this header.
#pragma once

#include <QDateTimeEdit>

#include "QtPeers.h"
#include "Vcl.ComCtrls.Peer.h"

namespace vcl::qt {

// A date-time field with a calendar drop-down.
class DateTimePickerPeer : public NativePeer<QDateTimeEdit>, public TDateTimePickerPeer {
public:
    explicit DateTimePickerPeer(TDateTimePicker* Picker);
    TWindowColorKind ColorKind() const override { return wkField; }
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void SetPicker(const TDateTimePickerOptions& Options, TDateTime Value) override;
    TDateTime DateTime() const override;
};

} // namespace vcl::qt
