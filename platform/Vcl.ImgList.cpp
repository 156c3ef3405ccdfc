// Image lists: images of one size kept as 32-bit bitmaps whose transparent pixels
// have alpha 0, drawn normally, greyed or highlighted.
#include "Vcl.ImgList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vcl {

namespace {

// Pixels as stored in a bitmap's scan lines: B, G, R, A bytes (premultiplied).
uint32_t* Row(TBitmap& Bitmap, int Y) { return static_cast<uint32_t*>(Bitmap.ScanLine(Y)); }

// Shift picks the byte of a stored pixel: 0 for blue, 8 for green, 16 for red and 24 for alpha.
uint8_t Channel(uint32_t Pixel, int Shift) { return static_cast<uint8_t>((Pixel >> Shift) & 0xFF); }

// Nothing is clamped here, so each argument must already lie in 0..255; a larger value would spill
// into the neighbouring channel. For a premultiplied pixel R, G and B must also not exceed A.
uint32_t Pack(int R, int G, int B, int A) {
    return (static_cast<uint32_t>(A) << 24) | (static_cast<uint32_t>(R) << 16) |
           (static_cast<uint32_t>(G) << 8) | static_cast<uint32_t>(B);
}

// The pixels are not cleared here: a caller either writes every pixel of the result or zeroes the
// rows before drawing on it.
std::unique_ptr<TBitmap> NewImage(int Width, int Height) {
    auto Image = std::make_unique<TBitmap>();
    Image->SetPixelFormat(pf32bit);
    Image->SetAlphaFormat(afPremultiplied);
    Image->SetSize(Width, Height);
    return Image;
}

// A greyed copy: the luminance lifted towards white and drawn two-thirds opaque.
std::unique_ptr<TBitmap> Greyed(TBitmap& Source) {
    auto Result = NewImage(Source.Width(), Source.Height());
    for (int Y = 0; Y < Source.Height(); ++Y) {
        const uint32_t* In = Row(Source, Y);
        uint32_t* Out = Row(*Result, Y);
        for (int X = 0; X < Source.Width(); ++X) {
            int A = Channel(In[X], 24);
            // Skipping fully transparent pixels also keeps the divisions by A below from dividing
            // by zero.
            if (A == 0) {
                Out[X] = 0;
                continue;
            }
            // Un-premultiply, take the luminance, lift it, premultiply again.
            int R = Channel(In[X], 16) * 255 / A, G = Channel(In[X], 8) * 255 / A, B = Channel(In[X], 0) * 255 / A;
            int Luma = (R * 299 + G * 587 + B * 114) / 1000;
            // Grey runs from 96 for black to 226 for white, so even black artwork looks faded.
            // Opaque white gives Luma 255, Grey 226, NewA 170 and a stored value of 226 * 170 /
            // 255 = 150; opaque black gives 96 * 170 / 255 = 64.
            int Grey = 96 + Luma * 130 / 255;
            int NewA = A * 2 / 3;
            // As Grey stays below 255, V cannot exceed NewA and the pixel remains validly
            // premultiplied.
            int V = Grey * NewA / 255;
            Out[X] = Pack(V, V, V, NewA);
        }
    }
    return Result;
}

// The image with Color laid over it at Amount/255 (selected and focused drawing).
std::unique_ptr<TBitmap> Blended(TBitmap& Source, TColor Color, int Amount) {
    auto Result = NewImage(Source.Width(), Source.Height());
    const TColor C = ColorToRGB(Color);
    for (int Y = 0; Y < Source.Height(); ++Y) {
        const uint32_t* In = Row(Source, Y);
        uint32_t* Out = Row(*Result, Y);
        for (int X = 0; X < Source.Width(); ++X) {
            int A = Channel(In[X], 24);
            // V is already premultiplied, so Over is scaled by A before the two are mixed. With
            // Amount 128 and an opaque pixel, a channel of 0 under an overlay of 255 becomes 128.
            // The pixel's own alpha is kept, so the overlay tints the image's shape and leaves
            // transparent areas transparent.
            auto Mix = [&](int V, int Over) { return (V * (255 - Amount) + Over * A / 255 * Amount) / 255; };
            Out[X] = Pack(Mix(Channel(In[X], 16), GetRValue(C)), Mix(Channel(In[X], 8), GetGValue(C)),
                          Mix(Channel(In[X], 0), GetBValue(C)), A);
        }
    }
    return Result;
}

} // namespace

// ---------------------------------------------------------------------------
// TChangeLink
// ---------------------------------------------------------------------------

