// What the markup label, panel, view and header have in common: the colour of their
// links under light and dark styles, and who hears the tags of their texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "HTMLTestHost.h"
#include "ModalDriver.h"
#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vcl.Themes.h"
#include "Vexa.Dialogs.Ctrls.h"
#include "Vexa.HTML.BaseCtrls.h"
#include "Vexa.HTML.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

struct THost {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
    std::function<void(TControl*, TVexaHTMLTagFoundEvent)> Listen;   // sets the host's OnTagFound
};

// The view's tag event, as a published descendant offers it.
class TPublishedView : public TVexaCustomHTMLView {
public:
    using TVexaCustomHTMLView::TVexaCustomHTMLView;
    using TVexaCustomHTMLView::SetOnTagFound;
};

template <typename Host>
void ListenTo(TControl* H, TVexaHTMLTagFoundEvent Event) {
    static_cast<Host*>(H)->SetOnTagFound(std::move(Event));
}

const THost kHosts[] = {
    {"label", [](TForm* F) { return new TVexaCustomHTMLLabel(F); }, nullptr},
    {"panel", [](TForm* F) { return new TVexaCustomHTMLPanel(F); }, ListenTo<TVexaCustomHTMLPanel>},
    {"view", [](TForm* F) { return new TPublishedView(F); }, ListenTo<TPublishedView>},
    {"published label", [](TForm* F) { return new TVexaTaskHTMLLabel(F); }, ListenTo<TVexaTaskHTMLLabel>},
    {"published panel", [](TForm* F) { return new TVexaTaskHTMLPanel(F); }, ListenTo<TVexaTaskHTMLPanel>},
};

// Hosts of classes of their own that look at every tag in the hook their class offers.
std::vector<String>* GLooked = nullptr;

class TLookingLabel : public TVexaTaskHTMLLabel {
public:
    using TVexaTaskHTMLLabel::TVexaTaskHTMLLabel;

protected:
    void TriggerTagFound(TObject* Sender, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool aClosing,
                         bool aSupported) override {
        GLooked->push_back(Tag);
        TVexaTaskHTMLLabel::TriggerTagFound(Sender, Tag, Item, Params, aClosing, aSupported);
    }
};

class TLookingPanel : public TVexaCustomHTMLPanel {
public:
    using TVexaCustomHTMLPanel::TVexaCustomHTMLPanel;
    void TriggerTagFound(TObject* Sender, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool aClosing,
                         bool aSupported) override {
        GLooked->push_back(Tag);
        TVexaCustomHTMLPanel::TriggerTagFound(Sender, Tag, Item, Params, aClosing, aSupported);
    }
};

const char* const kTaggedMarkup =
    "<p align=center>Lorem <b>ipsum</b> <font color=red size=+2>dolor</font> <a href=\"x\">sit</a><br>"
    "amet, consectetur adipiscing elit <ul><li>one<li>two</ul><i>sed do eiusmod</i> tempor";
const std::vector<String> kTagsOfTheMarkup = {"p", "b", "/b", "font", "/font", "a", "/a", "br",
                                              "ul", "li", "li", "/ul", "i", "/i"};

