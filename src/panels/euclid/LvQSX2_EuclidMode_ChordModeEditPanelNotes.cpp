// The chord edit window's operations on its five note slots, the notes it
// takes over from a MIDI keyboard, and its ".chord" presets.

#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"

#include "model/Qsx2EuclidModeData.h"

#include <algorithm>

namespace
{
    // Item index 0 is the no-note entry, so the highest index, 128, stands for MIDI note 127.
    constexpr int maxSlotValue = 128;

    // Empty slots sort after every note.
    constexpr int emptyForSorting = 500;

    // Slots count from 0 and attribute names from 1: slot 0 is stored as chordnote1, slot 4 as
    // chordnote5. Saving and loading both build the name here, so they cannot drift apart.
    juce::String slotAttribute (int slot)   { return "chordnote" + juce::String (slot + 1); }
}

const std::array<LvQSX2_EuclidMode_ChordModeEditPanel::ChordType, LvQSX2_EuclidMode_ChordModeEditPanel::numChordTypes>&
LvQSX2_EuclidMode_ChordModeEditPanel::getChordTypes()
{
    // Built once, on the first call. generateChord uses the type menu's item index directly as an
    // index into this table, so the order here has to match that menu. No entry has more than five
    // intervals, so each chord fits the slots.
    static const std::array<ChordType, numChordTypes> types {{
        { "Major", { 0, 4, 7 } },
        { "Major 6th", { 0, 4, 7, 9 } },
        { "Major 7th", { 0, 4, 7, 11 } },
        { "Major 9th", { 0, 4, 7, 11, 14 } },
        { "Minor", { 0, 3, 7 } },
        { "Minor 6th", { 0, 3, 7, 9 } },
        { "Minor 7th", { 0, 3, 7, 10 } },
        { "Minor 9th", { 0, 3, 7, 10, 14 } },
        { "7th", { 0, 4, 7, 10 } },
        { "9th", { 0, 4, 7, 10, 14 } },
        { "7-5", { 0, 4, 6, 10 } },
        { "Diminished", { 0, 3, 6 } },
        { "Diminished 7th", { 0, 3, 6, 9 } },
        { "Argumented", { 0, 4, 8 } },
        { "Dominant 7th", { 0, 4, 7, 10 } },
    }};

    return types;
}

//==============================================================================
int LvQSX2_EuclidMode_ChordModeEditPanel::readSlot (int slot) const
{
    return noteMenus[(size_t) slot].getSelectedItemIndex();
}

