// libFuzzer target: any bytes as markup. PrepareText must never crash, hang or let an
// exception out, and the document must keep its invariants (first item a paragraph,
// every focus-list entry an item of the list, a text size that is never negative).
// Each input is also painted, hit-tested and tabbed through once, and prepared twice
// more: a text prepared again (whose tags the third preparation takes from the second)
// must read as a fresh render's first preparation of it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.HTML.h"

namespace {

vexa::TVexaHTMLRender* Render = nullptr;
vexa::TVexaHTMLRender* Fresh = nullptr;
vcl::TBitmap* Surface = nullptr;

std::string Describe(const vexa::TVexaHTMLData* Data) {
    std::string S = Data->GenerateHTML() + "|" + std::to_string(Data->TextSize().cx) + "x" +
                    std::to_string(Data->TextSize().cy);
    for (const vexa::TVexaHTMLItem* Item : Data->Items()) {
        S += "|" + std::to_string(int(Item->ItemType())) + ":" + std::string(Item->Text()) + ":" +
             std::to_string(Item->Left()) + "," + std::to_string(Item->Top()) + "," + std::to_string(Item->FWidth) +
             "," + std::to_string(Item->FHeight) + "," + std::to_string(Item->BoolState()) + "," + Item->LinkRef();
    }
    return S;
}

void CheckInvariants(const vexa::TVexaHTMLData* Data) {
    const auto& Items = Data->Items();
    if (!Items.empty() && Items.front()->ItemType() != vexa::hitPara) std::abort();
    for (const vexa::TVexaHTMLItem* Entry : Data->ControlsArray())
        if (std::find(Items.begin(), Items.end(), Entry) == Items.end()) std::abort();
    if (Data->TextSize().cx < 0 || Data->TextSize().cy < 0) std::abort();
}

void FreeFixtures() {
    delete Surface;
    delete Fresh;
    delete Render;
}

} // namespace

// fontconfig keeps its caches for the life of the process; what it holds at exit is
// not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    Render = new vexa::TVexaHTMLRender;
    Fresh = new vexa::TVexaHTMLRender;
    Surface = new vcl::TBitmap(200, 100);
    std::atexit(FreeFixtures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size) {
    if (Size < 2) return 0;
    // The first byte picks the wrap width and wrapping, the rest is the markup.
    const int Width = Bytes[0] & 0x7F;
    const bool AutoWrap = (Bytes[0] & 0x80) != 0;
    const std::string Markup(reinterpret_cast<const char*>(Bytes + 1), Size - 1);
    try {
        Render->PrepareText(Markup, Width * 4, AutoWrap);
    } catch (...) {
        std::abort();   // PrepareText never raises
    }
    CheckInvariants(Render->Data());
    const vcl::TRect R(0, 0, 200, 100);
    Render->DrawText(Surface->Canvas(), vcl::TPoint(0, 0), R, vcl::clNone, R);
    Render->ItemAt(vcl::TPoint(Width, Width / 2), vcl::TPoint(0, 0), R);
    vcl::Word Tab = vcl::VK_TAB;
    Render->KeyDownTransfer(Tab, {});

    try {
        Render->PrepareText(Markup, Width * 4, AutoWrap);
        Render->PrepareText(Markup, Width * 4, AutoWrap);
        Fresh->PrepareText(Markup, Width * 4, AutoWrap);
    } catch (...) {
        std::abort();
    }
    if (Describe(Render->Data()) != Describe(Fresh->Data())) std::abort();
    return 0;
}
