// The arithmetic game's modal chain: memory after 1,000 rounds of "Старт" → "&OK" → Escape,
// against that after 10. The counters are resident memory in MB.
#include "games/arithmetic/frmGame1.h"
#include "games/arithmetic/frmMair1.h"
#include "games/arithmetic/frmSettings.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

double residentMB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One round from the start dialog on screen to the shared start dialog on screen again.
void round(frmMair1*& start)
{
    start->cmdBuckets->click();
    rt::Shared<frmSettings>().cmdOK->click();
    int16_t escape = 27;
    rt::Shared<frmGame1>().Form_KeyDown(escape, 0);
    start = &rt::Shared<frmMair1>();
    // What the event loop does between the player's actions (there is no timer tick here).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ModalChainMemory(benchmark::State& state)
{
    for (auto _ : state) {
        frmMair1* start = &rt::New<frmMair1>();
        start->Show();
        for (int i = 0; i < 10; ++i)
            round(start);
        const double after10 = residentMB();
        for (int i = 10; i < 1000; ++i)
            round(start);
        const double after1000 = residentMB();
        state.counters["rss_after_10_MB"] = after10;
        state.counters["rss_after_1000_MB"] = after1000;
        state.counters["growth_MB"] = after1000 - after10;
        rt::resetForTests();
    }
}
BENCHMARK(BM_ModalChainMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
