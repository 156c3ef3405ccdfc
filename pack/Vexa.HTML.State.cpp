// The shared records of what items look like.
#include "Vexa.HTML.State.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace vexa {

namespace {

size_t Mix(size_t H, uint64_t V) { return (H ^ V) * 0x100000001B3ull; }

// A string's hash from its length and its ends: faces differ there,
// and hashing never walks a long text.
size_t HashOf(const String& S) {
    uint64_t Ends = 0;
    const size_t N = S.size();
    for (size_t I = 0; I < N && I < 4; ++I) Ends = Ends << 8 | static_cast<unsigned char>(S[I]);
    for (size_t I = N > 4 ? N - 4 : N; I < N; ++I) Ends = Ends << 8 | static_cast<unsigned char>(S[I]);
    return Mix(N, Ends);
}

} // namespace

// Table stays as it is, since it names the holder and not the look. A font field added to the
// struct has to be added here, to operator== and to Hash.
void TVexaHTMLItemState::TakeFontState(const TVexaHTMLItemState& Source) {
    FontStyle = Source.FontStyle;
    FontHeight = Source.FontHeight;
    FontBgColor = Source.FontBgColor;
    FontColor = Source.FontColor;
    FontRef = Source.FontRef;
    FntCnt = Source.FntCnt;
    Indent = Source.Indent;
    BoolState = Source.BoolState;
}

// Intern trusts this comparison: a field missing here would make two different looks share one
// record. Table is left out, because a probe state that no table holds yet must still match its
// record.
bool TVexaHTMLItemState::operator==(const TVexaHTMLItemState& O) const {
    return FontStyle == O.FontStyle && FontHeight == O.FontHeight && FontBgColor == O.FontBgColor &&
           FontColor == O.FontColor && FntCnt == O.FntCnt && Indent == O.Indent && BoolState == O.BoolState &&
           BgColor1 == O.BgColor1 && BgColor2 == O.BgColor2 && BorderColor == O.BorderColor && Height2 == O.Height2 &&
           BgVertical == O.BgVertical && Transparent == O.Transparent && FontRef == O.FontRef;
}

size_t TVexaHTMLItemState::Hash() const noexcept {
    auto Word = [](int32_t Hi, int32_t Lo) { return uint64_t(uint32_t(Hi)) << 32 | uint32_t(Lo); };
    uint64_t H = Word(FontHeight, FontColor) * 0x9E3779B97F4A7C15ull;
    H ^= Word(FontBgColor, Indent) * 0xC2B2AE3D27D4EB4Full;
    H ^= (uint64_t(BoolState) << 32 | (uint32_t(FntCnt) ^ uint32_t(FontStyle.ToBits()) << 24)) * 0x165667B19E3779F9ull;
    // Skipping default decoration keeps the rule that equal states hash alike, since equal states
    // also agree on HasDecoration.
    if (HasDecoration()) {
        H ^= Word(BgColor1, BgColor2) * 0x27D4EB2F165667C5ull;
        H ^= Word(BorderColor, Height2 << 2 | int32_t(BgVertical) << 1 | int32_t(Transparent)) * 0x94D049BB133111EBull;
    }
    H ^= HashOf(FontRef.str());
    // FontHeight sits in the upper 32 bits of its word, and multiplying never carries it
    // downwards. The slot index uses the low bits, so the fold brings the upper ones there: bit 32
    // lands on bit 3.
    return static_cast<size_t>(H ^ (H >> 29));
}

// The slot count starts as a power of two and only doubles, so Hash & (size - 1) is a valid index
// throughout. Indexing the default record lets Intern find it for a plain state.
TVexaHTMLStateTable::TVexaHTMLStateTable(TVexaHTMLData* AOwner) : FSlots(64), FOwner(AOwner) {
    TVexaHTMLItemState& Default = NewRecord(TVexaHTMLItemState());
    Index(Default.Hash(), &Default);
}

TVexaHTMLItemState& TVexaHTMLStateTable::NewRecord(const TVexaHTMLItemState& State) {
    // Record 128 finds one full chunk and adds a second; record 130 then lies in chunk 1 at place
    // 2. Growing FChunks moves only the chunk pointers, so record addresses held by items stay
    // good.
    if (FCount == FChunks.size() * ChunkSize) FChunks.push_back(std::make_unique<TVexaHTMLItemState[]>(ChunkSize));
    TVexaHTMLItemState& Record = FChunks[FCount / ChunkSize][FCount % ChunkSize];
    Record = State;
    Record.Table = this;
    ++FCount;
    return Record;
}

