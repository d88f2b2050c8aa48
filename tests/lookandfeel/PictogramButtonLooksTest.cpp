/*
 * Checks three looks that show drawn symbols instead of the button's text. The artwork's
 * proportions come first, then the rectangles that each look works out for its icons, and then
 * painted buttons in their states. The painting tests pass the looks' own area functions to
 * inkIsFittedIcon, so layout and drawing are held to the same numbers. Colours are judged at
 * chosen pixels or by counting pixels near a colour.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_ColorButton.h"
#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_MainModeButton.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace StyledColours;

class PictogramButtonLooksTest : public StyledButtonFixture
{
protected:
    // Shared instances: JUCE creates one object per type for the first pointer and deletes it with
    // the last, so a look may carry state from one button to the next.
    juce::SharedResourcePointer<LvCLAF_EditModeButton> editMode;
    juce::SharedResourcePointer<LvCLAF_ColorButton> colour;
    juce::SharedResourcePointer<LvCLAF_MainModeButton> mainMode;
};

TEST (PictogramArtwork, ProportionsOfEveryPictogram)
{
    struct Case { const char* name; float width, height; };
    const Case cases[] = {
        { "pencil",        515.0f,  552.0f },
        { "colour sign",   512.0f,  488.0f },
        { "grid",           65.0f,   65.0f },
        { "dot ring",     1664.0f, 1728.0f },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (hasProportions (c.name, c.width, c.height));

    // The grid's nine squares are apart; the pencil's point is at the lower left.
    const auto grid = LvIconLib::fitInto (LvIconLib::getIcon ("grid"), { 0.0f, 0.0f, 65.0f, 65.0f });
    // The target area has the artwork's own size of 65 x 65, so the points are in artwork units. x
    // = 21 falls in the gap after the first column, and (32, 32) is inside the centre square.
    EXPECT_FALSE (grid.contains (21.0f, 10.0f));
    EXPECT_TRUE (grid.contains (32.0f, 32.0f));
    const auto pencil = LvIconLib::fitInto (LvIconLib::getIcon ("pencil"), { 0.0f, 0.0f, 515.0f, 552.0f });
    EXPECT_TRUE (pencil.contains (10.0f, 540.0f));
    EXPECT_FALSE (pencil.contains (505.0f, 540.0f));
}

TEST_F (PictogramButtonLooksTest, EditModeMargins)
{
    StyledButton button (*editMode, "Edit", 100, 20);
    const auto area = LvCLAF_EditModeButton::getIconArea (button);
    // The default margin is 0.03 x 20 = 0.6 on each side. With 0.25 it becomes 5, which leaves 90
    // x 10 of the 100 x 20 button.
    EXPECT_FLOAT_EQ (area.getX(), 0.6f);
    EXPECT_FLOAT_EQ (area.getY(), 0.6f);
    EXPECT_FLOAT_EQ (area.getWidth(), 98.8f);
    EXPECT_FLOAT_EQ (area.getHeight(), 18.8f);

    button.with (LvStyleProp::reducefactor, 0.25);
    EXPECT_EQ (LvCLAF_EditModeButton::getIconArea (button), juce::Rectangle<float> (5.0f, 5.0f, 90.0f, 10.0f));

    // Half the height or more leaves nothing to draw into, never an inverted box.
    for (const auto factor : { 0.5, 0.75, 1.0e6 })
    {
        button.with (LvStyleProp::reducefactor, factor);
        const auto collapsed = LvCLAF_EditModeButton::getIconArea (button);
        // At 0.75 the margin is 15 on each side: the height would be -10 and is held at 0, while
        // the width is still 70. At 1.0e6 both would be negative.
        EXPECT_FLOAT_EQ (collapsed.getHeight(), 0.0f);
        EXPECT_GE (collapsed.getWidth(), 0.0f);
        EXPECT_EQ (countInk (paint (button), { 0, 0, 100, 20 }, face), 0);
    }

    button.with (LvStyleProp::reducefactor, "nan");
    // Had NaN reached the rectangle's size, isEmpty would be false, because NaN is not <= 0. The
    // look must therefore turn it into an empty area first.
    EXPECT_TRUE (LvCLAF_EditModeButton::getIconArea (button).isEmpty());
}

TEST_F (PictogramButtonLooksTest, EditModePencilStates)
{
    StyledButton button (*editMode, "Edit", 40, 40);
    const auto plain = paint (button);
    EXPECT_TRUE (inkIsFittedIcon (plain, "pencil", LvCLAF_EditModeButton::getIconArea (button), face));
    // Kept as the measure for the disabled outline further down, which has to use less than a
    // quarter of this many pixels.
    const auto solidInk = countInk (plain, { 0, 0, 40, 40 }, face);

    button.hovered();
    const auto hovered = paint (button);
    // This pixel is on the left edge, outside the pencil, and shows the hover frame: the text-off
    // colour at alpha 0x80 over the face.
    EXPECT_TRUE (pixelIs (hovered, 0, 20, face.overlaidWith (textOff.withAlpha ((juce::uint8) 0x80))));

    button.pressed();
    EXPECT_GT (countNear (paint (button), textOn, 8), 0);

    // Disabled: a thin outline and no frame, even under the mouse.
    StyledButton off (*editMode, "Edit", 40, 40);
    off.disabled();
    off.setState (juce::Button::buttonOver);
    const auto outlined = paint (off);
    EXPECT_TRUE (pixelIs (outlined, 0, 20, face));
    EXPECT_GT (countInk (outlined, { 0, 0, 40, 40 }, face), 0);
    EXPECT_LT (countNear (outlined, textOff, 8), solidInk / 4);
}

TEST_F (PictogramButtonLooksTest, ColourButtonFaceBecomesADiscUnderTheMouse)
{
    StyledButton button (*colour, "", 20, 20);
    const auto square = paint (button);
    EXPECT_TRUE (pixelIs (square, 2, 2, onColour));
    EXPECT_TRUE (pixelIs (square, 10, 10, face));   // the sign, in the button colour, in the middle

    button.hovered();
    const auto disc = paint (button);
    // The centre of pixel (2, 2) is about 10.6 from the middle of the button, outside any circle
    // that fits in 20 x 20. Pixel (10, 1) is inside the disc but close to its soft edge, hence the
    // tolerance of 60.
    EXPECT_TRUE (pixelIs (disc, 2, 2, face));
    EXPECT_TRUE (pixelIs (disc, 10, 1, onColour, 60));

    // The cut-out from 5 to 15 lies wholly within the disc, so whatever differs from the on colour
    // there belongs to the sign. The bounds are then moved back to button coordinates.
    const auto sign = inkBounds (disc.getClippedImage ({ 5, 5, 10, 10 }), onColour).translated (5, 5);
    EXPECT_GE (sign.getX(), 6);
    EXPECT_LE (sign.getRight(), 14);
}

TEST_F (PictogramButtonLooksTest, MainModeAreas)
{
    // Frame (1, 1, 98, 38): the grid in its left half less 0.11 x 38, the dot ring in its right half less 0.03 x 38.
    const auto grid = LvCLAF_MainModeButton::getGridArea (100, 40);
    // The grid margin is 0.11 x 38 = 4.18, so x is 1 + 4.18 and the height is 38 - 8.36. The ring
    // margin is 0.03 x 38 = 1.14, counted from the middle at x = 50.
    EXPECT_FLOAT_EQ (grid.getX(), 5.18f);
    EXPECT_FLOAT_EQ (grid.getWidth(), 49.0f - 8.36f);
    EXPECT_FLOAT_EQ (grid.getHeight(), 29.64f);

    const auto ring = LvCLAF_MainModeButton::getDotRingArea (100, 40);
    EXPECT_FLOAT_EQ (ring.getX(), 51.14f);
    EXPECT_FLOAT_EQ (ring.getY(), 2.14f);
    EXPECT_FLOAT_EQ (ring.getWidth(), 49.0f - 2.28f);

    // These sizes have no room for the margins. At 5 x 100 half the frame is 1.5 wide while the
    // grid margin is 0.11 x 98 = 10.78 on each side, so the width has to stop at zero.
    for (const auto& area : { LvCLAF_MainModeButton::getGridArea (1, 1), LvCLAF_MainModeButton::getDotRingArea (0, 0),
                              LvCLAF_MainModeButton::getGridArea (5, 100) })
    {
        EXPECT_GE (area.getWidth(), 0.0f);
        EXPECT_GE (area.getHeight(), 0.0f);
    }
}

TEST_F (PictogramButtonLooksTest, MainModeLightsThePictogramOfTheMode)
{
    struct Case { const char* name; bool toggled; juce::Colour grid, ring; };
    const Case cases[] = {
        { "grid mode",      false, textOn,  textOff },
        { "Euclidean mode", true,  textOff, textOn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*mainMode, "mainmode", 100, 40);
        button.toggled (c.toggled);
        const auto image = paint (button);

        // Cutting at the middle keeps the two pictograms apart, so each half must show its own
        // colour and none of the other's.
        const auto left = image.getClippedImage ({ 0, 0, 50, 40 });
        const auto right = image.getClippedImage ({ 50, 0, 50, 40 });
        EXPECT_GT (countNear (left, c.grid, 8), 0);
        EXPECT_EQ (countNear (left, c.ring, 8), 0);
        EXPECT_GT (countNear (right, c.ring, 8), 0);
        EXPECT_EQ (countNear (right, c.grid, 8), 0);
        // The left half starts at x = 0, so the grid area for the whole button also fits this
        // cut-out without being moved.
        EXPECT_TRUE (inkIsFittedIcon (left, "grid", LvCLAF_MainModeButton::getGridArea (100, 40), face));
    }
}

TEST_F (PictogramButtonLooksTest, DisabledMainModeOutlinesBothAndDimsTheRing)
{
    StyledButton button (*mainMode, "", 100, 40);
    // Toggled on, the ring would be the lit pictogram, which makes it the one to show that
    // disabling dims it.
    button.toggled().disabled();
    button.setState (juce::Button::buttonOver);
    const auto image = paint (button);

    // Outlines only: the middle of the centre grid square shows the face.
    EXPECT_TRUE (pixelIs (image, 25, 20, face));
    // The cut-out starts two pixels in, so the hover outline at the rim is not counted as part of
    // the grid.
    EXPECT_GT (countInk (image.getClippedImage ({ 2, 2, 46, 36 }), { 0, 0, 46, 36 }, face), 0);

    // The ring's outline is drawn at alpha 0x4c, so nothing on the right gets near the full text-on colour.
    EXPECT_GT (countInk (image.getClippedImage ({ 52, 2, 46, 36 }), { 0, 0, 46, 36 }, face), 0);
    // Alpha 0x4c is 76 of 255, about 30 percent, so the outline stays much closer to the face than
    // to the text-on colour.
    EXPECT_EQ (countNear (image.getClippedImage ({ 50, 2, 48, 36 }), textOn, 60), 0);

    // The hover outline is drawn whether or not the button is enabled.
    EXPECT_TRUE (pixelIs (image, 50, 1, face.overlaidWith (juce::Colour (0xffa0a0a0).withAlpha (0.8f)), 6));
}

TEST_F (PictogramButtonLooksTest, TheTextIsNeverDrawn)
{
    for (auto* look : std::initializer_list<juce::LookAndFeel*> { &editMode.getObject(), &colour.getObject(),
                                                                 &mainMode.getObject() })
    {
        StyledButton a (*look, "Edit", 60, 30);
        StyledButton b (*look, "Something else entirely", 60, 30);
        // The two buttons differ in their text alone, so a single differing pixel would mean that
        // the text had been drawn.
        EXPECT_TRUE (differenceBounds (paint (a), paint (b)).isEmpty());
    }
}
