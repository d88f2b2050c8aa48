/*
 * Checks a scale panel with twelve piano keys, a root menu and presets kept as files. The tree
 * holds one flag per interval above the root; the model turns flags and root into a note map, and
 * the keys are drawn from that map, so a test rebuilds the map before it refreshes the keys.
 * Presets are scanned from a folder, matched to the flags by their content, and loaded as one
 * undoable step. The later tests feed the scan and the loader with odd, huge and damaged files.
 */
#include "panels/euclid/ScaleType3Panel.h"
#include "panels/euclid/ScaleUnitFixture.h"
#include "support/Fixtures.h"
#include "support/TextMutator.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class ScaleType3PanelTest : public ScaleUnitFixture
{
protected:
    void TearDown() override
    {
        // The panels refer to the parameters, the undo manager and the model, so they go before
        // the base takes those down.
        panels.clear();
        ScaleUnitFixture::TearDown();
    }

    /** A new unit in the editor at 300 × 120, bound to its parameters. */
    ScaleType3Panel& makePanel()
    {
        // Panels are kept in a list, so a test can make a second one with no preset chosen while
        // the first is still alive.
        panels.push_back (std::make_unique<ScaleType3Panel> (context().parameters, &context().undoManager,
                                                             context().getMainTree(), scaleTree(), &scaleModel()));
        auto& p = inEditor (*panels.back(), { 100, 100, 300, 120 });
        p.attachParameters (context().parameters);
        return p;
    }

    ScaleType3Panel& panel()
    {
        // Gives the panel made last, or makes the first one, so a test that calls makePanel goes
        // on working with its newest panel.
        return panels.empty() ? makePanel() : *panels.back();
    }

    /** What the rebuild timers lead to, at once. */
    void rebuildAndRefresh()
    {
        // The map comes first: the keys are lit from it, so refreshing them before the rebuild
        // would show the old scale.
        scaleModel().rebuildNoteMap();
        panel().refreshKeys();
    }

    std::set<int> litKeys()
    {
        std::set<int> lit;

        for (int p = 0; p < 12; ++p)
            if (panel().getKey (p).getToggleState())
                lit.insert (p);

        return lit;
    }

    std::vector<std::unique_ptr<ScaleType3Panel>> panels;
};
} // namespace

//==============================================================================
TEST_F (ScaleType3PanelTest, KeysShowTheScaleAboveTheRootAndTheRootKeyIsLocked)
{
    setFlags (major);
    automate ("scale_root", 2.0f);
    rebuildAndRefresh();
    // Major is 0, 2, 4, 5, 7, 9, 11 above the root. With root 2 the last interval gives 13, which
    // wraps round to key 1.
    EXPECT_EQ (litKeys(), (std::set<int> { 2, 4, 6, 7, 9, 11, 1 })) << "D major";

    // The root is part of any scale shown here, so its key cannot be switched off, and it has its
    // own grey colour.
    EXPECT_FALSE (panel().getKey (2).isEnabled());
    EXPECT_EQ (panel().getKey (2).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd0d0d0));

    // Key 0 is not in D major, yet it has the same on colour as the lit keys: the colour depends
    // on being the root or not, the toggle state on the scale.
    for (int p : { 0, 4, 11 })
    {
        EXPECT_TRUE (panel().getKey (p).isEnabled()) << p;
        EXPECT_EQ (panel().getKey (p).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4ca44)) << p;
    }

    automate ("scale_root", 4.0f);
    rebuildAndRefresh();
    EXPECT_EQ (litKeys(), (std::set<int> { 4, 6, 8, 9, 11, 1, 3 })) << "E major: every key two up";
    EXPECT_EQ (flagsInTree(), major) << "the root leaves the flags alone";
    EXPECT_TRUE (panel().getKey (2).isEnabled());
    EXPECT_FALSE (panel().getKey (4).isEnabled());
}

