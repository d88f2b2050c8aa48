/*
 * Builds every note name once from a single octave offset chosen by host type, so that a lookup
 * only has to clamp and index.
 */
#include "engine/NoteNameTable.h"

#include "plugin/HostTypeQuery.h"

#include <cstdlib>

namespace
{
constexpr std::array<const char*, 12> pitchClassNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

juce::String makeNoteName (int noteNumber, int octaveOffset)
{
    // With offset -2, note 61 gives octave 3 and "C#3", and note 1 gives "-C#2". The note must not
    // be negative, or the remainder would index outside the names.
    const auto octave = noteNumber / 12 + octaveOffset;
    return juce::String (octave < 0 ? "-" : "") + pitchClassNames[(size_t) (noteNumber % 12)] + juce::String (std::abs (octave));
}
} // namespace

NoteNameTable::NoteNameTable() :
    octaveOffset (octaveOffsetFor (HostTypeQuery::getHost()))
{
    for (int n = 0; n < numNotes; ++n)
        names[(size_t) n] = makeNoteName (n, octaveOffset);
}

const juce::String& NoteNameTable::getName (int noteNumber) const noexcept
{
    // Out-of-range notes get the nearest end's name: 200 reads as 127.
    return names[(size_t) juce::jlimit (0, numNotes - 1, noteNumber)];
}

int NoteNameTable::octaveOffsetFor (const juce::PluginHostType& host) noexcept
{
    // isSonar() covers SONAR 8, later SONARs and Cakewalk by BandLab.
    if (host.isProTools() || host.isSonar() || host.isReaper())
        return -1;

    if (host.isFruityLoops())
        return 0;

    return -2;
}
