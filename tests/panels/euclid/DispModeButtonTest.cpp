#include "panels/euclid/CircleDisplayFixture.h"
#include "support/Settled.h"

using ViewSelector = CircleDisplayFixture;

TEST_F (ViewSelector, ThreeEqualButtonsSideBySide)
{
    DispModeButton selector;
    selector.setSize (100, 20);

    const juce::Rectangle<int> expected[] { { 3, 1, 31, 18 }, { 34, 1, 31, 18 }, { 65, 1, 31, 18 } };

    for (int mode = 0; mode < 3; ++mode)
    {
        EXPECT_EQ (selector.getModeButton (mode).getBounds(), expected[mode]) << mode;
        EXPECT_EQ (selector.getModeButton (mode).getButtonText(), juce::String (mode + 1));
        EXPECT_EQ (selector.getModeButton (mode).getTooltip(), juce::String ("Changes Euclidean view"));
    }
}

TEST_F (ViewSelector, AClickSetsTheParameterAndPassesTheViewOn)
{
    auto& d = makeDisplay();
    auto& selector = d.getDispModeButton();
    ChangeCounter changes (parameter ("euclid_dispmode"));

    // The view already shown: nothing is written.
    selector.getModeButton (0).triggerClick();
    ASSERT_TRUE (MessagePump::drain());
    EXPECT_EQ (changes.changes, 0);

    selector.getModeButton (2).triggerClick();
    ASSERT_TRUE (MessagePump::drain());
    EXPECT_EQ (plainValue ("euclid_dispmode"), 2.0f);
    EXPECT_EQ (d.getDisplayMode(), 2);
    // The main panel follows the parameter on its own schedule, later on a loaded machine.
    EXPECT_TRUE (MessagePump::until ([&] { return euclidPanel().getViewMode() == 2; })) << "the main panel laid the units out";
}

TEST_F (ViewSelector, AutomationLightsTheButtonWithoutLayingOut)
{
    auto& d = makeDisplay();
    auto& selector = d.getDispModeButton();
    // The editor's own selector hands its view over once, after the delay.
    ASSERT_TRUE (Settled::delayedCallsRun (DispModeButton::mainPanelDelayMs));
    ASSERT_EQ (euclidPanel().getViewMode(), 0);

    automate ("euclid_dispmode", 1.0f);
    EXPECT_TRUE (MessagePump::until ([&] { return selector.getModeButton (1).getToggleState(); }));
    EXPECT_FALSE (selector.getModeButton (0).getToggleState());
    EXPECT_EQ (d.getDisplayMode(), 0) << "the layout follows clicks only";
    EXPECT_EQ (euclidPanel().getViewMode(), 0);
}

TEST_F (ViewSelector, HandsTheStoredViewToTheMainPanelAfterBinding)
{
    automate ("euclid_dispmode", 2.0f);
    auto& d = makeDisplay();
    EXPECT_TRUE (d.getDispModeButton().getModeButton (2).getToggleState()) << "lit at once";
    EXPECT_TRUE (MessagePump::until ([&] { return euclidPanel().getViewMode() == 2; }));

    // Gone before the delay: the delayed call finds nothing and does nothing.
    // A live selector bound afterwards shows when the delay has passed.
    euclidPanel().setDisplayMode (0);
    {
        DispModeButton gone;
        euclidPanel().addChildComponent (gone);
        gone.attachParameter (editor->getContext().parameters, "euclid_dispmode");
    }

    automate ("euclid_dispmode", 1.0f);
    d.getDispModeButton().attachParameter (editor->getContext().parameters, "euclid_dispmode");
    bool sawTwo = false;
    EXPECT_TRUE (MessagePump::until ([&] { sawTwo = sawTwo || euclidPanel().getViewMode() == 2;
                                           return euclidPanel().getViewMode() == 1; }));
    EXPECT_FALSE (sawTwo);
}
