// Where a markup document's items live: its pool hands out room in order, takes freed
// room back for the next item of that size, starts over once the document is cleared,
// and lets every item be deleted by whoever holds it, also after its document is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HTMLTestHost.h"
#include "Vexa.HTML.Pool.h"
#include "Vexa.HTML.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

using namespace vcl;
using namespace vexa;

namespace {

struct TPoolDeleter {
    void operator()(TVexaHTMLItemPool* Pool) const { Pool->Orphan(); }
};
using TPoolPtr = std::unique_ptr<TVexaHTMLItemPool, TPoolDeleter>;

TEST(HTMLItemPool, HandsOutRoomInOrderAndTakesItBackBySize) {
    TPoolPtr Pool(new TVexaHTMLItemPool);
    auto* A = static_cast<char*>(Pool->Allocate(120));
    auto* B = static_cast<char*>(Pool->Allocate(136));
    auto* C = static_cast<char*>(Pool->Allocate(121));   // rounded up to the granule
    EXPECT_EQ(B, A + 120);
    EXPECT_EQ(C, B + 136);
    EXPECT_EQ(Pool->LiveItems(), 3u);

    TVexaHTMLItemPool::Free(B, 136);
    void* D = Pool->Allocate(120);
    EXPECT_NE(D, B);                          // another size does not take it
    EXPECT_EQ(Pool->Allocate(136), B);        // the same size does

    // Room never straddles a page: each page begins with its pool's address.
    std::vector<char*> Many;
    for (int I = 0; I < 200; ++I) Many.push_back(static_cast<char*>(Pool->Allocate(200)));
    for (char* P : Many) {
        const auto Offset = reinterpret_cast<uintptr_t>(P) % TVexaHTMLItemPool::PageSize;
        EXPECT_GE(Offset, TVexaHTMLItemPool::Granule);
        EXPECT_LE(Offset + 200, TVexaHTMLItemPool::PageSize);
    }
    EXPECT_GT(Pool->BlockCount(), 3u);
    EXPECT_THROW(Pool->Allocate(TVexaHTMLItemPool::MaxItemSize + 1), std::bad_alloc);
    for (char* P : Many) TVexaHTMLItemPool::Free(P, 200);
    for (void* P : {static_cast<void*>(A), static_cast<void*>(B), D}) TVexaHTMLItemPool::Free(P, 120);
    TVexaHTMLItemPool::Free(C, 121);
    EXPECT_EQ(Pool->LiveItems(), 0u);
}

TEST(HTMLItemPool, StartsOverWhenEmptyAndTrimsWhatTheLastRunDidNotReach) {
    TPoolPtr Pool(new TVexaHTMLItemPool);
    std::vector<void*> Items;
    for (int I = 0; I < 2000; ++I) Items.push_back(Pool->Allocate(120));
    const size_t Blocks = Pool->BlockCount();
    for (void* P : Items) TVexaHTMLItemPool::Free(P, 120);
    EXPECT_EQ(Pool->LiveItems(), 0u);
    // Everything given back: the next items come from the start again, in order.
    EXPECT_EQ(Pool->Allocate(120), Items[0]);
    EXPECT_EQ(Pool->Allocate(120), Items[1]);
    Pool->Trim();
    EXPECT_EQ(Pool->BlockCount(), 1u);
    for (void* P : {Items[0], Items[1]}) TVexaHTMLItemPool::Free(P, 120);
    for (void*& P : Items) P = Pool->Allocate(120);   // grows again after trimming
    EXPECT_GE(Pool->BlockCount(), Blocks);
    for (void* P : Items) TVexaHTMLItemPool::Free(P, 120);
}

TEST(HTMLItemPool, AnOrphanedPoolGoesWithItsLastItem) {
    auto* Pool = new TVexaHTMLItemPool;
    void* A = Pool->Allocate(64);
    void* B = Pool->Allocate(64);
    Pool->Orphan();
    TVexaHTMLItemPool::Free(A, 64);
    TVexaHTMLItemPool::Free(B, 64);   // the pool is gone now (the sanitizer sees a leak else)
}

#ifdef __SANITIZE_ADDRESS__
// Under the address sanitizer an item read after it was freed is reported, as on the
// heap: freed room stays poisoned until the pool gives it out again, and so does all
// of it once the pool starts over.
TEST(HTMLItemPool, FreedRoomIsPoisonedUntilItIsGivenOutAgain) {
    TPoolPtr Pool(new TVexaHTMLItemPool);
    auto* A = static_cast<char*>(Pool->Allocate(48));
    auto* B = static_cast<char*>(Pool->Allocate(48));
    EXPECT_FALSE(__asan_region_is_poisoned(A, 48));
    TVexaHTMLItemPool::Free(A, 48);
    EXPECT_TRUE(__asan_address_is_poisoned(A));        // the free-list link included
    EXPECT_TRUE(__asan_address_is_poisoned(A + 47));
    EXPECT_FALSE(__asan_region_is_poisoned(B, 48));
    EXPECT_EQ(Pool->Allocate(48), A);
    EXPECT_FALSE(__asan_region_is_poisoned(A, 48));

    TVexaHTMLItemPool::Free(A, 48);
    TVexaHTMLItemPool::Free(B, 48);   // the last one: the pool starts over
    EXPECT_TRUE(__asan_address_is_poisoned(B));
    EXPECT_EQ(Pool->Allocate(48), A);
    EXPECT_FALSE(__asan_region_is_poisoned(A, 48));
    EXPECT_TRUE(__asan_address_is_poisoned(B));
    TVexaHTMLItemPool::Free(A, 48);
}
#endif

// An item of a handler's own class, made with new.
class TTaggedItem : public TVexaHTMLItem {
public:
    TTaggedItem(TVexaHTMLData* AOwner, int& ALive) : TVexaHTMLItem(AOwner), FLive(ALive) { ++FLive; }
    ~TTaggedItem() override { --FLive; }
    std::vector<int> Payload = std::vector<int>(64, 7);
    int& FLive;
};

TEST(HTMLItemPool, EveryItemCanBeDeletedByWhoeverHoldsIt) {
    auto Data = std::make_unique<TVexaHTMLData>();
    // Items of every kind the document makes, deleted by the caller, some (without a
    // text, which lives in the document) after the document has gone.
    std::vector<TVexaHTMLItem*> Kept;
    for (int Kind = hitChar; Kind <= hitBody; ++Kind) {
        TVexaHTMLItem* Item = Data->NewItem(static_cast<TVexaHTMLItemType>(Kind));
        Item->SetIndent(Kind);
        if (Kind % 2) {
            Item->SetText("text");
            delete Item;
        } else {
            Kept.push_back(Item);
        }
    }
    Data->ClearArrays();
    Data.reset();
    for (TVexaHTMLItem* Item : Kept) {
        EXPECT_EQ(Item->ItemType(), Item->Indent());
        delete Item;
    }

    // A handler's items: its own class from the heap, one made by another document, and
    // one of the parser's document; the parser frees each when it is done with it.
    TVexaHTMLRender Render, Other;
    int Live = 0;
    Render.SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*&, bool, bool) {
        if (Tag == "own") Item = new TTaggedItem(Render.Data(), Live);
        if (Tag == "other") Item = Other.Data()->NewItem(hitChar);
        if (Tag == "mine") Item = Render.Data()->NewItem(hitChar);
    });
    for (int Round = 0; Round < 3; ++Round) {
        Render.PrepareText("a<own>b<other>c<mine>d<own>", 0, false);
        EXPECT_EQ(vexa_test::DescribeItems(Render.Data()), "para 'a' 'b' 'c' 'd'");
    }
    Render.PrepareText("", 0, false);
    EXPECT_EQ(Live, 0);
}

