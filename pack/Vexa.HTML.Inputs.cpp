// Input items (check boxes and radio buttons the engine paints and operates itself)
// and control items (real controls of any registered class, made from "control" tags
// and configured through their published properties): parsing, attributes, painting
// of input items and the markup that regenerates both.
#include <cstdlib>
#include <cstdint>
#include <typeinfo>

#include "System.TypInfo.h"
#include "Vcl.Themes.h"
#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

// A size attribute's value; false when absent or unreadable.
bool IsSize(std::string_view Text, int& Value) { return !Text.empty() && HTMLTryStrToInt(Text, Value); }

bool SizeAttr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name, int& Value) {
    return IsSize(Attributes.Get(Name), Value);
}

// A value written between double quotes, or single ones when it holds a double quote
// (the language has no escapes inside attribute values).
String Quoted(const String& Value) {
    const char Mark = Value.find('"') != String::npos && Value.find('\'') == String::npos ? '\'' : '"';
    return Mark + Value + Mark;
}

bool StartsWithCl(const String& Value) {
    return Value.size() >= 2 && (Value[0] == 'c' || Value[0] == 'C') && (Value[1] == 'l' || Value[1] == 'L');
}

// Sets one property from an attribute's text by the property's kind; raises when the
// text does not convert.
void SetAttributeProp(TControl* Control, PPropInfo P, const String& Value) {
    switch (P->Kind) {
        case tkInteger:
        case tkInt64: {
            if (StartsWithCl(Value)) {
                TColor Color;
                if (IdentToColor(Value, Color)) SetOrdProp(Control, P, Color);
                return;
            }
            const String Number = !Value.empty() && Value[0] == '#' ? Value.substr(1) : Value;
            SetOrdProp(Control, P, P->Kind == tkInt64 ? StrToInt64(Number) : StrToInt(Number));
            return;
        }
        case tkEnumeration: SetEnumProp(Control, P->Name, Value); return;
        case tkFloat: SetFloatProp(Control, P->Name, StrToFloat(Value, FormatSettings)); return;
        case tkSet: SetSetProp(Control, P->Name, Value); return;
        case tkChar:
        case tkWChar:
        case tkWString: SetWideStrProp(Control, P->Name, Value); return;
        case tkClass:
            // A list property (a combo box's Items, a memo's Lines) takes comma text.
            if (auto* Strings = dynamic_cast<TStrings*>(P->GetObject ? P->GetObject(Control) : nullptr)) {
                Strings->SetCommaText(Value);
                return;
            }
            SetPropValue(Control, P, Value);
            return;
        default: SetPropValue(Control, P, Value); return;
    }
}

String CurrentPropText(TControl* Control, PPropInfo P) {
    if (P->Kind == tkClass)
        if (auto* Strings = dynamic_cast<TStrings*>(P->GetObject ? P->GetObject(Control) : nullptr))
            return Strings->CommaText();
    return GetPropValue(Control, P);
}

bool IsSizeOrClassAttribute(std::string_view Name) {
    return HTMLSameAsciiText(Name, "control") || HTMLSameAsciiText(Name, "width") || HTMLSameAsciiText(Name, "height") ||
           HTMLSameAsciiText(Name, "vclclass");
}

} // namespace

// ---------------------------------------------------------------------------
// Input items
// ---------------------------------------------------------------------------

TVexaHTMLInputItem::TVexaHTMLInputItem(TVexaHTMLData* AOwner) : TVexaHTMLItem(AOwner) {
    FItemType = hitInput;
}

TVexaHTMLInputItem::~TVexaHTMLInputItem() = default;

void TVexaHTMLInputItem::Assign(TVexaHTMLItem* Source) {
    TVexaHTMLItem::Assign(Source);
    if (auto* Other = dynamic_cast<TVexaHTMLInputItem*>(Source)) {
        FName = Other->FName;
        FChecked = Other->FChecked;
        SetInputType(Other->FInputType);
        FValue = Other->FValue;
    }
}

void TVexaHTMLInputItem::SetInputType(TVexaHTMLInputType Value) {
    if (Value == FInputType && FControlPainter) return;
    FInputType = Value;
    FControlPainter = std::make_unique<TVexaHTMLCheckBoxPainter>(this);
    FTag = 0;
    if (Value == itRadioButton && !FName.empty() && Owner()) FTag = Owner()->RadioGroup(FName);
}

void TVexaHTMLInputItem::SetValue(const String& Value) {
    if (Value == FValue) return;
    FValue = Value;
    TVexaHTMLRender* Render = Owner() ? Owner()->Render() : nullptr;
    if (!Render) return;
    if (Render->OnInputItemTextChanged()) Render->OnInputItemTextChanged()(Render, this);
    Render->Change();
}

