/*
 * Drives the scale type panel through the shared fixture: its layout, the switch between the two
 * type units, and the eight track switches. The two units share one rectangle, and the scale_type
 * parameter decides which is visible, whether automation, a button or a loaded state sets it. A
 * parameter change swaps the units at once, while button lights and clicks are waited for with
 * MessagePump::until. Tests that click in the panel call euclidean() first, because the view is
 * outside the editor's tree while the grid shows.
 */
#include "panels/euclid/ScalePanelFixture.h"

using ScaleTypePanelTest = ScalePanelFixture;

TEST_F (ScaleTypePanelTest, LaysOutTheLeftColumnAndTheTypeUnitsFromItsWidth)
{
    auto& p = typePanel();
    p.setBounds (0, 0, 1000, 200);

    // Content 1000 − 2·18 = 964 wide: a left column of 178, then 7 % of 786.
    EXPECT_EQ (p.getTypeSelector().getBounds(), juce::Rectangle<int> (21, 11, 174, 53));
    EXPECT_EQ (p.getTrackRow().getBounds(), juce::Rectangle<int> (22, 97, 172, 93));
    // 7 % of 786 is 55.02, cut to a gap of 55. The remaining 731 ends at x = 982, 18 short of the
    // right edge, and 200 − 2·10 gives the height.
    EXPECT_EQ (p.getType1Panel().getBounds(), juce::Rectangle<int> (18 + 178 + 55, 10, 731, 180));
    EXPECT_EQ (p.getCustomPanel().getBounds(), p.getType1Panel().getBounds());
}

TEST_F (ScaleTypePanelTest, TheTypeSelectorShowsOneUnitAtOnceWhoeverSetsTheType)
{
    auto& p = typePanel();
    EXPECT_EQ (p.getComponentID(), "scaletypepanel");
    EXPECT_EQ (p.getType1Panel().getComponentID(), "scalenormal");
    EXPECT_EQ (p.getCustomPanel().getComponentID(), "scalecustom");
    EXPECT_TRUE (p.getType1Panel().isVisible());
    EXPECT_FALSE (p.getCustomPanel().isVisible());

    automate ("scale_type", 1.0f);
    EXPECT_TRUE (p.getCustomPanel().isVisible()) << "automation switches before the buttons follow";
    EXPECT_FALSE (p.getType1Panel().isVisible());
    EXPECT_TRUE (p.getTypeSelector().getRow().isFollowPending());
    ASSERT_TRUE (MessagePump::until ([&] { return litButtons (p.getTypeSelector().getRow()) == std::vector<int> { 1 }; }));

    euclidean();
    click (p.getTypeSelector().getButton (0));
    ASSERT_TRUE (MessagePump::until ([&] { return p.getType1Panel().isVisible(); }));
    EXPECT_FALSE (p.getCustomPanel().isVisible());
    EXPECT_EQ (plainValue ("scale_type"), 0.0f);
}

TEST_F (ScaleTypePanelTest, AStateLoadWithTheCustomTypeShowsTheCustomUnit)
{
    auto& p = typePanel();
    automate ("scale_type", 1.0f);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // Back to type 0 before the load, so that only the saved state can bring the custom unit back.
    automate ("scale_type", 0.0f);
    ASSERT_TRUE (p.getType1Panel().isVisible());

    processor->setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("scale_type") == 1.0f; }));
    EXPECT_TRUE (p.getCustomPanel().isVisible());
    EXPECT_FALSE (p.getType1Panel().isVisible());
}

TEST_F (ScaleTypePanelTest, SwitchingTypesKeepsBothUnitsState)
{
    euclidean();
    auto& p = typePanel();
    writeType1Preset ("Dorian", dorian);
    p.getType1Panel().rescanAndShowPresets();
    setFlags (dorian);
    automate ("scale_root", 2.0f);
    // Boxes count from 0 and parameters from 1, so box 3 writes scale_type1_cmap4.
    p.getCustomPanel().getBox (3).setSelectedItemIndex (12, juce::sendNotificationSync);
    const auto presets = p.getType1Panel().getPresetNames();
    // An empty list would let the comparison after the switching pass without proving anything.
    ASSERT_FALSE (presets.isEmpty());

    // Ends on type 0, so the custom unit's box is read below while that unit is hidden.
    for (int type : { 1, 0, 1, 0 })
    {
        click (p.getTypeSelector().getButton (type));
        ASSERT_TRUE (MessagePump::until ([&] { return p.getCustomPanel().isVisible() == (type == 1); })) << type;
    }

    EXPECT_EQ (flagsInTree(), dorian);
    EXPECT_EQ (plainValue ("scale_root"), 2.0f);
    EXPECT_EQ (p.getType1Panel().getPresetNames(), presets);
    EXPECT_EQ (p.getCustomPanel().getBox (3).getSelectedItemIndex(), 12);
    EXPECT_EQ (plainValue ("scale_type1_cmap4"), 12.0f);
}

TEST_F (ScaleTypePanelTest, TheEightSwitchesCarryTheirTooltipAndParameters)
{
    euclidean();
    auto& row = typePanel().getTrackRow();

    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ (row.getButton (t).getTooltip(), "Scale effect on/off for eack track") << t;
        EXPECT_TRUE (row.getButton (t).getToggleState()) << "scale_trk defaults to on: " << t;
    }

    // Parameter 6 belongs to button 5. The click further down turns off a switch that starts on,
    // hence its 0.
    automate ("scale_trk6", 0.0f);
    EXPECT_FALSE (row.getButton (5).getToggleState());
    click (row.getButton (2));
    EXPECT_EQ (plainValue ("scale_trk3"), 0.0f);
}

// The Euclidean view is a tab of the main panel: while the grid shows, it is
// out of the editor's tree and its widgets cannot reach the user's colours.
// Switching to it refreshes them; in it, a colour change reaches the switches.
TEST_F (ScaleTypePanelTest, TheEightSwitchesWearTheUsersTrackColours)
{
    auto& row = typePanel().getTrackRow();
    // Looks the colour up afresh on each call, so polling can see it change.
    const auto onColour = [&] (int t) { return row.getButton (t).findColour (juce::TextButton::buttonOnColourId); };
    const juce::Colour chosen (0xff3090c0), later (0xffc03090);

    editor->setTrackColour (2, chosen);
    // The grid and the Euclidean view take the colours in one go.
    ASSERT_TRUE (MessagePump::until ([&] { return chainerButton (2).findColour (juce::TextButton::textColourOnId) == chosen; }));
    // The wait on the chainer button has to come first: without it this could pass merely because
    // the colour had not been handed out yet.
    EXPECT_EQ (onColour (2), row.palette->getTrackColour (2)) << "in grid mode the switches are out of the editor";

    euclidean();
    EXPECT_EQ (onColour (2), chosen);
    EXPECT_EQ (row.getButton (2).findColour (juce::TextButton::buttonColourId), chosen.withAlpha ((juce::uint8) 0x26));
    EXPECT_EQ (onColour (3), row.palette->getTrackColour (3));

    editor->setTrackColour (2, later);
    EXPECT_TRUE (MessagePump::until ([&] { return onColour (2) == later; }));
}
