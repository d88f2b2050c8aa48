#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <random>
#include <utility>

/** Fills the first `count` entries of `order` with 0 .. count - 1 in a
    random order, for directions that visit every step once before
    repeating. Each refill draws from a fresh Mersenne Twister seeded with
    `seed` (below 5000, drawn from the player's generator); the generator
    lives on the stack, so nothing is allocated on the audio thread. */
template <typename Container>
void fillRandomOrderFromSeed (Container& order, int count, int seed) noexcept
{
    for (int i = 0; i < count; ++i)
        order[(size_t) i] = i;

    std::mt19937_64 twister ((std::uint64_t) seed);

    for (int i = count - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (order[(size_t) i], order[(size_t) pick (twister)]);
    }
}

/** A step order that visits every step of a length once, in a random order,
    before dealing a new one; a new length deals a new order at once. Holds
    at most maxLength steps, so it never allocates. */
template <int maxLength>
class RandomOrder
{
public:
    /** Forgets the order; the next use deals a new one. */
    void reset() noexcept
    {
        head = 0;
        remaining = 0;
        length = -1;
    }

    /** Deals a new order of the length (clamped to 1..maxLength) when the
        length changed or every step of the last order was taken. The seed is
        drawn here; the order itself is worked out from it when a step is
        first taken, since the players deal for every direction and take
        steps only for this one, and working it out costs a generator of
        several thousand operations. */
    void update (int newLength, juce::Random& random) noexcept
    {
        if (newLength == length && remaining > 0)
            return;

        const auto count = juce::jlimit (1, maxLength, newLength);
        seed = random.nextInt (5000);
        dealt = false;
        head = 0;
        remaining = count;
        length = newLength;
    }

    /** Takes the next step of the order, or gives fallback when none is left. */
    int next (int fallback) noexcept
    {
        if (remaining == 0)
            return fallback;

        if (! dealt)
        {
            fillRandomOrderFromSeed (order, remaining, seed);
            dealt = true;
        }

        --remaining;
        return order[(size_t) head++];
    }

private:
    std::array<int, (size_t) maxLength> order {};
    int head = 0;
    int remaining = 0;
    int length = -1;
    int seed = 0;
    bool dealt = false;
};
