/*
 * Pictures track 1's step sliders on one page, using a processor and editor of its own. The page
 * parameter and the snapshot's tree node are filled first, then the panel is attached to them,
 * given its block sizes and on/off states, and pictured once its selectors have settled. The
 * panel, the editor and the processor are taken down in that order, since each depends on the
 * next.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"
#include "plugin/PluginProcessor.h"

namespace ScreenshotRender
{
namespace
{
    /** Track 1's step sliders alone on the page, with a varied pattern in
        its current snapshot and block sizes 4, 8, 3, 6. */
    juce::Image renderStepSliderPanel (int scale, int page)
    {
        Lvqsx2AudioProcessor processor;
        // The caller owns the editor that JUCE creates. It is declared after the processor, so on
        // an early return it is also destroyed before it.
        std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

        if (editor == nullptr)
            return {};

        editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight);

        auto* parameter = processor.valueTreeState.getParameter ("trk1_stepparam");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) page));

        auto node = processor.mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te");
        const char* codes[] { "v", "g", "pc", "p", "st", "r" };
        // Lowest and highest value for each entry of codes, in the same order; the index is also
        // the page number.
        const double spans[][2] { { 10, 127 }, { 5, 100 }, { -24, 24 }, { 20, 100 }, { -100, 100 }, { 1, 8 } };

        for (int b = 0; b < 4; ++b)
        {
            for (int i = 0; i < 8; ++i)
            {
                // Runs from 0 to 1, so each value stays inside its span. For the first step of the
                // first block it is about 0.89, which gives a velocity of 114.
                const auto wave = 0.5 + 0.5 * std::sin (0.9 * (i + 1) + 1.7 * b);

                for (int p = 0; p < 6; ++p)
                    node.setProperty ("tk1_bk" + juce::String (b + 1) + "_" + codes[p] + juce::String (i + 1),
                                      std::floor (spans[p][0] + wave * (spans[p][1] - spans[p][0])), nullptr);

                // Turns off every third step, shifted by one per block: steps 1, 4 and 7 in the
                // first block, 3 and 6 in the second.
                node.setProperty ("tk1_bk" + juce::String (b + 1) + "_oo" + juce::String (i + 1), (i + b) % 3 != 0 ? 1 : 0, nullptr);
            }
        }

        juce::Image image;

        {
            // Lives in an inner scope, so it is gone before the editor and the processor data it
            // points to.
            LvQSX2_GridMode_Upper_StepSliderPanel panel;
            editor->addAndMakeVisible (panel);
            panel.setTrack (0);
            panel.setGridRecords (&processor.gridData);
            panel.attachToTree (processor.valueTreeState, processor.mainTree, 0);
            panel.setBounds (0, 0, stepSliderPanelSize.x, stepSliderPanelSize.y);
            panel.updateTrackColours();

            const int sizes[] { 4, 8, 3, 6 };

            for (int b = 0; b < 4; ++b)
            {
                auto& unit = panel.getUnit (b);
                unit.setStepCount (sizes[b]);

                for (int i = 0; i < 8; ++i)
                {
                    // The same rule as in the tree above, set on the bars of the six pages; the
                    // two have to stay in step.
                    const auto on = (i + b) % 3 != 0;

                    for (int p = 0; p < 6; ++p)
                        unit.getPageRow (p).getBar (i).getOnOffValue() = on ? 1 : 0;
                }
            }

            // The selectors light the page 100 ms after it changed.
            ScreenshotRender::waitUntilSettled (panel);

            const auto content = panel.createComponentSnapshot (panel.getLocalBounds(), true, (float) scale);
            image = juce::Image (juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
            juce::Graphics g (image);
            g.fillAll (panel.palette->getColour (LvQsx2_ColorPalette::panelBackground));
            g.drawImageAt (content, 0, 0);
            editor->removeChildComponent (&panel);
        }

        // JUCE expects this call before an editor is deleted, so that the processor no longer
        // holds it as its active editor.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        return image;
    }
}

juce::Image renderStepSlidersVelocity (int scale)
{
    return renderStepSliderPanel (scale, 0);
}

juce::Image renderStepSlidersPitch (int scale)
{
    // Page 2 is the entry "pc" in codes, with values from -24 to 24.
    return renderStepSliderPanel (scale, 2);
}
} // namespace ScreenshotRender
