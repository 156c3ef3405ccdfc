// Graphics: the graphic base, bitmaps, PNG images, icons and pictures, icon
// handles, stock icons and icon resources.
// Part of the Vcl.Graphics unit; include Vcl.Graphics.h.
#pragma once

#include "Vcl.Graphics.h"

namespace vcl {

// ---------------------------------------------------------------------------
// Graphics
// ---------------------------------------------------------------------------

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

class TGraphic : public TPersistent {
public:
    VCL_CLASS(TGraphic, TPersistent)
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void SetHeight(int Value) = 0;
    virtual void SetSize(int AWidth, int AHeight);
    virtual bool Empty() const = 0;
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value);

    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName);
    virtual void LoadFromStream(TStream* Stream) = 0;
    virtual void SaveToStream(TStream* Stream) = 0;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    // Paints the graphic into Rect (stretched to it).
    virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
    // A new, empty graphic of the same class.
    virtual TGraphic* NewInstance() const = 0;

protected:
    virtual void Changed(TObject* Sender);
    // Where SaveToFile writes this class's own format; by extension for bitmaps.
    virtual void SaveToFileAs(const String& FileName);

private:
    bool FTransparent = false;
    bool FModified = false;
    TNotifyEvent FOnChange;
};

enum TPixelFormat : uint8_t {
    pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom
};
enum TTransparentMode : uint8_t { tmAuto, tmFixed };
enum TAlphaFormat : uint8_t { afIgnored, afDefined, afPremultiplied };

// A bitmap: 32-bit pixels in memory (bytes B, G, R, A per pixel, premultiplied alpha),
// a canvas of its own, and the platform's transparency rules. Opaque by default:
// every new or enlarged area is white.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int AWidth, int AHeight);
    ~TBitmap() override;
    VCL_CLASS(TBitmap, TGraphic)
    void Assign(TPersistent* Source) override;

    int Width() const override;
    int Height() const override;
    void SetWidth(int Value) override { SetSize(Value, Height()); }
    void SetHeight(int Value) override { SetSize(Width(), Value); }
    void SetSize(int AWidth, int AHeight) override;
    bool Empty() const override { return Width() == 0 || Height() == 0; }
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat Value) { FAlphaFormat = Value; }

    TCanvas* Canvas();
    HBITMAP Handle() const { return FHandle; }
    // Device pixels per logical pixel (1 unless set; a loaded image is 1). A bitmap
    // used as a double buffer takes its target canvas's ratio: it is then painted,
    // measured and drawn in logical pixels, with ratio x ratio pixels behind each.
    // Setting it keeps the picture (resampled) and the logical size.
    double DevicePixelRatio() const;
    void SetDevicePixelRatio(double Value);
    // Row Row of the pixels (Width() 32-bit values B, G, R, A at ratio 1; at another
    // ratio the device pixels: ceil(Width() * ratio) per row, ceil(Height() * ratio)
    // rows). Do not keep the pointer across SetSize.
    void* ScanLine(int Row);
    // Pixel values as TColor ($00BBGGRR), without going through the canvas.
    TColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Value);

    // The transparent colour: with tmAuto the colour of the bottom-left pixel.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    // Loads the bitmap resource Name of Instance (RT_BITMAP, or an image of any
    // format registered under that name); EResNotFound when it is missing.
    void LoadFromResourceName(HINSTANCE Instance, const String& Name);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);
    // BMP, PNG, JPEG or GIF content, recognised by its first bytes.
    void LoadFromStream(TStream* Stream) override;
    // BMP, or PNG when the bitmap was told so by SaveToFile(".png").
    void SaveToStream(TStream* Stream) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    TGraphic* NewInstance() const override { return new TBitmap; }
    void Dormant() {}
    void FreeImage() {}

    // Backend access: the bitmap's image object.
    HBITMAP ReleaseHandle();

protected:
    void SaveToFileAs(const String& FileName) override;

private:
    void SaveEncoded(TStream* Stream, const char* Format);
    void PixelsLoaded();
    void FreeCanvas();

    HBITMAP FHandle = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
    HDC FCanvasDC = nullptr;
    TPixelFormat FPixelFormat = pfDevice;
    TAlphaFormat FAlphaFormat = afIgnored;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
    double FEmptyRatio = 1.0;
    friend class TPngImage;
};

// A PNG image (the platform's Vcl.Imaging.pngimage): a bitmap with alpha that
// loads and saves PNG.
class TPngImage : public TBitmap {
public:
    TPngImage() { SetPixelFormat(pf32bit); SetAlphaFormat(afDefined); }
    VCL_CLASS(TPngImage, TBitmap)
    void SaveToStream(TStream* Stream) override;
    TGraphic* NewInstance() const override { return new TPngImage; }
};

