/*
 * Checks the looks for scale keys, scale notes, scale modes and the two relative-pitch buttons.
 * Each test builds a button with one look, sets its properties and state, paints it and samples
 * pixels at its edge, on its face and around its text. Where colours are translucent, the expected
 * value is worked out by laying them over the background in the same way. One button is often
 * changed and painted again, so its earlier settings still apply in later steps.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_PitchRelativeButton.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton2.h"
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"
#include "lookandfeel/LvCLAF_ScaleModeButton.h"
#include "lookandfeel/LvCLAF_ScaleNoteButton.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace StyledColours;

class ScaleButtonLooksTest : public StyledButtonFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_ScaleKeyButton> key;
    juce::SharedResourcePointer<LvCLAF_ScaleNoteButton> note;
    juce::SharedResourcePointer<LvCLAF_ScaleModeButton> mode;
    juce::SharedResourcePointer<LvCLAF_PitchRelativeButton> relative;
    juce::SharedResourcePointer<LvCLAF_PitchRelativeButton2> relative2;
};

TEST_F (ScaleButtonLooksTest, KeyNoteNameGeometry)
{
    // The note area is a square as wide as the key less one pixel on each side, set one pixel
    // above the bottom: 20 - 2 = 18 and 60 - 1 - 18 = 41. A key lower than it is wide limits the
    // height instead, so 40 x 20 gives 38 x 18. Sizes stop at zero.
    EXPECT_EQ (LvCLAF_ScaleKeyButton::getNoteArea (20, 60), juce::Rectangle<int> (1, 41, 18, 18));
    EXPECT_EQ (LvCLAF_ScaleKeyButton::getNoteArea (40, 20), juce::Rectangle<int> (1, 1, 38, 18));
    EXPECT_EQ (LvCLAF_ScaleKeyButton::getNoteArea (0, 0), juce::Rectangle<int> (1, 1, 0, 0));

    StyledButton button (*key, "", 20, 60);
    // 12.24 is 0.68 of the 18 pixels that the note area is high.
    EXPECT_FLOAT_EQ (LvCLAF_ScaleKeyButton::getNoteFontHeight (button), 12.24f);
}

TEST_F (ScaleButtonLooksTest, KeyShowsItsNoteNameAtTheBottom)
{
    StyledButton button (*key, "C#4 ignored", 20, 60);
    button.with (LvStyleProp::dispnote, "C");
    const auto image = paint (button);

    // The key face under the note: the button colour at 0xCC over black.
    const auto keyFace = black.overlaidWith (alpha (face, 0xcc));
    EXPECT_TRUE (pixelIs (image, 10, 20, keyFace));
    // Two pixels are cut off all round so that the outline is not taken for ink, and the bounds
    // are then moved back. The limits 41 and 59 are the top and bottom of the note area.
    const auto ink = inkBoundsAway (image.getClippedImage ({ 2, 2, 16, 56 }), keyFace, 24).translated (2, 2);
    EXPECT_GE (ink.getY(), 41);
    EXPECT_LE (ink.getBottom(), 59);
    EXPECT_GT (countNear (image, textOff, 40), 0);

    StyledButton dash (*key, "", 20, 60);
    EXPECT_GT (countInk (paint (dash), { 2, 41, 16, 17 }, keyFace), 0);   // "-" without "dispnote"
}

TEST_F (ScaleButtonLooksTest, KeyStates)
{
    StyledButton lit (*key, "", 20, 60);
    // Toggled and hovered together: the on-colour fill must look the same right up to the outline,
    // with no separate hover tint.
    lit.toggled().hovered();
    const auto litImage = paint (lit);
    EXPECT_TRUE (pixelIs (litImage, 10, 20, onColour));
    EXPECT_TRUE (pixelIs (litImage, 1, 20, onColour, 4));   // outline and fill both on-colour
    EXPECT_GT (countNear (litImage, textOn, 40), 0);

    StyledButton hovered (*key, "", 20, 60);
    hovered.hovered();
    // Under the mouse the outline is the on colour at half strength, here over the black
    // background.
    EXPECT_TRUE (pixelIs (paint (hovered), 0, 20, black.overlaidWith (onColour.withAlpha (0.5f)), 6));

    // Disabled: only the dark outline over "bgcolor", no note, whatever the toggle state.
    StyledButton off (*key, "", 20, 60);
    StyledButton on (*key, "", 20, 60);
    off.with (LvStyleProp::dispnote, "D").disabled();
    on.with (LvStyleProp::dispnote, "D").toggled().disabled();
    const auto offImage = paint (off);
    // Comparing the whole images shows that the toggle state has no effect at all once the key is
    // disabled.
    EXPECT_TRUE (differenceBounds (offImage, paint (on)).isEmpty());
    EXPECT_TRUE (pixelIs (offImage, 10, 20, black));
    EXPECT_TRUE (pixelIs (offImage, 10, 50, black));
    EXPECT_TRUE (pixelIs (offImage, 1, 20, black.overlaidWith (juce::Colour (0xff303030).withAlpha (0.5f)), 6));
}

TEST_F (ScaleButtonLooksTest, NoteButtonIsOnWhilePressedOrToggled)
{
    struct Case { const char* name; bool toggled, pressed; bool filled; };
    const Case cases[] = {
        { "off",     false, false, false },
        { "toggled", true,  false, true },
        { "pressed", false, true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*note, "1", 40, 30);
        // Both states are set explicitly, so the last case is pressed but not toggled and must
        // still be filled.
        button.toggled (c.toggled).pressed (c.pressed);

        const auto image = paint (button);
        // The pixel is to the left of the centred text. When the button is off there is no face at
        // all, so it stays transparent.
        EXPECT_TRUE (pixelIs (image, 5, 15, c.filled ? onColour : clear));
        EXPECT_GT (countNear (image, c.filled ? textOn : textOff, 40), 0);
    }
}

TEST_F (ScaleButtonLooksTest, ModeButtonFaceAndText)
{
    StyledButton button (*mode, "Type1", 60, 24);
    const auto off = paint (button);
    EXPECT_TRUE (pixelIs (off, 30, 3, face));
    // Pixel (1, 12) is on the left outline, halfway down, and (30, 3) is on the face above the
    // text. The outline is the on colour at alpha 0x59 over the face.
    EXPECT_TRUE (pixelIs (off, 1, 12, face.overlaidWith (alpha (onColour, 0x59))));
    EXPECT_GT (countNear (off, textOff, 40), 0);

    button.toggled();
    const auto on = paint (button);
    EXPECT_TRUE (pixelIs (on, 30, 3, onColour));
    EXPECT_GT (countNear (on, textOn, 40), 0);

    // Disabled: no fill and no text, only the outline at alpha 0x40.
    button.disabled();
    const auto disabled = paint (button);
    EXPECT_TRUE (pixelIs (disabled, 1, 12, black.overlaidWith (alpha (onColour, 0x40))));
    EXPECT_EQ (countInk (disabled, { 2, 2, 56, 20 }, black), 0);
}

TEST_F (ScaleButtonLooksTest, RelativeButtonAlwaysReadsRel)
{
    StyledButton longName (*relative, "Relative Mode", 40, 20);
    StyledButton other (*relative, "X", 40, 20);
    EXPECT_TRUE (differenceBounds (paint (longName), paint (other)).isEmpty());

    StyledButton nothing (*relative, "", 40, 20);
    const auto image = paint (nothing);
    EXPECT_TRUE (differenceBounds (paint (longName), image).isEmpty());
    // The comparisons above would also hold if no text were drawn at all; the count rules that
    // out.
    EXPECT_GT (countNear (image, textOff, 40), 10);
}

TEST_F (ScaleButtonLooksTest, RelativeButtonFaces)
{
    StyledButton button (*relative, "", 40, 20);
    const auto off = paint (button);
    EXPECT_TRUE (pixelIs (off, 3, 10, face));   // beside "Rel"
    EXPECT_TRUE (pixelIs (off, 0, 0, clear));   // no background fill

    button.toggled();
    EXPECT_TRUE (pixelIs (paint (button), 3, 10, onColour));

    StyledButton second (*relative2, "", 40, 20);
    const auto faint = paint (second);
    // The image stores colours multiplied by their alpha. At 0x1f, or 31, one step in a stored
    // channel is about 8 in the colour read back, hence the tolerance of 12.
    EXPECT_TRUE (pixelIs (faint, 20, 10, alpha (onColour, 0x1f), 12));

    second.toggled();
    EXPECT_TRUE (pixelIs (paint (second), 20, 10, onColour));

    // An opaque background removes that rounding, so the same faint face is now compared without
    // the wide tolerance. The toggle has to be undone first, as it was set above.
    second.with (LvStyleProp::bgcolor, "ff000000").toggled (false);
    EXPECT_TRUE (pixelIs (paint (second), 20, 10, black.overlaidWith (alpha (onColour, 0x1f))));
}

TEST_F (ScaleButtonLooksTest, SecondRelativeButtonTextIsNarrowedAtTheSides)
{
    StyledButton button (*relative2, "WWWWWWWWWWWW", 100, 20);
    // The on state gives an even, solid face, so anything that differs from the on colour inside
    // the cut-out is text.
    button.toggled();
    const auto ink = inkBoundsAway (paint (button).getClippedImage ({ 1, 2, 98, 16 }), onColour, 24).translated (1, 2);
    // Twelve wide letters would run to the edges if nothing held them in. They must stay between 5
    // and 95, yet be more than 60 wide, so that vanished or tiny text fails too.
    EXPECT_GE (ink.getX(), 5);
    EXPECT_LE (ink.getRight(), 95);
    EXPECT_GT (ink.getWidth(), 60);
}
