#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_UpDownArrowButton.h"

class UpDownArrowButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_UpDownArrowButton> look;

    juce::Image paintChevron (const juce::String& text, int w, int h)
    {
        Sample sample (*look, text, w, h);
        sample.setColours (0, onFace, textOff, textOn);
        return sample.set (false).paint();
    }
};

TEST_F (UpDownArrowButtonTest, InsetIsOnePercentOfTheHeightButAtLeastOnePixel)
{
    // The chevron (about 3 : 2) is wide, so it spans the icon area's width:
    // round (m + k) to round (m + k) + round (W − 2k).
    struct Case { int w, h, left, right; };
    const Case cases[] = {
        { 60, 200, 4, 56 },   // m = 2, k = 1.96
        { 60, 50,  1, 58 },   // m = 1, k = 0.48
        { 30, 20,  1, 29 },   // m = 1, k = 0.18
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        const auto ink = inkBounds (paintChevron ("up", c.w, c.h), juce::Colours::transparentBlack);
        EXPECT_NEAR (ink.getX(), c.left, 1);
        EXPECT_NEAR (ink.getRight(), c.right, 1);
    }
}

TEST_F (UpDownArrowButtonTest, OnlyTheExactTextUpPointsUp)
{
    struct Case { const char* text; bool up; };
    const Case cases[] = { { "up", true }, { "down", false }, { "Up", false }, { "", false }, { "up ", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto image = paintChevron (c.text, 60, 50);
        const auto ink = inkBounds (image, juce::Colours::transparentBlack);

        // The apex sits on the ink's top edge for up, on its bottom edge for down.
        EXPECT_EQ (argbAt (image, ink.getCentreX(), ink.getY() + 1) == textOff, c.up);
        EXPECT_EQ (argbAt (image, ink.getCentreX(), ink.getBottom() - 2) == textOff, ! c.up);
    }
}

TEST_F (UpDownArrowButtonTest, PressLightsTheChevronAndHoverFramesOnlyWhileEnabled)
{
    Sample pressed (*look, "up", 60, 50);
    const auto image = pressed.set (false, true, juce::Button::buttonDown).paint();
    EXPECT_GT (countColour (image, image.getBounds(), textOn), 0);
    EXPECT_GT (image.getPixelAt (0, 25).getRed(), juce::Colour (face).getRed());

    Sample disabled (*look, "up", 60, 50);
    const auto dim = disabled.set (false, false, juce::Button::buttonOver).paint();
    EXPECT_EQ (argbAt (dim, 0, 25), face);
    EXPECT_EQ (countColour (dim, dim.getBounds(), textOff), 0);   // outline only
}
