// The markup parser: markup in, items out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HTMLTestHost.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;
using vexa_test::DescribeFully;
using vexa_test::Parse;

namespace {

// One row of a table test. Items is the exact text Parse has to return for Markup: items separated
// by blanks, text in single quotes, styles and links in brackets, as in para 'a' 'b'[B].
struct TParseCase {
    const char* Markup;
    const char* Items;
};

// One render serves all rows of a call, so a row also fails when something left over from an
// earlier row changes its result. EXPECT lets the remaining rows run, and the markup is printed
// because the row has no other name.
void ExpectItems(std::initializer_list<TParseCase> Cases) {
    TVexaHTMLRender Render;
    for (const TParseCase& C : Cases) EXPECT_EQ(Parse(Render, C.Markup), C.Items) << "markup: " << C.Markup;
}

// Blanks collapse within one run but not across runs: "a  b" loses one, while "a <b> b</b>" keeps
// the blank on both sides of the tag. A CR LF pair vanishes whole, a lone CR is dropped and a lone
// LF stays in the text. Stray li, html and body closings do not split a run, and empty markup
// gives no items at all, not even the leading paragraph.
TEST(HTMLParser, TextRunsBlanksAndLineEnds) {
    ExpectItems({
        {"", ""},
        {"a<b>b</b>c", "para 'a' 'b'[B] 'c'"},
        {"Hello\r\nWorld", "para 'HelloWorld'"},
        {"a\rb\nc", "para 'ab\nc'"},
        {"a  b", "para 'a b'"},
        {"a <b> b</b>", "para 'a ' ' b'[B]"},
        {"a</li>b</html><html>c</body>", "para 'abc'"},
        {"\t x", "para '\t x'"},
    });
}

// Bad numbers fall into three groups: zero adds nothing, digits that cannot be read or do not fit
// give a blank, and values that are no character (-5, 1114112 just past U+10FFFF, the surrogate
// 55296) give U+FFFD. Names are matched by exact case where both cases exist, as with Agrave and
// agrave, yet AMP and ALPHA still resolve, the latter to the small letter. An unknown name, or a
// known one without its semicolon, stays as typed.
TEST(HTMLParser, CharacterReferences) {
    ExpectItems({
        {"x &amp; y", "para 'x & y'"},
        {"x & y", "para 'x & y'"},
        {"x &#38; y", "para 'x & y'"},
        {"R&D dept; ok", "para 'R&D dept; ok'"},   // a name has no blanks: the text stands as typed
        {"&#xyz;", "para ' '"},
        {"&#x41;", "para 'A'"},
        {"&lt;b&gt;", "para '<b>'"},
        {"&copy;", "para '\u00A9'"},
        {"&Agrave;&agrave;&AMP;", "para '\u00C0\u00E0&'"},
        {"&nbsp;&nbsp;", "para '  '"},
        {"a &#32; b", "para 'a b'"},
        {"&#65;", "para 'A'"},
        {"& b", "para '& b'"},
        {"a&", "para 'a&'"},
        {"a&b c", "para 'a&b c'"},
        {"a&#0;b", "para 'ab'"},
        {"&#3000000000;", "para ' '"},
        {"&#-5;&#1114112;&#55296;", "para '\uFFFD\uFFFD\uFFFD'"},
        {"&#128512;", "para '\U0001F600'"},
        {"&#65", "para 'A'"},
        {"&euro;&trade;", "para '\u20AC\u2122'"},
        {"Wait&hellip; &ndash; &mdash; it&rsquo;s &apos;ok&apos;", "para 'Wait\u2026 \u2013 \u2014 it\u2019s 'ok''"},
        {"&Alpha;&alpha;&ALPHA;&frac34;&there4;", "para '\u0391\u03B1\u03B1\u00BE\u2234'"},
        {"&nosuch; &amp &a-b; &; &x y; &thetasymm;", "para '&nosuch; &amp &a-b; &; &x y; &thetasymm;'"},
        {"AT&T;&lt;", "para 'AT&T;<'"},
    });
}

// An unclosed comment or tag swallows the rest of the text, but what came before it survives. A >
// inside quotes does not end a tag. In the last row "<br/>" makes no break, because the slash
// without a blank becomes part of the name; "<br />" does make one.
TEST(HTMLParser, CommentsAndUnfinishedTags) {
    ExpectItems({
        {"<!-- note -->visible", "para 'visible'"},
        {"<!---->x", "para 'x'"},
        {"<!-->x", "para 'x'"},
        {"a<!-- never closed", "para 'a'"},
        {"a<b", "para 'a'"},
        {"a<", "para 'a'"},
        {"a<b x", "para 'a'"},
        {"a<b x>c", "para 'a' 'c'[B]"},
        {"a<i title='x > y'>b", "para 'a' 'b'[I]"},
        {"<br />x<BR>y<br/>z", "para br 'x' br 'yz'"},
    });
}

// Each closing tag takes away its own style and nothing else, so overlapping tags work: after
// "<b>b<i>bi</b>i" the last run keeps the italic. The var and cite tags set bold and italic
// together.
TEST(HTMLParser, StylesAgainstTheDefaultStyle) {
    ExpectItems({
        {"<b>b<i>bi</b>i</i>", "para 'b'[B] 'bi'[B,I] 'i'[I]"},
        {"<var>x</var>y", "para 'x'[B,I] 'y'"},
        {"<u>u</u><s>s</s><strikeout>t</strikeout><em>e</em><strong>g</strong><cite>c</cite>",
         "para 'u'[U] 's'[S] 't'[S] 'e'[I] 'g'[B] 'c'[B,I]"},
        {"H<sub>2</sub>O x<sup>2</sup>", "para 'H' '2'[sub] 'O x' '2'[sup]"},
    });
    // With a bold default style, closing b or var goes back to that default and not to plain text,
    // so 'y' is still bold.
    TVexaHTMLRender Render;
    Render.Data()->SetDefaultStyle({fsBold});
    EXPECT_EQ(Parse(Render, "<b>x</b>y"), "para 'x'[B] 'y'[B]");
    EXPECT_EQ(Parse(Render, "<var>x</var>y"), "para 'x'[B,I] 'y'");
}

// Closing the outermost list adds a break while closing a nested one does not. The item after a
// nested ul gets -1 even inside an ol, since the outer numbering is not resumed. A break followed
// by nothing but a blank is dropped in front of a list, and a rule brings a break on either side.
// The opening p at the very start reuses the first paragraph.
TEST(HTMLParser, ListsParagraphsBreaksAndRules) {
    ExpectItems({
        {"<ol><li>a<li>b</ol>", "para ol li1 'a' li2 'b' br"},
        {"<ol><li>a<ul><li>b</ul><li>c</ol>", "para ol li1 'a' ul li-1 'b' li-1 'c' br"},
        {"a<br> <ul><li>b</ul>", "para 'a' ' ' ul li-1 'b' br"},
        {"a<br>x<ul><li>b</ul>", "para 'a' br 'x' ul li-1 'b' br"},
        {"a<hr>b", "para 'a' br hr br 'b'"},
        {"<p>a</p><p>b", "para 'a' para para 'b'"},
        {"a<br>b", "para 'a' br 'b'"},
        {"<ind width=20>x<ind width=-5><ind pos=abs>", "para ind20x0 'x' ind0x0"},
    });
    TVexaHTMLRender Render;
    // Items come out as 0 paragraph, 1 'c', 2 break, 3 'd', 4 paragraph, 5 'r', 6 paragraph, 7
    // 'l', which is where the even indexes below come from. Alignment reads 1 for center and 2 for
    // right in either case; the unknown word "middle" and the unreadable indent "x" both fall back
    // to 0.
    Parse(Render, "<p align=center indent=12>c<br>d<p align=RIGHT>r<p align=middle indent=x>l");
    TVexaHTMLData* Data = Render.Data();
    auto Head = [&](int I) { return static_cast<TVexaHTMLBreakItem*>(Data->GetItem(I)); };
    EXPECT_EQ(Head(0)->Alignment(), 1);
    EXPECT_EQ(Head(0)->Indent(), 12);
    EXPECT_EQ(Data->GetItem(1)->Indent(), 12);   // the run keeps the paragraph's indent
    EXPECT_EQ(Head(2)->ItemType(), hitBreak);
    EXPECT_EQ(Head(2)->Alignment(), 1);          // a break continues the paragraph's alignment
    EXPECT_EQ(Head(4)->Alignment(), 2);
    EXPECT_EQ(Head(6)->Alignment(), 0);
    EXPECT_EQ(Head(6)->Indent(), 0);

    Parse(Render, "<hr width=100 height=3 lightcolor=red shadowcolor=#00ff00><hr>");
    // Each rule sits between two breaks, so after the paragraph at 0 the first rule is item 2 and
    // the second is item 5.
    const TVexaHTMLItem* Rule = Data->GetItem(2);
    ASSERT_EQ(Rule->ItemType(), hitHR);
    EXPECT_EQ(Rule->FWidth, 100);
    EXPECT_EQ(Rule->Height2(), 3);
    EXPECT_EQ(Rule->BgColor1(), clRed);
    EXPECT_EQ(Rule->BgColor2(), clLime);
    const TVexaHTMLItem* Plain = Data->GetItem(5);
    ASSERT_EQ(Plain->ItemType(), hitHR);
    EXPECT_EQ(Plain->Height2(), 1);
    EXPECT_EQ(Plain->BgColor1(), clBtnShadow);
    EXPECT_EQ(Plain->BgColor2(), clBtnFace);

    // A fresh render is needed here: an li outside any list shows the render's current number,
    // which is 0 only before a list has been opened on it.
    TVexaHTMLRender Fresh;
    EXPECT_EQ(Parse(Fresh, "<li>x"), "para li0 'x'");
    // The list number lives on the render and carries over to the next text.
    Parse(Render, "<ol><li>a");
    EXPECT_EQ(Parse(Render, "<li>b"), "para li2 'b'");
}

// A paragraph tag straight after something that already ended the line must still leave a
// paragraph item of its own, since that item holds the alignment and indent. Folding it into the
// preceding break would lose both.
TEST(HTMLParser, AParagraphAfterAListRuleOrBreakKeepsItsAlignmentAndIndent) {
    const char* const Before[] = {"<p>intro</p><ul><li>x</ul>", "<p>intro</p><hr>", "<p>intro</p><br>",
                                  "<p>intro</p>x<br>y<br>"};
    TVexaHTMLRender Render;
    for (const char* Markup : Before) {
        Parse(Render, String(Markup) + "<p align=center indent=7>after");
        TVexaHTMLData* Data = Render.Data();
        // The text 'after' has to be the final item, so that the item just before it is the one
        // that heads its line.
        const int Last = Data->ItemCount() - 1;
        ASSERT_EQ(Data->GetItem(Last)->Text(), "after") << Markup;
        const auto* Head = static_cast<const TVexaHTMLBreakItem*>(Data->GetItem(Last - 1));
        ASSERT_EQ(Head->ItemType(), hitPara) << Markup;
        EXPECT_EQ(Head->Alignment(), 1) << Markup;
        EXPECT_EQ(Head->Indent(), 7) << Markup;
        // hbsParaEnd may be set on paragraph items and on no others; a list, rule or break that
        // picked it up fails here.
        for (int I = 0; I < Data->ItemCount(); ++I) {
            if (Data->GetItem(I)->ItemType() == hitPara) continue;
            EXPECT_EQ(Data->GetItem(I)->BoolState() & hbsParaEnd, 0u) << Markup << " item " << I;
        }
    }
}

TEST(HTMLParser, ListIndentsGrowByTheListFontsWidestCharacter) {
    TVexaHTMLRender Render;
    Parse(Render, "<ul><li>a<ul><li>b</ul><li>c</ul>d");
    TVexaHTMLData* Data = Render.Data();
    // The step is measured from item 0 and not written as a number, so the test holds whatever
    // font the machine supplies.
    const int Step = Render.ItemFontMetrics(Data->GetItem(0), false).MaxCharWidth;
    ASSERT_GT(Step, 0);
    EXPECT_EQ(Data->GetItem(1)->Indent(), Step);       // ul
    EXPECT_EQ(Data->GetItem(3)->Indent(), Step);       // 'a'
    EXPECT_EQ(Data->GetItem(4)->Indent(), 2 * Step);   // nested ul
    EXPECT_EQ(Data->GetItem(6)->Indent(), 2 * Step);   // 'b'
    EXPECT_EQ(Data->GetItem(7)->Indent(), Step);       // li after the nested list
    // The last item is taken with back() because the outer closing tag puts a break between 'c'
    // and 'd'.
    EXPECT_EQ(Data->Items().back()->Indent(), 0);      // 'd'
    Parse(Render, "</ul></ul>x");
    EXPECT_EQ(Data->Items().back()->Indent(), 0);      // never negative
}

TEST(HTMLParser, FontsColoursAndSizes) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();
    // The inner font names a size but no colour, and 's' gets the default colour instead of
    // inheriting red. Closing it brings red back for 't', so the parser has to remember the outer
    // font.
    Parse(Render, "<font color=red>r<font size=12>s</font>t</font>u");
    ASSERT_EQ(Data->ItemCount(), 5);
    EXPECT_EQ(Data->GetItem(1)->FontColor(), clRed);
    EXPECT_EQ(Data->GetItem(2)->FontColor(), clWindowText);
    EXPECT_EQ(Data->GetItem(2)->FontHeight(), 12);
    EXPECT_EQ(Data->GetItem(3)->FontColor(), clRed);
    EXPECT_EQ(Data->GetItem(4)->FontColor(), clWindowText);
    // Override colours stay off exactly while a colour-setting font is open.
    EXPECT_EQ(Data->GetItem(1)->FntCnt(), 1);
    EXPECT_EQ(Data->GetItem(2)->FntCnt(), 1);
    EXPECT_EQ(Data->GetItem(3)->FntCnt(), 1);
    EXPECT_EQ(Data->GetItem(4)->FntCnt(), 0);
    // Two nested fonts of the same colour count as 2 and go down one by one, so the counter
    // follows open tags and not changes of colour.
    Parse(Render, "<font color=red><font color=red>a</font>b</font>c");
    EXPECT_EQ(Data->GetItem(1)->FntCnt(), 2);
    EXPECT_EQ(Data->GetItem(2)->FntCnt(), 1);
    EXPECT_EQ(Data->GetItem(3)->FntCnt(), 0);

