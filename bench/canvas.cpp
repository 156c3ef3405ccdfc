// Canvas text: measuring a growing run (the markup engine's wrapping step measures
// its current run after every character) and drawing text into a bitmap, against
// what Qt itself does for the same work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "Vcl.Graphics.h"

namespace {

// Four benchmarks come in pairs, one through vcl::TCanvas and one through Qt directly, and each
// pair does equal work on the same text. Fonts, bitmaps, painters and converted strings are set up
// before the timed loop, so an iteration holds only measuring or drawing. The growing-run pair
// needs at least 100 characters here, and since the text is plain ASCII, byte and QString
// positions agree.
const vcl::String Sample =
    "Vexa task dialogs measure every run of text as it grows, one character at a time, "
    "so measuring must be cheap.";   // 100+ characters

void UseDialogFont(vcl::TCanvas& Canvas) {
    Canvas.Font()->SetName("Segoe UI");
    Canvas.Font()->SetHeight(-12);
    // A clear brush leaves the background unfilled, so drawing costs the glyphs alone, as with the
    // Qt painter.
    Canvas.Brush()->SetStyle(vcl::bsClear);
}

QFont PeerFont() {
    QFont Font("Tahoma");
    // Matches the canvas font's height of -12, where a negative height is the character height in
    // pixels.
    Font.setPixelSize(12);
    return Font;
}

// 100 prefixes, each one character longer than the one before.
void CanvasGrowingRun(benchmark::State& State) {
    vcl::TCanvas Canvas;
    UseDialogFont(Canvas);
    for (auto _ : State) {
        int Total = 0;
        // The prefix copy is timed here as Text.left is on the Qt side. One iteration measures 1 +
        // 2 + ... + 100 = 5050 characters but counts as 100 items, one per call.
        for (size_t Length = 1; Length <= 100; ++Length) Total += Canvas.TextWidth(Sample.substr(0, Length));
        benchmark::DoNotOptimize(Total);
    }
    State.SetItemsProcessed(State.iterations() * 100);
}
BENCHMARK(CanvasGrowingRun);

void QtGrowingRun(benchmark::State& State) {
    QFontMetrics Metrics(PeerFont());
    const QString Text = QString::fromStdString(Sample);
    for (auto _ : State) {
        int Total = 0;
        for (int Length = 1; Length <= 100; ++Length) Total += Metrics.horizontalAdvance(Text.left(Length));
        benchmark::DoNotOptimize(Total);
    }
    State.SetItemsProcessed(State.iterations() * 100);
}
BENCHMARK(QtGrowingRun);

void CanvasDrawText(benchmark::State& State) {
    vcl::TBitmap Bitmap;
    Bitmap.SetSize(700, 24);
    UseDialogFont(*Bitmap.Canvas());
    for (auto _ : State) {
        Bitmap.Canvas()->TextOut(2, 4, Sample);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CanvasDrawText);

void QtDrawText(benchmark::State& State) {
    QImage Image(700, 24, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    // Declared after the image so that it is destroyed first; a painter must not outlive its
    // device.
    QPainter Painter(&Image);
    Painter.setFont(PeerFont());
    const QString Text = QString::fromStdString(Sample);
    for (auto _ : State) {
        // Qt takes y as the baseline, TextOut as the top of the text, hence 16 here against 4
        // there.
        Painter.drawText(2, 16, Text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(QtDrawText);

// About 2 KB of dialog prose, wrapped into a 400-pixel column.
vcl::String Paragraph() {
    // Grows by whole sentences: 109 characters and a space make 110, so 19 copies end the loop at
    // 2090.
    vcl::String Text;
    while (Text.size() < 2048) Text += Sample + " ";
    return Text;
}

constexpr int ColumnWidth = 400;
constexpr int ColumnHeight = 400;

void CanvasDrawParagraph(benchmark::State& State) {
    vcl::TBitmap Bitmap;
    Bitmap.SetSize(ColumnWidth, ColumnHeight);
    UseDialogFont(*Bitmap.Canvas());
    const vcl::String Text = Paragraph();
    for (auto _ : State) {
        // Made anew each pass, so nothing a call does to the rectangle reaches the next.
        vcl::TRect R(0, 0, ColumnWidth, ColumnHeight);
        Bitmap.Canvas()->DrawText(Text, R, vcl::DT_WORDBREAK | vcl::DT_NOPREFIX);
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
}
BENCHMARK(CanvasDrawParagraph);

void QtDrawParagraph(benchmark::State& State) {
    QImage Image(ColumnWidth, ColumnHeight, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Painter.setFont(PeerFont());
    const QString Text = QString::fromStdString(Paragraph());
    for (auto _ : State) {
        Painter.drawText(QRect(0, 0, ColumnWidth, ColumnHeight), Qt::TextWordWrap, Text);
        benchmark::ClobberMemory();
    }
    // QString counts UTF-16 units, which equal bytes for this ASCII text, so both rates compare.
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
}
BENCHMARK(QtDrawParagraph);

} // namespace

int main(int argc, char** argv) {
    // Must come first, because Qt's fonts need a running application object.
    vcl::qt::EnsureGuiApplication();
    vcl::TCanvas().TextWidth("x");   // registers the bundled faces for the Qt peers too
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
