#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_BottomStepModeEditPanel.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
    constexpr int editorTrack = 2;

    /** Track 3's step-mode editor in its container, on one page, with that
        page's step mode on or off. */
    juce::Image renderStepModeEditor (int scale, int page, bool stepModeOn)
    {
        juce::Image image;

        ScreenshotRender::renderEditorWith (1, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
        {
            auto& processor = editor.getContext().processor;
            auto container = std::make_unique<LvQSX2_EuclidMode_BottomStepModeEditPanel> (
                editor.getContext().getMainTree(), processor.euclidData, processor.scaleData);
            editor.getMainPanel().addAndMakeVisible (*container);
            container->setBounds ({ 100, 200, ScreenshotRender::stepModeEditorSize.x,
                                    ScreenshotRender::stepModeEditorSize.y });

            const auto on = (juce::uint8) (stepModeOn ? 1 : 0);
            container->trackColour = container->getTrackColour (editorTrack);
            container->showTrackPage ({ on, on, on, on }, editorTrack, page);

            image = container->createComponentSnapshot (container->getLocalBounds(), true, (float) scale);
            return container;
        });

        return image;
    }
}

namespace ScreenshotRender
{
ScreenshotView stepModeEditorView (int page, bool stepModeOn)
{
    static const char* const pages[] { "pitch", "velo", "gate", "prob" };
    return { juce::String ("step-mode-editor-") + pages[page] + (stepModeOn ? "" : "-off"), stepModeEditorSize,
             [page, stepModeOn] (int scale) { return renderStepModeEditor (scale, page, stepModeOn); } };
}
} // namespace ScreenshotRender
