/*
 * Checks the note menu that ChordNoteItems::fill builds: "-" first, then one item for each of the
 * 128 MIDI notes, grouped in submenus by octave. Octave names depend on the host, so the first
 * test sets a host, builds a processor and only then fills a menu, once per host. The next two use
 * the fixture's own setup to check how the notes are split up and which index shows which name.
 * The last covers the virtual cancelKeyInput of the panel base class.
 */
#include "panels/euclid/ChordModePanelBase.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/midi/KeyboardMenu.h"
#include "panels/midi/KeyboardMenu_OctButton.h"

#include "support/EditorFixture.h"

namespace
{
using Host = juce::PluginHostType;

/** The submenu names of a filled menu, in order. */
juce::StringArray octaveMenuNames (juce::ComboBox& menu)
{
    juce::StringArray names;

    // The iterator stays on the top level, so the notes inside the octaves are not visited; "-"
    // has no submenu and is skipped.
    for (juce::PopupMenu::MenuItemIterator it (*menu.getRootMenu(), false); it.next();)
        if (it.getItem().subMenu != nullptr)
            names.add (it.getItem().text);

    return names;
}
}

// The host decides the octave numbering; the processor holds the one shared
// name table, made with the host it was built in.
using ChordNoteItemsTest = EditorFixture;

TEST_F (ChordNoteItemsTest, ItemsSubmenusAndOctaveButtonsFollowTheHostsNumbering)
{
    struct Case
    {
        Host::HostType host;
        const char* firstOctave;
        const char* lastOctave;
        const char* note60;
        const char* note0;
    };

    // Note 60 lies five octaves above note 0, so a first octave of -2 gives C3, -1 gives C4 and 0
    // gives C5.
    const Case cases[] {
        { Host::UnknownHost, "-2", "+8", "C3", "-C2" },
        { Host::Reaper, "-1", "+9", "C4", "-C1" },
        { Host::AvidProTools, "-1", "+9", "C4", "-C1" },
        { Host::FruityLoops, "0", "+10", "C5", "C0" },
    };

    for (const auto& c : cases)
    {
        // The order matters: a processor built before the override would hold names for the
        // previous host.
        HostTypeQuery::overrideForTesting (c.host);
        makeProcessor();
        SCOPED_TRACE (c.note60);

        KeyboardMenu menu;
        ChordNoteItems::fill (menu);

        ASSERT_EQ (menu.getNumItems(), 129);
        EXPECT_EQ (menu.getItemText (0), juce::String ("-"));
        EXPECT_EQ (menu.getItemId (0), 1);
        EXPECT_EQ (menu.getItemText (1), juce::String (c.note0));
        // Index 0 is "-", so note n sits at index n + 1 with ID n + 2: note 60 has index 61 and ID
        // 62.
        EXPECT_EQ (menu.getItemText (61), juce::String (c.note60));
        EXPECT_EQ (menu.getItemId (61), 62);
        EXPECT_EQ (menu.getItemId (128), 129);

        const auto names = octaveMenuNames (menu);
        ASSERT_EQ (names.size(), 11);
        EXPECT_EQ (names[0], juce::String (c.firstOctave));
        EXPECT_EQ (names[10], juce::String (c.lastOctave));

        KeyboardMenu_OctButton stepper;
        const auto base = juce::String (c.firstOctave).getIntValue();

        // The buttons show plain numbers without the submenus' plus sign: "8", not "+8".
        for (int i = 0; i < KeyboardMenu_OctButton::numOctaves; ++i)
            EXPECT_EQ (stepper.getOctaveButton (i).getButtonText(), juce::String (base + i)) << i;

        // Gives up the name table, so that the next host gets a new one.
        processor.reset();
    }
}

TEST_F (ChordNoteItemsTest, OctavesHoldTwelveNotesAndTheLastEight)
{
    KeyboardMenu menu;
    ChordNoteItems::fill (menu);

    juce::StringArray names;

    for (juce::PopupMenu::MenuItemIterator it (*menu.getRootMenu(), false); it.next();)
    {
        if (auto* octave = it.getItem().subMenu.get())
        {
            // names.size() is the number of octaves already passed: ten of 12 notes make 120,
            // which leaves 8 for the last.
            EXPECT_EQ (octave->getNumItems(), names.size() < 10 ? 12 : 8) << it.getItem().text;
            names.add (it.getItem().text);
        }
    }

    EXPECT_EQ (names.joinIntoString (" "), juce::String ("-2 -1 0 +1 +2 +3 +4 +5 +6 +7 +8"));
}

TEST_F (ChordNoteItemsTest, AFilledMenuShowsTheParameterEncoding)
{
    KeyboardMenu menu;
    ChordNoteItems::fill (menu);

    // Index 14 is note 13, the C# of the second octave, -1; the minus sign goes before the letter.
    const std::pair<int, const char*> cases[] { { 0, "-" }, { 61, "C3" }, { 1, "-C2" }, { 14, "-C#1" }, { 25, "C0" }, { 128, "G8" } };

    for (const auto& [index, text] : cases)
    {
        menu.setSelectedItemIndex (index, juce::dontSendNotification);
        EXPECT_EQ (menu.getText(), juce::String (text)) << index;
    }
}

TEST (ChordModePanelBase, CancelKeyInputDoesNothingInTheBase)
{
    struct Panel : public ChordModePanelBase
    {
        void cancelKeyInput() override { ++cancels; }
        int cancels = 0;
    };

    ChordModePanelBase base;
    base.cancelKeyInput();

    Panel panel;
    // Called through the base reference, so the count rises only if the call is dispatched
    // virtually.
    static_cast<ChordModePanelBase&> (panel).cancelKeyInput();
    EXPECT_EQ (panel.cancels, 1);
}
