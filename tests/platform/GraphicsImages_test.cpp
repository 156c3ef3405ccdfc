// Bitmaps, pictures, icons and their handles, stock icons, resources and image lists;
// and a contact sheet of what graphics draws, written under build/screens/.
#include <cstdio>
#include <filesystem>

#include "GraphicsTestSupport.h"
#include "System.Resources.h"
#include "Vcl.ImgList.h"

using namespace vcl;
using graphics_test::GraphicsTest;
using graphics_test::InkBounds;
using graphics_test::WhiteBitmap;

namespace {

// Checks bitmaps, pictures, icons, resources and image lists by building small images in code,
// passing them through files, streams, handles or registered resources, and comparing the pixels
// that come out. The helpers fill areas with one colour, assemble an .ico file byte by byte, write
// raw bytes to the temporary directory and read single pixels of an icon. An icon handle has one
// owner, either the test that loaded it or the TIcon it was given to, and one test compares the
// number of live handles before and after. The last test mainly gathers many drawing calls on one
// sheet for a person to look at.
std::string TempPath(const std::string& Name) {
    return (std::filesystem::temp_directory_path() / ("vexa_graphics_" + Name)).string();
}

// Draws through the canvas and leaves its brush solid in this colour, so a later call that uses
// the brush sees it. PNG images can be passed too.
void Fill(TBitmap& Bitmap, const TRect& R, TColor Color) {
    Bitmap.Canvas()->Brush()->SetColor(Color);
    Bitmap.Canvas()->FillRect(R);
}

// A little .ico file with a 16x16 32-bit DIB image and a 32x32 PNG image.
std::vector<uint8_t> MakeIcoFile() {
    // The image is a 40-byte header, 16 * 16 * 4 = 1024 bytes of colour and a one-bit mask whose
    // rows are padded to 4 bytes, 16 * 4 = 64 bytes: 1128 in all.
    std::vector<uint8_t> Dib(40 + 16 * 16 * 4 + 16 * 4, 0);
    // Writes the value with its lowest byte first, whatever the machine's own order: 1128 is 0x468
    // and becomes 68 04 00 00.
    auto Put32 = [](std::vector<uint8_t>& V, size_t At, uint32_t X) {
        for (int I = 0; I < 4; ++I) V[At + I] = static_cast<uint8_t>(X >> (8 * I));
    };
    Put32(Dib, 0, 40);
    Put32(Dib, 4, 16);
    // An icon's DIB header counts the colour rows and the mask rows together, so 16 rows are given
    // as 32.
    Put32(Dib, 8, 32);
    Dib[12] = 1;
    Dib[14] = 32;
    for (size_t P = 0; P < 256; ++P) {   // opaque red, bottom-up rows
        // Pixels are stored as blue, green, red, alpha, so bytes 2 and 3 make opaque red. The mask
        // behind them stays zero, which also means opaque.
        Dib[40 + P * 4 + 2] = 0xFF;
        Dib[40 + P * 4 + 3] = 0xFF;
    }
    TPngImage Png;
    Png.SetSize(32, 32);
    Fill(Png, TRect(0, 0, 32, 32), clBlue);
    TMemoryStream PngStream;
    Png.SaveToStream(&PngStream);
    std::vector<uint8_t> PngBytes(static_cast<size_t>(PngStream.Size()));
    // Saving leaves the stream at its end, so it has to go back to the start before the bytes can
    // be read.
    PngStream.SetPosition(0);
    PngStream.ReadBuffer(PngBytes.data(), PngStream.Size());

    // A 6-byte header and two directory entries of 16 bytes each make 38 bytes, after which the
    // image data begins.
    std::vector<uint8_t> Ico(6 + 2 * 16, 0);
    // Type 1 marks an icon file, and the 2 below is the number of images.
    Ico[2] = 1;
    Ico[4] = 2;
    // Fills in one directory entry: width, height, colour planes, bits per pixel, then the length
    // of the image data and its offset from the start of the file.
    auto Entry = [&](size_t At, int Size, size_t Bytes, size_t Offset) {
        Ico[At] = static_cast<uint8_t>(Size);
        Ico[At + 1] = static_cast<uint8_t>(Size);
        Ico[At + 4] = 1;
        Ico[At + 6] = 32;
        Put32(Ico, At + 8, static_cast<uint32_t>(Bytes));
        Put32(Ico, At + 12, static_cast<uint32_t>(Offset));
    };
    // Both entries are written before the images are appended, while Ico.size() is still 38. The
    // DIB therefore starts at 38 and the PNG at 38 + 1128 = 1166.
    Entry(6, 16, Dib.size(), Ico.size());
    Entry(22, 32, PngBytes.size(), Ico.size() + Dib.size());
    Ico.insert(Ico.end(), Dib.begin(), Dib.end());
    Ico.insert(Ico.end(), PngBytes.begin(), PngBytes.end());
    return Ico;
}

// It returns void because ASSERT_NE needs that. A failure ends only this helper, and the calling
// test goes on.
void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
    FILE* F = std::fopen(Path.c_str(), "wb");
    ASSERT_NE(F, nullptr);
    std::fwrite(Bytes.data(), 1, Bytes.size(), F);
    std::fclose(F);
}

