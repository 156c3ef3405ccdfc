// Icons: the handle table, TIcon, .ico files, the system's icons and icon resources.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QIODevice>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QtEndian>

#include <cmath>

#include "QtGraphicsPrivate.h"
#include "System.Resources.h"

namespace vcl::qt {

namespace {

// Keeps icons as premultiplied images in one process-wide table and hands out numeric handles to
// them. Images come in from .ico bytes, other image data, bitmaps, Qt images or the stock icon
// renderer, and AddIcon is the one place that turns them into a handle. Queries, drawing, copying
// and encoding go back through FindIcon, so an unknown handle yields null, false or an empty
// result. An entry marked Shared survives DestroyIcon, while other handles belong to the caller
// until destroyed. Icons remembered as stock can be redrawn from their vectors on surfaces with
// another pixel ratio.
struct IconTable {
    std::unordered_map<uintptr_t, std::unique_ptr<IconData>> Items;
    uintptr_t Next = 0x80000;
};

// The function-local static is built on first call, so icons can be made during the static
// initialisation of other sources.
IconTable& Icons() {
    static IconTable Table;
    return Table;
}

// Keys start at 0x80000 and go up by 16, so the first two icons get 0x80000 and 0x80010. A key is
// not handed out again after its icon is destroyed, so a stale handle finds nothing rather than a
// newer icon. Stock stays unset here; AddStockIcon fills it in afterwards.
HICON AddIcon(QImage Image, bool Shared) {
    auto Data = std::make_unique<IconData>();
    Data->Image = ToPremultiplied(std::move(Image));
    Data->Shared = Shared;
    uintptr_t Key = Icons().Next;
    Icons().Next += 16;
    Icons().Items.emplace(Key, std::move(Data));
    return ToHandle<HICON>(Key);
}

// A dimension of zero or less keeps the source's own, each on its own: a 32x32 image asked for
// 16x0 becomes 16x32, since the aspect ratio is not kept. An unchanged size returns a deep copy,
// so the result does not share pixels with the source in any case.
QImage Scaled(const QImage& Image, int Width, int Height) {
    if (Width <= 0) Width = Image.width();
    if (Height <= 0) Height = Image.height();
    if (Image.isNull() || (Width == Image.width() && Height == Image.height())) return Image.copy();
    return Image.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------
// .ico files
// ---------------------------------------------------------------------------

struct IcoEntry {
    int Width;
    int Height;
    int Bits;
    uint32_t Size;
    uint32_t Offset;
};

uint16_t U16(const uchar* P) { return qFromLittleEndian<quint16>(P); }
uint32_t U32(const uchar* P) { return qFromLittleEndian<quint32>(P); }
int32_t I32(const uchar* P) { return qFromLittleEndian<qint32>(P); }

// Reads the 6-byte header and the 16-byte directory entries behind it. The type word may be 1
// (icon) or 2 (cursor). The whole directory must fit in the data, but a single bad entry is
// dropped without failing the file; the answer is false when none is left.
bool ReadEntries(const QByteArray& Data, std::vector<IcoEntry>& Entries) {
    const auto* P = reinterpret_cast<const uchar*>(Data.constData());
    const size_t Size = static_cast<size_t>(Data.size());
    if (Size < 6 || U16(P) != 0 || (U16(P + 2) != 1 && U16(P + 2) != 2)) return false;
    const size_t Count = U16(P + 4);
    if (Count == 0 || 6 + Count * 16 > Size) return false;
    for (size_t I = 0; I < Count; ++I) {
        const uchar* E = P + 6 + I * 16;
        // Width and height are one byte each, so 256 is stored as 0.
        IcoEntry Entry{E[0] ? E[0] : 256, E[1] ? E[1] : 256, U16(E + 6), U32(E + 8), U32(E + 12)};
        // The offset is tested first so that the unsigned subtraction cannot wrap; adding Offset
        // and Size instead could overflow 32 bits and let a bad entry through.
        if (Entry.Offset >= Size || Entry.Size > Size - Entry.Offset) continue;
        Entries.push_back(Entry);
    }
    return !Entries.empty();
}

// A device-independent bitmap of an icon: colour rows bottom-up, then the AND mask.
QImage DecodeDib(const uchar* P, size_t Size) {
    if (Size < 40) return QImage();
    const uint32_t HeaderSize = U32(P);
    const int32_t W = I32(P + 4);
    // The stored height counts the colour rows and the mask rows together, so a 32x32 icon says 64
    // here. That is why the limit is 2048 against 1024 for the width, and why H is half of it.
    const int32_t H2 = I32(P + 8);
    const int Bits = U16(P + 14);
    const uint32_t Compression = U32(P + 16);
    uint32_t Colours = U32(P + 32);
    if (HeaderSize < 40 || HeaderSize > Size || W <= 0 || W > 1024 || H2 <= 0 || H2 > 2048 ||
        Compression != 0)
        return QImage();
    const int H = H2 / 2;
    // A colour count of 0 means a full palette, for example 16 entries at 4 bits. Above 8 bits the
    // pixels hold their colours directly, so no palette is skipped before them.
    if (Bits <= 8 && Colours == 0) Colours = 1u << Bits;
    if (Bits > 8) Colours = 0;
    if (!(Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 || Bits == 32)) return QImage();
    const uchar* Palette = P + HeaderSize;
    const size_t PaletteSize = static_cast<size_t>(Colours) * 4;
    // Rows are padded to 4 bytes. A row 33 pixels wide takes (33 + 31) / 32 * 4 = 8 bytes in the
    // mask, and at 24 bits (792 + 31) / 32 * 4 = 100 bytes in the colour part.
    const size_t Stride = ((static_cast<size_t>(W) * Bits + 31) / 32) * 4;
    const size_t MaskStride = ((static_cast<size_t>(W) + 31) / 32) * 4;
    const size_t Needed = HeaderSize + PaletteSize + Stride * H;
    if (Needed > Size) return QImage();
    const uchar* Pixels = Palette + PaletteSize;
    // Missing colour data rejects the image, but a missing or cut-off mask does not: the mask is
    // then ignored as a whole and no pixel is made transparent by it.
    const bool HasMask = Needed + MaskStride * H <= Size;
    const uchar* Mask = Pixels + Stride * H;

    QImage Image(W, H, QImage::Format_ARGB32);
    bool AnyAlpha = false;
    for (int Y = 0; Y < H; ++Y) {
        const uchar* Row = Pixels + Stride * static_cast<size_t>(H - 1 - Y);
        auto* Out = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < W; ++X) {
            QRgb C = 0;
            if (Bits == 32) {
                const uchar* Px = Row + X * 4;
                C = qRgba(Px[2], Px[1], Px[0], Px[3]);
                AnyAlpha = AnyAlpha || Px[3] != 0;
            } else if (Bits == 24) {
                const uchar* Px = Row + X * 3;
                C = qRgb(Px[2], Px[1], Px[0]);
            } else {
                int PerByte = 8 / Bits;
                int Byte = Row[X / PerByte];
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, X = 5 reads
                // byte 2 with shift (2 - 1 - 1) * 4 = 0, its low half.
                int Shift = (PerByte - 1 - X % PerByte) * Bits;
                uint32_t Index = (static_cast<uint32_t>(Byte) >> Shift) & ((1u << Bits) - 1);
                // An index beyond a shortened palette leaves C at 0, which the mask pass below
                // turns into opaque black unless the pixel is masked out.
                if (Index < Colours) {
                    const uchar* Pal = Palette + Index * 4;
                    C = qRgb(Pal[2], Pal[1], Pal[0]);
                }
            }
            Out[X] = C;
        }
    }
    // One nonzero alpha byte is enough to take the alpha channel as real, and the AND mask is then
    // not consulted. If all are 0 the channel is taken as unused; returning here would give a
    // wholly invisible icon.
    if (Bits == 32 && AnyAlpha) return Image;
    // Without alpha, the AND mask says which pixels are transparent.
    for (int Y = 0; Y < H; ++Y) {
        auto* Out = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        const uchar* Row = HasMask ? Mask + MaskStride * static_cast<size_t>(H - 1 - Y) : nullptr;
        for (int X = 0; X < W; ++X) {
            bool Transparent = Row && ((Row[X / 8] >> (7 - X % 8)) & 1);
            Out[X] = Transparent ? 0 : (Out[X] | 0xFF000000u);
        }
    }
    return Image;
}

// An entry holds either a complete PNG file, told by its first bytes, or a bare bitmap without a
// file header. ReadEntries has already checked that Offset and Size lie within Data.
QImage DecodeEntry(const QByteArray& Data, const IcoEntry& Entry) {
    const auto* P = reinterpret_cast<const uchar*>(Data.constData()) + Entry.Offset;
    if (Entry.Size >= 8 && P[0] == 0x89 && P[1] == 'P' && P[2] == 'N' && P[3] == 'G')
        return LoadImageData(QByteArray(reinterpret_cast<const char*>(P), Entry.Size));
    return DecodeDib(P, Entry.Size);
}

// The entry to use: exactly the size asked for with the most colours, else the
// smallest larger one, else the largest.
const IcoEntry* BestEntry(const std::vector<IcoEntry>& Entries, int Width, int Height) {
    const IcoEntry* Best = nullptr;
    // The highest score wins, and the first entry wins a tie. Each pixel of size difference costs
    // 64, more than usual colour depths can add, so depth decides between equal sizes. Asked for
    // 32x32 at 32 bits, a 48x48 entry scores -(32 * 64) + 32 = -2016 and a 16x16 one -(100000 +
    // 2048) + 32 = -102016, so the 48 is taken.
    auto Score = [&](const IcoEntry& E) {
        // With no size asked for, area dominates and depth breaks ties, which picks the largest
        // entry.
        if (Width <= 0 || Height <= 0) return static_cast<int64_t>(E.Width) * E.Height * 64 + E.Bits;
        int64_t Diff = std::abs(E.Width - Width) + std::abs(E.Height - Height);
        int64_t Penalty = E.Width < Width ? 100000 : 0;   // scaling down looks better than up
        return -(Penalty + Diff * 64) + E.Bits;
    };
    for (const IcoEntry& E : Entries)
        if (!Best || Score(E) > Score(*Best)) Best = &E;
    return Best;
}

} // namespace

// The result has the size of the entry that decoded, which may differ from Width x Height; a
// caller that needs the exact size scales it afterwards.
QImage LoadIcoData(const QByteArray& Data, int Width, int Height) {
    std::vector<IcoEntry> Entries;
    if (!ReadEntries(Data, Entries)) return QImage();
    // Try the best entry first, then any other that decodes.
    std::vector<const IcoEntry*> Order;
    if (const IcoEntry* Best = BestEntry(Entries, Width, Height)) Order.push_back(Best);
    for (const IcoEntry& E : Entries) Order.push_back(&E);
    for (const IcoEntry* E : Order) {
        QImage Image = DecodeEntry(Data, *E);
        if (!Image.isNull()) return ToPremultiplied(Image);
    }
    return QImage();
}

// Writes a file with a single PNG entry. The 22 bytes in front are the 6-byte header plus one
// 16-byte directory entry, which is also the offset stored for the PNG data. Sizes of 256 and more
// are written as 0, as ReadEntries expects for 256.
QByteArray SaveIcoData(const QImage& Image) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    Image.convertToFormat(QImage::Format_ARGB32).save(&Buffer, "PNG");
    QByteArray Out(22, '\0');
    auto* P = reinterpret_cast<uchar*>(Out.data());
    qToLittleEndian<quint16>(1, P + 2);
    qToLittleEndian<quint16>(1, P + 4);
    P[6] = static_cast<uchar>(Image.width() >= 256 ? 0 : Image.width());
    P[7] = static_cast<uchar>(Image.height() >= 256 ? 0 : Image.height());
    qToLittleEndian<quint16>(1, P + 10);
    qToLittleEndian<quint16>(32, P + 12);
    qToLittleEndian<quint32>(static_cast<quint32>(Png.size()), P + 14);
    qToLittleEndian<quint32>(22, P + 18);
    return Out + Png;
}

