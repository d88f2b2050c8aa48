/*
 * Checks how the key mapper turns MIDI notes into commands, from the names and menu entries of the
 * commands to what an assignment leaves behind. A command id is the common thread: it is stored
 * per note under "key" or "ekey" plus the note number, shown as the text of the note's button, and
 * offered in a menu as an item id one higher. Most tests open the editor through the fixture and
 * compare the stored tree with the buttons. Settings are stored before the editor opens, so that
 * the mapper finds them when it is built. The layout test needs no editor and sizes a mapper of
 * its own.
 */
#include "panels/midi/NoteMapFixture.h"

#include <map>
#include <set>

namespace
{
/** Every leaf of a menu as its path of item texts ("Chainer8/Snapshot/8") to its id. */
void collectItems (const juce::PopupMenu& menu, const juce::String& prefix, std::map<juce::String, int>& items)
{
    // A submenu adds only its text to the path and is then walked itself, so the map ends up with
    // leaves alone. Two leaves with the same path would share one entry, the later id replacing
    // the earlier.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        // A separator has no choice behind it; without this it would be recorded as a leaf and
        // upset the counts below.
        if (item.isSeparator)
            continue;

        const auto path = prefix + item.text;

        if (item.subMenu != nullptr)
            collectItems (*item.subMenu, path + "/", items);
        else
            items[path] = item.itemID;
    }
}
} // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class KeyMapper : public NoteMapFixture
{
};