    // A signed size is a step from the default height of 11, in points turned into pixels. At 96
    // pixels per inch "+2" is 2 * 96 / 72 = 2.67, rounded to 3, giving -14; "-12" is -16, giving
    // -(11 - 16) = 5. That sign flip is why a huge negative size ends at +2048 and a huge positive
    // one at -2048. Text that is no number, or does not fit, leaves -11.
    struct Case {
        const char* Size;
        int Height;
    } Sizes[] = {
        {"2", -21}, {"12px", 12}, {"12", 12}, {"-12", -(11 + static_cast<int>(std::nearbyint(-12.0 * HTMLPixelsPerInch() / 72)))},
        {"+2", -(11 + static_cast<int>(std::nearbyint(2.0 * HTMLPixelsPerInch() / 72)))},
        {"x", -11}, {"99999999999", -11}, {"5000", 2048}, {"-99999999", 2048}, {"+2000000000", -2048},
    };
    for (const Case& C : Sizes) {
        Parse(Render, String("<font size=") + C.Size + ">x");
        EXPECT_EQ(Data->GetItem(1)->FontHeight(), C.Height) << C.Size;
    }
    // When both are given, name wins over face, and background is read like bgcolor. The 'm'
    // between the fonts shows that closing a font restores the face and clears the background.
    Parse(Render, "<font face=Arial name=Tahoma bgcolor=yellow>a</font>m<font face='Arial' background=lime>b");
    EXPECT_EQ(Data->GetItem(1)->FontRef(), "Tahoma");
    EXPECT_EQ(Data->GetItem(1)->FontBgColor(), clYellow);
    EXPECT_EQ(Data->GetItem(2)->FontRef(), "MS Sans Serif");
    EXPECT_EQ(Data->GetItem(2)->FontBgColor(), clNone);
    EXPECT_EQ(Data->GetItem(3)->FontRef(), "Arial");
    EXPECT_EQ(Data->GetItem(3)->FontBgColor(), clLime);
}

