// A small markup host for tests: a custom control that implements IVexaHTMLControl,
// owns a render, prepares its caption at its client width and paints it.
#pragma once

#include <memory>

#include "Vexa.HTML.h"

namespace vexa_test {

class THTMLTestHost : public vcl::TCustomControl, public vexa::IVexaHTMLControl {
public:
    explicit THTMLTestHost(vcl::TComponent* AOwner = nullptr);
    ~THTMLTestHost() override;
    vcl::String ClassName() const override { return "THTMLTestHost"; }

    vexa::TVexaHTMLRender* Render() const { return FRender.get(); }
    vexa::TVexaHTMLOptions* Options() const { return FOptions.get(); }
    // Stores the text and prepares it (wrapped at the client width when WordWrap).
    void SetText(const vcl::String& Value);
    const vcl::String& Text() const { return FCaption; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; Prepare(); }
    // Parses the caption again with the host's font and options.
    void Prepare();
    int Prepares() const { return FPrepares; }
    int Locks() const { return FLocks; }
    bool Locked() const { return FLocked; }
    // Paints the prepared text into Canvas over R (what Paint does on the control).
    void PaintTo(vcl::TCanvas* Canvas, const vcl::TRect& R);

    // IVexaHTMLControl
    vcl::TFont* GetFont() override { return Font(); }
    vexa::TVexaHTMLOptions* GetOptions() override { return FOptions.get(); }
    vcl::String GetCaption() override { return FCaption; }
    void SetCaption(const vcl::String& Value) override { SetText(Value); }
    vcl::TPadding* GetPadding() override { return Padding(); }
    vcl::TPoint GetBorderOffset() override { return FBorderOffset; }
    void LockUpdate() override { FLocked = true; ++FLocks; }
    void UnlockUpdate() override { FLocked = false; }
    void SetParameter(const vcl::String& Name, const vcl::String& Value) override {
        FRender->SetParameter(Name, Value);
    }
    void SetBorderOffset(vcl::TPoint Value) { FBorderOffset = Value; }

protected:
    void Paint() override;

private:
    std::unique_ptr<vexa::TVexaHTMLOptions> FOptions;
    std::unique_ptr<vexa::TVexaHTMLRender> FRender;
    vcl::String FCaption;
    vcl::TPoint FBorderOffset;
    bool FWordWrap = true;
    bool FLocked = false;
    int FLocks = 0;
    int FPrepares = 0;
};

// The items of a document in one line, for tables of markup and the items it makes:
// "para 'a' 'b'[B] br 'c'". Runs show their text and flags (B, I, U, S, sub, sup,
// link=target); heads show their kind; images, rules and indents their size.
vcl::String DescribeItems(const vexa::TVexaHTMLData* Data);

// Every field a tag can set, item by item, the layout and the document written back
// as markup.
vcl::String DescribeFully(const vexa::TVexaHTMLData* Data);

// Prepares Markup into the render's document (no wrapping) and describes it.
vcl::String Parse(vexa::TVexaHTMLRender& Render, const vcl::String& Markup);

} // namespace vexa_test
