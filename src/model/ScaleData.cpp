#include "model/ScaleData.h"

#include "model/LvClock.h"
#include "model/StateTreeNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
enum ScaleCase
{
    onCase = 1,
    typeCase,
    processOrderCase,
    rootCase,
    rootShiftCase,
    firstCustomMapCase,
    firstTrackEnableCase = firstCustomMapCase + ScaleData::numPitchClasses,
    lastCase = firstTrackEnableCase + ScaleData::numTracks - 1
};

// Parameter defaults: a value that is not a finite number counts as these.
constexpr float onDefault = 0.0f;
constexpr float typeDefault = 0.0f;
constexpr float processOrderDefault = 0.0f;
constexpr float rootDefault = 0.0f;
constexpr float rootShiftDefault = 0.0f;
constexpr float trackEnabledDefault = 1.0f;

// A custom-map parameter holds 0..11 for a pitch class and 12 for no note.
constexpr int customNoNoteValue = 12;

constexpr int lowestNote = 0;
constexpr int highestScaleNote = 127;

int octaveOf (int note) noexcept { return note / ScaleData::numPitchClasses; }
size_t classOf (int note) noexcept { return (size_t) (note % ScaleData::numPitchClasses); }
} // namespace

ScaleData::ScaleData() :
    keyIds { { "scale_type1_wkey1", "scale_type1_bkey1", "scale_type1_wkey2", "scale_type1_bkey2",
               "scale_type1_wkey3", "scale_type1_wkey4", "scale_type1_bkey3", "scale_type1_wkey5",
               "scale_type1_bkey4", "scale_type1_wkey6", "scale_type1_bkey5", "scale_type1_wkey7" } }
{
    for (auto& enabled : trackEnabled)
        enabled = true;

    for (int k = 0; k < numPitchClasses; ++k)
    {
        noteMap[(size_t) k] = k;
        customMap[(size_t) k] = k;
    }
}

ScaleData::~ScaleData()
{
    scaleTree.removeListener (this);
    stopTimer (rebuildTimerId);
}

void ScaleData::setTree (const juce::ValueTree& tree)
{
    scaleTree.removeListener (this);
    scaleTree = tree;
    scaleTree.addListener (this);
}

bool ScaleData::isInScale (const juce::var& flag)
{
    // A restored state holds the flags as text, a fresh tree as numbers;
    // the text form reads the same for both.
    return StateTreeValues::readInteger (flag) == 1;
}

void ScaleData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Undo and Redo write the flags without going through a panel, so the
    // model itself follows its tree.
    if (tree == scaleTree && std::find (keyIds.begin(), keyIds.end(), property) != keyIds.end())
        requestRebuild();
}

void ScaleData::initParamKeys()
{
    keyCases.clear();
    int nextCase = 1;

    for (const auto* id : { "scale_onoff", "scale_type", "scale_procorder", "scale_root", "scale_rootshft" })
        keyCases.set (id, nextCase++);

    for (int k = 1; k <= numPitchClasses; ++k)
        keyCases.set ("scale_type1_cmap" + juce::String (k), nextCase++);

    for (int t = 1; t <= numTracks; ++t)
        keyCases.set ("scale_trk" + juce::String (t), nextCase++);

    jassert (nextCase == lastCase + 1);
}

void ScaleData::setParam (const juce::String& id, float value) noexcept
{
    using Base = LvDataModelBase;

    // A missing identifier reads as case 0 without being added to the table.
    const auto c = keyCases[id];

    switch (c)
    {
        case onCase:
            on = Base::toBool (Base::finiteOr (value, onDefault));
            return;
        case typeCase:
            type = Base::toInt (Base::finiteOr (value, typeDefault));
            return;
        case processOrderCase:
            processOrder = juce::jlimit (0, 1, Base::toInt (Base::finiteOr (value, processOrderDefault)));
            return;
        case rootCase:
            root = juce::jlimit (0, numPitchClasses - 1, Base::toInt (Base::finiteOr (value, rootDefault)));
            return;
        case rootShiftCase:
            rootShift = Base::toBool (Base::finiteOr (value, rootShiftDefault));
            return;
        default:
            break;
    }

    if (c >= firstCustomMapCase && c < firstTrackEnableCase)
    {
        const auto pitchClass = keyOrder[(size_t) (c - firstCustomMapCase)];
        const auto m = juce::jlimit (0, customNoNoteValue, Base::toInt (Base::finiteOr (value, (float) pitchClass)));
        customMap[(size_t) pitchClass] = m == customNoNoteValue ? noNote : m;
        customMapChanged = true;
    }
    else if (c >= firstTrackEnableCase && c <= lastCase)
    {
        trackEnabled[(size_t) (c - firstTrackEnableCase)] = Base::toBool (Base::finiteOr (value, trackEnabledDefault));
    }
}

