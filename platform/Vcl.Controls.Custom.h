// The bases of windowless, custom-drawn and scrolling controls.
// Part of the Vcl.Controls unit; include Vcl.Controls.h.
#pragma once

#include "Vcl.Controls.h"

namespace vcl {

// A control without a window, painted by its parent.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    VCL_CLASS(TGraphicControl, TControl)
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    virtual void WMPaint(TMessage& Message);
    void Dispatch(TMessage& Message) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A windowed control with its own canvas and Paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    VCL_CLASS(TCustomControl, TWinControl)
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A windowed container with scroll ranges (frames and forms descend from it).
class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    VCL_CLASS(TScrollingWinControl, TWinControl)
    // Scrolls so that AControl is in view.
    void ScrollInView(TControl* AControl);
};

} // namespace vcl
