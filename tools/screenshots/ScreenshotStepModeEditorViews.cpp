/*
 * Pictures the whole step-mode editor of one track, on a chosen page and with step mode on or off.
 * stepModeEditorView describes a view by name, size and render function; that function goes
 * through renderStepPiece, which first builds the container on a published pattern and then shows
 * the page and polls its lights.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_BottomStepModeEditPanel.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
    // Zero-based, so this is track 3.
    constexpr int editorTrack = 2;

    /** Track 3's step-mode editor in its container, on one page, with that
        page's step mode on or off. */
    juce::Image renderStepModeEditor (int scale, int page, bool stepModeOn)
    {
        return ScreenshotRender::renderStepPiece (scale, ScreenshotRender::stepModeEditorSize,
            [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
            {
                auto& processor = editor.getContext().processor;

                // A 16-step pattern with step 5 playing, so the dots and the position light show.
                EuclidStepList pattern;

                // Every third step is on, starting with the first: steps 1, 4, 7, 10, 13 and 16.
                for (int i = 0; i < 16; ++i)
                    pattern.add (i % 3 == 0 ? 1 : 0);

                processor.euclidData.stageStepPositions (editorTrack, pattern);
                processor.euclidData.publishStaged();
                processor.euclidData.tracks[editorTrack].publishCurrentStep (4);

                return std::make_unique<LvQSX2_EuclidMode_BottomStepModeEditPanel> (
                    editor.getContext().getMainTree(), processor.euclidData, processor.scaleData);
            },
            [&] (juce::Component& panel)
            {
                auto& container = static_cast<LvQSX2_EuclidMode_BottomStepModeEditPanel&> (panel);
                // The four pages get the same flag, so the shown page has the wanted mode
                // whichever it is.
                const auto on = (juce::uint8) (stepModeOn ? 1 : 0);
                container.trackColour = container.getTrackColour (editorTrack);
                container.showTrackPage ({ on, on, on, on }, editorTrack, page);

                // Asked for after showTrackPage, and it can still be null. The dots and lights are
                // polled by hand, because the picture follows at once.
                if (auto* stepEditor = container.getEditor())
                {
                    stepEditor->getStepStatePanel().timerCallback (StepStatePanel::pollTimer);
                    // Page 0 has a unit of its own; pages 1 to 3 are looked up by number.
                    auto& lights = page == 0 ? stepEditor->getPitchUnit().getStepLights()
                                             : stepEditor->getParamUnit (page).getStepLights();
                    lights.timerCallback (StepSeqStepPosLed::pollTimer);
                }
            });
    }
}

namespace ScreenshotRender
{
// The page must be 0 to 3, as it indexes the names unchecked; page 2 with step mode off gives
// "step-mode-editor-gate-off". The function captures by value because it runs after this one has
// returned.
ScreenshotView stepModeEditorView (int page, bool stepModeOn)
{
    static const char* const pages[] { "pitch", "velo", "gate", "prob" };
    return { juce::String ("step-mode-editor-") + pages[page] + (stepModeOn ? "" : "-off"), stepModeEditorSize,
             [page, stepModeOn] (int scale) { return renderStepModeEditor (scale, page, stepModeOn); } };
}
} // namespace ScreenshotRender
