/*
 * Measures the painted letter and the strongest alpha in chosen areas to check how this look sizes
 * and fades its parts. Faces are made transparent first, so that alpha in the image stems from the
 * letter, the badge or the outline.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_StepModeButton.h"

class StepModeButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_StepModeButton> look;

    /** Height of the "S": its solid pixels, which the half-alpha badge never reaches. */
    int letterHeight (int w, int h)
    {
        Sample sample (*look, "", w, h);
        sample.setColours (0, 0, textOff, textOn);
        const auto image = sample.paint();

        juce::Rectangle<int> bounds;

        // Collects the box round every pixel above alpha 0xc0. With none found the box stays empty
        // and the height is 0, which the caller's check for more than 6 would catch.
        for (auto y = 0; y < h; ++y)
            for (auto x = 0; x < w; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0xc0)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds.getHeight();
    }
};

TEST_F (StepModeButtonTest, LetterSizeFollowsTheTextAreaWidth)
{
    // Point heights 14.664 (0.78 × 18.8) and 13.728 (0.78 × 17.6): the taller
    // button draws a slightly smaller "S".
    const auto square = letterHeight (20, 20);
    const auto tall = letterHeight (20, 40);

    EXPECT_GT (square, 6);
    EXPECT_LE (tall, square);
    // The expected ratio is about 0.94, while the measured heights are whole pixels, hence the
    // wide tolerance.
    EXPECT_NEAR ((float) tall, (float) square * 13.728f / 14.664f, 1.5f);
}

TEST_F (StepModeButtonTest, DisabledFadesLetterAndBadgeAndDropsTheHoverOutline)
{
    Sample enabled (*look, "", 20, 20);
    enabled.setColours (0, 0, textOff, textOn);
    const auto on = enabled.set (true, true, juce::Button::buttonOver).paint();
    EXPECT_GT (countColour (on, on.getBounds(), textOn), 5);

    Sample disabled (*look, "", 20, 20);
    disabled.setColours (0, 0, textOff, textOn);
    const auto dim = disabled.set (true, false, juce::Button::buttonOver).paint();
    EXPECT_LE (maxAlpha (dim, dim.getBounds()), 0x4c);
    // The letter's limit of 0x4c is about 0.3 of full alpha; the half-alpha badge faded by the
    // same share gives 0x26.
    EXPECT_LE (maxAlpha (dim, { 0, 0, 20, 3 }), 0x26);   // the badge edge, no hover outline
}
