// Times one simulation tick of a running attempt (median over many ticks).
// Target: under 2 microseconds per tick.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Simulation.h"

namespace {

// Reads the kernel's current clock source name from sysfs. If the file is absent or empty, the
// read fails and "unknown" is returned instead.
std::string clockSource()
{
    std::ifstream f("/sys/devices/system/clocksource/clocksource0/current_clocksource");
    std::string s;
    if (!(f >> s))
        s = "unknown";
    return s;
}

} // namespace

int main()
{
    SharedSettings app;
    SystemRandom shared;
    Simulation sim(app, SystemRandomFactory(), shared);
    // Opens an attempt, runs the turbine up for 80 ticks, then switches sync on, so the timed
    // ticks start from a running attempt rather than idle.
    sim.Event_Open();
    sim.TurbineRunUpButton_Action();
    for (int i = 0; i < 80; ++i)
        sim.UpdateTimer_Action();
    sim.SyncOnButton_Action();

    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 200;
    constexpr int kTicksPerRound = 1000;
    std::vector<double> perTick;
    perTick.reserve(kRounds);
    for (int r = 0; r < kRounds; ++r) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTicksPerRound; ++i) {
            sim.UpdateTimer_Action();
            // Any report the simulation asks for is closed straight away, inside the timed loop.
            if (sim.ReportRequested())
                sim.ReportClosed();
            if (sim.TurbMode != "FSNL") {  // keep the attempt running at full speed
                sim.TurbineRunUpButton_Action();
            }
        }
        const auto t1 = Clock::now();
        // Each round's elapsed nanoseconds divided by 1000 ticks gives one per-tick mean. For
        // example, 1.5 ms per round is 1500 ns per tick.
        perTick.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kTicksPerRound);
    }
    std::sort(perTick.begin(), perTick.end());
    // With 200 sorted rounds this picks index 100, the upper of the two middle values.
    const double median = perTick[perTick.size() / 2];
    std::printf("clock source: %s (steady_clock)\n", clockSource().c_str());
    std::printf("engine tick: median %.1f ns per tick over %d x %d ticks (min %.1f, max %.1f)\n", median, kRounds,
                kTicksPerRound, perTick.front(), perTick.back());
    std::printf("target: under 2000 ns: %s\n", median < 2000.0 ? "met" : "NOT met");
    return 0;
}