// An a without href is no link and does not even split the run. Link text takes its own style:
// inside b it is underlined but not bold, and bold returns after the closing tag.
TEST(HTMLParser, LinksAndTheFocusList) {
    ExpectItems({
        {"<a>x</a>", "para 'x'"},
        {"<a href=go>link</a>", "para '' 'link'[U,link=go]"},   // "a" adds the run before it even when empty
        {"<b>a<a href=\"x y\">l</a>b</b>", "para 'a'[B] 'l'[U,link=x y] 'b'[B]"},
    });
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();
    Parse(Render, "t<a href=one color=green>1</a> <a href=two></a><a href=three>3</a>");
    // Stops the test here if the count is off, since the lines below index into the list. A color
    // attribute on the link beats the document's link colour, which applies to the link without
    // one.
    ASSERT_EQ(Data->ControlsArray().size(), 2u);   // the empty link was dropped with its run
    EXPECT_EQ(Data->ControlsArray()[0]->LinkRef(), "one");
    EXPECT_EQ(Data->ControlsArray()[0]->FontColor(), clGreen);
    EXPECT_EQ(Data->ControlsArray()[1]->LinkRef(), "three");
    EXPECT_EQ(Data->ControlsArray()[1]->FontColor(), Data->LinkColor());
    EXPECT_EQ(Data->GetItem(3)->Text(), " ");
    EXPECT_EQ(Data->GetItem(3)->FontColor(), clWindowText);   // "/a" takes the colour of the text before
}

