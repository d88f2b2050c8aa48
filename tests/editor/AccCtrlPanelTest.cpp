/*
 * Checks the accent panel's fixed layout on a bare panel, then its link to the processor's
 * parameters. attachParameters takes a track counted from zero while the parameter names count
 * from one, so 0 binds trkaccpwr1 and 7 binds trkaccpwr8. Once bound, host automation and the
 * panel's own power button must both show and hide the knobs.
 */
#include "editor/AccCtrlPanel.h"
#include "editor/widgets/WidgetFixture.h"

using AccentPanel = WidgetFixture;

TEST (AccCtrlPanelLayout, PowerAndTitleOnTopLabelsAndKnobsInThreeColumns)
{
    AccCtrlPanel panel;
    panel.setSize (151, 78);

    EXPECT_EQ (panel.power.getBounds(), juce::Rectangle<int> (5, 5, 20, 18));
    EXPECT_EQ (panel.title.getBounds(), juce::Rectangle<int> (29, 3, 108, 22));

    // The columns start 45 pixels apart and are 42 wide, which leaves 3 pixels between neighbours;
    // the last one ends at 99 + 42 = 141 of 151.
    const int xs[] { 9, 54, 99 };

    for (int i = 0; i < AccCtrlPanel::numKnobs; ++i)
    {
        EXPECT_EQ (panel.labels[(size_t) i].getBounds(), juce::Rectangle<int> (xs[i], 29, 42, 18)) << i;
        EXPECT_EQ (panel.knobs[(size_t) i].getBounds(), juce::Rectangle<int> (xs[i], 50, 42, 22)) << i;
    }

    EXPECT_EQ (panel.title.getText(), juce::String ("Accent Control"));
    EXPECT_EQ (panel.labels[2].getText(), juce::String ("Acc Velo"));
    // The fraction is cut off, not rounded: rounding would give 3.
    EXPECT_EQ (panel.knobs[0].getTextFromValue (2.9), juce::String ("2"));
}

TEST_F (AccentPanel, KnobsShowOnlyWhileThePowerIsOn)
{
    AccCtrlPanel panel;
    panel.setSize (151, 78);
    panel.attachParameters (processor->valueTreeState, 0);

    for (auto* c : std::initializer_list<juce::Component*> { &panel.title, &panel.power, &panel.labels[0], &panel.labels[1], &panel.labels[2] })
        EXPECT_TRUE (c->isVisible());

    for (auto& knob : panel.knobs)
        EXPECT_FALSE (knob.isVisible());

    // From the host, then from the button.
    automate ("trkaccpwr1", 1.0f);

    for (auto& knob : panel.knobs)
        EXPECT_TRUE (knob.isVisible() && knob.isEnabled());

    // The synchronous notification lets the parameter be read on the next line without pumping
    // messages.
    panel.power.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (plainValue ("trkaccpwr1"), 0.0f);

    for (auto& knob : panel.knobs)
        EXPECT_FALSE (knob.isVisible() || knob.isEnabled());
}

TEST_F (AccentPanel, BindsTheTracksFourParameters)
{
    AccCtrlPanel panel;
    panel.attachParameters (processor->valueTreeState, 7);

    automate ("trkaccpwr8", 1.0f);
    automate ("trkaccptrn8", 12.0f);
    automate ("trkaccrot8", 3.0f);
    automate ("trkaccvel8", 90.0f);

    EXPECT_TRUE (panel.power.getToggleState());
    EXPECT_EQ (panel.knobs[0].getValue(), 12.0);
    EXPECT_EQ (panel.knobs[1].getValue(), 3.0);
    EXPECT_EQ (panel.knobs[2].getValue(), 90.0);
    EXPECT_EQ (panel.knobs[2].getTextFromValue (90.0), juce::String ("90"));
    EXPECT_EQ (plainValue ("trkaccptrn1"), 1.0f) << "track 1 untouched";
}
