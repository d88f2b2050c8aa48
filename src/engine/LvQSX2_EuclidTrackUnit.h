#pragma once

#include "engine/EuclidSpeedTable.h"
#include "engine/LvQSX2_CurveTables.h"
#include "engine/NoteNameTable.h"
#include "engine/SwingWarp.h"
#include "engine/TempoPhasor.h"
#include "model/EuclidTrackRecord.h"
#include "model/ScaleData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <random>

class PendingNoteOffList;
class Qsx2GlobalData;
class Qsx2EuclidModeData;

/** Plays one of the eight Euclidean tracks.

    The Euclidean engine owns eight units and hands each one, once per block,
    the master clock ramp, the modulation sources and the block's shared note
    settings (BlockInputs). The unit works out its own ramp (the master clock
    itself, its own host-synced clock, or a speed multiple of the master
    clock), notices sample-accurately when the ramp enters a new step (a
    sixteenth of its cycle), keeps the track's pattern up to date, picks the
    pattern position the track's direction asks for, and when that position
    is a pulse and the track is on, plays the step's notes through the pending
    note-off list.

    A block, as the engine runs it:

        LvQSX2_EuclidTrackUnit::BlockInputs in;      // filled once per block
        bool dirty = false;
        for (int t = 0; t < 8; ++t)                  // track order matters: track 1
            units[t]->process (in, positions[t], dirty);   // leaves its notes for the others
        if (dirty)
            for (int t = 0; t < 8; ++t)
                euclidData.stageStepPositions (t, positions[t]);
        euclidData.publishStaged();                  // every block: also carries the note numbers

    The unit never takes a lock and never allocates once prepared: its lists
    are fixed-capacity arrays, and what the editor shows (the pattern and the
    notes now playing) leaves as note numbers through the model's staging,
    which the engine moves under a try-lock. */
class LvQSX2_EuclidTrackUnit
{
public:
    static constexpr int maxSteps = EuclidTrackRecord::numSteps;
    static constexpr int numChordNotes = EuclidTrackRecord::numChordNotes;
    static constexpr int numSpeedRanges = EuclidSpeedTable::numRanges;
    static constexpr int numSpeeds = EuclidSpeedTable::numSpeeds;

    /** The speed at which a track follows the master clock itself. */
    static constexpr int unitySpeed = EuclidSpeedTable::unitySpeed;

    /** What the Euclidean engine hands every unit for one block. Every pointer
        must be set; the same inputs serve all eight units. */
    struct BlockInputs
    {
        juce::MidiBuffer* out = nullptr;
        juce::MidiBuffer* recorderBuffer = nullptr;
        PendingNoteOffList* noteOffs = nullptr;

        /** The master clock ramp, numSamples values; only read when
            masterClock is not given. */
        const double* clockRamp = nullptr;

        /** The master clock after its advance over this block: a unit that
            follows it asks it where a step starts, and for the block's ramp
            only when a swung step starts. */
        const TempoPhasor* masterClock = nullptr;

        /** The twelve modulation sources; source s is channel s - 1. */
        juce::dsp::AudioBlock<const float> modSources;

        /** The engine's copies of the scale's key-switch and custom maps. */
        const ScaleData::NoteMap* noteMapCopy = nullptr;
        const ScaleData::NoteMap* customMapCopy = nullptr;

        /** The master clock's per-sample increment and its step length in samples. */
        double increment = 0.0;
        double samplesPerStep = 0.0;

        /** The host position in quarter notes, negative when there is none. */
        double ppq = -1.0;

        /** The engine's global step counter. */
        int globalCounter = 0;

        /** Global velocity and gate 0..1, after their modulation. */
        float velocity = 0.0f;
        float gate = 0.0f;

        /** (global octave - 2) * 12 semitones. */
        int octaveShift = 0;

        /** The global transpose, -12..12 semitones. */
        int transpose = 0;

        float swingAmount = 0.0f;
        float humanizeAmount = 0.0f;

        bool loopWrapArmed = false;
        bool restart = false;
        bool globalMute = false;

        int numSamples = 0;
    };

    struct StepSelection
    {
        int position = 0;
        bool isPulse = false;
    };

    /** The models are only stored here, so they may still be under
        construction. index is the track 0..7. Message thread. */
    LvQSX2_EuclidTrackUnit (Qsx2GlobalData& globalData, Qsx2EuclidModeData& euclidData, ScaleData& scaleData, int index);
    ~LvQSX2_EuclidTrackUnit();

    /** Sizes the ramp for the largest block, prepares both clocks, seeds the
        shuffle generator, then resets. Allocates. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Back to the start: the step count, the free clock's phase, the current
        step, the note display and the pending requests. Audio thread. */
    void reset() noexcept;

    /** One block. positions is the engine's publication list for this track;
        dirty is shared by all units of the block and is set when the circle
        display has to be told (a new pattern, the track switched on or off).
        Audio thread. */
    void process (const BlockInputs& in, EuclidStepList& positions, bool& dirty);

