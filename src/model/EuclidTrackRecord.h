#pragma once

#include "model/LvDataModelBase.h"
#include "model/Relaxed.h"

#include <array>
#include <atomic>

/** A list of ints with room for a fixed number of entries, so the audio
    thread can fill and copy it without allocating. Adding to a full list
    drops the value. */
template <int maxSize>
struct BoundedIntList
{
    static constexpr int capacity = maxSize;

    std::array<int, (size_t) maxSize> items {};
    int count = 0;

    bool add (int value) noexcept
    {
        if (count >= maxSize)
            return false;

        items[(size_t) count++] = value;
        return true;
    }

    /** Replaces the contents; entries beyond the capacity are dropped. */
    void assign (const int* values, int numValues) noexcept
    {
        count = 0;

        for (int i = 0; values != nullptr && i < numValues; ++i)
            if (! add (values[i]))
                break;
    }

    void clear() noexcept { count = 0; }
    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }
    int operator[] (int index) const noexcept { return items[(size_t) index]; }
    const int* begin() const noexcept { return items.data(); }
    const int* end() const noexcept { return items.data() + count; }

    bool operator== (const BoundedIntList& other) const noexcept
    {
        if (count != other.count)
            return false;

        for (int i = 0; i < count; ++i)
            if (items[(size_t) i] != other.items[(size_t) i])
                return false;

        return true;
    }

    bool operator!= (const BoundedIntList& other) const noexcept { return ! operator== (other); }
};

/** One entry per step of a track's pattern after rotation: 1 a pulse, 0 a rest. */
struct EuclidStepList : public BoundedIntList<32>
{
    /** Replaces the contents by a track's Euclidean pattern from its parameter
        values, which hold the counts minus one: stepsValue + 1 steps carrying
        min (pulsesValue + 1, steps) pulses (both clamped to 1..32), spread by
        Bjorklund's algorithm, begun on a pulse and turned right by rotation
        (none when rotation <= 0). The engine plays it and the circle display
        draws it while the host is stopped, so both share this one builder.
        Allocates nothing: the audio thread calls it. */
    void setEuclidPattern (int stepsValue, int pulsesValue, int rotation) noexcept;

    /** The same from the counts themselves (clamped so that 1 <= pulses <= steps <= 32). */
    void setEuclidPatternFromCounts (int steps, int pulses, int rotation) noexcept;

    /** Turns the entries right by amount, wrapping: the last amount entries move to the front. */
    void rotateRight (int amount) noexcept;
};

/** The notes a track sounds on one step: a single note or a chord of at most five. */
using EuclidNoteList = BoundedIntList<5>;

/** The settings of one Euclidean track, as the engine plays them. Every field
    is written whole by whichever thread changed it and read by the engine on
    the audio thread. */
struct EuclidTrackRecord
{
    static constexpr int numSteps = 32;
    static constexpr int numChordNotes = 5;
    static constexpr int numStepModes = 5;

    EuclidTrackRecord() noexcept
    {
        for (auto& note : chordNote)
            note = -1;

        for (int s = 0; s < numSteps; ++s)
        {
            stepPitch[s] = 60;
            stepVelocity[s] = 100.0f;
            stepGate[s] = 50.0f;
            stepProbability[s] = 100.0f;
        }
    }

    /** Engine side of the step hand-over: the step first, then the flag, so
        that a reader who sees the flag also sees the step. */
    void publishCurrentStep (int step) noexcept
    {
        currentStep = step;
        std::atomic_thread_fence (std::memory_order_release);
        currentStepChanged = true;
    }

    /** Panel side: answers whether the step changed since the last call and,
        when it did, gives the step. */
    bool takeCurrentStepChange (int& step) noexcept
    {
        if (! currentStepChanged.exchange (false))
            return false;

        std::atomic_thread_fence (std::memory_order_acquire);
        step = currentStep;
        return true;
    }

    Relaxed<bool> on { false };
    Relaxed<bool> pitchRelative { false };
    Relaxed<bool> chordMode { false };
    Relaxed<float> pitchModRange { 0.0f };
    Relaxed<bool> patternDirty { true };
    Relaxed<int> speedRange { 0 };
    Relaxed<int> currentStep { -1 };
    Relaxed<bool> currentStepChanged { false };
    Relaxed<int> direction { 0 };
    Relaxed<bool> syncSpeedOn { false };
    Relaxed<int> syncClockType { 0 };
    Relaxed<int> syncSpeedValue { 7 };

    Relaxed<int> speed { 0 };
    ModTargetRecord speedMod;
    Relaxed<int> steps { 0 };
    ModTargetRecord stepsMod;
    Relaxed<int> pulses { 0 };
    ModTargetRecord pulsesMod;
    Relaxed<int> rotation { 0 };
    ModTargetRecord rotationMod;
    Relaxed<int> pitch { 0 };
    ModTargetRecord pitchMod;
    Relaxed<int> pitchShift { 0 };
    ModTargetRecord pitchShiftMod;
    Relaxed<float> velocity { 0.0f };
    ModTargetRecord velocityMod;
    Relaxed<float> gate { 0.0f };
    ModTargetRecord gateMod;
    Relaxed<float> probability { 0.0f };
    ModTargetRecord probabilityMod;
    Relaxed<float> slurProbability { 0.0f };
    ModTargetRecord slurProbabilityMod;

    // -1 is no note: the parameter holds the note + 1.
    Relaxed<int> chordNote[numChordNotes];
    Relaxed<bool> stepModeOn[numStepModes];

    Relaxed<int> pitchBase { 0 };
    Relaxed<float> velocityBase { 90.0f };
    Relaxed<float> gateBase { 50.0f };
    Relaxed<float> probabilityBase { 100.0f };

    Relaxed<int> stepPitch[numSteps];
    // A chord note keeps its menu index: 0 none, note + 1 otherwise.
    Relaxed<int> stepChord[numSteps][numChordNotes];
    Relaxed<int> stepChordMode[numSteps];
    Relaxed<int> stepShift[numSteps];
    Relaxed<float> stepVelocity[numSteps];
    Relaxed<float> stepGate[numSteps];
    Relaxed<float> stepProbability[numSteps];
};
