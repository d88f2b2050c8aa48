/*
 * Covers the status bar in two ways: its layout as a plain function of width and height, and its
 * host sync tick bound to a parameter in a full editor. The layout cases compare rectangles
 * without building a component, then one real bar confirms that its children receive the same
 * numbers. The fixture test moves the value from the tick to the parameter and back.
 */
#include "editor/LvQSX2_StatusBarPanel.h"

#include "support/EditorFixture.h"

TEST (StatusBarLayout, ChildrenFollowTheBarsSize)
{
    using R = juce::Rectangle<int>;

    struct Case
    {
        int width, height;
        R tick, iconSquare, icon, corner, tooltip;
    };

    // In the first case the tick is a tenth of the width, the squares are 20 - 2 = 18 high and the
    // icon sits 2 pixels inside its square. The line ends at 124 + 642 = 766, well short of the
    // corner at 982. At height 4 the square is only 2 pixels, so the icon fills it.
    const Case cases[] {
        { 1000, 20, { 0, 2, 100, 16 }, { 106, 1, 18, 18 }, { 108, 3, 14, 14 }, { 982, 1, 18, 18 }, { 124, 1, 642, 18 } },
        { 1258, 23, { 0, 2, 125, 19 }, { 131, 1, 21, 21 }, { 133, 3, 17, 17 }, { 1237, 1, 21, 21 }, { 152, 1, 811, 21 } },
        { 1000, 4, { 0, 2, 100, 0 }, { 101, 1, 2, 2 }, { 101, 1, 2, 2 }, { 998, 1, 2, 2 }, { 103, 1, 672, 2 } },
        { 1000, 2, { 0, 2, 100, 0 }, { 100, 1, 0, 0 }, { 100, 1, 0, 0 }, { 1000, 1, 0, 0 }, { 100, 1, 675, 0 } },
        // Too narrow: the icon and the corner shrink before the line gets any width.
        { 30, 20, { 0, 2, 3, 16 }, { 9, 1, 18, 18 }, { 11, 3, 14, 14 }, { 27, 1, 3, 18 }, { 27, 1, 0, 18 } },
    };

    for (const auto& c : cases)
    {
        const auto layout = LvQSX2_StatusBarPanel::computeLayout (c.width, c.height);
        const auto what = juce::String (c.width) + " x " + juce::String (c.height);
        EXPECT_EQ (layout.tick, c.tick) << what;
        EXPECT_EQ (layout.iconSquare, c.iconSquare) << what;
        EXPECT_EQ (layout.icon, c.icon) << what;
        EXPECT_EQ (layout.corner, c.corner) << what;
        EXPECT_EQ (layout.tooltip, c.tooltip) << what;
    }

    LvQSX2_StatusBarPanel bar;
    bar.setSize (1000, 20);
    EXPECT_EQ (bar.getHostSyncButton().getBounds(), R (0, 2, 100, 16));
    EXPECT_EQ (bar.getInfoIcon().getBounds(), R (108, 3, 14, 14));
    EXPECT_EQ (bar.getCornerLabel().getBounds(), R (982, 1, 18, 18));
    EXPECT_EQ (bar.getTooltipDisplay().getBounds(), R (124, 1, 642, 18));
    EXPECT_TRUE (bar.getTooltipDisplay().isVisible());
}

using StatusBar = EditorFixture;

TEST_F (StatusBar, TheTickFollowsHostSyncBothWays)
{
    openEditor();
    auto& tick = mainPanel().getStatusBar().getHostSyncButton();
    auto* hostSync = processor->valueTreeState.getParameter ("hostsync");

    EXPECT_EQ (tick.getButtonText(), juce::String ("Sync to host pos"));
    EXPECT_TRUE (tick.getToggleState());

    tick.triggerClick();
    // triggerClick() posts a message, so the parameter follows once the loop runs; the other
    // direction must update the tick within the call.
    ASSERT_TRUE (MessagePump::until ([&] { return hostSync->getValue() < 0.5f; }));

    hostSync->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (tick.getToggleState());

    // Binding again replaces the first binding rather than adding a second.
    mainPanel().getStatusBar().attachHostSync (processor->valueTreeState);
    hostSync->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (tick.getToggleState());
}
