// The published properties of the category buttons.
#include "Vcl.CategoryButtons.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"

namespace vcl {

// Describes the control to the class registry as rows that pair a property name with its getter
// and setter. A value written through a row passes through the ordinary setter, so its limits
// still hold: a ButtonHeight of 2 is stored as 4.
void RegisterCategoryButtons() {
    using T = TCategoryButtons;
    // Where a row ends in a default value, it repeats the field initialiser in the header, such as
    // 24 for both button sizes and clNone for the colours. Change both places together, or the
    // registered default no longer matches a freshly built control.
    RegisterClassInfo<T>()
        .Enum("ButtonFlow", &T::ButtonFlow, &T::SetButtonFlow, cbfVertical)
        .SetOf("ButtonOptions", "TCatButtonOptions", &T::ButtonOptions, &T::SetButtonOptions)
        .Int("ButtonHeight", &T::ButtonHeight, &T::SetButtonHeight, 24)
        .Int("ButtonWidth", &T::ButtonWidth, &T::SetButtonWidth, 24)
        .Enum("BorderStyle", "TBorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsSingle)
        .Color("RegularButtonColor", &T::RegularButtonColor, &T::SetRegularButtonColor, clNone)
        .Color("SelectedButtonColor", &T::SelectedButtonColor, &T::SetSelectedButtonColor, clNone)
        .Color("HotButtonColor", &T::HotButtonColor, &T::SetHotButtonColor, clNone)
        .Color("BackgroundGradientColor", &T::BackgroundGradientColor, &T::SetBackgroundGradientColor, clNone)
        .Enum("BackgroundGradientDirection", &T::BackgroundGradientDirection, &T::SetBackgroundGradientDirection, gdVertical)
        .Enum("GradientDirection", &T::GradientDirection, &T::SetGradientDirection, gdHorizontal)
        .Object("Images", "TCustomImageList", &T::Images, &T::SetImages)
        .Event("OnButtonClicked", "TCatButtonEvent", &T::OnButtonClicked, &T::SetOnButtonClicked)
        .Event("OnSelectedItemChange", "TCatButtonEvent", &T::OnSelectedItemChange, &T::SetOnSelectedItemChange);
}


} // namespace vcl
