// TStrings and TStringList.
#include <algorithm>
#include <numeric>

#include "System.Classes.h"

namespace vcl {

// ---------------------------------------------------------------------------------
// TStrings
// ---------------------------------------------------------------------------------

void TStrings::Error(const String& Msg, int Data) const {
    // Only the first %d is replaced; a message without one is used as it is, and Data is then
    // ignored.
    String text = Msg;
    const size_t at = text.find("%d");
    if (at != String::npos) text.replace(at, 2, IntToStr(Data));
    throw EStringListError(text);
}

// Limit itself is out of range. Insertion, where an index equal to Count is valid, makes its own
// test in TStringList::InsertObject.
void TStrings::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index >= Limit) Error("List index out of bounds (%d)", Index);
}

int TStrings::Add(const String& S) {
    const int index = Count();
    Insert(index, S);
    return index;
}

// The object goes to the index that Add answered, not to the end, so it also fits a descendant
// whose Add chooses the place.
int TStrings::AddObject(const String& S, TObject* AObject) {
    const int index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

// The rule for equality that IndexOf and IndexOfName use; a descendant changes both by overriding
// it. Here case is ignored.
int TStrings::CompareStrings(const String& S1, const String& S2) const { return AnsiCompareText(S1, S2); }

int TStrings::IndexOf(const String& S) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

// Only the part before the first separator counts: with '=' as the separator, "a=b=c" has the name
// "a". Entries without a separator are passed over.
int TStrings::IndexOfName(const String& Name) const {
    for (int i = 0; i < Count(); ++i) {
        const String s = Get(i);
        const size_t sep = s.find(FNameValueSeparator);
        if (sep != String::npos && CompareStrings(s.substr(0, sep), Name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

// Replaces by deleting and inserting, so the object is fetched first and goes in again with the
// new text. TStringList changes its item in place instead.
void TStrings::Put(int Index, const String& S) {
    TObject* object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

// NewIndex is the place after the removal: moving 0 to 2 in A, B, C gives B, C, A.
void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex, Count());
    CheckIndex(NewIndex, Count());
    BeginUpdate();
    const String s = Get(CurIndex);
    TObject* object = GetObject(CurIndex);
    PutObject(CurIndex, nullptr);   // so that an owning list does not free it on Delete
    Delete(CurIndex);
    InsertObject(NewIndex, s, object);
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
    CheckIndex(Index1, Count());
    CheckIndex(Index2, Count());
    BeginUpdate();
    const String s1 = Get(Index1);
    TObject* o1 = GetObject(Index1);
    // Put keeps the object at its index, which is why the objects are exchanged by separate calls.
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s1);
    PutObject(Index2, o1);
    EndUpdate();
}

String TStrings::Text() const {
    String result;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        result += Get(i);
        // Without FTrailingLineBreak the break stands only between entries: a and b give two
        // breaks with it and one without.
        if (FTrailingLineBreak || i + 1 < n) result += FLineBreak;
    }
    return result;
}

// Replaces the whole list inside one update. "a", CR LF, "b", LF, LF, "c" gives a, b, an empty
// entry and c; an empty Value leaves the list empty.
void TStrings::SetText(const String& Value) {
    WhileUpdating(*this, [&] {
        Clear();
        size_t start = 0;
        const size_t n = Value.size();
        while (start < n) {
            size_t end = start;
            while (end < n && Value[end] != '\r' && Value[end] != '\n') ++end;
            Add(Value.substr(start, end - start));
            // CR LF, LF and CR each end a line; a final break adds no empty line.
            if (end < n && Value[end] == '\r') {
                ++end;
                if (end < n && Value[end] == '\n') ++end;
            } else if (end < n) {
                ++end;
            }
            start = end;
        }
    });
}

String TStrings::QuoteIfNeeded(const String& S) const {
    for (char c : S) {
        // Compared as unsigned, since the bytes of non-ASCII UTF-8 text may be negative as char
        // and would then count as blanks.
        const auto u = static_cast<unsigned char>(c);
        const bool separates = FStrictDelimiter ? false : u <= ' ';
        if (separates || c == FQuoteChar || c == FDelimiter || u == 0) return AnsiQuotedStr(S, FQuoteChar);
    }
    return S;
}

String TStrings::DelimitedText() const {
    const int n = Count();
    // A single empty entry is written as a pair of quotes, because empty text would read back as a
    // list with no entries.
    if (n == 1 && Get(0).empty()) return String(2, FQuoteChar);
    String result;
    for (int i = 0; i < n; ++i) {
        if (i > 0) result += FDelimiter;
        result += QuoteIfNeeded(Get(i));
    }
    return result;
}

// Unless FStrictDelimiter is set, blanks around entries are dropped and a blank ends an entry just
// as the delimiter does. With ',' the text "a, b c" gives a, b and c; in strict mode it gives "a"
// and " b c".
void TStrings::SetDelimitedText(const String& Value) {
    auto isBlank = [](char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; };
    WhileUpdating(*this, [&] {
        Clear();
        size_t p = 0;
        const size_t n = Value.size();
        if (!FStrictDelimiter)
            while (p < n && isBlank(Value[p])) ++p;
        while (p < n) {
            String s;
            if (Value[p] == FQuoteChar) {
                s = AnsiExtractQuotedStr(Value, p, FQuoteChar);
            } else {
                const size_t start = p;
                while (p < n && Value[p] != FDelimiter && (FStrictDelimiter || !isBlank(Value[p]))) ++p;
                s = Value.substr(start, p - start);
            }
            Add(s);
            if (!FStrictDelimiter)
                while (p < n && isBlank(Value[p])) ++p;
            if (p < n && Value[p] == FDelimiter) {
                if (p + 1 == n) Add(String());   // a trailing delimiter ends with an empty entry
                ++p;
                if (!FStrictDelimiter)
                    while (p < n && isBlank(Value[p])) ++p;
            }
        }
    });
}

// DelimitedText reads its settings from the fields, so they are switched to the comma form for the
// call and then put back; the object is written to although the method is const.
String TStrings::CommaText() const {
    auto* self = const_cast<TStrings*>(this);
    const char delimiter = FDelimiter, quote = FQuoteChar;
    const bool strict = FStrictDelimiter;
    self->FDelimiter = ',';
    self->FQuoteChar = '"';
    self->FStrictDelimiter = false;
    String result = DelimitedText();
    self->FDelimiter = delimiter;
    self->FQuoteChar = quote;
    self->FStrictDelimiter = strict;
    return result;
}

void TStrings::SetCommaText(const String& Value) {
    const char delimiter = FDelimiter, quote = FQuoteChar;
    const bool strict = FStrictDelimiter;
    FDelimiter = ',';
    FQuoteChar = '"';
    FStrictDelimiter = false;
    // Adding can throw, for instance when a sorted list refuses a duplicate; the caller's own
    // delimiter settings must come back in that case too.
    try {
        SetDelimitedText(Value);
    } catch (...) {
        FDelimiter = delimiter;
        FQuoteChar = quote;
        FStrictDelimiter = strict;
        throw;
    }
    FDelimiter = delimiter;
    FQuoteChar = quote;
    FStrictDelimiter = strict;
}

// An entry without a separator has an empty name, and ValueFromIndex gives it an empty value as
// well.
String TStrings::Names(int Index) const {
    const String s = Get(Index);
    const size_t sep = s.find(FNameValueSeparator);
    return sep == String::npos ? String() : s.substr(0, sep);
}

String TStrings::ValueFromIndex(int Index) const {
    // Lets Values pass on the -1 that IndexOfName answers for an unknown name.
    if (Index < 0) return String();
    const String s = Get(Index);
    const size_t sep = s.find(FNameValueSeparator);
    // Everything after the first separator belongs to the value, so "a=b=c" gives "b=c".
    return sep == String::npos ? String() : s.substr(sep + 1);
}

// An empty Value deletes the entry, which shifts the later indexes down. A negative Index with a
// value first adds an empty entry, which ends as the separator and the value with no name before
// it.
void TStrings::SetValueFromIndex(int Index, const String& Value) {
    if (!Value.empty()) {
        if (Index < 0) Index = Add(String());
        Put(Index, Names(Index) + FNameValueSeparator + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

String TStrings::Values(const String& Name) const { return ValueFromIndex(IndexOfName(Name)); }

// Adds, replaces or deletes by name; an empty Value removes the entry, so this does not store a
// name with nothing after the separator.
void TStrings::SetValues(const String& Name, const String& Value) {
    const int index = IndexOfName(Name);
    if (!Value.empty()) {
        const String entry = Name + FNameValueSeparator + Value;
        if (index < 0) Add(entry);
        else Put(index, entry);
    } else if (index >= 0) {
        Delete(index);
    }
}

void TStrings::BeginUpdate() {
    // Called before the count rises, since TStringList::Changing stays silent unless the count is
    // 0.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

// The count drops first, so that Changed sees 0 and fires. Only the outermost EndUpdate reports,
// and one without a matching BeginUpdate is ignored.
void TStrings::EndUpdate() {
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TStrings*>(Source);
    if (!source) {
        // Anything that is not a TStrings, null included, goes to the general rule, where the
        // source may know how to copy itself or an EConvertError results.
        TPersistent::Assign(Source);
        return;
    }
    // Without this test, Clear below would empty the source before it is read.
    if (source == this) return;
    WhileUpdating(*this, [&] {
        Clear();
        // The text format settings come along with the entries; sorting, duplicates and case
        // sensitivity of a TStringList stay as they are in the target.
        FDelimiter = source->FDelimiter;
        FQuoteChar = source->FQuoteChar;
        FNameValueSeparator = source->FNameValueSeparator;
        FStrictDelimiter = source->FStrictDelimiter;
        FLineBreak = source->FLineBreak;
        FTrailingLineBreak = source->FTrailingLineBreak;
        AddStrings(source);
    });
}

// The entries take over the object pointers, so both lists then refer to the same objects.
void TStrings::AddStrings(const TStrings* AStrings) {
    if (!AStrings) return;
    WhileUpdating(*this, [&] {
        // A snapshot, so that adding a list to itself doubles it rather than running away.
        const int n = AStrings->Count();
        for (int i = 0; i < n; ++i) AddObject(AStrings->Get(i), AStrings->GetObject(i));
    });
}

void TStrings::AddStrings(const std::vector<String>& AStrings) {
    WhileUpdating(*this, [&] {
        for (const String& s : AStrings) Add(s);
    });
}

// Texts are compared exactly, without CompareStrings, so case matters even in a list that ignores
// it. Objects are not compared.
bool TStrings::Equals(const TStrings* AStrings) const {
    if (!AStrings || AStrings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != AStrings->Get(i)) return false;
    return true;
}

std::vector<String> TStrings::ToStringArray() const {
    std::vector<String> result;
    for (int i = 0; i < Count(); ++i) result.push_back(Get(i));
    return result;
}

void TStrings::LoadFromStream(TStream* Stream) {
    // Loads from the current position to the end; a position past the end counts as nothing left.
    const int64_t size = Stream->Size() - Stream->Position();
    String bytes(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
    Stream->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // A UTF-8 byte order mark is dropped, or it would become part of the first entry.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    SetText(SanitizeUtf8(bytes));
}

// Writes Text as it is, with no byte order mark, so FLineBreak and FTrailingLineBreak shape the
// result.
void TStrings::SaveToStream(TStream* Stream) const {
    const String text = Text();
    Stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::LoadFromFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TStrings::SaveToFile(const String& FileName) const {
    TFileStream stream(FileName, fmCreate);
    SaveToStream(&stream);
}

// ---------------------------------------------------------------------------------
// TStringList
// ---------------------------------------------------------------------------------

TStringList::~TStringList() {
    // Handlers are dropped first, so that an object whose destructor touches the list does not set
    // them off during teardown.
    FOnChange = nullptr;
    FOnChanging = nullptr;
    if (FOwnsObjects)
        for (Item& item : FList) delete item.FObject;
}

// Silent inside BeginUpdate and EndUpdate; Changed below follows the same rule. Each method that
// alters FList calls this before the alteration and Changed after it.
void TStringList::Changing() {
    if (UpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

// Reached only at the outer edges of an update, so any number of changes between them is reported
// as one Changing and one Changed.
void TStringList::SetUpdateState(bool Updating) {
    if (Updating) Changing();
    else Changed();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

String TStringList::Get(int Index) const {
    CheckIndex(Index, Count());
    return FList[static_cast<size_t>(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index, Count());
    return FList[static_cast<size_t>(Index)].FObject;
}

// The reverse of TStrings, where AddObject calls Add. Both are overridden together; with this one
// alone the two would call each other without end.
int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* AObject) {
    if (!FSorted) {
        const int index = Count();
        InsertItem(index, S, AObject);
        return index;
    }
    return AddSorted(S, AObject);
}

// Find gives the place even when the text is missing. With dupIgnore the existing index is
// answered and AObject is not stored; with dupAccept the new item goes in front of its equals.
int TStringList::AddSorted(const String& S, TObject* AObject) {
    int index;
    if (Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) Error("String list does not allow duplicates", 0);
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
    // The place in a sorted list follows from the text; a chosen index could break the order that
    // Find relies on.
    if (FSorted) Error("Operation not allowed on sorted list", 0);
    if (Index < 0 || Index > Count()) Error("List index out of bounds (%d)", Index);
    InsertItem(Index, S, AObject);
}

// Does no checks of its own: callers supply an Index from 0 to Count and, for a sorted list, the
// place that keeps the order.
void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
    Changing();
    FList.insert(FList.begin() + Index, Item{S, AObject});
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, Count());
    Changing();
    TObject* object = FList[static_cast<size_t>(Index)].FObject;
    FList.erase(FList.begin() + Index);
    // Freed only after its item has left the list, so the object's destructor no longer finds
    // itself there.
    if (FOwnsObjects) delete object;
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    // The items are moved out first, so the list is already empty while the objects are being
    // freed. An empty list returns above without any event.
    std::vector<Item> old;
    old.swap(FList);
    if (FOwnsObjects)
        for (Item& item : old) delete item.FObject;
    Changed();
}

void TStringList::Put(int Index, const String& S) {
    // New text could belong elsewhere in the order, so a sorted list refuses it; the object stays
    // with the item.
    if (FSorted) Error("Operation not allowed on sorted list", 0);
    CheckIndex(Index, Count());
    Changing();
    FList[static_cast<size_t>(Index)].FString = S;
    Changed();
}

// The previous object is only detached, not freed, even when FOwnsObjects is set; TStrings::Move
// relies on that.
void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, Count());
    Changing();
    FList[static_cast<size_t>(Index)].FObject = AObject;
    Changed();
}

int TStringList::IndexOf(const String& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int index;
    return Find(S, index) ? index : -1;
}

// Answers whether S is present and sets Index either way. In a sorted list a missing text gets the
// place where it belongs; in an unsorted one it gets Count, where Add would put it.
bool TStringList::Find(const String& S, int& Index) const {
    if (!FSorted) {
        Index = TStrings::IndexOf(S);
        if (Index >= 0) return true;
        Index = Count();
        return false;
    }
    bool found = false;
    int low = 0, high = Count() - 1;
    // Ends with low at the first item not below S. In a, c, e the search for d tries c, then e,
    // and gives 2.
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareStrings(FList[static_cast<size_t>(mid)].FString, S);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // Without accepted duplicates one match is enough, and this ends the loop at mid.
                // With them the search goes on to the left: in a, b, b, c it gives 1 for b, the
                // first of the two.
                if (FDuplicates != dupAccept) low = mid;
            }
        }
    }
    Index = low;
    return found;
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1, Count());
    CheckIndex(Index2, Count());
    Changing();
    // Text and object change places together, so nothing is freed.
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (FSorted) Error("Operation not allowed on sorted list", 0);
    CheckIndex(CurIndex, Count());
    CheckIndex(NewIndex, Count());
    Changing();
    // The whole item is carried over, and erase does not free its object, so an owning list needs
    // no detaching here as TStrings::Move does.
    Item item = FList[static_cast<size_t>(CurIndex)];
    FList.erase(FList.begin() + CurIndex);
    FList.insert(FList.begin() + NewIndex, item);
    Changed();
}

// Orders by CompareStrings, the same rule Find searches by, so the result suits a binary search.
void TStringList::Sort() {
    CustomSort([](TStringList* List, int I1, int I2) {
        return List->CompareStrings(List->FList[static_cast<size_t>(I1)].FString,
                                    List->FList[static_cast<size_t>(I2)].FString);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
    // A list marked as sorted is left alone, so a different Compare cannot disturb the order Find
    // needs.
    if (FSorted || Count() < 2) return;
    Changing();
    // Sort positions, comparing through the untouched list, then rearrange once.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    // Compare receives indexes into the list, so FList must not change while this runs. For c, a,
    // b the order becomes 1, 2, 0. Being stable, it leaves equal entries in their former order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FList.size());
    for (int i : order) sorted.push_back(FList[static_cast<size_t>(i)]);
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // Must come before the flag is set, since CustomSort does nothing once FSorted is true.
    // Switching sorting off keeps the present order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    if (FSorted) {
        // The order made under the old case rule may not suit Find under the new one. The flag is
        // cleared first, or SetSorted would return at once and nothing would be sorted again.
        FSorted = false;
        SetSorted(true);
    }
}

} // namespace vcl