String TVexaHTMLInputItem::GetMarkup() {
    String S = "<input type=\"";
    S += FInputType == itRadioButton ? "radio" : "checkbox";
    S += "\" ";
    if (!FName.empty()) S += "name=" + Quoted(FName) + " ";
    if (FChecked) S += "checked=\"True\" ";
    if (!FValue.empty()) S += "value=" + Quoted(FValue) + " ";
    return S + ">";
}

void TVexaHTMLCheckBoxPainter::PaintTo(TCanvas* Canvas, const TRect& ARect) {
    if (!Canvas || !FInputItem || ARect.IsEmpty()) return;
    const TVexaHTMLData* Data = FInputItem->Owner();
    const bool Radio = FInputItem->InputType() == itRadioButton;
    const bool Checked = FInputItem->Checked();
    TCustomStyleServices* Style = StyleServices();
    if (Style && Style->Enabled()) {
        static constexpr TThemedButton Elements[8] = {
            tbCheckBoxUncheckedNormal,    tbCheckBoxUncheckedHot,    tbCheckBoxCheckedNormal,
            tbCheckBoxCheckedHot,         tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot,
            tbRadioButtonCheckedNormal,   tbRadioButtonCheckedHot};
        const bool Hot = Data && Data->ActiveItem() == FInputItem;
        const int Index = (Radio ? 4 : 0) + (Checked ? 2 : 0) + (Hot ? 1 : 0);
        Style->DrawElement(Canvas, Style->GetElementDetails(Elements[Index]), ARect);
    } else {
        TBitmap Classic(ARect.Width(), ARect.Height());
        TRect Whole(0, 0, ARect.Width(), ARect.Height());
        Classic.Canvas()->DrawFrameControl(
            Whole, DFC_BUTTON, (Radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (Checked ? DFCS_CHECKED : 0));
        Canvas->CopyRect(ARect, Classic.Canvas(), TRect(0, 0, ARect.Width(), ARect.Height()));
    }
    if (Data && Data->SelectedItem() == FInputItem) {
        TRect Focus = ARect;
        Focus.Inflate(1, 1);
        Canvas->DrawFocusRect(Focus);
    }
}

void ParseInputTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes) {
    const int Type = HTMLInputTypeCode(HTMLAsciiLower(Attributes.Get("type")));
    if (Type == 0) return;
    // A check state that is not a Boolean is an error of the whole text: it raises, and
    // the parse leaves an empty document.
    const std::string_view CheckedText = Attributes.Get("checked");
    const bool Checked = !CheckedText.empty() && StrToBool(String(CheckedText));

    Parser.AddCurrent();
    auto* Item = static_cast<TVexaHTMLInputItem*>(Parser.CopyOf(hitInput));
    const String Name = AnsiLowerCase(String(Attributes.Get("name")));
    if (!Name.empty()) Item->FName = Name;
    Item->FWidth = Item->FHeight = 17;
    Item->SetInputType(Type == 1 ? itCheckBox : itRadioButton);
    Item->FChecked = Checked;
    const std::string_view Value = Attributes.Get("value");
    if (!Value.empty()) Item->FValue = Value;
    int Size = 0;
    const bool HasWidth = !Attributes.Get("width").empty();
    if (!HasWidth || SizeAttr(Attributes, "width", Size)) {
        if (HasWidth) Item->FWidth = HTMLClampWord(Size);
        if (SizeAttr(Attributes, "height", Size)) Item->FHeight = HTMLClampWord(Size);
    }
    Parser.Data()->RestoreKeptInput(Item);
    Parser.Append(Item);
    Parser.AddToFocusList(Item);
    Parser.OpenRun();
}

// ---------------------------------------------------------------------------
// Control items
// ---------------------------------------------------------------------------

TVexaHTMLControlItem::TVexaHTMLControlItem(TVexaHTMLData* AOwner) : TVexaHTMLItem(AOwner) {
    FItemType = hitControl;
}

// The control goes with its item, unless it is already going (its form frees it).
TVexaHTMLControlItem::~TVexaHTMLControlItem() { FreeControl(); }

void TVexaHTMLControlItem::FreeControl() {
    TControl* Control = FControl;
    if (!Control) return;
    FControl = nullptr;
    if (Owner()) Owner()->UnwatchControl(Control);
    if (!Control->ComponentState().Contains(csDestroying)) delete Control;
}

