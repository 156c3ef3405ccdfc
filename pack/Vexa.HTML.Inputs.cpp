// Input items (check boxes, radio buttons) and embedded control items.
//
// Making these items from "input" and "control" tags belongs to the embedded-controls
// work that builds on this unit; until it lands both tags are ignored, exactly as an
// unknown input type or an unregistered control class is.
#include "Vexa.HTML.h"

namespace vexa {

using namespace vcl;

TVexaHTMLInputItem::TVexaHTMLInputItem(TVexaHTMLData* AOwner) : TVexaHTMLItem(AOwner) {
    FItemType = hitInput;
}

TVexaHTMLInputItem::~TVexaHTMLInputItem() = default;

void TVexaHTMLInputItem::Assign(TVexaHTMLItem* Source) {
    TVexaHTMLItem::Assign(Source);
    if (auto* Other = dynamic_cast<TVexaHTMLInputItem*>(Source)) {
        FName = Other->FName;
        FChecked = Other->FChecked;
        FInputType = Other->FInputType;
        FValue = Other->FValue;
    }
}

String TVexaHTMLInputItem::GetMarkup() {
    String S = "<input type=\"";
    S += FInputType == itRadioButton ? "radio" : "checkbox";
    S += "\" ";
    if (!FName.empty()) S += "name=\"" + FName + "\" ";
    if (FChecked) S += "checked=\"True\" ";
    if (!FValue.empty()) S += "value=\"" + FValue + "\" ";
    return S + ">";
}

TVexaHTMLControlItem::TVexaHTMLControlItem(TVexaHTMLData* AOwner)
    : TVexaHTMLItem(AOwner), FControlPropList(std::make_unique<TStringList>()) {
    FItemType = hitControl;
}

TVexaHTMLControlItem::~TVexaHTMLControlItem() {
    // While the render is being destroyed the control's parent frees it.
    TVexaHTMLRender* Render = FOwner ? FOwner->Render() : nullptr;
    if (!(Render && Render->Destroying())) delete FControl;
}

String TVexaHTMLControlItem::GetMarkup() {
    // Regenerating a control's markup reads its published properties; an item
    // without a control regenerates nothing.
    return String();
}

void ParseInputTag(TVexaHTMLParser&, TStringList*) {}
void ParseControlTag(TVexaHTMLParser&, TStringList*) {}

} // namespace vexa
