/*
 * Checks the unit that maps each of the twelve notes to another note or to none: its boxes, their
 * effect on the engine, preset files, stored name and pop-ups. Each test works on a panel of its
 * own, placed in the open editor and attached to the real parameters. A choice in a box goes to a
 * parameter, and the engine reads the map from the shared scale data. Presets take the other way,
 * from file to boxes and then to the parameters by message, so loads are followed by a wait.
 */
#include "engine/LvQSX2_EuclidTrackUnit.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/ScaleUnitFixture.h"

namespace
{
class CustomScalePanelTest : public ScaleUnitFixture
{
protected:
    void TearDown() override
    {
        // The panels are attached to the editor's parameters and trees, so they have to go before
        // the base fixture takes those down.
        panels.clear();
        ScaleUnitFixture::TearDown();
    }

    LvQSX2_EuclidMode_ScaleType1CustomPanel& makePanel()
    {
        // The panels are held by pointer, so a reference handed out earlier stays valid when the
        // vector grows.
        panels.push_back (std::make_unique<LvQSX2_EuclidMode_ScaleType1CustomPanel> (context().getMainTree(), scaleTree()));
        auto& p = inEditor (*panels.back(), { 100, 100, 300, 120 });
        p.attachParameters (context().parameters);
        return p;
    }

    // Builds the panel on first use, so a test can set parameters before it exists. After that it
    // returns the newest one.
    LvQSX2_EuclidMode_ScaleType1CustomPanel& panel()
    {
        return panels.empty() ? makePanel() : *panels.back();
    }

    std::vector<int> boxIndices()
    {
        std::vector<int> indices;

        for (int k = 0; k < 12; ++k)
            indices.push_back (panel().getBox (k).getSelectedItemIndex());

        return indices;
    }

    // The boxes follow the white keys first and then the black ones: box 2 is E and holds 4, box 7
    // is C sharp and holds 1.
    static std::vector<int> identity()   { return { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 }; }

    // The attributes go into the file as they are, so the caller passes complete name="value"
    // pairs. A file of the same name is replaced.
    juce::File writeType2Preset (const juce::String& name, const juce::String& attributes)
    {
        const auto file = presets().getChildFile (name + ".scaletype2");
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Preset " + attributes + "/>\r\n");
        return file;
    }

    std::vector<std::unique_ptr<LvQSX2_EuclidMode_ScaleType1CustomPanel>> panels;
};
} // namespace

TEST_F (CustomScalePanelTest, ANewUnitShowsTheIdentityMapAndNineDashes)
{
    EXPECT_EQ (panel().getComponentID(), "scalecustom");
    EXPECT_EQ (boxIndices(), identity());
    EXPECT_EQ (panel().getPresetNameButton().getButtonText(), "---------");
}

TEST_F (CustomScalePanelTest, TheBoxOfCDropsOrMovesEveryCInTheEngine)
{
    automate ("scale_onoff", 1.0f);
    automate ("scale_type", 1.0f);
    // An engine unit apart from the processor's own, but on the same scale data, so it sees what
    // the panel sets.
    LvQSX2_EuclidTrackUnit unit (context().globalData, context().euclidData, scaleModel(), 0);

    // Sends one note through the scale and returns the result, or -1 if it was dropped. The maps
    // are copied afresh on each call, so the latest choice in a box counts.
    const auto played = [&] (int note)
    {
        ScaleData::NoteMap keys, custom;
        scaleModel().tryCopyNoteMap (keys);
        scaleModel().tryCopyCustomMap (custom);
        EuclidNoteList notes;
        notes.add (note);
        unit.applyScale (notes, 0, keys, custom);
        return notes.isEmpty() ? -1 : notes[0];
    };

    // Item 12 stands for no note. Box 0 is C, so 48 and 72, both multiples of 12, are dropped.
    panel().getBox (0).setSelectedItemIndex (12, juce::sendNotificationSync);
    EXPECT_EQ (plainValue ("scale_type1_cmap1"), 12.0f);
    EXPECT_EQ (played (48), -1);
    EXPECT_EQ (played (72), -1);
    EXPECT_EQ (played (50), 50) << "D stays";

    panel().getBox (0).setSelectedItemIndex (4, juce::sendNotificationSync);
    // Item 4 is E. The octave stays: 48 becomes 48 + 4 = 52, and 72 becomes 76.
    EXPECT_EQ (played (48), 52);
    EXPECT_EQ (played (72), 76);
}

