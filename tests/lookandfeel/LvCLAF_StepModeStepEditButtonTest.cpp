/*
 * Tests a button split into a caption, an icon of bars and a text, stacked from top to bottom. A
 * helper paints it with bars in a colour of their own, so their bounds and opacity can be measured
 * apart from the grey lettering. Further tests cover the frame's dependence on state and a height
 * too small for the outer zones.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_StepModeStepEditButton.h"
#include "lookandfeel/LvStyleProperties.h"

class StepModeStepEditButtonTest : public ButtonLookFixture
{
protected:
    // Apart from the caption's and the text's fixed greys.
    static constexpr juce::uint32 bars = 0xff00ff00;

    juce::SharedResourcePointer<LvCLAF_StepModeStepEditButton> look;

    // A void factor leaves the property unset, so the look falls back on its own inset. Bars take
    // the off colour because the button is painted untoggled.
    juce::Image paintEdit (int w, int h, bool enabled, const juce::var& factor = {})
    {
        Sample sample (*look, "Pitch", w, h);
        sample.setColours (0, 0, bars, textOn);
        sample.property (LvStyleProp::outlinecolor, "0");

        if (! factor.isVoid())
            sample.property (LvStyleProp::reducefactor, factor);

        return sample.set (false, enabled).paint();
    }
};

TEST_F (StepModeStepEditButtonTest, BarsAreStretchedIntoTheMiddleZone)
{
    // 60 x 50: T = 15, B = 16, icon zone (0, 15, 60, 19); inset 0.57 gives the
    // bars area (11.16, 15.57, 37.67, 17.86).
    expectInkCovers (colourBounds (paintEdit (60, 50, true), bars), { 11.16f, 15.57f, 37.67f, 17.86f });

    // The factor is a fraction of the icon zone's height.
    const auto inset = 0.3f * 19.0f;
    const auto A = 60.0f - 2.0f * inset;
    // With inset 5.7 the width A is 48.6, so the bars must fill x 14.45 to 45.55 and y 20.7 to
    // 28.3. The insets apply on all four sides before the bars take the middle 0.64 of the width.
    expectInkCovers (colourBounds (paintEdit (60, 50, true, "0.3"), bars),
                     { inset + 0.18f * A, 15.0f + inset, 0.64f * A, 19.0f - 2.0f * inset });
}

TEST_F (StepModeStepEditButtonTest, CaptionAndTextKeepTheirGreysWhileBarsShowTheState)
{
    const auto enabled = paintEdit (60, 50, true);
    const auto disabled = paintEdit (60, 50, false);

    // Inside the frame, which only the enabled button has.
    const juce::Rectangle<int> caption (1, 1, 58, 14), text (1, 34, 58, 15);
    EXPECT_TRUE (sameImage (enabled.getClippedImage (caption), disabled.getClippedImage (caption)));
    EXPECT_TRUE (sameImage (enabled.getClippedImage (text), disabled.getClippedImage (text)));
    EXPECT_GT (countInk (enabled, { 0, 0, 60, 15 }, juce::Colours::transparentBlack), 10);
    EXPECT_GT (countInk (enabled, { 0, 34, 60, 16 }, juce::Colours::transparentBlack), 10);

    // Rows 16 to 32 lie inside the icon zone, clear of caption and text, so the fade limit here
    // applies to the bars alone.
    EXPECT_LE (maxAlpha (disabled, { 0, 16, 60, 17 }), 0x4c);
    EXPECT_GT (maxAlpha (disabled, { 0, 16, 60, 17 }), 0);
}

TEST_F (StepModeStepEditButtonTest, FrameDependsOnHoverAndIsGoneWhenDisabled)
{
    struct Case { bool enabled; juce::Button::ButtonState state; int alpha; };
    const Case cases[] = {
        { true,  juce::Button::buttonOver,   0xff },
        { true,  juce::Button::buttonNormal, 0x26 },   // 0.5 wide at alpha 0x4c: half a pixel
        { false, juce::Button::buttonOver,   0 },
    };

    for (const auto& c : cases)
    {
        Sample sample (*look, "Gate", 60, 50);
        sample.setColours (0, 0, textOff, textOn);
        const auto image = sample.set (false, c.enabled, c.state).paint();
        // Column 0 halfway down the button meets the frame and not the bars, and the transparent
        // faces leave the frame as its one source of alpha.
        EXPECT_NEAR (image.getPixelAt (0, 25).getAlpha(), c.alpha, 2);
    }
}

TEST_F (StepModeStepEditButtonTest, TooLowForItsZonesDrawsOnlyTheIcon)
{
    // h × 0.3 rounds to 0: no caption and no text, so every pixel drawn is bar colour.
    Sample sample (*look, "Prob", 60, 1);
    sample.setColours (0, 0, 0xff00ff00, textOn);
    sample.property (LvStyleProp::outlinecolor, "0");
    const auto image = sample.paint();

    auto barPixels = 0, other = 0;

    for (auto x = 0; x < 60; ++x)
    {
        const auto pixel = image.getPixelAt (x, 0);

        // A transparent pixel also has no red or blue, so it would be counted as a bar without
        // this test.
        if (pixel.getAlpha() == 0)
            continue;

        // Pure green keeps red and blue at 0 at any coverage, whereas grey lettering has all three
        // channels, so even faint edge pixels are told apart.
        if (pixel.getRed() == 0 && pixel.getBlue() == 0)
            ++barPixels;
        else
            ++other;
    }

    EXPECT_GT (barPixels, 0);
    EXPECT_EQ (other, 0);
}
