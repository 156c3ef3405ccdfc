// Bitmaps and PNG images: the bitmap's rules (pixel formats, transparency, size
// limits, change notifications) over the pixel buffer behind its handle, its canvas
// on a memory context holding that handle, and its streams and resources.
#include "Vcl.Graphics.h"
#include "Vcl.Graphics.Pictures.h"
#include "Vcl.Graphics.Pixels.h"

#include <algorithm>
#include <cmath>

#include "System.Resources.h"
#include "System.SysUtils.h"

namespace vcl {

namespace {

TPixelBuffer& Pixels(const TBitmap& Bitmap) { return *FindPixelBuffer(Bitmap.Handle()); }

} // namespace

// An unusable ratio becomes 1.0 and not the nearest bound: 0.25 and 8 pass, while 0.2, 10 and NaN
// all give 1.0.
double SanePixelRatio(double Ratio) { return std::isfinite(Ratio) && Ratio >= 1.0 / 4 && Ratio <= 8 ? Ratio : 1.0; }

std::vector<uint8_t> ReadGraphicData(TStream* Stream) {
    std::vector<uint8_t> Data;
    if (!Stream) return Data;
    // Reading starts at the stream's current position, so an image may follow other data. A null
    // stream, or one already at its end, gives an empty vector.
    const int64_t Remaining = Stream->Size() - Stream->Position();
    if (Remaining <= 0) return Data;
    Data.resize(static_cast<size_t>(Remaining));
    const int64_t Read = Stream->Read(Data.data(), Remaining);
    // A short read trims the vector to what arrived, and a negative result leaves it empty, so no
    // zero padding reaches the decoders.
    Data.resize(static_cast<size_t>(std::max<int64_t>(0, Read)));
    return Data;
}

void WriteGraphicData(TStream* Stream, const std::vector<uint8_t>& Data) {
    if (Stream && !Data.empty()) Stream->WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
}

// ---- life and handle --------------------------------------------------------------------

TBitmap::TBitmap() : FHandle(NewPixelBuffer()) {}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

// The canvas goes first because its destructor still looks up the surface behind the context to
// detach itself. The context is deleted here because a canvas does not delete a handle it was
// given through SetHandle.
void TBitmap::FreeCanvas() {
    FCanvas.reset();
    if (FCanvasDC) DeleteDC(FCanvasDC);
    FCanvasDC = nullptr;
}

TBitmap::~TBitmap() {
    FreeCanvas();
    FreePixelBuffer(FHandle);
}

// The caller takes the pixels; the bitmap keeps an empty buffer of its own.
HBITMAP TBitmap::ReleaseHandle() {
    // The canvas's context has the old handle selected, so keeping it would send later drawing
    // into pixels the caller now owns. The next Canvas() call builds a new one, and pointers from
    // earlier calls are no longer valid.
    FreeCanvas();
    HBITMAP Old = FHandle;
    if (TPixelBuffer* Buffer = FindPixelBuffer(Old)) Buffer->SetOwnedByGraphic(false);
    FHandle = NewPixelBuffer();
    Changed(this);
    return Old;
}

void TBitmap::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TBitmap*>(Source)) {
        if (Other == this) return;
        // Only the contents behind the handle are replaced. FHandle itself stays, so a canvas
        // already made for this bitmap remains bound to the right buffer.
        Pixels(*this).Assign(Pixels(*Other));
        FPixelFormat = Other->FPixelFormat;
        FAlphaFormat = Other->FAlphaFormat;
        FTransparentColor = Other->FTransparentColor;
        FTransparentMode = Other->FTransparentMode;
        TGraphic::SetTransparent(Other->Transparent());
        Changed(this);
        return;
    }
    if (auto* Icon = dynamic_cast<TIcon*>(Source)) {
        Pixels(*this).AssignIcon(Icon->Handle());
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
        Changed(this);
        return;
    }
    if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
        // Any other graphic is drawn onto a white bitmap of its size.
        SetSize(Graphic->Width(), Graphic->Height());
        Graphic->Draw(Canvas(), Bounds(0, 0, Graphic->Width(), Graphic->Height()));
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

// ---- size and density ---------------------------------------------------------------------

int TBitmap::Width() const { return Pixels(*this).Size().cx; }
int TBitmap::Height() const { return Pixels(*this).Size().cy; }

// An empty bitmap has no pixels to carry the ratio, so the bitmap keeps it for the
// pixels its next SetSize makes.
double TBitmap::DevicePixelRatio() const {
    const TPixelBuffer& Buffer = Pixels(*this);
    return Buffer.Empty() ? FEmptyRatio : Buffer.Ratio();
}

// Re-backs the same logical picture at Value: what was drawn is resampled once, and
// whatever is drawn from now on uses the finer (or coarser) pixels.
void TBitmap::SetDevicePixelRatio(double Value) {
    FEmptyRatio = SanePixelRatio(Value);
    TPixelBuffer& Buffer = Pixels(*this);
    // For an empty bitmap the value just stored in FEmptyRatio is all that is needed:
    // DevicePixelRatio returns it and SetSize passes it to Resize. Nothing visible changed, so
    // nobody is notified.
    if (Buffer.Empty() || Buffer.Ratio() == FEmptyRatio) return;
    Buffer.Reback(FEmptyRatio);
    Changed(this);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    const double Ratio = DevicePixelRatio();
    // The limit counts device pixels: 1000 x 1000 at ratio 2 is 4,000,000. The cast keeps the
    // product from overflowing int, and the test comes before the buffer is touched, so a refused
    // size leaves the bitmap as it was.
    if (static_cast<int64_t>(AWidth) * AHeight * Ratio * Ratio > MaxBitmapPixels)
        throw EInvalidGraphicOperation("Bitmap is too large");
    if (AWidth == Width() && AHeight == Height()) return;
    Pixels(*this).Resize(AWidth, AHeight, Ratio);
    Changed(this);
}

