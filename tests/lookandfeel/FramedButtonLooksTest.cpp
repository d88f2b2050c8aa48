/*
 * Paints small buttons with two framed looks, the step control and the restart button, and checks
 * the resulting images. Apart from the icon area test, which only calls a static method, a test
 * builds a StyledButton on one of the two shared looks, sets its state, paints it to an image and
 * then compares pixels, ink counts or icon shapes. An image shows the button as it was when
 * painted, so a change of state needs a fresh paint. Sample points are chosen for the exact button
 * size: changing a size means working out its coordinates again.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_ReButton.h"
#include "lookandfeel/LvCLAF_StepCtrlButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "lookandfeel/MouseHover.h"

using namespace StyledColours;

class FramedButtonLooksTest : public StyledButtonFixture
{
protected:
    // The looks are members while the buttons are locals of the test bodies, so the buttons are
    // destroyed first. Keep that order: a JUCE look and feel must outlive the components that use
    // it.
    juce::SharedResourcePointer<LvCLAF_StepCtrlButton> stepCtrl;
    juce::SharedResourcePointer<LvCLAF_ReButton> re;
};

TEST_F (FramedButtonLooksTest, StepControlIconAreas)
{
    struct Case { const char* text; juce::Rectangle<float> area; };
    // On a 40 by 30 button a 2-pixel inset leaves 36 by 26. The up and down chevrons lose another
    // 15 % of that height at top and bottom: 0.15 x 26 = 3.9, so y is 2 + 3.9 = 5.9 and the height
    // is 26 - 7.8 = 18.2.
    const Case cases[] = {
        { "up",    { 2.0f, 5.9f, 36.0f, 18.2f } },
        { "down",  { 2.0f, 5.9f, 36.0f, 18.2f } },
        { "left",  { 2.0f, 2.0f, 36.0f, 26.0f } },
        { "dice",  { 2.0f, 2.0f, 36.0f, 26.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto area = LvCLAF_StepCtrlButton::getIconArea (c.text, 40, 30);
        EXPECT_FLOAT_EQ (area.getX(), c.area.getX());
        EXPECT_FLOAT_EQ (area.getY(), c.area.getY());
        EXPECT_FLOAT_EQ (area.getWidth(), c.area.getWidth());
        EXPECT_FLOAT_EQ (area.getHeight(), c.area.getHeight());
    }

    // The inset of 2 on both sides takes 4 pixels out of 3, so nothing is left and the area has to
    // come back empty.
    EXPECT_TRUE (LvCLAF_StepCtrlButton::getIconArea ("up", 3, 3).isEmpty());
}

TEST_F (FramedButtonLooksTest, StepControlDrawsTheIconOfItsText)
{
    struct Case { const char* text; const char* icon; };
    const Case cases[] = {
        { "right", "thin right chevron" },
        { "left",  "thin left chevron" },
        { "up",    "thin up chevron" },
        { "down",  "thin down chevron" },
        { "dice",  "die" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        StyledButton button (*stepCtrl, c.text, 40, 30);
        const auto image = paint (button);

        // Inside the face only the icon differs from the button colour.
        auto inside = juce::Image (juce::Image::ARGB, 40, 30, true);
        {
            juce::Graphics g (inside);
            g.fillAll (face);
            g.drawImageAt (image.getClippedImage ({ 2, 2, 36, 26 }), 2, 2);
        }
        EXPECT_TRUE (inkIsFittedIcon (inside, c.icon, LvCLAF_StepCtrlButton::getIconArea (c.text, 40, 30), face));
    }

    // The match is case-sensitive: "Right" with a capital selects no icon, and the inner face
    // stays one flat colour.
    StyledButton other (*stepCtrl, "Right", 40, 30);
    EXPECT_EQ (countInk (paint (other), { 3, 3, 34, 24 }, face), 0);
}

TEST_F (FramedButtonLooksTest, StepControlFaceStates)
{
    struct Case
    {
        const char* name;
        bool hover, press, enabled;
        juce::Colour centre, text;
    };

    // The pressed row has hover set as well, as a real press would. Disabled gives a black centre
    // but still draws the die in the off text colour.
    const Case cases[] = {
        { "normal",   false, false, true,  face,     textOff },
        { "hovered",  true,  false, true,  face,     textOff },
        { "pressed",  true,  true,  true,  onColour, textOn },
        { "disabled", false, false, false, black,    textOff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*stepCtrl, "dice", 60, 30);

        // The order matters: the pressed row also has hover set, so testing hover first would
        // leave it merely hovered.
        if (! c.enabled)
            button.disabled();
        else if (c.press)
            button.pressed();
        else if (c.hover)
            button.hovered();

        // The die is square and fitted into the 56 by 26 area, so it covers about x = 17 to 43.
        // That puts x = 5 beside it, and (30, 5) on its solid rim above the centre pip.
        const auto image = paint (button);
        EXPECT_TRUE (pixelIs (image, 5, 15, c.centre));   // beside the die
        EXPECT_TRUE (pixelIs (image, 30, 5, c.text));     // on the die
        EXPECT_TRUE (pixelIs (image, 0, 0, black, c.enabled ? 3 : 20));   // outside the rounded corner

        // The hover ring sits inside the face, a few pixels from its edge; on
        // the pressed face it is too close to the on colour to tell apart.
        if (! c.press)
        {
            // Comparing with c.hover checks both directions: the ring must appear in the hovered
            // row and must be missing from the normal and disabled ones.
            EXPECT_EQ (countNear (image, onColour.brighter (0.1f), 40) > 0, c.hover);
        }
    }
}

TEST_F (FramedButtonLooksTest, DisabledFaceIsOnlyItsOutline)
{
    // The text "none" selects no icon, which leaves the centre pixel free to show whether the face
    // was filled.
    StyledButton button (*stepCtrl, "none", 40, 30);
    button.disabled();
    const auto image = paint (button);
    EXPECT_TRUE (pixelIs (image, 20, 0, onColour.darker (0.7f)));
    EXPECT_TRUE (pixelIs (image, 20, 15, black));
}

TEST_F (FramedButtonLooksTest, ConnectedEdgesSquareTheTouchingCorners)
{
    // Each button is connected on one side only, so its other two corners act as the control: they
    // must stay rounded in the same image.
    StyledButton left (*stepCtrl, "none", 30, 20);
    StyledButton right (*stepCtrl, "none", 30, 20);
    left.setConnectedEdges (juce::Button::ConnectedOnRight);
    right.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // A square corner covers a quarter of the corner pixel; a rounded one leaves it black.
    const auto leftImage = paint (left);
    EXPECT_TRUE (pixelIs (leftImage, 0, 0, black));
    EXPECT_TRUE (pixelIs (leftImage, 0, 19, black));
    EXPECT_FALSE (pixelIs (leftImage, 29, 0, black));
    EXPECT_FALSE (pixelIs (leftImage, 29, 19, black));

    const auto rightImage = paint (right);
    EXPECT_FALSE (pixelIs (rightImage, 0, 0, black));
    EXPECT_FALSE (pixelIs (rightImage, 0, 19, black));
    EXPECT_TRUE (pixelIs (rightImage, 29, 0, black));
    EXPECT_TRUE (pixelIs (rightImage, 29, 19, black));
}

TEST_F (FramedButtonLooksTest, StepControlFillsWithBgcolorFirst)
{
    // The corner pixel lies outside the rounded face, so it shows the background alone: black
    // without the property, and the property's colour once it is set.
    StyledButton button (*stepCtrl, "none", 30, 20);
    EXPECT_TRUE (pixelIs (paint (button), 0, 0, black));

    button.with (LvStyleProp::bgcolor, "ffffffff");
    EXPECT_TRUE (pixelIs (paint (button), 0, 0, juce::Colours::white));
}

TEST_F (FramedButtonLooksTest, TinyButtonsGetOnlyTheBackground)
{
    // One size is too narrow and the other too low. The button is hovered so that a ring, if one
    // were drawn at this size, would show up as ink.
    for (const auto& size : { juce::Point<int> (1, 20), { 20, 1 } })
    {
        StyledButton button (*stepCtrl, "none", size.x, size.y);
        button.hovered();
        EXPECT_EQ (countInk (paint (button), { 0, 0, size.x, size.y }, black), 0);
    }
}

TEST_F (FramedButtonLooksTest, RestartButtonFaceFollowsToggleAndEnablement)
{
    struct Case { const char* name; bool toggled, enabled; juce::Colour centre; };
    // The on colour needs both flags: a toggled button that is disabled falls back to the plain
    // face.
    const Case cases[] = {
        { "off",                false, true,  face },
        { "on",                 true,  true,  onColour },
        { "on, disabled",       true,  false, face },
        { "off, disabled",      false, false, face },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*re, "", 60, 30);
        button.toggled (c.toggled).disabled (! c.enabled);

        const auto image = paint (button);
        EXPECT_TRUE (pixelIs (image, 30, 15, c.centre));

        // The filled face starts half a pixel in; the outlines cover the whole edge row.
        const auto edge = ! c.enabled ? onColour.darker (0.7f)
                        : c.toggled ? face.overlaidWith (onColour.withAlpha (0.5f))
                                    : face.overlaidWith (onColour.withAlpha ((juce::uint8) 0x33));
        EXPECT_TRUE (pixelIs (image, 30, 0, edge, 4));
    }
}

TEST_F (FramedButtonLooksTest, RestartButtonChevronsAndText)
{
    // t = trunc (0.31 x 20) = 6 pixels off each side.
    StyledButton right (*re, ">", 40, 20);
    right.toggled();
    const auto image = paint (right);
    // With 6 pixels off each side of a 40 by 20 button, 40 - 12 = 28 and 20 - 12 = 8 remain.
    const juce::Rectangle<float> area (6.0f, 6.0f, 28.0f, 8.0f);

    // The copied region reaches two pixels beyond the icon area on each side, so a chevron that
    // spills over would still be caught while the outline stays out. The base is the on colour
    // because the button is toggled.
    auto chevronOnly = juce::Image (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (chevronOnly);
        g.fillAll (onColour);
        g.drawImageAt (image.getClippedImage ({ 4, 4, 32, 12 }), 4, 4);
    }
    EXPECT_TRUE (inkIsFittedIcon (chevronOnly, "bold right chevron", area, onColour));
    EXPECT_GT (countNear (image, textOn), 0);

    StyledButton left (*re, "<", 40, 20);
    left.toggled();
    auto leftOnly = juce::Image (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (leftOnly);
        g.fillAll (onColour);
        g.drawImageAt (paint (left).getClippedImage ({ 4, 4, 32, 12 }), 4, 4);
    }
    EXPECT_TRUE (inkIsFittedIcon (leftOnly, "bold left chevron", area, onColour));

    // Any text other than the two chevron signs is drawn as words. The counted region stays clear
    // of the frame, so its ink can only come from the lettering.
    StyledButton text (*re, "Re-Start", 80, 24);
    const auto textImage = paint (text);
    EXPECT_GT (countNear (textImage, textOff), 0);
    EXPECT_GT (countInk (textImage, { 10, 4, 60, 16 }, face), 20);
}

TEST_F (FramedButtonLooksTest, RestartButtonHoverRing)
{
    StyledButton button (*re, "", 60, 30);
    const auto plain = paint (button);
    button.hovered();
    const auto hovered = paint (button);

    // The 1.5-pixel ring at 93 % of the face: inside the outline, clear of the centre.
    const auto changed = differenceBounds (plain, hovered);
    EXPECT_FALSE (changed.isEmpty());
    EXPECT_GE (changed.getX(), 1);
    EXPECT_LE (changed.getRight(), 59);
    EXPECT_TRUE (pixelIs (hovered, 30, 15, face));
}

TEST_F (FramedButtonLooksTest, RestartButtonTextBrightensWithTheMouseOverIt)
{
    StyledButton button (*re, "Re-Start", 80, 24);
    const auto brightened = textOff.brighter (0.3f);

    {
        // The restart look asks whether the pointer itself is inside the button,
        // so the display's pointer goes there too, and back afterwards.
        ScopedMouseHover hover (button);
        LVQSX2_REQUIRE_HOVER (hover);

        auto pointer = juce::Desktop::getInstance().getMainMouseSource();
        const auto pointerWasAt = pointer.getScreenPosition();
        pointer.setScreenPosition (button.getScreenBounds().getCentre().toFloat());
        // Declared after the values it captures by reference, so they still exist when it runs. It
        // also runs when one of the skips below leaves the test early.
        const juce::ScopeGuard putPointerBack { [&] { pointer.setScreenPosition (pointerWasAt); } };

        if (! button.isMouseOver (false))
            GTEST_SKIP() << "the display does not let the pointer be moved";

        const auto image = paint (button);

        // Tests running side by side share the display's one pointer.
        if (! button.isMouseOver (false))
            GTEST_SKIP() << "the pointer was moved away while the button painted";

        // The tolerance is a tight 6 because the brightened colour is close to the plain one; a
        // wide tolerance would count one as the other.
        EXPECT_GT (countNear (image, brightened, 6), 0);
        EXPECT_EQ (countNear (image, textOff, 6), 0);
        EXPECT_GT (countNear (image, onColour.brighter (0.1f), 40), 0);   // hovered, so the ring shows too

        // Toggling under the pointer switches the text to the on colour.
        button.toggled();
        EXPECT_GT (countNear (paint (button), textOn, 6), 0);
    }

    button.toggled (false);
    EXPECT_GT (countNear (paint (button), textOff, 6), 0);
}

TEST_F (FramedButtonLooksTest, RestartButtonBadFontSizeDrawsNoText)
{
    StyledButton button (*re, "Re-Sync", 80, 24);
    button.with (LvStyleProp::fontsize, "nan");
    // A font size that is not a number must give no text. The wide tolerance of 60 makes this
    // stricter, since faint edge pixels of any lettering would count too.
    EXPECT_EQ (countNear (paint (button), textOff, 60), 0);
}
