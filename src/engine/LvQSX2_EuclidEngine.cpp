/*
 * Works out one set of shared values for each audio block and hands it to eight track units. The
 * last global step, the step counter and the resync flag carry over from block to block. process
 * renders the modulation sources before it reads them, advances the master clock, and then settles
 * the counter through step change, global reset and resync, in that order, before the units see
 * it. prepare must come first, because the buffers it sizes bound the samples a block may run.
 */
#include "engine/LvQSX2_EuclidEngine.h"

#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2LfoSahData.h"
#include "model/Qsx2MacroData.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double stepScale = 15.999999;
constexpr int maxGlobalReset = 1024;
constexpr int counterLimit = std::numeric_limits<int>::max(); // 2^31 - 1
constexpr int firstKnobChannel = 4;
constexpr int firstButtonChannel = 8;

// The scale lies just under 16, so a ramp value of 1.0 still gives 15. Each later step starts
// slightly above its sixteenth: 0.5 gives 7.9999995 and so step 7.
int rampStep (double value) noexcept
{
    return juce::jlimit (0, TempoPhasor::stepsPerCycle - 1, (int) (value * stepScale));
}
} // namespace

LvQSX2_EuclidEngine::LvQSX2_EuclidEngine (Qsx2GlobalData& global, Qsx2EuclidModeData& euclid,
                                          Qsx2LfoSahData& lfoSah, Qsx2MacroData& macros, ScaleData& scale)
    : globalData (global),
      euclidData (euclid),
      macroData (macros),
      scaleData (scale),
      masterClock (global)
{
    // Both maps start as the identity, so notes map to themselves until copyScaleMaps has
    // succeeded.
    for (int i = 0; i < ScaleData::numPitchClasses; ++i)
    {
        noteMapCopy[(size_t) i] = i;
        customMapCopy[(size_t) i] = i;
    }

    for (int t = 0; t < numTracks; ++t)
        units[(size_t) t] = std::make_unique<LvQSX2_EuclidTrackUnit> (global, euclid, scale, t);

    for (int i = 0; i < numModulators; ++i)
        modulators[(size_t) i] = std::make_unique<LvQSX2_LfoSahEngine> (lfoSah, global, i);

    // Collects 8 x 10 track slots, 7 shared ones and 8 track note slots, 95 in all. A new
    // modulated value has to be added here and counted in numModTargets; otherwise modulatorsRead
    // misses the unit it names, and that unit may not be rendered for it.
    size_t k = 0;

    for (const auto& track : euclidData.tracks)
        for (const auto* mod : { &track.speedMod, &track.stepsMod, &track.pulsesMod, &track.rotationMod,
                                 &track.pitchMod, &track.pitchShiftMod, &track.velocityMod, &track.gateMod,
                                 &track.probabilityMod, &track.slurProbabilityMod })
            modTargets[k++] = mod;

    for (const auto* mod : { &euclidData.clockMod, &euclidData.globalVelocityMod, &euclidData.globalGateMod,
                             &euclidData.globalResetMod, &euclidData.globalTransposeMod,
                             &globalData.swingMod, &globalData.humanizeMod })
        modTargets[k++] = mod;

    for (const auto& trackNote : globalData.trackNote)
        modTargets[k++] = &trackNote.mod;

    jassert (k == modTargets.size());
}

LvQSX2_EuclidEngine::~LvQSX2_EuclidEngine() = default;

void LvQSX2_EuclidEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    masterClock.prepare (spec);

    for (auto& unit : units)
        unit->prepare (spec);

    for (auto& modulator : modulators)
        modulator->prepare (spec);

    const auto maxBlock = juce::jmax (1, (int) spec.maximumBlockSize);
    clockRamp.setSize (1, maxBlock, false, true, false);
    clockRamp.clear();
    modSources.setSize (numModSources, maxBlock, false, true, false);
    modSources.clear();
    // The buffer has just been cleared, so every macro channel does hold 0.0f over its whole
    // length, and renderModSources can rely on that record from the first block.
    macroBits.fill (0); // the bits of 0.0f
    macroFilled.fill (maxBlock);

    reset();
}

