#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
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
        b.Assign(&other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TPoint3");
    }
    try {
        b.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TPoint3");
    }
}

// ---------------------------------------------------------------------------------
// TComponent
// ---------------------------------------------------------------------------------

// Records the notifications it receives and the order of destruction.
class TProbe : public TComponent {
public:
    TProbe(TComponent* AOwner, const String& AName, std::vector<String>* ALog)
        : TComponent(AOwner), FLog(ALog) {
        SetName(AName);
    }
    ~TProbe() override {
        if (FLog) FLog->push_back("~" + Name());
    }
    String ClassName() const override { return "TProbe"; }
    TComponent* Link = nullptr;
    int LoadedCalls = 0;
    bool WasLoadingInLoaded = false;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (FLog)
            FLog->push_back(Name() + (Operation == opInsert ? " +" : " -") +
                            (AComponent == this ? String("self") : AComponent->Name()));
        if (Operation == opRemove && AComponent == Link) Link = nullptr;
    }
    void Loaded() override {
        WasLoadingInLoaded = ComponentState().Contains(csLoading);
        TComponent::Loaded();
        ++LoadedCalls;
        if (FLog) FLog->push_back("Loaded " + Name());
    }

private:
    std::vector<String>* FLog;
};

TEST(ClassesComponent, OwnerFreesItsComponentsLastFirst) {
    std::vector<String> log;
    auto* owner = new TProbe(nullptr, "Owner", &log);
    new TProbe(owner, "A", &log);
    auto* b = new TProbe(owner, "B", &log);
    new TProbe(b, "B1", &log);
    new TProbe(owner, "C", &log);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_THROW(owner->Components(3), EListError);
    const size_t alive = LiveComponentCount();
    log.clear();
    delete owner;
    EXPECT_EQ(LiveComponentCount(), alive - 5);
    std::vector<String> destroyed;
    for (const String& entry : log)
        if (entry[0] == '~') destroyed.push_back(entry);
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
    holder->Link = target;
    target->FreeNotification(holder);
    EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
    delete target;
    EXPECT_EQ(holder->Link, nullptr);

    // Both ways: the partner that goes first is forgotten by the other.
    auto* other = new TProbe(&formB, "Other", nullptr);
    holder->Link = other;
    other->FreeNotification(holder);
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
    EXPECT_NE(holder->Link, nullptr);   // not told any more
}

// A component holding a reference through the reference helpers, and what it heard.
class TReferenceHolder : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Reference = nullptr;
    std::vector<String> Heard;   // the components it was told are going
    int Forgotten = 0;
    bool Refer(TComponent* Value) { return SetComponentReference(this, Reference, Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) Heard.push_back(AComponent->Name());
        if (ForgetComponentReference(Reference, AComponent, Operation)) ++Forgotten;
    }
};

TEST(ClassesComponent, AComponentReferenceClearsWhenTheComponentIsFreed) {
    TComponent FormA(nullptr), FormB(nullptr);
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
    delete Holder;
    delete Last;
}

TEST(ClassesComponent, SiblingsHearEachOtherThroughTheirOwner) {
    TProbe form(nullptr, "Form", nullptr);
    auto* holder = new TProbe(&form, "Holder", nullptr);
    auto* target = new TProbe(&form, "Target", nullptr);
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
    EXPECT_THROW(b->SetName("EDIT1"), EComponentError);
    EXPECT_EQ(b->Name(), "");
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
        EXPECT_EQ(e.Message(), "A component named Edit1 already exists");
    }
    b->SetTag(-42);
    EXPECT_EQ(b->Tag(), -42);
}

TEST(ClassesComponent, DesignAndLoadingStates) {
    std::vector<String> log;
    TProbe form(nullptr, "Form", &log);
    auto* child = new TProbe(&form, "Child", &log);
    form.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    auto* late = new TProbe(&form, "Late", &log);   // joins a designed owner
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    form.SetDesigning(false);
    EXPECT_FALSE(late->ComponentState().Contains(csDesigning));

    form.BeginLoading();
    EXPECT_TRUE(child->ComponentState().Contains(csLoading));
    EXPECT_TRUE(child->ComponentState().Contains(csReading));
    log.clear();
    form.EndLoading();
    EXPECT_EQ(log, (std::vector<String>{"Loaded Form", "Loaded Child", "Loaded Late"}));
    EXPECT_TRUE(child->WasLoadingInLoaded);
    EXPECT_FALSE(child->ComponentState().Contains(csLoading));
    EXPECT_FALSE(child->ComponentState().Contains(csReading));
    EXPECT_EQ(form.LoadedCalls, 1);
}