void ScaleData::requestRebuild()
{
    rebuildDueMs = LvClock::nowMs() + rebuildDelayMs;
    startTimer (rebuildTimerId, rebuildDelayMs);
}

void ScaleData::timerCallback (int timerId)
{
    if (timerId != rebuildTimerId)
        return;

    // Restarting a running framework timer does not always restart its
    // countdown, and a newly started one can fire early, so the callback
    // checks the deadline of the last request itself and waits out the rest.
    const auto remainingMs = rebuildDueMs - LvClock::nowMs();

    if (remainingMs >= 1.0)
    {
        startTimer (rebuildTimerId, (int) std::ceil (remainingMs));
        return;
    }

    stopTimer (rebuildTimerId);
    rebuildNoteMap();
}

void ScaleData::rebuildNoteMap()
{
    std::array<bool, numPitchClasses> inScale {};
    bool anyInScale = false;

    for (size_t i = 0; i < inScale.size(); ++i)
    {
        inScale[i] = isInScale (scaleTree.getProperty (keyIds[i]));
        anyInScale = anyInScale || inScale[i];
    }

    NoteMap next;

    for (int p = 0; p < numPitchClasses; ++p)
    {
        next[(size_t) p] = p;

        if (! anyInScale || inScale[(size_t) p])
            continue;

        // The entry stays a plain number past B or below C, so the note moves
        // to the neighbour in the next or previous octave. Ties go upward.
        for (int d = 1; d <= numPitchClasses / 2; ++d)
        {
            if (inScale[classOf (p + d)])
            {
                next[(size_t) p] = p + d;
                break;
            }

            if (inScale[classOf (p - d + numPitchClasses)])
            {
                next[(size_t) p] = p - d;
                break;
            }
        }
    }

    const juce::ScopedLock sl (lock);

    for (size_t i = 0; i < next.size(); ++i)
        noteMap[i] = next[i];

    noteMapChanged = true;
}

int ScaleData::quantizeNote (int note) const noexcept
{
    const auto n = juce::jlimit (lowestNote, highestScaleNote, note);

    if (! on)
        return n;

    // The custom map can reach one below the octave's C (no note) or past 127
    // in the top octave; the result still has to name a MIDI note.
    if (type != 0)
        return juce::jlimit (lowestNote, highestScaleNote, octaveOf (n) * numPitchClasses + customMap[classOf (n)]);

    const int r = root;
    int c = 0;

    if (rootShift)
    {
        c = octaveOf (n) * numPitchClasses + noteMap[classOf (n)];
    }
    else
    {
        // Without root shift the key switches are relative to the root: move
        // the note into the root's frame, quantise it there, move it back.
        auto m = n - r;

        if (m < 1)
            m = 0;

        c = octaveOf (m) * numPitchClasses + noteMap[classOf (m)];
    }

    return juce::jlimit (lowestNote, highestScaleNote, c + r);
}

bool ScaleData::tryCopyNoteMap (NoteMap& dest) noexcept
{
    const juce::ScopedTryLock sl (lock);

    if (! sl.isLocked())
        return false;

    noteMapChanged = false;

    for (size_t i = 0; i < dest.size(); ++i)
        dest[i] = noteMap[i];

    return true;
}

bool ScaleData::tryCopyCustomMap (NoteMap& dest) noexcept
{
    // Reading the flag as it is cleared makes every entry written before it
    // was raised visible to the copy below.
    customMapChanged.exchange (false);

    for (size_t i = 0; i < dest.size(); ++i)
        dest[i] = customMap[i];

    return true;
}