void TVexaHTMLStateTable::Index(size_t Hash, const TVexaHTMLItemState* State) {
    // NewRecord has already counted the new record, so the 33rd one doubles 64 slots to 128. After
    // the swap FSlots is the larger, empty vector, and the nested Index calls find room without
    // growing again.
    if (2 * FCount > FSlots.size()) {
        std::vector<TSlot> Old(FSlots.size() * 2);
        Old.swap(FSlots);
        for (const TSlot& S : Old)
            if (S.State) Index(S.Hash, S.State);
    }
    const size_t Mask = FSlots.size() - 1;
    size_t I = Hash & Mask;
    while (FSlots[I].State) I = (I + 1) & Mask;
    FSlots[I] = {Hash, State};
}

const TVexaHTMLItemState* TVexaHTMLStateTable::Intern(const TVexaHTMLItemState& State) {
    const size_t H = State.Hash();
    // This mask serves the search only: Index may double the slots and works out its own.
    const size_t Mask = FSlots.size() - 1;
    for (size_t I = H & Mask; FSlots[I].State; I = (I + 1) & Mask)
        if (FSlots[I].Hash == H && *FSlots[I].State == State) return FSlots[I].State;
    TVexaHTMLItemState& Record = NewRecord(State);
    Index(H, &Record);
    return &Record;
}

// FLinkSlots must not be empty, as the mask would wrap; callers check or grow it first. The search
// ends because at least half the slots are free.
size_t TVexaHTMLStateTable::SlotOf(const void* Item) const noexcept {
    const size_t Mask = FLinkSlots.size() - 1;
    size_t I = HomeOf(Item);
    while (FLinkSlots[I].Item && FLinkSlots[I].Item != Item) I = (I + 1) & Mask;
    return I;
}

std::string_view TVexaHTMLStateTable::LinkTarget(const void* Item) const {
    if (FLinkSlots.empty()) return {};
    const TLinkSlot& Slot = FLinkSlots[SlotOf(Item)];
    return Slot.Item ? std::string_view(FLinkTexts).substr(Slot.Target.Offset, Slot.Target.Length) : std::string_view();
}

void TVexaHTMLStateTable::SetLinkTarget(const void* Item, std::string_view Target) {
    // With 8 targets in 16 slots the next call doubles them, even if it only replaces a target.
    // The swap comes before SlotOf because HomeOf depends on the new size.
    if (2 * (FLinkCount + 1) > FLinkSlots.size()) {
        std::vector<TLinkSlot> Old(std::max<size_t>(16, FLinkSlots.size() * 2));
        Old.swap(FLinkSlots);
        for (TLinkSlot& S : Old)
            if (S.Item) FLinkSlots[SlotOf(S.Item)] = S;
    }
    TLinkSlot& Slot = FLinkSlots[SlotOf(Item)];
    if (Slot.Item)
        FLinkSpanBytes -= Slot.Target.Length;
    else
        ++FLinkCount;
    Slot.Item = Item;
    Slot.Target = {};   // its old characters may go if the targets are packed now
    Slot.Target = AddLinkText(Target);
    FLinkSpanBytes += Slot.Target.Length;
}

TVexaHTMLTextSpan TVexaHTMLStateTable::AddLinkText(std::string_view Target) {
    const char* Base = FLinkTexts.data();
    // A target of this table (a link's next run) is shared; so is the one written last.
    if (Target.data() >= Base && Target.data() < Base + FLinkTexts.size())
        return {static_cast<uint32_t>(Target.data() - Base), static_cast<uint32_t>(Target.size())};
    const std::string_view Last = std::string_view(FLinkTexts).substr(FLastTarget.Offset, FLastTarget.Length);
    if (FLastTarget.Length && Last == Target) return FLastTarget;
    Target = Target.substr(0, UINT32_MAX);
    // Packing waits until the text would exceed twice the live bytes plus 1024. With 5000 bytes
    // held, 1000 live and 100 new, 5100 > 3224 packs; with 2000 live, 5100 stays under 5224.
    // Target lies outside FLinkTexts by now, so packing cannot move it.
    if (FLinkTexts.size() + Target.size() > 2 * (FLinkSpanBytes + Target.size()) + 1024) PackLinkTexts();
    FLastTarget = {static_cast<uint32_t>(FLinkTexts.size()), static_cast<uint32_t>(Target.size())};
    FLinkTexts.append(Target);
    return FLastTarget;
}

