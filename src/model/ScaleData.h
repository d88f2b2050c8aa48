#pragma once

#include "model/LvDataModelBase.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

/** The scale effect of the Euclidean mode: on/off, kind, root, root shift,
    processing order, the tracks it applies to and its two note maps.

    The key-switch map ("Type1") is built from the twelve key flags of the
    "scale" tree: every pitch class that is out of the scale plays the
    nearest one that is in it. The custom map ("Type2") comes straight from
    twelve parameters.

    Threads: setParam runs wherever the parameter changed (the audio thread
    for host automation), so it only writes whole scalars. The rebuild, its
    timer and quantizeNote run on the message thread. The engine copies the
    maps on the audio thread with tryCopyNoteMap and tryCopyCustomMap. */
class ScaleData : public juce::MultiTimer,
                  private juce::ValueTree::Listener
{
public:
    static constexpr int numPitchClasses = 12;
    static constexpr int numTracks = 8;
    static constexpr int rebuildTimerId = 0;
    static constexpr int rebuildDelayMs = 90;

    /** A custom-map entry for a pitch class that plays nothing. */
    static constexpr int noNote = -1;

    using NoteMap = std::array<int, numPitchClasses>;

    ScaleData();
    ~ScaleData() override;

    /** Builds the identifier table; call once before any value arrives. */
    void initParamKeys();

    /** Applies one "scale..." parameter value; an unknown identifier is ignored.
        Safe on the audio thread: no allocation, no lock. */
    void setParam (const juce::String& id, float value) noexcept;

    /** Points the model at the "scale" tree that holds the key flags. A flag
        changed there by anyone (a key click, a preset, an Undo) leads to a
        rebuild through requestRebuild. */
    void setTree (const juce::ValueTree& tree);

    /** Whether a key flag as the tree holds it (number or text) puts its
        interval in the scale: only an integer 1 does. */
    static bool isInScale (const juce::var& flag);

    /** (Re)starts the rebuild timer, so a burst of key-switch edits leads to
        one rebuild 90 ms after the last. Message thread. */
    void requestRebuild();

    /** Rebuilds the key-switch map from the tree's key flags and swaps it in
        under `lock`. Message thread. */
    void rebuildNoteMap();

    void timerCallback (int timerId) override;

    /** The note the scale makes of a MIDI note, for showing what a step
        plays. Always inside 0..127, since callers index 128-entry note
        tables with it. Message thread. */
    int quantizeNote (int note) const noexcept;

    /** Audio thread: copies the key-switch map and clears `noteMapChanged`,
        both under a try-lock. Answers false without touching `dest` or the
        flag while the message thread holds `lock`; the caller keeps its old
        copy and tries again next block. */
    bool tryCopyNoteMap (NoteMap& dest) noexcept;

    /** Audio thread: clears `customMapChanged` and copies the custom map.
        Its entries are written one at a time without a lock, so this never
        has to wait and always answers true; an entry written during the copy
        raises the flag again and is picked up next block. */
    bool tryCopyCustomMap (NoteMap& dest) noexcept;

    juce::ValueTree scaleTree;
    Relaxed<bool> on { false };
    Relaxed<int> type { 0 };
    Relaxed<int> root { 0 };
    Relaxed<bool> rootShift { false };
    Relaxed<int> processOrder { 0 };
    std::array<Relaxed<bool>, numTracks> trackEnabled;
    juce::CriticalSection lock;

    /** The "scale" tree property of each pitch class, C to B. */
    const std::array<juce::Identifier, numPitchClasses> keyIds;

    // The two flags order the map entries against the reader: an entry
    // written before its flag is raised is seen by whoever clears the flag,
    // hence full atomics rather than relaxed ones.
    std::atomic<bool> noteMapChanged { false };
    std::array<Relaxed<int>, numPitchClasses> noteMap;
    std::atomic<bool> customMapChanged { false };
    std::array<Relaxed<int>, numPitchClasses> customMap;

    /** Pitch class of custom-map parameter k: white keys first, then black keys. */
    const std::array<int, numPitchClasses> keyOrder { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    juce::HashMap<juce::String, int> keyCases;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    // When the last rebuild request falls due, on the millisecond counter.
    // Message thread only.
    double rebuildDueMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleData)
};