TEST_F (KeyMapper, CommandNamesFollowTheEnginesIds)
{
    openEditor();
    auto& m = mapper();

    struct Case { int id; const char* name; };
    // A track takes ten ids, eight snapshots, then mute and solo: Track3 Snap3 is 2 * 10 + 3 = 23.
    // From 89 a chainer takes eight, so Chainer8 Snap8 is 89 + 7 * 8 + 7 = 152. From 153 a
    // Euclidean track takes two, so EuclidTrk8 Solo is 153 + 7 * 2 + 1 = 168. Ids outside 0 to 176
    // give an empty name, not the dashes of command 0.
    const Case cases[] = {
        { 0, "--------" },           { 1, "Track1 Snap1" },       { 9, "Track1 Mute" },
        { 10, "Track1 Solo" },       { 23, "Track3 Snap3" },      { 80, "Track8 Solo" },
        { 81, "TrackAll Snap1" },    { 89, "Chainer1 Snap1" },    { 152, "Chainer8 Snap8" },
        { 153, "EuclidTrk1 Mute" },  { 154, "EuclidTrk1 Solo" },  { 168, "EuclidTrk8 Solo" },
        { 169, "ChainerAll Snap1" }, { 176, "ChainerAll Snap8" }, { 177, "" }, { -1, "" }, { 999, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (m.getCommandName (c.id), juce::String (c.name)) << c.id;

    // A set drops duplicates, so its size reaches numCommands only if no two ids share a name. An
    // empty name would mean that an id within the range has no command.
    std::set<juce::String> names;

    for (int id = 0; id < LvKeyMapper::numCommands; ++id)
        names.insert (m.getCommandName (id));

    EXPECT_EQ (names.size(), (size_t) LvKeyMapper::numCommands);
    EXPECT_EQ (names.count (""), 0u);
}

TEST_F (KeyMapper, MenuItemsCarryTheirCommandIdPlusOne)
{
    openEditor();
    auto& m = mapper();

    std::map<juce::String, int> grid, euclid;
    collectItems (m.createCommandMenu (false), {}, grid);
    collectItems (m.createCommandMenu (true), {}, euclid);

    // A JUCE menu returns 0 when it is dismissed, so no item can use that id and "None", command
    // 0, becomes item 1. Likewise Chainer All/Snapshot/8 is command 176 and item 177.
    struct Case { const std::map<juce::String, int>* menu; const char* path; int itemId; };
    const Case cases[] = {
        { &grid, "None", 1 },                        { &grid, "Track1/Snapshot/1", 2 },
        { &grid, "Track3/Snapshot/3", 24 },          { &grid, "Track1/Mute", 10 },
        { &grid, "Track8/Solo", 81 },                { &grid, "Track All/Snapshot/1", 82 },
        { &grid, "Chainer1/Snapshot/1", 90 },        { &grid, "Chainer8/Snapshot/8", 153 },
        { &grid, "Chainer All/Snapshot/8", 177 },    { &euclid, "None", 1 },
        { &euclid, "Track1/Mute", 154 },             { &euclid, "Track8/Solo", 169 },
    };

    for (const auto& c : cases)
    {
        const auto found = c.menu->find (c.path);
        // The assertion has to stop the test on a missing path, since the next line dereferences
        // the iterator.
        ASSERT_NE (found, c.menu->end()) << c.path;
        EXPECT_EQ (found->second, c.itemId) << c.path;
    }

    // Each map offers exactly the commands its engine acts on, each once.
    std::set<int> gridIds, euclidIds;

    // Taking one off the item id gives back the command id.
    for (const auto& [path, id] : grid)
        gridIds.insert (id - 1);

    for (const auto& [path, id] : euclid)
        euclidIds.insert (id - 1);

    // The map counts paths and the set counts ids, so equal sizes mean that no command is offered
    // under two paths.
    EXPECT_EQ (grid.size(), gridIds.size());
    // None, 8 * 10 for the tracks, 8 for all tracks, 8 * 8 for the chainers and 8 for all chainers
    // make 161.
    EXPECT_EQ (gridIds.size(), 161u);
    EXPECT_EQ (*gridIds.begin(), 0);
    // The grid ids have a gap: they run up to 152, leave out the Euclidean 153 to 168 and go on
    // from 169 to 176.
    EXPECT_EQ (gridIds.count (152), 1u);
    EXPECT_EQ (gridIds.count (153), 0u);
    EXPECT_EQ (gridIds.count (169), 1u);
    EXPECT_EQ (*gridIds.rbegin(), 176);

    // None plus mute and solo for eight tracks. Seventeen paths for seventeen ids again rule out a
    // duplicate.
    EXPECT_EQ (euclid.size(), 17u);
    EXPECT_EQ (euclidIds, (std::set<int> { 0, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168 }));
}

TEST_F (KeyMapper, MenuResultsGoIntoTheMapOfTheirMenu)
{
    auto& m = openMapWindow();
    // Fetched once: later reads through this tree see the assignments made in between.
    auto tree = keymap();

    // A dismissed menu changes nothing; the note stays the one clicked.
    m.showCommandMenu (m.getNoteButton (false, 40));
    EXPECT_EQ (m.getCurrentNote(), 40);
    // The menu is closed and its messages delivered before a result is passed in by hand, so that
    // its own dismissal cannot arrive in the middle of the cases.
    editor->getPopupKeeper().closeAll();
    MessagePump::drain();
    m.assignCommand (0, false);
    EXPECT_EQ (treeValue (tree, "key40"), 0);
    EXPECT_EQ (m.getNoteButton (false, 40).getButtonText(), juce::String ("--------"));

    struct Case { int result; bool euclidean; int key40; int ekey40; const char* gridText; const char* euclidText; };
    // The rows build on each other and must stay in this order. Result 153 stores 152 in the grid
    // map, 169 stores 168 in the Euclidean map and leaves the grid alone, 1 is "None" and clears
    // the Euclidean entry, and -1 changes neither.
    const Case cases[] = {
        { 153, false, 152, 0, "Chainer8 Snap8", "--------" },
        { 169, true, 152, 168, "Chainer8 Snap8", "EuclidTrk8 Solo" },
        { 1, true, 152, 0, "Chainer8 Snap8", "--------" },
        { -1, false, 152, 0, "Chainer8 Snap8", "--------" },
    };

    for (const auto& c : cases)
    {
        m.assignCommand (c.result, c.euclidean);
        EXPECT_EQ (treeValue (tree, "key40"), c.key40) << c.result;
        EXPECT_EQ (treeValue (tree, "ekey40"), c.ekey40) << c.result;
        EXPECT_EQ (m.getNoteButton (false, 40).getButtonText(), juce::String (c.gridText)) << c.result;
        EXPECT_EQ (m.getNoteButton (true, 40).getButtonText(), juce::String (c.euclidText)) << c.result;
    }

    // The processor's copy follows at once.
    EXPECT_EQ ((int) processor->keyMapData.key[40], 152);
    EXPECT_EQ ((int) processor->keyMapData.ekey[40], 0);
}

TEST_F (KeyMapper, ClearAllClearsOnlyTheShownMap)
{
    storeSetting ("key3", 5);
    storeSetting ("ekey3", 160);
    storeSetting ("ekey127", 153);
    auto& m = openMapWindow();
    auto tree = keymap();

    // 160 is 153 + 3 * 2 + 1, hence track 4 solo. The assertion makes sure there is something to
    // clear.
    ASSERT_EQ (m.getNoteButton (true, 3).getButtonText(), juce::String ("EuclidTrk4 Solo"));
    // clearAll takes no map as argument; the mode button decides which one it empties, and on
    // means Euclidean.
    m.getModeButton().setToggleState (true, juce::sendNotification);
    m.clearAll();

    for (int n = 0; n < LvKeyMapper::numNotes; ++n)
    {
        EXPECT_EQ (treeValue (tree, "ekey" + juce::String (n)), 0) << n;
        EXPECT_EQ (m.getNoteButton (true, n).getButtonText(), juce::String ("--------")) << n;
    }

    // The same note has an entry in both maps, so a clear that reached too far would show here.
    EXPECT_EQ (treeValue (tree, "key3"), 5);
    EXPECT_EQ (m.getNoteButton (false, 3).getButtonText(), juce::String ("Track1 Snap5"));
}

TEST_F (KeyMapper, ButtonsShowTheStoredMapsAndOneModeAtATime)
{
    storeSetting ("key5", 12);
    // 999 is no command, so its button stays blank, while note 8, which has nothing stored, shows
    // the dashes of command 0.
    storeSetting ("key7", 999);
    storeSetting ("ekey0", 168);
    openEditor();
    auto& m = mapper();

    EXPECT_EQ (m.getNoteButton (false, 5).getButtonText(), juce::String ("Track2 Snap2"));
    EXPECT_EQ (m.getNoteButton (false, 7).getButtonText(), juce::String());
    EXPECT_EQ (m.getNoteButton (false, 8).getButtonText(), juce::String ("--------"));
    EXPECT_EQ (m.getNoteButton (true, 0).getButtonText(), juce::String ("EuclidTrk8 Solo"));

    // Both maps have a button for every note, and a note's two buttons share one place. The hidden
    // one must be disabled as well as invisible.
    for (const auto euclidean : { true, false })
    {
        m.getModeButton().setToggleState (euclidean, juce::sendNotification);

        for (int n = 0; n < LvKeyMapper::numNotes; ++n)
        {
            EXPECT_EQ (m.getNoteButton (euclidean, n).isVisible(), true);
            EXPECT_EQ (m.getNoteButton (euclidean, n).isEnabled(), true);
            EXPECT_EQ (m.getNoteButton (! euclidean, n).isVisible(), false);
            EXPECT_EQ (m.getNoteButton (! euclidean, n).isEnabled(), false);
        }
    }

    const auto& button = m.getNoteButton (true, 17);
    EXPECT_EQ (button.getName(), juce::String ("17"));
    EXPECT_EQ (button.getComponentID(), juce::String ("assign"));
    EXPECT_EQ (m.getModeButton().getTooltip(), juce::String ("Selects the keymap for grid/euclidean sequencer"));
}

TEST_F (KeyMapper, LayoutOfAFullSizeAndOfAFlatMapper)
{
    // Built on an empty tree without editor or processor, so the sizes set here are the only
    // influence on the layout.
    LvKeyMapper m { juce::ValueTree ("keymap") };

    // The size the mapper has in the default window of a 1260 × 785 editor.
    m.setSize (846, 694);
    // Notes climb from the bottom in columns of 36 rows, each 17 px high. Note 0 is at 6 + 611 -
    // 17 = 600, and note 108 = 3 * 36 starts the fourth column at the same height. Note 127 lies
    // 19 rows above that, at 600 - 19 * 17 = 277.
    EXPECT_EQ (m.getNoteButton (false, 0).getBounds(), juce::Rectangle<int> (83, 600, 121, 17));
    EXPECT_EQ (m.getNoteButton (false, 127).getBounds(), juce::Rectangle<int> (716, 277, 121, 17));
    EXPECT_EQ (m.getNoteButton (true, 127).getBounds(), juce::Rectangle<int> (716, 277, 121, 17));
    EXPECT_EQ (m.getNoteButton (false, 108).getBounds(), juce::Rectangle<int> (716, 600, 121, 17));
    EXPECT_EQ (m.getNoteButton (false, 35).getBounds().getY(), 6 + 611 - 36 * 17);
    // The last keyboard is shorter but ends level with the first: 267 + 350 and 6 + 611 are both
    // 617.
    EXPECT_EQ (m.getKeyboard (3).getBounds(), juce::Rectangle<int> (639, 267, 73, 350));
    EXPECT_EQ (m.getKeyboard (0).getBounds(), juce::Rectangle<int> (6, 6, 73, 611));

    // Rows 20 to 35 of the last column hold no button.
    for (int row = 3 * 36 + 20; row < LvKeyMapper::numRows; ++row)
        for (int n = 0; n < LvKeyMapper::numNotes; ++n)
            EXPECT_NE (m.getNoteButton (false, n).getBounds(), m.getNoteRow (row)) << n << " on row " << row;

    // Bottom row, centred below the columns.
    EXPECT_EQ (m.getModeButton().getBounds(), juce::Rectangle<int> (25, 647, 79, 23));
    EXPECT_EQ (m.getSaveButton().getBounds(), juce::Rectangle<int> (183, 647, 95, 23));
    EXPECT_EQ (m.getLoadButton().getBounds(), juce::Rectangle<int> (297, 647, 95, 23));
    EXPECT_EQ (m.getClearAllButton().getBounds(), juce::Rectangle<int> (476, 647, 95, 23));
    EXPECT_EQ (m.getCloseButton().getBounds(), juce::Rectangle<int> (726, 647, 95, 23));
    EXPECT_EQ (m.getCornerResizer().getBounds(), juce::Rectangle<int> (833, 681, 13, 13));

    // 20 px high: no note area at all, the bottom row fills the strip.
    m.setSize (400, 20);

    for (int n = 0; n < LvKeyMapper::numNotes; ++n)
        EXPECT_EQ (m.getNoteButton (false, n).getHeight(), 0) << n;

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (m.getKeyboard (i).getHeight(), 0) << i;

    for (auto* button : { &m.getModeButton(), &m.getSaveButton(), &m.getLoadButton(), &m.getClearAllButton(), &m.getCloseButton() })
    {
        EXPECT_EQ (button->getY(), 0) << button->getButtonText();
        EXPECT_EQ (button->getHeight(), 18) << button->getButtonText();
    }
}
