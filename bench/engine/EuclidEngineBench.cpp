/*
 * Times the Euclidean mode in three cases, each through the whole callback and through the main
 * engine alone. The idle and busy cases are the shared ones; the heaviest is built here, by
 * writing straight into the models of a processor that is already prepared. Only the mode and
 * scale switches go through parameters.
 */
#include "ModeCases.h"

#include <memory>

namespace
{
// Gives a value two sources, picked in rotation from 1 to 4, with depths of opposite sign. For a
// first of 3 they are 4 and 1, so from 0 up the two differ.
void modulateBy (ModTargetRecord& mod, int first) noexcept
{
    mod.source1 = 1 + first % 4;
    mod.depth1 = 0.2f;
    mod.source2 = 1 + (first + 1) % 4;
    mod.depth2 = -0.1f;
    mod.updateModulated();
}

/** The Euclidean mode at its busiest: 8 tracks of 32 steps, every step a
    pulse with a 5-note chord, all four LFOs on every modulatable value, the
    scale on. */
std::unique_ptr<Lvqsx2AudioProcessor> busyEuclidProcessor (int blockSize)
{
    auto processor = BusyModeBench::preparedProcessor (blockSize);
    processor->setParamValue (processor->catalogue.indexOf ("mainmode"), 1.0f);
    processor->setParamValue (processor->catalogue.indexOf ("scale_onoff"), 1.0f);
    processor->scaleData.on = true;

    auto& global = processor->globalData;
    auto& euclid = processor->euclidData;
    global.swing = 0.3;
    global.humanize = 0.4;
    modulateBy (global.swingMod, 0);
    modulateBy (global.humanizeMod, 1);

    for (auto& unit : processor->lfoSahData.units)
    {
        unit.on = true;
        unit.rate = 0.6f;
    }

    // Runs on from the global values through all tracks, so that neighbouring values start at
    // different sources.
    int k = 0;

    for (auto* mod : { &euclid.clockMod, &euclid.globalVelocityMod, &euclid.globalGateMod,
                       &euclid.globalResetMod, &euclid.globalTransposeMod })
        modulateBy (*mod, k++);

    for (int t = 0; t < 8; ++t)
    {
        auto& track = euclid.tracks[t];
        track.on = true;
        // Holds the count less one: 31 stands for 32 steps.
        track.steps = 31;
        track.pulses = 31;
        track.chordMode = true;
        track.probability = 1.0f;

        for (int n = 0; n < EuclidTrackRecord::numChordNotes; ++n)
            track.chordNote[n] = 48 + 4 * n + t;

        for (auto* mod : { &track.speedMod, &track.stepsMod, &track.pulsesMod, &track.rotationMod,
                           &track.pitchMod, &track.pitchShiftMod, &track.velocityMod, &track.gateMod,
                           &track.probabilityMod, &track.slurProbabilityMod })
            modulateBy (*mod, k++);

        track.patternDirty = true;
        global.channel[(size_t) t] = t + 1;
        global.swingOn[(size_t) t] = true;
        global.humanizeOn[(size_t) t] = true;
    }

    return processor;
}

} // namespace

LVQSX2_MODE_BENCHMARKS (ModeCases::idleEuclid, "euclidIdle");
LVQSX2_MODE_BENCHMARKS (ModeCases::busyEuclid, "euclidBusy");
LVQSX2_MODE_BENCHMARKS (busyEuclidProcessor, "euclidWorstCase");