    /** The engine's resync request: the next step takes the count from the clock. */
    void setResyncPending() noexcept { resyncPending = true; }

    /** The host tempo changed. */
    void markTempoChanged() noexcept { freeClock.setTempoChanged(); }

    /** Replaces the pattern by the Euclidean pattern of pulses pulses spread
        over steps steps (both clamped so that 1 <= pulses <= steps <= 32),
        turned to begin on a pulse. */
    void buildPattern (int steps, int pulses) noexcept;

    /** The pattern position the track plays next by its direction, and
        whether it is a pulse. With a rotation the pattern is turned right
        and the turned pattern is copied into positions. */
    StepSelection selectStep (EuclidStepList& positions, int length, int rotation) noexcept;

    /** Plays the step at pattern position p whose first sample in the block
        is stepOffset: works out its notes, velocity, gate, probability and
        slur, and hands the notes to the pending note-off list.
        samplesPerStep is the step length of the track's own ramp. */
    void playEuclidStep (int p, int stepOffset, bool humanizing, const BlockInputs& in, double samplesPerStep);

    /** Fills chordNotes from the step's chord (fromStep) or the track's chord,
        moved by octaveShift; -1 where there is no note. */
    void fillChordNotes (int octaveShift, bool fromStep, int p) noexcept;

    /** Runs every note (>= 0) of the list through the scale, if it applies
        to this track, and the global transpose. A note the scale drops
        becomes -1. */
    void applyScale (EuclidNoteList& notes, int transpose,
                     const ScaleData::NoteMap& noteMap, const ScaleData::NoteMap& customMap) const noexcept;

    /** Makes humanize, random directions, probability and slur repeatable. */
    void seedRandom (juce::int64 seed) noexcept;

    double getSpeedFactor (int speedRange, int speed) const noexcept;

    int getIndex() const noexcept { return index; }
    const EuclidStepList& getPattern() const noexcept { return pattern; }
    int getStepCount() const noexcept { return stepCount; }
    int getCurrentStep() const noexcept { return currentStep; }

    /** The notes the track shows now, as last staged for the display. */
    const EuclidNoteList& getShownNotes() const noexcept { return shownNotes; }

    const std::array<int, numChordNotes>& getChordNotes() const noexcept { return chordNotes; }

private:
    /** The working values of one step. */
    struct StepValues
    {
        float velocity = 0.0f;
        float gate = 0.0f;
        float probability = 0.0f;
        float slur = 0.0f;
        float pitch = 0.0f;
        float pitchShift = 0.0f;
        float pitchRange = 12.0f;
        bool useGlobalVelocity = false;
        bool useGlobalGate = false;
    };

    EuclidTrackRecord& track() const noexcept;

    float modulation (const ModTargetRecord& mod, const juce::dsp::AudioBlock<const float>& sources,
                      int numSamples, int sampleIndex) const noexcept;
    int modulatedPatternValue (const ModTargetRecord& mod, int value, const BlockInputs& in,
                               int numSamples, int stepOffset) const noexcept;

    void applyNoteModulation (const juce::dsp::AudioBlock<const float>& sources, StepValues& values,
                              int sampleIndex, int numSamples) const noexcept;
    void addRelativeNotes (EuclidNoteList& notes, int shift, int octaveShift) const noexcept;
    void addChordNotes (EuclidNoteList& notes) const noexcept;


    int takeFromShuffleBag (int length) noexcept;
    void refillShuffleBag (int length) noexcept;

    void clearShownNotes() noexcept;
    void advanceStepCount() noexcept;

    /** The ramp step 0..15 of a ramp value, moved by the humanize jitter. */
    static int rampStep (double rampValue, double jitter) noexcept;

    const int index;
    double lastRampValue = 0.0;
    bool wrapped = false;
    Qsx2GlobalData& globalData;
    Qsx2EuclidModeData& euclidData;
    int stepCount = 0;
    int currentStep = -1;
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    // Held so that the names are built once, here on the message thread;
    // the audio thread hands out note numbers and the editor names them.
    juce::SharedResourcePointer<NoteNameTable> noteNames;

    TempoPhasor freeClock;
    juce::AudioBuffer<double> ramp;
    EuclidStepList pattern;
    bool onCopy = false;
    bool resyncPending = false;
    bool restartPending = false;
    bool ownClockUsed = false;
    bool patternRebuild = false;
    juce::Random random;

    // The notes the track shows now; staged into the model whenever they change.
    EuclidNoteList shownNotes;

    ScaleData& scaleData;
    const EuclidSpeedTable::Rows& speedTables;
    TempoPhasor syncClock;
    SwingWarp swingWarp;
    std::array<int, numChordNotes> chordNotes;

    // Random without repetition: positions still to play, drawn from the back.
    std::array<int, maxSteps> shuffleBag {};
    int shuffleBagSize = 0;
    int lastShufflePick = -1;

    // Seeded from juce::Random at prepare: nothing on the audio thread asks
    // the system for entropy.
    std::mt19937 shuffleEngine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidTrackUnit)
};