void TVexaHTMLControlItem::ApplyAttributes(const TStringList* Params) {
    const TVexaHTMLTagAttributes Attributes(Params);
    Apply(Attributes, Attributes.Get("vclclass"), nullptr);
}

void TVexaHTMLControlItem::Apply(const TVexaHTMLTagAttributes& Attributes, std::string_view ClassName,
                                 const TClassInfo* Class) {
    bool Created = false;
    if (!ClassName.empty() && ClassName != FControlClass) {
        FreeControl();
        FReused = false;
        FControlClass = ClassName;
        Created = CreateControl(FControlClass, Class);
    }
    KeepEntries(Attributes);
    ApplySize(Attributes);
    // A kept control is the user's: what was typed or chosen in it stays.
    if (FReused || !FControl) return;
    ApplyProperties(Attributes);
    TVexaHTMLRender* Render = Owner() ? Owner()->Render() : nullptr;
    if (auto* Windowed = dynamic_cast<TWinControl*>(FControl)) {
        FTakesFocus = Windowed->TabStop();
        // A windowed host moves the keyboard among the items itself; a label takes no
        // keys, so under it a control keeps its own place in its parent's tab order.
        if (Render && dynamic_cast<TWinControl*>(Render->Control())) Windowed->SetTabStop(false);
    }
    if (Created && Render && Render->OnControlCreated()) Render->OnControlCreated()(Render, FControl);
}

namespace {

// A list whose entries are all there is to it: no objects, none of a class of its own.
bool IsPlainList(const TStringList& List) {
    if (typeid(List) != typeid(TStringList)) return false;
    for (int I = 0; I < List.Count(); ++I)
        if (List.Objects(I)) return false;
    return true;
}

constexpr uint32_t NoValue = UINT32_MAX;

} // namespace

// The entries as the tag gave them: a list a handler had, as it stands. Most lists are
// never read, so the entries wait in a copy of the tag's characters.
void TVexaHTMLControlItem::KeepEntries(const TVexaHTMLTagAttributes& Attributes) {
    FPropChars.clear();
    FPropParts.clear();
    FControlPropList.reset();
    if (const TStringList* Source = Attributes.Source()) {
        if (!IsPlainList(*Source)) {
            FControlPropList = std::make_unique<TStringList>();
            FControlPropList->AddStrings(Source);
            return;
        }
        for (int I = 0; I < Source->Count(); ++I) {
            const String Line = Source->Strings(I);
            FPropParts.insert(FPropParts.end(), {static_cast<uint32_t>(FPropChars.size()),
                                                 static_cast<uint32_t>(Line.size()), 0, NoValue});
            FPropChars += Line;
        }
        return;
    }
    const std::string_view Chars = Attributes.Chars();
    FPropChars.assign(Chars);
    FPropParts.reserve(Attributes.Count() * 4);
    for (size_t I = 0; I < Attributes.Count(); ++I) {
        const std::string_view Name = Attributes.Name(I), Value = Attributes.RawValue(I);
        FPropParts.insert(FPropParts.end(),
                          {static_cast<uint32_t>(Name.data() - Chars.data()), static_cast<uint32_t>(Name.size()),
                           static_cast<uint32_t>(Value.data() - Chars.data()), static_cast<uint32_t>(Value.size())});
    }
}

const TStringList* TVexaHTMLControlItem::ControlPropList() const {
    if (FControlPropList) return FControlPropList.get();
    auto List = std::make_unique<TStringList>();
    const std::string_view Chars = FPropChars;
    for (size_t I = 0; I + 3 < FPropParts.size(); I += 4) {
        String Entry(Chars.substr(FPropParts[I], FPropParts[I + 1]));
        if (FPropParts[I + 3] != NoValue) {
            Entry += '=';
            Entry += Chars.substr(FPropParts[I + 2], FPropParts[I + 3]);
        }
        List->Add(Entry);
    }
    FControlPropList = std::move(List);
    return FControlPropList.get();
}

// Made hidden, without owner, on the host when it is windowed, else on the host's
// parent; painting positions it and decides its visibility. A control kept from the
// last preparation of the same text is taken instead of a new one.
bool TVexaHTMLControlItem::CreateControl(const String& ClassName, const TClassInfo* Class) {
    TVexaHTMLRender* Render = Owner() ? Owner()->Render() : nullptr;
    TControl* Host = Render ? Render->Control() : nullptr;
    PClassInfo Info = Class ? Class : GetClass(ClassName);
    if (!Host || !Info) return false;
    TWinControl* Parent = Owner()->ControlParent(Host);
    if (TControl* Kept = Owner()->TakeKeptControl(ClassName, Parent, *this)) {
        FControl = Kept;
        FReused = true;
        return false;
    }
    std::unique_ptr<TComponent> Made(Info->Create(nullptr));
    auto* Control = dynamic_cast<TControl*>(Made.get());
    if (!Control) throw EConvertError("Class " + ClassName + " is not a control");
    Made.release();
    FControl = Control;
    Owner()->WatchControl(Control);
    Control->SetVisible(false);
    if (Parent) Control->SetParent(Parent);
    FWidth = HTMLClampWord(Control->Width());
    FHeight = HTMLClampWord(Control->Height());
    return true;
}

