/*
 * Paints small sample buttons with a look whose caption is fixed, then compares pixels: two
 * different texts must give one image, and the on and off states must differ in face and left
 * edge.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_FoldButton.h"

class FoldButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_FoldButton> look;
};

TEST_F (FoldButtonTest, AlwaysShowsFoldWhateverItsOwnText)
{
    Sample empty (*look, "", 60, 22);
    Sample other (*look, "Something else", 60, 22);
    const auto image = empty.paint();

    EXPECT_TRUE (sameImage (image, other.paint()));
    // Two blank images would match as well, so some caption pixels are required.
    EXPECT_GT (countColour (image, image.getBounds(), textOff), 10);
}

TEST_F (FoldButtonTest, ToggledFaceInOnColourWithoutTheThinOutline)
{
    Sample on (*look, "", 60, 22);
    const auto onImage = on.set (true).paint();
    EXPECT_EQ (argbAt (onImage, 2, 2), onFace);
    EXPECT_GT (countColour (onImage, onImage.getBounds(), textOn), 10);

    // Off: the face is the button colour and its edge carries the off text colour.
    Sample off (*look, "", 60, 22);
    const auto offImage = off.set (false).paint();
    EXPECT_EQ (argbAt (offImage, 2, 2), face);
    // Both states are measured against the red of onFace, so no exact edge colour is pinned.
    EXPECT_GT (offImage.getPixelAt (0, 11).getRed(), juce::Colour (onFace).getRed());
    EXPECT_LE (onImage.getPixelAt (0, 11).getRed(), juce::Colour (onFace).getRed());
}
