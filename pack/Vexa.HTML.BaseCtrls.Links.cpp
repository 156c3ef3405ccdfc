// The components a markup host refers to without owning them: the storage whose item
// it shows, the image list of its "index:" images and the menu it shows over links;
// and the colour its links are shown in.
#include "Vexa.HTML.BaseCtrls.h"

#include <algorithm>

#include "Vcl.Themes.h"

namespace vexa {

using namespace vcl;

namespace {

constexpr TColor kDefaultLinkColor = TColor(0xFF0000);
constexpr TColor kLightLinkColor = TColor(0xFFAA66);   // a blue that reads on dark backgrounds

bool IsLight(TColor Color) {
    const TColor C = ColorToRGB(Color);
    const int R = C & 0xFF, G = (C >> 8) & 0xFF, B = (C >> 16) & 0xFF;
    return std::max({R, G, B}) + std::min({R, G, B}) > 255;
}

} // namespace

TColor HTMLReadableLinkColor(TColor Chosen, TColor TextColor) {
    if (Chosen != kDefaultLinkColor || TextColor == clNone || !IsLight(TextColor)) return Chosen;
    TColor StyleColor = clNone;
    if (TStyleManager::IsCustomStyleActive() &&
        StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tbCommandLinkGlyphNormal), ecTextColor,
                                         StyleColor) &&
        StyleColor != clNone && IsLight(StyleColor))
        return StyleColor;
    return kLightLinkColor;
}

TVexaHTMLHostLinks::TVexaHTMLHostLinks(TComponent* AHost, TNotifyEvent AOnChange)
    : FHost(AHost),
      FStorageLink(std::make_unique<TVexaHTMLStorageChangeLink>()),
      FImageListLink(std::make_unique<TChangeLink>()) {
    FStorageLink->SetOnChange(AOnChange);
    FImageListLink->SetOnChange(std::move(AOnChange));
}

TVexaHTMLHostLinks::~TVexaHTMLHostLinks() {
    FStorageLink->SetOnChange({});
    FImageListLink->SetOnChange({});
    FStorageLink.reset();   // leaves its storage
    if (TCustomImageList* List = FImageListLink->Sender()) List->UnRegisterChanges(FImageListLink.get());
}

// The link's Sender is the storage it is registered with; a storage being destroyed has
// already let go of it, so nothing is asked of a storage that is going away.
void TVexaHTMLHostLinks::SetStorage(TVexaHTMLStorage* Value) {
    if (TVexaHTMLStorage* Old = FStorageLink->Sender()) Old->UnRegisterChanges(FStorageLink.get());
    SetComponentReference(FHost, FStorage, Value);
    if (Value) Value->RegisterChanges(FStorageLink.get());
}

void TVexaHTMLHostLinks::SetImageList(TCustomImageList* Value) {
    if (TCustomImageList* Old = FImageListLink->Sender()) Old->UnRegisterChanges(FImageListLink.get());
    SetComponentReference(FHost, FImageList, Value);
    if (Value) Value->RegisterChanges(FImageListLink.get());
}

void TVexaHTMLHostLinks::SetLinkPopupMenu(TPopupMenu* Value) {
    SetComponentReference(FHost, FLinkPopupMenu, Value);
}

bool TVexaHTMLHostLinks::IsStorageLinkEmpty(int Index) const {
    return !FStorage || Index < 0 || Index >= FStorage->Count();
}

String TVexaHTMLHostLinks::DisplayText(const String& Caption, int Index) const {
    if (IsStorageLinkEmpty(Index)) return Caption;
    return FStorage->Items()->Items(Index)->Lines()->Text();
}

int TVexaHTMLHostLinks::LinkTarget(const String& HRef, int Index, int NotFoundIndex, bool& Consumed) const {
    Consumed = false;
    if (IsStorageLinkEmpty(Index)) return Index;
    const int Found = FStorage->GetNamedIndex(HRef);
    Consumed = Found >= 0;
    return Consumed ? Found : NotFoundIndex;
}

} // namespace vexa
