// The memory a markup document's items live in. Part of the markup unit's
// implementation; not part of its interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifdef ASAN_POISON_MEMORY_REGION
#define VEXA_POOL_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define VEXA_POOL_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define VEXA_POOL_POISON(Address, Size) ((void)(Address), (void)(Size))
#define VEXA_POOL_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

namespace vexa {

// Items are carved one after another from blocks of pages, so that a prepared document's
// items lie in text order, with no allocator header each. A freed item's place is kept
// for the next item of its size; once no item is left (a document is cleared for the
// next preparation) the pool starts again from its first block.
//
// Every page begins with the pool's address: an item finds its pool from its own
// address alone, so it can be freed by whoever holds it, even after its document has
// gone (the pool then goes with its last item).
//
// Under AddressSanitizer the room of a freed item is poisoned until it is given out
// again, so an item read after it was freed is reported as it would be on the heap.
class TVexaHTMLItemPool {
public:
    static constexpr size_t PageSize = 2048;
    static constexpr size_t Granule = 8;
    // The largest item a page holds.
    static constexpr size_t MaxItemSize = PageSize - Granule;

    TVexaHTMLItemPool() = default;
    TVexaHTMLItemPool(const TVexaHTMLItemPool&) = delete;
    TVexaHTMLItemPool& operator=(const TVexaHTMLItemPool&) = delete;

    // Room for an item of Bytes bytes (at most MaxItemSize), aligned for any item.
    void* Allocate(size_t Bytes) {
        Bytes = RoundUp(Bytes);
        if (Bytes == 0 || Bytes > MaxItemSize) throw std::bad_alloc();
        void*& Free = FFree[Bytes / Granule];
        if (Free) {
            void* P = Free;
            VEXA_POOL_UNPOISON(P, Bytes);
            Free = *static_cast<void**>(P);
            ++FLive;
            return P;
        }
        if (!FNext || static_cast<size_t>(FPageEnd - FNext) < Bytes) NextPage();
        void* P = FNext;
        VEXA_POOL_UNPOISON(P, Bytes);
        FNext += Bytes;
        ++FLive;
        return P;
    }
    // Gives back the room of an item of Bytes bytes that Allocate gave out.
    static void Free(void* P, size_t Bytes) noexcept;
    // The owner lets go: the pool is deleted now, or with its last item.
    void Orphan() noexcept;
    // Frees the blocks the allocations since the pool last started over did not reach.
    void Trim() noexcept;
    // The owner has ended every item of the pool in place, with nothing left to give
    // back but their room: the pool starts over without a Free for each.
    void ReleaseAll() noexcept;
    // The pool an item of some pool was carved from.
    static TVexaHTMLItemPool* PoolOf(const void* P) noexcept {
        // A page's first bytes: the pool it belongs to.
        return *reinterpret_cast<TVexaHTMLItemPool* const*>(reinterpret_cast<uintptr_t>(P) & ~uintptr_t(PageSize - 1));
    }

    size_t LiveItems() const { return FLive; }
    size_t BlockCount() const { return FBlocks.size(); }
    size_t Bytes() const;

private:
    struct TBlock {
        char* Bytes;
        size_t Pages;
    };
    ~TVexaHTMLItemPool();
    static size_t RoundUp(size_t Bytes) { return (Bytes + Granule - 1) / Granule * Granule; }
    void Release(void* P, size_t Bytes) noexcept;
    void Enter(size_t Block);
    void NextPage();
    // No item is left: the next ones are carved from the start again.
    void Rewind() noexcept;

    std::vector<TBlock> FBlocks;
    size_t FBlock = 0;   // the block being carved (FNext is null before the first)
    char* FNext = nullptr;
    char* FPageEnd = nullptr;
    char* FBlockEnd = nullptr;
    static constexpr size_t SizeClasses = PageSize / Granule;
    std::array<void*, SizeClasses> FFree{};   // freed places, one list per size
    size_t FLive = 0;
    bool FOrphaned = false;
};

} // namespace vexa
