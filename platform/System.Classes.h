// The platform's System.Classes unit: persistence, components and their owner rule,
// collections, lists, string lists and streams.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "System.h"
#include "System.SysUtils.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EStreamError, Exception)
VCL_DECLARE_EXCEPTION(EReadError, EStreamError)
VCL_DECLARE_EXCEPTION(EWriteError, EStreamError)
VCL_DECLARE_EXCEPTION(EFOpenError, EStreamError)
VCL_DECLARE_EXCEPTION(EFCreateError, EStreamError)
VCL_DECLARE_EXCEPTION(EStringListError, EListError)
VCL_DECLARE_EXCEPTION(EComponentError, Exception)
VCL_DECLARE_EXCEPTION(EClassNotFound, EStreamError)

// ---------------------------------------------------------------------------------
// Small shared types
// ---------------------------------------------------------------------------------

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem, uint16_t>;

VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
using TLeftRight = TAlignment;   // taLeftJustify or taRightJustify
VCL_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter);
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

using THelpContext = int32_t;
using THelpType = int32_t;
constexpr THelpType htKeyword = 0;
constexpr THelpType htContext = 1;

// ---------------------------------------------------------------------------------
// TPersistent
// ---------------------------------------------------------------------------------

class TPersistent : public TObject {
public:
    VCL_CLASS(TPersistent, TObject)
    // Copies Source into this object. The base form lets Source try (AssignTo) and
    // fails with EConvertError "Cannot assign a <Source> to a <This>" (with a nil
    // source: "Cannot assign a nil to a <This>").
    virtual void Assign(TPersistent* Source);
    // The object that owns this one for naming purposes, or nullptr.
    virtual TPersistent* GetOwner() const { return nullptr; }
    // A dotted path naming this object ("Form1.Button1", "Dialog.Buttons[0]").
    virtual String GetNamePath() const;

protected:
    // Copies this object into Dest; the base form raises the cannot-assign error.
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source) const;
};

// ---------------------------------------------------------------------------------
// TComponent
// ---------------------------------------------------------------------------------

enum TComponentStateItem {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
    csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = Set<TComponentStateItem, uint16_t>;

enum TOperation { opInsert, opRemove };

// The owner rule: a component created with an owner is freed by it (owned components
// are freed last first); freeing a component removes it from its owner. References
// to other components are raw pointers kept valid by Notification(opRemove).
//
// C++ note: by the time ~TComponent runs, the destructors of descendants have run.
// A descendant whose destructor must know it is being destroyed calls Destroying()
// first; Free() does that before deleting.
// Components constructed and not yet destroyed (the shutdown leak report counts them).
size_t LiveComponentCount();

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    VCL_CLASS(TComponent, TPersistent)
    // Marks the component and its owned components csDestroying, then deletes it.
    void Free();

    TComponent* Owner() const { return FOwner; }
    TComponent* Components(int Index) const;   // EListError out of range
    int ComponentCount() const { return static_cast<int>(FComponents.size() - FHoles); }
    // Position in the owner's list, -1 without owner.
    int ComponentIndex() const;
    void SetComponentIndex(int Value);

    const String& Name() const { return FName; }
    // Empty or a valid identifier, unique (ignoring case) among the owner's components;
    // EComponentError otherwise.
    virtual void SetName(const String& NewName);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t Value) { FTag = Value; }
    TComponentState ComponentState() const { return FComponentState; }

    // State hooks for tests and a form loader.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetInline(bool Value);
    // Sets or clears csLoading only.
    void SetLoading(bool Value);
    // Puts this component and everything it owns into csLoading + csReading.
    void BeginLoading();
    // Clears csReading and calls Loaded() (which clears csLoading) on this component,
    // then on its owned components in order, as the loader of a form does.
    void EndLoading();
    // Sets csDestroying here and on every owned component.
    void Destroying();

    // Asks to be told (Notification(AComponent, opRemove)) when AComponent goes, and
    // tells AComponent the same about this one.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // The owned component of that name, ignoring case; nullptr for "" or none.
    TComponent* FindComponent(const String& AName) const;
    // Frees every owned component, last first.
    void DestroyComponents();

    TPersistent* GetOwner() const override { return FOwner; }
    String GetNamePath() const override { return FName; }