TEST_F (ScaleType3PanelTest, AKeyClickTogglesTheFlagOfItsIntervalAboveTheRoot)
{
    struct Case
    {
        int root;
        const char* flag;
    };

    // The same E key stands for different flags: above root C it is interval 4, the third white
    // key, and above root D it is interval 2, the second white key.
    for (const auto& c : { Case { 0, "scale_type1_wkey3" }, Case { 2, "scale_type1_wkey2" } })
    {
        SCOPED_TRACE (c.root);
        setFlags ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
        automate ("scale_root", (float) c.root);
        rebuildAndRefresh();

        auto& e = panel().getKey (4);
        // keyClicked gets no argument and works from the state of the keys, so the key has to be
        // switched off first, silently, as a real click would have left it.
        e.setToggleState (false, juce::dontSendNotification);
        panel().keyClicked();

        for (int i = 0; i < 12; ++i)
            EXPECT_EQ ((int) scaleTree()[flagName (i)], flagName (i) == c.flag ? 0 : 1) << flagName (i);
    }

    // The model rebuilds and the key stays off once the panel redraws.
    ASSERT_TRUE (MessagePump::until ([this] { return scaleModel().noteMap[2].load() != 2; }));
    // Refreshing draws the keys from the map again. If the flag had not reached the model, the key
    // would light up once more here.
    panel().refreshKeys();
    EXPECT_FALSE (panel().getKey (4).getToggleState());
}

TEST_F (ScaleType3PanelTest, NoFlagShowsCustomScaleAndEveryKeyOn)
{
    setFlags ({});
    rebuildAndRefresh();
    EXPECT_EQ (panel().getPresetButton().getButtonText(), "Custom Scale");
    // A scale without any flag counts as unrestricted, so all twelve keys light up instead of
    // none.
    EXPECT_EQ (litKeys().size(), 12u);
}

TEST_F (ScaleType3PanelTest, LayoutAt300By120)
{
    auto& p = panel();
    const auto keys = p.getKeyArea();
    EXPECT_NEAR (keys.getX(), 24.95f, 0.01f);
    EXPECT_NEAR (keys.getY(), 6.33f, 0.01f);
    EXPECT_NEAR (keys.getWidth(), 258.15f, 0.01f);
    EXPECT_NEAR (keys.getHeight(), 59.65f, 0.01f);

    // The lower two rows span the same width, 38 to 262, and both break at 206: 51 + 117 = 168 in
    // the upper row matches the preset button, and 56 is the two arrows of 28.
    EXPECT_EQ (p.getRootMenu().getBounds(), juce::Rectangle<int> (38, 77, 51, 18));
    EXPECT_EQ (p.getRootShiftButton().getBounds(), juce::Rectangle<int> (89, 77, 117, 18));
    EXPECT_EQ (p.getUnitMenuButton().getBounds(), juce::Rectangle<int> (206, 77, 56, 18));
    EXPECT_EQ (p.getPresetButton().getBounds(), juce::Rectangle<int> (38, 98, 168, 18));
    EXPECT_EQ (p.getPrevButton().getBounds(), juce::Rectangle<int> (206, 98, 28, 18));
    EXPECT_EQ (p.getNextButton().getBounds(), juce::Rectangle<int> (234, 98, 28, 18));

    // White keys in the lower half, black keys in the upper part, none overlapping.
    EXPECT_GT (p.getKey (0).getY(), p.getKey (1).getBottom());
    EXPECT_LT (p.getKey (0).getRight(), p.getKey (2).getX());
    EXPECT_GT (p.getKey (1).getX(), p.getKey (0).getX());
    EXPECT_LT (p.getKey (1).getX(), p.getKey (2).getX());
}

//==============================================================================
TEST_F (ScaleType3PanelTest, AmongEqualPresetsTheChosenOneStaysUntilAFreshScan)
{
    // The first two presets hold the same flags, so the flags alone cannot tell which was chosen.
    // The panel must remember its own choice through a refresh.
    writeType1Preset ("A Major", major);
    writeType1Preset ("B Ionian", major);
    writeType1Preset ("C Dorian", dorian);

    auto& p = panel();
    p.scanPresets();
    p.selectPreset (1);
    rebuildAndRefresh();
    EXPECT_EQ (p.getPresetButton().getButtonText(), "B Ionian");
    EXPECT_EQ (scaleTree()["scale_type1_presetname"].toString(), "B Ionian");
    EXPECT_EQ (flagsInTree(), major);

    // A new panel has no choice to remember and takes the first match in the list. It does so
    // although the tree still holds the name B Ionian.
    auto& fresh = makePanel();
    fresh.scanPresets();
    fresh.showMatchingPresetName();
    EXPECT_EQ (fresh.getPresetButton().getButtonText(), "A Major");
}

