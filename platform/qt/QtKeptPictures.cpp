// The store of kept pictures and the flat-background test they rest on.
#include "QtKeptPictures.h"

#include <algorithm>
#include <cstring>

namespace vcl::qt {

// Once the first row is known to hold one colour, a bytewise match with it proves a whole row, so
// only that row is checked pixel by pixel.
std::optional<QRgb> FlatColorOf(const QRgb* Bits, int Stride, const QRect& Area) {
    if (Area.isEmpty()) return std::nullopt;
    const QRgb* First = Bits + ptrdiff_t(Area.top()) * Stride + Area.left();
    const QRgb Color = *First;
    if (std::any_of(First, First + Area.width(), [Color](QRgb P) { return P != Color; })) return std::nullopt;
    // Every other row must be the first one.
    const size_t Bytes = size_t(Area.width()) * sizeof(QRgb);
    for (int Y = Area.top() + 1; Y <= Area.bottom(); ++Y)
        if (std::memcmp(Bits + ptrdiff_t(Y) * Stride + Area.left(), First, Bytes) != 0) return std::nullopt;
    return Color;
}

std::optional<QRgb> FlatColorOf(const QImage& Image, const QRect& Area) {
    // bytesPerLine counts bytes and includes row padding, while Stride counts pixels, hence the
    // division.
    return FlatColorOf(reinterpret_cast<const QRgb*>(Image.constBits()), int(Image.bytesPerLine() / sizeof(QRgb)),
                       Area);
}

// The reference points into FKept, so it holds only until the next Get or Clear, which may move or
// erase entries.
const QImage& KeptPictures::Get(const PictureKey& Key, const std::function<QImage()>& Draw) {
    auto Found = std::find_if(FKept.begin(), FKept.end(), [&](const Kept& K) { return K.Key == Key; });
    if (Found == FKept.end()) {
        QImage Picture = Draw();
        const int64_t Pixels = int64_t(Picture.width()) * Picture.height();
        // Room is made before the insertion, so a picture larger than FMaxPixels empties the store
        // yet is still kept and returned.
        MakeRoom(Pixels);
        FPixels += Pixels;
        FKept.push_back({Key, std::move(Picture), 0});
        Found = FKept.end() - 1;
    }
    Found->LastUse = ++FClock;
    return Found->Picture;
}

void KeptPictures::MakeRoom(int64_t Pixels) {
    // With a limit of 600000 pixels and 500000 held, a picture of 160000 evicts until at most
    // 440000 remain.
    while (!FKept.empty() && (FKept.size() >= FMaxPictures || FPixels + Pixels > FMaxPixels)) {
        const auto Oldest = std::min_element(FKept.begin(), FKept.end(),
                                             [](const Kept& A, const Kept& B) { return A.LastUse < B.LastUse; });
        // The count is lowered first, as erase invalidates Oldest.
        FPixels -= int64_t(Oldest->Picture.width()) * Oldest->Picture.height();
        FKept.erase(Oldest);
    }
}

void KeptPictures::Clear() {
    FKept.clear();
    FPixels = 0;
}

} // namespace vcl::qt