protected:
    // Called on the owner when a component is inserted or removed, and on the free-
    // notification partners of a component that goes, comes or is taken out of their
    // owner. The owner passes it on to its components that hear of their siblings
    // (HearSiblings), and so down the ownership tree.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Whether to hear, through Notification, of every component inserted into or removed
    // from this one's owner. On for a plain component, as the component model has always
    // promised: a component may keep a pointer to a sibling of the same owner without
    // FreeNotification and rely on hearing of its going. Controls turn it off (they hold
    // their references through FreeNotification), so that a form of n controls is not
    // n * n calls to make; a control class that needs its siblings' news turns it on.
    void HearSiblings(bool Value = true);
    // Called when loading is finished; the base clears csLoading.
    virtual void Loaded();
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
    virtual void ValidateInsert(TComponent* AComponent) {}
    virtual void ValidateContainer(TComponent* AComponent) {}
    void SetComponentState(TComponentState Value) { FComponentState = Value; }

private:
    struct TOwnedIndex;

    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    // The owned components in order, with the holes freed ones left closed first.
    const std::vector<TComponent*>& Owned() const;
    TOwnedIndex& Index();
    bool RelaysNotifications() const;
    void SetListener(TComponent* AComponent, bool Listens);
    void UpdateListening();
    void PassNotification(TComponent* AComponent, TOperation Operation);
    void NotifyPartnersWithin(TComponent* AOwner, TOperation Operation);
    void IndexName(TComponent* AComponent, const String& Name, bool Add);
    void RemoveNotification(TComponent* AComponent);
    void RemoveFreeNotifications();
    void CallLoaded();

    TComponent* FOwner = nullptr;
    String FName;
    intptr_t FTag = 0;
    // Freeing a component other than the last leaves a hole (nullptr) in its owner's
    // list, closed at the next read, so freeing n components in any order costs O(n).
    mutable std::vector<TComponent*> FComponents;
    mutable size_t FHoles = 0;
    mutable size_t FSlot = 0;   // where this component lies in its owner's FComponents
    std::unique_ptr<TOwnedIndex> FIndex;   // names and listeners of the owned components
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
    bool FHearsSiblings = true;
};


// ---------------------------------------------------------------------------------
// Collections
// ---------------------------------------------------------------------------------

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
public:
    // Joins ACollection (when not nullptr) at the end.
    explicit TCollectionItem(TCollection* ACollection);
    // Leaves its collection. Deleted directly (not through Delete or Clear), the item is
    // announced (Notify cnExtracting) from this destructor, when only its TCollectionItem
    // part is left: a dynamic_cast to the item's own class gives nullptr there.
    ~TCollectionItem() override;

    VCL_CLASS(TCollectionItem, TPersistent)
    TCollection* Collection() const { return FCollection; }
    virtual void SetCollection(TCollection* Value);
    // Position in the collection, -1 when in none.
    int Index() const;
    virtual void SetIndex(int Value);
    // Unique within the collection, given on insertion, never reused.
    int ID() const { return FID; }
    String DisplayName() const { return GetDisplayName(); }
    virtual String GetDisplayName() const { return ClassName(); }
    virtual void SetDisplayName(const String& Value) { Changed(false); }
    TPersistent* GetOwner() const override;
    String GetNamePath() const override;

protected:
    // Tells the collection (unless it is updating) that this item, or with AllItems
    // every item, changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

// Makes the items of a collection; C++ cannot name a class at run time, so each
// collection is given the way to create its item class.
using TCollectionItemFactory = std::function<TCollectionItem*(TCollection*)>;

class TCollection : public TPersistent {
public:
    // Without a factory the items are plain TCollectionItem.
    explicit TCollection(TCollectionItemFactory AItemFactory = {});
    // Frees the items (without Update or Notify calls: the collection is going).
    ~TCollection() override;