// Without size attributes a control is 50 wide and as high as the text's default font
// plus two, whatever its own default size.
void TVexaHTMLControlItem::ApplySize(const TVexaHTMLTagAttributes& Attributes) {
    // Each size is its first entry's, as every attribute takes its first value.
    std::string_view Width, Height;
    bool HasWidth = false, HasHeight = false;
    for (size_t I = 0; I < Attributes.Count() && !(HasWidth && HasHeight); ++I) {
        const std::string_view Name = Attributes.Name(I);
        if (!HasWidth && HTMLSameAsciiText(Name, "width")) {
            Width = Attributes.Value(I);
            HasWidth = true;
        } else if (!HasHeight && HTMLSameAsciiText(Name, "height")) {
            Height = Attributes.Value(I);
            HasHeight = true;
        }
    }
    int W = 0, H = 0, Value = 0;
    if (IsSize(Width, Value)) {
        FWidth = HTMLClampWord(Value);
        if (FControl) W = Value;
    }
    if (IsSize(Height, Value)) {
        FHeight = HTMLClampWord(Value);
        if (FControl) H = Value;
    }
    if (W <= 0 || W >= 32768) FWidth = static_cast<uint16_t>(W = 50);
    if (H <= 0 || H >= 32768) {
        const int64_t Default = Owner() ? std::abs(int64_t(Owner()->DefaultHeight())) : 11;
        FHeight = HTMLClampWord(Default + 2);
        H = FHeight;
    }
    if (!FControl) return;
    // A kept control is resized only when the rules ask for another size than they
    // did (a new default font); a size the program gave it stays.
    if (!FReused)
        FControl->SetBounds(0, 0, W, H);
    else if (W != FAskedWidth || H != FAskedHeight)
        FControl->SetBounds(FControl->Left(), FControl->Top(), W, H);
    FAskedWidth = W;
    FAskedHeight = H;
}

void TVexaHTMLControlItem::ApplyProperties(const TVexaHTMLTagAttributes& Attributes) {
    for (size_t I = 0; I < Attributes.Count(); ++I) {
        const std::string_view Name = Attributes.Name(I);
        if (Name.empty() || IsSizeOrClassAttribute(Name)) continue;
        // An attribute given twice takes its first value, as every attribute does.
        if (Attributes.IndexOf(Name) != static_cast<int>(I)) continue;
        PPropInfo P = GetPropInfo(FControl, String(Name));
        if (!P) continue;
        try {
            SetAttributeProp(FControl, P, String(Attributes.Value(I)));
        } catch (...) {
            // A value that does not convert is skipped; the other attributes still apply.
        }
    }
}

String TVexaHTMLControlItem::GetMarkup() {
    if (!FControl) return String();
    String S = "<control vclclass=\"" + FControl->ClassName() + "\" ";
    const TStringList* Entries = ControlPropList();
    for (int I = 0; I < Entries->Count(); ++I) {
        const String Name = Entries->Names(I);
        PPropInfo P = Name.empty() ? nullptr : GetPropInfo(FControl, Name);
        if (!P) continue;
        try {
            S += Name + "=" + Quoted(CurrentPropText(FControl, P)) + " ";
        } catch (...) {
            // A property without a text form is left out.
        }
    }
    return S + ">";
}

void ParseControlTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes) {
    const String ClassName(Attributes.Get("vclclass"));
    const PClassInfo Class = ClassName.empty() ? nullptr : GetClass(ClassName);
    if (!Class) return;
    Parser.AddCurrent();
    auto* Item = static_cast<TVexaHTMLControlItem*>(Parser.CopyOf(hitControl));
    try {
        Item->Apply(Attributes, ClassName, Class);
    } catch (...) {
        // A control that cannot be made leaves the tag ignored.
        Parser.Data()->FreeItem(Item);
        Parser.OpenRun();
        return;
    }
    Parser.Append(Item);
    Parser.AddToFocusList(Item);
    Parser.OpenRun();
}

} // namespace vexa