TChangeLink::~TChangeLink() {
    // Leaving the list here keeps it from calling a destroyed link at its next change.
    if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    // The handler receives the image list the link is registered with, not the link itself.
    if (FOnChange) FOnChange(FSender);
}

// ---------------------------------------------------------------------------
// TCustomImageList
// ---------------------------------------------------------------------------

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr) {
    // Sizes are held at 1 or more here and in SetSize, because AddImages divides by FWidth to
    // count the pieces of a strip.
    FWidth = std::max(1, AWidth);
    FHeight = std::max(1, AHeight);
}

TCustomImageList::~TCustomImageList() {
    // Links may outlive the list; with the sender cleared, their destructors no longer reach back
    // into it.
    for (TChangeLink* Link : FLinks) Link->SetSender(nullptr);
}

// Copies the settings, the images and their fine variants. Registered links, the change handler
// and the update count stay this list's own, so its listeners hear of the new content through the
// closing Change.
void TCustomImageList::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TCustomImageList*>(Source);
    if (!Other) {
        TComponent::Assign(Source);
        return;
    }
    // Assigning a list to itself must stop here, since the clearing below would destroy the images
    // about to be copied.
    if (Other == this) return;
    FWidth = Other->FWidth;
    FHeight = Other->FHeight;
    FBkColor = Other->FBkColor;
    FBlendColor = Other->FBlendColor;
    FDrawingStyle = Other->FDrawingStyle;
    FImageType = Other->FImageType;
    FColorDepth = Other->FColorDepth;
    FMasked = Other->FMasked;
    FImages.clear();
    FFine.clear();
    for (const auto& Image : Other->FImages) {
        auto Copy = std::make_unique<TBitmap>();
        Copy->Assign(Image.get());
        if (auto Fine = Other->FFine.find(Image.get()); Fine != Other->FFine.end()) {
            for (const auto& Variant : Fine->second) {
                auto FineCopy = std::make_unique<TBitmap>();
                FineCopy->Assign(Variant.get());
                // Variants are keyed by the address of their ordinary image, so the copies go
                // under the new bitmap's address. Moving the unique_ptr into FImages afterwards
                // leaves that address unchanged.
                FFine[Copy.get()].push_back(std::move(FineCopy));
            }
        }
        FImages.push_back(std::move(Copy));
    }
    Change();
}

void TCustomImageList::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(1, AWidth);
    AHeight = std::max(1, AHeight);
    // An unchanged size keeps the images, so setting the same size again neither empties the list
    // nor notifies anyone.
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    // Images of the old size cannot stay: the platform clears the list.
    FFine.clear();
    FImages.clear();
    Change();
}

// Goes through SetSize, so a new width alone already empties the list; set the size before adding
// images.
void TCustomImageList::SetWidth(int Value) { SetSize(Value, FHeight); }
void TCustomImageList::SetHeight(int Value) { SetSize(FWidth, Value); }

void TCustomImageList::SetBkColor(TColor Value) {
    if (Value == FBkColor) return;
    FBkColor = Value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
    if (Value == FDrawingStyle) return;
    FDrawingStyle = Value;
    Change();
}

namespace {

// The rows of Source, read once for every cell cut from it.
std::vector<const uint32_t*> SourceRowsOf(TBitmap& Source, int Rows) {
    // The result holds at most Rows entries and fewer for a shorter source; CutImage takes its
    // length as the source height.
    std::vector<const uint32_t*> Result(static_cast<size_t>(std::clamp(Source.Height(), 0, Rows)));
    for (size_t Y = 0; Y < Result.size(); ++Y) Result[Y] = Row(Source, static_cast<int>(Y));
    return Result;
}

} // namespace

// Cuts the cell whose left edge is at Left in the source rows. IsTransparent gets source
// coordinates, not cell coordinates, and is asked only about pixels inside the source; an empty
// function keeps every pixel.
std::unique_ptr<TBitmap> TCustomImageList::CutImage(const std::vector<const uint32_t*>& SourceRows, int SourceWidth,
                                                    int Left,
                                                    const std::function<bool(int, int)>& IsTransparent) const {
    auto Image = NewImage(FWidth, FHeight);
    const int SourceHeight = static_cast<int>(SourceRows.size());
    // The part of the cell inside the source; the rest stays transparent.
    const int Inside = std::clamp(SourceWidth - Left, 0, FWidth);
    for (int Y = 0; Y < FHeight; ++Y) {
        uint32_t* Out = Row(*Image, Y);
        const uint32_t* In = Y < SourceHeight ? SourceRows[static_cast<size_t>(Y)] : nullptr;
        if (!IsTransparent) {
            // Every pixel kept: the row is copied as it is.
            const int Copied = In ? Inside : 0;
            // The test also covers rows below the source, where In is null and must not be offset.
            if (Copied > 0) std::memcpy(Out, In + Left, static_cast<size_t>(Copied) * 4);
            std::fill(Out + Copied, Out + FWidth, 0u);
            continue;
        }
        for (int X = 0; X < FWidth; ++X) {
            const int SX = Left + X;
            Out[X] = In && X < Inside && !IsTransparent(SX, Y) ? In[SX] : 0;
        }
    }
    return Image;
}

