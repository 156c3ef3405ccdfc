// The item pool of a markup document.
#include "Vexa.HTML.Pool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace vexa {

namespace {

// A page's first bytes: the pool it belongs to.
struct TPageHead {
    TVexaHTMLItemPool* Pool;
};
// PoolOf reads the pool's address from the first bytes of a page, and carving starts right behind
// it. MaxItemSize subtracts exactly one Granule for this head, so a larger head would push the
// largest item past its page.
static_assert(sizeof(TPageHead) == TVexaHTMLItemPool::Granule);

constexpr size_t MaxBlockPages = 8;   // blocks grow from one page to 16 KB

} // namespace

TVexaHTMLItemPool::~TVexaHTMLItemPool() {
    for (const TBlock& B : FBlocks) {
        // Release and Rewind leave room poisoned; that is lifted before the block goes back to the
        // heap.
        VEXA_POOL_UNPOISON(B.Bytes, B.Pages * PageSize);
        std::free(B.Bytes);
    }
}

void TVexaHTMLItemPool::Free(void* P, size_t Bytes) noexcept {
    // Bytes must be the size passed to Allocate, since it alone picks the list: 20 rounds up to 24
    // and goes to list 3.
    if (P) PoolOf(P)->Release(P, RoundUp(Bytes));
}

void TVexaHTMLItemPool::Release(void* P, size_t Bytes) noexcept {
    *static_cast<void**>(P) = FFree[Bytes / Granule];
    // The freed place itself holds the link to the next one, so the link is written before the
    // poisoning. The smallest place, one Granule, still fits a pointer.
    FFree[Bytes / Granule] = P;
    VEXA_POOL_POISON(P, Bytes);
    if (--FLive != 0) return;
    if (FOrphaned)
        delete this;
    else
        Rewind();
}

void TVexaHTMLItemPool::Orphan() noexcept {
    FOrphaned = true;
    if (FLive == 0) delete this;
}

void TVexaHTMLItemPool::ReleaseAll() noexcept {
    FLive = 0;
    if (FOrphaned)
        delete this;
    else
        Rewind();
}

void TVexaHTMLItemPool::Rewind() noexcept {
    // Every item has gone: all the room past the page heads is free again.
    for (const TBlock& B : FBlocks)
        for (size_t I = 0; I < B.Pages; ++I)
            VEXA_POOL_POISON(B.Bytes + I * PageSize + sizeof(TPageHead), PageSize - sizeof(TPageHead));
    // These lists point into room that will be carved again; an entry kept here would hand out the
    // same bytes twice.
    FFree.fill(nullptr);
    FBlock = 0;
    FNext = FPageEnd = FBlockEnd = nullptr;
}

void TVexaHTMLItemPool::Trim() noexcept {
    // After Rewind FNext is null, so every block goes; while block 1 is being carved, blocks 0 and
    // 1 stay.
    const size_t Keep = FNext ? FBlock + 1 : 0;
    while (FBlocks.size() > Keep) {
        VEXA_POOL_UNPOISON(FBlocks.back().Bytes, FBlocks.back().Pages * PageSize);
        std::free(FBlocks.back().Bytes);
        FBlocks.pop_back();
    }
}

size_t TVexaHTMLItemPool::Bytes() const {
    size_t N = FBlocks.capacity() * sizeof(TBlock);
    for (const TBlock& B : FBlocks) N += B.Pages * PageSize;
    return N;
}

void TVexaHTMLItemPool::Enter(size_t Block) {
    FBlock = Block;
    char* Start = FBlocks[Block].Bytes;
    FNext = Start + sizeof(TPageHead);
    FPageEnd = Start + PageSize;
    FBlockEnd = Start + FBlocks[Block].Pages * PageSize;
}

void TVexaHTMLItemPool::NextPage() {
    if (FNext && FPageEnd < FBlockEnd) {
        FNext = FPageEnd + sizeof(TPageHead);
        FPageEnd += PageSize;
        return;
    }
    const size_t Block = FNext ? FBlock + 1 : 0;
    // After a rewind the existing blocks are entered again in order, and a new one is allocated
    // only past the last: 1, 2, 4, then 8 pages each.
    if (Block == FBlocks.size()) {
        const size_t Pages = FBlocks.empty() ? 1 : std::min(FBlocks.back().Pages * 2, MaxBlockPages);
        // Reserving first means push_back cannot throw and leak the block just allocated.
        FBlocks.reserve(FBlocks.size() + 1);
        // Page alignment is what lets PoolOf mask an item's address: 0x1838 gives the page at
        // 0x1800.
        auto* Bytes = static_cast<char*>(std::aligned_alloc(PageSize, Pages * PageSize));
        if (!Bytes) throw std::bad_alloc();
        for (size_t I = 0; I < Pages; ++I) reinterpret_cast<TPageHead*>(Bytes + I * PageSize)->Pool = this;
        FBlocks.push_back({Bytes, Pages});
    }
    Enter(Block);
}

} // namespace vexa
