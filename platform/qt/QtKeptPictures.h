// Pictures drawn once and copied wherever the copy comes out the same: faces and
// shapes that the style or the painter antialias against a flat background, kept per
// look and background colour. Only platform/qt/ includes this header.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vcl::qt {

// The colour every pixel of Area holds, if they all hold one. Area lies inside the
// pixels Bits points at, Stride pixels a row.
std::optional<QRgb> FlatColorOf(const QRgb* Bits, int Stride, const QRect& Area);
std::optional<QRgb> FlatColorOf(const QImage& Image, const QRect& Area);   // a 32-bit image

// What a kept picture's pixels depend on, written as words one after the other.
class PictureKey {
public:
    PictureKey& operator<<(uint32_t Word) {
        FWords.push_back(Word);
        return *this;
    }
    PictureKey& operator<<(const void* Pointer) {
        const auto Value = reinterpret_cast<uintptr_t>(Pointer);
        return *this << uint32_t(Value) << uint32_t(uint64_t(Value) >> 32);
    }
    bool operator==(const PictureKey&) const = default;

private:
    std::vector<uint32_t> FWords;
};

// A bounded store of pictures by key; the least recently used go first once it holds
// MaxPictures pictures or MaxPixels pixels.
class KeptPictures {
public:
    KeptPictures(size_t MaxPictures, int64_t MaxPixels) : FMaxPictures(MaxPictures), FMaxPixels(MaxPixels) {}
    // The picture kept for Key; Draw makes it when there is none.
    const QImage& Get(const PictureKey& Key, const std::function<QImage()>& Draw);
    void Clear();

private:
    struct Kept {
        PictureKey Key;
        QImage Picture;
        uint64_t LastUse = 0;
    };
    void MakeRoom(int64_t Pixels);

    std::vector<Kept> FKept;
    size_t FMaxPictures;
    int64_t FMaxPixels, FPixels = 0;
    uint64_t FClock = 0;
};

} // namespace vcl::qt