// An item held past its document keeps what it shares with the document's items (its
// text, link target and face live as long as one of them does) and no longer names the
// document; another document's parser can still take it over (the text that follows
// goes on in it).
TEST(HTMLItemPool, AnItemHeldPastItsDocumentKeepsItsTextAndForgetsTheDocument) {
    auto Data = std::make_unique<TVexaHTMLData>();
    TVexaHTMLItem* Run = Data->NewItem(hitChar);
    Run->SetText("kept text");
    Run->SetLinkRef("http://example.org/kept");
    Run->SetFontRef("Arial");
    auto* Own = new TVexaHTMLItem(Data.get());
    Own->SetText("own");
    EXPECT_EQ(Run->Owner(), Data.get());
    EXPECT_EQ(Own->Owner(), Data.get());
    Data.reset();

    for (TVexaHTMLItem* Item : {Run, Own}) EXPECT_EQ(Item->Owner(), nullptr);
    EXPECT_EQ(Run->Text(), "kept text");
    EXPECT_EQ(Run->LinkRef(), "http://example.org/kept");
    EXPECT_EQ(Run->FontRef(), "Arial");
    Run->SetText("written after");
    EXPECT_EQ(Run->Text(), "written after");
    EXPECT_EQ(Own->Text(), "own");

    TVexaHTMLRender Render;
    Render.SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*&, bool, bool) {
        if (Tag == "kept") Item = std::exchange(Run, nullptr);
    });
    Render.PrepareText("a<kept>b", 0, false);
    EXPECT_EQ(vexa_test::DescribeItems(Render.Data()), "para 'a' 'written afterb'");
    delete Own;   // the last of the old document's items: its texts go with it
}

