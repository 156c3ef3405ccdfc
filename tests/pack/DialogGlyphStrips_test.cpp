// The buttons' glyph strips: one list shared by the buttons of a kind, drawing what a
// list cut with every variant draws at any ratio, and never handing out art that is
// no longer the registered strip.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "System.Resources.h"
#include "Vcl.Forms.h"
#include "Vcl.ImgList.h"
#include "Vexa.Dialogs.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

// The cells of Images drawn side by side on a bitmap at Ratio over a grey.
std::unique_ptr<TBitmap> Drawn(TCustomImageList* Images, double Ratio) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetDevicePixelRatio(Ratio);
    Bitmap->SetSize(Images->Width() * Images->Count(), Images->Height());
    Bitmap->Canvas()->Brush()->SetColor(TColor(0xF0F0F0));
    Bitmap->Canvas()->FillRect(TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
    for (int I = 0; I < Images->Count(); ++I) Images->Draw(Bitmap->Canvas(), I * Images->Width(), 0, I);
    return Bitmap;
}

bool SameDevicePixels(TBitmap& A, TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.DevicePixelRatio() != B.DevicePixelRatio())
        return false;
    const int Rows = int(A.Height() * A.DevicePixelRatio());
    const size_t Bytes = size_t(A.Width() * A.DevicePixelRatio()) * 4;
    for (int Y = 0; Y < Rows; ++Y)
        if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), Bytes) != 0) return false;
    return true;
}

// The strip cut the plain way, every variant at once.
std::unique_ptr<TImageList> CutEagerly(const String& Name, int Size) {
    auto Images = std::make_unique<TImageList>(Size, Size);
    TBitmap Strip;
    Strip.LoadFromResourceName(HInstance, Name);
    Images->AddMasked(&Strip, clNone);
    Strip.LoadFromResourceName(HInstance, Name + "_2X");
    Images->AddFineVariants(0, &Strip, 2.0);
    Strip.LoadFromResourceName(HInstance, Name + "_3X");
    Images->AddFineVariants(0, &Strip, 3.0);
    return Images;
}

} // namespace

TEST(DialogGlyphStrips, ButtonsOfAKindShareOneListWhileAlive) {
    TForm Form(nullptr);
    auto* First = new TVexaCommandLinkButton(&Form);
    auto* Second = new TVexaCommandLinkButton(&Form);
    auto* Expand = new TVexaCollapseButton(&Form);
    EXPECT_EQ(First->Images(), Second->Images());
    EXPECT_NE(First->Images(), Expand->Images());
    delete First;
    EXPECT_EQ(Second->Images()->Count(), 4);
    delete Second;
    auto* Later = new TVexaCommandLinkButton(&Form);
    EXPECT_EQ(Later->Images()->Count(), 4);
}

// Variants are cut when a dense canvas first needs them, so the order of the ratios a
// list meets must not matter.
TEST(DialogGlyphStrips, DrawWhatAFullyCutListDrawsInAnyOrderOfRatios) {
    struct Case {
        const char* Name;
        int Size;
    };
    for (const Case& C : {Case{"KORVOBMPCL_ARROWS", 16}, Case{"KORVOBMPCOL_BUTTON", 19}}) {
        RegisterDialogGlyphs();
        const std::unique_ptr<TImageList> Expected = CutEagerly(C.Name, C.Size);
        for (const std::vector<double>& Order : {std::vector<double>{1, 2, 1.5, 3}, std::vector<double>{2, 1, 3}}) {
            std::shared_ptr<TDialogGlyphStrip> Strip = std::make_shared<TDialogGlyphStrip>(C.Name, C.Size);
            for (double Ratio : Order) {
                SCOPED_TRACE(testing::Message() << C.Name << " at " << Ratio);
                const auto Want = Drawn(Expected.get(), Ratio);
                const auto Got = Drawn(Strip->ForRatio(Ratio), Ratio);
                EXPECT_TRUE(SameDevicePixels(*Want, *Got));
            }
        }
    }
}

TEST(DialogGlyphStrips, NewArtUnderTheNameReachesNewButtonsOnly) {
    RegisterDialogGlyphs();
    const std::vector<uint8_t> Original = *FindResource(HInstance, "KORVOBMPCL_ARROWS", RT_BITMAP);
    TForm Form(nullptr);
    auto* Old = new TVexaCommandLinkButton(&Form);
    const auto OldArt = Drawn(Old->Images(), 1);

    TBitmap Red(64, 16);
    Red.Canvas()->Brush()->SetColor(clRed);
    Red.Canvas()->FillRect(TRect(0, 0, 64, 16));
    RegisterBitmapResource(HInstance, "KORVOBMPCL_ARROWS", &Red);
    auto* New = new TVexaCommandLinkButton(&Form);
    EXPECT_NE(New->Images(), Old->Images());
    EXPECT_EQ(Drawn(New->Images(), 1)->Canvas()->Pixels(8, 8), clRed);
    EXPECT_TRUE(SameDevicePixels(*Drawn(Old->Images(), 1), *OldArt));

    RegisterResource(HInstance, "KORVOBMPCL_ARROWS", RT_BITMAP, Original);
    auto* Restored = new TVexaCommandLinkButton(&Form);
    EXPECT_TRUE(SameDevicePixels(*Drawn(Restored->Images(), 1), *OldArt));
}

TEST(DialogGlyphStrips, AListChangedThroughAButtonIsNotSharedAgain) {
    TForm Form(nullptr);
    auto* Changed = new TVexaCollapseButton(&Form);
    Changed->Images()->Delete(0);
    auto* Later = new TVexaCollapseButton(&Form);
    EXPECT_EQ(Later->Images()->Count(), 6);
    EXPECT_EQ(Changed->Images()->Count(), 5);
}