void LvQSX2_EuclidEngine::reset()
{
    euclidData.relativeNotes.clear();
    // No ramp step is -1, so the first block without an armed loop wrap counts as a new step.
    lastGlobalStep = -1;
    masterClock.reset();

    for (auto& unit : units)
        unit->reset();

    // With host sync on, the counter is set from the clock's step when the next step starts.
    resyncPending = globalData.hostSync;
}

void LvQSX2_EuclidEngine::resyncModulators()
{
    for (auto& modulator : modulators)
    {
        modulator->reset();
        modulator->syncToHostPosition (globalData.lastHostPpq, true);
    }
}

void LvQSX2_EuclidEngine::markTempoChanged() noexcept
{
    masterClock.setTempoChanged();

    for (auto& unit : units)
        unit->markTempoChanged();
}

// Depths go through signed curve 0, which keeps their sign and weakens small ones: 0.1 counts as
// about 0.014, while 1 stays 1. A negative sampleIndex takes the source's largest value in the
// block.
float LvQSX2_EuclidEngine::modulation (const ModTargetRecord& mod, int numSamples, int sampleIndex) const noexcept
{
    const juce::dsp::AudioBlock<const float> sources (modSources.getArrayOfReadPointers(),
                                                      (size_t) numModSources, (size_t) numSamples);
    return LvQSX2_CurveTables::modulationSum (sources,
                                              mod.source1, curves->signedLookup (0, mod.depth1),
                                              mod.source2, curves->signedLookup (0, mod.depth2),
                                              numSamples, sampleIndex);
}

void LvQSX2_EuclidEngine::copyScaleMaps() noexcept
{
    // A busy lock leaves the flag raised, so the copy is simply tried again next block.
    if (scaleData.customMapChanged.load())
        scaleData.tryCopyCustomMap (customMapCopy);

    if (scaleData.noteMapChanged.load())
        scaleData.tryCopyNoteMap (noteMapCopy);
}

int LvQSX2_EuclidEngine::modulatorsRead() noexcept
{
    // Read before the slots are scanned, so a store made during the scan leaves the saved count
    // out of date and the next block scans again.
    const auto stores = ModSourceSlot::storesSoFar();

    if (readBitsValid && stores == readBitsStores)
        return readBits;

    // Every slot that names a unit counts, whatever its depth: a slot whose
    // depth turns from 0 mid-block then still finds this block's values.
    const auto bitOf = [] (int source) noexcept
    {
        // The unsigned cast turns source 0 into a huge number, so one comparison rejects both
        // "none" and the macro sources from 5 up. Source 3 gives bit 2, the value 4.
        return (unsigned int) (source - 1) < (unsigned int) numModulators ? 1 << (source - 1) : 0;
    };

    int read = 0;

    for (const auto* mod : modTargets)
        read |= bitOf (mod->source1.load()) | bitOf (mod->source2.load());

    readBits = read;
    readBitsStores = stores;
    readBitsValid = true;
    return read;
}

