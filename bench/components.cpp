// What owning many components costs: creating n components with one owner (unnamed,
// named, and labels placed on a form), finishing their loading, freeing them one by one
// in the order they were made (components, and labels on a form), and freeing them with
// their owner. Labels on a form, loading, and freeing with the owner or labels oldest
// first grow linearly: their per-component time (ns_each) stays flat from 1 000 up. Plain
// components hear of every sibling that comes or goes, so making or freeing them one by
// one costs n * n calls.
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

// Runs the iterations: Prepare(n) makes what one needs, untimed; Work(made, n) alone is
// timed; what Prepare made goes when the iteration ends, after the clock has stopped.
template <class TPrepare, class TWork>
void TimeEach(benchmark::State& State, TPrepare Prepare, TWork Work) {
    const int N = static_cast<int>(State.range(0));
    double Total = 0;
    for (auto _ : State) {
        auto Made = Prepare(N);
        const Clock::time_point Start = Clock::now();
        Work(Made, N);
        const double Took = Seconds(Start, Clock::now());
        State.SetIterationTime(Took);
        Total += Took;
    }
    Report(State, Total);
}

std::unique_ptr<TComponent> NewOwner(int) { return std::make_unique<TComponent>(nullptr); }

std::unique_ptr<TComponent> OwnerOf(int N) {
    auto Owner = NewOwner(N);
    for (int I = 0; I < N; ++I) new TComponent(Owner.get());
    return Owner;
}

// Made with an owner and freed with it; the creation alone is timed.
void BM_CreateOwned(benchmark::State& State) {
    TimeEach(State, NewOwner, [](auto& Owner, int N) {
        for (int I = 0; I < N; ++I) new TComponent(Owner.get());
    });
}

// Named as they are made, as a form's designer names them: each name is checked
// against the owner's other components.
void BM_CreateNamed(benchmark::State& State) {
    TimeEach(State, NewOwner, [](auto& Owner, int N) {
        for (int I = 0; I < N; ++I) (new TComponent(Owner.get()))->SetName("Item" + std::to_string(I));
    });
}

// Freed one by one, oldest first (the owner's list is searched and shrunk from the front).
void BM_FreeOldestFirst(benchmark::State& State) {
    struct TOwnerAndList {
        std::unique_ptr<TComponent> Owner;
        std::vector<TComponent*> Made;
    };
    auto Prepare = [](int N) {
        TOwnerAndList R{OwnerOf(N), {}};
        for (int I = 0; I < N; ++I) R.Made.push_back(R.Owner->Components(I));
        return R;
    };
    TimeEach(State, Prepare, [](auto& R, int) {
        for (TComponent* Component : R.Made) delete Component;
    });
}

// Freed with their owner.
void BM_FreeWithOwner(benchmark::State& State) {
    TimeEach(State, OwnerOf, [](auto& Owner, int) { Owner.reset(); });
}

std::shared_ptr<vcl::TForm> NewForm(int) {
    // The form goes with the queued releases of its windows.
    return std::shared_ptr<vcl::TForm>(new vcl::TForm(nullptr), [](vcl::TForm* Form) {
        delete Form;
        QApplication::processEvents();
    });
}

vcl::TLabel* PlaceLabel(vcl::TForm* Form, int I) {
    auto* Label = new vcl::TLabel(Form);
    Label->SetBounds(0, I % 500, 100, 20);
    Label->SetParent(Form);
    return Label;
}

// Labels owned by a form and placed on it, as a program builds a large form.
void BM_CreateLabelsOnAForm(benchmark::State& State) {
    TimeEach(State, NewForm, [](auto& Form, int N) {
        for (int I = 0; I < N; ++I) PlaceLabel(Form.get(), I);
    });
}

// Components that, as controls do, hear nothing of their siblings: made in linear time.
class TQuietComponent : public TComponent {
public:
    explicit TQuietComponent(TComponent* AOwner) : TComponent(AOwner) { HearSiblings(false); }
};

// Loading finished for an owner of n components: each hears Loaded once.
void BM_EndLoading(benchmark::State& State) {
    auto Loading = [](int N) {
        auto Owner = NewOwner(N);
        for (int I = 0; I < N; ++I) new TQuietComponent(Owner.get());
        Owner->BeginLoading();
        return Owner;
    };
    TimeEach(State, Loading, [](auto& Owner, int) { Owner->EndLoading(); });
}

// Labels placed on a form, freed one by one in the order they were made (the form's
// list of controls loses its first entry each time).
void BM_FreeLabelsOldestFirst(benchmark::State& State) {
    struct TFormAndLabels {
        std::shared_ptr<vcl::TForm> Form;
        std::vector<vcl::TLabel*> Labels;
    };
    auto Prepare = [](int N) {
        TFormAndLabels R{NewForm(N), {}};
        for (int I = 0; I < N; ++I) R.Labels.push_back(PlaceLabel(R.Form.get(), I));
        return R;
    };
    TimeEach(State, Prepare, [](auto& R, int) {
        for (vcl::TLabel* Label : R.Labels) delete Label;
    });
}

// Making plain components is n * n: 100 000 of them would take minutes.
BENCHMARK(BM_CreateOwned)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateNamed)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeOldestFirst)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeWithOwner)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateLabelsOnAForm)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndLoading)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeLabelsOldestFirst)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TBenchApp App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
