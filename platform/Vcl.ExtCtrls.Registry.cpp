// The published properties of the panel, image, bevel and timer.
#include "Vcl.ExtCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

const std::vector<String> BevelCutNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};

} // namespace

void RegisterExtControls() {
    RegisterClassInfo<TPanel>()
        .Str("Caption", &TPanel::Caption, &TPanel::SetCaption)
        .Enum("Alignment", "TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TPanel::Alignment,
              &TPanel::SetAlignment, taCenter)
        .Enum("VerticalAlignment", "TVerticalAlignment", {"taAlignTop", "taAlignBottom", "taVerticalCenter"},
              &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment, taVerticalCenter)
        .Bool("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption, 1)
        .Enum("BevelInner", "TBevelCut", BevelCutNames, &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
        .Enum("BevelOuter", "TBevelCut", BevelCutNames, &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
        .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Enum("BevelKind", "TBevelKind", {"bkNone", "bkTile", "bkSoft", "bkFlat"}, &TPanel::BevelKind,
              &TPanel::SetBevelKind, bkNone)
        .SetOf("BevelEdges", "TBevelEdges", {"beLeft", "beTop", "beRight", "beBottom"}, &TPanel::BevelEdges,
               &TPanel::SetBevelEdges)
        .Int("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
        .Enum("BorderStyle", "TBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
              &TPanel::BorderStyle, &TPanel::SetBorderStyle, bsNone)
        .Bool("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint, 1);
    RegisterClassInfo<TImage>()
        .Object("Picture", "TPicture", &TImage::Picture, &TImage::SetPicture)
        .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, 0)
        .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch, 0)
        .Bool("Center", &TImage::Center, &TImage::SetCenter, 0)
        .Bool("Proportional", &TImage::Proportional, &TImage::SetProportional, 0)
        .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent, 0);
    RegisterClassInfo<TBevel>()
        .Enum("Shape", "TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"},
              &TBevel::Shape, &TBevel::SetShape, bsBox)
        .Enum("Style", "TBevelStyle", {"bsLowered", "bsRaised"}, &TBevel::Style, &TBevel::SetStyle, bsLowered);
    RegisterClassInfo<TTimer>()
        .Int("Tag", &TTimer::Tag, &TTimer::SetTag, 0)
        .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, 1)
        .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", "TNotifyEvent", &TTimer::OnTimer, &TTimer::SetOnTimer);
}


} // namespace vcl