// Preparing a text again reuses the room the last preparation's items had, in order.
TEST(HTMLItemPool, APreparationReusesTheRoomOfTheLastOne) {
    TVexaHTMLRender Render;
    String Text;
    for (int I = 0; I < 400; ++I) Text += "<b>bold</b> plain <br>";
    Render.PrepareText(Text, 0, false);
    const std::vector<TVexaHTMLItem*> First = Render.Data()->Items();
    Render.PrepareText(Text, 0, false);
    EXPECT_EQ(Render.Data()->Items(), First);
    ASSERT_GT(First.size(), 1000u);
}

// Clearing a document for its next preparation lets all of its items go at once only
// when nothing else of it is held: an item of the document kept outside its list, and
// one of another document's pool in the list, keep the next preparation from reusing
// their room, texts and link targets; each is freed where it came from.
TEST(HTMLItemPool, ItemsHeldOutsideTheListOutliveTheNextPreparation) {
    String Text;
    for (int I = 0; I < 300; ++I) Text += "<b>bold</b> <a href=\"http://x.org/" + std::to_string(I) + "\">link</a> plain<br>";
    TVexaHTMLRender Render, Other;
    TVexaHTMLItem* Held = nullptr;
    Render.SetOnTagFound([&](TObject*, String& Tag, TVexaHTMLItem*& Item, TStringList*&, bool, bool) {
        if (Tag == "hold" && !Held) {
            Held = Render.Data()->NewItem(hitChar);
            Held->SetText("held text");
            Held->SetLinkRef("http://example.org/held");
            Held->SetFontColor(clRed);
        }
        if (Tag == "other") Item = Other.Data()->NewItem(hitChar);
    });
    TVexaHTMLRender Plain;
    Plain.PrepareText(Text, 0, false);
    const String Expected = vexa_test::DescribeFully(Plain.Data());
    Render.PrepareText("<hold>" + Text, 0, false);
    for (int Round = 0; Round < 3; ++Round) {
        Render.PrepareText(Text, 0, false);
        EXPECT_EQ(vexa_test::DescribeFully(Render.Data()), Expected);
        ASSERT_NE(Held, nullptr);
        EXPECT_EQ(Held->Text(), "held text");
        EXPECT_EQ(Held->LinkRef(), "http://example.org/held");
        EXPECT_EQ(Held->FontColor(), clRed);
        EXPECT_EQ(Held->Owner(), Render.Data());
    }
    delete Held;
    Render.PrepareText("a<other>" + Text, 0, false);
    Render.PrepareText(Text, 0, false);
    EXPECT_EQ(vexa_test::DescribeFully(Render.Data()), Expected);
    Other.PrepareText("", 0, false);   // the sanitizer sees a leak if the adopted run's room was lost
}

// The item list keeps storage for a text prepared again, and gives back what a much
// longer text before it left.
TEST(HTMLItemPool, TheItemListKeepsOnlyTheStorageItsTextNeeds) {
    TVexaHTMLRender Render;
    auto Repeat = [](int N) {
        String Text;
        for (int I = 0; I < N; ++I) Text += "<b>bold</b> plain <a href=x>link</a><br>";
        return Text;
    };
    const String Long = Repeat(2000), Short = Repeat(100);
    Render.PrepareText(Long, 0, false);
    const auto& Items = Render.Data()->Items();
    const TVexaHTMLItem* const* Storage = Items.data();
    Render.PrepareText(Long, 0, false);
    EXPECT_EQ(Items.data(), Storage);
    EXPECT_LE(Items.capacity(), Items.size() + Items.size() / 4 + 256);

    Render.PrepareText(Short, 0, false);
    EXPECT_LE(Items.capacity(), Items.size() + Items.size() / 4 + 256);
    EXPECT_LE(Render.Data()->ControlsArray().capacity(), 100u + 25u + 256u);
    EXPECT_EQ(Render.Data()->ControlsArray().size(), 100u);
    EXPECT_EQ(Render.Data()->ControlsArray().back()->LinkRef(), "x");
}

} // namespace
