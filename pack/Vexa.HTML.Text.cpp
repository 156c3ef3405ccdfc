// The texts of items: one store of characters per document, and the shared strings of
// the font state (faces and link targets).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "Vexa.HTML.Internal.h"

namespace vexa {

const String& TVexaHTMLSharedString::Empty() noexcept {
    static const String None;
    return None;
}

// ---------------------------------------------------------------------------
// The store's bytes
// ---------------------------------------------------------------------------

TVexaHTMLTextBytes::~TVexaHTMLTextBytes() { std::free(FData); }

void TVexaHTMLTextBytes::MoveTo(size_t NewCapacity) {
    auto* New = static_cast<char*>(std::malloc(NewCapacity));
    if (!New) throw std::bad_alloc();
    if (FSize) std::memcpy(New, FData, FSize);
    std::free(FData);
    FData = New;
    FCapacity = NewCapacity;
}

void TVexaHTMLTextBytes::AppendGrowing(std::string_view V) {
    if (V.size() > SIZE_MAX / 2 - FSize) throw std::length_error("text store");
    const bool Inside = Holds(V.data());
    const size_t At = Inside ? static_cast<size_t>(V.data() - FData) : 0;
    MoveTo(std::max(FSize + V.size(), 2 * FCapacity));
    if (Inside) V = std::string_view(FData + At, V.size());
    // V, when it is part of the bytes, lies before the end: the copy does not overlap it.
    std::memcpy(FData + FSize, V.data(), V.size());
    FSize += V.size();
}

void TVexaHTMLTextBytes::Reserve(size_t Bytes) {
    if (Bytes > FCapacity) MoveTo(Bytes);
}

void TVexaHTMLTextBytes::ShrinkToFit() {
    if (FCapacity == FSize) return;
    if (FSize == 0) {
        std::free(std::exchange(FData, nullptr));
        FCapacity = 0;
        return;
    }
    if (auto* Kept = static_cast<char*>(std::realloc(FData, FSize))) {
        FData = Kept;
        FCapacity = FSize;
    }
}

// ---------------------------------------------------------------------------
// The store
// ---------------------------------------------------------------------------

namespace {

// A span never outgrows what its 32-bit fields count; a longer text is cut there.
constexpr size_t MaxSpanBytes = UINT32_MAX;

} // namespace

void TVexaHTMLTextStore::Assign(TVexaHTMLTextSpan& Span, bool& Uses, std::string_view V) {
    if (V.empty()) {
        Release(Span, Uses);
        return;
    }
    // A part of the store itself (a run's own text, shortened) is copied out first:
    // the store may move as it grows.
    const bool Inside = FBytes.Holds(V.data());
    String Copy;
    if (Inside) {
        Copy.assign(V);
        V = Copy;
    }
    V = V.substr(0, MaxSpanBytes);
    if (Uses && AtEnd(Span)) {
        FBytes.CutTo(Span.Offset);   // the last text is written over in place
    } else {
        Release(Span, Uses);
        Span.Offset = static_cast<uint32_t>(FBytes.Size());
    }
    FBytes.Append(V);
    Span.Length = static_cast<uint32_t>(V.size());
    Use(Uses);
}

void TVexaHTMLTextStore::Append(TVexaHTMLTextSpan& Span, bool& Uses, std::string_view V) {
    if (V.empty()) return;
    const bool Inside = FBytes.Holds(V.data());
    if (!Uses && !Inside && V.size() <= MaxSpanBytes) {
        // A text of its own begins at the end (the parser's every new run).
        Span = {static_cast<uint32_t>(FBytes.Size()), static_cast<uint32_t>(V.size())};
        FBytes.Append(V);
        Use(Uses);
        return;
    }
    if (!Uses || Span.Length == 0) {
        Assign(Span, Uses, V);
        return;
    }
    if (!AtEnd(Span)) {
        // Rare: the text moves to the end once, and grows there.
        String Own(View(Span));
        Own.append(V);
        Assign(Span, Uses, Own);
        return;
    }
    V = V.substr(0, MaxSpanBytes - Span.Length);
    FBytes.Append(V);
    Span.Length += static_cast<uint32_t>(V.size());
}

void TVexaHTMLTextStore::Truncate(TVexaHTMLTextSpan& Span, size_t Length) {
    if (Length >= Span.Length) return;
    if (AtEnd(Span)) FBytes.CutTo(Span.Offset + Length);
    Span.Length = static_cast<uint32_t>(Length);
}

void TVexaHTMLTextStore::Release(TVexaHTMLTextSpan& Span, bool& Uses) noexcept {
    if (Uses) {
        // The last text gives its bytes back, so a run dropped at the end leaves no gap.
        if (AtEnd(Span)) FBytes.CutTo(Span.Offset);
        --FUsers;
        Uses = false;
    }
    Span = TVexaHTMLTextSpan();
}

void TVexaHTMLTextStore::Reset() {
    if (FUsers == 0) FBytes.Clear();
}

void TVexaHTMLTextStore::Trim() {
    // Storage kept from a longer text than this one is given back; a little slack is
    // kept so that a text prepared again does not grow the store anew.
    if (FBytes.Capacity() > FBytes.Size() + FBytes.Size() / 4 + 4096) FBytes.ShrinkToFit();
}

// ---------------------------------------------------------------------------
// Item texts
// ---------------------------------------------------------------------------

// The item's flag of using the store, as the store's calls take it; written back however
// the call ends (the flag is a bit of the item).
struct TVexaHTMLItem::TStoreUse {
    explicit TStoreUse(TVexaHTMLItem& AItem) : Item(AItem), Uses(AItem.FInStore) {}
    ~TStoreUse() { Item.FInStore = Uses; }
    TVexaHTMLItem& Item;
    bool Uses;
};

void TVexaHTMLItem::SetText(std::string_view Value) {
    {
        TStoreUse Use(*this);
        TextStore().Assign(FText, Use.Uses, Value);
    }
    FTWidth = HTMLWidthUnmeasured;
}

void TVexaHTMLItem::AppendText(std::string_view V) {
    TStoreUse Use(*this);
    TextStore().Append(FText, Use.Uses, V);
}

void TVexaHTMLItem::TruncateText(size_t Length) { TextStore().Truncate(FText, Length); }

void TVexaHTMLItem::ReleaseText() noexcept {
    if (FInStore) {
        TStoreUse Use(*this);
        TextStore().Release(FText, Use.Uses);
    } else {
        FText = TVexaHTMLTextSpan();
    }
}

} // namespace vexa
