// The markup engine's model and vocabulary: colours, entities, tags, items,
// documents, options and the two text forms a document produces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HTMLTestHost.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;
using vexa_test::Parse;

namespace {

TEST(HTMLVocabulary, ColoursResolveFromHexNamesAndPlatformConstants) {
    const TColor Default = 0x123456;
    struct Case {
        const char* Value;
        TColor Expected;
    } Cases[] = {
        {"#ff0000", clRed}, {"red", clRed}, {"RED", clRed}, {"clRed", clRed}, {"clred", clRed},
        {"#0000ff", clBlue}, {"#ff", clBlue}, {"#$ff", clBlue}, {"#FfA500", RGB(0xff, 0xa5, 0x00)},
        {"#1ff0000", clRed},   // only the lowest 24 bits count
        {"indianred", RGB(0xcd, 0x5c, 0x5c)}, {"indigo", RGB(0x4b, 0x00, 0x82)},
        {"mediumpurple", RGB(0x93, 0x70, 0xd8)}, {"palevioletred", RGB(0xd8, 0x70, 0x93)},
        {"grey", RGB(0x80, 0x80, 0x80)}, {"btnface", clBtnFace}, {"clBtnFace", clBtnFace},
        {"windowtext", clWindowText}, {"moneygreen", clMoneyGreen}, {"none", clNone},
        {"rebeccapurple", Default}, {"nosuchcolour", Default}, {"#xyz", Default}, {"#", Default},
        {"#123456789", Default}, {"", Default},
    };
    for (const Case& C : Cases) EXPECT_EQ(HTMLResolveColor(C.Value, Default), C.Expected) << C.Value;
}

TEST(HTMLVocabulary, NamedColourTableHoldsTheExtendedKeywords) {
    EXPECT_EQ(HTMLNamedColorCount(), 147);
    TColor C = 0;
    EXPECT_TRUE(HTMLNamedColor("AliceBlue", C));
    EXPECT_EQ(C, RGB(0xf0, 0xf8, 0xff));
    EXPECT_TRUE(HTMLNamedColor("yellowgreen", C));
    EXPECT_EQ(C, RGB(0x9a, 0xcd, 0x32));
    EXPECT_TRUE(HTMLNamedColor("darkslategrey", C));
    EXPECT_FALSE(HTMLNamedColor("rebeccapurple", C));
    EXPECT_FALSE(HTMLNamedColor("", C));
}

TEST(HTMLVocabulary, EntitiesAndTagCodes) {
    struct Case {
        const char* Name;
        char32_t Code;
    } Known[] = {{"nbsp", 32}, {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}, {"iexcl", 0xA1},
                 {"copy", 0xA9}, {"iquest", 0xBF}, {"Agrave", 0xC0}, {"agrave", 0xE0}, {"AGRAVE", 0xE0},
                 {"THORN", 0xDE}, {"yuml", 0xFF}, {"trade", 0x2122}, {"euro", 0x20AC}, {"AMP", 38},
                 {"apos", 39}, {"fnof", 0x192}, {"Omega", 0x3A9}, {"sigmaf", 0x3C2}, {"piv", 0x3D6},
                 {"hellip", 0x2026}, {"alefsym", 0x2135}, {"hArr", 0x21D4}, {"harr", 0x2194},
                 {"sdot", 0x22C5}, {"rang", 0x232A}, {"diams", 0x2666}, {"OElig", 0x152},
                 {"Yuml", 0x178}, {"zwj", 0x200D}, {"bdquo", 0x201E}, {"rsaquo", 0x203A}};
    for (const Case& K : Known) {
        char32_t C = 0;
        EXPECT_TRUE(HTMLEntityChar(K.Name, C)) << K.Name;
        EXPECT_EQ(C, K.Code) << K.Name;
    }
    char32_t C = 0;
    EXPECT_FALSE(HTMLEntityChar("D dept", C));
    EXPECT_FALSE(HTMLEntityChar("", C));
    EXPECT_FALSE(HTMLEntityChar("nosuch", C));
    EXPECT_EQ(HTMLEntityCount(), 253);   // the 252 names of HTML 4.01 and "apos"

    const std::pair<const char*, int> Tags[] = {
        {"sub", htSub}, {"/sub", htSub}, {"sup", htSup}, {"/sup", htSup}, {"b", htBold}, {"/b", htBold},
        {"strong", htBold}, {"/strong", htBold}, {"i", htItalic}, {"/i", htItalic}, {"em", htItalic},
        {"/em", htItalic}, {"var", htVar}, {"/var", htVar}, {"cite", htVar}, {"/cite", htVar},
        {"strikeout", htStrikeOut}, {"/strikeout", htStrikeOut}, {"s", htStrikeOut}, {"/s", htStrikeOut},
        {"u", htUnderline}, {"/u", htUnderline}, {"ul", htUL}, {"/ul", htEndUL}, {"ol", htOL}, {"/ol", htEndOL},
        {"li", htLI}, {"p", htPara}, {"/p", htPara}, {"br", htBreak}, {"ind", htIndent}, {"img", htImage},
        {"a", htLink}, {"/a", htEndLink}, {"html", htHTML}, {"hr", htRule}, {"/font", htEndFont},
        {"font", htFont}, {"input", htInput}, {"control", htControl}, {"~~", htVariable}, {"body", htBody}};
    for (const auto& [Name, Code] : Tags) EXPECT_EQ(HTMLTagCode(Name), Code) << Name;
    for (const char* Unknown : {"/li", "/html", "/body", "/hr", "/img", "br/", "B", "", "~", "/", "fonts", "strikeou",
                                "/strikeouts", "bb", "uu", "\xC3\xA9"})
        EXPECT_EQ(HTMLTagCode(Unknown), -1) << Unknown;
    EXPECT_EQ(HTMLInputTypeCode("checkbox"), 1);
    EXPECT_EQ(HTMLInputTypeCode("radio"), 2);
    EXPECT_EQ(HTMLInputTypeCode("text"), 0);
}

TEST(HTMLModel, AssignCopiesTheFontStateOnly) {
    TVexaHTMLData Data;
    TVexaHTMLItem Source(&Data);
    Source.SetFontStyle({fsBold});
    Source.SetFontHeight(-14);
    Source.SetFontBgColor(clYellow);
    Source.SetFontColor(clRed);
    Source.SetLinkRef("go");
    Source.SetFontRef("Arial");
    Source.SetIndent(12);
    Source.SetFntCnt(2);
    Source.SetBoolState(hbsLink | hbsSub);
    Source.SetText("text");
    Source.FWidth = 5;
    Source.SetBgColor1(clGreen);
    TVexaHTMLItem Copy(&Data);
    Copy.Assign(&Source);
    EXPECT_EQ(Copy.FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Copy.FontHeight(), -14);
    EXPECT_EQ(Copy.FontBgColor(), clYellow);
    EXPECT_EQ(Copy.FontColor(), clRed);
    EXPECT_EQ(Copy.LinkRef(), "go");
    EXPECT_EQ(Copy.FontRef(), "Arial");
    EXPECT_EQ(Copy.Indent(), 12);
    EXPECT_EQ(Copy.FntCnt(), 2);
    EXPECT_TRUE(Copy.IsLink() && Copy.IsSub() && !Copy.IsSuper());
    EXPECT_EQ(Copy.Text(), "");
    EXPECT_EQ(Copy.FWidth, 0);
    EXPECT_EQ(Copy.BgColor1(), clNone);
    EXPECT_EQ(Copy.FTWidth, HTMLWidthUnmeasured);
    Copy.Assign(nullptr);
    EXPECT_EQ(Copy.FontHeight(), -14);

    TVexaHTMLBreakItem Head(&Data), Break(&Data), Soft(&Data);
    Head.FParams = 0x00050002;
    Head.FListLevel = 3;
    Head.FListItemN = 7;
    Break.Assign(&Head);
    EXPECT_EQ(Break.FParams, 0x00050000u);
    EXPECT_EQ(Break.FListLevel, 3);
    EXPECT_EQ(Break.FListItemN, 7);
    Soft.AssignBreakProps(&Head);
    EXPECT_EQ(Soft.FParams, 0x00050002u);
    EXPECT_EQ(Soft.Alignment(), 2);
}

// Items that look alike share one record of their document's; changing a field gives the
// item a record of its own without touching the others, and the rule, background and
// image settings stay with their item when the font state is copied onto it.
TEST(HTMLModel, ItemsThatLookAlikeShareOneStateRecord) {
    TVexaHTMLData Data, Other;
    TVexaHTMLItem A(&Data), B(&Data), Rule(&Data);
    EXPECT_EQ(&A.State(), &B.State());
    A.SetFontStyle({fsBold});
    A.SetLinkRef("target");
    EXPECT_NE(&A.State(), &B.State());
    EXPECT_TRUE(B.FontStyle().Empty());
    B.SetFontStyle({fsBold});
    B.SetLinkRef(String("tar") + "get");   // equal characters held elsewhere
    EXPECT_EQ(&A.State(), &B.State());
    B.SetFontStyle({});   // and back
    B.SetFontStyle({fsBold});
    EXPECT_EQ(&A.State(), &B.State());

    Rule.SetBgColor1(clRed);
    Rule.SetHeight2(3);
    Rule.Assign(&A);
    EXPECT_EQ(Rule.FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Rule.LinkRef(), "target");
    EXPECT_EQ(Rule.BgColor1(), clRed);
    EXPECT_EQ(Rule.Height2(), 3);
    B.Assign(&Rule);   // the font state comes over, the rule's settings do not
    EXPECT_EQ(&B.State(), &A.State());

    // An item of another document copies the state into its own document's records.
    TVexaHTMLItem Far(&Other);
    Far.Assign(&Rule);
    EXPECT_EQ(Far.LinkRef(), "target");
    EXPECT_EQ(Far.BgColor1(), clNone);
    EXPECT_NE(&Far.State(), &A.State());

    // Prepared text: runs of one state share its record.
    TVexaHTMLRender Render;
    Render.PrepareText("one <b>two</b> three <b>four</b>", 0, false);
    const auto& Items = Render.Data()->Items();
    ASSERT_EQ(Items.size(), 5u);
    EXPECT_EQ(&Items[1]->State(), &Items[3]->State());
    EXPECT_EQ(&Items[2]->State(), &Items[4]->State());
    EXPECT_NE(&Items[1]->State(), &Items[2]->State());
}

// A link's target is its own: the runs of different links share one record and each
// keeps its target through copying, clearing, a move to another document and a new
// preparation; an item made where a link's run was has none.
TEST(HTMLModel, LinkTargetsStayWithTheirItemsOutsideTheSharedRecords) {
    TVexaHTMLData Data, Other;
    auto A = std::make_unique<TVexaHTMLItem>(&Data);
    TVexaHTMLItem B(&Data), Copy(&Data), Plain(&Data);
    A->SetIsLink(true);
    A->SetLinkRef("first");
    B.SetIsLink(true);
    B.SetLinkRef("second");
    EXPECT_EQ(&A->State(), &B.State());
    EXPECT_EQ(A->LinkRef(), "first");
    EXPECT_EQ(B.LinkRef(), "second");
    EXPECT_EQ(B.BoolState(), hbsLink);   // where the target is kept does not show

    Copy.Assign(A.get());
    EXPECT_EQ(Copy.LinkRef(), "first");
    Copy.Assign(&B);
    EXPECT_EQ(Copy.LinkRef(), "second");
    Copy.Assign(&Plain);   // a source without a target takes Copy's away
    EXPECT_EQ(Copy.LinkRef(), "");
    EXPECT_EQ(&Copy.State(), &Plain.State());
    B.SetLinkRef("");
    EXPECT_EQ(B.LinkRef(), "");
    B.SetBoolState(B.BoolState() | hbsSub);   // flags set as a whole keep the target
    A->SetBoolState(hbsLink | hbsSub);
    EXPECT_EQ(A->LinkRef(), "first");

    TVexaHTMLItem Far(&Other);
    Far.Assign(A.get());
    EXPECT_EQ(Far.LinkRef(), "first");
    A.reset();
    EXPECT_EQ(Far.LinkRef(), "first");
    auto Next = std::make_unique<TVexaHTMLItem>(&Data);   // possibly where A was
    Next->SetIsLink(true);
    EXPECT_EQ(Next->LinkRef(), "");

    // Many at once, and as many going again in another order than they came.
    std::vector<std::unique_ptr<TVexaHTMLItem>> Many;
    for (int I = 0; I < 500; ++I) {
        Many.push_back(std::make_unique<TVexaHTMLItem>(&Data));
        Many.back()->SetLinkRef("t" + std::to_string(I));
    }
    for (int I = 0; I < 500; I += 3) Many[I].reset();
    for (int I = 0; I < 500; ++I)
        if (Many[I]) EXPECT_EQ(Many[I]->LinkRef(), "t" + std::to_string(I)) << I;
    for (int I = 0; I < 50; ++I) EXPECT_EQ(TVexaHTMLItem(&Data).LinkRef(), "");

    // A target set again and again does not pile up the ones it replaced.
    TVexaHTMLItem Changing(&Data);
    const size_t Held = Data.MemoryUse().LinkTargets;
    for (int I = 0; I < 20000; ++I) Changing.SetLinkRef("target number " + std::to_string(I));
    EXPECT_EQ(Changing.LinkRef(), "target number 19999");
    for (int I = 1; I < 500; I += 3) EXPECT_EQ(Many[I]->LinkRef(), "t" + std::to_string(I)) << I;
    EXPECT_LT(Data.MemoryUse().LinkTargets, Held + 16384);

    TVexaHTMLRender Render;
    for (auto [First, Second] : {std::pair{"one", "two"}, std::pair{"three", "four"}}) {
        Render.PrepareText(String("<a href=") + First + ">x</a> <a href=" + Second + ">y <b>z</b></a> w", 0, false);
        EXPECT_EQ(vexa_test::DescribeItems(Render.Data()), String("para '' 'x'[U,link=") + First + "] ' ' 'y '[U,link=" +
                                                              Second + "] 'z'[B,U,link=" + Second + "] ' w'");
        const auto& Items = Render.Data()->Items();
        ASSERT_EQ(Items.size(), 7u);
        EXPECT_EQ(&Items[2]->State(), &Items[4]->State());
    }
}

// Item texts share their document's store: each keeps its own characters whatever the
// others do, also a text set from a part of itself, and one that outlives a clearing.
TEST(HTMLModel, ItemTextsStayTheirOwnInTheSharedStore) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();
    TVexaHTMLItem First(Data), Second(Data), Third(Data);
    First.SetText("alpha");
    Second.SetText("beta");
    First.SetText("alphabet soup");     // no longer the last text: it moves
    Third.SetText("gamma");
    Second.SetText(Second.Text().substr(1));   // a part of its own text
    EXPECT_EQ(First.Text(), "alphabet soup");
    EXPECT_EQ(Second.Text(), "eta");
    EXPECT_EQ(Third.Text(), "gamma");
    Second.SetText("");
    EXPECT_FALSE(Second.HasText());
    EXPECT_EQ(Second.Text(), "");

