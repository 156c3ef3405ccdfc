// The contract between a bitmap and the pixels behind its handle, and the image
// formats bitmaps and icons are read from and written to.
//
// A bitmap keeps its own rules (formats, transparency, size limits, change
// notifications) and asks its pixel buffer only for what needs the pixels: their
// size and density, resampling, single pixels and scan lines, decoding, encoding and
// drawing. Sizes are logical: a buffer of ratio R holds R x R device pixels per
// logical pixel. The backend implements the buffers; nothing here names a backend
// type.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "System.Classes.h"
#include "System.h"
#include "System.Types.h"
#include "Vcl.Graphics.h"

namespace vcl {

class TPixelBuffer {
public:
    virtual ~TPixelBuffer() = default;

    // A buffer without pixels (0 x 0) has no ratio of its own.
    virtual bool Empty() const = 0;
    virtual TSize Size() const = 0;
    virtual double Ratio() const = 0;
    virtual bool HasAlpha() const = 0;
    // Whether the buffer belongs to a bitmap (the context calls then refuse to delete it).
    virtual void SetOwnedByGraphic(bool Value) = 0;

    // A white picture of Width x Height at Ratio with the old pixels at its top left.
    virtual void Resize(int Width, int Height, double Ratio) = 0;
    // The same logical picture re-backed at Ratio, resampled smoothly (nothing for an
    // empty buffer or the ratio it has). Raises EInvalidGraphicOperation when the new
    // pixels would exceed MaxBitmapPixels.
    virtual void Reback(double Ratio) = 0;
    // Every pixel made opaque, as drawn over white.
    virtual void MakeOpaque() = 0;
    // The pixels of Source, or of an icon (an empty buffer for an unknown icon).
    virtual void Assign(const TPixelBuffer& Source) = 0;
    virtual void AssignIcon(HICON Icon) = 0;

    // Device rows; ScanLine gives a row's 32-bit premultiplied ARGB pixels.
    virtual int ScanLineCount() const = 0;
    virtual void* ScanLine(int Row) = 0;
    // The colour of the logical pixel (X, Y); CLR_INVALID outside. SetPixel sets
    // every device pixel behind it.
    virtual TColor Pixel(int X, int Y) const = 0;
    virtual void SetPixel(int X, int Y, TColor Value) = 0;

    // Reads an image in any format the window system knows; false (the pixels kept)
    // when it is unreadable. LoadShared decodes a resource once and shares the pixels
    // of every bitmap that loads it until one draws on them.
    virtual bool Load(const std::vector<uint8_t>& Data) = 0;
    virtual bool LoadShared(const std::vector<uint8_t>& Data) = 0;
    // The image in Format ("BMP", "PNG"), without alpha when Opaque; empty on failure.
    virtual std::vector<uint8_t> Save(const char* Format, bool Opaque) const = 0;

    // Draws the pixels into Dest of the surface DC, pixels of Transparent left out;
    // resampled smoothly when Dest or DC's density differs from the buffer's.
    virtual void Draw(HDC DC, const TRect& Dest, std::optional<TColor> Transparent) const = 0;
    // A new icon of the pixels, pixels of Transparent left out; nullptr when empty.
    virtual HICON CreateIcon(std::optional<TColor> Transparent) const = 0;
};

// The most device pixels one bitmap holds.
constexpr int64_t MaxBitmapPixels = int64_t(1) << 28;

// The pixel buffers' handles: a new empty buffer belonging to a bitmap, the buffer
// of a handle (nullptr for an unknown one), and its end.
HBITMAP NewPixelBuffer();
TPixelBuffer* FindPixelBuffer(HBITMAP Bitmap);
void FreePixelBuffer(HBITMAP Bitmap);
// A ratio out of the range screens use (1/4 to 8), or not a number, reads as 1.
double SanePixelRatio(double Ratio);

// Icon images: .ico content (the image closest to Width x Height, 0 for the largest)
// or any image format bitmaps read, as a new icon handle (nullptr when unreadable);
// and an icon written as a one-image .ico (empty for an unknown icon).
// What is left of Stream from its position, and Data written to it: the bytes of a
// graphic's file.
std::vector<uint8_t> ReadGraphicData(TStream* Stream);
void WriteGraphicData(TStream* Stream, const std::vector<uint8_t>& Data);

HICON DecodeIcon(const std::vector<uint8_t>& Data, int Width, int Height);
std::vector<uint8_t> EncodeIcon(HICON Icon);

} // namespace vcl
