// vexa_glyphs OUTDIR: draws the glyph strips of the emulated task dialog's controls.
//
//   KORVOBMPCL_ARROWS   64x16: command-link glyphs — green arrow, bright green arrow
//                       (hot), grey outline arrow (disabled), elevation shield.
//   KORVOBMPCOL_BUTTON  114x19: expand-button glyphs — up-chevron in a ring: normal,
//                       hot (light blue), pressed (darker blue); then the same three
//                       with a down-chevron.
//   …_2X, …_3X          each strip drawn again at two and three times the pixels per
//                       unit, for screens of device pixel ratio above 1.
//
// Writes OUTDIR/res/<name>.bmp (32-bit with alpha: the image lists add the strips with no
// transparent colour and keep the alpha, so the antialiased edges blend with whatever
// background the control paints; uncovered pixels carry the usual background colour).
// The build compiles every pack/res/*.bmp into the program. Run it after changing a
// drawing:  g++ -std=c++20 -O2 tools/glyphs/main.cpp -o /tmp/vexa_glyphs && /tmp/vexa_glyphs pack
//
// Shapes are described in pixel coordinates (a pixel's centre is at i + 0.5) and filled
// by supersampling, so horizontal and vertical edges on whole coordinates stay crisp
// while slanted edges and curves are smoothed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Hex(uint32_t v) { return {double((v >> 16) & 0xFF), double((v >> 8) & 0xFF), double(v & 0xFF)}; }
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

struct Point {
    double x, y;
};

// Straight (not premultiplied) colour with coverage.
struct Rgba {
    Rgb c;
    double a;
};

class Image {
public:
    // Matte is the colour given to uncovered pixels, so that a reader that ignores the
    // alpha channel still sees the glyph on the background it is usually shown on.
    // Scale pixels per unit: shapes keep their unit coordinates, an image at scale 2
    // has four times the pixels and the same drawing, not a stretched one.
    Image(int w, int h, Rgb matte, int scale = 1)
        : FWidth(w * scale), FHeight(h * scale), FScale(scale), FMatte(matte),
          FPixels(size_t(FWidth) * FHeight, Rgba{matte, 0}) {}
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    Rgb Matte() const { return FMatte; }
    Rgba& At(int x, int y) { return FPixels[size_t(y) * FWidth + x]; }
    const Rgba& At(int x, int y) const { return FPixels[size_t(y) * FWidth + x]; }

    // Paints every pixel of the cell (ox, oy, size) with the colour Paint gives a sample
    // point inside the shape, weighted by the share of the pixel's samples inside it.
    using Inside = std::function<bool(Point)>;
    using Colour = std::function<Rgb(Point)>;
    void Fill(int ox, int oy, int size, const Inside& inside, const Colour& paint) {
        constexpr int N = 16;
        const double unit = 1.0 / FScale;
        for (int y = 0; y < size * FScale; ++y)
            for (int x = 0; x < size * FScale; ++x) {
                int hits = 0;
                Rgb sum{0, 0, 0};
                for (int sy = 0; sy < N; ++sy)
                    for (int sx = 0; sx < N; ++sx) {
                        const Point p{(x + (sx + 0.5) / N) * unit, (y + (sy + 0.5) / N) * unit};
                        if (!inside(p)) continue;
                        const Rgb c = paint(p);
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                        ++hits;
                    }
                if (hits == 0) continue;
                const Rgb mean{sum.r / hits, sum.g / hits, sum.b / hits};
                Over(At(ox * FScale + x, oy * FScale + y), mean, double(hits) / (N * N));
            }
    }

private:
    static void Over(Rgba& dst, Rgb src, double alpha) {
        const double a = alpha + dst.a * (1 - alpha);
        if (a <= 0) return;
        const double keep = dst.a * (1 - alpha) / a;
        dst.c = Mix(src, dst.c, keep);
        dst.a = a;
    }