// The pointer stays valid while other icons are added, because the table holds each IconData
// through its own unique_ptr. It dangles once DestroyIcon erases the entry.
IconData* FindIcon(HICON Icon) {
    auto It = Icons().Items.find(FromHandle(Icon));
    return It == Icons().Items.end() ? nullptr : It->second.get();
}

const QImage* IconImage(HICON Icon) {
    IconData* Data = FindIcon(Icon);
    return Data ? &Data->Image : nullptr;
}

QPixmap IconPixmap(HICON Icon) {
    const QImage* Image = IconImage(Icon);
    return Image ? QPixmap::fromImage(*Image) : QPixmap();
}

QPixmap IconPixmap(const TIcon& Icon) { return IconPixmap(Icon.Handle()); }

QIcon IconToQIcon(HICON Icon) {
    QPixmap Pixmap = IconPixmap(Icon);
    return Pixmap.isNull() ? QIcon() : QIcon(Pixmap);
}

HICON CreateIconFromImage(const QImage& Image) {
    if (Image.isNull()) return nullptr;
    return AddIcon(Image.copy(), false);
}

} // namespace vcl::qt

namespace vcl {

using namespace vcl::qt;

// ---------------------------------------------------------------------------
// Icon handles
// ---------------------------------------------------------------------------

HICON CopyIcon(HICON Icon) {
    IconData* Data = FindIcon(Icon);
    return Data ? AddIcon(Data->Image.copy(), false) : nullptr;
}

// A shared icon reports success but stays in the table, since other holders have the same handle.
// A copy made by CopyIcon is unshared and is really removed.
bool DestroyIcon(HICON Icon) {
    IconData* Data = FindIcon(Icon);
    if (!Data) return false;
    if (!Data->Shared) Icons().Items.erase(FromHandle(Icon));
    return true;
}

int IconHandleCount() {
    int Count = 0;
    for (const auto& [Key, Data] : Icons().Items)
        if (!Data->Shared) ++Count;
    return Count;
}

HANDLE CopyImage(HANDLE Image, UINT Type, int Width, int Height, UINT Flags) {
    if (Type == IMAGE_ICON || Type == IMAGE_CURSOR) {
        IconData* Data = FindIcon(static_cast<HICON>(Image));
        if (!Data) return nullptr;
        HICON Copy = AddIcon(Scaled(Data->Image, Width, Height), false);
        // The original goes after the copy has been made, as Data points into its entry. A shared
        // original stays even with this flag.
        if (Flags & LR_COPYDELETEORG) DestroyIcon(static_cast<HICON>(Image));
        return Copy;
    }
    if (Type == IMAGE_BITMAP) {
        QImage* Source = BitmapHandleImage(static_cast<HBITMAP>(Image));
        if (!Source) return nullptr;
        HBITMAP Copy = NewBitmapHandle(Scaled(*Source, Width, Height), false);
        if (Flags & LR_COPYDELETEORG) DeleteObject(Image);
        return Copy;
    }
    return nullptr;
}

namespace {

// A stock icon drawn for Size logical pixels at Ratio: its vectors at the device
// size, kept for the next dialog that shows it.
const QImage& FineStockIcon(TStockIcon Kind, int Size, qreal Ratio) {
    static std::unordered_map<uint64_t, QImage> Drawn;
    // Rounding up gives whole pixels: 33 logical pixels at 1.25 make 41.25, so 42 are drawn and
    // the image's ratio becomes 42 / 33. Size must be above 0, as it divides here.
    const int Pixels = std::clamp(static_cast<int>(std::ceil(Size * Ratio)), 1, 1024);
    // Size is part of the key besides Pixels, because 48 pixels may stand for 32 logical ones at
    // 1.5 or 24 at 2.0, and the stored image carries that ratio.
    const uint64_t Key = (uint64_t(Kind) << 40) | (uint64_t(Pixels) << 20) | uint64_t(Size);
    auto It = Drawn.find(Key);
    if (It == Drawn.end()) {
        QImage Image = ToPremultiplied(RenderStockIcon(Kind, Pixels));
        Image.setDevicePixelRatio(double(Pixels) / Size);
        It = Drawn.emplace(Key, std::move(Image)).first;
    }
    return It->second;
}

HICON AddStockIcon(TStockIcon Kind, int Size, bool Shared) {
    HICON Icon = AddIcon(RenderStockIcon(Kind, Size), Shared);
    FindIcon(Icon)->Stock = Kind;
    return Icon;
}

} // namespace

bool GetIconSize(HICON Icon, TSize& Size) {
    const QImage* Image = IconImage(Icon);
    if (!Image) return false;
    Size = TSize(Image->width(), Image->height());
    return true;
}

bool DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT, void*, UINT Flags) {
    DeviceContext* Context = FindDC(DC);
    const QImage* Image = IconImage(Icon);
    if (!Context || !Image) return false;
    if ((Flags & DI_DEFAULTSIZE) || Width <= 0) Width = Image->width();
    if ((Flags & DI_DEFAULTSIZE) || Height <= 0) Height = Image->height();
    const IconData* Data = FindIcon(Icon);
    // Redrawing from vectors needs a square target, as RenderStockIcon takes a single size. Other
    // cases stretch the stored pixels below. The redrawn image is passed unsmoothed because it was
    // made for the device size already.
    if (Data->Stock && Context->Ratio() != 1.0 && Width == Height) {
        const QImage Fine = FineStockIcon(*Data->Stock, Width, Context->Ratio());
        DcDrawImage(*Context, QRect(X, Y, Width, Height), Fine, Fine.rect(), QPainter::CompositionMode_SourceOver,
                    false);
        return true;
    }
    const bool Stretched = Width != Image->width() || Height != Image->height() || Context->Ratio() != 1.0;
    DcDrawImage(*Context, QRect(X, Y, Width, Height), *Image, Image->rect(),
                QPainter::CompositionMode_SourceOver, Stretched);
    return true;
}

