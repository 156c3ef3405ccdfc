// Persistent objects, components with their owners and notifications, and collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "System.Classes.h"

using namespace vcl;

namespace {

// ---------------------------------------------------------------------------------
// TPersistent
// ---------------------------------------------------------------------------------

class TPoint3 : public TPersistent {
public:
    int X = 0;
    String ClassName() const override { return "TPoint3"; }
    void Assign(TPersistent* Source) override {
        // dynamic_cast gives null for a foreign class and for a null source alike, so both reach
        // the base method, which throws.
        if (auto* p = dynamic_cast<TPoint3*>(Source)) X = p->X;
        else TPersistent::Assign(Source);
    }
};

class TOther : public TPersistent {
public:
    String ClassName() const override { return "TOther"; }
};

TEST(ClassesPersistent, AssignCopiesKnownSourcesAndRefusesOthers) {
    TPoint3 a, b;
    a.X = 5;
    b.Assign(&a);
    EXPECT_EQ(b.X, 5);
    TOther other;
    try {
        // The message names the source first and the target second, each by its ClassName.
        b.Assign(&other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TPoint3");
    }
    try {
        // A null source has no class to ask, so the message calls it nil.
        b.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TPoint3");
    }
}

// ---------------------------------------------------------------------------------
// TComponent
// ---------------------------------------------------------------------------------

// Records the notifications it receives, its siblings' included, and the order of
// destruction.
class TProbe : public TComponent {
public:
    TProbe(TComponent* AOwner, const String& AName, std::vector<String>* ALog)
        : TComponent(AOwner), FLog(ALog) {
        // The base constructor has already put the probe into its owner by now, so the insert
        // notification goes out before the name is set.
        HearSiblings();   // a probe hears everything that comes and goes beside it
        SetName(AName);
    }
    ~TProbe() override {
        // This runs before the base destructor frees the owned components, which is why an owner's
        // entry precedes those of its children. The log may be null.
        if (FLog) FLog->push_back("~" + Name());
    }
    String ClassName() const override { return "TProbe"; }
    // A plain pointer: Notification below clears it, provided that the probe is told of the
    // removal.
    TComponent* Link = nullptr;
    int LoadedCalls = 0;
    bool WasLoadingInLoaded = false;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        // The base call comes first and passes the news on to owned components, so their entries
        // stand in the log before this probe's own.
        TComponent::Notification(AComponent, Operation);
        if (FLog)
            FLog->push_back(Name() + (Operation == opInsert ? " +" : " -") +
                            (AComponent == this ? String("self") : AComponent->Name()));
        if (Operation == opRemove && AComponent == Link) Link = nullptr;
    }
    void Loaded() override {
        // Read before the base call, so it holds the state in which Loaded was entered.
        WasLoadingInLoaded = ComponentState().Contains(csLoading);
        TComponent::Loaded();
        ++LoadedCalls;
        if (FLog) FLog->push_back("Loaded " + Name());
    }

private:
    // Not owned, and it must outlive the probe, whose destructor still writes to it. The tests
    // declare the log before the components for that reason.
    std::vector<String>* FLog;
};

TEST(ClassesComponent, OwnerFreesItsComponentsLastFirst) {
    std::vector<String> log;
    auto* owner = new TProbe(nullptr, "Owner", &log);
    new TProbe(owner, "A", &log);
    auto* b = new TProbe(owner, "B", &log);
    new TProbe(b, "B1", &log);
    new TProbe(owner, "C", &log);
    // B1 belongs to B, so the owner counts only A, B and C.
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_THROW(owner->Components(3), EListError);
    // The count covers all live components, so the test compares the difference: Owner, A, B, B1
    // and C make 5.
    const size_t alive = LiveComponentCount();
    log.clear();
    delete owner;
    EXPECT_EQ(LiveComponentCount(), alive - 5);
    std::vector<String> destroyed;
    for (const String& entry : log)
        if (entry[0] == '~') destroyed.push_back(entry);
    // The owner's own destructor body runs first, then its components go from the last to the
    // first. B takes B1 with it before A's turn comes.
    EXPECT_EQ(destroyed, (std::vector<String>{"~Owner", "~C", "~B", "~B1", "~A"}));
}

TEST(ClassesComponent, OwnerHearsInsertAndRemoveAndPassesThemOn) {
    std::vector<String> log;
    TProbe owner(nullptr, "Owner", &log);
    auto* a = new TProbe(&owner, "A", &log);
    log.clear();
    auto* b = new TProbe(&owner, "", &log);   // named after construction so the log shows it
    EXPECT_EQ(log, (std::vector<String>{"A +", "Owner +"}));
    b->SetName("B");
    log.clear();
    delete b;
    // The owner is told, and passes it on to its components (B itself included) last first.
    EXPECT_EQ(log, (std::vector<String>{"~B", "A -B", "Owner -B"}));
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), a);
}

