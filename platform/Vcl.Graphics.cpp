// Vcl.Graphics, the parts that need no backend: system colours, fonts, pens,
// brushes, the graphic base class and pictures.
#include "Vcl.Graphics.h"

#include <cmath>

namespace vcl {

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

namespace {

// Held in a function-local static, so it is built on first use and can be set even while other
// units are still initialising. It starts empty, which GetSysColor tests for.
TSystemColorProvider& SystemColorProvider() {
    static TSystemColorProvider Provider;
    return Provider;
}

std::function<int()>& PixelsPerInchProvider() {
    static std::function<int()> Provider;
    return Provider;
}

} // namespace

void SetSystemColorProvider(TSystemColorProvider Provider) {
    SystemColorProvider() = std::move(Provider);
}

TColor DefaultSystemColor(int Index) {
    // The classic light desktop palette, $00BBGGRR.
    static const TColor Palette[31] = {
        0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
    };
    // COLOR_ENDCOLORS is the last valid index, not a count: the bound is inclusive, so the table
    // must have an entry for it.
    if (Index < 0 || Index > COLOR_ENDCOLORS) return 0;
    return Palette[Index];
}

TColor GetSysColor(int Index) {
    if (Index < 0 || Index > COLOR_ENDCOLORS) return 0;
    const TSystemColorProvider& Provider = SystemColorProvider();
    TColor Value = Provider ? Provider(Index) : DefaultSystemColor(Index);
    // The mask drops the top byte, so whatever a provider answers, callers get a plain $00BBGGRR
    // value with no flag bits; 0xFF0000FF comes back as 0x0000FF.
    return Value & 0xFFFFFF;
}

TColor ColorToRGB(TColor Color) {
    return IsSystemColor(Color) ? GetSysColor(SystemColorIndex(Color)) : Color;
}

int ScreenPixelsPerInch() {
    const auto& Provider = PixelsPerInchProvider();
    // A missing provider and a zero or negative answer both read as 96, so the result is always
    // positive. Fonts rely on that, because they divide by it.
    int Value = Provider ? Provider() : 96;
    return Value > 0 ? Value : 96;
}

void SetScreenPixelsPerInchProvider(std::function<int()> Provider) {
    PixelsPerInchProvider() = std::move(Provider);
}

// ---------------------------------------------------------------------------
// Fonts, pens, brushes
// ---------------------------------------------------------------------------

void TGraphicsObject::Changed() {
    if (FOnChange) FOnChange(this);
}

namespace {

// Multiplies in double, so the product cannot overflow an int, and rounds halves away from zero: 8
// * 96 / 72 = 10.67 gives 11. A zero denominator gives -1.
int MulDivRound(int Number, int Numerator, int Denominator) {
    if (Denominator == 0) return -1;
    return static_cast<int>(std::lround(static_cast<double>(Number) * Numerator / Denominator));
}

} // namespace

TFont::TFont() : FPixelsPerInch(ScreenPixelsPerInch()) {
    // Eight points at the screen's density, stored as a negative pixel height: -11 at 96 pixels
    // per inch. A negative height is the platform's way of giving the character height without the
    // internal leading.
    FHeight = -MulDivRound(8, FPixelsPerInch, 72);
}

void TFont::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TFont*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    if (Other == this) return;
    FName = Other->FName;
    FHeight = Other->FHeight;
    FStyle = Other->FStyle;
    FColor = Other->FColor;
    FCharset = Other->FCharset;
    FPitch = Other->FPitch;
    FOrientation = Other->FOrientation;
    FQuality = Other->FQuality;
    // The density travels with the pixel height, so Size gives the same points for the copy as for
    // the source.
    FPixelsPerInch = Other->FPixelsPerInch;
    // One notification after all fields are copied, so a handler never sees a half-assigned font.
    // It is sent even when the two fonts were already equal.
    Changed();
}

