// What the markup label, panel and view have in common: the colour of their links
// under light and dark styles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.HTML.BaseCtrls.h"
#include "Vexa.HTML.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

struct THost {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
};

const THost kHosts[] = {
    {"label", [](TForm* F) { return new TVexaCustomHTMLLabel(F); }},
    {"panel", [](TForm* F) { return new TVexaCustomHTMLPanel(F); }},
    {"view", [](TForm* F) { return new TVexaCustomHTMLView(F); }},
};

TVexaHTMLRender* RenderOf(TControl* Host) {
    if (auto* Label = dynamic_cast<TVexaCustomHTMLLabel*>(Host)) return Label->Render();
    if (auto* Panel = dynamic_cast<TVexaCustomHTMLPanel*>(Host)) return Panel->Render();
    return static_cast<TVexaCustomHTMLView*>(Host)->Render();
}

void SetMarkup(TControl* Host, const String& Markup) { dynamic_cast<IVexaHTMLControl*>(Host)->SetCaption(Markup); }

TVexaHTMLOptions* OptionsOf(TControl* Host) { return dynamic_cast<IVexaHTMLControl*>(Host)->GetOptions(); }

// The colour the link of a prepared text is painted in.
TColor LinkColorOf(TVexaHTMLRender* Render) {
    for (TVexaHTMLItem* Item : Render->Data()->Items())
        if (Item->IsLink()) return Item->FontColor();
    ADD_FAILURE() << "no link";
    return clNone;
}

TColor LinkColorOf(TControl* Host) { return LinkColorOf(RenderOf(Host)); }

bool IsLight(TColor Color) {
    const TColor C = ColorToRGB(Color);
    const int R = C & 0xFF, G = (C >> 8) & 0xFF, B = (C >> 16) & 0xFF;
    return std::max({R, G, B}) + std::min({R, G, B}) > 255;
}

struct StyleScope {
    explicit StyleScope(const String& Name) { EXPECT_TRUE(TStyleManager::TrySetStyle(Name, false)); }
    ~StyleScope() { TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false); }
};

} // namespace

// The default blue reads on a light background only: under a dark style the links take
// a light colour; a colour the program chose stays, and the blue comes back with a
// light style.
TEST(HTMLHosts, TheDefaultLinkColourReadsUnderDarkStyles) {
    for (const THost& Kind : kHosts) {
        auto Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(300);
        Form->SetClientHeight(100);
        TControl* Host = Kind.Make(Form.get());
        Host->SetBounds(0, 0, 200, 60);
        Host->SetParent(Form.get());
        Form->Show();
        SetMarkup(Host, "Read <a href=\"more\">more</a>");
        const TColor Blue = OptionsOf(Host)->LinkColor();
        EXPECT_EQ(LinkColorOf(Host), Blue) << Kind.Name;
        {
            StyleScope Dark("Carbon");
            SetMarkup(Host, "Read <a href=\"more\">more</a> here");
            EXPECT_NE(LinkColorOf(Host), Blue) << Kind.Name;
            EXPECT_TRUE(IsLight(LinkColorOf(Host))) << Kind.Name;
            OptionsOf(Host)->SetLinkColor(clRed);
            SetMarkup(Host, "Read <a href=\"more\">more</a>");
            EXPECT_EQ(LinkColorOf(Host), clRed) << Kind.Name;
            OptionsOf(Host)->SetLinkColor(Blue);
        }
        SetMarkup(Host, "Read <a href=\"more\">more</a> again");
        EXPECT_EQ(LinkColorOf(Host), Blue) << Kind.Name;
        Form->Hide();
    }
}

// A markup header prepares each section as it paints it: a section's link in the default
// blue reads under a dark style too, and the blue comes back with a light style.
TEST(HTMLHosts, TheHeadersDefaultLinkColourReadsUnderDarkStyles) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetClientWidth(400);
    Form->SetClientHeight(100);
    auto* Header = new TVexaHTMLHeaderControl(Form.get());
    Header->SetParent(Form.get());
    Header->SetBounds(0, 0, 400, 22);
    THeaderSection* Section = Header->Sections()->Add();
    Section->SetText("Size <a href=\"help:size\">(?)</a>");
    Section->SetWidth(200);
    Form->Show();
    const auto PaintedLinkColor = [&] {
        TBitmap Picture;
        vexa_test::RenderControl(Header, Picture);
        return LinkColorOf(Header->Render());
    };
    const TColor Blue = PaintedLinkColor();
    EXPECT_FALSE(IsLight(Blue));
    {
        StyleScope Dark("Carbon");
        EXPECT_NE(PaintedLinkColor(), Blue);
        EXPECT_TRUE(IsLight(PaintedLinkColor()));
    }
    EXPECT_EQ(PaintedLinkColor(), Blue);
    Form->Hide();
}
