#pragma once

#include <juce_core/juce_core.h>
#include <random>
#include <utility>

/** Fills the first `count` entries of `order` with 0 .. count - 1 in a
    random order, for directions that visit every step once before
    repeating. Each refill draws from a fresh Mersenne Twister seeded from
    `random` (a seed below 5000); the generator lives on the stack, so
    nothing is allocated on the audio thread. */
template <typename Container>
void fillRandomOrder (Container& order, int count, juce::Random& random) noexcept
{
    for (int i = 0; i < count; ++i)
        order[(size_t) i] = i;

    std::mt19937_64 twister ((std::uint64_t) random.nextInt (5000));

    for (int i = count - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (order[(size_t) i], order[(size_t) pick (twister)]);
    }
}