    // Clearing the document (as each preparation does) leaves texts held elsewhere be.
    Render.PrepareText("one <b>two</b> three", 0, false);
    EXPECT_EQ(vexa_test::DescribeItems(Data), "para 'one ' 'two'[B] ' three'");
    Render.PrepareText("x", 0, false);
    EXPECT_EQ(First.Text(), "alphabet soup");
    EXPECT_EQ(Third.Text(), "gamma");

    // A long text in a wrapped document: the runs split it where the lines break and
    // read back as the whole text.
    String Long;
    for (int I = 0; I < 200; ++I) Long += "word" + IntToStr(I) + " ";
    Render.PrepareText(Long, 120, true);
    String Joined;
    for (const TVexaHTMLItem* Item : Data->Items())
        if (Item->ItemType() == hitChar) Joined += Item->Text();
    EXPECT_EQ(Joined, Long);
    EXPECT_GT(Data->LineCount(), 20);

    // The store grows, and gives back its slack, keeping every text: a text's own
    // characters appended to it while the store must grow read back doubled.
    TVexaHTMLTextStore Store;
    TVexaHTMLTextSpan Span, Other;
    bool Uses = false, OtherUses = false;
    Store.Append(Other, OtherUses, "first ");
    Store.Append(Span, Uses, "ab");
    for (int I = 0; I < 12; ++I) Store.Append(Span, Uses, Store.View(Span));
    String Doubled;
    for (int I = 0; I < 1 << 12; ++I) Doubled += "ab";
    EXPECT_EQ(Store.View(Span), Doubled);
    Store.Reserve(1 << 20);
    Store.Trim();
    EXPECT_EQ(Store.Capacity(), Doubled.size() + 6);
    EXPECT_EQ(Store.View(Other), "first ");
    EXPECT_EQ(Store.View(Span), Doubled);
}

