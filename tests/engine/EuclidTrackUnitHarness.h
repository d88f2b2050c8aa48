#pragma once

#include "engine/LvQSX2_EuclidTrackUnit.h"
#include "engine/PendingNoteOffList.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"
#include "model/ScaleData.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

/** Drives the eight Euclidean track units the way the Euclidean engine does,
    on a synthetic master clock whose step lasts exactly stepLength samples:
    the ramp at absolute sample i is (i + 0.5) / cycleLength, so step k of
    the cycle begins at sample k * stepLength. The global counter is the
    absolute step index. Collects every MIDI event with its absolute sample. */
struct EuclidTrackUnitHarness
{
    static constexpr int numTracks = 8;
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 64;
    static constexpr int stepLength = 100;
    static constexpr int cycleLength = 16 * stepLength;

    struct Event
    {
        juce::int64 sample = 0;
        bool on = false;
        int channel = 0;
        int note = 0;
        int velocity = 0;
    };

    EuclidTrackUnitHarness()
    {
        euclid.initParamKeys();
        global.bpm = 120.0;
        global.hostSync = false;

        for (int i = 0; i < ScaleData::numPitchClasses; ++i)
        {
            noteMap[(size_t) i] = i;
            customMap[(size_t) i] = i;
        }

        for (int t = 0; t < numTracks; ++t)
        {
            units.push_back (std::make_unique<LvQSX2_EuclidTrackUnit> (global, euclid, scale, t));
            units.back()->prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
            units.back()->seedRandom (1234 + t);
        }

        // As the processor's parameter defaults leave the tracks, but all off.
        for (int t = 0; t < numTracks; ++t)
        {
            auto& T = track (t);
            T.on = false;
            T.speed = 64;
            T.steps = 7;
            T.pulses = 0;
            T.rotation = 0;
            T.pitch = 36 + t;
            T.probability = 1.0f;
        }

        euclid.relativeNotes.clear();
        clockRamp.resize ((size_t) blockSize);
        modSources.clear();

        in.out = &out;
        in.recorderBuffer = &rec;
        in.noteOffs = &noteOffs;
        in.clockRamp = clockRamp.data();
        in.modSources = juce::dsp::AudioBlock<const float> (modSources);
        in.noteMapCopy = &noteMap;
        in.customMapCopy = &customMap;
        in.increment = 1.0 / cycleLength;
        in.samplesPerStep = stepLength;
        in.velocity = 0.7875f;
        in.gate = 0.5f;
    }

    EuclidTrackRecord& track (int t) { return euclid.tracks[t]; }
    LvQSX2_EuclidTrackUnit& unit (int t) { return *units[(size_t) t]; }

    /** Sets a constant value on modulation source s (1..12) for the coming blocks. */
    void setSource (int source, float value)
    {
        for (int i = 0; i < blockSize; ++i)
            modSources.setSample (source - 1, i, value);
    }

    void runBlock (int n = blockSize)
    {
        for (int i = 0; i < n; ++i)
            clockRamp[(size_t) i] = std::fmod (((double) (sample + i) + 0.5) / cycleLength, 1.0);

        const auto globalStep = (int) (clockRamp[(size_t) n - 1] * 15.999999);

        if (globalStep != lastGlobalStep)
        {
            lastGlobalStep = globalStep;
            ++globalCounter;
        }

        in.globalCounter = globalCounter;
        in.ppq = (double) sample * global.bpm / 60.0 / sampleRate;
        in.numSamples = n;

        out.clear();
        rec.clear();
        bool dirty = false;

        for (int t = 0; t < numTracks; ++t)
            units[(size_t) t]->process (in, positions[(size_t) t], dirty);

        noteOffs.advance (out, rec, n);

        if (dirty)
            for (int t = 0; t < numTracks; ++t)
                euclid.stageStepPositions (t, positions[(size_t) t]);

        euclid.publishStaged();

        for (const auto metadata : out)
        {
            const auto m = metadata.getMessage();

            if (m.isNoteOnOrOff())
                events.push_back ({ sample + metadata.samplePosition, m.isNoteOn(), m.getChannel(), m.getNoteNumber(), m.getVelocity() });
        }

        for (int t = 0; t < numTracks; ++t)
        {
            int step = -1;

            if (euclid.tracks[t].takeCurrentStepChange (step))
                selected[(size_t) t].push_back (step);
        }

        in.restart = false;
        sample += n;
    }

    /** Runs whole blocks until at least numSamples more samples have passed. */
    void run (int numSamples)
    {
        const auto end = sample + numSamples;

        while (sample < end)
            runBlock();
    }

    /** Runs until the block that contains the start of absolute step k has passed. */
    void runThroughStep (int k)
    {
        while (sample <= (juce::int64) k * stepLength)
            runBlock();
    }

    std::vector<Event> noteOns (int channel = 0) const
    {
        std::vector<Event> result;

        for (const auto& e : events)
            if (e.on && (channel == 0 || e.channel == channel))
                result.push_back (e);

        return result;
    }

    std::vector<Event> noteOffEvents (int channel = 0) const
    {
        std::vector<Event> result;

        for (const auto& e : events)
            if (! e.on && (channel == 0 || e.channel == channel))
                result.push_back (e);

        return result;
    }

    /** The first note-off of the same note and channel after a note-on, or nullptr. */
    const Event* endOf (const Event& on) const
    {
        for (const auto& e : events)
            if (! e.on && e.channel == on.channel && e.note == on.note && e.sample > on.sample)
                return &e;

        return nullptr;
    }

    Qsx2GlobalData global;
    Qsx2EuclidModeData euclid;
    ScaleData scale;
    PendingNoteOffList noteOffs { &global };
    std::vector<std::unique_ptr<LvQSX2_EuclidTrackUnit>> units;
    std::array<EuclidStepList, numTracks> positions;
    std::vector<double> clockRamp;
    juce::AudioBuffer<float> modSources { 12, blockSize };
    ScaleData::NoteMap noteMap {};
    ScaleData::NoteMap customMap {};
    juce::MidiBuffer out;
    juce::MidiBuffer rec;
    LvQSX2_EuclidTrackUnit::BlockInputs in;

    juce::int64 sample = 0;
    int lastGlobalStep = -1;
    int globalCounter = -1;
    std::vector<Event> events;

    /** Per track, the pattern positions picked step by step. */
    std::array<std::vector<int>, numTracks> selected;
};
