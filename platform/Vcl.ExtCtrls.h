// The platform's Vcl.ExtCtrls unit: panels, images, bevels and timers.
#pragma once

#include <memory>

#include "System.Classes.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EOutOfResources, Exception)

// ---- TPanel ------------------------------------------------------------------------

// A container that paints its bevels, its background and (optionally) its caption.
// Descendants override Paint for a look of their own.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    VCL_CLASS(TCustomPanel, TCustomControl)

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }
    // The client area for the children: inside the border width and the bevels.
    void AdjustClientRect(TRect& Rect) const override;

    // The colour the background is filled with (the style's panel colour when styled).
    TColor BackgroundColor() const;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
    // Draws Width frames of one pixel, top-left in TopColor, bottom-right in
    // BottomColor, each inside the last; Rect ends up inside them.
    static void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

private:
    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    bool FShowCaption = true;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
    VCL_CLASS(TPanel, TCustomPanel)
};

// ---- TImage ------------------------------------------------------------------------

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    VCL_CLASS(TImage, TGraphicControl)

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    void SetAutoSize(bool Value) override;
    // Where the picture is drawn inside the client area.
    TRect DestRect() const;

protected:
    void Paint() override;
    void PictureChanged();

private:
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
};

// ---- TBevel ------------------------------------------------------------------------

VCL_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer);
VCL_ENUM(TBevelStyle, bsLowered, bsRaised);

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    VCL_CLASS(TBevel, TGraphicControl)
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ---- TTimer ------------------------------------------------------------------------

// Fires OnTimer every Interval milliseconds on the UI loop while Enabled (and while
// a handler is assigned). An exception from the handler goes to the application.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    VCL_CLASS(TTimer, TComponent)

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);
    // True while the platform timer runs.
    bool Running() const { return FRunning; }

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& Message);
    bool FEnabled = true;
    Cardinal FInterval = 1000;
    HWND FWindowHandle = nullptr;
    bool FRunning = false;
    TNotifyEvent FOnTimer;
};

// Registers the unit's published classes with the class registry (the platform's
// start, RegisterPlatformClasses, calls it).
void RegisterExtControls();

} // namespace vcl