// Reads the pixel from a bitmap filled from the icon. The handle is not destroyed, so the caller
// still owns it.
TColor IconPixel(HICON Icon, int X, int Y) {
    TBitmap Bitmap;
    GetIconBitmap(Icon, &Bitmap);
    return Bitmap.GetPixel(X, Y);
}

} // namespace

// ---------------------------------------------------------------------------
// Bitmaps and pictures
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, BitmapResizeKeepsPixelsAndScanLinesAreBGRA) {
    TBitmap Bitmap(4, 4);
    EXPECT_EQ(Bitmap.GetPixel(0, 0), clWhite);
    Bitmap.Canvas()->Pixels(1, 1);
    Bitmap.Canvas()->SetPixels(1, 1, RGB(10, 20, 30));
    // Growing keeps the old pixels at the top left and fills the new area with white.
    Bitmap.SetSize(8, 6);
    EXPECT_EQ(Bitmap.GetPixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(Bitmap.GetPixel(7, 5), clWhite);
    // Each pixel takes four bytes, so column 1 starts at byte 4, and RGB(10, 20, 30) is stored as
    // 30, 20, 10 and an alpha of 255.
    const auto* Row = static_cast<const uint8_t*>(Bitmap.ScanLine(1));
    EXPECT_EQ(Row[4 + 0], 30);
    EXPECT_EQ(Row[4 + 1], 20);
    EXPECT_EQ(Row[4 + 2], 10);
    EXPECT_EQ(Row[4 + 3], 255);
    // Rows run from 0 to 5; an index equal to the height raises instead of giving a pointer past
    // the pixels.
    EXPECT_THROW(Bitmap.ScanLine(6), EInvalidGraphicOperation);
    // Drawing after pixel access still lands in the same pixels.
    Fill(Bitmap, TRect(0, 0, 1, 1), clRed);
    EXPECT_EQ(Bitmap.GetPixel(0, 0), clRed);
}

TEST_F(GraphicsTest, BitmapAndPngRoundTripAndPictureRecognisesContent) {
    TBitmap Bitmap(10, 8);
    Fill(Bitmap, TRect(2, 2, 6, 6), clGreen);
    const std::string Bmp = TempPath("round.bmp"), Png = TempPath("round.png"), Junk = TempPath("junk.png");
    Bitmap.SaveToFile(Bmp);
    // The extension decides the format when saving. On loading, the class of the picture's graphic
    // shows which format the content turned out to be.
    Bitmap.SaveToFile(Png);

    TPicture Picture;
    int Changes = 0;
    Picture.SetOnChange([&](TObject*) { ++Changes; });
    Picture.LoadFromFile(Png);
    EXPECT_EQ(Picture.Graphic()->ClassName(), "TPngImage");
    EXPECT_EQ(Picture.Width(), 10);
    // The cast relies on TPngImage being a kind of TBitmap.
    EXPECT_EQ(static_cast<TBitmap*>(Picture.Graphic())->GetPixel(3, 3), clGreen);
    Picture.LoadFromFile(Bmp);
    EXPECT_EQ(Picture.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(Picture.Bitmap()->GetPixel(3, 3), clGreen);
    EXPECT_EQ(Picture.Bitmap()->GetPixel(0, 0), clWhite);
    // Only a lower bound is checked, because one load may notify more than once.
    EXPECT_GE(Changes, 2);

    // Content decides, not the name: garbage called .png is refused and changes nothing.
    WriteFile(Junk, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_THROW(Picture.LoadFromFile(Junk), EInvalidGraphic);
    EXPECT_EQ(Picture.Graphic()->ClassName(), "TBitmap");
    // Only the base class is named here: a file that is not there must raise, but the test does
    // not tie itself to one kind of exception.
    EXPECT_THROW(Picture.LoadFromFile(TempPath("missing.png")), Exception);

    TMemoryStream Stream;
    Bitmap.SaveToStream(&Stream);
    // Loading starts at the current position, which saving has left at the end.
    Stream.SetPosition(0);
    TBitmap Loaded;
    Loaded.LoadFromStream(&Stream);
    EXPECT_TRUE(graphics_test::SamePixels(Bitmap, Loaded));
    // The files are removed from the temporary directory, where nothing else would clean them up.
    std::remove(Bmp.c_str());
    std::remove(Png.c_str());
    std::remove(Junk.c_str());
}

// ---------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, IconHandlesAreCopiedDestroyedAndNeverLeaked) {
    // Other icons may be alive already, so the checks below count from this number and not from
    // zero.
    const int Before = IconHandleCount();
    {
        TIcon A;
        int Changes = 0;
        A.SetOnChange([&](TObject*) { ++Changes; });
        // The icon takes over the handle. The test never destroys this one itself, and the count
        // at the end shows that A did.
        A.SetHandle(LoadStockIcon(siError, 32));
        EXPECT_EQ(Changes, 1);
        EXPECT_FALSE(A.Empty());
        TIcon B;
        B.Assign(&A);
        // Assign gives B a handle of its own, which is why two more icons are alive below and each
        // object can destroy its own.
        EXPECT_NE(B.Handle(), A.Handle());
        EXPECT_EQ(B.Width(), 32);
        EXPECT_EQ(IconHandleCount(), Before + 2);

        HICON Copy = CopyIcon(A.Handle());
        // LR_COPYDELETEORG destroys the original once the scaled copy exists, so only Scaled is
        // left to be destroyed.
        HANDLE Scaled = CopyImage(Copy, IMAGE_ICON, 16, 16, LR_COPYDELETEORG);
        TSize Size;
        ASSERT_TRUE(GetIconSize(static_cast<HICON>(Scaled), Size));
        EXPECT_EQ(Size, TSize(16, 16));
        EXPECT_FALSE(DestroyIcon(Copy));   // already gone with LR_COPYDELETEORG
        EXPECT_TRUE(DestroyIcon(static_cast<HICON>(Scaled)));

        // The handle now belongs to the test: B is empty, will not destroy it, and the count would
        // stay one too high without the DestroyIcon below.
        HICON Released = B.ReleaseHandle();
        EXPECT_TRUE(B.Empty());
        EXPECT_TRUE(DestroyIcon(Released));
    }
    // The check stands outside the block, because A gives up its handle only in its destructor.
    EXPECT_EQ(IconHandleCount(), Before);
    // The system's icons are shared: destroying one is harmless.
    HICON Shared = LoadIcon(nullptr, IDI_WARNING);
    EXPECT_EQ(Shared, LoadIcon(nullptr, IDI_WARNING));
    // The call reports success, yet the handle still answers with its size below: shared icons
    // stay alive for everyone who loaded them.
    EXPECT_TRUE(DestroyIcon(Shared));
    TSize Size;
    EXPECT_TRUE(GetIconSize(Shared, Size));
    EXPECT_EQ(Size, TSize(32, 32));
}

TEST_F(GraphicsTest, IcoFilesLoadTheBestImage) {
    const std::string Path = TempPath("test.ico");
    WriteFile(Path, MakeIcoFile());
    TIcon Large;
    Large.LoadFromFile(Path);
    // With no size asked for, the larger image is taken. The two images differ in colour as well,
    // blue for 32 and red for 16, so a pixel tells which one was loaded.
    EXPECT_EQ(Large.Width(), 32);
    EXPECT_EQ(IconPixel(Large.Handle(), 5, 5), clBlue);
    TIcon Small;
    // The wanted size must be set before loading, since that is when the image is chosen.
    Small.SetWidth(16);
    Small.SetHeight(16);
    Small.LoadFromFile(Path);
    EXPECT_EQ(Small.Width(), 16);
    EXPECT_EQ(IconPixel(Small.Handle(), 5, 5), clRed);

    TPicture Picture;
    Picture.LoadFromFile(Path);
    EXPECT_EQ(Picture.Graphic()->ClassName(), "TIcon");
    // An icon drawn on a canvas shows its pixels there.
    auto Target = WhiteBitmap(40, 40);
    Target->Canvas()->Draw(4, 4, Picture.Graphic());
    // The icon starts at (4, 4), so this is its own pixel (6, 6), while (2, 2) lies outside it.
    EXPECT_EQ(Target->Canvas()->Pixels(10, 10), clBlue);
    EXPECT_EQ(Target->Canvas()->Pixels(2, 2), clWhite);

    // Saved and read back, the icon keeps its image.
    TMemoryStream Stream;
    Large.SaveToStream(&Stream);
    Stream.SetPosition(0);
    TIcon Again;
    Again.LoadFromStream(&Stream);
    EXPECT_EQ(Again.Width(), 32);
    std::remove(Path.c_str());
}

TEST_F(GraphicsTest, StockIconsAreDrawnAtEverySizeAndDiffer) {
    // Pairs a stock icon with a loose test for its main colour. The lambdas capture nothing, so
    // they can be kept as plain function pointers.
    struct Look { TStockIcon Kind; bool (*Hue)(int R, int G, int B); };
    const Look Looks[] = {
        {siWarning, [](int R, int G, int B) { return R > 180 && G > 120 && B < 110; }},
        {siError, [](int R, int G, int B) { return R > 150 && G < 120 && B < 120; }},
        {siInformation, [](int R, int G, int B) { return B > 150 && R < 120; }},
        {siQuestion, [](int R, int G, int B) { return B > 150 && R < 120; }},
        {siShield, [](int R, int G, int B) { return B > 150 || (R > 180 && G > 150); }},
    };
    for (int Size : {16, 20, 24, 32, 40, 48, 64}) {
        // The list starts anew for each size, since samples are comparable only between icons of
        // the same size.
        std::vector<std::vector<TColor>> Seen;
        for (const Look& L : Looks) {
            HICON Icon = LoadStockIcon(L.Kind, Size);
            TBitmap Pixels;
            ASSERT_TRUE(GetIconBitmap(Icon, &Pixels));
            EXPECT_EQ(Pixels.Width(), Size);
            int Opaque = 0, OfHue = 0;
            std::vector<TColor> Signature;
            for (int Y = 0; Y < Size; ++Y)
                for (int X = 0; X < Size; ++X) {
                    // Scan lines hold blue, green, red, alpha, so the hue test below takes bytes
                    // 2, 1 and 0 in that order.
                    const auto* Px = static_cast<const uint8_t*>(Pixels.ScanLine(Y)) + X * 4;
                    // Transparent pixels and soft edges are skipped, as their colours would blur
                    // the count of the main hue.
                    if (Px[3] < 200) continue;
                    ++Opaque;
                    if (L.Hue(Px[2], Px[1], Px[0])) ++OfHue;
                    // Every third diagonal is sampled, which is enough to tell two icons apart
                    // without keeping all their pixels.
                    if ((X + Y) % 3 == 0) Signature.push_back(RGB(Px[2], Px[1], Px[0]));
                }
            // At 16 pixels this asks for more than 256 / 3 = 85 opaque pixels, so an empty or
            // barely drawn icon fails.
            EXPECT_GT(Opaque, Size * Size / 3) << L.Kind << " at " << Size;
            // A third is enough, as the rest of the opaque pixels may belong to a mark or an
            // outline in another colour.
            EXPECT_GT(OfHue, Opaque / 3) << L.Kind << " at " << Size;
            for (const auto& Other : Seen) EXPECT_NE(Signature, Other) << L.Kind << " at " << Size;
            Seen.push_back(Signature);
            DestroyIcon(Icon);
        }
    }
}

TEST_F(GraphicsTest, User32IconResourcesAreTheStockIcons) {
    HINSTANCE User32 = GetModuleHandle("User32.dll");
    ASSERT_NE(User32, nullptr);
    // The module is found whatever the case of its name, with or without ".dll".
    EXPECT_EQ(User32, GetModuleHandle("user32"));
    for (int Id = 101; Id <= 106; ++Id) {
        HICON Icon = static_cast<HICON>(LoadImage(User32, Id, IMAGE_ICON, 20, 20, LR_DEFAULTCOLOR));
        TSize Size;
        ASSERT_TRUE(GetIconSize(Icon, Size)) << Id;
        EXPECT_EQ(Size, TSize(20, 20));
        DestroyIcon(Icon);
    }
    // An unknown number gives a null handle and does not raise.
    EXPECT_EQ(LoadIconResource(User32, 999, 16, 16), nullptr);
    // 101 is the warning icon: amber in the middle of the triangle's lower half.
    HICON Warning = LoadIconResource(User32, 101, 32, 32);
    TColor Middle = IconPixel(Warning, 9, 24);
    // Amber shows as much red and little blue, which a blue or grey icon in its place would not
    // have.
    EXPECT_GT(GetRValue(Middle), 200);
    EXPECT_LT(GetBValue(Middle), 100);
    DestroyIcon(Warning);
}

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, ResourcesAreFoundByNameAndMissingOnesRaise) {
    TBitmap Strip(8, 4);
    Fill(Strip, TRect(4, 0, 8, 4), clRed);
    RegisterBitmapResource(HInstance, "TEST_STRIP", &Strip);
    TBitmap Loaded;
    // Names are matched without regard to case, here and in FindResource below.
    Loaded.LoadFromResourceName(HInstance, "test_strip");
    EXPECT_EQ(Loaded.Width(), 8);
    EXPECT_EQ(Loaded.GetPixel(5, 1), clRed);
    EXPECT_NE(FindResource(HInstance, "Test_Strip", RT_BITMAP), nullptr);
    // The type is part of the key: the same name under RT_RCDATA is another resource, and none was
    // registered.
    EXPECT_EQ(FindResource(HInstance, "TEST_STRIP", RT_RCDATA), nullptr);

    try {
        TResourceStream Missing(HInstance, "NOPE", RT_RCDATA);
        // Reached only if the constructor above did not raise.
        ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource NOPE not found");
    }
    EXPECT_THROW(Loaded.LoadFromResourceName(HInstance, "NOPE"), EResNotFound);
    // A failed load leaves the bitmap as it was, still 8 pixels wide.
    EXPECT_EQ(Loaded.Width(), 8);

    // Bitmaps loaded from one resource are independent: drawing on one changes neither
    // the other nor what the next load gives; a re-registered resource loads anew.
    TBitmap Second;
    Second.LoadFromResourceName(HInstance, "TEST_STRIP");
    Loaded.Canvas()->SetPixels(5, 1, clBlue);
    EXPECT_EQ(Loaded.GetPixel(5, 1), clBlue);
    EXPECT_EQ(Second.GetPixel(5, 1), clRed);
    TBitmap Third;
    Third.LoadFromResourceName(HInstance, "TEST_STRIP");
    EXPECT_EQ(Third.GetPixel(5, 1), clRed);
    // Third already holds the red version, so lime below shows that the second registration
    // replaced the first and that loading overwrites the old pixels.
    Fill(Strip, TRect(4, 0, 8, 4), clLime);
    RegisterBitmapResource(HInstance, "TEST_STRIP", &Strip);
    Third.LoadFromResourceName(HInstance, "TEST_STRIP");
    EXPECT_EQ(Third.GetPixel(5, 1), clLime);

    RegisterResource(HInstance, 42, RT_RCDATA, std::vector<uint8_t>{1, 2, 3});
    TResourceStream Data(HInstance, 42, RT_RCDATA);
    EXPECT_EQ(Data.Size(), 3);
    // A resource registered under a number can also be named as "#" followed by that number.
    EXPECT_TRUE(UnregisterResource(HInstance, "#42", RT_RCDATA));
}

// ---------------------------------------------------------------------------
// Image lists
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, ImageListSplitsStripsAndDrawsMaskedAndDisabled) {
    TImageList List(nullptr);
    // The cell size is set before anything is added, because it decides how a strip is cut: 16
    // pixels give four images of 4.
    List.SetSize(4, 4);
    TBitmap Strip(16, 4);
    const TColor Colours[] = {clRed, clLime, clBlue, clFuchsia};
    for (int I = 0; I < 4; ++I) Fill(Strip, TRect(I * 4, 0, I * 4 + 4, 4), Colours[I]);
    Fill(Strip, TRect(0, 0, 1, 1), clFuchsia);   // one masked pixel in image 0

    // The result is the index of the first image added. This call fills 0 to 3 with nothing
    // transparent, the next one 4 to 7 with fuchsia left out, so image 4 is image 0 with a hole at
    // its corner.
    EXPECT_EQ(List.AddMasked(&Strip, clNone), 0);
    EXPECT_EQ(List.AddMasked(&Strip, clFuchsia), 4);
    EXPECT_EQ(List.Count(), 8);
    TBitmap Out;
    ASSERT_TRUE(List.GetBitmap(2, &Out));
    EXPECT_EQ(Out.Width(), 4);
    EXPECT_EQ(Out.GetPixel(1, 1), clBlue);
    // Index 8 equals the count and is one past the last image, so the call reports failure.
    EXPECT_FALSE(List.GetBitmap(8, &Out));

    auto Canvas = WhiteBitmap(20, 10);
    // The yellow ground appears in none of the images, so it shows which pixels a draw left alone.
    Fill(*Canvas, TRect(0, 0, 20, 10), clYellow);
    List.Draw(Canvas->Canvas(), 0, 0, 0);    // unmasked: every pixel drawn
    List.Draw(Canvas->Canvas(), 5, 0, 4);    // masked: the fuchsia pixel shows the yellow
    // The last argument draws the image as disabled; image 1 is lime, the colour that would stand
    // out most if it were not greyed.
    List.Draw(Canvas->Canvas(), 10, 0, 1, false);
    List.Draw(Canvas->Canvas(), 15, 0, 99);  // out of range: nothing
    EXPECT_EQ(Canvas->GetPixel(0, 0), clFuchsia);
    EXPECT_EQ(Canvas->GetPixel(1, 1), clRed);
    EXPECT_EQ(Canvas->GetPixel(5, 0), clYellow);
    EXPECT_EQ(Canvas->GetPixel(6, 1), clRed);
    TColor Grey = Canvas->GetPixel(11, 1);
    EXPECT_NE(Grey, clLime);
    // In pure lime green exceeds red by 255. A limit of 90 accepts a tinted grey but not the
    // original colour.
    EXPECT_LT(std::abs(GetGValue(Grey) - GetRValue(Grey)), 90);   // greyed, not green
    EXPECT_EQ(Canvas->GetPixel(16, 1), clYellow);

    // A strip with a mask bitmap: white marks transparent pixels.
    TBitmap Mask(4, 4);
    Fill(Mask, TRect(0, 0, 4, 4), clBlack);
    // The left two columns are transparent, so image 8 leaves the white ground at (0, 2) and shows
    // its red at (3, 2).
    Fill(Mask, TRect(0, 0, 2, 4), clWhite);
    EXPECT_EQ(List.Add(&Strip, &Mask), 8);
    auto Second = WhiteBitmap(4, 4);
    List.Draw(Second->Canvas(), 0, 0, 8);
    EXPECT_EQ(Second->GetPixel(0, 2), clWhite);
    EXPECT_EQ(Second->GetPixel(3, 2), clRed);

    // A strip smaller than a cell fills its corner; the rest of the cell stays clear.
    TBitmap Small(3, 2);
    Fill(Small, TRect(0, 0, 3, 2), clBlue);
    for (TBitmap* MaskBitmap : {static_cast<TBitmap*>(nullptr), &Mask}) {
        SCOPED_TRACE(MaskBitmap ? "with a mask" : "without a mask");
        // Both ways of adding must treat a small strip alike, and each returns the index of the
        // new image.
        const int Index = MaskBitmap ? List.Add(&Small, MaskBitmap) : List.AddMasked(&Small, clNone);
        auto Cell = WhiteBitmap(4, 4);
        Fill(*Cell, TRect(0, 0, 4, 4), clYellow);
        List.Draw(Cell->Canvas(), 0, 0, Index);
        EXPECT_EQ(Cell->GetPixel(2, 1), clBlue);
        // With the mask, columns 0 and 1 are transparent and the yellow shows through; without it
        // the blue strip covers this pixel.
        EXPECT_EQ(Cell->GetPixel(0, 1), MaskBitmap ? clYellow : clBlue);
        // Column 3 is to the right of the 3 by 2 strip and row 2 is below it. Neither may be
        // painted, with or without a mask.
        EXPECT_EQ(Cell->GetPixel(3, 1), clYellow);
        EXPECT_EQ(Cell->GetPixel(2, 2), clYellow);
    }
}

