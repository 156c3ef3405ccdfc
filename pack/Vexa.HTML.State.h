// What a markup item looks like, shared between the items that look alike: one record
// per distinct state in a document. Part of the markup unit; programs include
// Vexa.HTML.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "System.UITypes.h"
#include "Vcl.Graphics.h"
#include "Vexa.HTML.Text.h"

namespace vexa {

class TVexaHTMLData;
class TVexaHTMLStateTable;

// The font state that flows from item to item (what an item's Assign copies), and the
// settings only rules, backgrounds and images have. A record never changes once a
// table holds it: an item that changes takes another record.
struct TVexaHTMLItemState {
    vcl::TFontStyles FontStyle;
    int32_t FontHeight = 0;
    vcl::TColor FontBgColor = 0;
    vcl::TColor FontColor = 0;
    TVexaHTMLSharedString FontRef;
    int32_t FntCnt = 0;
    int32_t Indent = 0;
    uint32_t BoolState = 0;
    // Rules, backgrounds and images.
    vcl::TColor BgColor1 = vcl::clNone;
    vcl::TColor BgColor2 = vcl::clNone;
    vcl::TColor BorderColor = vcl::clNone;
    int32_t Height2 = 0;
    bool BgVertical = false;
    bool Transparent = false;

    // True when the rule, background or image settings are not the defaults.
    bool HasDecoration() const {
        return BgColor1 != vcl::clNone || BgColor2 != vcl::clNone || BorderColor != vcl::clNone || Height2 != 0 ||
               BgVertical || Transparent;
    }
    // This state's decoration with Source's font state.
    void TakeFontState(const TVexaHTMLItemState& Source);
    bool operator==(const TVexaHTMLItemState& Other) const;
    size_t Hash() const noexcept;

    // The table that holds the record (not part of the state).
    TVexaHTMLStateTable* Table = nullptr;
};

// What a document's items share (Vexa.HTML.State.cpp): the records of what they look
// like, their link targets and the store of their texts, and the document itself while
// it lives. Every item reaches the table through its record, so an item needs no
// pointer of its own to its document. Every item that points at one of its records
// counts as a user. Records stay where they are while the table has users; once the
// last is gone (a document is cleared for its next preparation) only the default record
// is left. The document lets go of its table when it goes; the table, with the texts of
// the items still held elsewhere, goes with its last user.
class TVexaHTMLStateTable {
public:
    explicit TVexaHTMLStateTable(TVexaHTMLData* AOwner = nullptr);
    TVexaHTMLStateTable(const TVexaHTMLStateTable&) = delete;
    TVexaHTMLStateTable& operator=(const TVexaHTMLStateTable&) = delete;

    void AddUser() { ++FUsers; }
    void ReleaseUser() noexcept;
    // Every user has been ended in place at once (its document cleared a list that
    // held all of them): what each would have given back goes in one step, their
    // texts and link targets included.
    void ReleaseAllUsers() noexcept;
    // The owner lets go: the table is deleted now, or with its last user.
    void Orphan() noexcept;
    size_t Users() const { return FUsers; }
    // The document of the items; nullptr for items made without one and once it has gone.
    TVexaHTMLData* Owner() const { return FOwner; }
    TVexaHTMLTextStore& Texts() { return FTexts; }

    // The record of a new item.
    const TVexaHTMLItemState* Default() const { return &FChunks.front()[0]; }
    // This table's record equal to State (made when there is none).
    const TVexaHTMLItemState* Intern(const TVexaHTMLItemState& State);
    // The record of From with one field set to Value. Transitions asked for lately
    // (bold on, bold off, a colour) are answered from a small cache.
    template <class TValue>
    const TVexaHTMLItemState* With(const TVexaHTMLItemState* From, TValue TVexaHTMLItemState::*Field,
                                   const TValue& Value);
    size_t Count() const { return FCount; }
    // The storage of the records and their index; of the link targets and their table.
    size_t RecordBytes() const;
    size_t LinkTargetBytes() const;