// Cuts a strip into cells of the list's width, appends them and answers the index of the first, or
// -1 for a null or empty image. With 16-pixel cells a 50-pixel strip gives 3 images and its last 2
// columns are dropped; a 10-pixel one gives a single image padded with transparency. Rows beyond
// the list's height are ignored.
int TCustomImageList::AddImages(TBitmap* Image, const std::function<bool(int, int)>& IsTransparent) {
    if (!Image || Image->Empty()) return -1;
    const int First = Count();
    const int Pieces = std::max(1, Image->Width() / FWidth);
    const std::vector<const uint32_t*> Rows = SourceRowsOf(*Image, FHeight);
    for (int I = 0; I < Pieces; ++I) FImages.push_back(CutImage(Rows, Image->Width(), I * FWidth, IsTransparent));
    Change();
    return First;
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
    if (!Mask) return AddImages(Image, {});
    // A non-black mask pixel makes the image pixel transparent. Where the mask gives no valid
    // colour the image pixel is kept. The mask is read at the strip's coordinates, so it needs the
    // same layout as the strip.
    return AddImages(Image, [Mask](int X, int Y) {
        TColor C = Mask->GetPixel(X, Y);
        return C != CLR_INVALID && (C & 0xFFFFFF) != 0;
    });
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    if (!Image || Image->Empty()) return -1;
    if (MaskColor == clNone) return AddImages(Image, {});
    // clDefault takes the bottom-left pixel of the whole strip as the key, so one colour serves
    // all its cells.
    const TColor Key = MaskColor == clDefault ? Image->GetPixel(0, Image->Height() - 1) : ColorToRGB(MaskColor);
    return AddImages(Image, [Image, Key](int X, int Y) {
        const uint32_t* Line = static_cast<const uint32_t*>(Image->ScanLine(Y));
        // Only fully opaque pixels can match the key; partly transparent ones keep their colour
        // and alpha even when GetPixel reports the key colour.
        return Channel(Line[X], 24) == 255 && Image->GetPixel(X, Y) == Key;
    });
}

int TCustomImageList::AddIcon(TIcon* Image) {
    if (!Image || Image->Empty()) return -1;
    TBitmap Pixels;
    if (!GetIconBitmap(Image->Handle(), &Pixels)) return -1;
    if (Pixels.Width() != FWidth || Pixels.Height() != FHeight) {
        auto Scaled = NewImage(FWidth, FHeight);
        // Zeroed first, so that whatever the stretched icon does not cover stays transparent.
        for (int Y = 0; Y < FHeight; ++Y) std::memset(Scaled->ScanLine(Y), 0, static_cast<size_t>(FWidth) * 4);
        Scaled->Canvas()->StretchDraw(Bounds(0, 0, FWidth, FHeight), &Pixels);
        FImages.push_back(std::move(Scaled));
    } else {
        FImages.push_back(CutImage(SourceRowsOf(Pixels, FHeight), Pixels.Width(), 0, {}));
    }
    Change();
    return Count() - 1;
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
    if (Index < 0 || Index > Count()) throw EListError("Image list index out of bounds");
    const int Before = Count();
    // Add would notify while the new images still sit at the end; the update bracket holds that
    // back until they are in place.
    BeginUpdate();
    Add(Image, Mask);
    // Brings the appended images forward to Index and keeps both groups in order. Inserting X, Y
    // at 1 into A, B, C goes from A, B, C, X, Y to A, X, Y, B, C. If Add refused the image,
    // nothing was appended and the rotation changes nothing.
    std::rotate(FImages.begin() + Index, FImages.begin() + Before, FImages.end());
    EndUpdate();
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    if (Index < 0 || Index >= Count()) throw EListError("Image list index out of bounds");
    BeginUpdate();
    const int Added = Add(Image, Mask);
    // The new image is first appended, then moved over the old one. If Add refused it, the old
    // image and its variants stay.
    if (Added >= 0) {
        FFine.erase(FImages[static_cast<size_t>(Index)].get());
        FImages[static_cast<size_t>(Index)] = std::move(FImages[static_cast<size_t>(Added)]);
        // Drops the emptied slot and any further pieces, so a strip wider than one cell replaces a
        // single image with its first piece.
        FImages.resize(static_cast<size_t>(Added));
    }
    EndUpdate();
}