TEST(HTMLParser, ImagesBodiesAndVariables) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();
    EXPECT_EQ(Parse(Render, "text <img src=res:LOGO>"), "para 'text ' img0x0");
    // When the source gives no picture, the attributes alone set the size, and the negative height
    // becomes 0. An img without any attributes leaves no item.
    EXPECT_EQ(Parse(Render, "<img src=file:/no/such.png width=20 height=-3><img>"), "para img20x0");
    EXPECT_TRUE(Data->GetItem(1)->Transparent());
    Parse(Render, "<img src=x transparent=solid>");
    EXPECT_FALSE(Data->GetItem(1)->Transparent());

    Parse(Render, "<body bgcolor=white bgcolorto=black dir=V bordercolor=red>x<body>");
    const TVexaHTMLItem* Back = Data->GetItem(1);
    ASSERT_EQ(Back->ItemType(), hitBody);
    EXPECT_EQ(Back->BgColor1(), clWhite);
    EXPECT_EQ(Back->BgColor2(), clBlack);
    EXPECT_TRUE(Back->BgVertical());
    EXPECT_EQ(Back->BorderColor(), clRed);
    // A colour name that is not known gives white for both ends of the fill, while a border that
    // was never asked for stays clNone.
    Parse(Render, "<body bgcolor=nosuch>");
    EXPECT_EQ(Data->GetItem(1)->BgColor1(), clWhite);
    EXPECT_EQ(Data->GetItem(1)->BgColor2(), clWhite);
    EXPECT_EQ(Data->GetItem(1)->BorderColor(), clNone);

    std::vector<String> Asked;
    Render.SetOnVariableNeeded([&](TObject* Sender, const String& Name, String& Value) {
        EXPECT_EQ(Sender, &Render);
        Asked.push_back(Name + "=" + Value);
        if (Name == "Total") Value = "42";
    });
    // Value arrives as "~~" and is shown like that unless the handler changes it, as happens for
    // the last two. The name is the bare word, or the name attribute with its quotes still on, or
    // empty. A blank follows each variable as an item of its own, so the "!" joins that blank.
    EXPECT_EQ(Parse(Render, "Sum: <~~Total>!<~~ name=\"q\"><~~>"), "para 'Sum: ' var'42' ' !' var'~~' ' ' var'~~' ' '");
    EXPECT_EQ(Asked, (std::vector<String>{"Total=~~", "\"q\"=~~", "=~~"}));
}

