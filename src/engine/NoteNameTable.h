#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace juce
{
class PluginHostType;
}

/** The names of the 128 MIDI notes ("C#3"), numbered as the host we run in
    numbers its octaves, so that our note texts match its own note display.

    Hosts disagree about middle C (note 60): Pro Tools, SONAR, Cakewalk and
    REAPER call it "C4", FL Studio "C5", and every other host "C3". Below
    octave 0 the minus sign goes in front of the letter ("-C2").

    Built once, from the host type as it stands at construction, and never
    changed after, so any thread may read it without a lock. One table is
    shared by the whole process:

        juce::SharedResourcePointer<NoteNameTable> noteNames;
        const auto& name = noteNames->getName (note);

    Write noteNames->getName (n), never noteNames[n]: the shared pointer
    converts to a raw pointer, so noteNames[n] compiles and indexes the n-th
    table in memory instead of the n-th name. */
class NoteNameTable
{
public:
    static constexpr int numNotes = 128;

    /** Fills the names for the host that HostTypeQuery reports now. */
    NoteNameTable();

    /** The name of a note, clamped to 0..127. Returns a reference into the
        table, so a lookup never allocates. */
    const juce::String& getName (int noteNumber) const noexcept;

    /** What is added to note / 12 to give the octave in the names:
        -1, 0 or -2 (see above). */
    int getOctaveOffset() const noexcept { return octaveOffset; }

    /** The octave offset that the given host uses. */
    static int octaveOffsetFor (const juce::PluginHostType& host) noexcept;

private:
    int octaveOffset = -2;
    std::array<juce::String, numNotes> names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteNameTable)
};
