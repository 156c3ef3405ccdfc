// The lists a windowed control keeps of its children (z-order, tab order). Part of the
// Vcl.Controls unit's implementation.
#pragma once

#include <cstddef>

namespace vcl {

// Takes Item out of List, looking for it from both ends at once: a parent frees its
// children newest first, and a program often frees them in the order it made them,
// so either way a child is found at once. Answers whether it was there.
template <typename TList, typename U>
bool EraseFromList(TList& List, const U* Item) {
    for (size_t Front = 0, Back = List.size(); Front < Back; ++Front) {
        if (List[--Back] == Item) {
            List.erase(List.begin() + static_cast<std::ptrdiff_t>(Back));
            return true;
        }
        if (List[Front] == Item) {
            List.erase(List.begin() + static_cast<std::ptrdiff_t>(Front));
            return true;
        }
    }
    return false;
}

} // namespace vcl
