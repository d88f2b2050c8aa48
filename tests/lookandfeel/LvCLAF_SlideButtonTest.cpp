/*
 * Tests a sliding switch by probing where its knob and its label leave ink in each toggle state.
 * Single pixels locate the knob, and ink counts in narrow areas show on which side the label
 * stands. The background is then tested on its own through style properties.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_SlideButton.h"
#include "lookandfeel/LvStyleProperties.h"

class SlideButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_SlideButton> look;
};

TEST_F (SlideButtonTest, KnobAndLabelSwapSidesWithTheToggleState)
{
    // 60 x 20: C = 58, E = 18, knob diameter 13.14 at top 3.43; off it starts
    // at x 4.06, on at 41.8; the label area is (10, 2, 41, 16).
    Sample off (*look, "", 60, 20);
    const auto offImage = off.set (false).paint();
    // The knob spans x 4.06 to 17.2 when off and 41.8 to 54.94 when on, so 10 and 48 are near its
    // middle, just below its top edge.
    EXPECT_EQ (argbAt (offImage, 10, 4), onFace);
    EXPECT_NE (argbAt (offImage, 48, 4), onFace);
    EXPECT_GT (countInk (offImage, { 40, 4, 11, 12 }, juce::Colours::transparentBlack), 0);   // "1" on the right
    EXPECT_EQ (countInk (offImage, { 18, 4, 16, 12 }, juce::Colours::transparentBlack), 0);

    Sample on (*look, "", 60, 20);
    const auto onImage = on.set (true).paint();
    EXPECT_EQ (argbAt (onImage, 48, 4), onFace);
    EXPECT_NE (argbAt (onImage, 10, 4), onFace);
    EXPECT_GT (countInk (onImage, { 10, 4, 10, 12 }, juce::Colours::transparentBlack), 0);    // "2" on the left
    EXPECT_EQ (countInk (onImage, { 26, 4, 14, 12 }, juce::Colours::transparentBlack), 0);
}

TEST_F (SlideButtonTest, TransparentUnlessTheBackgroundColoursAreSet)
{
    Sample plain (*look, "", 60, 20);
    EXPECT_EQ (argbAt (plain.paint(), 30, 10), 0u);

    Sample coloured (*look, "", 60, 20);
    // The layer has about half alpha over opaque blue, so red and blue both end near 0x80 and the
    // result stays opaque.
    coloured.property (LvStyleProp::bgcolor, "ff0000ff").property (LvStyleProp::bglayercolor, "80ff0000");
    const auto pixel = coloured.paint().getPixelAt (30, 10);
    EXPECT_EQ (pixel.getAlpha(), 0xff);
    EXPECT_GT (pixel.getRed(), 0x70);
    EXPECT_GT (pixel.getBlue(), 0x70);
}
