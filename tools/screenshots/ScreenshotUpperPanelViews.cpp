#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "support/Settled.h"

#include <cmath>

namespace ScreenshotRender
{
/** The grid view with track 3 chosen in the upper panel's selector: its
    velocity bars in a varied pattern, block sizes 8, 5, 3 and 6, the range
    at 50 % and the Velo set-all box at 90. */
juce::Image renderGridUpper (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& context = editor.getContext();
        auto& grid = editor.getMainPanel().getGridPanel();
        auto& upper = grid.getUpperPanel();
        auto node = context.getMainTree().getChildWithName ("tk3te").getChildWithName ("sp1te");
        const int sizes[] { 8, 5, 3, 6 };

        for (int b = 0; b < 4; ++b)
        {
            auto* size = context.parameters.getParameter ("trk3_size" + juce::String (b + 1));
            size->setValueNotifyingHost (size->convertTo0to1 ((float) (sizes[b] - 1)));

            for (int i = 0; i < 8; ++i)
            {
                const auto wave = 0.5 + 0.5 * std::sin (0.8 * (i + 1) + 1.3 * b);
                node.setProperty ("tk3_bk" + juce::String (b + 1) + "_v" + juce::String (i + 1), std::floor (12.0 + wave * 115.0), nullptr);

                if ((i + 2 * b) % 4 != 1)
                    grid.setBlockStep (true, i, b, 2);
            }
        }

        upper.getTrackSelector().getButton (2).setToggleState (true, juce::sendNotificationSync);
        upper.getRangeBox().setValue (0.5, juce::sendNotificationSync);
        upper.getSetAllBox (0).setValue (90.0, juce::dontSendNotification);

        // The sizes and the selector's colour arrive on timers and delayed calls.
        Settled::delayedCallsRun (100);
        ScreenshotRender::waitUntilSettled (editor);
        grid.refreshTrack (2);
        ScreenshotRender::waitUntilSettled (editor);
    });
}
} // namespace ScreenshotRender
