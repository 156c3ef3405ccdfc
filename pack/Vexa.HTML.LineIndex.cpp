// The line positions of a prepared document, so that painting and hit testing in a long
// document start at the first line they need rather than at the document's start.
#include <algorithm>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

void TVexaHTMLLineIndex::Update(const TVexaHTMLData* Data, uint32_t Revision) {
    const auto& Items = Data->Items();
    if (FData == Data && FRevision == Revision && FCount == Items.size()) return;
    FData = Data;
    FRevision = Revision;
    FCount = Items.size();
    WalkedWidth = -1;
    FLines.clear();
    FMaxHeight = 0;
    FControlsEnd = 0;
    // The same limit as painting's positions, far from the integer limits.
    constexpr int64_t Limit = int64_t(1) << 30;
    int64_t Top = 0;
    for (size_t I = 0; I < Items.size(); ++I) {
        const TVexaHTMLItem* Item = Items[I];
        if (I == 0 || Item->IsLineHead()) {
            const int Height = Item->IsLineHead() ? static_cast<const TVexaHTMLBreakItem*>(Item)->FHeight : 0;
            FLines.push_back({I, static_cast<int>(Top), false});
            Top = std::min(Top + Height, Limit);
            FMaxHeight = std::max(FMaxHeight, Height);
        }
        if (Item->FItemType == hitBody || Item->FItemType == hitControl) FLines.back().MustWalk = true;
        if (Item->FItemType == hitControl) FControlsEnd = I + 1;
    }
    FEnd = static_cast<int>(Top);
}

size_t TVexaHTMLLineIndex::FirstEndingBelow(int Y) const {
    // Bottoms never decrease: the line after the last one whose next line starts at or
    // above Y.
    size_t Low = 0, High = FLines.size();
    while (Low < High) {
        const size_t Mid = (Low + High) / 2;
        if (Bottom(Mid) <= Y)
            Low = Mid + 1;
        else
            High = Mid;
    }
    return Low;
}

TVexaHTMLLineIndex& TVexaHTMLRender::LineIndex() {
    if (FData) FLineIndex->Update(FData, FLayoutRevision);
    return *FLineIndex;
}

} // namespace vexa