void TCustomImageList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EListError("Image list index out of bounds");
    // The variants must go while the image's address is still at hand. An entry left behind could
    // later be taken for that of a new bitmap allocated at the same address.
    FFine.erase(FImages[static_cast<size_t>(Index)].get());
    FImages.erase(FImages.begin() + Index);
    Change();
}

void TCustomImageList::Clear() {
    if (FImages.empty()) return;
    FFine.clear();
    FImages.clear();
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        throw EListError("Image list index out of bounds");
    if (CurIndex == NewIndex) return;
    auto Item = std::move(FImages[static_cast<size_t>(CurIndex)]);
    FImages.erase(FImages.begin() + CurIndex);
    // NewIndex is the position in the finished list: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    // The bitmap keeps its address, so its fine variants move with it.
    FImages.insert(FImages.begin() + NewIndex, std::move(Item));
    Change();
}

// Attaches sharper versions to the images from First onwards, one per cell of Strip, for surfaces
// with more than one device pixel per logical pixel. The images must have been added before.
void TCustomImageList::AddFineVariants(int First, TBitmap* Strip, double Ratio) {
    if (!Strip || Strip->Empty() || First < 0 || Ratio <= 1) return;
    // Cells are measured in device pixels and rounded up: a width of 16 gives 24 at ratio 1.5 and
    // 18 at 1.1.
    const int CellWidth = static_cast<int>(std::ceil(FWidth * Ratio));
    const int CellHeight = static_cast<int>(std::ceil(FHeight * Ratio));
    // The strip must be at ratio 1, so that its rows can be read as plain device pixels, and tall
    // enough for every row copied below.
    if (Strip->DevicePixelRatio() != 1.0 || Strip->Height() < CellHeight) return;
    std::vector<const uint32_t*> StripRows(static_cast<size_t>(CellHeight));
    for (int Y = 0; Y < CellHeight; ++Y) StripRows[static_cast<size_t>(Y)] = Row(*Strip, Y);
    const int StripWidth = Strip->Width();
    // Stops at the last image or the last whole cell, whichever comes first; a 50-pixel strip of
    // 24-pixel cells serves two images.
    for (int I = First; I < Count() && (I - First + 1) * CellWidth <= StripWidth; ++I) {
        auto Fine = std::make_unique<TBitmap>();
        Fine->SetPixelFormat(pf32bit);
        Fine->SetAlphaFormat(afPremultiplied);
        Fine->SetDevicePixelRatio(Ratio);
        Fine->SetSize(FWidth, FHeight);
        // The strip's pixels are the variant's device pixels, taken as they are.
        for (int Y = 0; Y < CellHeight; ++Y)
            std::memcpy(Row(*Fine, Y), StripRows[static_cast<size_t>(Y)] + (I - First) * CellWidth,
                        static_cast<size_t>(CellWidth) * 4);
        auto& Variants = FFine[FImages[static_cast<size_t>(I)].get()];
        // Each image keeps one variant per ratio, sorted by rising ratio. A variant of the same
        // ratio is replaced, and the new one goes in before the first larger one; FineVariant
        // relies on this order.
        std::erase_if(Variants, [Ratio](const auto& V) { return V->DevicePixelRatio() == Ratio; });
        const auto At = std::find_if(Variants.begin(), Variants.end(),
                                     [Ratio](const auto& V) { return V->DevicePixelRatio() > Ratio; });
        Variants.insert(At, std::move(Fine));
    }
    Change();
}