// Handlers get lower-case tag and attribute names, and runs of blanks inside a quoted value shrunk
// to one.
TEST(HTMLParser, AttributesAsTheTagFoundHandlerSeesThem) {
    TVexaHTMLRender Render;
    std::vector<String> Seen;
    Render.SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*&, TStringList*& Params, bool aClosing,
                             bool aSupported) {
        String S = Tag + (aClosing ? " closing" : "") + (aSupported ? " known" : "");
        // Params can be null for a tag without attributes, so it is tested before use.
        if (Params)
            for (int I = 0; I < Params->Count(); ++I) S += " [" + Params->Strings(I) + "]";
        Seen.push_back(S);
    });
    Parse(Render, "<A HREF=x Title='a  b > c' \"q\">"
                  "<font color = red><br/><~~Total></A><x/y>");
    // Bare words are named p1, p2 and so on, counting bare words alone: "q" is the third attribute
    // but becomes p1 and keeps its quotes. Blanks round the = split "color = red" into three
    // entries, so no color value is seen. A slash anywhere in the name sets aClosing, as "br/" and
    // "x/y" show.
    EXPECT_EQ(Seen, (std::vector<String>{
                        "a known [href=x] [title='a b > c'] [p1=\"q\"]",
                        "font known [p1=color] [=] [p2=red]",
                        "br/ closing",
                        "~~ known [p1=Total]",
                        "/a closing known",
                        "x/y closing",
                    }));
}

