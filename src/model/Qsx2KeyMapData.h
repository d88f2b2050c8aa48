#pragma once

#include "model/Relaxed.h"

#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>

/** The two MIDI note maps: per incoming note number the command code it
    triggers (0 none), one map for grid mode ("key<n>") and one for
    Euclidean mode ("ekey<n>"). The maps are kept in the settings' "keymap"
    tree; the engine takes a copy whenever a changed flag is set. */
class Qsx2KeyMapData
{
public:
    static constexpr int numKeys = 128;
    using KeyCodes = std::array<int, numKeys>;

    Qsx2KeyMapData();

    /** Fills `keyIds` with "key0".."key127" and then "ekey0".."ekey127". */
    void initKeyIds();

    /** Message thread: reads both maps from the settings' "keymap" tree; an invalid tree changes nothing. */
    void readFromTree (const juce::ValueTree& tree);

    /** Sets the entry that the identifier names; answers whether the identifier was a key-map entry. */
    bool setKey (const juce::String& id, float value);

    /** Audio thread: copies a map into `dest` when it changed since the last copy; answers whether it did. */
    bool takeGridKeys (KeyCodes& dest) noexcept { return takeIfChanged (key, keyChanged, dest); }
    bool takeEuclidKeys (KeyCodes& dest) noexcept { return takeIfChanged (ekey, ekeyChanged, dest); }

    juce::StringArray keyIds;
    std::array<Relaxed<int>, numKeys> key;
    std::array<Relaxed<int>, numKeys> ekey;

    // Set after the entries are written (release) and cleared by the engine
    // before it copies them (acquire), so a copy never misses a later change.
    std::atomic<bool> keyChanged { false };
    std::atomic<bool> ekeyChanged { false };

private:
    static bool takeIfChanged (const std::array<Relaxed<int>, numKeys>& map, std::atomic<bool>& changed, KeyCodes& dest) noexcept;

    // Identifier -> its position in `keyIds` + 1.
    juce::HashMap<juce::String, int> keyPositions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2KeyMapData)
};
