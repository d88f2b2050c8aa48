/*
 * Tests the icon artwork first and then five looks that draw it: power, svg, close, arrow and rc.
 * The artwork tests need no button and check the proportions, names and holes of the stored paths.
 * The button tests paint a StyledButton and compare its ink with the named icon fitted into an
 * expected area, so they depend on the artwork being right. The background to compare with differs
 * by look: power and rc draw no face and are checked against transparent pixels, while svg, close
 * and arrow are checked against the face colour.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_ArrowButton.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "lookandfeel/LvCLAF_SvgButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "resources/LvIconData.h"

#include <set>

using namespace StyledColours;

class IconButtonLooksTest : public StyledButtonFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_PowerButton> power;
    juce::SharedResourcePointer<LvCLAF_SvgButton> svg;
    juce::SharedResourcePointer<LvCLAF_CloseButton> close;
    juce::SharedResourcePointer<LvCLAF_ArrowButton> arrow;
    juce::SharedResourcePointer<LvCLAF_RcButton> rc;
};

// Every artwork these buttons and the framed buttons draw, with the width : height it is drawn to.
// The keyboard and the ear are the inset buttons' artwork, drawn by them too.
TEST (IconButtonArtwork, ProportionsOfEveryIcon)
{
    struct Case { const char* name; float width, height; };
    // Only the ratio matters, so square icons are given as 1 by 1 and the others keep whatever
    // units are convenient.
    const Case cases[] = {
        { "power",                487.0f,  512.0f },
        { "down triangle",       1024.0f,  576.0f },
        { "right triangle",       576.0f, 1024.0f },
        { "menu bars",            700.0f,  500.0f },
        { "cross",                  1.0f,    1.0f },
        { "sort",                   1.0f,    1.0f },
        { "eraser",               831.0f,  804.0f },
        { "keyboard",             512.0f,  414.0f },
        { "ear",                   18.0f,   20.8f },
        { "solid left triangle", 1000.0f, 1200.0f },
        { "solid right triangle",1000.0f, 1200.0f },
        { "die",                    1.0f,    1.0f },
        { "thin right chevron",    11.1f,   19.4f },
        { "thin left chevron",     11.1f,   19.4f },
        { "thin up chevron",       19.4f,   11.1f },
        { "thin down chevron",     19.4f,   11.1f },
        { "bold right chevron",   346.0f,  582.0f },
        { "bold left chevron",    347.0f,  582.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (hasProportions (c.name, c.width, c.height));
        // Under the non-zero rule a hole appears only where the inner outline runs against the
        // outer one. Artwork drawn for the even-odd rule could lose its holes, so a new icon has
        // to follow this too.
        EXPECT_TRUE (LvIconLib::getIcon (c.name).isUsingNonZeroWinding());
    }
}

TEST (IconButtonArtwork, EveryStoredNameIsUnique)
{
    // Inserting a name that is already in the set returns false in second. Two entries with one
    // name could not be told apart by a lookup that goes by name.
    std::set<std::string> names;

    for (auto* entry = LvIconData::begin(); entry != LvIconData::end(); ++entry)
        EXPECT_TRUE (names.insert (entry->name).second) << "\"" << entry->name << "\" is stored twice";
}

TEST (IconButtonArtwork, TheDieShowsFivePipsAsHoles)
{
    // Fitted into a 100 by 100 square, coordinates read as percentages of the die.
    const auto die = LvIconLib::fitInto (LvIconLib::getIcon ("die"), { 0.0f, 0.0f, 100.0f, 100.0f });

    for (const auto& pip : { juce::Point<float> (22.0f, 22.0f), { 78.0f, 22.0f }, { 50.0f, 50.0f },
                             { 22.0f, 78.0f }, { 78.0f, 78.0f } })
        EXPECT_FALSE (die.contains (pip)) << pip.toString();

    // Two solid points complete the check: one on the rim above the pips and one between the
    // corner pip and the centre pip. Without them an empty path would pass.
    EXPECT_TRUE (die.contains (50.0f, 8.0f));
    EXPECT_TRUE (die.contains (36.0f, 36.0f));
}

//==============================================================================
TEST_F (IconButtonLooksTest, PowerButtonShowsItsIconAndAFrameOnlyUnderTheMouse)
{
    // The text "anything" must have no influence on the icon. With no face behind it, the edge
    // pixel stays transparent until the mouse brings the frame.
    StyledButton plain (*power, "anything", 40, 40);
    const auto image = paint (plain);
    EXPECT_TRUE (inkIsFittedIcon (image, "power", { 1.0f, 1.0f, 38.0f, 38.0f }, clear));
    EXPECT_GT (countNear (image, textOff), 0);
    EXPECT_EQ (countNear (image, textOn), 0);
    EXPECT_TRUE (pixelIs (image, 0, 20, clear));

    StyledButton hovered (*power, "anything", 40, 40);
    // The frame takes the icon's colour, so a toggled button shows both in the on colour. The
    // sample at (39, 0) shows that the frame's corner is square.
    hovered.toggled().hovered();
    const auto lit = paint (hovered);
    EXPECT_TRUE (pixelIs (lit, 0, 20, textOn));
    EXPECT_TRUE (pixelIs (lit, 39, 0, textOn));
    EXPECT_EQ (countNear (lit, textOff), 0);
}

TEST_F (IconButtonLooksTest, SvgButtonPicksItsIconByName)
{
    struct Case { const char* svgname; bool toggled; const char* icon; };
    // Only "minimize" depends on the toggle for its shape: the triangle points right when off and
    // down when on. The other names keep their icon and change colour only.
    const Case cases[] = {
        { "power",    false, "power" },
        { "minimize", false, "right triangle" },
        { "minimize", true,  "down triangle" },
        { "menu",     true,  "menu bars" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.svgname) + (c.toggled ? " on" : " off"));
        StyledButton button (*svg, "text", 50, 40);
        button.with (LvStyleProp::svgname, c.svgname).toggled (c.toggled);

        const auto image = paint (button);
        // The margin is 1 % of the height: 0.01 x 40 = 0.4 on each side, which leaves 49.2 by
        // 39.2.
        EXPECT_TRUE (inkIsFittedIcon (image, c.icon, { 0.4f, 0.4f, 49.2f, 39.2f }, face));
        EXPECT_GT (countNear (image, c.toggled ? textOn : textOff), 0);
    }
}

TEST_F (IconButtonLooksTest, SvgButtonWithoutANameShowsItsFaceAndTheGreyFrameUnderTheMouse)
{
    // The button's text is "power", yet no icon may appear: this look goes by the svgname
    // property, which is not set here.
    StyledButton button (*svg, "power", 30, 20);
    EXPECT_EQ (countInk (paint (button), { 0, 0, 30, 20 }, face), 0);

    button.hovered();
    const auto image = paint (button);
    EXPECT_TRUE (pixelIs (image, 0, 10, juce::Colour (0xffaaaaaa)));
    // One pixel further in there is only the face, so the frame is a single pixel wide.
    EXPECT_EQ (countInk (image, { 1, 1, 28, 18 }, face), 0);
}

TEST_F (IconButtonLooksTest, SvgButtonScaleShrinksTheIconAboutItsCentre)
{
    StyledButton button (*svg, {}, 100, 100);
    button.with (LvStyleProp::svgname, "menu").with (LvStyleProp::scale, 0.5);

    // The menu bars fitted into (1, 1, 98, 98) are 98 by 70, then halved about (50, 50).
    const auto ink = inkBounds (paint (button), face);
    // Ink bounds are whole pixels while the fitted icon need not be, hence the tolerance of 1.
    EXPECT_NEAR (ink.getCentreX(), 50, 1);
    EXPECT_NEAR (ink.getCentreY(), 50, 1);
    EXPECT_NEAR (ink.getWidth(), 49, 1);
    EXPECT_NEAR (ink.getHeight(), 35, 1);
}

TEST_F (IconButtonLooksTest, CloseButtonPicksItsIconByTheExactText)
{
    struct Case { const char* text; const char* icon; };
    const Case cases[] = {
        { "Close",  "cross" },
        { "Sort",   "sort" },
        { "Eraser", "eraser" },
        { "Key",    "keyboard" },
        { "Ear",    "ear" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        StyledButton button (*close, c.text, 60, 40);
        // The margin here is 3 % of the height: 0.03 x 40 = 1.2 on each side, which leaves 57.6 by
        // 37.6.
        EXPECT_TRUE (inkIsFittedIcon (paint (button), c.icon, { 1.2f, 1.2f, 57.6f, 37.6f }, face));
    }

    // "close" in lower case matches no icon, so only the face is painted.
    StyledButton lowerCase (*close, "close", 60, 40);
    EXPECT_EQ (countInk (paint (lowerCase), { 0, 0, 60, 40 }, face), 0);
}

TEST_F (IconButtonLooksTest, CloseButtonStates)
{
    struct Case
    {
        const char* name;
        bool selfToggling, hover, press, enabled;
        juce::Colour icon;
        juce::Colour corner;   // away from the icon: the face, or the face under the hover tint
    };

    const auto tinted = face.overlaidWith (onColour.withAlpha ((juce::uint8) 0x1a));
    // The two kinds of button show the mouse differently. A momentary one recolours its icon and
    // leaves the face alone; a self-toggling one keeps the icon colour and tints the face.
    // Pressing turns the icon to the on text colour in both, and the tint stays.
    const Case cases[] = {
        { "momentary",                false, false, false, true, textOff,  face },
        { "momentary, hovered",       false, true,  false, true, onColour, face },
        { "momentary, pressed",       false, true,  true,  true, textOn,   face },
        { "self-toggling, hovered",   true,  true,  false, true, textOff,  tinted },
        { "self-toggling, pressed",   true,  true,  true,  true, textOn,   tinted },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*close, "Close", 40, 40);
        button.setClickingTogglesState (c.selfToggling);

        // Press is tested first because the pressed rows have hover set too.
        if (c.press)
            button.pressed();
        else if (c.hover)
            button.hovered();

        const auto image = paint (button);
        // The bars of the cross meet at (20, 20), and (20, 2) lies in the gap between its two
        // upper arms.
        EXPECT_TRUE (pixelIs (image, 20, 20, c.icon));
        EXPECT_TRUE (pixelIs (image, 20, 2, c.corner));
    }
}

TEST_F (IconButtonLooksTest, DisabledIconsAreThinOutlines)
{
    StyledButton closeButton (*close, "Close", 40, 40);
    closeButton.disabled();
    const auto image = paint (closeButton);

    // The cross's bars are three pixels wide here; only their half-pixel outline is drawn.
    EXPECT_GT (countInk (image, { 0, 0, 40, 40 }, face), 0);
    // A filled cross would have its full colour at the centre, so a clear difference there shows
    // that the icon was not filled.
    EXPECT_FALSE (pixelIs (image, 20, 20, textOff, 40));
}

TEST_F (IconButtonLooksTest, RcButtonDrawsTheDieForROnlyAndNoFace)
{
    StyledButton die (*rc, "R", 40, 40);
    const auto dieImage = paint (die);
    // The same 3 % margin as on the close button gives 1.2 pixels at this height.
    EXPECT_TRUE (inkIsFittedIcon (dieImage, "die", { 1.2f, 1.2f, 37.6f, 37.6f }, clear));
    EXPECT_TRUE (pixelIs (dieImage, 20, 20, clear));   // the centre pip is a hole
    // This point lies between the two upper pips, on the solid part of the die.
    EXPECT_TRUE (pixelIs (dieImage, 20, 8, textOff));

    StyledButton eraser (*rc, "E", 40, 40);
    EXPECT_TRUE (inkIsFittedIcon (paint (eraser), "eraser", { 1.2f, 1.2f, 37.6f, 37.6f }, clear));

    eraser.pressed();
    EXPECT_GT (countNear (paint (eraser), textOn), 0);
}

TEST_F (IconButtonLooksTest, DisabledRcButtonIsAFaintOutlineWithoutAFrame)
{
    // A wide margin keeps the die clear of the edge where the frame would be.
    StyledButton button (*rc, "R", 40, 40);
    // The margin is 0.2 x 40 = 8 pixels, so the die keeps to the middle 24 by 24. The hovered
    // state is set after disabling, since a JUCE button resets its state when its enablement
    // changes.
    button.with (LvStyleProp::reducefactor, 0.2).disabled();
    button.setState (juce::Button::buttonOver);

    const auto image = paint (button);
    EXPECT_GT (maxAlpha (image), 0);
    // 0x4c is about 30 % alpha. The highest alpha in the whole image is checked, so neither the
    // outline nor a frame could exceed it unnoticed.
    EXPECT_LE (maxAlpha (image), 0x4c);
    EXPECT_TRUE (pixelIs (image, 0, 20, clear));

    // The counterpart with the same margin: once enabled, the hovered button does get its frame,
    // at half alpha over nothing.
    StyledButton enabled (*rc, "R", 40, 40);
    enabled.with (LvStyleProp::reducefactor, 0.2).hovered();
    EXPECT_TRUE (pixelIs (paint (enabled), 0, 20, textOff.withAlpha ((juce::uint8) 0x80)));
}

TEST_F (IconButtonLooksTest, ArrowButtonIconArea)
{
    // At this size the further 1 % is 0.01 x 8 = 0.08, which rounds to nothing, so only the
    // 1-pixel inset remains.
    EXPECT_EQ (LvCLAF_ArrowButton::getIconArea (10, 10), juce::Rectangle<float> (1.0f, 1.0f, 8.0f, 8.0f));

    // 200 high: inset 2, then 1 % of 196 more, rounded to whole pixels.
    EXPECT_EQ (LvCLAF_ArrowButton::getIconArea (100, 200), juce::Rectangle<float> (4.0f, 4.0f, 92.0f, 192.0f));
    // The inset still moves the origin to 1, but the size stops at zero and does not become -2.
    EXPECT_EQ (LvCLAF_ArrowButton::getIconArea (0, 0), juce::Rectangle<float> (1.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F (IconButtonLooksTest, ArrowButtonPointsLeftOnlyForTheLessThanSign)
{
    struct Case { const char* text; const char* icon; };
    // "x" stands for any text that is not the less-than sign: it falls through to the
    // right-pointing triangle.
    const Case cases[] = { { "<", "solid left triangle" }, { ">", "solid right triangle" }, { "x", "solid right triangle" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        StyledButton button (*arrow, c.text, 30, 36);
        const auto image = paint (button);
        EXPECT_TRUE (inkIsFittedIcon (image, c.icon, LvCLAF_ArrowButton::getIconArea (30, 36), face));

        // The tip is at the middle of one side, the flat side at the other.
        const auto leftColumn = countInk (image, { 2, 0, 2, 36 }, face);
        const auto rightColumn = countInk (image, { 26, 0, 2, 36 }, face);
        EXPECT_EQ (leftColumn < rightColumn, juce::String (c.text) == "<");
    }
}

TEST_F (IconButtonLooksTest, ArrowButtonHoverFrameOnlyWhileEnabled)
{
    StyledButton button (*arrow, ">", 30, 30);
    button.hovered();
    // The frame is the off text colour at half alpha, so the edge pixel is a mix with the face
    // below it.
    EXPECT_TRUE (pixelIs (paint (button), 0, 15, face.overlaidWith (textOff.withAlpha ((juce::uint8) 0x80))));

    button.pressed();
    EXPECT_GT (countNear (paint (button), textOn), 0);

    // Disabling comes first and the hovered state is then forced, so the missing frame is due to
    // the enablement and not to a missing hover.
    button.disabled();
    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (pixelIs (paint (button), 0, 15, face));
}

TEST_F (IconButtonLooksTest, BadMarginsAndScalesDrawNoIcon)
{
    struct Case { const char* name; juce::var value; };
    // The margin is a share of the height taken from both sides. On a button 30 high, 0.5 takes 15
    // twice and leaves 0, and 0.7 would leave 30 - 42 = -12. The strings have to be turned into
    // numbers first, which is how a value that is not finite can arrive.
    const Case cases[] = {
        { "half the height", 0.5 },
        { "more than half", 0.7 },
        { "far too large", 40.0 },
        { "nan", "nan" },
        { "inf", "inf" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        StyledButton closeButton (*close, "Close", 40, 30);
        closeButton.with (LvStyleProp::reducefactor, c.value);
        const auto closeImage = paint (closeButton);
        EXPECT_EQ (countInk (closeImage, { 0, 0, 40, 30 }, face), 0);

        StyledButton rcButton (*rc, "R", 40, 30);
        rcButton.with (LvStyleProp::reducefactor, c.value);
        // This look paints no face, so having drawn no icon means that the whole image is
        // transparent.
        EXPECT_EQ (maxAlpha (paint (rcButton)), 0);
    }

    // "1e38" still fits a float, but multiplied by an icon size of some 30 pixels it passes the
    // float limit of about 3.4e38. A check of the scale for finiteness alone would let it through.
    for (const auto* scale : { "nan", "inf", "1e38" })
    {
        SCOPED_TRACE (scale);
        StyledButton button (*svg, {}, 40, 30);
        button.with (LvStyleProp::svgname, "power").with (LvStyleProp::scale, scale);
        EXPECT_EQ (countInk (paint (button), { 0, 0, 40, 30 }, face), 0);
    }
}
