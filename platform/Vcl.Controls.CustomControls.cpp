// The control kinds between TControl and the concrete controls: TGraphicControl (painted
// by its parent), TCustomControl (own canvas and Paint) and TScrollingWinControl.
#include "Vcl.Controls.h"

#include <algorithm>
#include <cstring>

#include "Vcl.Forms.h"
#include "Vcl.Menus.h"

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) { WMPaint(Message); return; }
    TControl::Dispatch(Message);
}

// The parent hands its surface's device context in WParam, with the origin already
// moved to this control's top-left corner and the clip set to its rectangle.
void TGraphicControl::WMPaint(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC || Width() <= 0 || Height() <= 0) return;
    TCanvasPaintScope Bound(FCanvas.get(), DC, Font());
    Paint();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
    TCanvasPaintScope Bound(FCanvas.get(), DC, Font());
    Paint();
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
    // Children stay where they are placed: the containers here do not scroll.
}

} // namespace vcl
