#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/Qsx2GridModeChainerData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace ScreenshotRender
{
juce::Image renderChainerPanel (int scale)
{
    juce::Rectangle<int> area;

    const auto full = renderEditor (scale, [&area] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& context = editor.getContext();
        auto& panel = editor.getMainPanel().getGridPanel().getUpperPanel().getChainerPanel();
        const auto set = [&context] (const juce::String& id, float value)
        {
            auto* parameter = context.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };

        // Chainer 3 on its first snapshot: 16 steps walking through the
        // blocks with two "X" rests, two steps from other snapshots, played
        // back and forth at double speed, its sixth step playing.
        auto& chainer = context.chainerData.chainers[2];
        auto& record = chainer.snapshots[0];
        record.dir = 2;
        record.size = 14;
        record.speed = 3;

        auto node = context.getMainTree().getChildWithName ("cte").getChildWithName ("tk3te").getChildWithName ("sp1te");

        for (int i = 0; i < 16; ++i)
            node.setProperty ("c3_sbk" + juce::String (i + 1), i == 7 || i == 15 ? 8 : (i * 3) % 8, nullptr);

        node.setProperty ("c3_ssp3", 2, nullptr);
        node.setProperty ("c3_ssp10", 5, nullptr);

        panel.selectChainer (2);
        panel.timerCallback (LvQSX2_GridMode_ChainerPanel::showTimer);
        panel.refreshChainerUnit (2);

        chainer.setPlayStep (5);
        context.chainerData.publishDisplayValues();

        // The LED hears of the position asynchronously: no message loop runs here.
        auto& led = panel.getChainer (2).getGridPanel().getStepLed();
        led.valueChanged (led.getPosition());

        set ("swing", 0.25f);
        set ("humanize", 0.37f);
        set ("trk3_swgonoff", 0.0f);
        set ("trk6_humonoff", 0.0f);

        area = editor.getLocalArea (&panel, panel.getLocalBounds());
    });

    // The panel's own size at the scale, from its top left corner in the editor.
    area.setSize (chainerPanelSize.x * scale, chainerPanelSize.y * scale);
    return full.isValid() ? full.getClippedImage (area).createCopy() : full;
}
} // namespace ScreenshotRender