TEST_F (CustomScalePanelTest, ANameWithASpaceSavesAndLoadsBack)
{
    auto& p = panel();
    p.getBox (0).setSelectedItemIndex (12, juce::sendNotificationSync);
    p.getBox (8).setSelectedItemIndex (2, juce::sendNotificationSync);
    // The chosen file has no extension; saving adds .scaletype2, as the path below shows.
    p.saveToChosenFile (presets().getChildFile ("My Map"));

    const auto file = presets().getChildFile ("My Map.scaletype2");
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    EXPECT_EQ (xml->getAttributeName (0), "presetname");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "My Map");
    // Position 13 leaves twelve places between the two names, one for each entry of the map.
    EXPECT_EQ (xml->getAttributeName (13), "scale_type2_presetname");
    EXPECT_EQ (xml->getStringAttribute ("scale_type2_presetname"), "My Map");
    EXPECT_EQ (xml->getIntAttribute ("scale_type2_cmap1"), 12);
    // Entries count from 1, so cmap9 is box 8. In the file they start with scale_type2, while the
    // parameters behind the boxes start with scale_type1.
    EXPECT_EQ (xml->getIntAttribute ("scale_type2_cmap9"), 2);
    EXPECT_EQ (p.getPresetNameButton().getButtonText(), "My Map");
    EXPECT_EQ (scaleTree()["scale_type2_presetname"].toString(), "My Map");

    p.initialiseUnit();
    EXPECT_EQ (boxIndices(), identity());
    // Initialising shows eight dashes, whereas a new unit without a name shows nine.
    EXPECT_EQ (p.getPresetNameButton().getButtonText(), "--------");
    EXPECT_EQ (scaleTree()["scale_type2_presetname"].toString(), "My Map") << "Initialize keeps the stored name";

    loadThroughMenu (panel(), file);
    ASSERT_TRUE (MessagePump::until ([this] { return plainValue ("scale_type1_cmap1") == 12.0f; }));
    // Only the two boxes changed before saving differ from the identity map, so the ten others
    // must come back unchanged as well.
    auto expected = identity();
    expected[0] = 12;
    expected[8] = 2;
    EXPECT_EQ (boxIndices(), expected);
    EXPECT_EQ (plainValue ("scale_type1_cmap9"), 2.0f);
    EXPECT_EQ (p.getPresetNameButton().getButtonText(), "My Map");
}

TEST_F (CustomScalePanelTest, TheSavedNameTravelsWithTheState)
{
    panel().saveToChosenFile (presets().getChildFile ("My Map"));

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    Lvqsx2AudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    // The load reaches the tree some time after the call, and the panel below has to be built on
    // the finished tree.
    ASSERT_TRUE (MessagePump::until ([&] { return restored.scaleTree["scale_type2_presetname"].toString() == "My Map"; }));

    // No parameters are attached here: the name must come from the tree alone, at construction.
    LvQSX2_EuclidMode_ScaleType1CustomPanel fresh (restored.mainTree, restored.scaleTree);
    EXPECT_EQ (fresh.getPresetNameButton().getButtonText(), "My Map");
}

