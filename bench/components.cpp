// What owning many components costs: creating n components with one owner (unnamed,
// named, and labels placed on a form), freeing them one by one in the order they were
// made, and freeing them with their owner. Each should grow linearly with n: the per-
// component time (ns_each) should stay flat from 1 000 to 100 000.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

namespace {

using Clock = std::chrono::steady_clock;
using vcl::TComponent;

double Seconds(Clock::time_point From, Clock::time_point To) { return std::chrono::duration<double>(To - From).count(); }

void Report(benchmark::State& State, double Total) {
    State.counters["ns_each"] = benchmark::Counter(Total * 1e9 / static_cast<double>(State.range(0)),
                                                   benchmark::Counter::kAvgIterations);
}

// Made with an owner and freed with it; the creation alone is timed.
void BM_CreateOwned(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        auto Owner = std::make_unique<TComponent>(nullptr);
        const Clock::time_point Start = Clock::now();
        for (int I = 0; I < State.range(0); ++I) new TComponent(Owner.get());
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
    }
    Report(State, Total);
}

// Named as they are made, as a form's designer names them: each name is checked
// against the owner's other components.
void BM_CreateNamed(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        auto Owner = std::make_unique<TComponent>(nullptr);
        const Clock::time_point Start = Clock::now();
        for (int I = 0; I < State.range(0); ++I) (new TComponent(Owner.get()))->SetName("Item" + std::to_string(I));
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
    }
    Report(State, Total);
}

// Freed one by one, oldest first (the owner's list is searched and shrunk from the front).
void BM_FreeOldestFirst(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        auto Owner = std::make_unique<TComponent>(nullptr);
        std::vector<TComponent*> Made;
        for (int I = 0; I < State.range(0); ++I) Made.push_back(new TComponent(Owner.get()));
        const Clock::time_point Start = Clock::now();
        for (TComponent* Component : Made) delete Component;
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
    }
    Report(State, Total);
}

// Freed with their owner.
void BM_FreeWithOwner(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        auto Owner = std::make_unique<TComponent>(nullptr);
        for (int I = 0; I < State.range(0); ++I) new TComponent(Owner.get());
        const Clock::time_point Start = Clock::now();
        Owner.reset();
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
    }
    Report(State, Total);
}

// Labels owned by a form and placed on it, as a program builds a large form.
void BM_CreateLabelsOnAForm(benchmark::State& State) {
    double Total = 0;
    for (auto _ : State) {
        auto Form = std::make_unique<vcl::TForm>(nullptr);
        const Clock::time_point Start = Clock::now();
        for (int I = 0; I < State.range(0); ++I) {
            auto* Label = new vcl::TLabel(Form.get());
            Label->SetBounds(0, I % 500, 100, 20);
            Label->SetParent(Form.get());
        }
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
        Form.reset();
        QApplication::processEvents();
    }
    Report(State, Total);
}

BENCHMARK(BM_CreateOwned)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateNamed)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeOldestFirst)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeWithOwner)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLabelsOnAForm)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
