// Render services: documents, image sources, events, parameters, the shared instance.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

#include "HTMLTestHost.h"
#include "System.Resources.h"
#include "System.TypInfo.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;
using vexa_test::Parse;

namespace {

// The caller owns the result and must keep it alive for as long as a raw pointer taken from it is
// in use.
std::unique_ptr<TBitmap> Filled(int W, int H, TColor Color) {
    auto B = std::make_unique<TBitmap>(W, H);
    B->Canvas()->Brush()->SetColor(Color);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
    return B;
}

TEST(HTMLRender, IndexImagesComeFromTheImageList) {
    TVexaHTMLRender Render;
    TCustomImageList Images(8, 8);
    auto Red = Filled(8, 8, clRed), Green = Filled(8, 8, clLime);
    Images.Add(Red.get(), nullptr);
    Images.Add(Green.get(), nullptr);

    TPicture NoList;
    // Without an image list an index source leaves the picture empty and raises nothing.
    Render.HandleImage("index:0", &NoList);
    EXPECT_EQ(NoList.Width(), 0);

    Render.SetImageList(&Images);
    EXPECT_EQ(Render.ImageList(), &Images);
    TPicture Second;
    Render.HandleImage("INDEX:1", &Second);
    ASSERT_EQ(Second.Width(), 8);
    EXPECT_EQ(Second.Bitmap()->GetPixel(3, 3), clLime);
    // Just past the end, negative, not a number and missing: each leaves the picture empty.
    for (const char* Src : {"index:2", "index:-1", "index:x", "index:"}) {
        TPicture Empty;
        Render.HandleImage(Src, &Empty);
        EXPECT_EQ(Empty.Width(), 0) << Src;
    }
    // Index 5 finds no image, but the width attribute still counts, so the item measures 4x0.
    EXPECT_EQ(Parse(Render, "<img src=index:0><img src=index:5 width=4>"), "para img8x8 img4x0");
}

TEST(HTMLRender, FileAndResourceImages) {
    TVexaHTMLRender Render;
    // mkstemp makes a file with an unused name and writes that name into this array, so it must be
    // writable. The file is then renamed to gain the .png ending.
    char Name[] = "/tmp/vexa_html_imageXXXXXX";
    int Fd = mkstemp(Name);
    ASSERT_GE(Fd, 0);
    close(Fd);
    const String File = String(Name) + ".png";
    std::rename(Name, File.c_str());
    Filled(5, 3, clBlue)->SaveToFile(File);

    EXPECT_EQ(Parse(Render, "<img src=\"file:" + File + "\">"), "para img5x3");
    EXPECT_EQ(Parse(Render, "<img src=FILE:/no/such/file.png>"), "para img0x0");
    // Reading /dev/zero would never reach an end and /tmp is a directory, so a file source has to
    // be refused unless it is an ordinary file.
    EXPECT_EQ(Parse(Render, "<img src=file:/dev/zero><img src=file:/tmp>"), "para img0x0 img0x0");
    std::remove(File.c_str());

    auto Logo = Filled(6, 4, clRed);
    // The resource is registered for the whole process, so it is removed again below to keep later
    // tests from finding it. The second image shows that names match without regard to case.
    RegisterBitmapResource(HInstance, "VEXA_TEST_LOGO", Logo.get());
    EXPECT_EQ(Parse(Render, "<img src=res:VEXA_TEST_LOGO> <img src=Res:vexa_test_logo>"), "para img6x4 ' ' img6x4");
    EXPECT_EQ(Parse(Render, "text <img src=res:LOGO>"), "para 'text ' img0x0");
    UnregisterResource(HInstance, "VEXA_TEST_LOGO", RT_BITMAP);
}

// The picture event is asked only when the bitmap event supplies nothing, so "yes" makes one call
// and the others two. An exception from the picture event leaves an empty image and the parse goes
// on.
TEST(HTMLRender, EventImagesAskTheBitmapEventFirst) {
    TVexaHTMLRender Render;
    auto Supplied = Filled(7, 2, clYellow);
    std::vector<String> Calls;
    Render.SetOnBitmapNeeded([&](TObject* Sender, const String& Src, TBitmap*& Image) {
        EXPECT_EQ(Sender, &Render);
        EXPECT_EQ(Image, nullptr);
        Calls.push_back("bitmap " + Src);
        if (Src == "yes") Image = Supplied.get();
    });
    Render.SetOnImageNeededEx([&](TObject* Sender, const String& Src, TPicture* Picture) {
        Calls.push_back("image " + Src);
        if (Src == "fail") throw Exception("swallowed");
        // The temporary bitmap dies at the end of this statement, yet a 3x9 image is expected, so
        // the picture cannot rely on the pointer it was given.
        Picture->SetBitmap(Filled(3, 9, clRed).get());
    });
    EXPECT_EQ(Parse(Render, "<img src=yes><img src=no><img src=fail>"), "para img7x2 img3x9 img0x0");
    EXPECT_EQ(Calls, (std::vector<String>{"bitmap yes", "bitmap no", "image no", "bitmap fail", "image fail"}));
    EXPECT_EQ(Supplied->Width(), 7);   // the handler keeps its bitmap

    struct TProbe : TVexaHTMLRender {
        TBitmap* Ask(const String& Src) {
            // A made-up non-null pointer, never dereferenced. It proves that DoBitmapNeeded itself
            // sets the result to null, with no handler as well as with one that throws.
            TBitmap* B = reinterpret_cast<TBitmap*>(1);
            DoBitmapNeeded(Src, B);
            return B;
        }
    } Probe;
    EXPECT_EQ(Probe.Ask("x"), nullptr);
    Probe.SetOnBitmapNeeded([](TObject*, const String&, TBitmap*&) { throw Exception("swallowed"); });
    EXPECT_EQ(Probe.Ask("x"), nullptr);
}

TEST(HTMLRender, DocumentsParametersAndTheSharedInstance) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Own = Render.Data();
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->Render(), &Render);
    EXPECT_TRUE(Render.DoubleBuffered());
    EXPECT_FALSE(Render.LinkSelect());

    TVexaHTMLData* Made = Render.CreateData();
    Render.SetData(Made);
    EXPECT_EQ(Render.Data(), Made);
    Render.PrepareText("x", 100, false);
    EXPECT_EQ(Made->ItemCount(), 2);
    // Destroying the current document leaves the render without one. Preparing then does nothing
    // and the text is empty, until SetData(nullptr) brings back the render's own document.
    Render.DestroyData(Made);
    EXPECT_EQ(Render.Data(), nullptr);
    EXPECT_NO_THROW(Render.PrepareText("x", 100, false));
    EXPECT_EQ(Render.AsText(), "");
    Render.SetData(nullptr);
    EXPECT_EQ(Render.Data(), Own);

    TVexaHTMLRender Other;
    std::unique_ptr<TVexaHTMLData> Foreign(Other.CreateData());
    Render.SetData(Foreign.get());
    EXPECT_EQ(Foreign->Render(), &Render);   // a document belongs to the render that last used it
    // Foreign is destroyed before Render at the end of the test, so the render has to let go of it
    // first.
    Render.SetData(nullptr);

    EXPECT_FALSE(Render.EditorPreview());
    // The parameter name must match in case and the value must be exactly "1". Once on, the
    // preview stays on, even after "0".
    Render.SetParameter("editorpreview", "1");
    Render.SetParameter("EditorPreview", "yes");
    EXPECT_FALSE(Render.EditorPreview());
    Render.SetParameter("EditorPreview", "1");
    EXPECT_TRUE(Render.EditorPreview());
    Render.SetParameter("EditorPreview", "0");
    EXPECT_TRUE(Render.EditorPreview());

    int Changes = 0;
    Render.SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, &Render);
        ++Changes;
    });
    Render.Change();
    EXPECT_EQ(Changes, 1);

    TVexaHTMLRender* Shared = TVexaHTMLRender::getInstance();
    EXPECT_EQ(TVexaHTMLRender::getInstance(), Shared);
    Shared->PrepareText("<b>shared</b>", 100, true);
    EXPECT_EQ(Shared->AsText(), "shared");
}