TEST(ClassesComponent, FreeNotificationClearsReferencesAcrossOwners) {
    TProbe formA(nullptr, "FormA", nullptr);
    TProbe formB(nullptr, "FormB", nullptr);
    auto* holder = new TProbe(&formA, "Holder", nullptr);
    auto* target = new TProbe(&formB, "Target", nullptr);
    // The two probes have different owners, so the sibling route cannot carry the news. Only the
    // FreeNotification call below connects them.
    holder->Link = target;
    target->FreeNotification(holder);
    EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
    delete target;
    EXPECT_EQ(holder->Link, nullptr);

    // Both ways: the partner that goes first is forgotten by the other.
    auto* other = new TProbe(&formB, "Other", nullptr);
    holder->Link = other;
    other->FreeNotification(holder);
    // The connection has to be undone from both ends. If other kept its entry for holder, deleting
    // other would call into freed memory.
    delete holder;   // holder goes first: other must not notify a dead holder later
    delete other;
}

TEST(ClassesComponent, RemoveFreeNotificationStopsTheCall) {
    TProbe formA(nullptr, "FormA", nullptr);
    TProbe formB(nullptr, "FormB", nullptr);
    auto* holder = new TProbe(&formA, "Holder", nullptr);
    auto* target = new TProbe(&formB, "Target", nullptr);
    holder->Link = target;
    target->FreeNotification(holder);
    target->RemoveFreeNotification(holder);
    delete target;
    // The pointer now refers to a freed object, so it is compared with null and not followed.
    EXPECT_NE(holder->Link, nullptr);   // not told any more
}

