/*
 * Paints 30 by 36 buttons through LvCLAF_AccButton and probes their pixels: holding the button
 * down brings the on face and on text colour, the toggle state changes nothing, and a layer colour
 * property covers the face.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_AccButton.h"
#include "lookandfeel/LvStyleProperties.h"

class AccButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_AccButton> look;
};

TEST_F (AccButtonTest, OnLookOnlyWhileHeldDownAndToggleStateHasNoEffect)
{
    Sample plain (*look, "", 30, 36);
    Sample toggled (*look, "", 30, 36);
    Sample held (*look, "", 30, 36);

    const auto plainImage = plain.set (false).paint();
    // Comparing whole images catches a toggle effect anywhere, not just at the probed face pixel.
    EXPECT_TRUE (sameImage (plainImage, toggled.set (true).paint()));

    const auto heldImage = held.set (false, true, juce::Button::buttonDown).paint();
    EXPECT_EQ (argbAt (heldImage, 3, 3), onFace);
    EXPECT_GT (countColour (heldImage, heldImage.getBounds(), textOn), 0);
    EXPECT_EQ (argbAt (plainImage, 3, 3), face);
    EXPECT_GT (countColour (plainImage, plainImage.getBounds(), textOff), 0);
}

TEST_F (AccButtonTest, LayerColourGoesOverTheButtonColour)
{
    Sample sample (*look, "", 30, 36);
    sample.property (LvStyleProp::bglayercolor, "ff00ff00").set (false);
    EXPECT_EQ (argbAt (sample.paint(), 3, 3), 0xff00ff00u);
}
