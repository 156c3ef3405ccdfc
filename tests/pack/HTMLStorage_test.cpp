/*
 * Exercises the storage's naming, lookup, notification, link registration and item copying through
 * direct calls, without a window. ChangeLog hands out links whose handlers append (id, sender)
 * pairs to one shared vector, so a test can read who was told, in what order and by which storage.
 * Names flattens the items into a vector of strings for whole-list comparison. Where a test makes
 * several edits, it clears the vector between them so that an expectation covers one step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Vexa.HTML.Storage.h"

using namespace vcl;
using namespace vexa;

namespace {

// Records which link was told about a change, and with which sender.
struct ChangeLog {
    std::vector<std::pair<int, TObject*>> Calls;
    // The handler keeps a pointer to this log, so the log must stay in place and outlive the link;
    // the tests declare the log before its links, which destroys it after them.
    std::unique_ptr<TVexaHTMLStorageChangeLink> Link(int Id) {
        auto L = std::make_unique<TVexaHTMLStorageChangeLink>();
        L->SetOnChange([this, Id](TObject* Sender) { Calls.emplace_back(Id, Sender); });
        return L;
    }
};

std::vector<String> Names(TVexaHTMLStorage& Storage) {
    std::vector<String> Result;
    for (int I = 0; I < Storage.Count(); ++I) Result.push_back(Storage.Items()->Items(I)->Name());
    return Result;
}

} // namespace

TEST(HTMLStorage, NewItemsGetTheSmallestFreeStorageItemName) {
    TVexaHTMLStorage Storage(nullptr);
    for (int I = 0; I < 3; ++I) Storage.Items()->Add();
    EXPECT_EQ(Names(Storage), (std::vector<String>{"StorageItem0", "StorageItem1", "StorageItem2"}));

    // Leaves StorageItem1 and StorageItem2, so 0 is the smallest free number again. The new item
    // takes that name but goes to the end of the list: names fill gaps, positions do not.
    Storage.Items()->Delete(0);
    Storage.Items()->Add();
    EXPECT_EQ(Names(Storage), (std::vector<String>{"StorageItem1", "StorageItem2", "StorageItem0"}));
    EXPECT_EQ(Storage.Items()->Items(2)->DisplayName(), "StorageItem0");
}

TEST(HTMLStorage, LookupIsExactAndFindsTheFirstOfEqualNames) {
    TVexaHTMLStorage Storage(nullptr);
    EXPECT_EQ(Storage.GetNamedIndex("Page1"), -1);   // no collection yet
    Storage.Items()->Add()->SetName("Page1");
    Storage.Items()->Add()->SetName("Page2");
    Storage.Items()->Add()->SetName("Page3");

    // The names are now Page1, Page2, Page2: the lookup must give index 1, not 2, and Page3 no
    // longer matches anything.
    Storage.Items()->Items(2)->SetName("Page2");   // duplicates are accepted
    EXPECT_EQ(Storage.Items()->Items(2)->Name(), "Page2");
    EXPECT_EQ(Storage.GetNamedIndex("Page2"), 1);
    EXPECT_EQ(Storage.GetNamedIndex("Page1"), 0);
    EXPECT_EQ(Storage.GetNamedIndex("page1"), -1);
    EXPECT_EQ(Storage.GetNamedIndex("Page3"), -1);
}

TEST(HTMLStorage, CountIsZeroBeforeTheItemsAreMade) {
    TVexaHTMLStorage Storage(nullptr);
    EXPECT_EQ(Storage.Count(), 0);
    // This first call to Items() makes the collection; Count() must give 0 both without one and
    // with an empty one.
    Storage.Items();
    EXPECT_EQ(Storage.Count(), 0);
    Storage.Items()->Add();
    EXPECT_EQ(Storage.Count(), 1);
}

TEST(HTMLStorage, EveryEditTellsTheLinksInRegistrationOrder) {
    TVexaHTMLStorage Storage(nullptr);
    ChangeLog Log;
    auto First = Log.Link(1);
    auto Second = Log.Link(2);
    Storage.RegisterChanges(First.get());
    Storage.RegisterChanges(Second.get());
    EXPECT_EQ(First->Sender(), &Storage);
    int OwnEvents = 0;
    Storage.SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, &Storage);
        ++OwnEvents;
    });

    // One Add may report more than once, so only the first round is compared: link 1, then link 2.
    TVexaHTMLStorageItem* Item = Storage.Items()->Add();
    ASSERT_FALSE(Log.Calls.empty());
    EXPECT_EQ(Log.Calls[0], std::make_pair(1, static_cast<TObject*>(&Storage)));
    EXPECT_EQ(Log.Calls[1], std::make_pair(2, static_cast<TObject*>(&Storage)));

    struct Edit {
        const char* What;
        std::function<void()> Do;
    };
    // The order matters, because the steps share Item. The move step adds a second item and puts
    // it at index 0, so the delete step removes that one and Item stays alive for the rename after
    // the loop.
    const Edit Edits[] = {
        {"lines", [&] { Item->Lines()->Add("<b>Hello</b>"); }},
        {"rename", [&] { Item->SetName("Intro"); }},
        {"move", [&] { Storage.Items()->Add(); Storage.Items()->Items(1)->SetIndex(0); }},
        {"delete", [&] { Storage.Items()->Delete(0); }},
    };
    for (const Edit& E : Edits) {
        Log.Calls.clear();
        OwnEvents = 0;
        E.Do();
        // One round reaches two links, hence at least two calls; the move step makes two edits and
        // can give more.
        EXPECT_GE(Log.Calls.size(), 2u) << E.What;
        EXPECT_GE(OwnEvents, 1) << E.What;
    }

    Log.Calls.clear();
    Item->SetName(Item->Name());   // unchanged: nothing to tell
    EXPECT_TRUE(Log.Calls.empty());
}

TEST(HTMLStorage, LoadingAndDestructionNotifyNobody) {
    ChangeLog Log;
    auto Link = Log.Link(1);
    {
        TVexaHTMLStorage Storage(nullptr);
        // Added before the link is registered, so the log starts empty.
        Storage.Items()->Add();
        Storage.RegisterChanges(Link.get());
        Storage.SetLoading(true);
        Storage.Items()->Items(0)->Lines()->Add("text");
        Storage.Items()->Add();
        EXPECT_TRUE(Log.Calls.empty());
        Storage.SetLoading(false);
        // A single call in total shows that edits made while loading are dropped, not kept and
        // delivered later.
        Storage.Change();
        EXPECT_EQ(Log.Calls.size(), 1u);
        Log.Calls.clear();
    }
    EXPECT_TRUE(Log.Calls.empty());
    EXPECT_EQ(Link->Sender(), nullptr);   // the storage let go of it
}

TEST(HTMLStorage, AFreedLinkLeavesTheStorage) {
    TVexaHTMLStorage Storage(nullptr);
    ChangeLog Log;
    auto Kept = Log.Link(1);
    auto Freed = Log.Link(2);
    Storage.RegisterChanges(Kept.get());
    Storage.RegisterChanges(Freed.get());
    // The link is freed while still registered; Change would call into freed memory if the storage
    // kept its pointer.
    Freed.reset();
    Storage.Change();
    ASSERT_EQ(Log.Calls.size(), 1u);
    EXPECT_EQ(Log.Calls[0].first, 1);

    Storage.UnRegisterChanges(Kept.get());
    EXPECT_EQ(Kept->Sender(), nullptr);
    Storage.Change();
    EXPECT_EQ(Log.Calls.size(), 1u);
}

// A link is told once per change however often it is registered, and a link
// registered with a second storage has left the first: freeing it leaves neither
// storage holding it.
TEST(HTMLStorage, ALinkRegisteredAgainIsHeldOnceByItsLastStorage) {
    TVexaHTMLStorage First(nullptr), Second(nullptr);
    ChangeLog Log;
    auto Link = Log.Link(1);
    First.RegisterChanges(Link.get());
    First.RegisterChanges(Link.get());
    First.Change();
    EXPECT_EQ(Log.Calls.size(), 1u);

    Second.RegisterChanges(Link.get());
    EXPECT_EQ(Link->Sender(), &Second);
    Log.Calls.clear();
    First.Change();
    EXPECT_TRUE(Log.Calls.empty());
    Second.Change();
    ASSERT_EQ(Log.Calls.size(), 1u);
    EXPECT_EQ(Log.Calls[0].second, &Second);

    Link.reset();
    First.Items()->Add();    // each would tell the freed link (ASan)
    Second.Items()->Add();
}

TEST(HTMLStorage, AHandlerMayUnregisterOtherLinksWhileBeingTold) {
    TVexaHTMLStorage Storage(nullptr);
    ChangeLog Log;
    auto Second = Log.Link(2);
    TVexaHTMLStorageChangeLink First;
    // First is told before Second, so Second disappears while the storage is still going through
    // its links and must not be reached afterwards.
    First.SetOnChange([&](TObject*) { Second.reset(); });
    Storage.RegisterChanges(&First);
    Storage.RegisterChanges(Second.get());
    Storage.Change();
    EXPECT_TRUE(Log.Calls.empty());
    Storage.UnRegisterChanges(&First);
}

TEST(HTMLStorage, ItemsAreCopiedByAssignment) {
    TVexaHTMLStorage Source(nullptr), Target(nullptr);
    TVexaHTMLStorageItem* Item = Source.Items()->Add();
    Item->SetName("About");
    Item->Lines()->SetText("line 1\r\nline 2");
    Source.Items()->Add()->SetName("Help");

    Target.Items()->Add()->SetName("Old");
    // Assignment replaces the target's items, so Old is gone rather than followed by the copies.
    Target.SetItems(Source.Items());
    EXPECT_EQ(Names(Target), (std::vector<String>{"About", "Help"}));
    // The text was set without a final line break; reading it back ends every line with one.
    EXPECT_EQ(Target.Items()->Items(0)->Lines()->Text(), "line 1\r\nline 2\r\n");
    EXPECT_EQ(Target.Items()->GetOwner(), &Target);
}

TEST(HTMLStorage, ItemsBelongToAStorageOnly) {
    TComponent NotAStorage(nullptr);
    EXPECT_THROW(TVexaHTMLStorageItems Items(&NotAStorage), EInvalidCast);
    // A null owner is refused in the same way as an owner of the wrong class.
    EXPECT_THROW(TVexaHTMLStorageItems Items(nullptr), EInvalidCast);
}