TEST_F (CustomScalePanelTest, HandEditedEntriesSelectClearOrKeepTheirBox)
{
    // Each case gives one entry and what the box and its parameter must show afterwards; the two
    // can differ.
    struct Case
    {
        const char* what;
        juce::String entry;   // attribute text of entry 3, the box of E
        int shown;            // -1: no selection
        float parameter;
    };

    const Case cases[] = {
        { "12 selects -", "scale_type2_cmap3=\"12\"", 12, 12.0f },
        { "a missing entry keeps its box", "", 7, 7.0f },
        { "15 clears the box and leaves the parameter", "scale_type2_cmap3=\"15\"", -1, 7.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Set to 7 anew for each case, since the one before may have left another value. E would
        // normally hold 4, so a kept box can be told from a reset one.
        automate ("scale_type1_cmap3", 7.0f);
        ASSERT_EQ (panel().getBox (2).getSelectedItemIndex(), 7);

        loadThroughMenu (panel(), writeType2Preset ("Edited", "scale_type2_cmap1=\"0\" " + c.entry));
        // The boxes tell their attachments asynchronously.
        MessagePump::until ([&] { return panel().getBox (2).getSelectedItemIndex() == c.shown; });
        // Where the entry is missing, the box already shows 7 and the wait ends at once. The drain
        // lets a late change arrive before the checks.
        MessagePump::drain();
        EXPECT_EQ (panel().getBox (2).getSelectedItemIndex(), c.shown);
        EXPECT_EQ (plainValue ("scale_type1_cmap3"), c.parameter);
    }
}

TEST_F (CustomScalePanelTest, TheCycleButtonsWrapAtBothEnds)
{
    writeType2Preset ("A", "scale_type2_cmap1=\"1\"");
    writeType2Preset ("B", "scale_type2_cmap1=\"2\"");
    writeType2Preset ("C", "scale_type2_cmap1=\"3\"");
    auto& p = panel();

    const auto shownAfter = [&] (juce::TextButton& button)
    {
        // Calls the handler directly instead of posting a click, so the new name can be read on
        // the next line.
        button.onClick();
        return p.getPresetNameButton().getButtonText();
    };

    EXPECT_EQ (shownAfter (p.getPrevButton()), "C") << "none current: the last";
    EXPECT_EQ (shownAfter (p.getNextButton()), "A") << "after the last, the first";
    EXPECT_EQ (shownAfter (p.getPrevButton()), "C") << "before the first, the last";
    // Each press loads a preset as well as showing its name. After C the first entry must settle
    // at 3.
    EXPECT_TRUE (MessagePump::until ([this] { return plainValue ("scale_type1_cmap1") == 3.0f; }));
}

TEST_F (CustomScalePanelTest, AStateLoadWithTheEditorOpenKeepsTheRestoredMap)
{
    auto& p = panel();
    // The saved state holds 12 and the box then moves on to 5, so the two can be told apart after
    // the load.
    p.getBox (3).setSelectedItemIndex (12, juce::sendNotificationSync);
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    p.getBox (3).setSelectedItemIndex (5, juce::sendNotificationSync);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    // The editor's refresh: the name again, then command 2000.
    ASSERT_TRUE (MessagePump::until ([this] { return plainValue ("scale_type1_cmap4") == 12.0f; }));
    p.refreshPresetName();
    // The reload must take the restored 12 and not write the 5 from before the load back over it.
    p.handleCommandMessage (LvQSX2_EuclidMode_ScaleType1CustomPanel::reloadCommand);
    MessagePump::drain();
    EXPECT_EQ (p.getBox (3).getSelectedItemIndex(), 12);
    EXPECT_EQ (plainValue ("scale_type1_cmap4"), 12.0f);
    EXPECT_EQ (p.getPresetNameButton().getButtonText(), "---------");
}

TEST_F (CustomScalePanelTest, PopUpsOpenThroughTheEditorsKeeper)
{
    LVQSX2_REQUIRE_DISPLAY();
    writeType2Preset ("A", "scale_type2_cmap1=\"1\"");
    auto& keeper = editor->getPopupKeeper();
    auto& p = panel();

    p.getBox (0).showPopup();
    p.showCommandMenu();
    p.showPresetList();
    // The three pop-ups stay open side by side, and the keeper counts each of them.
    EXPECT_EQ (keeper.getNumOpen(), 3);

    // Closed without a choice: the box keeps its item and opens again.
    keeper.closeAll();
    EXPECT_EQ (p.getBox (0).getSelectedItemIndex(), 0);
    // A box that still took its pop-up for open would not show it again, and the count would stay
    // at 0.
    p.getBox (0).showPopup();
    EXPECT_EQ (keeper.getNumOpen(), 1);
    keeper.closeAll();
}
