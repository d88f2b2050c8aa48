#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one list of note items every chord-note menu holds, in the encoding
    that the chord-note parameters ("euclid_trk<N>_chordnote<S>", 0 to 128),
    the menus and the chord edit window share: item index 0 is no note ("-"),
    item index n + 1 is MIDI note n.

    Item ids are one above the index ("-" is 1, note n is n + 2). The notes
    sit in eleven octave submenus (the last holds 120 to 127 only), named and
    labelled in the host's octave numbering: with middle C called "C3" the
    submenus run "-2", "-1", "0", "+1" ... "+8" and note 0 reads "-C2".
*/
namespace ChordNoteItems
{
    constexpr int noNoteItemId = 1;
    constexpr int numOctaveMenus = 11;

    constexpr int itemIdForNote (int note) noexcept   { return note + 2; }

    /** A submenu's name: the octave number, "+" in front above 0. */
    juce::String octaveMenuName (int octaveNumber);

    /** Adds the whole list to an empty chord-note menu. */
    void fill (juce::ComboBox& menu);
}
