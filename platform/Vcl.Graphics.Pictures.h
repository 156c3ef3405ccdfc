// PNG images, icons and pictures, icon handles, stock icons and icon resources.
// Part of the Vcl.Graphics unit; include Vcl.Graphics.h.
#pragma once

#include "Vcl.Graphics.h"

namespace vcl {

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
