/*
 * Renders one display view of the upper Euclidean panel in one track order, on a panel of its own
 * inside a live editor. euclidUpperPanelView only packs the view and order into a callback;
 * nothing is built until that callback gets a scale. The parameters and tracks are set before the
 * panel is constructed, and the picture is taken before the panel is handed back to the editor
 * helper.
 */
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_UpperPanel.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
juce::Image renderEuclidUpperPanel (int scale, int view, bool reversed)
{
    juce::Image image;

    ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto& context = editor.getContext();
        setParameter (editor, "euclid_dispmode", (float) view);
        setParameter (editor, "euclid_trkorder", reversed ? 1.0f : 0.0f);
        ScreenshotRender::setUpEuclidTracks (editor, false);

        auto panel = std::make_unique<LvQSX2_EuclidMode_UpperPanel> (context.parameters, context.getMainTree(), &context.globalData,
                                                                     &context.euclidData, &context.scaleData);

        // Inside the editor's scaled layout, so the display is drawn at the scale.
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (10, 10, ScreenshotRender::euclidUpperPanelSize.x, ScreenshotRender::euclidUpperPanelSize.y);

        // What the view selector's delayed call does through the Euclidean main panel.
        panel->setDisplayMode (view);
        panel->updateTrackColours();
        panel->getCircleDisplay().refreshTick();

        image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
        return panel;
    });

    return image;
}
} // namespace

namespace ScreenshotRender
{
ScreenshotView euclidUpperPanelView (int view, bool reversed)
{
    // The name counts views from 1: view 0 reversed becomes "euclid-upper-view1-reversed". The
    // captures are copies, as the callback outlives this call.
    return { "euclid-upper-view" + juce::String (view + 1) + (reversed ? "-reversed" : ""), euclidUpperPanelSize,
             [view, reversed] (int scale) { return renderEuclidUpperPanel (scale, view, reversed); } };
}
} // namespace ScreenshotRender
