// The platform's System.Types unit: points, rectangles and sizes.
#pragma once

#include <cstdint>

namespace vcl {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int32_t AX, int32_t AY) : X(AX), Y(AY) {}
    constexpr bool operator==(const TPoint&) const = default;
    constexpr TPoint operator+(TPoint O) const { return {X + O.X, Y + O.Y}; }
    constexpr TPoint operator-(TPoint O) const { return {X - O.X, Y - O.Y}; }
    void Offset(int32_t DX, int32_t DY) { X += DX; Y += DY; }
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    constexpr TSize() = default;
    constexpr TSize(int32_t ACx, int32_t ACy) : cx(ACx), cy(ACy) {}
    constexpr bool operator==(const TSize&) const = default;
    constexpr int32_t Width() const { return cx; }
    constexpr int32_t Height() const { return cy; }
};

// A rectangle whose right and bottom edges are exclusive, as the platform's are.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
        : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
    constexpr TRect(TPoint ATopLeft, TPoint ABottomRight)
        : Left(ATopLeft.X), Top(ATopLeft.Y), Right(ABottomRight.X), Bottom(ABottomRight.Y) {}
    constexpr bool operator==(const TRect&) const = default;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    void SetWidth(int32_t Value) { Right = Left + Value; }
    void SetHeight(int32_t Value) { Bottom = Top + Value; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr TPoint CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    // Empty when it covers no pixel: zero or negative width or height.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint P) const {
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    // True when R lies wholly inside this rectangle.
    constexpr bool Contains(const TRect& R) const {
        return R.Left >= Left && R.Top >= Top && R.Right <= Right && R.Bottom <= Bottom;
    }
    constexpr bool IntersectsWith(const TRect& R) const {
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    void Offset(int32_t DX, int32_t DY) { Left += DX; Right += DX; Top += DY; Bottom += DY; }
    void Offset(TPoint P) { Offset(P.X, P.Y); }
    void Inflate(int32_t DX, int32_t DY) { Left -= DX; Right += DX; Top -= DY; Bottom += DY; }
    // Becomes the common part of both; an empty result is (0,0,0,0).
    void Intersect(const TRect& R);
    // Becomes the smallest rectangle holding both; empty rectangles do not count.
    void Union(const TRect& R);
    void SetLocation(int32_t X, int32_t Y) { Offset(X - Left, Y - Top); }
    static constexpr TRect Empty() { return {}; }
};

constexpr TPoint Point(int32_t X, int32_t Y) { return {X, Y}; }
constexpr TSize Size(int32_t CX, int32_t CY) { return {CX, CY}; }
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    return {Left, Top, Left + Width, Top + Height};
}
constexpr bool PtInRect(const TRect& R, TPoint P) { return R.Contains(P); }
constexpr bool IsRectEmpty(const TRect& R) { return R.IsEmpty(); }
constexpr bool EqualRect(const TRect& A, const TRect& B) { return A == B; }
inline bool InflateRect(TRect& R, int32_t DX, int32_t DY) { R.Inflate(DX, DY); return true; }
inline bool OffsetRect(TRect& R, int32_t DX, int32_t DY) { R.Offset(DX, DY); return true; }
// Dest := the common part of A and B; false (and Dest empty) when they do not overlap.
bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B);
// Dest := the smallest rectangle holding A and B; false when the result is empty.
bool UnionRect(TRect& Dest, const TRect& A, const TRect& B);

} // namespace vcl