// Answers the smallest variant at least as fine as Ratio, or else the finest there is. With
// variants at 1.5 and 2, a ratio of 1.25 picks 1.5 and a ratio of 3 picks 2. The list still owns
// the result; nullptr means the image has no variants.
TBitmap* TCustomImageList::FineVariant(const TBitmap* Image, double Ratio) const {
    const auto Fine = FFine.find(Image);
    if (Fine == FFine.end() || Fine->second.empty()) return nullptr;
    for (const auto& Variant : Fine->second)
        if (Variant->DevicePixelRatio() >= Ratio) return Variant.get();
    return Fine->second.back().get();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
    if (!Canvas || Index < 0 || Index >= Count()) return;
    TBitmap* Image = FImages[static_cast<size_t>(Index)].get();
    if (AImageType == itMask) {
        // The mask: black where the image shows, white where it is transparent.
        auto Mask = NewImage(FWidth, FHeight);
        for (int Row0 = 0; Row0 < FHeight; ++Row0) {
            const uint32_t* In = Row(*Image, Row0);
            uint32_t* Out = Row(*Mask, Row0);
            // Any alpha above 0 counts as part of the image, so soft edges become solid black in
            // the mask.
            for (int Col = 0; Col < FWidth; ++Col) Out[Col] = Channel(In[Col], 24) ? 0xFF000000u : 0xFFFFFFFFu;
        }
        Canvas->Draw(X, Y, Mask.get());
        return;
    }
    if (FBkColor != clNone && ADrawingStyle != dsTransparent) {
        Canvas->Brush()->SetColor(FBkColor);
        Canvas->FillRect(Bounds(X, Y, FWidth, FHeight));
    }
    // Disabled wins over the drawing style: a disabled image is greyed even when selected or
    // focused.
    if (!Enabled) {
        Canvas->Draw(X, Y, Greyed(*Image).get());
        return;
    }
    const TColor Blend = FBlendColor == clNone ? clHighlight : FBlendColor;
    // Selection mixes in about half of the blend colour, focus about a quarter. Greyed and tinted
    // images are made from the ordinary image; only plain drawing looks for a fine variant.
    if (ADrawingStyle == dsSelected) Canvas->Draw(X, Y, Blended(*Image, Blend, 128).get());
    else if (ADrawingStyle == dsFocus) Canvas->Draw(X, Y, Blended(*Image, Blend, 64).get());
    else if (TBitmap* Fine = Canvas->DevicePixelRatio() > 1 ? FineVariant(Image, Canvas->DevicePixelRatio()) : nullptr)
        Canvas->Draw(X, Y, Fine);
    else Canvas->Draw(X, Y, Image);
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
    if (!Image || Index < 0 || Index >= Count()) return false;
    Image->SetSize(FWidth, FHeight);
    // A 32-bit target receives a copy of the image with its transparency. Other formats get the
    // image painted over the background colour, or over the bitmap's present content when FBkColor
    // is clNone.
    if (Image->PixelFormat() == pf32bit) return GetImage(Index, Image);
    if (FBkColor != clNone) {
        Image->Canvas()->Brush()->SetColor(FBkColor);
        Image->Canvas()->FillRect(Bounds(0, 0, FWidth, FHeight));
    }
    Image->Canvas()->Draw(0, 0, FImages[static_cast<size_t>(Index)].get());
    return true;
}

bool TCustomImageList::GetImage(int Index, TBitmap* Image) {
    if (!Image || Index < 0 || Index >= Count()) return false;
    Image->Assign(FImages[static_cast<size_t>(Index)].get());
    return true;
}

bool TCustomImageList::GetIcon(int Index, TIcon* Image) {
    if (!Image || Index < 0 || Index >= Count()) return false;
    // The icon is built from the ordinary image; fine variants play no part.
    Image->SetHandle(CreateIconFromBitmap(FImages[static_cast<size_t>(Index)].get()));
    return true;
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value || std::find(FLinks.begin(), FLinks.end(), Value) != FLinks.end()) return;
    // A link belongs to one list at a time. It must leave the old list before the new sender is
    // set, because UnRegisterChanges clears the sender.
    if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
    Value->SetSender(this);
    FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    auto It = std::find(FLinks.begin(), FLinks.end(), Value);
    // A link that is not in this list is left alone, so its tie to another list survives.
    if (It == FLinks.end()) return;
    FLinks.erase(It);
    Value->SetSender(nullptr);
}

void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
    // Only the end of the outermost bracket notifies, once, and only if something changed
    // meanwhile. A surplus EndUpdate is ignored and cannot take the count below zero.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::Change() {
    if (FUpdateCount > 0) {
        FChanged = true;
        return;
    }
    // Cleared before any handler runs, so a change made by a handler within its own update bracket
    // is recorded afresh.
    FChanged = false;
    // A link's handler may unregister links: walk a copy.
    std::vector<TChangeLink*> Links = FLinks;
    // Each link is looked up again before its call, comparing addresses only, so one that an
    // earlier handler unregistered or destroyed is skipped. Links registered during the walk wait
    // for the next change.
    for (TChangeLink* Link : Links)
        if (std::find(FLinks.begin(), FLinks.end(), Link) != FLinks.end()) Link->Change();
    if (FOnChange) FOnChange(this);
}

} // namespace vcl