TEST_F (ScaleType3PanelTest, CyclingFromTheFirstPresetWrapsBothWays)
{
    writeType1Preset ("1 Major", major);
    writeType1Preset ("2 Dorian", dorian);
    writeType1Preset ("3 Pentatonic", minorPentatonic);

    auto& forward = makePanel();
    forward.scanPresets();
    // Nothing was selected before, so the panel starts from index 0 and the first step goes to 1.
    // Two more steps go through 2 and back to 0.
    forward.cyclePreset (true);
    EXPECT_EQ (flagsInTree(), dorian);
    EXPECT_EQ (forward.getCurrentPresetIndex(), 1);

    forward.cyclePreset (true);
    forward.cyclePreset (true);
    EXPECT_EQ (flagsInTree(), major) << "after the last, the first";

    // A new panel starts at index 0 again, so a single step back must land on the last preset,
    // index 2.
    auto& backward = makePanel();
    backward.scanPresets();
    backward.cyclePreset (false);
    EXPECT_EQ (flagsInTree(), minorPentatonic);
}

TEST_F (ScaleType3PanelTest, WithoutPresetsTheNameIsCustomScaleAndCyclingChangesNothing)
{
    // The empty folder has its turn first, because the second round deletes the folder.
    for (const auto missing : { false, true })
    {
        SCOPED_TRACE (missing ? "missing folder" : "empty folder");

        if (missing)
            presets().deleteRecursively();

        setFlags (major);
        auto& p = makePanel();
        p.rescanAndShowPresets();
        EXPECT_EQ (p.getPresetButton().getButtonText(), "Custom Scale");
        EXPECT_TRUE (p.getPresetNames().isEmpty());

        // With no presets there is no index to wrap to. Both directions must leave the flags as
        // they are.
        p.cyclePreset (true);
        p.cyclePreset (false);
        EXPECT_EQ (flagsInTree(), major);
    }
}

TEST_F (ScaleType3PanelTest, SavingDorianWritesItsFileAndLoadingAppliesOnlyTheFlagsUndoably)
{
    setFlags (dorian);
    automate ("scale_root", 2.0f);
    automate ("scale_rootshft", 1.0f);
    auto& p = panel();
    // The chosen file has no extension; saving adds .scaletype1, which is why the file is looked
    // for under that name.
    p.saveToChosenFile (presets().getChildFile ("Dorian"));

    const auto file = presets().getChildFile ("Dorian.scaletype1");
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // Taking out all the CR LF pairs leaves a line feed only where a line ended without its CR.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");

    juce::StringArray expectedNames { "sc_presetname", "root", "rootshift" };

    for (int n = 1; n <= 7; ++n)
        expectedNames.add ("scale_type1_wkey" + juce::String (n));

    for (int n = 1; n <= 5; ++n)
        expectedNames.add ("scale_type1_bkey" + juce::String (n));

    juce::StringArray names;

    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));

    // The order of the attributes is checked as well as their names: name, root and root shift,
    // then seven white and five black keys.
    EXPECT_EQ (names, expectedNames);
    EXPECT_EQ (xml->getStringAttribute ("sc_presetname"), "Dorian");
    EXPECT_EQ (xml->getIntAttribute ("root"), 2);
    EXPECT_EQ (xml->getIntAttribute ("rootshift"), 1);
    EXPECT_EQ (xml->getIntAttribute ("scale_type1_bkey2"), 1) << "interval 3";
    EXPECT_EQ (xml->getIntAttribute ("scale_type1_wkey3"), 0) << "interval 4";

    // Loading: only the flags and the name, as one undoable step.
    setFlags (major);
    scaleTree().setProperty ("scale_type1_presetname", "Before", nullptr);
    // The root and its shift now differ from the 2 and 1 in the file, so a load that also took
    // those over would show below.
    automate ("scale_root", 5.0f);
    automate ("scale_rootshft", 0.0f);
    scaleModel().rebuildNoteMap();

    loadThroughMenu (panel(), file);
    EXPECT_EQ (flagsInTree(), dorian);
    EXPECT_EQ (scaleTree()["scale_type1_presetname"].toString(), "Dorian");
    EXPECT_EQ (plainValue ("scale_root"), 5.0f);
    EXPECT_EQ (plainValue ("scale_rootshft"), 0.0f);

    ASSERT_TRUE (context().undoManager.canUndo());
    // One undo has to bring back the flags and the name together, so a load may not split into
    // several undo steps.
    context().undoManager.undo();
    EXPECT_EQ (flagsInTree(), major);
    EXPECT_EQ (scaleTree()["scale_type1_presetname"].toString(), "Before");

    // Nothing else asked for it: the model and the keys follow the undone flags.
    ASSERT_TRUE (MessagePump::until ([this] { return scaleModel().noteMap[3].load() != 3; }))
        << "interval 3 is out of major again";
    // The root was left at 5, so major lies at 5, 7, 9, 10 and, wrapped round, 0, 2, 4. No refresh
    // is called by hand before this check.
    const std::set<int> fMajor { 5, 7, 9, 10, 0, 2, 4 };
    EXPECT_TRUE (MessagePump::until ([&] { return litKeys() == fMajor; }));
}

