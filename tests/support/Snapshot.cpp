/*
 * Draws controls into off-screen bitmaps and turns the result into PNG files or lists of device
 * pixels that tests can compare. RenderControl is the common step: RenderPicture copies the rows
 * it produced, and SaveSnapshot uses it for controls other than forms, which get a drawn frame
 * instead. Bitmap sizes are logical while scan lines hold device pixels, so the ratio is set on a
 * bitmap before it is sized and drawn. LayoutOf only reads bounds and draws nothing.
 */
#include "Snapshot.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "Vcl.Forms.h"

namespace vexa_test {

using namespace vcl;

void RenderControl(TControl* Control, TBitmap& Bitmap) {
    Bitmap.SetSize(Control->Width(), Control->Height());
    if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
        Win->PaintTo(Bitmap.Canvas(), 0, 0);
        return;
    }
    // A graphic control is cut out of its parent's picture.
    TWinControl* Parent = Control->Parent();
    // Without a parent there is no picture to cut from; Bitmap is left sized but undrawn.
    if (!Parent) return;
    TBitmap Whole;
    // Both bitmaps need the same ratio, or the copy would be scaled and lose its device pixels.
    Whole.SetDevicePixelRatio(Bitmap.DevicePixelRatio());
    Whole.SetSize(Parent->Width(), Parent->Height());
    Parent->PaintTo(Whole.Canvas(), 0, 0);
    const TRect Insets = Parent->NonClientInsets();
    TRect Source = Control->BoundsRect();
    // Bounds count from the parent's client area, the picture from its outer edge. With insets of
    // 2, a control at (10, 5) is cut out from (12, 7).
    Source.Offset(Insets.Left, Insets.Top);
    Bitmap.Canvas()->CopyRect(Rect(0, 0, Control->Width(), Control->Height()), Whole.Canvas(), Source);
}

namespace {

double ScreenRatio() { return Screen ? Screen->PrimaryMonitor()->DevicePixelRatio() : 1.0; }

// The nominal frame of a form: a thin border and a caption bar with the title.
void PaintFrame(TCustomForm* Form, TCanvas* Canvas) {
    const TFormFrame F = FormFrame(Form->BorderStyle());
    const int W = Form->Width(), H = Form->Height();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(static_cast<TColor>(0xFFFFFF));
    Canvas->FillRect(Rect(0, 0, W, H));
    Canvas->Brush()->SetColor(static_cast<TColor>(0x707070));
    Canvas->FrameRect(Rect(0, 0, W, H));
    // A top no thicker than the side border means there is no caption bar, so only the border is
    // drawn.
    if (F.Top <= F.Left) return;
    Canvas->Font()->SetName("Segoe UI");
    Canvas->Font()->SetHeight(-12);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsClear);
    // The 40 units kept free on the right hold the closing cross, which is centred 14 units from
    // the inner edge.
    TRect Title = Rect(F.Left + 6, 1, W - F.Right - 40, F.Top - 1);
    Canvas->DrawText(Form->Caption(), Title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (Form->BorderIcons().Contains(biSystemMenu)) {
        Canvas->Pen()->SetColor(static_cast<TColor>(0x404040));
        const int CX = W - F.Right - 14, CY = F.Top / 2;
        // LineTo leaves out its end point, hence 5 on the far side to match the 4 on the near one.
        Canvas->MoveTo(CX - 4, CY - 4); Canvas->LineTo(CX + 5, CY + 5);
        Canvas->MoveTo(CX + 4, CY - 4); Canvas->LineTo(CX - 5, CY + 5);
    }
}

} // namespace

String SaveSnapshot(TControl* Control, const String& Name, double Ratio) {
    std::filesystem::create_directories(VEXA_SCREENS_DIR);
    const String Path = String(VEXA_SCREENS_DIR) + "/" + Name + ".png";
    TBitmap Bitmap;
    Bitmap.SetDevicePixelRatio(Ratio > 0 ? Ratio : ScreenRatio());
    if (auto* Form = dynamic_cast<TCustomForm*>(Control)) {
        const TFormFrame F = FormFrame(Form->BorderStyle());
        Bitmap.SetSize(Form->Width(), Form->Height());
        // Comes before the form's own painting, because it fills the whole bitmap with white.
        PaintFrame(Form, Bitmap.Canvas());
        Form->PaintTo(Bitmap.Canvas(), F.Left, F.Top);
    } else {
        RenderControl(Control, Bitmap);
    }
    Bitmap.SaveToFile(Path);
    return Path;
}

namespace {
// A control is listed ahead of its children, in Controls order, so two layouts can be compared
// entry by entry.
void CollectLayout(TWinControl* Parent, std::vector<PlacedControl>& Out) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* C = Parent->Controls(I);
        Out.push_back({C->ClassName() + ":" + C->Name(), C->BoundsRect()});
        if (auto* W = dynamic_cast<TWinControl*>(C)) CollectLayout(W, Out);
    }
}
} // namespace

std::vector<uint32_t> DevicePicture::Of(const TRect& R) const {
    std::vector<uint32_t> Out;
    // Scales R to device pixels and clips it: at ratio 2, left 10 and right 20 give columns 20 to
    // 39. A rectangle outside the picture gives an empty list.
    for (int Y = std::max(0, R.Top * Ratio); Y < std::min(Height, R.Bottom * Ratio); ++Y)
        for (int X = std::max(0, R.Left * Ratio); X < std::min(Width, R.Right * Ratio); ++X)
            Out.push_back(Pixels[size_t(Y * Width + X)]);
    return Out;
}

DevicePicture RenderPicture(TControl* Control, int Ratio) {
    TBitmap B;
    B.SetDevicePixelRatio(Ratio);
    RenderControl(Control, B);
    DevicePicture P{Ratio, B.Width() * Ratio, B.Height() * Ratio, {}};
    for (int Y = 0; Y < P.Height; ++Y) {
        const auto* Row = static_cast<const uint32_t*>(B.ScanLine(Y));
        P.Pixels.insert(P.Pixels.end(), Row, Row + P.Width);
    }
    return P;
}

std::vector<PlacedControl> LayoutOf(TWinControl* Parent) {
    std::vector<PlacedControl> Out;
    CollectLayout(Parent, Out);
    return Out;
}

int SplitBlocks(TBitmap& Bitmap) {
    int Split = 0;
    const int W = Bitmap.Width() * 2, H = Bitmap.Height() * 2;
    for (int Y = 0; Y + 1 < H; Y += 2) {
        const auto* Row = static_cast<const uint32_t*>(Bitmap.ScanLine(Y));
        const auto* Next = static_cast<const uint32_t*>(Bitmap.ScanLine(Y + 1));
        // Each block is compared with its top left pixel and counted once. A vertical edge between
        // columns 3 and 4 falls between blocks and is not counted; one between 4 and 5 is.
        for (int X = 0; X + 1 < W; X += 2)
            if (Row[X + 1] != Row[X] || Next[X] != Row[X] || Next[X + 1] != Row[X]) ++Split;
    }
    return Split;
}

} // namespace vexa_test
