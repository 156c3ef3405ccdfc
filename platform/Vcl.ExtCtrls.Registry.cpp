// The published properties of the panel, image, bevel and timer.
#include "Vcl.ExtCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

// Each entry ties a published name to a getter and setter, so a value set by name gets the same
// repaint or restart as one set in code. The trailing constant repeats what a new object starts
// with, such as bvRaised from the TCustomPanel constructor; change both together.
void RegisterExtControls() {
    RegisterClassInfo<TPanel>()
        .Str("Caption", &TPanel::Caption, &TPanel::SetCaption)
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
        .Enum("VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment, taVerticalCenter)
        .Bool("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption, 1)
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
        .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Enum("BevelKind", &TPanel::BevelKind, &TPanel::SetBevelKind, bkNone)
        .SetOf("BevelEdges", "TBevelEdges", &TPanel::BevelEdges, &TPanel::SetBevelEdges)
        .Int("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
        .Enum("BorderStyle", "TBorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, bsNone)
        .Bool("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint, 1);
    // Picture is handed to Assign on the image's own TPicture, so the object passed in is not
    // adopted. AutoSize binds TImage's own override, which also refits the control.
    RegisterClassInfo<TImage>()
        .Object("Picture", "TPicture", &TImage::Picture, &TImage::SetPicture)
        .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, 0)
        .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch, 0)
        .Bool("Center", &TImage::Center, &TImage::SetCenter, 0)
        .Bool("Proportional", &TImage::Proportional, &TImage::SetProportional, 0)
        .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent, 0);
    RegisterClassInfo<TBevel>()
        .Enum("Shape", &TBevel::Shape, &TBevel::SetShape, bsBox)
        .Enum("Style", &TBevel::Style, &TBevel::SetStyle, bsLowered);
    // A handler is enough to start a new timer, as Enabled begins true. The order of assignment
    // does not matter, because a change to Enabled, Interval or OnTimer makes UpdateTimer decide
    // afresh.
    RegisterClassInfo<TTimer>()
        .Int("Tag", &TTimer::Tag, &TTimer::SetTag, 0)
        .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, 1)
        .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", "TNotifyEvent", &TTimer::OnTimer, &TTimer::SetOnTimer);
}


} // namespace vcl
