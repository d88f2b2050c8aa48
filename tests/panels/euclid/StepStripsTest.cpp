#include "panels/euclid/StepEditFixture.h"

#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/StepSeqStepPosLed.h"
#include "panels/euclid/StepStatePanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
/** 32 cells of width 28 from x = 6, as the multi-slider lays them out at 907 pixels. */
juce::Array<juce::Rectangle<int>> cells (int y = 1, int height = 236)
{
    juce::Array<juce::Rectangle<int>> rects;

    for (int j = 0; j < 32; ++j)
        rects.add ({ 6 + 28 * j, y, 26, height });

    return rects;
}

EuclidStepList listOf (std::initializer_list<int> values)
{
    EuclidStepList list;

    for (auto v : values)
        list.add (v);

    return list;
}

/** A window on the desktop: the strips poll only while showing. */
struct ShownWindow : juce::Component
{
    ShownWindow()
    {
        setSize (981, 60);
        setVisible (true);
        addToDesktop (0);
    }

    ~ShownWindow() override   { removeFromDesktop(); }
};
} // namespace

class StepStrips : public StepEditFixture
{
protected:
    Qsx2EuclidModeData& model()   { return processor->euclidData; }

    void publish (int track, std::initializer_list<int> pattern)
    {
        model().stageStepPositions (track, listOf (pattern));
        ASSERT_TRUE (model().publishStaged());
    }
};

TEST_F (StepStrips, DotsShowThePublishedPatternUnderThePitchCells)
{
    LVQSX2_REQUIRE_DISPLAY();

    ShownWindow window;
    StepStatePanel dots (model(), 2);
    window.addAndMakeVisible (dots);
    dots.setStepRects (cells());
    dots.setBounds (0, 40, 981, 20);
    EXPECT_EQ (dots.getDots().getFill().colour, juce::Colour (0x8089c997));

    // One step alone: the shapes of a pulse and of a rest at a height of 20.
    struct Case { int entry; juce::Rectangle<float> shape; };

    for (const auto& c : { Case { 1, { 9.0f, 0.0f, 20.0f, 20.0f } }, Case { 0, { 16.0f, 7.0f, 6.0f, 6.0f } } })
    {
        publish (2, { c.entry });
        dots.timerCallback (StepStatePanel::pollTimer);
        EXPECT_EQ (dots.getDots().getPath().getBounds(), c.shape) << c.entry;
    }

    // 8 steps, pulses on 1, 4 and 7: large dots there, small ones between, nothing under 9..32.
    publish (2, { 1, 0, 0, 1, 0, 0, 1, 0 });
    dots.timerCallback (StepStatePanel::pollTimer);
    const auto& path = dots.getDots().getPath();

    for (int j = 0; j < 32; ++j)
    {
        const auto cx = 6.0f + 28.0f * (float) j + 13.0f;
        const auto pulse = j == 0 || j == 3 || j == 6;
        EXPECT_EQ (path.contains (cx, 2.0f), pulse) << j;
        EXPECT_EQ (path.contains (cx, 10.0f), j < 8) << j;
    }

    // Another track's pattern leaves the dots alone; a new one of this track moves them at the next poll.
    publish (4, { 1, 1, 1 });
    dots.timerCallback (StepStatePanel::pollTimer);
    EXPECT_EQ (dots.getPattern(), listOf ({ 1, 0, 0, 1, 0, 0, 1, 0 }));
    publish (2, { 0, 1, 0, 0, 1, 0, 0, 1 });
    EXPECT_TRUE (dots.getDots().getPath().contains (6.0f + 13.0f, 2.0f));
    dots.timerCallback (StepStatePanel::pollTimer);
    EXPECT_FALSE (dots.getDots().getPath().contains (6.0f + 13.0f, 2.0f));
    EXPECT_TRUE (dots.getDots().getPath().contains (6.0f + 28.0f + 13.0f, 2.0f));

    // Without 32 cells the dots keep what they showed.
    dots.setStepRects ({});
    dots.setSize (981, 30);
    EXPECT_TRUE (dots.getDots().getPath().contains (6.0f + 28.0f + 13.0f, 2.0f));

    dots.setDotColour (juce::Colour (0xff112233));
    EXPECT_EQ (dots.getDots().getFill().colour, juce::Colour (0x80112233));
}

TEST_F (StepStrips, TheLightFollowsTheFlaggedStep)
{
    LVQSX2_REQUIRE_DISPLAY();

    ShownWindow window;
    StepSeqStepPosLed light (model(), 1, juce::Colour (0xff00a1e9));
    window.addAndMakeVisible (light);
    light.setStepRects (cells (0, 7));
    light.setBounds (0, 0, 981, 7);

    // Brightened by 0.7: 255 − (255 − x) / 1.7.
    EXPECT_EQ (light.getLedColour(), juce::Colour (0xff69c7f2));
    EXPECT_TRUE (light.getLight().getPath().isEmpty());
    EXPECT_FALSE (light.isTimerRunning (StepSeqStepPosLed::pollTimer));
    light.timerCallback (StepSeqStepPosLed::checkTimer);
    EXPECT_TRUE (light.isTimerRunning (StepSeqStepPosLed::pollTimer));

    auto& record = model().tracks[1];
    const auto lightBounds = [&] { return light.getLight().getPath().getBounds(); };

    record.publishCurrentStep (5);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (lightBounds(), juce::Rectangle<float> (146.0f, 0.0f, 26.0f, 7.0f));

    // The same step flagged again is not drawn again: the light stays where it was drawn.
    light.setStepRects (cells (0, 3));
    record.publishCurrentStep (5);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (lightBounds(), juce::Rectangle<float> (146.0f, 0.0f, 26.0f, 7.0f));

    // A step read below 0 lights step 1; a step past the cells lights nothing; no flag, no change.
    record.publishCurrentStep (-1);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (lightBounds(), juce::Rectangle<float> (6.0f, 0.0f, 26.0f, 7.0f));
    record.publishCurrentStep (40);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_TRUE (light.getLight().getPath().isEmpty());
    record.currentStep = 3;
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (light.getLastShownStep(), 40);

    // Hidden or disabled, the next check stops the fast poll; shown again, it starts it.
    light.setVisible (false);
    light.timerCallback (StepSeqStepPosLed::checkTimer);
    EXPECT_FALSE (light.isTimerRunning (StepSeqStepPosLed::pollTimer));
    light.setVisible (true);
    light.timerCallback (StepSeqStepPosLed::checkTimer);
    EXPECT_TRUE (light.isTimerRunning (StepSeqStepPosLed::pollTimer));
    window.setEnabled (false);
    light.timerCallback (StepSeqStepPosLed::checkTimer);
    EXPECT_FALSE (light.isTimerRunning (StepSeqStepPosLed::pollTimer));

    // While hidden the flag waits for the strip.
    light.setVisible (false);
    record.publishCurrentStep (9);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (light.getLastShownStep(), 40);
    light.setVisible (true);
    light.timerCallback (StepSeqStepPosLed::pollTimer);
    EXPECT_EQ (light.getLastShownStep(), 9);

    light.setColour (juce::Colour (0xff000000));
    EXPECT_EQ (light.getLight().getFill().colour, juce::Colour (0xff696969));
}
