#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace ScreenshotRender
{
/** Every block strip in use: each block of tracks 1 to 4 with its own
    direction and size, a few cells on, and track 1's block 2 dropped on
    track 5's block 2 with the copy question open. */
juce::Image renderBlockStrips (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& context = editor.getContext();
        auto& grid = editor.getMainPanel().getGridPanel();
        const auto set = [&context] (const juce::String& id, float value)
        {
            auto* parameter = context.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };

        for (int t = 0; t < 4; ++t)
        {
            for (int b = 0; b < 8; ++b)
            {
                const auto id = juce::String (t + 1) + "_";
                set ("trk" + id + "dir" + juce::String (b + 1), (float) ((t + b) % 4));
                set ("trk" + id + "size" + juce::String (b + 1), (float) ((t * 3 + b * 5) % 8));

                for (int s = 0; s < 8; s += 2 + (t + b) % 3)
                    grid.setBlockStep (true, s, b, t);
            }
        }

        // The direction rows follow their parameters 100 ms later, the sizes asynchronously.
        ScreenshotRender::waitUntilSettled (editor);

        auto& source = grid.getTrackPanel (0).getGridSection().getBlockPanel (1).getCtrlPanel().getBlockLabel();
        auto& target = grid.getTrackPanel (4).getGridSection().getBlockPanel (1).getCtrlPanel().getBlockLabel();
        source.setDragSourceProperties();
        target.itemDropped ({ BlackLabelBase::dragDescription, &source, {} });
    });
}
} // namespace ScreenshotRender