void TVexaHTMLStateTable::PackLinkTexts() {
    // Targets shared by several slots move once.
    std::unordered_map<uint32_t, uint32_t> Moved;
    String Packed;
    // Shared spans count once per slot in FLinkSpanBytes, so the sum is enough room for the packed
    // text.
    Packed.reserve(FLinkSpanBytes);
    for (TLinkSlot& S : FLinkSlots) {
        if (!S.Item || !S.Target.Length) continue;
        // Two slots with the same span at offset 40 meet here: the first copies the characters,
        // the second only takes the new offset.
        auto [It, New] = Moved.try_emplace(S.Target.Offset, static_cast<uint32_t>(Packed.size()));
        if (New) Packed.append(FLinkTexts, S.Target.Offset, S.Target.Length);
        S.Target.Offset = It->second;
    }
    FLinkTexts.swap(Packed);
    FLastTarget = {};
}

void TVexaHTMLStateTable::TrimLinkTargets() {
    // For 8000 characters the limit is 8000 + 1000 + 1024 = 10024; a smaller capacity is kept to
    // spare a reallocation.
    if (FLinkTexts.capacity() > FLinkTexts.size() + FLinkTexts.size() / 8 + 1024) FLinkTexts.shrink_to_fit();
}

void TVexaHTMLStateTable::DropLinkTarget(const void* Item) noexcept {
    if (FLinkSlots.empty()) return;
    const size_t Mask = FLinkSlots.size() - 1;
    size_t Hole = SlotOf(Item);
    if (!FLinkSlots[Hole].Item) return;
    FLinkSpanBytes -= FLinkSlots[Hole].Target.Length;
    // Later slots of the same run move into the hole when their home lies at or before it.
    for (size_t J = (Hole + 1) & Mask; FLinkSlots[J].Item; J = (J + 1) & Mask) {
        // Both distances are taken modulo the table size, so runs that wrap work too. With the
        // hole at 5 and J at 7, an item with home 4 moves (3 >= 2), while one with home 6 stays (1
        // < 2), as a search from 6 would never look at 5.
        if (((J - HomeOf(FLinkSlots[J].Item)) & Mask) >= ((J - Hole) & Mask)) {
            FLinkSlots[Hole] = FLinkSlots[J];
            Hole = J;
        }
    }
    FLinkSlots[Hole] = TLinkSlot();
    --FLinkCount;
}

size_t TVexaHTMLStateTable::RecordBytes() const {
    size_t N = FChunks.capacity() * sizeof(FChunks[0]) + FChunks.size() * ChunkSize * sizeof(TVexaHTMLItemState) +
               FSlots.capacity() * sizeof(TSlot);
    for (size_t I = 0; I < FCount; ++I) {
        const TVexaHTMLItemState& S = FChunks[I / ChunkSize][I % ChunkSize];
        if (!S.FontRef.SharedWith(Default()->FontRef)) N += S.FontRef.StorageBytes();
    }
    return N;
}

size_t TVexaHTMLStateTable::LinkTargetBytes() const {
    return FLinkSlots.capacity() * sizeof(TLinkSlot) + FLinkTexts.capacity();
}

// The table may be deleted in this call, so a caller must not touch it afterwards.
void TVexaHTMLStateTable::ReleaseUser() noexcept {
    if (--FUsers == 0) LastUserGone();
}

// Deleting itself requires a table made with new.
void TVexaHTMLStateTable::LastUserGone() noexcept {
    if (FOrphaned)
        delete this;
    else
        Reset();
}

void TVexaHTMLStateTable::ReleaseAllUsers() noexcept {
    // The texts go first, because LastUserGone may delete the table and FTexts with it.
    FTexts.ReleaseAll();
    FUsers = 0;
    LastUserGone();
}

void TVexaHTMLStateTable::Orphan() noexcept {
    FOrphaned = true;
    FOwner = nullptr;
    if (FUsers == 0) delete this;
}

void TVexaHTMLStateTable::Reset() noexcept {
    // Cached transitions point at records that are about to be cleared or freed, so none may
    // survive.
    FCache.fill(TTransition());
    if (FLinkCount) {
        std::fill(FLinkSlots.begin(), FLinkSlots.end(), TLinkSlot());
        FLinkCount = 0;
    }
    FLinkTexts.clear();
    FLinkSpanBytes = 0;
    FLastTarget = {};
    // The first chunk stays for the next parse, its records giving their strings back.
    for (size_t I = 1; I < std::min(FCount, ChunkSize); ++I) FChunks[0][I] = TVexaHTMLItemState();
    FChunks.resize(1);   // only shrinks
    FCount = 1;
    const size_t DefaultHash = Default()->Hash();
    std::fill(FSlots.begin(), FSlots.end(), TSlot());
    // The index was just emptied, so the default record's home slot is free and needs no probing.
    FSlots[DefaultHash & (FSlots.size() - 1)] = {DefaultHash, Default()};
}

} // namespace vexa