void LvQSX2_EuclidMode_ChordModeEditPanel::writeSlot (int slot, int value, juce::NotificationType notification)
{
    auto& menu = noteMenus[(size_t) slot];

    // An index the menu lacks has id 0, which selects nothing.
    menu.setSelectedId (juce::isPositiveAndNotGreaterThan (value, maxSlotValue) ? menu.getItemId (value) : 0,
                        notification);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::clearNotes()
{
    // Index 0 is itself a menu item, so a cleared slot still has a selection and reads back as 0,
    // not -1.
    for (int k = 0; k < numSlots; ++k)
        writeSlot (k, 0, juce::sendNotification);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::initialiseUnit()
{
    clearNotes();
}

void LvQSX2_EuclidMode_ChordModeEditPanel::sortNotes()
{
    std::array<int, numSlots> values {};

    for (int k = 0; k < numSlots; ++k)
    {
        // Slot values 61, 0, 56, 0, 0 become 61, 500, 56, 500, 500, sort to 56, 61, 500, 500, 500
        // and are written back as 56, 61, 0, 0, 0.
        const auto v = readSlot (k);
        values[(size_t) k] = v == 0 ? emptyForSorting : v;
    }

    std::sort (values.begin(), values.end());

    for (int k = 0; k < numSlots; ++k)
        writeSlot (k, values[(size_t) k] == emptyForSorting ? 0 : values[(size_t) k], juce::sendNotification);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::shiftNotes (int amount)
{
    for (int k = 0; k < numSlots; ++k)
    {
        const auto v = readSlot (k);

        // Passes over empty slots (0) and slots without a selection (-1), so a shift never turns
        // either into a note.
        if (v - 1 < 0)
            continue;

        // Notes wrap around the 128-note range instead of stopping at its ends.
        auto n = v - 1 + amount;

        // One correction is enough for the amounts in shiftAmounts: note 5 down 12 gives -7 and
        // becomes 121, note 120 up 12 gives 132 and becomes 4. As 128 is no multiple of 12, a
        // wrapped octave shift also changes the note's name.
        if (n < 0)
            n += 128;
        else if (n > 127)
            n -= 128;

        writeSlot (k, juce::jlimit (0, 127, n) + 1, juce::sendNotification);
    }
}

void LvQSX2_EuclidMode_ChordModeEditPanel::invertRoot()
{
    juce::Array<int> values;

    for (int k = 0; k < numSlots; ++k)
        if (const auto v = readSlot (k); v > 0)
            values.add (v);

    // A single note has nothing to be inverted against, so the slots stay untouched.
    if (values.size() < 2)
        return;

    values.sort();

    // The lowest note goes up an octave only while it stays a MIDI note.
    if (values[0] + 12 >= 128)
        return;

    values.set (0, values[0] + 12);
    // The raised note may now lie above the others. Values 61, 65, 68 become 73, 65, 68 and then
    // 65, 68, 73, which are notes 64, 67 and 72.
    values.sort();

    // The notes are packed from slot 0 on, so all slots are emptied first; otherwise a gap closed
    // by the packing would leave an old note behind.
    for (int k = 0; k < numSlots; ++k)
        writeSlot (k, 0, juce::sendNotificationAsync);

    for (int k = 0; k < values.size(); ++k)
        writeSlot (k, juce::jlimit (1, maxSlotValue, values[k]), juce::sendNotificationAsync);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::generateChord()
{
    const auto root = rootMenu.getSelectedItemIndex();
    const auto octave = octaveMenu.getSelectedItemIndex();
    const auto type = chordTypeMenu.getSelectedItemIndex();

    // The slots are emptied before the type is checked, so without a chord type selected the
    // result is an empty chord.
    clearNotes();

    if (! juce::isPositiveAndBelow (type, numChordTypes))
        return;

    const auto& intervals = getChordTypes()[(size_t) type].intervals;

    for (int k = 0; k < juce::jmin (numSlots, intervals.size()); ++k)
    {
        // With root index 0, octave index 5 and Major this gives notes 60, 64 and 67, stored as
        // 61, 65 and 68. A note above 127 is left out and its slot stays empty.
        const auto note = intervals[k] + 12 * octave + root;

        if (note < 128)
            writeSlot (k, note + 1, juce::sendNotification);
    }
}

void LvQSX2_EuclidMode_ChordModeEditPanel::takeCapturedNotes()
{
    if (euclidData == nullptr)
        return;

    const juce::ScopedLock sl (captureLock);

    juce::Array<int> notes;
    euclidData->takeChordCaptureNotes (notes);
    euclidData->chordCaptureReady = false;

    // An empty capture keeps the chord that is already in the slots.
    if (notes.isEmpty())
        return;

    // The lowest five distinct notes, lowest first.
    notes.sort();

    // After sorting, equal notes are neighbours, so comparing with the last one kept is enough:
    // 67, 60, 64, 60 gives 60, 64, 67.
    juce::Array<int> distinct;

    for (const auto n : notes)
        if (distinct.isEmpty() || distinct.getLast() != n)
            distinct.add (n);

    for (int k = 0; k < numSlots; ++k)
        writeSlot (k, 0, juce::sendNotification);

    for (int k = 0; k < juce::jmin (numSlots, distinct.size()); ++k)
        writeSlot (k, juce::jlimit (1, maxSlotValue, distinct[k] + 1), juce::sendNotificationAsync);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> LvQSX2_EuclidMode_ChordModeEditPanel::createUnitPresetXml (juce::String name)
{
    auto xml = std::make_unique<juce::XmlElement> ("Preset");
    xml->setAttribute ("presetname", name);

    // The item index is stored, not the MIDI note: note 60 is written as 61. loadUnitPreset passes
    // the number straight back to writeSlot.
    for (int k = 0; k < numSlots; ++k)
        xml->setAttribute (slotAttribute (k), juce::String (readSlot (k)));

    presetLabel.setText (name, juce::sendNotification);
    return xml;
}

int LvQSX2_EuclidMode_ChordModeEditPanel::parseSlotValue (const juce::String& text)
{
    // "61abc" gives 61, "-3" gives -3, which selects nothing, and text without leading digits
    // gives 0, the no-note item. A missing attribute therefore loads as an empty slot.
    auto s = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *s == '-';

    if (*s == '-' || *s == '+')
        ++s;

    // Saturates instead of wrapping, so a long number cannot come out as a note.
    juce::int64 value = 0;

    for (; *s >= '0' && *s <= '9'; ++s)
        value = std::min<juce::int64> (value * 10 + (juce::int64) (*s - (juce::juce_wchar) '0'), 1000000);

    return (int) (negative ? -value : value);
}

void LvQSX2_EuclidMode_ChordModeEditPanel::loadUnitPreset (juce::ValueTree preset)
{
    // Only the five notes count; the tag and the stored name do not.
    for (int k = 0; k < numSlots; ++k)
        writeSlot (k, parseSlotValue (preset.getProperty (slotAttribute (k)).toString()), juce::sendNotification);

    presetButton.setState (juce::Button::buttonNormal);
}
