/*
 * Implements a bare markup control and turns parsed documents into strings that tests can compare.
 * A change of text, wrapping or options leads to Prepare, which loads the host's settings into the
 * render's document, parses the caption and asks for a repaint; Paint then draws what was prepared
 * without parsing again. DescribeItems gives a short form for expectation tables, DescribeFully a
 * detailed dump for comparing two documents field by field.
 */
#include "HTMLTestHost.h"

using namespace vcl;
using namespace vexa;

namespace vexa_test {

THTMLTestHost::THTMLTestHost(TComponent* AOwner)
    : TCustomControl(AOwner),
      FOptions(std::make_unique<TVexaHTMLOptions>(this)),
      FRender(std::make_unique<TVexaHTMLRender>()) {
    FOptions->SetOnChange([this](TObject*) { Prepare(); });
    FRender->SetControl(this);
}

// Members are destroyed in reverse order, so FCaption, declared after FRender, would be gone
// before the render. Detaching and freeing the render here ends it while everything it can ask the
// host for still exists.
THTMLTestHost::~THTMLTestHost() {
    FRender->SetControl(nullptr);
    FRender.reset();
}

void THTMLTestHost::SetText(const String& Value) {
    FCaption = Value;
    Prepare();
}

void THTMLTestHost::Prepare() {
    // Counted before the check for a document, so calls that parse nothing are included.
    ++FPrepares;
    TVexaHTMLData* Data = FRender->Data();
    if (!Data) return;
    // The settings go in before PrepareText because the layout depends on the font, and before the
    // background is overridden with clNone.
    Data->AssignSettings(this);
    Data->SetDefaultBgColor(clNone);
    FRender->PrepareText(FCaption, ClientWidth(), FWordWrap);
    Invalidate();
}

void THTMLTestHost::PaintTo(TCanvas* Canvas, const TRect& R) {
    FRender->DrawText(Canvas, TPoint(0, 0), R, clNone, R);
}

void THTMLTestHost::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    PaintTo(Canvas(), ClientRect());
}

String DescribeFully(const TVexaHTMLData* Data) {
    String S = IntToStr(Data->TextSize().cx) + "x" + IntToStr(Data->TextSize().cy);
    for (TVexaHTMLItem* I : Data->Items())
        S += Format("\n%d '%s' c%x bg%x h%d ind%d w%d h%d fc%d s%x b%x,%x,%x,%d,%d link'%s' face'%s'",
                    int(I->FItemType), String(I->Text()).c_str(), unsigned(I->FontColor()), unsigned(I->FontBgColor()),
                    I->FontHeight(), I->Indent(), I->FWidth, I->FHeight, I->FntCnt(), I->BoolState(),
                    unsigned(I->BgColor1()), unsigned(I->BgColor2()), unsigned(I->BorderColor()), int(I->BgVertical()),
                    I->Height2(), I->LinkRef().c_str(), I->FontRef().str().c_str());
    return S + "\n" + Data->GenerateHTML();
}

String DescribeItems(const TVexaHTMLData* Data) {
    // Indexed by ItemType(), so the order must match the item type enumeration.
    static const char* const Kinds[] = {"char", "soft", "br", "para", "img", "hr", "li", "ul",
                                        "ol", "ind", "input", "ctrl", "var", "body"};
    String S;
    for (const TVexaHTMLItem* Item : Data->Items()) {
        if (!S.empty()) S += ' ';
        if (Item->ItemType() == hitChar) {
            S += "'" + String(Item->Text()) + "'";
            String Flags;
            // Puts a comma before each flag but the first: a bold subscript run 'a' becomes
            // 'a'[B,sub].
            auto Flag = [&](bool On, const char* Name) {
                if (On) Flags += Flags.empty() ? Name : String(",") + Name;
            };
            Flag(Item->FontStyle().Contains(fsBold), "B");
            Flag(Item->FontStyle().Contains(fsItalic), "I");
            Flag(Item->FontStyle().Contains(fsUnderline), "U");
            Flag(Item->FontStyle().Contains(fsStrikeOut), "S");
            Flag(Item->IsSub(), "sub");
            Flag(Item->IsSuper(), "sup");
            if (Item->IsLink()) Flags += (Flags.empty() ? "link=" : ",link=") + Item->LinkRef();
            if (!Flags.empty()) S += "[" + Flags + "]";
            continue;
        }
        S += Kinds[Item->ItemType()];
        switch (Item->ItemType()) {
            case hitLI: S += IntToStr(static_cast<const TVexaHTMLBreakItem*>(Item)->FListItemN); break;
            case hitVar: S += "'" + String(Item->Text()) + "'"; break;
            // Shares the size output with indents: a 16 by 8 bitmap gives img16x8.
            case hitBitmap:
            case hitIndent: S += IntToStr(Item->FWidth) + "x" + IntToStr(Item->FHeight); break;
            default: break;
        }
    }
    return S;
}

String Parse(TVexaHTMLRender& Render, const String& Markup) {
    Render.PrepareText(Markup, 10000, false);
    return DescribeItems(Render.Data());
}

} // namespace vexa_test
