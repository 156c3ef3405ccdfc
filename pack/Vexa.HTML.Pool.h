// The memory a markup document's items live in. Part of the markup unit's
// implementation; not part of its interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexa {

// Items are carved one after another from blocks of pages, so that a prepared document's
// items lie in text order, with no allocator header each. A freed item's place is kept
// for the next item of its size; once no item is left (a document is cleared for the
// next preparation) the pool starts again from its first block.
//
// Every page begins with the pool's address: an item finds its pool from its own
// address alone, so it can be freed by whoever holds it, even after its document has
// gone (the pool then goes with its last item).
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
    void* Allocate(size_t Bytes);
    // Gives back the room of an item of Bytes bytes that Allocate gave out.
    static void Free(void* P, size_t Bytes) noexcept;
    // The owner lets go: the pool is deleted now, or with its last item.
    void Orphan() noexcept;
    // Frees the blocks the allocations since the pool last started over did not reach.
    void Trim() noexcept;

    size_t LiveItems() const { return FLive; }
    size_t BlockCount() const { return FBlocks.size(); }
    size_t Bytes() const;

private:
    struct TBlock {
        char* Bytes;
        size_t Pages;
    };
    ~TVexaHTMLItemPool();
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