    // The link targets of the table's items, by item. Every link has a target of its
    // own, so the records (what the runs of all links share) only say that there is one.
    // A target's view stays valid until the table's targets change.
    std::string_view LinkTarget(const void* Item) const;
    // Target may be another item's target of this table: the runs of a link then share
    // its characters.
    void SetLinkTarget(const void* Item, std::string_view Target);
    void DropLinkTarget(const void* Item) noexcept;
    // Gives back the storage of targets a longer text left, once a parse is done.
    void TrimLinkTargets();

private:
    ~TVexaHTMLStateTable() = default;
    // Only the default record is left.
    void Reset() noexcept;
    // The table is reset, or deleted once its document has let go of it.
    void LastUserGone() noexcept;
    struct TTransition {
        const TVexaHTMLItemState* From = nullptr;
        size_t Field = 0;
        uint64_t Key = 0;
        const TVexaHTMLItemState* To = nullptr;
    };
    // Pairs of slots, the pair taken from a hash's top five bits: two transitions used in
    // turn that fall on one pair both stay (which two collide depends on where the
    // records happen to lie).
    static constexpr size_t CacheSize = 64;
    static uint64_t KeyOf(const TVexaHTMLSharedString& V) { return reinterpret_cast<uintptr_t>(&V.str()); }
    static uint64_t KeyOf(vcl::TFontStyles V) { return V.ToBits(); }
    template <class TValue>
    static uint64_t KeyOf(const TValue& V) { return static_cast<uint64_t>(V); }

    // The records, in chunks that never move; the first is the default one.
    static constexpr size_t ChunkSize = 128;
    std::vector<std::unique_ptr<TVexaHTMLItemState[]>> FChunks;
    size_t FCount = 0;
    // The records by hash: open addressing, at most half full.
    struct TSlot {
        size_t Hash = 0;
        const TVexaHTMLItemState* State = nullptr;
    };
    std::vector<TSlot> FSlots;
    TVexaHTMLItemState& NewRecord(const TVexaHTMLItemState& State);
    void Index(size_t Hash, const TVexaHTMLItemState* State);
    std::array<TTransition, CacheSize> FCache{};
    // The link targets by item: open addressing, at most half full, emptied slots
    // filled from behind so that a search stops at the first empty one. The targets'
    // characters lie one after another in FLinkTexts; a dropped target's stay until
    // they are more than the ones in use, then the live ones are packed.
    struct TLinkSlot {
        const void* Item = nullptr;
        TVexaHTMLTextSpan Target;
    };
    std::vector<TLinkSlot> FLinkSlots;
    size_t FLinkCount = 0;
    String FLinkTexts;
    size_t FLinkSpanBytes = 0;    // the slots' spans added up (shared ones once a slot)
    TVexaHTMLTextSpan FLastTarget;   // the target written last, for the next link run
    TVexaHTMLTextSpan AddLinkText(std::string_view Target);
    void PackLinkTexts();
    size_t HomeOf(const void* Item) const noexcept {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(Item) >> 3) * 0x9E3779B97F4A7C15ull >> 24) &
               (FLinkSlots.size() - 1);
    }
    // The slot that holds Item, or the empty one where it would go.
    size_t SlotOf(const void* Item) const noexcept;
    TVexaHTMLData* FOwner;
    TVexaHTMLTextStore FTexts;
    size_t FUsers = 0;
    bool FOrphaned = false;
};

template <class TValue>
const TVexaHTMLItemState* TVexaHTMLStateTable::With(const TVexaHTMLItemState* From,
                                                    TValue TVexaHTMLItemState::*Field, const TValue& Value) {
    const TVexaHTMLItemState& Probe = *Default();
    const size_t FieldId = static_cast<size_t>(reinterpret_cast<const char*>(&(Probe.*Field)) -
                                               reinterpret_cast<const char*>(&Probe));
    const uint64_t Key = KeyOf(Value);
    // Records lie at a fixed stride and values differ in any bit: all of them are mixed
    // and the slot taken from the top bits.
    const uint64_t Mixed = (reinterpret_cast<uintptr_t>(From) ^ uint64_t(FieldId) << 48 ^ Key * 0x9E3779B97F4A7C15ull) *
                           0xBF58476D1CE4E5B9ull;
    TTransition* Pair = &FCache[static_cast<size_t>(Mixed >> 59) * 2];
    // The value is compared too: a string's key is where its characters live, which a
    // later string may reuse.
    for (int I = 0; I < 2; ++I) {
        const TTransition& T = Pair[I];
        if (T.From == From && T.Field == FieldId && T.Key == Key && T.To->*Field == Value) return T.To;
    }
    TVexaHTMLItemState S = *From;
    S.*Field = Value;
    const TVexaHTMLItemState* To = Intern(S);
    Pair[1] = Pair[0];   // the newer one first
    Pair[0] = {From, FieldId, Key, To};
    return To;
}

} // namespace vexa
