/*
 * Pictures the small parts of the step editor one at a time: the velocity multi-slider, the
 * arrows, the step dots and the position light. Each view gives renderStepPiece a size and a
 * function that prepares the state and makes the component; renderStepPiece places it in a live
 * editor and pictures it on a dark background. The dots and the light also pass a step that calls
 * their poll timer by hand, so the picture does not depend on when a timer fires.
 */
#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/Mslider2.h"
#include "panels/euclid/StepMode_ArrowButton.h"
#include "panels/euclid/StepSeqStepPosLed.h"
#include "panels/euclid/StepStatePanel.h"
#include "plugin/PluginProcessor.h"

#include <cmath>
#include <memory>

namespace
{
// Track 2: the blue that the Parts' colour examples use.
constexpr int stepEditTrack = 1;

/** The 32 pitch cells over a strip of the width: as the multi-slider lays out its bars. */
juce::Array<juce::Rectangle<int>> stepCells (int width, int height)
{
    // Bars have a whole-pixel width and the rest is split between both ends. A width of 330 gives
    // bw = 10 and off = 5, so cells start at 6, 16, 26 and are 8 wide. The jmax keeps a very
    // narrow strip from giving negative widths.
    const auto bw = (int) ((1.0f / 32.0f) * (float) width);
    const auto off = (int) (0.5f * (float) (width - 32 * bw));
    juce::Array<juce::Rectangle<int>> cells;

    for (int j = 0; j < 32; ++j)
        cells.add ({ off + 1 + j * bw, 0, juce::jmax (bw - 2, 0), height });

    return cells;
}
} // namespace

namespace ScreenshotRender
{
// Runs make, adds and sizes the component, then runs beforePicture, which may be empty, so that
// function can rely on the final bounds and a parent. The component is returned to the editor
// render after its picture is taken.
juce::Image renderStepPiece (int scale, juce::Point<int> size,
                             const std::function<std::unique_ptr<juce::Component> (Lvqsx2AudioProcessorEditor&)>& make,
                             const std::function<void (juce::Component&)>& beforePicture)
{
    juce::Image image;

    ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // On the desktop the editor has a native window, without which JUCE does not count it or
        // its children as showing. If the check fails, the piece is pictured without a window.
        if (ensureWindowManagerAtoms())
        {
            editor.setVisible (true);
            editor.addToDesktop (0);
        }

        auto panel = make (editor);
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (100, 200, size.x, size.y);

        if (beforePicture != nullptr)
            beforePicture (*panel);

        // The snapshot can have transparent parts, so it is drawn over a filled image. Its size
        // already includes the scale and is used for the target as it is.
        const auto content = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
        image = juce::Image (juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff121212));
        g.drawImageAt (content, 0, 0);
        return panel;
    });

    return image;
}

juce::Image renderStepVelocityMultiSlider (int scale)
{
    return renderStepPiece (scale, stepMultiSliderSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        const auto& names = StateTreeNames::get();
        auto node = editor.getContext().getMainTree().getChildWithName (names.stepModeNode)
                                                     .getChildWithName (names.euclidTrackNode[stepEditTrack])
                                                     .getChildWithName (names.pageNode[1]);

        // A sine around 64 that stays within 4 and 124: step 1 gets 64 and step 4 gets 122. The
        // property prefix is spelled out for track 2, so it has to change together with
        // stepEditTrack.
        for (int s = 0; s < 32; ++s)
            node.setProperty ("tk2_vsv" + juce::String (s + 1), std::floor (64.0 + 60.0 * std::sin (0.45 * s)), nullptr);

        auto slider = std::make_unique<Mslider2> ("Velo", stepEditTrack);
        slider->setStepTree (node);
        return slider;
    });
}

juce::Image renderStepArrows (int scale)
{
    return renderStepPiece (scale, stepArrowsSize, [] (Lvqsx2AudioProcessorEditor&)
    {
        return std::make_unique<StepMode_ArrowButton> (stepEditTrack, false);
    });
}

juce::Image renderStepStateDots (int scale)
{
    return renderStepPiece (scale, stepStripSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& model = editor.getContext().euclidData;
        EuclidStepList pattern;

        for (const auto entry : { 1, 0, 0, 1, 0, 0, 1, 0 })
            pattern.add (entry);

        // Staging alone does not hand the pattern over; publishStaged has to follow before the
        // dots poll the model.
        model.stageStepPositions (stepEditTrack, pattern);
        model.publishStaged();

        auto dots = std::make_unique<StepStatePanel> (model, stepEditTrack);
        dots->setStepRects (stepCells (stepStripSize.x, stepStripSize.y));
        return dots;
    },
    [] (juce::Component& panel) { static_cast<StepStatePanel&> (panel).timerCallback (StepStatePanel::pollTimer); });
}

juce::Image renderStepPositionLight (int scale)
{
    return renderStepPiece (scale, stepStripSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& model = editor.getContext().euclidData;
        auto light = std::make_unique<StepSeqStepPosLed> (model, stepEditTrack, juce::Colour (0xff00a1e9));
        light->setStepRects (stepCells (stepStripSize.x, stepStripSize.y));
        // Zero-based, so the light stands on the fourth cell once the poll below has run.
        model.tracks[stepEditTrack].publishCurrentStep (3);
        return light;
    },
    [] (juce::Component& panel) { static_cast<StepSeqStepPosLed&> (panel).timerCallback (StepSeqStepPosLed::pollTimer); });
}
} // namespace ScreenshotRender
