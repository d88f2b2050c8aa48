#include "BusyModeBench.h"

#include <memory>

namespace
{
/** Grid mode at its busiest: 8 tracks, 8 steps in every block and every
    step on, rolls of 8, swing and humanize on every track. */
std::unique_ptr<Lvqsx2AudioProcessor> busyGridProcessor (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);

    auto& global = processor->globalData;
    global.swing = 0.5;
    global.humanize = 0.7;

    for (int t = 0; t < 8; ++t)
    {
        global.swingOn[(size_t) t] = true;
        global.humanizeOn[(size_t) t] = true;
        global.channel[(size_t) t] = t + 1;

        for (auto& block : processor->gridData.tracks[(size_t) t].snapshots[0].blocks)
        {
            block.size = 7;

            for (int i = 0; i < 8; ++i)
            {
                block.stepOn[(size_t) i] = true;
                block.roll[(size_t) i] = 8;
                block.gate[(size_t) i] = 100.0f;
                block.shift[(size_t) i] = (float) (i * 10 - 40);
            }
        }
    }

    return processor;
}

/** Grid mode with nothing to play: every step of every block off, so that
    what is left is the cost of the clocks and block players alone. */
std::unique_ptr<Lvqsx2AudioProcessor> idleGridProcessor (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);

    for (auto& track : processor->gridData.tracks)
        for (auto& snapshot : track.snapshots)
            for (auto& block : snapshot.blocks)
                for (auto& on : block.stepOn)
                    on = false;

    return processor;
}
} // namespace

LVQSX2_MODE_BENCHMARKS (idleGridProcessor, "gridIdle");
LVQSX2_MODE_BENCHMARKS (busyGridProcessor, "gridWorstCase");