TEST(HTMLRender, StartUpMakesTheEmbeddableClassesKnown) {
    InitializeVexaHTML();
    // The lower-case name checks that class lookup ignores case.
    for (const char* Name : {"TEdit", "TButton", "TCheckBox", "tradiobutton"}) EXPECT_NE(GetClass(Name), nullptr) << Name;
    EXPECT_GT(HTMLPixelsPerInch(), 0);
}

TEST(HTMLRender, MeasuringFollowsANewDeviceContext) {
    TVexaHTMLRender Render;
    Render.PrepareText("Measure me", 1000, false);
    const TSize Before = Render.Data()->TextSize();
    TBitmap Target(10, 10);
    // Passing the bitmap's handle and then null must bring measuring back to where it began, with
    // no sizes kept from the other context.
    Render.SetDC(Target.Canvas()->Handle());
    Render.SetDC(nullptr);
    Render.PrepareText("Measure me", 1000, false);
    EXPECT_EQ(Render.Data()->TextSize(), Before);
    EXPECT_GT(Before.cx, 1);
}

TEST(HTMLRender, TheTestHostPreparesWithItsFontAndOptions) {
    vexa_test::THTMLTestHost Host;
    Host.SetBounds(0, 0, 200, 50);
    Host.Font()->SetHeight(-20);
    Host.Options()->SetLinkColor(clGreen);
    Host.SetText("a <a href=x>link</a>");
    TVexaHTMLData* Data = Host.Render()->Data();
    EXPECT_EQ(Data->DefaultHeight(), -20);
    EXPECT_EQ(Data->ControlsArray().size(), 1u);
    EXPECT_EQ(Data->ControlsArray()[0]->FontColor(), clGreen);
    EXPECT_EQ(Host.Render()->Control(), &Host);
    // The count is taken just before the change, so the test asks for exactly one more prepare
    // whatever number the set-up needed.
    const int Before = Host.Prepares();
    Host.Options()->SetLineGap(4);   // hosts prepare again when their options change
    EXPECT_EQ(Host.Prepares(), Before + 1);
    EXPECT_EQ(Data->LineGap(), 4);
}

} // namespace
