// The arithmetic game's fall step with its drawing, tick by tick; the counters give the median
// and the 99th percentile of one tick in ms.
#include "games/arithmetic/Module4.h"
#include "games/arithmetic/frmGame1.h"
#include "runtime/controls.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

void BM_FallStep(benchmark::State& state)
{
    Module4::Action = 5;   // all operations: the reseed and every kind of operand draw
    Module4::Speed = 5;
    frmGame1& g = rt::Shared<frmGame1>();
    g.HandOverModal();
    std::vector<double> ticks;
    for (auto _ : state) {
        if (g.InFlight == 0 && g.LandedCount[1] + g.LandedCount[2] + g.LandedCount[3] + g.LandedCount[4] == 16) {
            state.PauseTiming();   // a new game instead of game over
            g.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            g.HandOverModal();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        g.Timer1->fire();
        ticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ticks.begin(), ticks.end());
    state.counters["median_ms"] = ticks[ticks.size() / 2];
    state.counters["p99_ms"] = ticks[ticks.size() * 99 / 100];
    rt::resetForTests();
}
BENCHMARK(BM_FallStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
