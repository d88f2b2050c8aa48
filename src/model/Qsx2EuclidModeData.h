#pragma once

#include "model/EuclidTrackRecord.h"
#include "model/LvDataModelBase.h"
#include "model/Relaxed.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>

/** The engine-side model of the Euclidean mode: the eight track records, the
    global Euclidean settings, and the hand-overs between the audio thread and
    the editor (the circle display's data and the captured note input).

    Values arrive as "euclid_..." parameter IDs and as the "tk<t>_..."
    step-mode properties of the state tree. handleParam accepts nothing: the
    processor calls setParam for the identifiers it routes here. */
class Qsx2EuclidModeData : public LvDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numSteps = EuclidTrackRecord::numSteps;
    static constexpr int numChordNotes = EuclidTrackRecord::numChordNotes;
    static constexpr int maxChordCaptureNotes = 128;

    /** Modulation targets of updateTrackModFlags. */
    enum ModTarget
    {
        clockTarget = 0,
        globalVelocityTarget = 1,
        globalGateTarget = 2,
        globalResetTarget = 3,
        speedTarget = 4,
        stepsTarget = 5,
        pulsesTarget = 6,
        rotationTarget = 7,
        pitchTarget = 8,
        velocityTarget = 9,
        gateTarget = 10,
        probabilityTarget = 11,
        pitchShiftTarget = 12,
        globalTransposeTarget = 13,
        slurProbabilityTarget = 14
    };

    Qsx2EuclidModeData();
    ~Qsx2EuclidModeData() override = default;

    void initParamKeys() override;
    void setParam (const juce::String& id, float value) override;
    void updateTrackModFlags (int target, int track) override;
    void updateSoloTrack() noexcept;

    /** Copies the step-mode values of every track from the "smt" node of
        "maintree" (or of a tree of the same shape) into the records. A missing
        node leaves its part of the records as it was, a missing property gives
        its default, and every value is limited to the range of its control. */
    void readStepModeTree (const juce::ValueTree& mainTree);

    /** Writes the records' chord notes into the chord nodes under the pitch
        pages of a "maintree" (the writer hands it the copy it saves); other
        step values are kept in the tree by the panels themselves. */
    void writeStepModeTree (juce::ValueTree& mainTree) const;

    //==============================================================================
    // Audio thread: the Euclidean engine and its track units.

    /** Records a step change for the track and for the display, flags after values. */
    void publishCurrentStep (int track, int step) noexcept;

    /** Keeps a track's pattern positions for the next publishStaged. */
    void stageStepPositions (int track, const EuclidStepList& positions) noexcept;

    /** Keeps the notes a track shows for the next publishStaged; an empty list
        clears the track's texts. With patternRecomputed the display is told
        once the texts are made. */
    void stageNoteNumbers (int track, const int* notes, int numNotes, bool patternRecomputed = false) noexcept;

    /** Moves what was staged into stepPositions and noteNumbers. Takes the lock
        only by try-lock: when the display holds it, returns false and keeps
        everything for the next block. */
    bool publishStaged() noexcept;

    //==============================================================================
    // Audio thread: the processor's incoming-MIDI handling.

    /** Note for the track-pitch key input: the note first, then pitchKeyReady. */
    void publishPitchKeyNote (int note) noexcept;

    /** Appends a note for the chord edit window; false when the list is full. */
    bool pushChordCaptureNote (int note) noexcept;

    //==============================================================================
    // Message thread: the editor and the processor's timers.

    /** Answers whether a pitch-key note arrived and, when one did, gives it and clears pitchKeyReady. */
    bool takePitchKeyNote (int& note) noexcept;

    /** Appends every captured chord note to dest and empties the capture list. */
    int takeChordCaptureNotes (juce::Array<int>& dest);

    /** Empties the capture list without reading it. */
    void clearChordCaptureNotes() noexcept;

    /** Copies stepPositions under the lock. */
    void copyStepPositions (std::array<EuclidStepList, numTracks>& dest);

    /** Copies noteTexts under the lock. */
    void copyNoteTexts (std::array<juce::StringArray, numTracks>& dest);

    /** Turns the note numbers the engine published into noteTexts, naming note n
        by noteNames[n] (n 0..127); sets noteTextsChanged when a publication came
        from a pattern recomputation, and noteTextsPublished on every one. Does
        nothing while no new numbers arrived.
        Called by a processor timer. */
    template <typename NameTable>
    bool publishNoteTexts (const NameTable& noteNames)
    {
        if (! noteNumbersChanged.exchange (false))
            return false;

        std::array<EuclidNoteList, numTracks> numbers;
        int recomputed = 0;

        {
            const juce::ScopedLock sl (lock);
            numbers = noteNumbers;
            recomputed = recomputedNoteTracks;
            recomputedNoteTracks = 0;
        }

        std::array<juce::StringArray, numTracks> texts;

        for (int t = 0; t < numTracks; ++t)
            for (auto note : numbers[(size_t) t])
                if (note >= 0)
                    texts[(size_t) t].add (noteNames[juce::jmin (note, 127)]);

        {
            const juce::ScopedLock sl (lock);

            for (int t = 0; t < numTracks; ++t)
                noteTexts[(size_t) t].swapWith (texts[(size_t) t]);
        }

        if (recomputed != 0)
            noteTextsChanged = true;

        noteTextsPublished = true;
        return true;
    }

    //==============================================================================
    Relaxed<bool> transportRunning { false };
    EuclidTrackRecord tracks[numTracks];
    Relaxed<int> soloTrack { -1 };
    Relaxed<int> focus { 0 };
    Relaxed<int> clock { 0 };
    ModTargetRecord clockMod;
    Relaxed<int> clockType { 0 };
    Relaxed<bool> restartRequest { false };
    Relaxed<bool> resyncRequest { false };
    Relaxed<int> globalOctave { 0 };
    Relaxed<float> globalVelocity { 0.0f };
    ModTargetRecord globalVelocityMod;
    Relaxed<float> globalGate { 0.0f };
    ModTargetRecord globalGateMod;
    Relaxed<int> globalReset { 0 };
    ModTargetRecord globalResetMod;
    Relaxed<float> globalTranspose { 0.0f };
    ModTargetRecord globalTransposeMod;
    Relaxed<bool> displayChanged { true };
    Relaxed<bool> noteTextsChanged { false };

    // Raised by every publishNoteTexts: a step's texts are made after the step
    // flag was raised, so the circle display takes this as its own reason to
    // draw the texts again.
    Relaxed<bool> noteTextsPublished { false };
    Relaxed<int> currentSteps[numTracks];
    Relaxed<bool> currentStepsChanged { false };

    // Written and read on the audio thread only: the notes of track 1's last
    // pulse step, which the tracks in the relative pitch mode follow.
    EuclidNoteList relativeNotes;

    // Guarded by lock: written by publishStaged, copied by the circle display.
    std::array<EuclidStepList, numTracks> stepPositions;
    std::array<EuclidNoteList, numTracks> noteNumbers;

    // Guarded by lock, made on the message thread from noteNumbers.
    std::array<juce::StringArray, numTracks> noteTexts;

    // noteNumbers were republished and noteTexts are not made from them yet.
    Relaxed<bool> noteNumbersChanged { false };

    // Set by processor timer 2 when the capture has been quiet for 300 ms.
    Relaxed<bool> chordCaptureReady { false };

    // Audio thread writes, the chord edit window drains: single producer,
    // single consumer, no lock.
    int chordCaptureNotes[maxChordCaptureNotes + 1] {};

    std::atomic<bool> pitchKeyReady { false };
    Relaxed<int> pitchKeyNote { 0 };
    Relaxed<bool> stepKeyWaiting { false };
    Relaxed<int> stepKeyNote { 0 };

    Relaxed<bool> solo[numTracks];
    Relaxed<bool> mute[numTracks];

    juce::HashMap<juce::String, int> suffixCases;
    juce::HashMap<juce::String, int> prefixCases;
    juce::HashMap<juce::String, int> stepFamilyCases;

    /** What an identifier names, as packed into the identifier table. */
    enum class TargetKind
    {
        none,
        global,
        track,
        mute,
        solo,
        stepFamily,
        stepChord
    };

    struct Target
    {
        TargetKind kind = TargetKind::none;
        int caseNumber = 0;   // suffix case, or step family case
        int track = 0;        // 0..7
        int step = 0;         // 0..31
        int chordNote = 0;    // 0..4
    };

    /** Reads an identifier by the character positions of the model's naming
        rules; kind none when it names nothing here. Builds strings, so it is
        used while the tables are made, never by setParam. */
    Target parseIdentifier (const juce::String& id) const;

    /** The parse of an identifier as stored in the table; kind none when absent. */
    Target lookUp (const juce::String& id) const noexcept;

private:
    static int packTarget (const Target& target) noexcept;
    static Target unpackTarget (int code) noexcept;

    void applyGlobalCase (int caseNumber, float value) noexcept;
    void applyTrackCase (int track, int caseNumber, float value) noexcept;
    void applyStepFamily (int track, int family, int step, float value) noexcept;
    void setSolo (int track, bool on) noexcept;
    void markDisplayUnlessRunning() noexcept;

    // The whole identifier to its packed parse: setParam's only lookup.
    juce::HashMap<juce::String, int> identifierCodes { 4099 };

    // Audio thread only: what publishStaged moves under the lock.
    std::array<EuclidStepList, numTracks> stagedPositions;
    std::array<EuclidNoteList, numTracks> stagedNotes;
    bool stagedPositionsPending = false;
    int stagedNoteTracks = 0;
    int stagedRecomputedTracks = 0;

    // Guarded by lock.
    int recomputedNoteTracks = 0;

    juce::AbstractFifo chordCaptureFifo { maxChordCaptureNotes + 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2EuclidModeData)
};