// A render of a class of its own that looks at every tag as it is found.
class TLookingRender : public TVexaHTMLRender {
public:
    // Set by the test and skipped while empty. It gets the list as a plain pointer, so it can edit
    // the entries but not swap the list for another.
    std::function<void(String&, TStringList*)> Look;

protected:
    // Look runs first, so the inherited method already receives a changed tag name or edited
    // attributes.
    void DoTagFound(String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool aClosing, bool aSupported) override {
        if (Look) Look(Tag, Params);
        TVexaHTMLRender::DoTagFound(Tag, Item, Params, aClosing, aSupported);
    }
};

// Plain has nobody watching, the second has an event handler and the third an override. All three
// must build the same document, so any shortcut taken when no one looks has to read attributes
// exactly as the full list would.
TEST(HTMLParser, TagsReadTheSameWithOrWithoutSomeoneLooking) {
    const String Markup =
        "<p align=center indent=7>Lorem <FONT COLOR=Red Size=+2 bgcolor=\"#00ff00\">ipsum</font> "
        "<font  color = \"dark  red\"  face='Arial'>dolor</font> <a href=\"http://x.org/a  b\" color=#0000ff>sit</a> "
        "<font>plain</font><font >reset</font><a>no list</a><a >empty list</a> "
        "<ind width=40 pos=ABS>x<hr width=30 height=3 lightcolor=red shadowcolor=clNavy><img src=none width=5 height=6>"
        "<body bgcolor=clYellow bgcolorto=blue bordercolor=#123456 dir=V><~~Total> <~~ name=\"q\"> "
        "<font color=red color=blue>first wins</font> <font c\xC3\xB6lor=red>non-ASCII name</font>"
        "<p align=right>\"q r\" =x a= <ul><li>one<li>two</ul><input type=checkbox name=c checked=true value=v>";
    TVexaHTMLRender Plain;
    TVexaHTMLRender WithHandler;
    int Seen = 0;
    WithHandler.SetOnTagFound([&](TObject*, String&, TVexaHTMLItem*&, TStringList*&, bool, bool) { ++Seen; });
    TLookingRender Own;
    int Looked = 0;
    Own.Look = [&](String&, TStringList*) { ++Looked; };
    // The cast is needed because a braced list must have one element type, and &Own is a pointer
    // to the derived class.
    for (TVexaHTMLRender* R : {&Plain, &WithHandler, static_cast<TVexaHTMLRender*>(&Own)}) {
        // The name is put into the value, so a variable name read differently by one render shows
        // up in its description.
        R->SetOnVariableNeeded([](TObject*, const String& Name, String& Value) { Value = "<" + Name + ">"; });
        R->PrepareText(Markup, 150, true);
    }
    const String Expected = DescribeFully(Plain.Data());
    EXPECT_EQ(DescribeFully(WithHandler.Data()), Expected);
    EXPECT_EQ(DescribeFully(Own.Data()), Expected);
    // Opening and closing tags both count, and Markup holds 31 of them. Adding or removing a tag
    // there means changing this number.
    EXPECT_EQ(Seen, 31);
    EXPECT_EQ(Looked, Seen);
}

// The parser must read the colour after DoTagFound returns and from the list it passed in; values
// read beforehand would still say red.
TEST(HTMLParser, ARenderOfItsOwnClassMayChangeATagsListInPlace) {
    TLookingRender Render;
    Render.Look = [](String& Tag, TStringList* Params) {
        if (Tag == "font" && Params) Params->SetValues("color", "blue");
    };
    EXPECT_EQ(Parse(Render, "<font color=red>r"), "para 'r'");
    EXPECT_EQ(Render.Data()->GetItem(1)->FontColor(), clBlue);
}

