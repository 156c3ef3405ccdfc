// Scrolling the markup view: one scroll step (a line down, then the repaint) of a
// 400 x 300 view showing a 5 KB and a 500 KB document, at the top and in the middle of
// the long one, and a whole page-down sweep through the long one with the slowest
// step against the median. A step should cost what is visible, not what is held.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "Vcl.Forms.h"
#include "Vexa.HTML.Ctrls.h"

namespace {

using namespace vcl;
using namespace vexa;

// Paragraphs of report text with some styling and a link each, to Bytes bytes.
std::string Document(size_t Bytes) {
    std::string S;
    for (int N = 0; S.size() < Bytes; ++N)
        S += "<p><b>" + std::to_string(N) + ".</b> Lorem ipsum dolor <i>sit amet</i>, consectetur adipiscing "
             "elit, sed do eiusmod tempor incididunt ut labore et dolore <a href=\"item" + std::to_string(N) +
             "\">magna aliqua</a>. Ut enim ad minim veniam, quis nostrud exercitation.</p>";
    return S;
}

class TBenchView : public TVexaCustomHTMLView {
public:
    using TVexaCustomHTMLView::TVexaCustomHTMLView;
    using TVexaCustomHTMLView::SetWordWrap;
};

// A shown form with a 400 x 300 view on it.
struct TViewFixture {
    std::unique_ptr<TForm> Form;
    TBenchView* View = nullptr;

    explicit TViewFixture(size_t Bytes) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(420);
        Form->SetClientHeight(320);
        View = new TBenchView(Form.get());
        View->SetBounds(10, 10, 400, 300);
        View->SetParent(Form.get());
        View->SetWordWrap(true);
        Form->Show();
        View->SetCaption(Document(Bytes));
    }
    ~TViewFixture() { Form->Hide(); }

    void Scroll(Word Code, int Pos = 0) { View->Perform(WM_VSCROLL, ScrollWParam(Code, Pos), 0); }
    // The repaint a step causes: the view's window rendered as the screen would get it.
    void Paint() { View->PaintTo(Picture.Canvas(), 0, 0); }
    TBitmap Picture{400, 300};
    int End() const { return View->Render()->Data()->TextSize().cy - View->ClientHeight() + 1; }
};

// One step: a line down and the repaint it causes, from the top (or the middle).
void LineDown(benchmark::State& State) {
    TViewFixture F(static_cast<size_t>(State.range(0)) * 1024);
    const bool Middle = State.range(1) != 0;
    const int Start = Middle ? F.End() / 2 : 0;
    F.Scroll(SB_THUMBPOSITION, Start);
    F.Paint();
    int Steps = 0;
    for (auto _ : State) {
        F.Scroll(SB_LINEDOWN);
        F.Paint();
        if (++Steps == 40) {
            State.PauseTiming();
            F.Scroll(SB_THUMBPOSITION, Start);
            F.Paint();
            Steps = 0;
            State.ResumeTiming();
        }
    }
    State.counters["height_px"] = F.View->Render()->Data()->TextSize().cy;
}

// The thread's processor time: the steps are compared with each other on a shared
// machine, where wall time also counts the other programs.
double ThreadMicroseconds() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return T.tv_sec * 1e6 + T.tv_nsec / 1e3;
}

// Page Down from the top to the end; each step timed on its own (processor time).
void PageDownSweep(benchmark::State& State) {
    TViewFixture F(static_cast<size_t>(State.range(0)) * 1024);
    std::vector<double> Times;
    for (auto _ : State) {
        State.PauseTiming();
        F.Scroll(SB_TOP);
        F.Paint();
        Times.clear();
        State.ResumeTiming();
        while (F.View->Position().Y < F.End()) {
            const double T0 = ThreadMicroseconds();
            F.Scroll(SB_PAGEDOWN);
            F.Paint();
            Times.push_back(ThreadMicroseconds() - T0);
        }
    }
    std::vector<double> Sorted = Times;
    std::sort(Sorted.begin(), Sorted.end());
    const double Median = Sorted.empty() ? 0 : Sorted[Sorted.size() / 2];
    const double Slowest = Sorted.empty() ? 0 : Sorted.back();
    State.counters["steps"] = static_cast<double>(Times.size());
    State.counters["median_us"] = Median;
    State.counters["slowest_us"] = Slowest;
    State.counters["slowest_vs_median"] = Median > 0 ? Slowest / Median : 0;
}

} // namespace

BENCHMARK(LineDown)->ArgNames({"KB", "middle"})->Args({5, 0})->Args({500, 0})->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDownSweep)->ArgName("KB")->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
