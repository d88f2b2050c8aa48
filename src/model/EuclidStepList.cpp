/*
 * Spreads pulses evenly over a number of steps, written as 1s and 0s. Simple ratios are filled in
 * directly; the others go through a recursive expansion of counts and remainders. The result is
 * turned to begin on a pulse before the caller's rotation is applied, so that rotation counts from
 * a pulse.
 */
#include "model/EuclidTrackRecord.h"

#include <juce_core/juce_core.h>

namespace
{
constexpr int maxSteps = EuclidStepList::capacity;

/** Bjorklund's counts and remainders, unrolled into the list level by level. */
struct Bjorklund
{
    std::array<int, maxSteps + 2> counts {};
    std::array<int, maxSteps + 2> remainders {};

    // Level -1 is one rest and -2 one pulse. A higher level repeats the level below it counts
    // times, then adds the level two below once if a remainder is left.
    void append (EuclidStepList& dest, int level) const noexcept
    {
        if (level == -1)
        {
            dest.add (0);
            return;
        }

        if (level == -2)
        {
            dest.add (1);
            return;
        }

        for (int i = 0; i < counts[(size_t) level]; ++i)
            append (dest, level - 1);

        if (remainders[(size_t) level] != 0)
            append (dest, level - 2);
    }

    void run (EuclidStepList& dest, int steps, int pulses) noexcept
    {
        // The remainders shrink as in Euclid's algorithm, so the levels stay few.
        remainders[0] = pulses;
        auto divisor = steps - pulses;
        auto level = 0;

        do
        {
            counts[(size_t) level] = divisor / juce::jmax (remainders[(size_t) level], 1);
            remainders[(size_t) level + 1] = divisor % juce::jmax (remainders[(size_t) level], 1);
            divisor = remainders[(size_t) level];
            ++level;
        } while (remainders[(size_t) level] > 1 && level < maxSteps);

        counts[(size_t) level] = divisor;
        // For 8 steps and 3 pulses the counts are 1, 1, 2 and the remainders 3, 2, 1: level 0
        // gives 01, level 1 gives 010 and level 2 gives 01001001.
        append (dest, level);
    }
};
} // namespace

void EuclidStepList::setEuclidPattern (int stepsValue, int pulsesValue, int rotation) noexcept
{
    // Both values count from zero: 15 and 3 mean 16 steps and 4 pulses.
    const auto steps = juce::jlimit (1, maxSteps, stepsValue + 1);
    setEuclidPatternFromCounts (steps, juce::jmin (pulsesValue + 1, steps), rotation);
}

void EuclidStepList::setEuclidPatternFromCounts (int steps, int pulses, int rotation) noexcept
{
    steps = juce::jlimit (1, maxSteps, steps);
    pulses = juce::jlimit (1, steps, pulses);
    clear();

    if (steps == pulses)
    {
        for (int i = 0; i < steps; ++i)
            add (1);
    }
    else if (pulses == 1)
    {
        add (1);

        for (int i = 1; i < steps; ++i)
            add (0);
    }
    else if (steps - pulses == 1)
    {
        for (int i = 1; i < steps; ++i)
            add (1);

        add (0);
    }
    else if (steps % pulses != 0)
    {
        Bjorklund().run (*this, steps, pulses);
    }
    else
    {
        // For 16 steps and 4 pulses, 0001 is built once and then copied three times.
        const auto groupLength = steps / pulses;
        Bjorklund().run (*this, groupLength, 1);

        for (int group = 1; group < pulses; ++group)
            for (int i = 0; i < groupLength; ++i)
                add ((*this)[i]);
    }

    // Begin on a pulse.
    auto firstPulse = 0;

    while (firstPulse < count && (*this)[firstPulse] == 0)
        ++firstPulse;

    // 01001001 has its first pulse at index 1, so turning right by 7 gives 10010010.
    if (firstPulse > 0 && firstPulse < count)
        rotateRight (count - firstPulse);

    if (rotation > 0)
        rotateRight (rotation);
}

void EuclidStepList::rotateRight (int amount) noexcept
{
    if (count == 0)
        return;

    amount %= count;

    if (amount < 0)
        amount += count;

    if (amount == 0)
        return;

    // Reading from a copy keeps items from being overwritten before they are moved.
    const auto source = items;

    for (int i = 0; i < count; ++i)
        items[(size_t) ((i + amount) % count)] = source[(size_t) i];
}