// Formats without alpha make every pixel opaque.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    if (Value != pf32bit && Value != pfDevice) Pixels(*this).MakeOpaque();
    Changed(this);
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        // The context is kept in FCanvasDC for FreeCanvas to delete. Drawing through this canvas
        // raises the bitmap's own Changed by way of the handler set below.
        HDC DC = CreateCompatibleDC(nullptr);
        SelectObject(DC, FHandle);
        FCanvas->SetHandle(DC);
        FCanvas->SetOnChange([this](TObject*) { Changed(this); });
        FCanvasDC = DC;
    }
    return FCanvas.get();
}

// ---- pixels -------------------------------------------------------------------------------------

void* TBitmap::ScanLine(int Row) {
    TPixelBuffer& Buffer = Pixels(*this);
    // The bound is the buffer's row count and not Height(): at ratio 2 a bitmap 10 high has rows 0
    // to 19.
    if (Row < 0 || Row >= Buffer.ScanLineCount()) throw EInvalidGraphicOperation("Scan line index out of range");
    return Buffer.ScanLine(Row);
}

TColor TBitmap::GetPixel(int X, int Y) const { return Pixels(*this).Pixel(X, Y); }

void TBitmap::SetPixel(int X, int Y, TColor Value) { Pixels(*this).SetPixel(X, Y, Value); }

TColor TBitmap::TransparentColor() const {
    // A fixed mode that still has clDefault as its colour falls through to the bottom-left pixel,
    // as the automatic mode does. SetTransparentMode relies on this.
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (Empty()) return clDefault;
    return GetPixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    // The mode follows the colour: clDefault means automatic, and any other value pins that
    // colour.
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    // Going back to automatic drops the pinned colour. Going to fixed without a colour pins the
    // present bottom-left pixel, so later drawing there no longer moves the transparent colour; an
    // empty bitmap has no pixel and keeps clDefault.
    if (Value == tmAuto) FTransparentColor = clDefault;
    else if (FTransparentColor == clDefault) FTransparentColor = TransparentColor();
    Changed(this);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (!ACanvas || Empty() || Rect.IsEmpty()) return;
    Pixels(*this).Draw(ACanvas->Handle(), Rect,
                       Transparent() ? std::optional<TColor>(TransparentColor()) : std::nullopt);
}

// ---- streams and resources ------------------------------------------------------------------------

// Pixels that carry alpha make a 32-bit bitmap with alpha.
void TBitmap::PixelsLoaded() {
    if (Pixels(*this).HasAlpha()) {
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
    }
    Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
    // A failed load throws before PixelsLoaded, so the formats stay as they were and no change is
    // announced.
    if (!Pixels(*this).Load(ReadGraphicData(Stream))) throw EInvalidGraphic("Bitmap image is not valid");
    PixelsLoaded();
}

void TBitmap::SaveEncoded(TStream* Stream, const char* Format) {
    const std::vector<uint8_t> Data = Pixels(*this).Save(Format, FPixelFormat != pf32bit);
    // Encoding is finished before anything is written, so a failure here leaves the stream
    // untouched.
    if (Data.empty()) throw EInvalidGraphicOperation("Cannot save the image");
    WriteGraphicData(Stream, Data);
}

void TBitmap::SaveToStream(TStream* Stream) { SaveEncoded(Stream, "BMP"); }

void TPngImage::SaveToStream(TStream* Stream) { SaveEncoded(Stream, "PNG"); }

void TBitmap::SaveToFileAs(const String& FileName) {
    TFileStream Stream(FileName, fmCreate);
    // The extension is compared without regard to case. Any other name goes through the virtual
    // SaveToStream, so a plain bitmap writes BMP while a TPngImage writes PNG whatever the file is
    // called.
    if (SameText(ExtractFileExt(FileName), ".png")) SaveEncoded(&Stream, "PNG");
    else SaveToStream(&Stream);
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const String& Name) {
    const std::vector<uint8_t>* Bytes = FindResource(Instance, Name, RT_BITMAP);
    // A bitmap resource wins over raw data registered under the same name; raw data is only looked
    // for when the first search finds nothing.
    if (!Bytes) Bytes = FindResource(Instance, Name, RT_RCDATA);
    if (!Bytes) throw EResNotFound("Resource " + Name + " not found");
    if (!Pixels(*this).LoadShared(*Bytes)) throw EInvalidGraphic("Bitmap image is not valid");
    PixelsLoaded();
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    LoadFromResourceName(Instance, ResourceIdName(ResID));
}

void RegisterBitmapResource(HINSTANCE Module, const String& Name, TBitmap* Bitmap) {
    if (!Bitmap) return;
    RegisterResource(Module, Name, RT_BITMAP, Pixels(*Bitmap).Save("PNG", false));
}

} // namespace vcl