// An icon: a handle from the icon table (HICON values can be passed around, copied
// and destroyed like the platform's). TIcon owns its handle.
class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;
    VCL_CLASS(TIcon, TGraphic)
    void Assign(TPersistent* Source) override;   // copies the icon (a new handle)

    HICON Handle() const { return FHandle; }
    void SetHandle(HICON Value);                 // takes ownership of Value
    HICON ReleaseHandle();                       // hands the handle over, keeps nothing
    bool HandleAllocated() const { return FHandle != nullptr; }

    int Width() const override;
    int Height() const override;
    void SetWidth(int Value) override { FRequestedWidth = Value; }
    void SetHeight(int Value) override { FRequestedHeight = Value; }
    bool Empty() const override { return FHandle == nullptr; }
    bool Transparent() const override { return true; }

    // .ico content (the image closest to the requested size, else the largest), or
    // any image format the bitmap reads.
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;   // writes a one-image .ico (PNG inside)
    void LoadFromResourceName(HINSTANCE Instance, const String& Name);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    TGraphic* NewInstance() const override { return new TIcon; }

private:
    void ReplaceHandle(HICON Value);
    HICON FHandle = nullptr;
    int FRequestedWidth = 0;
    int FRequestedHeight = 0;
};

// A picture holds one graphic of any class (bitmap, PNG image, icon).
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    VCL_CLASS(TPicture, TPersistent)
    void Assign(TPersistent* Source) override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* Value);            // stores a copy; nullptr clears
    // The graphic as a bitmap; a graphic of another class is replaced by an empty
    // bitmap (the platform's rule).
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
    TIcon* Icon();
    void SetIcon(TIcon* Value) { SetGraphic(Value); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Recognises PNG, BMP, ICO, JPEG and GIF by their content; anything else raises
    // EInvalidGraphic and leaves the picture as it was.
    void LoadFromFile(const String& FileName);
    void LoadFromStream(TStream* Stream);
    void SaveToFile(const String& FileName);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
    void TakeGraphic(std::unique_ptr<TGraphic> Value);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------------------
// Icons by handle, stock icons, icon resources
// ---------------------------------------------------------------------------

// A new handle with a copy of the icon; 0 for an unknown handle.
HICON CopyIcon(HICON Icon);
bool DestroyIcon(HICON Icon);
// Icon handles still alive (tests check that nothing leaks).
int IconHandleCount();
// A copy of Image (an HICON or HBITMAP, by Type) scaled to Width x Height (0 keeps
// that dimension). LR_COPYDELETEORG destroys the original.
HANDLE CopyImage(HANDLE Image, UINT Type, int Width, int Height, UINT Flags);
bool DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT StepIfAniCur,
                void* FlickerFreeBrush, UINT Flags);
bool DrawIcon(HDC DC, int X, int Y, HICON Icon);
bool GetIconSize(HICON Icon, TSize& Size);
// Icon handle of an image (32-bit with alpha); the caller owns it.
HICON CreateIconFromBitmap(TBitmap* Image);
// Copies the icon's pixels into Image (resized to the icon).
bool GetIconBitmap(HICON Icon, TBitmap* Image);

enum TStockIcon : uint8_t { siApplication, siWarning, siError, siInformation, siQuestion, siShield };
// A new icon handle with the stock icon drawn at Size x Size (Size 1..256).
HICON LoadStockIcon(TStockIcon Kind, int Size);
// The system's icon (IDI_*) at the large icon size (32 at 96 ppi); the icon is
// shared like the platform's: destroying it is allowed and harmless.
HICON LoadIcon(HINSTANCE Instance, int IconName);
// An icon resource of a module at Width x Height (0 = the module's own size).
// The module "user32" holds 100 application, 101 warning, 102 question, 103 error,
// 104 information, 105 application and 106 shield, drawn at the size asked for.
HICON LoadIconResource(HINSTANCE Module, int ID, int Width, int Height);
HICON LoadIconResource(HINSTANCE Module, const String& Name, int Width, int Height);
HANDLE LoadImage(HINSTANCE Module, int ID, UINT Type, int Width, int Height, UINT Flags);
// The large/small icon sizes of the screen (32/16 at 96 ppi).
int GetSystemIconSize(bool Small);
// The handle of the module that holds the system's icons ("user32", "user32.dll").
HINSTANCE User32Module();
// Module handle by name: "user32"/"user32.dll" (any case) is User32Module(); an empty
// name is the program (HInstance); any other name answers 0.
HINSTANCE GetModuleHandle(const String& ModuleName);

// Registers Bitmap (encoded as PNG) as the bitmap resource Name of Module, so that
// LoadFromResourceName and "res:" sources find it.
void RegisterBitmapResource(HINSTANCE Module, const String& Name, TBitmap* Bitmap);

} // namespace vcl