TEST(ClassesComponent, DestroyingStateReachesOwnedComponents) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    owner.Destroying();
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
}

// ---------------------------------------------------------------------------------
// Collections
// ---------------------------------------------------------------------------------

class TNamedItem : public TCollectionItem {
public:
    explicit TNamedItem(TCollection* C) : TCollectionItem(C), Caption("new") {}
    String ClassName() const override { return "TNamedItem"; }
    String Caption;
    String GetDisplayName() const override { return Caption.empty() ? TCollectionItem::GetDisplayName() : Caption; }
    void SetDisplayName(const String& Value) override {
        Caption = Value;
        TCollectionItem::SetDisplayName(Value);
    }
    void Assign(TPersistent* Source) override {
        if (auto* s = dynamic_cast<TNamedItem*>(Source)) Caption = s->Caption;
        else TCollectionItem::Assign(Source);
    }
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
        static const char* names[] = {"added", "extracting", "deleting"};
        // An item deleted directly is announced from its base destructor: only its
        // TCollectionItem part is left, and the cast says so.
        auto* item = dynamic_cast<TNamedItem*>(Item);
        if (item && Action == cnAdded) item->Caption = "Item" + IntToStr(item->ID());
        Log.push_back(String(names[Action]) + " " + (item ? item->Caption : "#" + IntToStr(Item->ID())));
    }
    void Update(TCollectionItem* Item) override {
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
    EXPECT_EQ(first->GetOwner(), &c);
    EXPECT_EQ(c.FindItemID(1), second);
    EXPECT_EQ(c.FindItemID(7), nullptr);
    EXPECT_THROW(c.Items(2), EListError);
}

TEST(ClassesCollection, IdsAreNeverReused) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    c.Clear();
    EXPECT_EQ(c.Add()->ID(), 2);
}

TEST(ClassesCollection, DeleteNotifiesDeletingThenExtracting) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    c.Log.clear();
    c.Delete(0);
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
    EXPECT_EQ(c.Log, (std::vector<String>{"extracting Item1", "extracting Item0", "update all"}));
    EXPECT_EQ(c.Count(), 0);
}

TEST(ClassesCollection, UpdatesWaitForEndUpdate) {
    TWatchedCollection c(nullptr);
    auto* item = static_cast<TNamedItem*>(c.Add());
    c.Log.clear();
    item->Touch();
    EXPECT_EQ(c.Log, (std::vector<String>{"update Item0"}));
    c.Log.clear();
    c.BeginUpdate();
    c.BeginUpdate();
    item->Touch();
    c.Add();
    EXPECT_EQ(c.UpdateCount(), 2);
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<String>{"added Item1"}));   // the outer level still holds
    c.Log.clear();
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<String>{"update all"}));
}

TEST(ClassesCollection, InsertIndexAndDirectDeletion) {
    TWatchedCollection c(nullptr);
    c.Add();
    c.Add();
    auto* inserted = static_cast<TNamedItem*>(c.Insert(0));
    EXPECT_EQ(inserted->Index(), 0);
    EXPECT_EQ(inserted->ID(), 2);
    inserted->SetIndex(2);
    EXPECT_EQ(c.Items(2), inserted);
    EXPECT_THROW(inserted->SetIndex(5), EListError);
    c.Log.clear();
    delete inserted;   // an item deleted directly leaves its collection
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Log, (std::vector<String>{"extracting #2", "update all"}));
    EXPECT_THROW(c.Insert(9), EListError);
}

TEST(ClassesCollection, AssignCopiesItemsAndDisplayNames) {
    TWatchedCollection source(nullptr), target(nullptr);
    static_cast<TNamedItem*>(source.Add())->Caption = "First";
    static_cast<TNamedItem*>(source.Add())->Caption = "";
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
    TOwnedCollection c(&form);
    c.SetPropName("Buttons");
    TCollectionItem* item = c.Add();
    EXPECT_EQ(item->ClassName(), "TCollectionItem");
    EXPECT_EQ(item->GetNamePath(), "Form1.Buttons[0]");
    TCollectionItem direct(&c);   // constructed straight into the collection
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(direct.Index(), 1);
}

// ---------------------------------------------------------------------------------
// TList
// ---------------------------------------------------------------------------------

