// The sections of a header control and their collection.
#include "Vcl.ComCtrls.h"

#include <algorithm>
#include <cmath>

#include "System.TypInfo.h"
#include "Vcl.GraphUtil.h"
#include "Vcl.StdCtrls.h"
#include "Vcl.Themes.h"
#include "Winapi.CommCtrl.h"

namespace vcl {

// Holds the header's sections and reports their changes to the control that shows them. Setters
// store a value only if it differs and then call Changed, which leads to THeaderSections::Update;
// that refreshes the control's order and auto-sized widths and repaints it. Widths pass through
// SetWidth, which keeps them within the section's limits.
THeaderSection::THeaderSection(TCollection* ACollection) : TCollectionItem(ACollection) {}

THeaderControl* THeaderSection::HeaderControl() const {
    // Null for a section without a collection or whose collection belongs to something else.
    return Collection() ? dynamic_cast<THeaderControl*>(Collection()->Owner()) : nullptr;
}

void THeaderSection::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<THeaderSection*>(Source)) {
        // Fields are copied directly so that one Changed covers them all. The width needs no new
        // check, as its limits come with it.
        FText = S->FText;
        FWidth = S->FWidth;
        FMinWidth = S->FMinWidth;
        FMaxWidth = S->FMaxWidth;
        FAlignment = S->FAlignment;
        FImageIndex = S->FImageIndex;
        FStyle = S->FStyle;
        FAllowClick = S->FAllowClick;
        FAutoSize = S->FAutoSize;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

String THeaderSection::GetDisplayName() const { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

void THeaderSection::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(false);
}

void THeaderSection::SetWidth(int Value) {
    // std::clamp needs an upper bound no lower than the lower one. With a minimum of 50 and a
    // maximum of 30, 50 serves as both.
    Value = std::clamp(Value, FMinWidth, std::max(FMinWidth, FMaxWidth));
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

void THeaderSection::SetMinWidth(int Value) {
    FMinWidth = std::max(0, Value);
    // Setting the same width again pulls it into the new limits, and notifies only if it moves.
    SetWidth(FWidth);
}

void THeaderSection::SetMaxWidth(int Value) {
    FMaxWidth = std::max(FMinWidth, Value);
    SetWidth(FWidth);
}

void THeaderSection::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed(false);
}

void THeaderSection::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed(false);
}

void THeaderSection::SetStyle(THeaderSectionStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Changed(false);
}

void THeaderSection::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    Changed(true);
}

int THeaderSection::Left() const {
    THeaderControl* H = HeaderControl();
    if (!H) return 0;
    int X = 0;
    for (int I = 0; I < H->Sections()->Count(); ++I) {
        const THeaderSection* S = H->Sections()->Items(I);
        if (S == this) break;
        X += S->Width();
    }
    return X;
}

THeaderSections::THeaderSections(THeaderControl* AHeaderControl)
    : TOwnedCollection(AHeaderControl, [](TCollection* C) { return new THeaderSection(C); }),
      FHeaderControl(AHeaderControl) {}

void THeaderSections::Update(TCollectionItem*) {
    // The control looks sections up by position in FOrder, so it needs one entry per section
    // before anything is laid out or painted.
    FHeaderControl->FOrder.resize(size_t(Count()));
    for (int I = 0; I < Count(); ++I) FHeaderControl->FOrder[size_t(I)] = I;
    FHeaderControl->UpdateAutoSizeSections();
    FHeaderControl->Invalidate();
}

} // namespace vcl