    VCL_CLASS(TCollection, TPersistent)
    // Creates an item at the end: the item is in the list with its ID when its
    // constructor runs; Notify(cnAdded) and Update follow once it is fully built.
    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    // Notify(cnDeleting), then the item leaves (Notify(cnExtracting), Update) and is freed.
    void Delete(int Index);
    // Frees every item (each leaves with cnExtracting) inside one update.
    void Clear();
    TCollectionItem* Items(int Index) const;   // EListError out of range
    // Assigns Value to the item at Index.
    void SetItems(int Index, TCollectionItem* Value);
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* FindItemID(int ID) const;
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Copies items from another collection: Clear, then Add + item Assign for each.
    void Assign(TPersistent* Source) override;
    TPersistent* Owner() const { return GetOwner(); }
    String GetNamePath() const override;
    // The property of the owner that holds this collection, for GetNamePath.
    const String& PropName() const { return FPropName; }
    void SetPropName(const String& Value) { FPropName = Value; }
    int NextID() const { return FNextID; }

protected:
    // An item changed (nullptr: all or the list itself); called unless updating.
    virtual void Update(TCollectionItem* Item) {}
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) {}
    // Gives a newly inserted item its name or other set-up (the designer's hook).
    virtual void SetItemName(TCollectionItem* Item) {}
    // Calls Update(nullptr) unless updating.
    void Changed();
    virtual TCollectionItem* CreateItem();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void FinishInsert(TCollectionItem* Item);

    TCollectionItemFactory FItemFactory;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
    bool FDestroying = false;
    bool FCreatingItem = false;   // inside Add: announcing waits until the item is built
    String FPropName;
};

class TOwnedCollection : public TCollection {
public:
    TOwnedCollection(TPersistent* AOwner, TCollectionItemFactory AItemFactory = {});
    VCL_CLASS(TOwnedCollection, TCollection)
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

// ---------------------------------------------------------------------------------
// TList: a list of untyped pointers
// ---------------------------------------------------------------------------------

using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
public:
    VCL_CLASS(TList, TObject)
    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Removes the first occurrence; its former index or -1.
    int Remove(void* Item);
    // Removes the first occurrence and returns it, or nullptr when absent.
    void* Extract(void* Item);
    int IndexOf(void* Item) const;
    void* Items(int Index) const;   // EListError "List index out of bounds (n)"
    void SetItems(int Index, void* Item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int Value);
    void Clear() { FList.clear(); }
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Removes nullptr entries.
    void Pack();
    // Stable sort by Compare.
    void Sort(const TListSortCompare& Compare);

private:
    void CheckIndex(int Index) const;
    std::vector<void*> FList;
};

// ---------------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------------

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
    VCL_CLASS(TStream, TObject)
    // Reads up to Count bytes; the number read.
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    // The new position.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Value) { Seek(Value, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);
    // EReadError "Stream read error" when fewer bytes are available.
    void ReadBuffer(void* Buffer, int64_t Count);
    // EWriteError "Stream write error" when not all bytes are written.
    void WriteBuffer(const void* Buffer, int64_t Count);
    // Copies Count bytes from Source at its position; Count <= 0 copies all of Source
    // from its start. The number copied.
    int64_t CopyFrom(TStream* Source, int64_t Count);
};

class TMemoryStream : public TStream {
public:
    VCL_CLASS(TMemoryStream, TStream)
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t NewSize) override;
    void* Memory() { return FData.data(); }
    const void* Memory() const { return FData.data(); }
    void Clear();
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream);
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName);

protected:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

class TBytesStream : public TMemoryStream {
public:
    TBytesStream() = default;
    explicit TBytesStream(const std::vector<uint8_t>& ABytes);
    VCL_CLASS(TBytesStream, TMemoryStream)
    const std::vector<uint8_t>& Bytes() const { return FData; }
};

class TStringStream : public TBytesStream {
public:
    TStringStream() = default;
    explicit TStringStream(const String& AString);
    VCL_CLASS(TStringStream, TBytesStream)
    String DataString() const { return String(FData.begin(), FData.end()); }
    void WriteString(const String& AString) { WriteBuffer(AString.data(), static_cast<int64_t>(AString.size())); }
    // Up to Count bytes from the position.
    String ReadString(int64_t Count);
};

constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
public:
    // fmCreate makes (or empties) the file: EFCreateError "Cannot create file "<name>".
    // <reason>"; otherwise it is opened: EFOpenError "Cannot open file "<name>". <reason>".
    TFileStream(const String& AFileName, uint16_t Mode);
    ~TFileStream() override;
    VCL_CLASS(TFileStream, TStream)
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;
    const String& FileName() const { return FFileName; }

