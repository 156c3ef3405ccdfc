// The published properties of the standard controls (and of TControl and
// TWinControl, which every registered control inherits).
#include "Vcl.StdCtrls.h"

#include <algorithm>

#include "System.TypInfo.h"
#include "Vcl.Clipbrd.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"

namespace vcl {

namespace {

// The controls' common published properties live on TControl and TWinControl, so
// every registered control class inherits them.
void RegisterControlBases() {
    // Abstract, because this class only supplies properties to its descendants. The last argument,
    // where present, is the property's default. Position, size and Color have none here: the
    // constructors choose their own, such as 145 by 23 for a combo box and 121 by 23 for an edit,
    // and both of those replace the inherited colour with clWindow.
    RegisterClassInfo<TControl>()
        .Abstract()
        .Int("Tag", &TControl::Tag, &TControl::SetTag, 0)
        .Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible, 1)
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, 1)
        .Str("Hint", &TControl::Hint, &TControl::SetHint)
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Color("Color", &TControl::Color, &TControl::SetColor)
        .Object("Font", "TFont", &TControl::Font, &TControl::SetFont)
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Enum("Align", &TControl::Align, &TControl::SetAlign, alNone)
        .SetOf("Anchors", "TAnchors", &TControl::Anchors, &TControl::SetAnchors)
        .Bool("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins, 0)
        .IntOf("Cursor", "TCursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .SetOf("StyleElements", "TStyleElements", &TControl::StyleElements, &TControl::SetStyleElements)
        .Event("OnClick", "TNotifyEvent", &TControl::OnClick, &TControl::SetOnClick)
        .Event("OnDblClick", "TNotifyEvent", &TControl::OnDblClick, &TControl::SetOnDblClick)
        .Event("OnMouseEnter", "TNotifyEvent", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter)
        .Event("OnMouseLeave", "TNotifyEvent", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave)
        .Event("OnResize", "TNotifyEvent", &TControl::OnResize, &TControl::SetOnResize);
    // Adds what needs a window: tab order, focus and keyboard events. TabStop gets no default,
    // since edits and combo boxes turn it on in their constructors and a group box does not. The
    // type name given with an event has to fit the handler's signature, so the key events name
    // TKeyEvent and TKeyPressEvent instead of TNotifyEvent.
    RegisterClassInfo<TWinControl>()
        .Abstract()
        .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Bool("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
        .Bool("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
        .Event("OnEnter", "TNotifyEvent", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
        .Event("OnExit", "TNotifyEvent", &TWinControl::OnExit, &TWinControl::SetOnExit)
        .Event("OnKeyDown", "TKeyEvent", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown)
        .Event("OnKeyUp", "TKeyEvent", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp)
        .Event("OnKeyPress", "TKeyPressEvent", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
    // These two add no properties. They stand for the steps between the bases above and the
    // concrete controls: labels descend from TGraphicControl, group boxes from TCustomControl.
    RegisterClassInfo<TGraphicControl>().Abstract();
    RegisterClassInfo<TCustomControl>().Abstract();
}

// Registers the properties that TEdit and TMemo share. T is deduced from the registration passed
// in, and the accessors are taken as members of T, so a further class needs all of them under
// these names. R is a reference, so the caller can go on adding properties to the same
// registration.
template <typename T>
void RegisterEditProperties(TClassRegistration<T>& R) {
    // The defaults agree with those of TEditOptions: no mask, no length limit, editable,
    // left-aligned, with a border. Change both together, or a new control will differ from what is
    // declared here.
    R.Str("Text", &T::Text, &T::SetText)
        .Char("PasswordChar", &T::PasswordChar, &T::SetPasswordChar, 0)
        .Int("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
        .Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, 0)
        .Bool("NumbersOnly", &T::NumbersOnly, &T::SetNumbersOnly, 0)
        .Str("TextHint", &T::TextHint, &T::SetTextHint)
        .Enum("BorderStyle", "TBorderStyle", &T::BorderStyle, &T::SetBorderStyle, bsSingle)
        .Enum("Alignment", &T::Alignment, &T::SetAlignment, taLeftJustify)
        .Event("OnChange", "TNotifyEvent", &T::OnChange, &T::SetOnChange);
}

} // namespace

// The only function here visible outside the unnamed namespace: one call registers the standard
// controls together with their bases.
void RegisterStdControls() {
    // Comes first so that the inherited properties are in place before the classes that build on
    // them.
    RegisterControlBases();
    {
        // Kept in a variable, unlike the single chains further down, because the shared helper and
        // the lines after it add to the same registration. The braces let the memo's block use the
        // name R again.
        auto R = RegisterClassInfo<TEdit>();
        RegisterEditProperties(R);
        // Belongs to the single-line edit alone: TCustomEdit::CMEnter does not select the text of
        // a multi-line one.
        R.Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, 1);
    }
    {
        auto R = RegisterClassInfo<TMemo>();
        RegisterEditProperties(R);
        // Lines and the Text registered by the helper are two views of one text: TMemoStrings
        // splits the memo's Text when read and sets it when changed. The defaults for ScrollBars,
        // WordWrap and WantTabs match TMemoOptions.
        R.Object("Lines", "TStrings", &TMemo::Lines, &TMemo::SetLines)
            .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone)
            .Bool("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, 1)
            .Bool("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, 1)
            .Bool("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, 0);
    }
    // Items stands before ItemIndex and Text because both depend on the list: SetItemIndex(2) on
    // an empty list stores -1, and a fixed list can take only a text that names one of its items.
    // Code that applies the properties one by one should keep that order. The 8 for DropDownCount
    // is also the default in TComboBoxOptions.
    RegisterClassInfo<TComboBox>()
        .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
        .Object("Items", "TStrings", &TComboBox::Items, &TComboBox::SetItems)
        .Int("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Str("Text", &TComboBox::Text, &TComboBox::SetText)
        .Int("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
        .Bool("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, 0)
        .Int("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0)
        .Str("TextHint", &TComboBox::TextHint, &TComboBox::SetTextHint)
        .Event("OnChange", "TNotifyEvent", &TComboBox::OnChange, &TComboBox::SetOnChange)
        .Event("OnSelect", "TNotifyEvent", &TComboBox::OnSelect, &TComboBox::SetOnSelect)
        .Event("OnDropDown", "TNotifyEvent", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown)
        .Event("OnCloseUp", "TNotifyEvent", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp);
    // ModalResult is stored as a whole number under its own type name; the default mrNone leaves a
    // modal form open when the button is clicked.
    RegisterClassInfo<TButton>()
        .Str("Caption", &TButton::Caption, &TButton::SetCaption)
        .Bool("Default", &TButton::Default, &TButton::SetDefault, 0)
        .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, 0)
        .IntOf("ModalResult", "TModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone)
        .Bool("ElevationRequired", &TButton::ElevationRequired, &TButton::SetElevationRequired, 0)
        .Bool("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap, 0);
    // Checked can express only on and off, while State also has cbGrayed, which AllowGrayed puts
    // within the user's reach. Alignment names TLeftRight because a caption can stand only left or
    // right of the box; the default taRightJustify puts it on the right.
    RegisterClassInfo<TCheckBox>()
        .Str("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
        .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, 0)
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked)
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, 0)
        .Enum("Alignment", "TLeftRight", &TCheckBox::Alignment, &TCheckBox::SetAlignment, taRightJustify)
        .Bool("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap, 0);
    // Has no State or AllowGrayed, since a radio button is only on or off. Checked defaults to off
    // for each button.
    RegisterClassInfo<TRadioButton>()
        .Str("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption)
        .Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, 0)
        .Enum("Alignment", "TLeftRight", &TRadioButton::Alignment, &TRadioButton::SetAlignment, taRightJustify)
        .Bool("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap, 0);
    // AutoSize defaults to on, as the constructor sets it. Transparent is given no default; its
    // value is read from the control style. FocusControl refers to another control and is typed
    // TWinControl, because the target must be able to take the focus.
    RegisterClassInfo<TLabel>()
        .Str("Caption", &TLabel::Caption, &TLabel::SetCaption)
        .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, 1)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, 0)
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, 1)
        .Enum("EllipsisPosition", &TLabel::EllipsisPosition, &TLabel::SetEllipsisPosition, epNone)
        .Object("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    // The defaults for Kind, Min, Max, Position and SmallChange describe the same bar as a fresh
    // TScrollBarParams: horizontal, from 0 to 100, at 0, moving by 1.
    RegisterClassInfo<TScrollBar>()
        .Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal)
        .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
        .Int("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
        .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
        .Int("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
        .Int("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
        .Int("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
        .Event("OnChange", "TNotifyEvent", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
    // Only the caption is its own; everything else a group box publishes comes from the bases
    // registered at the start.
    RegisterClassInfo<TGroupBox>().Str("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption);
}


} // namespace vcl