// A component holding a reference through the reference helpers, and what it heard.
class TReferenceHolder : public TComponent {
public:
    using TComponent::TComponent;
    // The helpers take this field by reference: one sets it and hooks the holder to the component,
    // the other clears it.
    TComponent* Reference = nullptr;
    std::vector<String> Heard;   // the components it was told are going
    int Forgotten = 0;
    bool Refer(TComponent* Value) { return SetComponentReference(this, Reference, Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // The component's name can still be read here, while it is on its way out.
        if (Operation == opRemove) Heard.push_back(AComponent->Name());
        // The helper answers true when it has cleared the reference, so Forgotten counts real
        // clearings and not every removal heard.
        if (ForgetComponentReference(Reference, AComponent, Operation)) ++Forgotten;
    }
};

TEST(ClassesComponent, AComponentReferenceClearsWhenTheComponentIsFreed) {
    TComponent FormA(nullptr), FormB(nullptr);
    // The holder does not ask to hear siblings and its target has another owner, so the news can
    // only come through the hook that Refer sets.
    auto* Holder = new TReferenceHolder(&FormA);
    auto* Target = new TComponent(&FormB);
    Target->SetName("Target");
    EXPECT_TRUE(Holder->Refer(Target));
    EXPECT_FALSE(Holder->Refer(Target));   // already so: nothing to do
    delete Target;
    EXPECT_EQ(Holder->Reference, nullptr);
    EXPECT_EQ(Holder->Forgotten, 1);
    EXPECT_EQ(Holder->Heard, (std::vector<String>{"Target"}));
}

TEST(ClassesComponent, ReassigningAComponentReferenceUnhooksTheOldComponent) {
    TComponent FormA(nullptr), FormB(nullptr);
    auto* Holder = new TReferenceHolder(&FormA);
    auto* Old = new TComponent(&FormB);
    auto* New = new TComponent(&FormB);
    Old->SetName("Old");
    New->SetName("New");
    Holder->Refer(Old);
    // Taking the new reference also drops the hook on the old component; otherwise Heard would
    // contain "Old" after the delete. Refer(nullptr) does the same for New.
    Holder->Refer(New);
    delete Old;
    EXPECT_TRUE(Holder->Heard.empty());   // no longer told about the old one
    EXPECT_EQ(Holder->Reference, New);
    Holder->Refer(nullptr);
    delete New;
    EXPECT_TRUE(Holder->Heard.empty());
    EXPECT_EQ(Holder->Forgotten, 0);

    // The holder going first leaves nothing behind for the referenced one to call.
    auto* Last = new TComponent(&FormB);
    Holder->Refer(Last);
    // The holder's going must remove its hook from Last, or deleting Last would notify a dead
    // object.
    delete Holder;
    delete Last;
}

TEST(ClassesComponent, SiblingsHearEachOtherThroughTheirOwner) {
    TProbe form(nullptr, "Form", nullptr);
    auto* holder = new TProbe(&form, "Holder", nullptr);
    auto* target = new TProbe(&form, "Target", nullptr);
    // No FreeNotification is asked for here; the news comes through the owner because each probe
    // listens to its siblings.
    holder->Link = target;
    delete target;
    EXPECT_EQ(holder->Link, nullptr);
}

// An owner freeing its components tells none of them of the others (n of them would
// cost n * n calls): a holder of a sibling's reference hears of it through its free
// notification, before it goes itself.
TEST(ClassesComponent, WhileTheOwnerFreesItsComponentsAHolderHearsThroughItsFreeNotification) {
    std::vector<String> log;
    auto* owner = new TProbe(nullptr, "Owner", &log);
    auto* holder = new TProbe(owner, "Holder", &log);
    new TProbe(owner, "Bystander", &log);
    auto* target = new TProbe(owner, "Target", &log);   // freed first: last first
    holder->Link = target;
    // Target is created last and so freed first, while Holder is still alive to be told.
    target->FreeNotification(holder);
    log.clear();
    delete owner;
    std::vector<String> heard;
    for (const String& entry : log)
        if (entry.find(" -") != String::npos && entry.rfind("Owner", 0) != 0) heard.push_back(entry);
    EXPECT_EQ(heard, (std::vector<String>{"Holder -Target"}));
}

TEST(ClassesComponent, NamesAreIdentifiersUniqueInTheOwnerIgnoringCase) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Edit1");
    // A refused name leaves the old one in place, which is still empty here.
    EXPECT_THROW(b->SetName("EDIT1"), EComponentError);
    EXPECT_EQ(b->Name(), "");
    // A name may not begin with a digit, nor contain a blank as in the next line.
    EXPECT_THROW(b->SetName("1Edit"), EComponentError);
    EXPECT_THROW(b->SetName("my edit"), EComponentError);
    b->SetName("Edit2");
    a->SetName("edit1");   // a case change of its own name is fine
    EXPECT_EQ(owner.FindComponent("EDIT2"), b);
    EXPECT_EQ(owner.FindComponent("Edit1"), a);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponent("Edit3"), nullptr);
    try {
        b->SetName("Edit1");
    } catch (const EComponentError& e) {
        // The message shows the name as it was asked for, Edit1, although the existing component
        // is now spelled edit1.
        EXPECT_EQ(e.Message(), "A component named Edit1 already exists");
    }
    b->SetTag(-42);
    EXPECT_EQ(b->Tag(), -42);
}

