// TIcon: an icon handle of its own, copied, loaded and saved through the icon calls
// and the icon images' codecs.
#include "Vcl.Graphics.h"
#include "Vcl.Graphics.Pictures.h"
#include "Vcl.Graphics.Pixels.h"

#include "System.Resources.h"

namespace vcl {

TIcon::TIcon() = default;

TIcon::~TIcon() {
    if (FHandle) DestroyIcon(FHandle);
}

void TIcon::ReplaceHandle(HICON Value) {
    // Without this test, setting the handle already held would destroy the very icon being kept.
    if (Value == FHandle) return;
    if (FHandle) DestroyIcon(FHandle);
    FHandle = Value;
    Changed(this);
}

void TIcon::SetHandle(HICON Value) { ReplaceHandle(Value); }

HICON TIcon::ReleaseHandle() {
    // The caller must now destroy the handle. The icon is empty afterwards, so its destructor has
    // nothing to free and Width and Height fall back to the requested size.
    HICON Result = FHandle;
    FHandle = nullptr;
    return Result;
}

// A bitmap's transparent pixels stay out of the icon made of it.
void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        ReplaceHandle(nullptr);
        return;
    }
    if (auto* Other = dynamic_cast<TIcon*>(Source)) {
        if (Other == this) return;
        // A copy is needed because each TIcon destroys its own handle; sharing one would have it
        // destroyed twice. An empty source empties this icon.
        ReplaceHandle(Other->FHandle ? CopyIcon(Other->FHandle) : nullptr);
        return;
    }
    if (auto* Bitmap = dynamic_cast<TBitmap*>(Source)) {
        const std::optional<TColor> Transparent =
            Bitmap->Transparent() ? std::optional<TColor>(Bitmap->TransparentColor()) : std::nullopt;
        ReplaceHandle(FindPixelBuffer(Bitmap->Handle())->CreateIcon(Transparent));
        return;
    }
    TGraphic::Assign(Source);
}

int TIcon::Width() const {
    TSize Size;
    // Without an icon to measure, this is the size asked for through SetWidth, which is also what
    // the load methods pass on.
    return GetIconSize(FHandle, Size) ? Size.cx : FRequestedWidth;
}

int TIcon::Height() const {
    TSize Size;
    return GetIconSize(FHandle, Size) ? Size.cy : FRequestedHeight;
}

void TIcon::LoadFromStream(TStream* Stream) {
    // Decoding comes before replacing, so content that cannot be read throws and leaves the
    // present icon in place. The resource loaders below keep the same order.
    HICON Icon = DecodeIcon(ReadGraphicData(Stream), FRequestedWidth, FRequestedHeight);
    if (!Icon) throw EInvalidGraphic("Icon image is not valid");
    ReplaceHandle(Icon);
}

void TIcon::SaveToStream(TStream* Stream) {
    const std::vector<uint8_t> Data = EncodeIcon(FHandle);
    // Thrown before the write, so a failed save adds nothing to the stream.
    if (Data.empty()) throw EInvalidGraphicOperation("Cannot save an empty icon");
    WriteGraphicData(Stream, Data);
}

void TIcon::LoadFromResourceName(HINSTANCE Instance, const String& Name) {
    HICON Icon = LoadIconResource(Instance, Name, FRequestedWidth, FRequestedHeight);
    if (!Icon) throw EResNotFound("Resource " + Name + " not found");
    ReplaceHandle(Icon);
}

void TIcon::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    HICON Icon = LoadIconResource(Instance, ResID, FRequestedWidth, FRequestedHeight);
    if (!Icon) throw EResNotFound("Resource " + ResourceIdName(ResID) + " not found");
    ReplaceHandle(Icon);
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (!ACanvas || !FHandle) return;
    DrawIconEx(ACanvas->Handle(), Rect.Left, Rect.Top, FHandle, Rect.Width(), Rect.Height(), 0,
               nullptr, DI_NORMAL);
}

} // namespace vcl
