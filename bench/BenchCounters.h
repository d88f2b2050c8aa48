#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

/** Measures the CPU time of a benchmark's timed loop and reports it over the
    audio time the loop produced as "realtime_fraction": 1.0 takes a whole core
    to keep up in real time. Console output shows it with an SI prefix (u = 1e-6). */
class RealtimeFraction
{
public:
    RealtimeFraction() : start (std::clock()) {}

    void report (benchmark::State& state, double audioSecondsPerIteration) const
    {
        const auto cpuSeconds = (double) (std::clock() - start) / CLOCKS_PER_SEC;
        const auto audioSeconds = audioSecondsPerIteration * (double) state.iterations();

        if (audioSeconds > 0.0)
            state.counters["realtime_fraction"] = cpuSeconds / audioSeconds;
    }

private:
    std::clock_t start;
};