TEST(ClassesList, PointerListOperations) {
    int a = 1, b = 2, c = 3;
    TList list;
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), &c);
    EXPECT_EQ(list.IndexOf(&b), 2);
    list.Exchange(0, 2);
    EXPECT_EQ(list.First(), &b);
    list.Move(0, 2);
    EXPECT_EQ(list.Last(), &b);
    list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
    EXPECT_EQ(list.Items(0), &a);
    EXPECT_EQ(list.Items(2), &c);
    EXPECT_EQ(list.Extract(&b), &b);
    EXPECT_EQ(list.Extract(&b), nullptr);
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_THROW(list.Items(5), EListError);
    try {
        list.Delete(-1);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
}

// ---------------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------------

TEST(ClassesStrings, TextJoinsWithCrLfAndSplitsOnAnyBreak) {
    TStringList list;
    list.Add("one");
    list.Add("two");
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
    struct Case {
        const char* text;
        std::vector<String> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},   {"a\nb\n", {"a", "b"}}, {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\n\r\n", {"a", ""}}, {"", {}},
        {"\n", {""}},            {"x\r\r\ny", {"x", "", "y"}},
    };
    for (const Case& c : cases) {
        list.SetText(c.text);
        EXPECT_EQ(list.ToStringArray(), c.lines) << c.text;
    }
}

TEST(ClassesStrings, NameValueEntries) {
    TStringList list;
    list.SetText("Width=100\nCaption=Hello=World\nflag\n");
    EXPECT_EQ(list.Values("width"), "100");   // names ignore case by default
    EXPECT_EQ(list.Values("Caption"), "Hello=World");
    EXPECT_EQ(list.Values("flag"), "");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Names(1), "Caption");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.ValueFromIndex(1), "Hello=World");
    EXPECT_EQ(list.ValueFromIndex(2), "");
    list.SetValues("Width", "200");
    list.SetValues("Height", "50");
    EXPECT_EQ(list.Text(), "Width=200\r\nCaption=Hello=World\r\nflag\r\nHeight=50\r\n");
    list.SetValues("Caption", "");
    EXPECT_EQ(list.IndexOfName("Caption"), -1);
    list.SetNameValueSeparator(':');
    list.Add("key:value");
    EXPECT_EQ(list.Values("KEY"), "value");
}

TEST(ClassesStrings, CaseSensitivityAndSortedFind) {
    TStringList list;
    list.AddStrings(std::vector<String>{"banana", "Apple", "cherry"});
    EXPECT_EQ(list.IndexOf("APPLE"), 1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("APPLE"), -1);
    list.SetCaseSensitive(false);
    list.SetSorted(true);
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"Apple", "banana", "cherry"}));
    int index;
    EXPECT_TRUE(list.Find("BANANA", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find("blueberry", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.Add("avocado"), 1);   // goes to its sorted place
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    // Duplicates
    EXPECT_EQ(list.Add("apple"), 0);   // dupIgnore: the existing index
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("Cherry"), EStringListError);
    list.SetDuplicates(dupAccept);
    list.Add("Cherry");
    EXPECT_EQ(list.Count(), 5);
}

TEST(ClassesStrings, CustomSortAndCaseSensitiveOrder) {
    TStringList list;
    list.AddStrings(std::vector<String>{"b", "A", "a", "B"});
    list.SetCaseSensitive(true);
    list.Sort();
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"A", "B", "a", "b"}));
    list.CustomSort([](TStringList* L, int i, int j) { return CompareStr(L->Strings(j), L->Strings(i)); });
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"b", "a", "B", "A"}));
}

TEST(ClassesStrings, ChangeEventsAndUpdates) {
    TStringList list;
    int changing = 0, changed = 0;
    list.SetOnChanging([&](TObject* Sender) {
        EXPECT_EQ(Sender, &list);
        ++changing;
    });
    list.SetOnChange([&](TObject*) { ++changed; });
    list.Add("a");
    list.SetStrings(0, "b");
    list.Delete(0);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    list.Clear();
    EXPECT_EQ(changed, 3);
    list.EndUpdate();
    EXPECT_EQ(changing, 4);
    EXPECT_EQ(changed, 4);
    list.SetText("p\nq");   // one change for the whole text
    EXPECT_EQ(changed, 5);
}