bool DrawIcon(HDC DC, int X, int Y, HICON Icon) {
    return DrawIconEx(DC, X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HICON CreateIconFromBitmap(TBitmap* Image) {
    if (!Image || Image->Empty()) return nullptr;
    // The deep copy keeps the icon unchanged when the bitmap is painted on later.
    return AddIcon(BitmapImage(*Image).copy(), false);
}

bool GetIconBitmap(HICON Icon, TBitmap* Image) {
    const QImage* Source = IconImage(Icon);
    if (!Source || !Image) return false;
    Image->SetPixelFormat(pf32bit);
    Image->SetAlphaFormat(afDefined);
    Image->SetSize(Source->width(), Source->height());
    BitmapImage(*Image) = Source->copy();
    return true;
}

// ---------------------------------------------------------------------------
// Stock icons and icon resources
// ---------------------------------------------------------------------------

HICON LoadStockIcon(TStockIcon Kind, int Size) {
    // Sizes outside 1 to 256 give no icon. The handle is unshared, so the caller has to destroy
    // it.
    if (Size < 1 || Size > 256) return nullptr;
    EnsureGuiApplication();
    return AddStockIcon(Kind, Size, false);
}

namespace {

bool StockIconOfSystem(int IconName, TStockIcon& Kind) {
    switch (IconName) {
    case IDI_APPLICATION:
    case IDI_WINLOGO: Kind = siApplication; return true;
    case IDI_HAND: Kind = siError; return true;
    case IDI_QUESTION: Kind = siQuestion; return true;
    case IDI_EXCLAMATION: Kind = siWarning; return true;
    case IDI_ASTERISK: Kind = siInformation; return true;
    case IDI_SHIELD: Kind = siShield; return true;
    default: return false;
    }
}

// The icon resources of the system's user library.
bool StockIconOfUser32(int ID, TStockIcon& Kind) {
    switch (ID) {
    case 100:
    case 105: Kind = siApplication; return true;
    case 101: Kind = siWarning; return true;
    case 102: Kind = siQuestion; return true;
    case 103: Kind = siError; return true;
    case 104: Kind = siInformation; return true;
    case 106: Kind = siShield; return true;
    default: return false;
    }
}

} // namespace

HICON LoadIcon(HINSTANCE Instance, int IconName) {
    TStockIcon Kind;
    if (Instance == nullptr || Instance == User32Module()) {
        if (!StockIconOfSystem(IconName, Kind)) return nullptr;
        // One shared handle per icon, like the system's.
        static std::unordered_map<int, HICON> Shared;
        const int Size = GetSystemIconSize(false);
        // The size is part of the key, so a change of the system icon size makes a new handle
        // while the earlier one stays valid. Multiplying by 1000 keeps names apart for sizes below
        // 1000.
        const int Key = IconName * 1000 + Size;
        auto It = Shared.find(Key);
        if (It != Shared.end() && FindIcon(It->second)) return It->second;
        EnsureGuiApplication();
        HICON Icon = AddStockIcon(Kind, Size, true);
        Shared[Key] = Icon;
        return Icon;
    }
    return LoadIconResource(Instance, IconName, 0, 0);
}

HICON LoadIconResource(HINSTANCE Module, int ID, int Width, int Height) {
    TStockIcon Kind;
    if (Module == User32Module()) {
        if (!StockIconOfUser32(ID, Kind)) return nullptr;
        int W = Width > 0 ? Width : GetSystemIconSize(false);
        int H = Height > 0 ? Height : W;
        // Square sizes go through LoadStockIcon, with its limit of 256, and can be redrawn at
        // finer ratios. For 32x48 the icon is rendered at 48 and squeezed to 32 wide, and the
        // handle is not marked as stock.
        if (W == H) return LoadStockIcon(Kind, W);
        EnsureGuiApplication();
        return AddIcon(Scaled(RenderStockIcon(Kind, std::max(W, H)), W, H), false);
    }
    return LoadIconResource(Module, ResourceIdName(ID), Width, Height);
}

HICON LoadIconResource(HINSTANCE Module, const String& Name, int Width, int Height) {
    // A name such as "#103" means the number 103 and goes to the overload by ID. Text that is no
    // number becomes -1, which matches no stock icon and gives null.
    if (Module == User32Module() && Name.size() > 1 && Name[0] == '#')
        return LoadIconResource(Module, StrToIntDef(Name.substr(1), -1), Width, Height);
    const std::vector<uint8_t>* Bytes = FindResource(Module, Name, RT_GROUP_ICON);
    if (!Bytes) Bytes = FindResource(Module, Name, RT_ICON);
    if (!Bytes) return nullptr;
    QByteArray Data(reinterpret_cast<const char*>(Bytes->data()), static_cast<qsizetype>(Bytes->size()));
    QImage Image = LoadIcoData(Data, Width, Height);
    // Data that is not a readable .ico file gets a second chance as an ordinary image.
    if (Image.isNull()) Image = LoadImageData(Data);
    if (Image.isNull()) return nullptr;
    return AddIcon(Scaled(Image, Width, Height), false);
}

HANDLE LoadImage(HINSTANCE Module, int ID, UINT Type, int Width, int Height, UINT Flags) {
    if (Type != IMAGE_ICON) return nullptr;
    // Zero for both leaves the choice to LoadIconResource: the system icon size for the system's
    // library, the largest entry for other modules' .ico data.
    if (Flags & LR_DEFAULTSIZE) Width = Height = 0;
    return LoadIconResource(Module, ID, Width, Height);
}

// ---------------------------------------------------------------------------
// Icon images
// ---------------------------------------------------------------------------

HICON DecodeIcon(const std::vector<uint8_t>& Data, int Width, int Height) {
    const QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size()));
    QImage Image = LoadIcoData(Bytes, Width, Height);
    if (Image.isNull()) Image = LoadImageData(Bytes);
    return Image.isNull() ? nullptr : AddIcon(std::move(Image), false);
}

std::vector<uint8_t> EncodeIcon(HICON Icon) {
    const QImage* Image = IconImage(Icon);
    if (!Image) return {};
    const QByteArray Data = SaveIcoData(*Image);
    return std::vector<uint8_t>(Data.begin(), Data.end());
}

} // namespace vcl