TEST(HTMLModel, DocumentDefaultsTextFormsAndLineCount) {
    TVexaHTMLData Fresh;
    EXPECT_EQ(Fresh.LinkColor(), TColor(0xFF0000));
    EXPECT_EQ(Fresh.DefaultColor(), clWindowText);
    EXPECT_EQ(Fresh.LinkStyle(), TFontStyles{fsUnderline});
    EXPECT_EQ(Fresh.DefaultHeight(), -11);
    EXPECT_EQ(Fresh.DefaultFont(), "MS Sans Serif");
    EXPECT_EQ(Fresh.DefaultBgColor(), clNone);
    EXPECT_EQ(Fresh.LineCount(), 0);
    EXPECT_EQ(Fresh.GenerateHTML(), "<html></html>");

    TVexaHTMLRender Render;
    EXPECT_EQ(Parse(Render, "Hello<br>World"), "para 'Hello' br 'World'");
    EXPECT_EQ(Render.AsText(), "Hello\r\nWorld");
    EXPECT_EQ(Render.Data()->GenerateHTML(), "<html>Hello<br>\r\nWorld</html>");
    EXPECT_EQ(Render.Data()->LineCount(), 2);

    Parse(Render, "<ul><li>one<li>two</ul><p>next</p>end <~~v> x");
    EXPECT_EQ(Render.AsText(), "- one- two\r\n\r\n\r\nnext\r\n\r\nend  x");
    EXPECT_EQ(Render.Data()->GenerateHTML(), "<html>onetwo<br>\r\nnextend <~~~~> x</html>");
    EXPECT_THROW(Render.Data()->GetItem(Render.Data()->ItemCount()), EListError);
}

