#pragma once

#include <juce_core/juce_core.h>

/** Where the engine's random generators take their seeds.

    A session is meant to sound different each time, so the seeds normally
    come from the system. A test that replays a session and compares what it
    plays asks for a fixed sequence instead: every seeding then takes the
    next number of that sequence, and the same session seeds the same
    generators in the same order, so it draws the same numbers.

    Lock-free and allocation-free: generators are reseeded on the audio thread. */
namespace EngineSeeds
{
/** Seeds the generator: from the system, or the next number of the replay sequence. */
void seed (juce::Random& random) noexcept;

/** A seed for a generator that is not a juce::Random, taken the same way. */
juce::int64 next() noexcept;

/** Every later seeding takes first, first + 1, ... until the replay ends. */
void beginReplay (juce::int64 first) noexcept;
void endReplay() noexcept;
} // namespace EngineSeeds
