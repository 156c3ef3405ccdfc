// The published properties of the common controls.
#include "Vcl.ComCtrls.h"

#include <algorithm>
#include <cmath>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vcl {

// Describes five common controls to the class registry, so that their properties can be reached by
// name. Each chain names a class and then adds one entry per property, made of its published name
// and the getter and setter to go through; some entries carry a further value, such as 100 for
// Max. A value written by name thus meets the same clamping and repainting as a call in code. The
// function itself creates no control.
void RegisterComControls() {
    // SetPosition clamps to the current range, so a position above 100 written before a larger Max
    // is cut off at the old limit.
    RegisterClassInfo<TProgressBar>()
        .Int("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
        .Int("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
        .Int("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
        .Int("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10)
        .Enum("State", &TProgressBar::State, &TProgressBar::SetState, pbsNormal)
        .Enum("Style", &TProgressBar::Style, &TProgressBar::SetStyle, pbstNormal)
        .Int("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval, 10)
        .Bool("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, 0)
        .Bool("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse, 0)
        .Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation, pbHorizontal)
        .Color("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor, clDefault)
        .Color("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor, clDefault);
    // The float entries carry a type name, which tells a date, a time and a combined value apart
    // though all three are floating-point numbers.
    RegisterClassInfo<TDateTimePicker>()
        .Float("Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate, "TDate")
        .Float("Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime, "TTime")
        .Float("DateTime", &TDateTimePicker::DateTime, &TDateTimePicker::SetDateTime, "TDateTime")
        .Enum("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind, dtkDate)
        .Enum("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat, dfShort)
        .Enum("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode, dmComboBox)
        .Str("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat)
        .Float("MinDate", &TDateTimePicker::MinDate, &TDateTimePicker::SetMinDate, "TDate")
        .Float("MaxDate", &TDateTimePicker::MaxDate, &TDateTimePicker::SetMaxDate, "TDate")
        .Event("OnChange", "TNotifyEvent", &TDateTimePicker::OnChange, &TDateTimePicker::SetOnChange);
    // The value -1 stands for no active page: ActivePageIndex returns it then, and
    // SetActivePageIndex turns an index out of range into no page.
    RegisterClassInfo<TPageControl>()
        .Int("ActivePageIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex, -1)
        .Object("Images", "TCustomImageList", &TPageControl::Images, &TPageControl::SetImages)
        .Event("OnChange", "TNotifyEvent", &TPageControl::OnChange, &TPageControl::SetOnChange);
    // PageIndex is a place in the parent's page list, so writing it has an effect only once the
    // sheet is on a page control.
    RegisterClassInfo<TTabSheet>()
        .Str("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
        .Bool("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, 1)
        .Int("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
        .Int("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1);
    RegisterClassInfo<THeaderControl>()
        .Bool("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack, 0)
        .Enum("Style", &THeaderControl::Style, &THeaderControl::SetStyle, hsButtons)
        .Bool("DragReorder", &THeaderControl::DragReorder, &THeaderControl::SetDragReorder, 0)
        .Bool("FullDrag", &THeaderControl::FullDrag, &THeaderControl::SetFullDrag, 1)
        .Object("Images", "TCustomImageList", &THeaderControl::Images, &THeaderControl::SetImages);
}


} // namespace vcl