void LvQSX2_EuclidEngine::renderModSources (double ppq, bool loopWrapArmed, int n) noexcept
{
    const auto read = modulatorsRead();

    for (int i = 0; i < numModulators; ++i)
    {
        auto* out = modSources.getWritePointer (i);

        if ((read & (1 << i)) != 0)
            modulators[(size_t) i]->renderBlock (out, ppq, true, -1, loopWrapArmed, n);
        else
            modulators[(size_t) i]->runUnreadBlock (out, n);
    }

    // The macro channels hold one value across the block; most blocks it is
    // the one they already hold.
    const auto fillMacro = [this, n] (int channel, float value) noexcept
    {
        // Comparing bits rather than floats lets a repeated NaN count as unchanged; as a float it
        // would never equal itself and would refill the channel every block.
        juce::uint32 bits;
        std::memcpy (&bits, &value, sizeof (bits));
        const auto m = (size_t) (channel - firstKnobChannel);

        if (bits == macroBits[m] && n <= macroFilled[m])
            return;

        juce::FloatVectorOperations::fill (modSources.getWritePointer (channel), value, n);
        // A new value is valid only for the n samples just written, since older samples remain
        // beyond them. After 512 samples of one value, a 64-sample block with another value
        // records 64, so a later 128-sample block fills again.
        macroFilled[m] = bits == macroBits[m] ? juce::jmax (n, macroFilled[m]) : n;
        macroBits[m] = bits;
    };

    for (int i = 0; i < Qsx2MacroData::numKnobs; ++i)
        fillMacro (firstKnobChannel + i, macroData.knob[(size_t) i].load());

    for (int i = 0; i < Qsx2MacroData::numButtons; ++i)
        fillMacro (firstButtonChannel + i, macroData.button[(size_t) i].load() ? 1.0f : 0.0f);
}

