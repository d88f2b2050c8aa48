/*
 * Exercises a block of eight on/off switches, one for each track, in two rows or two columns of
 * four. The switches are bound by name in two ways: attachTrackParameters puts the track number
 * before a suffix, as in "trk3_swgonoff", and attachParameters puts it after a prefix, as in
 * "scale_trk6". Parameter numbers count from 1 and buttons from 0, so the tests also check
 * neighbouring switches to catch a binding that is off by one.
 */
#include "editor/widgets/TrkOnOffButton.h"
#include "editor/widgets/WidgetFixture.h"

using TrkOnOffButtonTest = WidgetFixture;

TEST_F (TrkOnOffButtonTest, EachSwitchDrivesItsTracksParameter)
{
    TrkOnOffButton switches (false);
    inEditor (switches, { 10, 10, 102, 42 });
    switches.attachTrackParameters (processor->valueTreeState, "_swgonoff");

    for (int i = 0; i < TrkOnOffButton::numButtons; ++i)
        ASSERT_TRUE (switches.getButton (i).getToggleState()) << "swing is on for every track by default";

    // The picks fall in both groups of four: 1 in the first, 4 at the start of the second and 7 at
    // the very end.
    for (const auto i : { 1, 4, 7 })
    {
        switches.getButton (i).triggerClick();
        MessagePump::drain();
    }

    for (int i = 0; i < TrkOnOffButton::numButtons; ++i)
    {
        const auto off = (i == 1 || i == 4 || i == 7);
        EXPECT_EQ (plainValue ("trk" + juce::String (i + 1) + "_swgonoff"), off ? 0.0f : 1.0f) << i;
        EXPECT_EQ (switches.getButton (i).getToggleState(), ! off) << i;
    }

    automate ("trk3_swgonoff", 0.0f);
    EXPECT_FALSE (switches.getButton (2).getToggleState());
    EXPECT_TRUE (switches.getButton (3).getToggleState());
}

TEST_F (TrkOnOffButtonTest, APrefixBindsTheNumberedParameters)
{
    TrkOnOffButton switches (true);
    switches.attachParameters (processor->valueTreeState, "scale_trk");

    automate ("scale_trk6", 0.0f);
    EXPECT_FALSE (switches.getButton (5).getToggleState());
    EXPECT_TRUE (switches.getButton (4).getToggleState());
}

TEST_F (TrkOnOffButtonTest, TwoRowsOrTwoColumnsOfFour)
{
    TrkOnOffButton row (false);
    row.setBounds (0, 0, 102, 42);
    // A border of 1 pixel leaves 100 by 40, so each cell is 25 by 20. Button 3 starts at 1 + 3 *
    // 25 = 76, and button 4 opens the second row at 1 + 20 = 21.
    EXPECT_EQ (row.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 25, 20));
    EXPECT_EQ (row.getButton (3).getBounds(), juce::Rectangle<int> (76, 1, 25, 20));
    EXPECT_EQ (row.getButton (4).getBounds(), juce::Rectangle<int> (1, 21, 25, 20));

    TrkOnOffButton column (true);
    column.setBounds (0, 0, 42, 102);
    EXPECT_EQ (column.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 20, 25));
    // Numbering still runs across before it runs down: button 1 lies beside button 0, and button 7
    // ends the fourth row at y = 1 + 3 * 25 = 76.
    EXPECT_EQ (column.getButton (1).getBounds(), juce::Rectangle<int> (21, 1, 20, 25));
    EXPECT_EQ (column.getButton (7).getBounds(), juce::Rectangle<int> (21, 76, 20, 25));
}

TEST_F (TrkOnOffButtonTest, SwitchesFollowTheUsersTrackColoursOnlyInTheEditor)
{
    TrkOnOffButton switches (false);
    const auto colours = [&switches] (int i)
    {
        return std::make_pair (switches.getButton (i).findColour (juce::TextButton::buttonOnColourId).getARGB(),
                               switches.getButton (i).findColour (juce::TextButton::buttonColourId).getARGB());
    };

    // The off colour is the on colour with its alpha lowered to 0x26, so both have to change
    // together when the track colour does.
    EXPECT_EQ (colours (1), std::make_pair (0xff00a1e9u, 0x2600a1e9u));
    EXPECT_EQ (switches.getButton (1).getTooltip(), juce::String ("Selects the channer for this track"));

    editor->getContext().settings.trackColours[1] = 0xff654321;
    switches.updateTrackColours();
    EXPECT_EQ (colours (1), std::make_pair (0xff00a1e9u, 0x2600a1e9u)) << "no editor above: unchanged";

    // The setting was changed earlier, but it is reachable only through an editor above the
    // switches, so the update has to be repeated once they are inside one.
    inEditor (switches);
    switches.updateTrackColours();
    EXPECT_EQ (colours (1), std::make_pair (0xff654321u, 0x26654321u));

    switches.setTooltipForAll ("Swing on/off for eack track");
    EXPECT_EQ (switches.getButton (7).getTooltip(), juce::String ("Swing on/off for eack track"));
}
