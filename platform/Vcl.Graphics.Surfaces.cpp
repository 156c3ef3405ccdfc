// The handles of canvas surfaces, and the canvas that wraps each.
#include "Vcl.Graphics.Surface.h"

#include <unordered_map>

namespace vcl {

namespace {

struct SurfaceTable {
    std::unordered_map<uintptr_t, std::unique_ptr<TCanvasSurface>> Items;
    uintptr_t Next = 0x40000;
};

SurfaceTable& Surfaces() {
    static SurfaceTable Table;
    return Table;
}

} // namespace

TCanvasSurface::~TCanvasSurface() = default;

HDC AttachSurface(std::unique_ptr<TCanvasSurface> Surface) {
    SurfaceTable& Table = Surfaces();
    const uintptr_t Key = Table.Next;
    Table.Next += 16;
    Table.Items.emplace(Key, std::move(Surface));
    return reinterpret_cast<HDC>(Key);
}

TCanvasSurface* FindSurface(HDC DC) {
    SurfaceTable& Table = Surfaces();
    auto It = Table.Items.find(reinterpret_cast<uintptr_t>(DC));
    return It == Table.Items.end() ? nullptr : It->second.get();
}

bool DestroySurface(HDC DC) {
    // Taken out of the table before it goes: its destructor may look surfaces up.
    SurfaceTable& Table = Surfaces();
    auto It = Table.Items.find(reinterpret_cast<uintptr_t>(DC));
    if (It == Table.Items.end()) return false;
    std::unique_ptr<TCanvasSurface> Surface = std::move(It->second);
    Table.Items.erase(It);
    return true;
}

TCanvas* FindCanvas(HDC DC) {
    TCanvasSurface* Surface = FindSurface(DC);
    return Surface ? Surface->Canvas() : nullptr;
}

} // namespace vcl