void LvQSX2_EuclidEngine::process (ModeEngineBlock& block)
{
    // Before prepare the ramp buffer is empty, so n is 0 and only the incoming notes below are
    // handled. Samples beyond the prepared length are not run.
    const auto n = juce::jmin (block.numSamples, clockRamp.getNumSamples());

    block.keyMap.handleEuclidNotes (block.incomingNotes, block.parameterChanges);

    if (n <= 0)
        return;

    restartNow = false;

    if (euclidData.restartRequest.exchangeUnlessEqual (false))
    {
        stepCounter = 0;
        restartNow = true;
    }

    if (euclidData.resyncRequest.exchangeUnlessEqual (false))
    {
        for (auto& unit : units)
            unit->setResyncPending();

        resyncPending = true;
    }

    copyScaleMaps();
    renderModSources (block.ppq, block.loopWrapArmed, n);

    auto swing = (float) globalData.swing.load();
    // The control is squared by curve 5 before the modulation is added: 0.5 with an offset of 0.1
    // gives about 0.35, not 0.36.
    auto humanize = curves->lookup (5, (float) globalData.humanize.load());

    // Swing, humanize and the reset length read their modulation at sample 0, because the step's
    // first sample is not known yet. Velocity, gate and transpose read theirs at stepOffset.
    if (globalData.swingMod.modulated)
        swing = juce::jlimit (-1.0f, 1.0f, swing + modulation (globalData.swingMod, n, 0));

    if (globalData.humanizeMod.modulated)
        humanize = juce::jlimit (0.0f, 1.0f, humanize + modulation (globalData.humanizeMod, n, 0));

    // The ramp itself is never written out: the units follow the master
    // clock, and a step's first sample is searched for on the clock.
    auto* ramp = clockRamp.getWritePointer (0);
    const auto clock = masterClock.advanceSynced (n, block.ppq, euclidData.clock, euclidData.clockType);

    const auto step = rampStep (masterClock.getPhase());
    bool stepChanged = false;

    // While a loop wrap is armed, lastGlobalStep stays as it is, so the change is noticed by the
    // first later block whose step differs. A block adds at most 1 to the counter, even if the
    // clock went from step 3 to 5.
    if (! block.loopWrapArmed && step != lastGlobalStep)
    {
        lastGlobalStep = step;
        stepChanged = true;
        ++stepCounter;
    }

    int resetLength = euclidData.globalReset;

    // A base length of 0 turns the reset off, and modulation cannot turn it on.
    if (resetLength > 0)
    {
        if (euclidData.globalResetMod.modulated)
        {
            const auto m = modulation (euclidData.globalResetMod, n, 0);
            resetLength = juce::jlimit (1, maxGlobalReset, resetLength + (int) (m * (float) maxGlobalReset));
        }

        // With a length of 4 the counter runs 0 to 3 and restarts on reaching 4. The test runs
        // every block, but cannot fire again at 0 because the length is at least 1. If the length
        // shrinks to 4 while the counter is at 7, the restart comes at 9, as 9 % 5 is 4.
        if (stepCounter % (resetLength + 1) == resetLength)
        {
            stepCounter = 0;
            restartNow = true;
        }
    }

    int stepOffset = 0;

    if (stepChanged)
    {
        // The third argument is the ramp value at which the step begins. A negative search result
        // counts as sample 0.
        stepOffset = juce::jmax (0, masterClock.findFirstSampleOnStep (n, step, (double) step / stepScale, rampStep));

        if (resyncPending)
        {
            // This comes after the global reset, so the clock's step wins over a counter just set
            // to 0; restartNow stays raised.
            stepCounter = lastGlobalStep;
            resyncPending = false;
        }
    }

    auto velocity = (float) euclidData.globalVelocity;
    auto gate = (float) euclidData.globalGate;
    auto transpose = (float) euclidData.globalTranspose;
    // Octave setting 2 is neutral: 3 shifts by +12 semitones and 0 by -24.
    const auto octaveShift = (euclidData.globalOctave - 2) * 12;

    if (euclidData.globalVelocityMod.modulated)
        velocity = juce::jlimit (0.0f, 1.0f, velocity + modulation (euclidData.globalVelocityMod, n, stepOffset));

    if (euclidData.globalGateMod.modulated)
        gate = juce::jlimit (0.0f, 1.0f, gate + modulation (euclidData.globalGateMod, n, stepOffset));

    if (euclidData.globalTransposeMod.modulated)
        transpose = juce::jlimit (-12.0f, 12.0f, transpose + 12.0f * modulation (euclidData.globalTransposeMod, n, stepOffset));

    // Holds pointers into this engine and the caller's block, so it is good only for the unit
    // calls below.
    LvQSX2_EuclidTrackUnit::BlockInputs in;
    in.out = &block.out;
    in.recorderBuffer = &block.recorderBuffer;
    in.noteOffs = &block.noteOffs;
    in.clockRamp = ramp;
    in.masterClock = &masterClock;
    in.modSources = juce::dsp::AudioBlock<const float> (modSources.getArrayOfReadPointers(),
                                                        (size_t) numModSources, (size_t) n);
    in.noteMapCopy = &noteMapCopy;
    in.customMapCopy = &customMapCopy;
    in.increment = clock.increment;
    in.samplesPerStep = clock.samplesPerStep;
    in.ppq = block.ppq;
    in.globalCounter = stepCounter;
    in.velocity = velocity;
    in.gate = gate;
    in.octaveShift = octaveShift;
    // The cast drops the fraction towards zero, so -3.7 becomes -3.
    in.transpose = (int) transpose;
    in.swingAmount = swing;
    in.humanizeAmount = humanize;
    in.loopWrapArmed = block.loopWrapArmed;
    in.restart = restartNow;
    in.globalMute = block.globalMute;
    in.numSamples = n;

    bool dirty = false;

    for (int t = 0; t < numTracks; ++t)
        units[(size_t) t]->process (in, positions[(size_t) t], dirty);

    // The flag is shared by all units, so once it is raised all eight tracks are staged together.
    if (dirty)
        for (int t = 0; t < numTracks; ++t)
            euclidData.stageStepPositions (t, positions[(size_t) t]);

    // Every block, since the staging also carries the notes the tracks show,
    // and a publication the display blocked goes out now.
    euclidData.publishStaged();

    // At 2^31 - 1 the counter wraps to 0 here, before the next increment could overflow the int.
    if (stepChanged)
        stepCounter %= counterLimit;

    lastBlock.globalStep = step;
    lastBlock.stepChanged = stepChanged;
    lastBlock.stepOffset = stepOffset;
    lastBlock.restarted = restartNow;
    lastBlock.velocity = velocity;
    lastBlock.gate = gate;
    lastBlock.transpose = (int) transpose;
    lastBlock.octaveShift = octaveShift;
    lastBlock.swing = swing;
    lastBlock.humanize = humanize;
    lastBlock.globalReset = resetLength;
}