TEST(HTMLModel, RegeneratedMarkupReadsBackAsTheSameTextAndStyles) {
    // Documents made only of what regenerated markup keeps: text, breaks and inputs.
    const char* const Kept[] = {
        "a &lt;b&gt; c",
        "R&amp;D",
        "x &amp;lt; y &amp;amp;",
        "1 &lt; 2 &amp;&amp; 3 &gt; 2",
        "R&D dept; ok &nosuch;",
        "&lt;!-- not a comment --&gt;&lt;/b&gt;",
        "a&nbsp;&nbsp;&nbsp;b &nbsp;c",
        "a<br>&lt;br&gt;<br> &nbsp;b<br>&nbsp;",
        "one&#13;two\nthree\t&#38;",
        "Caf\u00E9 &euro;5&hellip; &quot;q&quot; &apos;",
        "<input type=checkbox name=c checked> &lt;i&gt;<input type=radio name=r value=&amp;>",
    };
    TVexaHTMLRender Render;
    for (const char* Markup : Kept) {
        const String Items = Parse(Render, Markup);
        const String Text = Render.AsText();
        const String Markup2 = Render.Data()->GenerateHTML();
        EXPECT_EQ(Parse(Render, Markup2), Items) << Markup << " -> " << Markup2;
        EXPECT_EQ(Render.AsText(), Text) << Markup << " -> " << Markup2;
    }
    // What is not regenerated (styles, paragraphs, lists, links) drops out once: the
    // markup made from the result is the same again.
    const char* const Dropped[] = {
        "<b>&lt;b&gt;</b> &amp; <i>x</i>",
        "a <b> b</b> <i>&lt;</i>",
        "<p align=center>a &lt; b</p><ul><li>&amp;<li>&gt;</ul><hr>z",
        "<a href=x>&lt;a href=y&gt;</a>&amp;<font color=red>&lt;/font&gt;</font>",
    };
    for (const char* Markup : Dropped) {
        Parse(Render, Markup);
        const String Once = Render.Data()->GenerateHTML();
        Parse(Render, Once);
        EXPECT_EQ(Render.Data()->GenerateHTML(), Once) << Markup;
        for (const TVexaHTMLItem* Item : Render.Data()->Items())   // no tag made from text
            EXPECT_TRUE(Item->FontStyle().Empty() && !Item->IsLink()) << Once;
    }
}