struct TFormWith {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TControl* Host;
    explicit TFormWith(const std::function<TControl*(TForm*)>& Make) : Host(Make(Form.get())) {
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Host->SetBounds(0, 0, 160, 150);
        Host->SetParent(Form.get());
        Form->Show();
    }
    ~TFormWith() { Form->Hide(); }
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
    for (const THost& Kind : {kHosts[0], kHosts[1], kHosts[2]}) {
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

// A shown markup header with one section of the text given.
struct THeaderOnAForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TVexaHTMLHeaderControl* Header = new TVexaHTMLHeaderControl(Form.get());
    explicit THeaderOnAForm(const char* SectionText) {
        Form->SetClientWidth(400);
        Form->SetClientHeight(100);
        Header->SetParent(Form.get());
        Header->SetBounds(0, 0, 400, 22);
        THeaderSection* Section = Header->Sections()->Add();
        Section->SetText(SectionText);
        Section->SetWidth(200);
        Form->Show();
    }
    ~THeaderOnAForm() { Form->Hide(); }
};

// A markup header prepares each section as it paints it: a section's link in the default
// blue reads under a dark style too, and the blue comes back with a light style.
TEST(HTMLHosts, TheHeadersDefaultLinkColourReadsUnderDarkStyles) {
    THeaderOnAForm Shown("Size <a href=\"help:size\">(?)</a>");
    TVexaHTMLHeaderControl* Header = Shown.Header;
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
}

// A host's render has a tag handler only while the host's OnTagFound is assigned: with
// no one listening the render reads the tags on its own. Either way the text prepares
// into the same items, and a listener hears every tag.
TEST(HTMLHosts, TagsReachTheHostsHandlerOnlyWhileOneIsAssigned) {
    for (const THost& Kind : kHosts) {
        if (!Kind.Listen) continue;   // the label's event is published by its descendants
        TFormWith Quiet(Kind.Make), Heard(Kind.Make);
        std::vector<String> Tags;
        std::vector<TObject*> Senders;
        Kind.Listen(Heard.Host, [&](TObject* Sender, String& Tag, TVexaHTMLItem*&, TStringList*&, bool, bool) {
            Tags.push_back(Tag);
            Senders.push_back(Sender);
        });
        EXPECT_TRUE(RenderOf(Heard.Host)->OnTagFound()) << Kind.Name;
        SetMarkup(Quiet.Host, kTaggedMarkup);
        SetMarkup(Heard.Host, kTaggedMarkup);
        EXPECT_FALSE(RenderOf(Quiet.Host)->OnTagFound()) << Kind.Name;
        EXPECT_EQ(Tags, kTagsOfTheMarkup) << Kind.Name;
        EXPECT_EQ(Senders, std::vector<TObject*>(Tags.size(), Heard.Host)) << Kind.Name;
        EXPECT_EQ(vexa_test::DescribeFully(RenderOf(Heard.Host)->Data()),
                  vexa_test::DescribeFully(RenderOf(Quiet.Host)->Data()))
            << Kind.Name;
        Kind.Listen(Heard.Host, nullptr);
        EXPECT_FALSE(RenderOf(Heard.Host)->OnTagFound()) << Kind.Name;
        SetMarkup(Heard.Host, "<b>again</b>");
        EXPECT_EQ(Tags.size(), kTagsOfTheMarkup.size()) << Kind.Name;
    }
}

// A host of a class of its own may override the tag hook, so it hears every tag without
// an OnTagFound, and the text prepares as it does for any host.
TEST(HTMLHosts, AHostOfAClassOfItsOwnHearsEveryTagInItsHook) {
    const std::function<TControl*(TForm*)> Looking[] = {[](TForm* F) { return new TLookingLabel(F); },
                                                        [](TForm* F) { return new TLookingPanel(F); }};
    const std::function<TControl*(TForm*)> Plain[] = {[](TForm* F) { return new TVexaTaskHTMLLabel(F); },
                                                      [](TForm* F) { return new TVexaCustomHTMLPanel(F); }};
    for (int I = 0; I < 2; ++I) {
        std::vector<String> Looked;
        GLooked = &Looked;
        TFormWith Own(Looking[I]), Ordinary(Plain[I]);
        SetMarkup(Own.Host, kTaggedMarkup);
        SetMarkup(Ordinary.Host, kTaggedMarkup);
        EXPECT_EQ(Looked, kTagsOfTheMarkup) << I;
        EXPECT_EQ(vexa_test::DescribeFully(RenderOf(Own.Host)->Data()),
                  vexa_test::DescribeFully(RenderOf(Ordinary.Host)->Data()))
            << I;
        GLooked = nullptr;
    }
}

// The header prepares each section as it paints it; its sections' tags reach its
// OnTagFound while that is assigned.
TEST(HTMLHosts, TheHeadersTagsReachItsHandlerOnlyWhileOneIsAssigned) {
    THeaderOnAForm Shown("Size <b>in</b> <a href=\"help:size\">KB</a>");
    TVexaHTMLHeaderControl* Header = Shown.Header;
    std::vector<String> Tags;
    const auto Paint = [&] {
        TBitmap Picture;
        vexa_test::RenderControl(Header, Picture);
    };
    EXPECT_FALSE(Header->Render()->OnTagFound());
    Header->SetOnTagFound([&](TObject* Sender, String& Tag, TVexaHTMLItem*&, TStringList*&, bool, bool) {
        EXPECT_EQ(Sender, Header);
        Tags.push_back(Tag);
    });
    Paint();
    ASSERT_FALSE(Tags.empty());
    EXPECT_EQ(std::vector<String>(Tags.begin(), Tags.begin() + 4), (std::vector<String>{"b", "/b", "a", "/a"}));
    const String Heard = vexa_test::DescribeFully(Header->Render()->Data());
    Header->SetOnTagFound(nullptr);
    EXPECT_FALSE(Header->Render()->OnTagFound());
    Tags.clear();
    Paint();
    EXPECT_TRUE(Tags.empty());
    EXPECT_EQ(vexa_test::DescribeFully(Header->Render()->Data()), Heard);
}

// A program may destroy the document a host's render shows (DestroyData). The host
// goes on with the render's own document: painting, the mouse and a new text work, and
// nothing touches the document that is gone.
TEST(HTMLHosts, AHostWhoseDocumentWasDestroyedGoesOnWithItsOwn) {
    std::vector<THost> Kinds(std::begin(kHosts), std::begin(kHosts) + 3);
    Kinds.push_back({"header", [](TForm* F) -> TControl* {
                         auto* Header = new TVexaHTMLHeaderControl(F);
                         Header->Sections()->Add()->SetText("<a href=x>Name</a>");
                         return Header;
                     }, nullptr});
    for (const THost& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        TFormWith Shown(Kind.Make);
        auto* Header = dynamic_cast<TVexaHTMLHeaderControl*>(Shown.Host);
        TVexaHTMLRender* Render = Header ? Header->Render() : RenderOf(Shown.Host);
        if (!Header) SetMarkup(Shown.Host, "Go <a href=x>there</a>");
        Render->DestroyData(Render->Data());
        TBitmap Bmp;
        vexa_test::RenderControl(Shown.Host, Bmp);
        vexa_test::MoveMouse(Shown.Host, TPoint(20, 8));
        vexa_test::ClickAt(Shown.Host, TPoint(20, 8));
        if (Header) continue;
        SetMarkup(Shown.Host, "A <b>new</b> text");
        vexa_test::RenderControl(Shown.Host, Bmp);
        ASSERT_NE(Render->Data(), nullptr);
        EXPECT_GT(Render->Data()->TextSize().cx, 0);
    }
}
