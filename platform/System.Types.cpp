/*
 * Computes the overlap and the enclosing box of two rectangles; the member forms pass themselves
 * as both destination and first operand.
 */
#include "System.Types.h"

#include <algorithm>

namespace vcl {

void TRect::Intersect(const TRect& R) {
    IntersectRect(*this, *this, R);
}

void TRect::Union(const TRect& R) {
    UnionRect(*this, *this, R);
}

bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
    // A local holds the result because Dest may be A itself. (0,0,10,10) with (10,0,20,10) gives
    // Left = Right = 10, so touching edges count as empty.
    TRect result(std::max(A.Left, B.Left), std::max(A.Top, B.Top),
                 std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom));
    if (result.IsEmpty()) {
        Dest = TRect();
        return false;
    }
    Dest = result;
    return true;
}

bool UnionRect(TRect& Dest, const TRect& A, const TRect& B) {
    if (A.IsEmpty()) {
        Dest = B.IsEmpty() ? TRect() : B;
    } else if (B.IsEmpty()) {
        Dest = A;
    } else {
        Dest = TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top),
                     std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom));
    }
    return !Dest.IsEmpty();
}

} // namespace vcl
