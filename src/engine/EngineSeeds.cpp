/*
 * Seeds come from the system or, during a replay, from one process-wide counter that seed and next
 * share, so a call to either moves the sequence on for both.
 */
#include "engine/EngineSeeds.h"

#include <atomic>

namespace
{
std::atomic<bool> replaying { false };
std::atomic<juce::int64> nextReplaySeed { 0 };
} // namespace

namespace EngineSeeds
{
void seed (juce::Random& random) noexcept
{
    if (replaying.load (std::memory_order_relaxed))
        random.setSeed (nextReplaySeed.fetch_add (1, std::memory_order_relaxed));
    else
        random.setSeedRandomly();
}

juce::int64 next() noexcept
{
    if (replaying.load (std::memory_order_relaxed))
        return nextReplaySeed.fetch_add (1, std::memory_order_relaxed);

    // The default constructor has already seeded this generator randomly, so its first draw can
    // serve as the seed.
    juce::Random random;
    return random.nextInt64();
}

void beginReplay (juce::int64 first) noexcept
{
    nextReplaySeed.store (first, std::memory_order_relaxed);
    replaying.store (true, std::memory_order_relaxed);
}

void endReplay() noexcept
{
    replaying.store (false, std::memory_order_relaxed);
}
} // namespace EngineSeeds