void TFont::SetName(const TFontName& Value) {
    if (Value.empty() || Value == FName) return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

// The point size is not stored but worked out from the pixel height: -11 at 96 pixels per inch is
// -8.25, rounded and negated to 8. A positive height therefore reads as a negative size.
int TFont::Size() const { return -MulDivRound(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDivRound(Value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

void TFont::SetOrientation(int Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Changed();
}

void TFont::SetQuality(TFontQuality Value) {
    if (Value == FQuality) return;
    FQuality = Value;
    Changed();
}

// Only the density changes; the pixel height stays, so Size reads differently afterwards: a height
// of -11 is 8 points at 96 but 4 at 192. To keep the point size, set it again after this call.
// Values of zero or less are ignored, which keeps the divisor in Size valid.
void TFont::SetPixelsPerInch(int Value) {
    if (Value <= 0 || Value == FPixelsPerInch) return;
    FPixelsPerInch = Value;
    Changed();
}

// The density is left out: fonts with the same pixel height compare equal even if their point
// sizes differ. Colours are compared as stored, so a system colour and the RGB value it resolves
// to count as different.
bool TFont::IsEqual(const TFont& Other) const {
    return SameText(FName, Other.FName) && FHeight == Other.FHeight && FStyle == Other.FStyle &&
           FColor == Other.FColor && FCharset == Other.FCharset && FPitch == Other.FPitch &&
           FOrientation == Other.FOrientation && FQuality == Other.FQuality;
}

void TPen::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TPen*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = Other->FColor;
    FWidth = Other->FWidth;
    FStyle = Other->FStyle;
    FMode = Other->FMode;
    Changed();
}

void TPen::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    // Zero is accepted as a width; negative values are ignored and the old width stays.
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}

void TBrush::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TBrush*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = Other->FColor;
    FStyle = Other->FStyle;
    Changed();
}

void TBrush::SetColor(TColor Value) {
    // An unchanged colour is normally ignored, but not on a clear brush: giving it the colour it
    // already has must still turn it solid. clNone leaves a clear brush clear.
    if (Value == FColor && !(FStyle == bsClear && Value != clNone)) return;
    FColor = Value;
    // Giving a clear brush a colour makes it paint again, as on the platform.
    if (FStyle == bsClear && Value != clNone) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

// ---------------------------------------------------------------------------
// TGraphic
// ---------------------------------------------------------------------------

void TGraphic::SetSize(int AWidth, int AHeight) {
    // The size changes in two steps, so anything SetWidth triggers still sees the old height.
    SetWidth(AWidth);
    SetHeight(AHeight);
}

void TGraphic::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed(this);
}

void TGraphic::SetModified(bool Value) {
    // Setting the flag goes through Changed and so notifies, even if it was already set; clearing
    // it is silent.
    if (Value) Changed(this);
    else FModified = false;
}

void TGraphic::Changed(TObject*) {
    // Set before the handler runs, so the handler can read the flag or clear it again.
    FModified = true;
    if (FOnChange) FOnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
    TFileStream Stream(FileName, fmOpenRead);
    LoadFromStream(&Stream);
}

void TGraphic::SaveToFile(const String& FileName) { SaveToFileAs(FileName); }

void TGraphic::SaveToFileAs(const String& FileName) {
    TFileStream Stream(FileName, fmCreate);
    SaveToStream(&Stream);
}

// ---------------------------------------------------------------------------
// TPicture
// ---------------------------------------------------------------------------

namespace {

enum class ImageKind { Unknown, Png, Bmp, Ico, Jpeg, Gif };

// Peeks at up to eight bytes and puts the position back, so the graphic's own loader starts at the
// signature; the stream must therefore be seekable. The Count tests make sure the bytes compared
// were really read and are not the zero fill of a short stream.
ImageKind SniffImage(TStream* Stream) {
    uint8_t Head[8] = {};
    int64_t Start = Stream->Position();
    int64_t Count = Stream->Read(Head, sizeof(Head));
    Stream->SetPosition(Start);
    if (Count >= 8 && Head[0] == 0x89 && Head[1] == 'P' && Head[2] == 'N' && Head[3] == 'G')
        return ImageKind::Png;
    if (Count >= 2 && Head[0] == 'B' && Head[1] == 'M') return ImageKind::Bmp;
    if (Count >= 4 && Head[0] == 0 && Head[1] == 0 && Head[2] == 1 && Head[3] == 0) return ImageKind::Ico;
    if (Count >= 3 && Head[0] == 0xFF && Head[1] == 0xD8 && Head[2] == 0xFF) return ImageKind::Jpeg;
    if (Count >= 4 && Head[0] == 'G' && Head[1] == 'I' && Head[2] == 'F' && Head[3] == '8')
        return ImageKind::Gif;
    return ImageKind::Unknown;
}

std::unique_ptr<TGraphic> NewGraphicFor(ImageKind Kind) {
    switch (Kind) {
    case ImageKind::Png: return std::make_unique<TPngImage>();
    case ImageKind::Ico: return std::make_unique<TIcon>();
    // JPEG and GIF have no class of their own here; their images are loaded into a bitmap.
    case ImageKind::Bmp:
    case ImageKind::Jpeg:
    case ImageKind::Gif: return std::make_unique<TBitmap>();
    case ImageKind::Unknown: break;
    }
    return nullptr;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* Other = dynamic_cast<TPicture*>(Source)) {
        // Goes through SetGraphic, so each picture owns a separate copy, and a source picture
        // without a graphic empties this one.
        if (Other != this) SetGraphic(Other->Graphic());
        return;
    }
    if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(Graphic);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::SetGraphic(TGraphic* Value) {
    if (!Value) {
        TakeGraphic(nullptr);
        return;
    }
    // Setting the picture's own graphic does nothing; otherwise it would be replaced by a copy,
    // and pointers handed out earlier would dangle.
    if (Value == FGraphic.get()) return;
    // The copy has the class of Value and is complete before it is taken over, so if Assign
    // throws, the old graphic stays in place.
    std::unique_ptr<TGraphic> Copy(Value->NewInstance());
    Copy->Assign(Value);
    TakeGraphic(std::move(Copy));
}

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> Value) {
    // Destroys the previous graphic, so pointers obtained from Bitmap, Icon or Graphic end here.
    // The handler is attached only afterwards, so loading or copying beforehand does not reach the
    // picture, and the whole replacement is reported once by the Changed below.
    FGraphic = std::move(Value);
    if (FGraphic) FGraphic->SetOnChange([this](TObject*) { Changed(); });
    Changed();
}

void TPicture::Changed() {
    if (FOnChange) FOnChange(this);
}

TBitmap* TPicture::Bitmap() {
    auto* Current = dynamic_cast<TBitmap*>(FGraphic.get());
    if (Current) return Current;
    // Not a plain getter: a graphic of another class is discarded for an empty bitmap, and the
    // picture notifies. Check the class of Graphic first if the content matters.
    TakeGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
    auto* Current = dynamic_cast<TIcon*>(FGraphic.get());
    if (Current) return Current;
    // As in Bitmap, whatever else the picture held is lost and an empty icon takes its place.
    TakeGraphic(std::make_unique<TIcon>());
    return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
    TFileStream Stream(FileName, fmOpenRead);
    LoadFromStream(&Stream);
}

void TPicture::LoadFromStream(TStream* Stream) {
    std::unique_ptr<TGraphic> Graphic = NewGraphicFor(SniffImage(Stream));
    if (!Graphic) throw EInvalidGraphic("Unsupported picture format");
    // Loads into the new object first, so an unknown format or a loader that throws leaves the
    // current graphic untouched.
    Graphic->LoadFromStream(Stream);
    TakeGraphic(std::move(Graphic));
}

void TPicture::SaveToFile(const String& FileName) {
    // An empty picture writes nothing and creates no file.
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

// ---------------------------------------------------------------------------
// Canvas helpers
// ---------------------------------------------------------------------------

void GradientFillCanvas(TCanvas* Canvas, TColor FromColor, TColor ToColor, const TRect& Rect,
                        bool Vertical) {
    if (Canvas) Canvas->GradientFill(Rect, FromColor, ToColor, Vertical);
}

HINSTANCE GetModuleHandle(const String& ModuleName) {
    if (ModuleName.empty()) return HInstance;
    if (SameText(ModuleName, "user32") || SameText(ModuleName, "user32.dll")) return User32Module();
    return nullptr;
}

HINSTANCE User32Module() {
    // The address of a static serves as a unique, non-null handle. It is good for comparing only;
    // no module is behind it.
    static int Token;
    return reinterpret_cast<HINSTANCE>(&Token);
}

int GetSystemIconSize(bool Small) {
    int Base = Small ? 16 : 32;
    // Dividing by 96.0 keeps the fraction for rounding: a small icon is 24 pixels at 144 per inch,
    // and 17 at 100, where integer division would give 16.
    return static_cast<int>(std::lround(Base * ScreenPixelsPerInch() / 96.0));
}

int FontLineHeight(const TFont* Font) {
    TCanvas Measure;
    // The throwaway canvas gets a copy, so Font is left as it was; the cast is needed only because
    // Assign takes a non-const source, which TFont::Assign just reads. A null Font measures the
    // font a new canvas starts with.
    if (Font) Measure.Font()->Assign(const_cast<TFont*>(Font));
    return Measure.TextHeight("0");
}

} // namespace vcl