TEST_F (ScaleType3PanelTest, AFileLackingFlagsLoadsThemAsOne)
{
    const auto file = presets().getChildFile ("Partial.scaletype1");
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset scale_type1_wkey2=\"0\"/>\n");
    // All flags start cleared, so the eleven ones found afterwards must come from the load. The
    // file holds no name either, and the panel takes the one of the file.
    setFlags ({});

    loadThroughMenu (panel(), file);
    EXPECT_EQ (flagsInTree(), (std::set<int> { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (scaleTree()["scale_type1_presetname"].toString(), "Partial");
}

// A flag is 1 (in the scale) or 0 in the tree, whatever number a file holds:
// "4294967297" no longer wraps to 1, and -7 is not kept to be saved back.
TEST_F (ScaleType3PanelTest, FlagsOfOtherNumbersLoadAsOutOfTheScale)
{
    const auto file = presets().getChildFile ("Odd.scaletype1");
    const auto bytes = Fixtures::load ("hostile/unit-flag-out-of-range.scaletype1");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    // Major has the first three white keys set, so finding them at 0 shows that the load cleared
    // them and did not just skip the odd numbers.
    setFlags (major);

    loadThroughMenu (panel(), file);

    for (int i = 0; i < 12; ++i)
    {
        // The raw text is compared, since turning it into an int first could hide a number that is
        // out of range.
        const auto raw = scaleTree()[flagName (i)].toString();
        EXPECT_TRUE (raw == "0" || raw == "1") << flagName (i) << " = " << raw;
    }

    for (const auto* name : { "scale_type1_wkey1", "scale_type1_wkey2", "scale_type1_wkey3" })
        EXPECT_EQ (scaleTree()[name].toString(), "0") << name;

    EXPECT_EQ (scaleTree()["scale_type1_wkey4"].toString(), "1");
}

TEST_F (ScaleType3PanelTest, InitializeGivesTheChromaticScaleOnCWithoutRootShift)
{
    // Flags, root and root shift all start away from their initial values, so each of them has to
    // be reset to pass.
    setFlags (dorian);
    automate ("scale_root", 3.0f);
    automate ("scale_rootshft", 1.0f);

    panel().initialiseUnit();
    EXPECT_EQ (flagsInTree().size(), 12u);
    EXPECT_EQ (plainValue ("scale_root"), 0.0f);
    EXPECT_EQ (plainValue ("scale_rootshft"), 0.0f);
}

//==============================================================================
TEST_F (ScaleType3PanelTest, PlantedFilesStayListedWithEmptySetsAndTheScanEnds)
{
    const auto plant = [this] (const juce::String& name, const juce::String& text)
    {
        presets().getChildFile (name + ".scaletype1").replaceWithText (text);
    };

    // /dev/zero has no end, so a scan that followed the document type to that file would never
    // return.
    plant ("doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE Preset SYSTEM \"/dev/zero\">\n<Preset/>\n");
    // The nested entities multiply: c is ten times b, b is ten times a, and a is ten characters,
    // so the short name would expand to 1000.
    plant ("bomb", "<?xml version=\"1.0\"?>\n<!DOCTYPE Preset [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
                   "<Preset sc_presetname=\"&c;\"/>\n");
    plant ("huge", "<Preset sc_presetname=\"" + juce::String::repeatedString ("x", 2 * 1024 * 1024) + "\"/>");
    plant ("pi", Fixtures::load ("hostile/unit-pi-then-text.scaletype1").toString());
    // Opening a pipe for reading blocks until someone writes to it, and nobody does here. The scan
    // must list it without waiting.
    ASSERT_EQ (::mkfifo (presets().getChildFile ("pipe.scaletype1").getFullPathName().toRawUTF8(), 0600), 0);

    writeType1Preset ("a/Major", major);
    writeType1Preset ("b/Dorian", dorian);
    // The two links form a circle, a/toB/toA/toB and so on, which a scan following them would walk
    // without end. Each real preset must still be listed once.
    ASSERT_TRUE (presets().getChildFile ("b").createSymbolicLink (presets().getChildFile ("a/toB"), true));
    ASSERT_TRUE (presets().getChildFile ("a").createSymbolicLink (presets().getChildFile ("b/toA"), true));

    setFlags (dorian);
    auto& p = panel();
    p.rescanAndShowPresets();

    // Presets in subfolders come first, without their folder's name, and then the files of the top
    // folder in order of name. Names and sets run side by side, so a file that cannot be used
    // keeps its place with an empty set.
    EXPECT_EQ (p.getPresetNames(), (juce::StringArray { "Major", "Dorian", "bomb", "doctype", "huge", "pi", "pipe" }));
    ASSERT_EQ (p.getPresetSets().size(), 7u);
    EXPECT_EQ (p.getPresetSets()[0], (juce::Array<int> { 0, 2, 4, 5, 7, 9, 11 }));

    for (size_t i = 2; i < 7; ++i)
        EXPECT_TRUE (p.getPresetSets()[i].isEmpty()) << p.getPresetNames()[(int) i];

    EXPECT_EQ (p.getPresetButton().getButtonText(), "Dorian");

    // No preset holds these flags. The empty sets of the five unusable files must not count as a
    // match.
    setFlags (minorPentatonic);
    p.showMatchingPresetName();
    EXPECT_EQ (p.getPresetButton().getButtonText(), "Custom Scale");
}

TEST_F (ScaleType3PanelTest, ThePresetListTicksTheCurrentPresetAndBothMenusOpenThroughTheKeeper)
{
    writeType1Preset ("A Major", major);
    writeType1Preset ("B Dorian", dorian);
    auto& p = panel();
    p.scanPresets();
    p.selectPreset (1);

    // Menu items count from 1 while presets count from 0, so preset 1 is item 2. JUCE gives 0 as
    // the result when a menu is dismissed, so no item can use it.
    EXPECT_EQ (describe (p.createPresetListMenu()), (std::vector<std::string> { "1 A Major", "2 B Dorian *" }));

    LVQSX2_REQUIRE_DISPLAY();
    auto& keeper = editor->getPopupKeeper();
    p.showPresetList();
    p.showUnitMenu();
    p.getRootMenu().showPopup();
    EXPECT_EQ (keeper.getNumOpen(), 3);
    // Closes the preset list, the unit menu and the root menu before the panel they belong to goes
    // away.
    keeper.closeAll();
}

// Seeded damage to a saved preset: each load leaves every flag 0 or 1 and
// touches no file.
TEST_F (ScaleType3PanelTest, DamagedPresetsLeaveFlagsOfZeroOrOne)
{
    const auto baseFile = writeType1Preset ("Base", dorian);
    juce::MemoryBlock base;
    ASSERT_TRUE (baseFile.loadFileAsData (base));

    // The fixed seed makes all 200 damaged versions the same on each run, so the number in a
    // failure message leads back to the same bytes.
    TextMutator mutator (base, 66);
    const auto damaged = presets().getChildFile ("damaged.scaletype1");

    for (int n = 0; n < 200; ++n)
    {
        const auto bytes = mutator.next();
        ASSERT_TRUE (TextMutator::write (damaged, bytes));
        // Each round starts from major, so flags left by the previous load cannot pass for a
        // result of this one.
        setFlags (major);

        loadThroughMenu (panel(), damaged);

        for (int i = 0; i < 12; ++i)
        {
            const auto raw = scaleTree()[flagName (i)].toString();
            EXPECT_TRUE (raw == "0" || raw == "1") << n << ": " << flagName (i) << " = " << raw;
        }

        // Both files are read back after the load: neither the preset being loaded nor the one
        // beside it may be rewritten.
        juce::MemoryBlock baseAfter, damagedAfter;
        ASSERT_TRUE (baseFile.loadFileAsData (baseAfter));
        ASSERT_TRUE (damaged.loadFileAsData (damagedAfter));
        EXPECT_EQ (baseAfter, base) << n;
        EXPECT_EQ (damagedAfter, bytes) << n;
        // Only the base preset and the damaged file may be in the folder; folders count too, so
        // any temporary or extra entry would show.
        EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << n;
    }
}