TEST(ClassesComponent, DesignAndLoadingStates) {
    std::vector<String> log;
    TProbe form(nullptr, "Form", &log);
    auto* child = new TProbe(&form, "Child", &log);
    // The state goes down to the components already owned. One added later takes it over on
    // joining, and switching it off reaches that one as well.
    form.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    auto* late = new TProbe(&form, "Late", &log);   // joins a designed owner
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    form.SetDesigning(false);
    EXPECT_FALSE(late->ComponentState().Contains(csDesigning));

    // Marks the form and its components as loading and reading until EndLoading.
    form.BeginLoading();
    EXPECT_TRUE(child->ComponentState().Contains(csLoading));
    EXPECT_TRUE(child->ComponentState().Contains(csReading));
    log.clear();
    form.EndLoading();
    // The form hears first, then its components in the order they were added.
    EXPECT_EQ(log, (std::vector<String>{"Loaded Form", "Loaded Child", "Loaded Late"}));
    // The loading state is still set while Loaded runs and is gone once EndLoading returns.
    EXPECT_TRUE(child->WasLoadingInLoaded);
    EXPECT_FALSE(child->ComponentState().Contains(csLoading));
    EXPECT_FALSE(child->ComponentState().Contains(csReading));
    EXPECT_EQ(form.LoadedCalls, 1);
}

// When it hears that loading ended, frees one sibling, moves another away and makes a
// new one.
class TRearranger : public TProbe {
public:
    TRearranger(TComponent* AOwner, std::vector<String>* ALog) : TProbe(AOwner, "Rearranger", ALog), FLog(ALog) {}
    TComponent* Freed = nullptr;
    TComponent* Moved = nullptr;
    // All three pointers must be set before EndLoading, since Loaded uses them without a check.
    TComponent* MovedTo = nullptr;

protected:
    void Loaded() override {
        TProbe::Loaded();
        // The test loads twice; without this guard the second round would delete Freed again.
        if (FDone) return;
        FDone = true;
        // This happens while the form is still working through its components, so that walk must
        // not touch a freed one afterwards.
        delete Freed;
        // Inserting into another owner also takes the component out of its present one.
        MovedTo->InsertComponent(Moved);
        new TProbe(Owner(), "Newcomer", FLog);
    }

private:
    // A second copy of the pointer, because the one in TProbe is private.
    std::vector<String>* FLog;
    bool FDone = false;
};

TEST(ClassesComponent, LoadedSkipsTheComponentsALoadedHandlerFreedOrMovedAway) {
    std::vector<String> log;
    TProbe form(nullptr, "Form", &log);
    TProbe elsewhere(nullptr, "Elsewhere", nullptr);
    new TProbe(&form, "First", &log);
    auto* rearranger = new TRearranger(&form, &log);
    rearranger->Freed = new TProbe(&form, "Freed", &log);
    rearranger->Moved = new TProbe(&form, "Moved", &log);
    rearranger->MovedTo = &elsewhere;
    // Stands behind the freed and the moved component, so its Loaded entry proves that the walk
    // went on past them.
    new TProbe(&form, "Last", &log);
    form.BeginLoading();
    form.EndLoading();
    std::vector<String> loaded;
    for (const String& Entry : log)
        if (Entry.starts_with("Loaded ")) loaded.push_back(Entry.substr(7));
    // Newcomer is missing as well: it joined after loading had begun and waits for the next round.
    EXPECT_EQ(loaded, (std::vector<String>{"Form", "First", "Rearranger", "Last"}));
    // Loading again reaches the one made meanwhile.
    log.clear();
    form.BeginLoading();
    form.EndLoading();
    EXPECT_EQ(std::count(log.begin(), log.end(), String("Loaded Newcomer")), 1);
}

TEST(ClassesComponent, DestroyingStateReachesOwnedComponents) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    // This only marks the components; the child is still alive and can be asked for its state.
    owner.Destroying();
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
}