TEST(ClassesStrings, DelimitedAndCommaText) {
    TStringList list;
    list.AddStrings(std::vector<String>{"plain", "with space", "say \"hi\"", ""});
    EXPECT_EQ(list.CommaText(), "plain,\"with space\",\"say \"\"hi\"\"\",");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(back.ToStringArray(), list.ToStringArray());
    back.SetCommaText("a b, c");   // blanks separate unless the delimiter is strict
    EXPECT_EQ(back.ToStringArray(), (std::vector<String>{"a", "b", "c"}));
    back.SetDelimiter(';');
    back.SetStrictDelimiter(true);
    back.SetDelimitedText("a b;c");
    EXPECT_EQ(back.ToStringArray(), (std::vector<String>{"a b", "c"}));
    back.Clear();
    back.Add("");
    EXPECT_EQ(back.DelimitedText(), "\"\"");
}

TEST(ClassesStrings, AssignEqualsAndOwnedObjects) {
    TStringList a;
    a.AddObject("one", nullptr);
    a.SetNameValueSeparator(':');
    TStringList b;
    b.Assign(&a);
    EXPECT_TRUE(b.Equals(&a));
    EXPECT_EQ(b.NameValueSeparator(), ':');
    b.Add("two");
    EXPECT_FALSE(b.Equals(&a));
    b.AddStrings(&b);   // adding itself doubles it
    EXPECT_EQ(b.Count(), 4);

    auto* owned = new TStringList(true);
    owned->AddObject("x", new TOther);
    owned->AddObject("y", new TOther);
    owned->Delete(0);   // frees its object
    delete owned;       // and the rest: the sanitizer reports any leak
}

TEST(ClassesStrings, FilesAreUtf8AndTheBomIsSkipped) {
    char name[] = "/tmp/vexa_strings_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const char content[] = "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nline2\nbad\xFF\n";
    ASSERT_EQ(write(fd, content, sizeof content - 1), static_cast<ssize_t>(sizeof content - 1));
    close(fd);
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"\xC3\xA9t\xC3\xA9", "line2", "bad\xEF\xBF\xBD"}));
    list.SaveToFile(name);
    TStringList again;
    again.LoadFromFile(name);
    EXPECT_TRUE(again.Equals(&list));
    std::remove(name);
    EXPECT_THROW(list.LoadFromFile(name), EFOpenError);
}

// ---------------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------------

TEST(ClassesStreams, MemoryStreamReadWriteSeek) {
    TMemoryStream m;
    m.WriteBuffer("hello", 5);
    EXPECT_EQ(m.Size(), 5);
    EXPECT_EQ(m.Position(), 5);
    m.SetPosition(1);
    char buffer[4] = {};
    m.ReadBuffer(buffer, 3);
    EXPECT_EQ(String(buffer, 3), "ell");
    EXPECT_THROW(m.ReadBuffer(buffer, 4), EReadError);
    EXPECT_EQ(m.Seek(-2, soEnd), 3);
    EXPECT_EQ(m.Seek(-10, soCurrent), 0);   // never before the start
    m.Seek(8, soBeginning);
    m.WriteBuffer("!", 1);   // past the end: the gap is zero-filled
    EXPECT_EQ(m.Size(), 9);
    EXPECT_EQ(static_cast<const char*>(m.Memory())[6], '\0');
    m.Clear();
    EXPECT_EQ(m.Size(), 0);
}

TEST(ClassesStreams, StringStreamAndCopyFrom) {
    TStringStream source("abcdef");
    EXPECT_EQ(source.DataString(), "abcdef");
    source.SetPosition(2);
    EXPECT_EQ(source.ReadString(3), "cde");
    TStringStream target;
    EXPECT_EQ(target.CopyFrom(&source, 0), 6);   // 0: all of it from the start
    EXPECT_EQ(target.DataString(), "abcdef");
    source.SetPosition(4);
    target.CopyFrom(&source, 2);
    EXPECT_EQ(target.DataString(), "abcdefef");
    source.SetPosition(5);
    EXPECT_THROW(target.CopyFrom(&source, 3), EReadError);
}

TEST(ClassesStreams, FileStreamErrorsNameTheFile) {
    try {
        TFileStream f("/nonexistent-dir/x.txt", fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot open file \"/nonexistent-dir/x.txt\". ", 0), 0u) << e.Message();
    }
    try {
        TFileStream f("/nonexistent-dir/x.txt", fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot create file \"/nonexistent-dir/x.txt\". ", 0), 0u);
    }
    EXPECT_THROW(TFileStream("/tmp", fmOpenRead), EFOpenError);   // a directory
    char name[] = "/tmp/vexa_stream_XXXXXX";
    close(mkstemp(name));
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer("12345", 5);
        EXPECT_EQ(f.Size(), 5);
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(String(static_cast<const char*>(m.Memory()), 5), "12345");
    std::remove(name);
}

} // namespace