private:
    String FFileName;
    int FHandle = -1;
};

// ---------------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------------

// An abstract list of strings, each with an object. Text is joined with the
// platform's line break CR LF (one after every line) and split on CR LF, LF or CR.
class TStrings : public TPersistent {
public:
    VCL_CLASS(TStrings, TPersistent)

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    virtual void Insert(int Index, const String& S) = 0;
    virtual void InsertObject(int Index, const String& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const String& S) const;
    int IndexOfName(const String& Name) const;
    int IndexOfObject(TObject* AObject) const;
    String Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const String& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }
    int Count() const { return GetCount(); }
    virtual void Move(int CurIndex, int NewIndex);
    virtual void Exchange(int Index1, int Index2);

    String Text() const;
    virtual void SetText(const String& Value);
    String CommaText() const;
    void SetCommaText(const String& Value);
    String DelimitedText() const;
    void SetDelimitedText(const String& Value);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value) { FDelimiter = Value; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char Value) { FQuoteChar = Value; }
    // With StrictDelimiter only the delimiter separates; otherwise blanks do too.
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
    char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value) { FLineBreak = Value; }
    bool TrailingLineBreak() const { return FTrailingLineBreak; }
    void SetTrailingLineBreak(bool Value) { FTrailingLineBreak = Value; }

    // name=value entries. Values of an absent name is "". Setting a value adds or
    // replaces the entry; setting "" removes it.
    String Values(const String& Name) const;
    void SetValues(const String& Name, const String& Value);
    String Names(int Index) const;   // "" when the entry has no separator
    String ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const String& Value);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    void Assign(TPersistent* Source) override;
    virtual void AddStrings(const TStrings* AStrings);
    void AddStrings(const std::vector<String>& AStrings);
    bool Equals(const TStrings* AStrings) const;
    std::vector<String> ToStringArray() const;

    // UTF-8; a byte-order mark is skipped on load; invalid bytes become U+FFFD.
    virtual void LoadFromFile(const String& FileName);
    virtual void SaveToFile(const String& FileName) const;
    virtual void LoadFromStream(TStream* Stream);
    virtual void SaveToStream(TStream* Stream) const;

protected:
    virtual String Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int Index) const { return nullptr; }
    virtual void Put(int Index, const String& S);
    virtual void PutObject(int Index, TObject* AObject) {}
    virtual void SetUpdateState(bool Updating) {}
    // How the list compares strings (names, IndexOf); the base ignores case.
    virtual int CompareStrings(const String& S1, const String& S2) const;
    [[noreturn]] void Error(const String& Msg, int Data) const;
    void CheckIndex(int Index, int Limit) const;
    void AssignTo(TPersistent* Dest) override { TPersistent::AssignTo(Dest); }

private:
    String QuoteIfNeeded(const String& S) const;

    char FDelimiter = ',';
    char FQuoteChar = '"';
    char FNameValueSeparator = '=';
    bool FStrictDelimiter = false;
    bool FTrailingLineBreak = true;
    String FLineBreak = "\r\n";
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}
    ~TStringList() override;

    VCL_CLASS(TStringList, TStrings)
    // In a sorted list the string goes to its sorted place (Duplicates decides about
    // an equal one: dupIgnore returns the existing index, dupError raises).
    int Add(const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    // EStringListError "Operation not allowed on sorted list" when Sorted.
    void Insert(int Index, const String& S) override;
    void InsertObject(int Index, const String& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    int IndexOf(const String& S) const override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    // Binary search of a sorted list: true when found; Index is the match or the place
    // where S would go. On an unsorted list it searches linearly.
    bool Find(const String& S, int& Index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // Owned objects are deleted when their entry is deleted or cleared and when the
    // list is freed (not when SetObjects replaces one, as on the platform).
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
    String Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const String& S1, const String& S2) const override;
    virtual void Changed();
    virtual void Changing();
    void InsertItem(int Index, const String& S, TObject* AObject);

private:
    struct Item {
        String FString;
        TObject* FObject = nullptr;
    };
    int AddSorted(const String& S, TObject* AObject);

    std::vector<Item> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TDuplicates FDuplicates = dupIgnore;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

} // namespace vcl

#include "System.Classes.Helpers.h"