// ---------------------------------------------------------------------------------
// Collections
// ---------------------------------------------------------------------------------

class TNamedItem : public TCollectionItem {
public:
    // The caption "new" is replaced in the collection's Notify, so a log entry "Item0" shows that
    // the item was complete when it was announced.
    explicit TNamedItem(TCollection* C) : TCollectionItem(C), Caption("new") {}
    String ClassName() const override { return "TNamedItem"; }
    String Caption;
    // An empty caption falls back to the base name, which is the class name.
    String GetDisplayName() const override { return Caption.empty() ? TCollectionItem::GetDisplayName() : Caption; }
    void SetDisplayName(const String& Value) override {
        Caption = Value;
        TCollectionItem::SetDisplayName(Value);
    }
    void Assign(TPersistent* Source) override {
        if (auto* s = dynamic_cast<TNamedItem*>(Source)) Caption = s->Caption;
        else TCollectionItem::Assign(Source);
    }
    // Passing false reports a change of this one item, so Update receives the item and not null.
    void Touch() { Changed(false); }
};

// Names its items on insertion and records every notification and update.
class TWatchedCollection : public TOwnedCollection {
public:
    explicit TWatchedCollection(TPersistent* AOwner)
        : TOwnedCollection(AOwner, [](TCollection* C) { return new TNamedItem(C); }) {}
    std::vector<String> Log;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        // The action is used as the index, so the order must follow that of the enumeration.
        static const char* names[] = {"added", "extracting", "deleting"};
        // An item deleted directly is announced from its base destructor: only its
        // TCollectionItem part is left, and the cast says so.
        auto* item = dynamic_cast<TNamedItem*>(Item);
        // If the announcement came from the base constructor, the cast would give null and the log
        // would show "#0" instead of "Item0".
        if (item && Action == cnAdded) item->Caption = "Item" + IntToStr(item->ID());
        Log.push_back(String(names[Action]) + " " + (item ? item->Caption : "#" + IntToStr(Item->ID())));
    }
    void Update(TCollectionItem* Item) override {
        // A null item means that the collection as a whole changed.
        Log.push_back(Item ? "update " + static_cast<TNamedItem*>(Item)->Caption : String("update all"));
    }
};

TEST(ClassesCollection, AddNotifiesAFullyBuiltItemAndGivesIds) {
    TPoint3 owner;
    TWatchedCollection c(&owner);
    auto* first = static_cast<TNamedItem*>(c.Add());
    auto* second = static_cast<TNamedItem*>(c.Add());
    EXPECT_EQ(c.Log, (std::vector<String>{"added Item0", "update all", "added Item1", "update all"}));
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(second->ID(), 1);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(second->Collection(), &c);
    EXPECT_EQ(c.Owner(), &owner);
    // An item's owner is its collection, whose owner in turn is the object given to the
    // constructor.
    EXPECT_EQ(first->GetOwner(), &c);
    EXPECT_EQ(c.FindItemID(1), second);
    // An unknown ID gives nullptr, while an index out of range throws.
    EXPECT_EQ(c.FindItemID(7), nullptr);
    EXPECT_THROW(c.Items(2), EListError);
}

TEST(ClassesCollection, IdsAreNeverReused) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    c.Clear();
    // IDs 0 and 1 were used before Clear, so the next is 2; taking the ID from the count would
    // give 0 again.
    EXPECT_EQ(c.Add()->ID(), 2);
}

TEST(ClassesCollection, DeleteNotifiesDeletingThenExtracting) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    c.Log.clear();
    c.Delete(0);
    // Both entries show the caption, so the item is still whole when Delete announces it, unlike
    // one that is deleted directly.
    EXPECT_EQ(c.Log, (std::vector<String>{"deleting Item0", "extracting Item0", "update all"}));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(static_cast<TNamedItem*>(c.Items(0))->Caption, "Item1");
}

