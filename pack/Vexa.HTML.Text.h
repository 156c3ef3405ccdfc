// The texts of a markup document's items: strings shared between the items that copy
// them, and the one store a document's runs keep their characters in. Part of the
// markup unit; programs include Vexa.HTML.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "System.h"

namespace vexa {

using vcl::String;

// A string shared by the items that copy it (a font face, a link target): copying one
// costs a count, not its characters, so the font state flows from item to item
// cheaply. Items belong to one thread, as the whole engine does; the count is plain.
class TVexaHTMLSharedString {
public:
    TVexaHTMLSharedString() = default;
    explicit TVexaHTMLSharedString(std::string_view S) { Set(S); }
    TVexaHTMLSharedString(const TVexaHTMLSharedString& Other) noexcept : FRep(Other.FRep) {
        if (FRep) ++FRep->Refs;
    }
    TVexaHTMLSharedString(TVexaHTMLSharedString&& Other) noexcept : FRep(Other.FRep) { Other.FRep = nullptr; }
    ~TVexaHTMLSharedString() { Release(); }
    TVexaHTMLSharedString& operator=(const TVexaHTMLSharedString& Other) noexcept {
        if (Other.FRep) ++Other.FRep->Refs;
        Release();
        FRep = Other.FRep;
        return *this;
    }
    TVexaHTMLSharedString& operator=(TVexaHTMLSharedString&& Other) noexcept {
        if (this != &Other) {
            Release();
            FRep = Other.FRep;
            Other.FRep = nullptr;
        }
        return *this;
    }
    TVexaHTMLSharedString& operator=(std::string_view S) {
        TVexaHTMLSharedString New(S);
        return *this = std::move(New);
    }
    TVexaHTMLSharedString& operator=(const String& S) { return *this = std::string_view(S); }
    TVexaHTMLSharedString& operator=(const char* S) { return *this = std::string_view(S); }

    const String& str() const noexcept { return FRep ? FRep->Text : Empty(); }
    operator const String&() const noexcept { return str(); }
    bool empty() const noexcept { return FRep == nullptr; }
    void clear() noexcept { Release(); }
    // The same characters held once: equal without comparing them.
    bool SharedWith(const TVexaHTMLSharedString& Other) const noexcept { return FRep == Other.FRep; }
    // The storage of the characters and their count, however many share them.
    size_t StorageBytes() const noexcept {
        return FRep ? sizeof(TRep) + (FRep->Text.capacity() > String().capacity() ? FRep->Text.capacity() + 1 : 0) : 0;
    }

    friend bool operator==(const TVexaHTMLSharedString& A, const TVexaHTMLSharedString& B) {
        return A.FRep == B.FRep || A.str() == B.str();
    }
    friend bool operator==(const TVexaHTMLSharedString& A, std::string_view B) { return A.str() == B; }
    friend bool operator==(const TVexaHTMLSharedString& A, const String& B) { return A.str() == B; }
    friend bool operator==(const TVexaHTMLSharedString& A, const char* B) { return A.str() == B; }

private:
    struct TRep {
        uint32_t Refs;
        String Text;
    };
    static const String& Empty() noexcept;
    void Set(std::string_view S) {
        if (!S.empty()) FRep = new TRep{1, String(S)};
    }
    void Release() noexcept {
        if (FRep && --FRep->Refs == 0) delete FRep;
        FRep = nullptr;
    }
    TRep* FRep = nullptr;
};

// Where an item's text lives: a stretch of its document's text store, so that the runs
// of a document share one buffer instead of holding one each.
struct TVexaHTMLTextSpan {
    uint32_t Offset = 0;
    uint32_t Length = 0;
};

// The bytes of a text store, in one block from malloc: giving back the slack after a
// preparation shrinks the block where it lies (realloc) instead of copying what stays
// into a smaller one, as a string does.
class TVexaHTMLTextBytes {
public:
    TVexaHTMLTextBytes() = default;
    TVexaHTMLTextBytes(const TVexaHTMLTextBytes&) = delete;
    TVexaHTMLTextBytes& operator=(const TVexaHTMLTextBytes&) = delete;
    ~TVexaHTMLTextBytes();

    const char* Data() const { return FData; }
    size_t Size() const { return FSize; }
    size_t Capacity() const { return FCapacity; }
    bool Holds(const char* P) const { return P >= FData && P < FData + FSize; }
    void Clear() { FSize = 0; }
    // Keeps the first Size bytes (at most those there are).
    void CutTo(size_t Size) {
        if (Size < FSize) FSize = Size;
    }
    // V may be part of the bytes themselves.
    void Append(std::string_view V) {
        if (V.size() > FCapacity - FSize) return AppendGrowing(V);
        if (V.empty()) return;
        std::memcpy(FData + FSize, V.data(), V.size());
        FSize += V.size();
    }
    void Reserve(size_t Bytes);
    void ShrinkToFit();

private:
    void MoveTo(size_t NewCapacity);
    void AppendGrowing(std::string_view V);
    char* FData = nullptr;
    size_t FSize = 0;
    size_t FCapacity = 0;
};

// The characters of a document's items, one after another (Vexa.HTML.Text.cpp). The
// run that grows sits at the end, so appending to it moves nothing and a word carried
// to the next line by wrapping stays where it is.
class TVexaHTMLTextStore {
public:
    std::string_view View(TVexaHTMLTextSpan Span) const { return {FBytes.Data() + Span.Offset, Span.Length}; }
    // Replaces the text of Span (V may be part of the store).
    void Assign(TVexaHTMLTextSpan& Span, bool& Uses, std::string_view V);
    // Appends to the text of Span; it moves to the end first when it is not there.
    void Append(TVexaHTMLTextSpan& Span, bool& Uses, std::string_view V);
    // Shortens the text of Span to Length bytes.
    void Truncate(TVexaHTMLTextSpan& Span, size_t Length);
    // An item gives its text up (it is freed, emptied or moves to another store).
    void Release(TVexaHTMLTextSpan& Span, bool& Uses) noexcept;
    // Empties the store when no item uses it, keeping its storage for the next parse.
    void Reset();
    // Every item that used the store has gone at once: it is emptied, its storage kept.
    void ReleaseAll() noexcept {
        FUsers = 0;
        FBytes.Clear();
    }
    void Reserve(size_t Bytes) { FBytes.Reserve(Bytes); }
    size_t Capacity() const { return FBytes.Capacity(); }
    // Gives back storage a smaller text left over, once a parse is done.
    void Trim();
    size_t Users() const { return FUsers; }
    // An item took a part of another's span (see the parser's wrapping step).
    void AddUser() { ++FUsers; }

private:
    bool AtEnd(TVexaHTMLTextSpan Span) const { return size_t(Span.Offset) + Span.Length == FBytes.Size(); }
    void Use(bool& Uses) {
        if (!Uses) ++FUsers;
        Uses = true;
    }
    TVexaHTMLTextBytes FBytes;
    size_t FUsers = 0;   // items whose text lives here
};

} // namespace vexa