TEST_F(GraphicsTest, ImageListChangeLinksFollowTheList) {
    // The list is held by pointer so that it can be destroyed before the link at the end of the
    // test.
    auto List = std::make_unique<TImageList>(nullptr);
    TBitmap Image(16, 16);
    int Changes = 0;
    TChangeLink Link;
    Link.SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, List.get());
        ++Changes;
    });
    List->RegisterChanges(&Link);
    EXPECT_EQ(Link.Sender(), List.get());
    List->Add(&Image, nullptr);
    List->Delete(0);
    List->BeginUpdate();
    List->Add(&Image, nullptr);
    List->Add(&Image, nullptr);
    List->EndUpdate();
    // Add and Delete notify once each, and the two additions between BeginUpdate and EndUpdate
    // notify once together: 1 + 1 + 1 = 3.
    EXPECT_EQ(Changes, 3);
    {
        TChangeLink Gone;
        List->RegisterChanges(&Gone);
    }   // a destroyed link unregisters itself
    // If the destroyed link were still registered, this change would be sent to an object that no
    // longer exists.
    List->Clear();
    EXPECT_EQ(Changes, 4);
    List.reset();   // a destroyed list forgets its links' sender
    EXPECT_EQ(Link.Sender(), nullptr);
}

// ---------------------------------------------------------------------------
// A contact sheet to look at
// ---------------------------------------------------------------------------

