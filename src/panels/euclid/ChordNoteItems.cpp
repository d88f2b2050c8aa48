/*
 * Fills a combo box's root menu with a no-note entry and one submenu per octave, taking note names
 * and the octave shift from the shared name table.
 */
#include "panels/euclid/ChordNoteItems.h"

#include "engine/NoteNameTable.h"

namespace ChordNoteItems
{
juce::String octaveMenuName (int octaveNumber)
{
    return (octaveNumber > 0 ? "+" : "") + juce::String (octaveNumber);
}

void fill (juce::ComboBox& menu)
{
    const juce::SharedResourcePointer<NoteNameTable> noteNames;
    auto& items = *menu.getRootMenu();

    items.addItem (noNoteItemId, "-");

    for (int octave = 0; octave < numOctaveMenus; ++octave)
    {
        juce::PopupMenu octaveMenu;

        // Octave 5 covers notes 60 to 71 with ids 62 to 73; the jmin ends octave 10 at note 127
        // instead of 131.
        for (auto note = octave * 12; note < juce::jmin (octave * 12 + 12, NoteNameTable::numNotes); ++note)
            octaveMenu.addItem (itemIdForNote (note), noteNames->getName (note));

        items.addSubMenu (octaveMenuName (octave + noteNames->getOctaveOffset()), octaveMenu);
    }
}
} // namespace ChordNoteItems
