// The platform's Vcl.ImgList unit: image lists and their change links.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "System.Classes.h"
#include "Vcl.Graphics.h"

namespace vcl {

class TCustomImageList;

// A registration with an image list: OnChange fires whenever the list changes.
// A link unregisters itself when it is destroyed; a list clears the links' Sender
// when it is destroyed first.
class TChangeLink : public TObject {
public:
    TChangeLink() = default;
    ~TChangeLink() override;
    VCL_CLASS(TChangeLink, TObject)
    TCustomImageList* Sender() const { return FSender; }
    void SetSender(TCustomImageList* Value) { FSender = Value; }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    virtual void Change();

private:
    TCustomImageList* FSender = nullptr;
    TNotifyEvent FOnChange;
};

enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType : uint8_t { itImage, itMask };
enum TColorDepth : uint8_t { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };

// Images of one size, each kept with its transparency (32-bit with alpha).
class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(int AWidth, int AHeight);
    ~TCustomImageList() override;
    VCL_CLASS(TCustomImageList, TComponent)
    void Assign(TPersistent* Source) override;

    int Width() const { return FWidth; }
    void SetWidth(int Value);      // a new size clears the list
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    void SetSize(int AWidth, int AHeight);
    int Count() const { return static_cast<int>(FImages.size()); }
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value) { FBlendColor = Value; }
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType Value) { FImageType = Value; }
    TColorDepth ColorDepth() const { return FColorDepth; }
    void SetColorDepth(TColorDepth Value) { FColorDepth = Value; }
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value) { FMasked = Value; }

    // Adds Image, split into Width-wide images when it is wider; Mask (may be null)
    // marks transparent pixels in white (non-black). Answers the first new index.
    int Add(TBitmap* Image, TBitmap* Mask);
    // Adds Image with every pixel of MaskColor transparent; clNone: no transparent
    // colour (the image's own alpha stays); clDefault: the bottom-left pixel's colour.
    int AddMasked(TBitmap* Image, TColor MaskColor);
    int AddIcon(TIcon* Image);
    // Gives images First, First + 1, … a finer variant for high-density screens:
    // Strip holds them drawn at Ratio device pixels per logical pixel (cells
    // Width() * Ratio pixels wide), its alpha kept. An image may have variants at
    // several ratios (a new one at a ratio it has replaces it). On a canvas whose
    // ratio is above 1 the image is drawn from the coarsest variant at least as fine
    // as the canvas, or from the finest there is.
    void AddFineVariants(int First, TBitmap* Strip, double Ratio);
    void Insert(int Index, TBitmap* Image, TBitmap* Mask);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void Delete(int Index);
    void Clear();
    void Move(int CurIndex, int NewIndex);

    // Draws image Index at (X, Y); disabled images are drawn greyed. An index out of
    // range draws nothing.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
    void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
              TImageType AImageType, bool Enabled = true);
    // Copies image Index into Image (resized to the list's size); transparent pixels
    // take BkColor, or white when BkColor is clNone. False for an index out of range.
    bool GetBitmap(int Index, TBitmap* Image);
    // The image with its transparency as a 32-bit bitmap.
    bool GetImage(int Index, TBitmap* Image);
    bool GetIcon(int Index, TIcon* Image);

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);
    void BeginUpdate();
    void EndUpdate();
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Change();

private:
    // An empty IsTransparent keeps every pixel.
    int AddImages(TBitmap* Image, const std::function<bool(int X, int Y)>& IsTransparent);
    std::unique_ptr<TBitmap> CutImage(const std::vector<const uint32_t*>& SourceRows, int SourceWidth, int Left,
                                      const std::function<bool(int X, int Y)>& IsTransparent) const;

    int FWidth = 16;
    int FHeight = 16;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
    TColorDepth FColorDepth = cdDeviceDependent;
    bool FMasked = true;
    int FUpdateCount = 0;
    bool FChanged = false;
    std::vector<std::unique_ptr<TBitmap>> FImages;
    // Finer variants, by the image they refine (which keeps its place when moved),
    // coarsest first.
    std::unordered_map<const TBitmap*, std::vector<std::unique_ptr<TBitmap>>> FFine;
    TBitmap* FineVariant(const TBitmap* Image, double Ratio) const;
    std::vector<TChangeLink*> FLinks;
    TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
    VCL_CLASS(TImageList, TCustomImageList)
};

} // namespace vcl