TEST(ClassesCollection, ClearIsOneUpdate) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    c.Log.clear();
    c.Clear();
    // Clear takes the items out from the last to the first, without a "deleting" entry, and
    // reports one update for them all.
    EXPECT_EQ(c.Log, (std::vector<String>{"extracting Item1", "extracting Item0", "update all"}));
    EXPECT_EQ(c.Count(), 0);
}

TEST(ClassesCollection, UpdatesWaitForEndUpdate) {
    TWatchedCollection c(nullptr);
    auto* item = static_cast<TNamedItem*>(c.Add());
    c.Log.clear();
    item->Touch();
    // A change of a single item outside any update block names that item.
    EXPECT_EQ(c.Log, (std::vector<String>{"update Item0"}));
    c.Log.clear();
    c.BeginUpdate();
    c.BeginUpdate();
    item->Touch();
    c.Add();
    EXPECT_EQ(c.UpdateCount(), 2);
    c.EndUpdate();
    // Notifications are not held back by BeginUpdate, only updates are.
    EXPECT_EQ(c.Log, (std::vector<String>{"added Item1"}));   // the outer level still holds
    c.Log.clear();
    c.EndUpdate();
    // The touched item and the added one are merged into one update of the whole collection.
    EXPECT_EQ(c.Log, (std::vector<String>{"update all"}));
}

TEST(ClassesCollection, InsertIndexAndDirectDeletion) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    auto* inserted = static_cast<TNamedItem*>(c.Insert(0));
    EXPECT_EQ(inserted->Index(), 0);
    // The ID follows the order of creation and not the position: the third item made gets 2
    // although it stands first.
    EXPECT_EQ(inserted->ID(), 2);
    // Index 2 is the last of three places. An index beyond the items throws, as the call with 5
    // shows.
    inserted->SetIndex(2);
    EXPECT_EQ(c.Items(2), inserted);
    EXPECT_THROW(inserted->SetIndex(5), EListError);
    c.Log.clear();
    delete inserted;   // an item deleted directly leaves its collection
    EXPECT_EQ(c.Count(), 2);
    // The item's TNamedItem part is gone when its base destructor takes it out, so the log falls
    // back to the ID.
    EXPECT_EQ(c.Log, (std::vector<String>{"extracting #2", "update all"}));
    EXPECT_THROW(c.Insert(9), EListError);
}

TEST(ClassesCollection, AssignCopiesItemsAndDisplayNames) {
    TWatchedCollection source(nullptr), target(nullptr);
    // The caption must be set after Add, because Notify overwrites it with "Item0" during the
    // call.
    static_cast<TNamedItem*>(source.Add())->Caption = "First";
    static_cast<TNamedItem*>(source.Add())->Caption = "";
    // Assign replaces what the target held, so this item does not add to the count: the result is
    // 2 and not 3.
    target.Add();
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(0)->DisplayName(), "First");
    EXPECT_EQ(target.Items(1)->DisplayName(), "TNamedItem");   // empty caption: the class name
    target.Items(1)->SetDisplayName("Second");
    EXPECT_EQ(target.Items(1)->DisplayName(), "Second");
    TOther other;
    EXPECT_THROW(target.Assign(&other), EConvertError);
}

TEST(ClassesCollection, PlainItemsWithoutFactoryAndNamePaths) {
    TComponent form(nullptr);
    form.SetName("Form1");
    // Without a factory the collection makes plain TCollectionItem objects.
    TOwnedCollection c(&form);
    c.SetPropName("Buttons");
    TCollectionItem* item = c.Add();
    EXPECT_EQ(item->ClassName(), "TCollectionItem");
    // The path is built from the owner's name, the property name and the item's index.
    EXPECT_EQ(item->GetNamePath(), "Form1.Buttons[0]");
    // This item lives on the stack and is declared after the collection, so it is destroyed first
    // and takes itself out. In the other order the collection would try to free an object that was
    // not made with new.
    TCollectionItem direct(&c);   // constructed straight into the collection
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(direct.Index(), 1);
}

} // namespace
