/*
 * Paints a wide button holding two icons side by side and measures each half of the image
 * separately. The toggle state decides which icon gets the "on" colour, the enabled state decides
 * between solid icons and thin outlines. The tests draw through paintOrder(), then count colours,
 * compare alphas or measure ink per half.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_EuclidTrkOrderButton.h"

class EuclidTrkOrderButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_EuclidTrkOrderButton> look;

    // The size 122 by 52 splits into two halves of 61 pixels, the rectangles the tests use.
    juce::Image paintOrder (bool toggled, bool enabled)
    {
        Sample sample (*look, "", 122, 52);
        sample.setColours (0, 0, textOff, textOn);
        return sample.set (toggled, enabled).paint();
    }
};

TEST_F (EuclidTrkOrderButtonTest, ToggleMovesTheLightFromTheLeftIconToTheRight)
{
    const juce::Rectangle<int> left (0, 0, 61, 52), right (61, 0, 61, 52);

    const auto off = paintOrder (false, true);
    EXPECT_GT (countColour (off, left, textOn), 50);
    EXPECT_EQ (countColour (off, left, textOff), 0);
    EXPECT_GT (countColour (off, right, textOff), 50);

    const auto on = paintOrder (true, true);
    EXPECT_GT (countColour (on, left, textOff), 50);
    EXPECT_GT (countColour (on, right, textOn), 50);
    EXPECT_EQ (countColour (on, right, textOff), 0);
}

TEST_F (EuclidTrkOrderButtonTest, DisabledOutlinesKeepTheLeftOpaqueAndFadeTheRight)
{
    const auto image = paintOrder (true, false);
    const juce::Rectangle<int> left (0, 0, 61, 52), right (61, 0, 61, 52);

    // 0.5-pixel outlines never cover a whole pixel, but the left one is drawn
    // opaque and the right at alpha 0x4c.
    EXPECT_GT (maxAlpha (image, left), 0x4c + 10);
    EXPECT_LE (maxAlpha (image, right), 0x4c);
    // Without this lower bound, a right icon that was not drawn at all would pass the check above.
    EXPECT_GT (maxAlpha (image, right), 0);
}

TEST_F (EuclidTrkOrderButtonTest, LeftIconSitsDeeperInItsHalfThanTheRight)
{
    const auto image = paintOrder (false, true);
    // Each clipped half has its own origin, but both start at row 0, so the y values compare
    // directly.
    const auto leftInk = inkBounds (image.getClippedImage ({ 0, 0, 61, 52 }), juce::Colours::transparentBlack);
    const auto rightInk = inkBounds (image.getClippedImage ({ 61, 0, 61, 52 }), juce::Colours::transparentBlack);

    // H = 50: insets of 0.11 H = 5.5 and 0.03 H = 1.5 below the 1-pixel margin.
    EXPECT_NEAR (leftInk.getY(), 6.5, 1.0);
    EXPECT_NEAR (rightInk.getY(), 2.5, 1.0);
}