TEST(HTMLModel, AssignSettingsTakesTheHostsFontAndOptions) {
    vexa_test::THTMLTestHost Host;
    Host.Font()->SetName("Arial");
    Host.Font()->SetHeight(-15);
    Host.Font()->SetStyle({fsItalic});
    Host.Font()->SetColor(clNavy);
    Host.Font()->SetCharset(ANSI_CHARSET);
    Host.Options()->SetLineGap(3);
    Host.Options()->SetLinkColor(clRed);
    Host.Options()->SetLinkStyle({fsBold});
    TVexaHTMLData Data;
    Data.SetDefaultBgColor(clYellow);
    Data.AssignSettings(&Host);
    EXPECT_EQ(Data.DefaultFont(), "Arial");
    EXPECT_EQ(Data.DefaultHeight(), -15);
    EXPECT_EQ(Data.DefaultStyle(), TFontStyles{fsItalic});
    EXPECT_EQ(Data.DefaultColor(), clNavy);
    EXPECT_EQ(Data.Charset(), ANSI_CHARSET);
    EXPECT_EQ(Data.LineGap(), 3);
    EXPECT_EQ(Data.LinkColor(), clRed);
    EXPECT_EQ(Data.LinkStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Data.DefaultBgColor(), clYellow);
}

TEST(HTMLModel, OptionsReportChangesUnlessUpdating) {
    TVexaHTMLOptions Options(nullptr);
    EXPECT_EQ(Options.LinkColor(), TColor(0xFF0000));
    EXPECT_EQ(Options.LineGap(), 0);
    EXPECT_EQ(Options.LinkStyle(), TFontStyles{fsUnderline});
    int Changes = 0;
    Options.SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, &Options);
        ++Changes;
    });
    Options.SetLineGap(0);
    EXPECT_EQ(Changes, 0);
    Options.SetLineGap(2);
    Options.SetLinkColor(clGreen);
    Options.SetLinkStyle({});
    EXPECT_EQ(Changes, 3);
    Options.BeginUpdate();
    EXPECT_TRUE(Options.IsUpdating());
    Options.SetLineGap(5);
    EXPECT_EQ(Changes, 3);
    Options.EndUpdate(false);
    EXPECT_EQ(Changes, 3);
    Options.BeginUpdate();
    Options.EndUpdate(true);
    EXPECT_EQ(Changes, 4);

    TVexaHTMLOptions Other(nullptr);
    Other.Assign(&Options);
    EXPECT_EQ(Other.LineGap(), 5);
    EXPECT_EQ(Other.LinkColor(), clGreen);
    EXPECT_EQ(Other.LinkStyle(), TFontStyles{});
    TFont Font;
    EXPECT_THROW(Other.Assign(&Font), EConvertError);
}

} // namespace
