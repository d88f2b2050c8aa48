/*
 * Checks the background, tint, text and outline of a captioned button by reading pixels at
 * increasing distance from its edge. Style properties are set on the sample before it is painted.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_StepModeOnOffButton.h"
#include "lookandfeel/LvStyleProperties.h"

class StepModeOnOffButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_StepModeOnOffButton> look;
};

TEST_F (StepModeOnOffButtonTest, BlackUnlessStyledAndFaintlyTintedWhenOn)
{
    Sample plain (*look, "Step Mode", 90, 22);
    const auto plainImage = plain.set (false).paint();
    EXPECT_EQ (argbAt (plainImage, 1, 1), 0xff000000u);
    EXPECT_EQ (argbAt (plainImage, 4, 4), 0xff000000u);
    EXPECT_GT (countColour (plainImage, plainImage.getBounds(), textOff), 5);

    Sample clear (*look, "Step Mode", 90, 22);
    clear.property (LvStyleProp::bgcolor, "0x00202020");
    EXPECT_EQ (argbAt (clear.paint(), 1, 1), 0u);

    Sample on (*look, "Step Mode", 90, 22);
    const auto onImage = on.set (true).paint();
    // The expected tint is the on colour at about a tenth of full alpha over black. It shows at
    // (4, 4) but not at (1, 1), so it is inset from the edge.
    const auto tint = juce::Colours::black.overlaidWith (juce::Colour (onFace).withAlpha ((juce::uint8) 0x1a));
    EXPECT_NEAR (onImage.getPixelAt (4, 4).getBlue(), tint.getBlue(), 2);
    EXPECT_EQ (argbAt (onImage, 1, 1), 0xff000000u);
    EXPECT_GT (countColour (onImage, onImage.getBounds(), textOn), 5);
}

TEST_F (StepModeOnOffButtonTest, HoverOutlineShowsEvenWhenDisabled)
{
    Sample disabled (*look, "Step Mode", 90, 22);
    const auto image = disabled.set (false, false, juce::Button::buttonOver).paint();
    // The background is black, so blue at the left edge halfway down must come from the outline.
    EXPECT_GT (image.getPixelAt (2, 11).getBlue(), 0x40);
}