    int FWidth, FHeight, FScale;
    Rgb FMatte;
    std::vector<Rgba> FPixels;
};

// --- geometry -----------------------------------------------------------------------

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool InPolygon(Point p, const std::vector<Point>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Distance from p to the polygon's outline.
double EdgeDistance(Point p, const std::vector<Point>& poly) {
    double d = 1e9;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    return d;
}

double PolylineDistance(Point p, const std::vector<Point>& line) {
    double d = 1e9;
    for (size_t i = 1; i < line.size(); ++i) d = std::min(d, SegmentDistance(p, line[i - 1], line[i]));
    return d;
}

double Radius(Point p, Point c) { return std::hypot(p.x - c.x, p.y - c.y); }

// --- command-link glyphs (16x16 on the dialog's white client area) --------------------

const Rgb kWindow = Hex(0xFFFFFF);

// A bold right-pointing arrow: a square-ended shaft and a wide head.
const std::vector<Point> kArrow = {{2, 6}, {8, 6}, {8, 2}, {14.5, 8}, {8, 14}, {8, 10}, {2, 10}};

struct ArrowColours {
    Rgb edge, top, bottom;
};

void DrawArrow(Image& img, int ox, const ArrowColours& c) {
    auto inside = [](Point p) { return InPolygon(p, kArrow); };
    img.Fill(ox, 0, 16, inside, [&](Point p) {
        if (EdgeDistance(p, kArrow) < 1.0) return c.edge;
        return Mix(c.top, c.bottom, std::clamp((p.y - 3) / 10, 0.0, 1.0));
    });
}

void DrawOutlineArrow(Image& img, int ox, Rgb edge) {
    auto band = [](Point p) { return InPolygon(p, kArrow) && EdgeDistance(p, kArrow) < 1.1; };
    img.Fill(ox, 0, 16, band, [&](Point) { return edge; });
}

// The elevation shield: blue and yellow quarters under a dark rim.
const std::vector<Point> kShield = {{2, 3},      {5, 2.2},    {8, 1},      {11, 2.2},   {14, 3},   {14, 8},
                                    {13.6, 10},  {12.4, 12},  {10.4, 13.8}, {8, 15},    {5.6, 13.8}, {3.6, 12},
                                    {2.4, 10},   {2, 8}};

void DrawShield(Image& img, int ox) {
    const Rgb rim = Hex(0x34406A), blueTop = Hex(0x4C8DF0), blueBottom = Hex(0x1C4FB8);
    const Rgb yellowTop = Hex(0xFFE15A), yellowBottom = Hex(0xF0B400);
    auto inside = [](Point p) { return InPolygon(p, kShield); };
    img.Fill(ox, 0, 16, inside, [&](Point p) {
        if (EdgeDistance(p, kShield) < 0.9) return rim;
        const double t = std::clamp((p.y - 2) / 12, 0.0, 1.0);
        const bool blue = (p.x < 8) == (p.y < 8);
        return blue ? Mix(blueTop, blueBottom, t) : Mix(yellowTop, yellowBottom, t);
    });
}

Image ArrowStrip(int scale) {
    Image img(64, 16, kWindow, scale);
    DrawArrow(img, 0, {Hex(0x1C7A2C), Hex(0x5CC466), Hex(0x23993A)});
    DrawArrow(img, 16, {Hex(0x24A23A), Hex(0x8EEB86), Hex(0x35C94E)});
    DrawOutlineArrow(img, 32, Hex(0x9C9C9C));
    DrawShield(img, 48);
    return img;
}

// --- expand-button glyphs (19x19 on the button band's light grey) ---------------------

const Rgb kButtonBand = Hex(0xF0F0F0);

struct RingColours {
    Rgb ring, top, bottom, chevron;
};

void DrawChevronButton(Image& img, int ox, const RingColours& c, bool up) {
    const Point centre{9.5, 9.5};
    const double outer = 9.0, rim = 1.0;
    // The chevron's apex sits slightly off centre so that the stroke looks centred.
    const std::vector<Point> chevron = up ? std::vector<Point>{{5.5, 11.5}, {9.5, 7.5}, {13.5, 11.5}}
                                          : std::vector<Point>{{5.5, 7.5}, {9.5, 11.5}, {13.5, 7.5}};
    auto inside = [&](Point p) { return Radius(p, centre) < outer; };
    img.Fill(ox, 0, 19, inside, [&](Point p) {
        if (Radius(p, centre) > outer - rim) return c.ring;
        if (PolylineDistance(p, chevron) < 0.95) return c.chevron;
        return Mix(c.top, c.bottom, std::clamp((p.y - 1.5) / 16, 0.0, 1.0));
    });
}

Image ButtonStrip(int scale) {
    Image img(114, 19, kButtonBand, scale);
    const RingColours normal{Hex(0xA6A6A6), Hex(0xFFFFFF), Hex(0xE4E4E4), Hex(0x4F4F4F)};
    const RingColours hot{Hex(0x5FA8E0), Hex(0xF4FAFE), Hex(0xC9E6FA), Hex(0x1C5D92)};
    const RingColours pressed{Hex(0x2B6CA8), Hex(0xB9DDF7), Hex(0x86C0EB), Hex(0x123E66)};
    const RingColours states[] = {normal, hot, pressed};
    for (int i = 0; i < 3; ++i) DrawChevronButton(img, i * 19, states[i], true);
    for (int i = 0; i < 3; ++i) DrawChevronButton(img, (i + 3) * 19, states[i], false);
    return img;
}

// --- output ---------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A complete 32-bit bottom-up BMP file with an alpha channel (BITMAPV4HEADER with
// BI_BITFIELDS masks), colours not premultiplied.
std::vector<uint8_t> EncodeBmp(const Image& img) {
    constexpr uint32_t kFileHeader = 14, kInfoHeader = 108, kBitFields = 3;
    const uint32_t pixelBytes = uint32_t(img.Width()) * img.Height() * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, kFileHeader + kInfoHeader + pixelBytes);
    Put32(out, 0);
    Put32(out, kFileHeader + kInfoHeader);
    Put32(out, kInfoHeader);
    Put32(out, img.Width());
    Put32(out, img.Height());
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, kBitFields);
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000);  // red mask
    Put32(out, 0x0000FF00);  // green
    Put32(out, 0x000000FF);  // blue
    Put32(out, 0xFF000000);  // alpha
    Put32(out, 0x73524742);  // 'sRGB' colour space
    for (int i = 0; i < 12; ++i) Put32(out, 0);  // end points and gamma (unused for sRGB)
    auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = img.Height() - 1; y >= 0; --y)
        for (int x = 0; x < img.Width(); ++x) {
            const Rgba& p = img.At(x, y);
            out.push_back(byte(p.c.b));
            out.push_back(byte(p.c.g));
            out.push_back(byte(p.c.r));
            out.push_back(byte(p.a * 255));
        }
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    return bool(f);
}

std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexa_glyphs PACKDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Each strip at 1x, 2x and 3x: the same drawing with four and nine times the pixels
    // for screens of device pixel ratio above 1.
    bool ok = true;
    for (int scale : {1, 2, 3}) {
        const std::string suffix = scale == 1 ? "" : "_" + std::to_string(scale) + "X";
        ok = ok && WriteFile(dir + "/res/KORVOBMPCL_ARROWS" + suffix + ".bmp", AsString(EncodeBmp(ArrowStrip(scale)))) &&
             WriteFile(dir + "/res/KORVOBMPCOL_BUTTON" + suffix + ".bmp", AsString(EncodeBmp(ButtonStrip(scale))));
    }
    if (!ok) {
        std::fprintf(stderr, "vexa_glyphs: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
