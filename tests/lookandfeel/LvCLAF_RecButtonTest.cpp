/*
 * Checks a round record mark by painting samples and comparing exact pixel bounds, single pixels
 * or whole images. Images of equal size are compared pixel by pixel where a state must, or must
 * not, alter the drawing.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_RecButton.h"

class RecButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_RecButton> look;
};

TEST_F (RecButtonTest, CircleOfDiameter12Point8CentredInA22By22Button)
{
    Sample sample (*look, "", 22, 22);
    // The first two colours are made transparent here, so the alpha found at (1, 11) below can
    // come from the frame and not from a filled face.
    sample.setColours (0, 0, textOff, textOn);
    const auto image = sample.set (true).paint();

    // The circle spans 4.6 to 17.4: whole pixels 5 to 16 are fully covered.
    EXPECT_EQ (colourBounds (image, textOn), juce::Rectangle<int> (5, 5, 12, 12));
    EXPECT_GT (image.getPixelAt (1, 11).getAlpha(), 0);   // the rounded frame
}

TEST_F (RecButtonTest, OutlinedWhenOffThickerFrameOnHoverAndEnablementIgnored)
{
    Sample off (*look, "", 22, 22);
    const auto offImage = off.set (false).paint();
    EXPECT_EQ (argbAt (offImage, 11, 11), face);   // an outline, not a disc
    EXPECT_EQ (countColour (offImage, offImage.getBounds(), textOn), 0);

    Sample hovered (*look, "", 22, 22);
    EXPECT_FALSE (sameImage (offImage, hovered.set (false, true, juce::Button::buttonOver).paint()));

    Sample disabled (*look, "", 22, 22);
    EXPECT_TRUE (sameImage (offImage, disabled.set (false, false).paint()));
}