TEST(HTMLParser, TagFoundHandlersRenameReplaceAndDelete) {
    TVexaHTMLRender Render;
    Render.SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool, bool) {
        if (Tag == "bold") Tag = "b";
        // The upper-case B checks that a name set by a handler is matched without regard to case,
        // like one read from markup.
        if (Tag == "/bold") Tag = "/B";
        if (Tag == "big") {   // a fresh item handed to the parser
            Item = Render.Data()->NewItem(hitChar);
            Item->SetFontHeight(-30);
        }
        if (Tag == "drop") Item = nullptr;
        if (Tag == "link") {
            Tag = "a";
            Params = new TStringList;   // replaces the (absent) list; the parser frees it
            Params->Add("href=made");
        }
        if (Tag == "font") Params = nullptr;   // the parser frees the list it gave
    });
    EXPECT_EQ(Parse(Render, "<bold>x</bold>y"), "para 'x'[B] 'y'");
    // A replacement takes over after the text so far; a deleted run takes its text along.
    Parse(Render, "a<big>b<drop>c");
    TVexaHTMLData* Data = Render.Data();
    // The paragraph, 'a' and 'c' remain. 'b' went with the deleted run, yet 'c' has the height -30
    // set on the replacement item, so deleting a run does not undo its font.
    ASSERT_EQ(Data->ItemCount(), 3);
    EXPECT_EQ(Data->GetItem(1)->Text(), "a");
    EXPECT_EQ(Data->GetItem(1)->FontHeight(), -11);
    EXPECT_EQ(Data->GetItem(2)->Text(), "c");
    EXPECT_EQ(Data->GetItem(2)->FontHeight(), -30);
    EXPECT_EQ(Parse(Render, "<link>l</a>"), "para '' 'l'[U,link=made]");
    EXPECT_EQ(Parse(Render, "<font color=red>r"), "para 'r'");
    EXPECT_EQ(Data->GetItem(1)->FontColor(), clWindowText);
}

// Both kinds of exception are tried, the library's own and a standard one, and neither may leave
// PrepareText. Items parsed before the error, such as 'a' and 'b', are discarded too, so no
// half-built document is left behind.
TEST(HTMLParser, ErrorsInHandlersEmptyTheDocumentAndNeverEscape) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Data = Render.Data();
    Render.SetOnVariableNeeded([](TObject*, const String&, String&) { throw Exception("no value"); });
    EXPECT_NO_THROW(Render.PrepareText("a<b>b</b><~~x>c", 100, true));
    EXPECT_EQ(Data->ItemCount(), 0);
    EXPECT_EQ(Data->TextSize(), TSize(0, 0));
    Render.SetOnVariableNeeded(nullptr);
    Render.SetOnBitmapNeeded([](TObject*, const String&, TBitmap*&) { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(Render.PrepareText("<img src=event>", 100, true));
    EXPECT_EQ(Data->ItemCount(), 0);
    // The document object is emptied and not replaced, so pointers to it held elsewhere stay good.
    EXPECT_EQ(Render.Data(), Data);
}

TEST(HTMLParser, PrepareToDataSwitchesTheCurrentDocumentForTheCall) {
    TVexaHTMLRender Render;
    TVexaHTMLData* Own = Render.Data();
    // Owned by the test. Being declared after Render, it is destroyed before the render it refers
    // to.
    std::unique_ptr<TVexaHTMLData> Other(Render.CreateData());
    TVexaHTMLData* Seen = nullptr;
    Render.SetOnVariableNeeded([&](TObject*, const String&, String& Value) {
        Seen = Render.Data();
        Value = "v";
        // Asking for the document being parsed to be parsed again is ignored.
        TVexaHTMLData* Same = Seen;
        Render.PrepareToData("nested", 10, false, Same);
    });
    TVexaHTMLData* Target = Other.get();
    Render.PrepareToData("x<~~a>", 100, false, Target);
    // During the call Data() gave the target; afterwards the render's own document is current
    // again and still empty. The nested request left no trace in the items.
    EXPECT_EQ(Seen, Other.get());
    EXPECT_EQ(Render.Data(), Own);
    EXPECT_EQ(vexa_test::DescribeItems(Other.get()), "para 'x' var'v' ' '");
    EXPECT_EQ(Own->ItemCount(), 0);
    EXPECT_EQ(Other->Render(), &Render);
}

} // namespace
