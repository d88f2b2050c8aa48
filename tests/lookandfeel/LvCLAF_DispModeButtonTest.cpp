/*
 * Renders a button look into images and checks the pixels: where a digit lands, which texts draw
 * one, and how the outline colour, hovering and a very narrow width change the picture. A Sample
 * joins the shared look to a text and a size; set() chooses its state and paint() returns the
 * image. Samples with an empty text serve as the reference for the face alone.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_DispModeButton.h"
#include "lookandfeel/LvStyleProperties.h"

class DispModeButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_DispModeButton> look;
};

TEST_F (DispModeButtonTest, DigitOutlineScalesIntoTheMiddle58Percent)
{
    for (const auto size : { 40, 100 })
    {
        SCOPED_TRACE (size);
        Sample sample (*look, "2", size, size);
        const auto image = sample.paint();

        // A digit is taller than wide: it spans the fit area's full height.
        const auto area = juce::Rectangle<float> (0.21f * (float) size, 0.21f * (float) size,
                                                  0.58f * (float) size, 0.58f * (float) size);
        // For size 40 the area runs from 8.4 to 31.6, while the ink bounds are whole pixels, hence
        // the one-pixel tolerance.
        const auto ink = colourBounds (image, textOff).toFloat();
        EXPECT_NEAR (ink.getY(), area.getY(), 1.0f);
        EXPECT_NEAR (ink.getBottom(), area.getBottom(), 1.0f);
        EXPECT_GE (ink.getX(), area.getX());
        EXPECT_LE (ink.getRight(), area.getRight());
        EXPECT_NEAR (ink.getCentreX(), area.getCentreX(), 1.5f);
    }
}

TEST_F (DispModeButtonTest, OnlyTheThreeDigitsHaveOutlines)
{
    Sample blank (*look, "", 40, 40);
    const auto faceOnly = blank.paint();

    // "12" and "1 " begin with a valid digit, so they show that the whole text has to match.
    for (const auto* text : { "4", "x", "12", "1 " })
    {
        SCOPED_TRACE (text);
        Sample sample (*look, text, 40, 40);
        EXPECT_TRUE (sameImage (sample.paint(), faceOnly));
    }

    for (const auto* text : { "1", "2", "3" })
    {
        Sample sample (*look, text, 40, 40);
        EXPECT_FALSE (sameImage (sample.set (true).paint(), faceOnly));
    }
}

TEST_F (DispModeButtonTest, OutlineOnlyWhenSetAndBrightenedOnColourOnHover)
{
    Sample plain (*look, "", 40, 40);
    const auto plainImage = plain.paint();

    Sample outlined (*look, "", 40, 40);
    outlined.property (LvStyleProp::outlinecolor, "ffff0000");
    // Pixel (0, 20) is on the left edge at mid-height, away from the corners.
    EXPECT_GT (outlined.paint().getPixelAt (0, 20).getRed(), plainImage.getPixelAt (0, 20).getRed() + 40);

    Sample hovered (*look, "", 40, 40);
    const auto edge = hovered.set (false, true, juce::Button::buttonOver).paint().getPixelAt (0, 20);
    EXPECT_GT (edge.getBlue(), plainImage.getPixelAt (0, 20).getBlue() + 40);

    // Too narrow for a face: only the dark fill.
    Sample narrow (*look, "2", 1, 40);
    const auto thin = narrow.set (true).paint();
    // One column of 40 rows makes 40 pixels, so the fill must cover them all.
    EXPECT_EQ (countColour (thin, thin.getBounds(), 0xff121212), 40);
}
