// libFuzzer target: the controls around the markup, not only the render. The input is
// shown by an auto-sized markup label in a small form, and its parts become the four
// texts of an emulated task dialog that is built and painted (without its modal run).
// Nothing may raise out of the controls, and with the limits in fuzz_label_paint.options
// (memory per allocation and in all, time per input) a paint that costs the whole
// document instead of what is shown fails as a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "System.SysUtils.h"
#include "Vcl.Forms.h"
#include "Vcl.Graphics.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.Dialogs.Template.h"

namespace {

// Paints the form's whole client area, as its first frame would.
void PaintWhole(vcl::TWinControl* Control) {
    vcl::TBitmap Frame(std::max(1, Control->ClientWidth()), std::max(1, Control->ClientHeight()));
    Control->PaintTo(Frame.Canvas(), 0, 0);
}

// A form and label per input: a form kept to the end would be freed at exit after the
// backend's own state.
void ShowInLabel(const std::string& Markup, uint8_t Flags) {
    vcl::TForm Form(nullptr);
    Form.SetBounds(0, 0, 240, 120);
    auto* Label = new vexa::TVexaTaskHTMLLabel(&Form);
    Label->SetBounds(8, 8, 200, 60);
    Label->SetAutoSize(true);
    Label->SetParent(&Form);
    Label->SetAlignment(static_cast<vcl::TAlignment>(Flags % 3));
    Label->SetLayout(static_cast<vcl::TTextLayout>((Flags >> 2) % 3));
    Label->SetDoubleBuffered((Flags & 0x10) == 0);
    Label->SetWordWrap((Flags & 0x20) == 0);
    Label->SetCaption(Markup);
    PaintWhole(&Form);
}

// The texts are the input's parts between "\x01" bytes: main instruction, content,
// expanded information, footer.
void BuildAndPaintDialog(const std::string& Input, uint8_t Flags) {
    std::deque<std::u16string> Texts;
    size_t Start = 0;
    for (int Part = 0; Part < 4; ++Part) {
        const size_t End = Input.find('\x01', Start);
        Texts.push_back(vcl::Utf8ToUtf16(Input.substr(Start, End == std::string::npos ? End : End - Start)));
        if (End == std::string::npos) break;
        Start = End + 1;
    }
    vcl::TASKDIALOGCONFIG Config = vcl::EmptyTaskDialogConfig();
    Config.pszWindowTitle = u"Fuzz";
    const char16_t** Slots[] = {&Config.pszMainInstruction, &Config.pszContent, &Config.pszExpandedInformation,
                                &Config.pszFooter};
    for (size_t I = 0; I < Texts.size(); ++I) *Slots[I] = Texts[I].c_str();
    if (Flags & 0x40) Config.dwFlags |= vcl::TDF_EXPANDED_BY_DEFAULT;
    if (Flags & 0x80) Config.dwFlags |= vcl::TDF_EXPAND_FOOTER_AREA;
    vexa::TVexaCustomDialogTemplate Dialog(nullptr);
    Dialog.SetConfig(Config);
    Dialog.BuildDialog();
    PaintWhole(&Dialog);
}

} // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size) {
    if (Size < 2) return 0;
    const uint8_t Flags = Bytes[0];
    const std::string Input(reinterpret_cast<const char*>(Bytes + 1), Size - 1);
    try {
        ShowInLabel(Input, Flags);
        BuildAndPaintDialog(Input, Flags);
    } catch (...) {
        std::abort();   // painting and building a page never raise
    }
    return 0;
}