TEST_F(GraphicsTest, ContactSheet) {
    const int Sizes[] = {16, 20, 24, 32, 40, 48, 64};
    const TStockIcon Kinds[] = {siWarning, siError, siInformation, siQuestion, siShield, siApplication};
    TPngImage Sheet;
    // The six icon rows take 6 * 72 = 432 pixels, which puts the gradient at y = 442 and leaves
    // the rest of the height for text and shapes.
    Sheet.SetSize(560, 720);
    TCanvas* C = Sheet.Canvas();
    Fill(Sheet, TRect(0, 0, 560, 720), clBtnFace);
    C->Font()->SetName("Segoe UI");
    C->Font()->SetHeight(-12);
    // Text drawn with a clear brush lets the sheet or the gradient show behind it.
    C->Brush()->SetStyle(bsClear);
    int Y = 10;
    for (TStockIcon Kind : Kinds) {
        int X = 10;
        for (int Size : Sizes) {
            HICON Icon = LoadStockIcon(Kind, Size);
            // Each icon is centred in a row 64 pixels high, the largest size: one of 16 pixels is
            // moved down by (64 - 16) / 2 = 24.
            DrawIconEx(C->Handle(), X, Y + (64 - Size) / 2, Icon, Size, Size, 0, nullptr, DI_NORMAL);
            DestroyIcon(Icon);
            X += Size + 12;
        }
        Y += 72;
    }
    // Text in the faces the pack names, with an accelerator, a frame and a gradient.
    C->GradientFill(TRect(10, Y, 550, Y + 30), RGB(0x30, 0x6E, 0xD8), RGB(0xE8, 0xF0, 0xFF), false);
    C->Font()->SetColor(clWhite);
    C->Font()->SetStyle({fsBold});
    C->TextOut(18, Y + 8, "Gradient caption in bold Segoe UI");
    Y += 40;
    C->Font()->SetStyle({});
    C->Font()->SetColor(clWindowText);
    for (const char* Face : {"Tahoma", "Segoe UI", "MS Sans Serif", "Arial", "Verdana", "Courier New",
                             "Times New Roman"}) {
        C->Font()->SetName(Face);
        C->TextOut(10, Y, String(Face) + ": The quick brown fox jumps over the lazy dog 0123456789");
        // The step follows the height of the face just drawn, since the faces differ and a set
        // step could make lines overlap.
        Y += C->TextHeight("Wg") + 3;
    }
    C->Font()->SetName("Tahoma");
    C->Font()->SetStyle({fsItalic, fsUnderline});
    C->TextOut(10, Y, "Italic and underlined Tahoma");
    C->Font()->SetStyle({});
    TRect R(300, Y, 550, Y + 16);
    C->DrawText("&File, &Edit and A && B with prefixes", R, DT_SINGLELINE);
    Y += 26;
    TRect Wrap(10, Y, 260, Y + 48);
    C->Brush()->SetColor(clWindow);
    C->FillRect(Wrap);
    // FrameRect draws with the brush, so the border colour is set there and not on the pen.
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(Wrap);
    // Setting a colour above has made the brush solid, so it is cleared again before the text is
    // drawn.
    C->Brush()->SetStyle(bsClear);
    TRect Inner = Wrap;
    // Negative amounts shrink the box on every side, from 250 by 48 to 242 by 42, which keeps the
    // text off the border.
    Inner.Inflate(-4, -3);
    C->DrawText("A longer paragraph that wraps between words inside its box and ends with an ellipsis "
                "when it runs out of room at the bottom of the box",
                Inner, DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
    int X = 280;
    for (UINT State : {UINT(DFCS_BUTTONCHECK), UINT(DFCS_BUTTONCHECK | DFCS_CHECKED),
                       UINT(DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE), UINT(DFCS_BUTTONRADIO),
                       UINT(DFCS_BUTTONRADIO | DFCS_CHECKED)}) {
        TRect Box(X, Y + 4, X + 13, Y + 17);
        C->DrawFrameControl(Box, DFC_BUTTON, State);
        X += 24;
    }
    C->Pen()->SetColor(clHighlight);
    C->Pen()->SetStyle(psDash);
    C->Brush()->SetColor(RGB(0xFF, 0xF4, 0xD0));
    C->RoundRect(280, Y + 26, 400, Y + 56, 10, 10);
    // The dashed style would otherwise carry over to the ellipse; the pen's colour is kept.
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetColor(RGB(0xD0, 0xE8, 0xFF));
    C->Ellipse(410, Y + 22, 470, Y + 60);
    C->DrawFocusRect(TRect(480, Y + 24, 540, Y + 56));

    // The folder may not exist yet, and saving into it would then fail. If it is there already,
    // the call does nothing.
    std::filesystem::create_directories(VEXA_SCREENS_DIR);
    const std::string Path = std::string(VEXA_SCREENS_DIR) + "/graphics-contact-sheet.png";
    Sheet.SaveToFile(Path);
    EXPECT_TRUE(std::filesystem::exists(Path));
}
