// Unit Vexa.Dialogs.Ctrls: the buttons' glyph strips, cut into an image list once and
// shared by the buttons that paint them while any of them is alive.
#include "Vexa.Dialogs.Ctrls.h"

#include <map>
#include <vector>

#include "System.Resources.h"

namespace vexa {

using namespace vcl;

namespace {

// The strip at two and three times the pixels, for denser screens.
constexpr struct {
    const char* Suffix;
    double Ratio;
} kFineStrips[] = {{"_2X", 2.0}, {"_3X", 3.0}};

const std::vector<uint8_t>* FindStrip(const String& Name) {
    if (const std::vector<uint8_t>* Bytes = FindResource(HInstance, Name, RT_BITMAP)) return Bytes;
    return FindResource(HInstance, Name, RT_RCDATA);
}

std::pair<const uint8_t*, size_t> Placement(const std::vector<uint8_t>* Bytes) {
    return Bytes ? std::pair(Bytes->data(), Bytes->size()) : std::pair<const uint8_t*, size_t>(nullptr, 0);
}

// Not kept past the last button: an image list is a component, and components left
// alive once every dialog is gone read as leaks.
std::map<String, std::weak_ptr<TDialogGlyphStrip>>& Strips() {
    static std::map<String, std::weak_ptr<TDialogGlyphStrip>> Table;
    return Table;
}

} // namespace

TDialogGlyphStrip::TDialogGlyphStrip(const String& AName, int ASize)
    : FName(AName), FImages(std::make_unique<TImageList>(ASize, ASize)) {
    TBitmap Strip;
    Strip.LoadFromResourceName(HInstance, FName);
    FImages->AddMasked(&Strip, clNone);
    FBytes = *FindStrip(FName);
    for (const auto& Fine : kFineStrips) FFineBytes.push_back(Placement(FindStrip(FName + Fine.Suffix)));
    // Cutting the finer variants is the list's own business; any other change means
    // the list is no longer the strip.
    FChanges.SetOnChange([this](TObject*) {
        if (!FCuttingVariants) FChanged = true;
    });
    FImages->RegisterChanges(&FChanges);
}

TDialogGlyphStrip::~TDialogGlyphStrip() { FImages->UnRegisterChanges(&FChanges); }

// The same art is still registered under the strip's names. The finer strips are
// compared by where their bytes lie: they are read only when a denser screen first
// needs them.
bool TDialogGlyphStrip::Current() const {
    if (FChanged) return false;
    const std::vector<uint8_t>* Bytes = FindStrip(FName);
    if (!Bytes || *Bytes != FBytes) return false;
    for (size_t I = 0; I < std::size(kFineStrips); ++I)
        if (Placement(FindStrip(FName + kFineStrips[I].Suffix)) != FFineBytes[I]) return false;
    return true;
}

TCustomImageList* TDialogGlyphStrip::ForRatio(double Ratio) {
    if (Ratio > 1 && !FFineCut) CutFineVariants();
    return FImages.get();
}

void TDialogGlyphStrip::CutFineVariants() {
    FFineCut = true;
    FCuttingVariants = true;
    try {
        TBitmap Strip;
        for (const auto& Fine : kFineStrips) {
            Strip.LoadFromResourceName(HInstance, FName + Fine.Suffix);
            FImages->AddFineVariants(0, &Strip, Fine.Ratio);
        }
    } catch (...) {
        FCuttingVariants = false;
        throw;
    }
    FCuttingVariants = false;
}

std::shared_ptr<TDialogGlyphStrip> DialogGlyphStrip(const String& Name, int Size) {
    RegisterDialogGlyphs();
    std::weak_ptr<TDialogGlyphStrip>& Slot = Strips()[Name + "@" + IntToStr(Size)];
    if (std::shared_ptr<TDialogGlyphStrip> Shared = Slot.lock(); Shared && Shared->Current()) return Shared;
    auto Strip = std::make_shared<TDialogGlyphStrip>(Name, Size);
    Slot = Strip;
    return Strip;
}

} // namespace vexa
