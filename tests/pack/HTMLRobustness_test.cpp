// Markup is outside input: whatever the text, preparing it never crashes, never
// hangs, never raises, and leaves a document that keeps its invariants.
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "HTMLTestHost.h"
#include "Vexa.HTML.h"

using namespace vcl;
using namespace vexa;

namespace {

// The document's invariants after any prepare; returns "" or what is wrong.
String BrokenInvariant(const TVexaHTMLData* Data) {
    // Checks run in order and the first broken rule is returned. The null test comes first in the
    // loop because the ones after it dereference the item.
    const auto& Items = Data->Items();
    if (!Items.empty() && Items.front()->ItemType() != hitPara) return "first item is not a paragraph";
    // Serves twice: a failed insert reveals an item listed twice, and the finished set tells
    // whether each focus entry is also a listed item.
    std::unordered_set<const TVexaHTMLItem*> Seen;
    for (const TVexaHTMLItem* Item : Items) {
        if (!Item) return "empty slot";
        if (Item->Owner() != Data) return "item of another document";
        if (!Seen.insert(Item).second) return "item listed twice";
        if (!IsValidUtf8(Item->Text())) return "text is not UTF-8";
        if (Item->Indent() < 0) return "negative indent";
        if (std::abs(Item->FontHeight()) > 2048) return "font height out of range";
    }
    for (const TVexaHTMLItem* Item : Data->ControlsArray())
        if (!Seen.count(Item)) return "focus entry outside the item list";
    if (Data->TextSize().cx < 0 || Data->TextSize().cy < 0) return "negative text size";
    // A selection carried over from the previous text could point at an item that is no longer in
    // the list.
    if (Data->SelectedItem() || Data->ActiveItem()) return "selection survived the parse";
    return String();
}

// ASSERT in a helper leaves only the helper, so a caller that has to stop must ask
// HasFatalFailure. The message gives the size and not the markup, which can run to megabytes here.
void ExpectSound(TVexaHTMLRender& Render, const String& Markup, int Width, bool Wrap) {
    ASSERT_NO_THROW(Render.PrepareText(Markup, Width, Wrap));
    String Broken = BrokenInvariant(Render.Data());
    ASSERT_EQ(Broken, "") << "markup of " << Markup.size() << " bytes";
}

// N must not be negative, as it is converted to size_t for the reservation.
String Repeat(const String& S, int N) {
    String R;
    R.reserve(S.size() * static_cast<size_t>(N));
    for (int I = 0; I < N; ++I) R += S;
    return R;
}

TEST(HTMLRobustness, UnfinishedTagsCommentsAndReferences) {
    TVexaHTMLRender Render;
    const char* Cases[] = {
        "<", "a<", "<b", "<b ", "<b x='", "<a href=\"x", "<!--", "<!-", "a<!-- x --", "<!---",
        "&", "&#", "&#;", "&;", "&#3000000000;", "&#0;", "&#-1;", "&#-2147483648;", "&#1114112;",
        "&#x110000;", "&#xD800;", "&#99999999999999999999;", "&#2147483647;", "&nosuch", "<~~", "<~~>",
        "<~~ name=", "<>", "< >", "</>", "<<<>>>", "<font size=>", "<font size=+>", "<font size=->",
        "<font size=px>", "<p align= indent=>", "<a href=>", "<img src=>", "<body bgcolor=>", "</font></font>",
        "</ul></ol></ul>", "<li></li>", "<hr width=x height=y>",
    };
    // Each text is laid out twice: on one wide line, and wrapped to 3 pixels so that line breaking
    // is forced almost everywhere.
    for (const char* Markup : Cases)
        for (bool Wrap : {false, true}) ExpectSound(Render, Markup, Wrap ? 3 : 1000, Wrap);
}

TEST(HTMLRobustness, InvalidUtf8BecomesReplacementCharacters) {
    TVexaHTMLRender Render;
    // The literal is split because b is a hex digit: written together, the escape would run on
    // into it. The text ends in a lead byte whose second byte is absent.
    ExpectSound(Render, "a\xff" "b\xc3", 1000, false);
    EXPECT_EQ(Render.AsText(), "a\uFFFDb\uFFFD");
    // Cut-off sequences in an attribute and in the link text, then an encoded surrogate. The link
    // must survive, since its text becomes replacement characters and is not empty.
    ExpectSound(Render, "<a href=\"\xe2\x82\">\xf0\x9f\x98</a>\xed\xa0\x80", 1000, false);
    EXPECT_EQ(Render.Data()->ControlsArray().size(), 1u);
    EXPECT_TRUE(IsValidUtf8(Render.Data()->ControlsArray()[0]->LinkRef()));
    // Text from a handler goes through the same check as markup; each of the two bytes becomes one
    // U+FFFD.
    Render.SetOnVariableNeeded([](TObject*, const String&, String& Value) { Value = "\xff\xfe"; });
    ExpectSound(Render, "<~~bad>", 1000, false);
    EXPECT_EQ(Render.Data()->GetItem(1)->Text(), "\uFFFD\uFFFD");
}

TEST(HTMLRobustness, HugeAndNegativeNumbersStayInRange) {
    TVexaHTMLRender Render;
    const char* Cases[] = {
        "<img src=x width=99999999999 height=-5>", "<img src=x width=70000 height=2147483647>",
        "<hr width=-1 height=-2147483648>", "<hr width=2147483647 height=99999>",
        "<ind width=-2147483648>x", "<ind width=2147483647 pos=abs>x", "<p indent=-50>x",
        "<p indent=99999999999>x", "<p indent=2147483647>x<ul><li>y", "<font size=2147483647>x",
        "<font size=+2147483647>x", "<font size=-2147483648>x", "<font size=-2147483648px>x",
        "<font size=9>x<sub>y</sub><sup>z</sup>",
    };
    for (const char* Markup : Cases) {
        ExpectSound(Render, Markup, 200, true);
        // ExpectSound has already checked these bounds, but here a failure names the markup that
        // caused it.
        for (const TVexaHTMLItem* Item : Render.Data()->Items()) {
            EXPECT_GE(Item->Indent(), 0) << Markup;
            EXPECT_LE(std::abs(Item->FontHeight()), 2048) << Markup;
        }
    }
    // Set directly on the document, so no attribute parsing limits them first. INT32_MIN is the
    // hard one: it has no positive counterpart, so simply negating it overflows.
    Render.Data()->SetDefaultHeight(INT32_MIN);
    Render.Data()->SetLineGap(INT32_MAX);
    Render.Data()->SetLineSpacing(INT32_MIN);
    ExpectSound(Render, "x<br><sup>y</sup><font size=5>z</font>", 100, true);
}

// Code that called itself once per open tag would go 100000 levels deep and exhaust the stack. The
// sheer size also shows up any step whose cost grows with the square of the input.
TEST(HTMLRobustness, DeepNestingAndManyUnclosedTagsPrepareWithoutRecursion) {
    TVexaHTMLRender Render;
    const int N = 100000;
    struct Case {
        String Open, Close;
    } Cases[] = {
        {"<font color=red size=+1>x", "</font>"}, {"<b>x", "</b>"}, {"<ul><li>x", "</ul>"},
        {"<a href=l>x", "</a>"}, {"<sub>", "</sub>"}, {"<p indent=3>", "</p>"},
    };
    for (const Case& C : Cases) {
        ExpectSound(Render, Repeat(C.Open, N) + "y" + Repeat(C.Close, N) + "z", 400, true);
        ExpectSound(Render, Repeat(C.Open, N), 400, true);   // never closed
    }
    // Closings with nothing open, then links that never get any text, then their closings.
    ExpectSound(Render, Repeat("</a>", N) + Repeat("<a href=x>", N) + Repeat("</a>", N), 400, true);
    // No semicolon follows, so searching the rest of the text from each & would take quadratic
    // time.
    ExpectSound(Render, Repeat("&", N) + Repeat("<!--", 10) + "x", 400, true);
    ExpectSound(Render, "<b " + Repeat("a=b ", N), 400, true);   // an attribute list to the end
    ExpectSound(Render, Repeat("w", N), 400, true);              // one word of many lines
    // The word has no blank to break at, so reaching this many lines means it was split inside.
    EXPECT_GT(Render.Data()->LineCount(), 100);
}

// The sources fail in different ways: a missing file, empty names, an index without an image list,
// and a name no event handler answers. With no size attributes, width and height both stay 0.
TEST(HTMLRobustness, MissingImagesAndFilesAreEmpty) {
    TVexaHTMLRender Render;
    ExpectSound(Render, "<img src=file:/no/such> <img src=file:> <img src=res:> <img src=index:7> <img src=other>",
                100, true);
    for (const TVexaHTMLItem* Item : Render.Data()->Items())
        if (Item->ItemType() == hitBitmap) {
            EXPECT_EQ(Item->FWidth + Item->FHeight, 0);
        }
}

// A tag-found handler that renames, replaces and deletes by turns.
void HostileHandler(TVexaHTMLRender& Render, std::mt19937& Rng) {
    // The lambda holds references, so Render and Rng must outlive the handler.
    Render.SetOnTagFound([&Render, &Rng](TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool,
                                         bool) {
        static const char* const Names[] = {"b", "/b", "br", "li", "ul", "/ul", "p", "a", "/a", "font", "/font",
                                            "hr", "~~", "img", "body", "x"};
        // Cases 0 to 5 interfere, while 6 and 7 fall to the default, so about a quarter of the
        // tags pass unchanged.
        switch (Rng() % 8) {
            case 0: Tag = Names[Rng() % std::size(Names)]; break;
            case 1: Item = nullptr; break;
            // The type is drawn without regard to the tag, so the parser meets items that do not
            // fit the name and attributes it is working on.
            case 2: Item = Render.Data()->NewItem(static_cast<TVexaHTMLItemType>(Rng() % 14)); break;
            case 3: Params = nullptr; break;
            case 4:
                Params = new TStringList;
                Params->Add("href=h");
                Params->Add("width=" + IntToStr(static_cast<int>(Rng()) - 1000));
                Params->Add("src=res:x");
                break;
            case 5:
                // Handing back an item the document already holds must not list it a second time;
                // BrokenInvariant checks for that.
                if (!Render.Data()->Items().empty()) Item = Render.Data()->Items().back();   // already listed
                break;
            default: break;
        }
    });
}

TEST(HTMLRobustness, RandomAndMutatedMarkupKeepsTheDocumentSound) {
    static const char* const Pieces[] = {
        "<b>", "</b>", "<i>", "</i>", "<u>", "<s>", "<sub>", "</sub>", "<sup>", "</sup>", "<var>", "<ul>", "</ul>",
        "<ol>", "</ol>", "<li>", "<p>", "</p>", "<p align=center indent=20>", "<br>", "<br />", "<hr>",
        "<hr width=50 height=3 lightcolor=red>", "<ind width=30>", "<ind width=120 pos=abs>",
        "<img src=res:NONE width=20 height=10>", "<img src=index:0>", "<a href=http://x>", "</a>", "<a>",
        "<font color=red size=+2>", "<font face=Arial size=5 bgcolor=#ffff00>", "<font size=12px>", "</font>",
        "<input type=checkbox name=c checked=true>", "<control vclclass=TEdit width=50>", "<~~Total>",
        "<~~ name=v>", "<body bgcolor=white bgcolorto=navy dir=v>", "<!-- c -->", "<!--", "-->", "<html>",
        "&amp;", "&lt;", "&nbsp;", "&#65;", "&#", "&#3000000000;", "&", ";", "<", ">", "'", "\"", "=", " ",
        "  ", "\r\n", "\n", "\t", "word", "longerword", "a", "\xc3\xa9", "\xe2\x82\xac", "\xff", "\xc3", "/",
    };
    // A fixed seed repeats the same run. The handlers draw from this generator too, so the texts
    // also depend on how often the parser calls them, and a parser change can alter all later
    // rounds.
    std::mt19937 Rng(20261220);
    TVexaHTMLRender Render;
    HostileHandler(Render, Rng);
    Render.SetOnVariableNeeded([&Rng](TObject*, const String& Name, String& Value) {
        // In about three of four calls Value is left as it came, so both outcomes are exercised.
        if (Rng() % 4 == 0) Value = Name + Name;
    });
    auto Generate = [&] {
        String S;
        const int Count = 1 + static_cast<int>(Rng() % 24);
        for (int I = 0; I < Count; ++I) S += Pieces[Rng() % std::size(Pieces)];
        return S;
    };
    auto Mutate = [&](String S) {
        const int Edits = 1 + static_cast<int>(Rng() % 4);
        // The test for empty text guards the remainder below, which would divide by zero once an
        // edit has cut everything away.
        for (int E = 0; E < Edits && !S.empty(); ++E) {
            // Positions are bytes and not characters, so an edit can split a UTF-8 sequence or a
            // tag.
            const size_t At = Rng() % S.size();
            switch (Rng() % 4) {
                case 0: S[At] = static_cast<char>(Rng() % 256); break;
                case 1: S.erase(At, 1 + Rng() % 8); break;
                case 2: S.insert(At, Pieces[Rng() % std::size(Pieces)]); break;
                default: S.resize(At); break;
            }
        }
        return S;
    };
    String Previous = Generate();
    for (int Round = 0; Round < 200000; ++Round) {
        // Even rounds build a new text and odd rounds damage the one just used: round 0 makes A,
        // round 1 tries a mutated A, round 2 starts afresh. Damage therefore never piles up over
        // many rounds.
        String Markup = (Round % 2) ? Mutate(Previous) : Generate();
        // Widths run from 0 to 299, so a line with no room at all is covered, and about three of
        // four rounds wrap.
        const int Width = static_cast<int>(Rng() % 300);
        ExpectSound(Render, Markup, Width, Rng() % 4 != 0);
        // Without this the loop would go on after a broken document and bury the first failure
        // under later ones.
        if (HasFatalFailure()) return;
        Previous = std::move(Markup);
    }
}

} // namespace
