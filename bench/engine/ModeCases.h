#pragma once

#include "engine/BusyModeBench.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

/** The mode cases the processor, engine and hosted benchmarks share. What a
    parameter holds is set through the parameter, so that the processor's
    state carries the whole case to a hosted instance; block and track data
    without a parameter goes into the models, which the state writes too. */
namespace ModeCases
{
inline void setParameter (Lvqsx2AudioProcessor& processor, const juce::String& id, float plainValue)
{
    const auto index = processor.catalogue.indexOf (id);

    if (index < 0)
    {
        std::fprintf (stderr, "no parameter %s\n", id.toRawUTF8());
        std::abort();
    }

    processor.setParamValue (index, plainValue);
}

inline juce::String trackId (const char* prefix, int track, const char* suffix)
{
    return prefix + juce::String (track + 1) + suffix;
}

/** Grid mode with nothing to play: every step of every block off, so that
    what is left is the cost of the clocks and block players alone. */
inline std::unique_ptr<Lvqsx2AudioProcessor> idleGrid (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);

    for (auto& track : processor->gridData.tracks)
        for (auto& snapshot : track.snapshots)
            for (auto& block : snapshot.blocks)
                for (auto& on : block.stepOn)
                    on = false;

    return processor;
}

/** Grid mode at its busiest: 8 tracks, 8 steps in every block and every
    step on, rolls of 8, swing and humanize on every track. */
inline std::unique_ptr<Lvqsx2AudioProcessor> busyGrid (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);
    setParameter (*processor, "swing", 0.5f);
    setParameter (*processor, "humanize", 0.7f);

    for (int t = 0; t < 8; ++t)
    {
        setParameter (*processor, trackId ("trk", t, "_swgonoff"), 1.0f);
        setParameter (*processor, trackId ("trk", t, "_humonoff"), 1.0f);
        setParameter (*processor, trackId ("trk", t, "_ch"), (float) t);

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

/** The Euclidean mode with every track off: the master clock, the modulators
    and the track units' bookkeeping, with nothing to play. */
inline std::unique_ptr<Lvqsx2AudioProcessor> idleEuclid (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);
    setParameter (*processor, "mainmode", 1.0f);

    for (int t = 0; t < 8; ++t)
        setParameter (*processor, trackId ("euclid_trk", t, "_onoff"), 0.0f);

    return processor;
}

/** The Euclidean mode as a song uses it: 8 tracks of 16 steps, each a pulse,
    the rest as a new instance has it (256 notes in 4 s at 120 BPM). */
inline std::unique_ptr<Lvqsx2AudioProcessor> busyEuclid (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);
    setParameter (*processor, "mainmode", 1.0f);

    for (int t = 0; t < 8; ++t)
    {
        setParameter (*processor, trackId ("euclid_trk", t, "_onoff"), 1.0f);
        setParameter (*processor, trackId ("euclid_trk", t, "_steps"), 15.0f);
        setParameter (*processor, trackId ("euclid_trk", t, "_pulse"), 15.0f);
    }

    return processor;
}
} // namespace ModeCases
