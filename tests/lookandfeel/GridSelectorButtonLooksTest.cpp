/*
 * Checks five button looks by their painted images: track selector, upper track selector, block
 * page, grid cell and step snap. Two tests skip painting and call the dot layout and the label
 * lookup directly, since the expected pixels elsewhere rest on those results. In the others a
 * StyledButton is put on a shared look, given its toggle, enablement, mouse state or style
 * properties, and then painted. Translucent layers are predicted by laying the same colours over
 * black or the face in drawing order, so a change to an alpha value in a look needs the same
 * change here.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_BlkPageButton.h"
#include "lookandfeel/LvCLAF_GridButton.h"
#include "lookandfeel/LvCLAF_StepSnapButton.h"
#include "lookandfeel/LvCLAF_TrkSelButton.h"
#include "lookandfeel/LvCLAF_UpperTrkSelButton.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace StyledColours;

// The fixture keeps a reference to all five shared looks for the length of a test, so the local
// buttons built on them are gone before the looks can be.
class GridSelectorButtonLooksTest : public StyledButtonFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_TrkSelButton> trkSel;
    juce::SharedResourcePointer<LvCLAF_UpperTrkSelButton> upperTrkSel;
    juce::SharedResourcePointer<LvCLAF_BlkPageButton> blkPage;
    juce::SharedResourcePointer<LvCLAF_GridButton> grid;
    juce::SharedResourcePointer<LvCLAF_StepSnapButton> stepSnap;
};

TEST_F (GridSelectorButtonLooksTest, BlockPageDots)
{
    // A 1-pixel inset leaves 10 by 50. Two dots of 10 leave 30 pixels free, shared as three gaps
    // of 10: the upper dot starts at 1 + 10 = 11 and ends at 21, the lower one starts at 31 and
    // ends at 41.
    const auto [upper, lower] = LvCLAF_BlkPageButton::getDots (12, 52);
    EXPECT_EQ (upper, juce::Rectangle<float> (1.0f, 11.0f, 10.0f, 10.0f));
    EXPECT_EQ (lower, juce::Rectangle<float> (1.0f, 31.0f, 10.0f, 10.0f));

    // Inner width at least 60 % of the inner height: one ellipse fills the column.
    const auto [wideUpper, wideLower] = LvCLAF_BlkPageButton::getDots (32, 52);
    EXPECT_EQ (wideUpper, juce::Rectangle<float> (1.0f, 11.0f, 30.0f, 30.0f));
    EXPECT_NEAR (wideLower.getHeight(), 0.0f, 1.0e-4f);

    // Here the inset takes away as much as the button has, or more: 0 - 2 would be -2. Sizes must
    // stop at zero instead of turning negative.
    for (const auto& size : { juce::Point<int> (0, 0), { 1, 1 }, { 2, 200 } })
    {
        const auto [a, b] = LvCLAF_BlkPageButton::getDots (size.x, size.y);
        EXPECT_GE (a.getWidth(), 0.0f);
        EXPECT_GE (a.getHeight(), 0.0f);
        EXPECT_GE (b.getHeight(), 0.0f);
    }
}

TEST_F (GridSelectorButtonLooksTest, BlockPageLightsTheDotOfItsPage)
{
    struct Case { const char* name; bool toggled, enabled; juce::Colour upper, lower; };
    // Disabled dots are drawn at alpha 0x61, about 38 %, over the black background.
    const auto dim = [] (juce::Colour c) { return black.overlaidWith (alpha (c, 0x61)); };
    const Case cases[] = {
        { "pages 1 to 4",           false, true,  onColour,      face },
        { "pages 5 to 8",           true,  true,  face,          onColour },
        { "pages 1 to 4, disabled", false, false, dim (onColour), dim (face) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*blkPage, "", 12, 52);
        button.toggled (c.toggled).disabled (! c.enabled);

        const auto image = paint (button);
        // These are the centres of the two dots, 11 + 5 = 16 and 31 + 5 = 36. The third sample, at
        // y = 4, lies above the upper dot, where a hover line would run.
        EXPECT_TRUE (pixelIs (image, 6, 16, c.upper));
        EXPECT_TRUE (pixelIs (image, 6, 36, c.lower));
        EXPECT_TRUE (pixelIs (image, 6, 4, black));
    }

    StyledButton hovered (*blkPage, "", 12, 52);
    hovered.hovered();
    const auto image = paint (hovered);
    EXPECT_FALSE (pixelIs (image, 6, 4, black));     // the line at 1 + 0.06 x 50
    EXPECT_FALSE (pixelIs (image, 6, 48, black));    // and at 1 + 0.94 x 50
}

TEST_F (GridSelectorButtonLooksTest, TrackSelectorTabAndText)
{
    StyledButton button (*trkSel, "Trk", 60, 30);
    // The tab stops short of the button's right and bottom edges, so the last column and the last
    // row keep the background. Its left edge starts half a pixel in: a square corner covers half
    // by half, a quarter of its pixel, and a straight edge covers half.
    const auto plain = paint (button);
    EXPECT_TRUE (pixelIs (plain, 59, 15, black));
    EXPECT_TRUE (pixelIs (plain, 30, 29, black));
    EXPECT_TRUE (pixelIs (plain, 3, 27, face));
    EXPECT_TRUE (pixelIs (plain, 0, 0, black));                                    // rounded top corner
    EXPECT_TRUE (pixelIs (plain, 0, 28, black.overlaidWith (face.withAlpha (0.25f)), 4));   // square bottom one
    EXPECT_GT (countNear (plain, textOff), 0);

    // Toggled and enabled: an on-colour outline round the tab.
    button.toggled();
    EXPECT_TRUE (pixelIs (paint (button), 0, 15, onColour));

    // Disabled: no outline, and the text at alpha 0x61.
    button.disabled();
    const auto image = paint (button);
    EXPECT_TRUE (pixelIs (image, 0, 15, black.overlaidWith (face.withAlpha (0.5f)), 4));
    EXPECT_EQ (countNear (image, textOff), 0);
    EXPECT_GT (countNear (image, face.overlaidWith (alpha (textOff, 0x61)), 8), 0);
}

TEST_F (GridSelectorButtonLooksTest, TrackSelectorTextGrowsUnderTheMouseAndTurnsOnWhilePressed)
{
    // The clip cuts off the tab's edges so that only the letter is measured, and the threshold of
    // 40 leaves out faint smoothing pixels near the face colour.
    const auto textHeight = [] (StyledButton& b)
    {
        return inkBoundsAway (paint (b).getClippedImage ({ 6, 2, 48, 36 }), face, 40).getHeight();
    };

    // "H" has a flat top and bottom, so its ink height follows the font size directly. The
    // tolerance of 0.1 allows for heights being whole pixels.
    StyledButton button (*trkSel, "H", 60, 40);
    StyledButton hovered (*trkSel, "H", 60, 40);
    hovered.hovered();
    EXPECT_NEAR ((float) textHeight (hovered) / (float) textHeight (button), 1.2f, 0.1f);

    hovered.pressed();
    const auto pressed = paint (hovered);
    EXPECT_GT (countNear (pressed, textOn), 0);
    EXPECT_EQ (countNear (pressed, textOff), 0);
}

TEST_F (GridSelectorButtonLooksTest, UpperSelectorWashesAndSideBars)
{
    // 0x33 is a fifth of full alpha and 0x1a about a tenth. When toggled and hovered both washes
    // are drawn, which lets 0.8 x 0.9 of the black through, so the inside is about 28 % on colour.
    const auto wash33 = black.overlaidWith (alpha (onColour, 0x33));
    const auto wash1a = black.overlaidWith (alpha (onColour, 0x1a));

    struct Case { const char* name; bool hover, toggled; juce::Colour inside; bool bars; };
    const Case cases[] = {
        { "normal",           false, false, black,                                     false },
        { "hovered",          true,  false, wash33,                                    false },
        { "toggled",          false, true,  wash1a,                                    true },
        { "toggled, hovered", true,  true,  wash33.overlaidWith (alpha (onColour, 0x1a)), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*upperTrkSel, "", 50, 20);
        button.toggled (c.toggled).hovered (c.hover);

        const auto image = paint (button);
        EXPECT_TRUE (pixelIs (image, 25, 10, c.inside));
        // Both sides are compared with the expected flag, so a bar that appears without the toggle
        // fails as well. Hovering alone must not bring one up.
        EXPECT_EQ (pixelIs (image, 1, 10, onColour, 70), c.bars);
        EXPECT_EQ (pixelIs (image, 49, 10, onColour, 70), c.bars);
    }
}

TEST_F (GridSelectorButtonLooksTest, UpperSelectorTextColourFollowsTheToggle)
{
    StyledButton button (*upperTrkSel, "Trk1", 60, 24);
    EXPECT_GT (countNear (paint (button), textOff), 0);

    button.toggled();
    // The text changes colour completely: no pixel of the off colour may remain once the button is
    // toggled.
    const auto image = paint (button);
    EXPECT_GT (countNear (image, textOn), 0);
    EXPECT_EQ (countNear (image, textOff), 0);
}

TEST_F (GridSelectorButtonLooksTest, GridCellStates)
{
    struct Case { const char* name; bool toggled, hover, enabled; juce::Colour centre; bool frame; };
    // At 0xff the cell colour hides the face entirely; at 0x4c, about 30 %, the face shows through
    // a disabled cell.
    const auto cellAt = [] (int a) { return face.overlaidWith (alpha (onColour.darker (0.1f), a)); };
    const Case cases[] = {
        { "off",                false, false, true,  face,         false },
        { "on",                 true,  false, true,  cellAt (0xff), false },
        { "on, hovered",        true,  true,  true,  cellAt (0xff), true },
        { "on, disabled",       true,  true,  false, cellAt (0x4c), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*grid, "", 20, 20);
        button.toggled (c.toggled).disabled (! c.enabled);

        // The state is set after the enablement, because a JUCE button works out its state again
        // when that changes. Setting it directly also puts a disabled cell in the hovered state,
        // to show that it still gets no frame.
        if (c.hover)
            button.setState (juce::Button::buttonOver);

        const auto image = paint (button);
        EXPECT_TRUE (pixelIs (image, 10, 10, c.centre));

        // A twin without the hover gives the reference for the edge pixel, so the frame is
        // detected without assuming its colour.
        StyledButton away (*grid, "", 20, 20);
        away.toggled (c.toggled).setEnabled (c.enabled);
        EXPECT_EQ (image.getPixelAt (0, 10) != paint (away).getPixelAt (0, 10), c.frame);
    }
}

TEST_F (GridSelectorButtonLooksTest, StepSnapLabels)
{
    struct Case { int ssp; const char* label; };
    // 0 is the dash and 1 to 8 are the letters A to H, so 3 gives "C". Values outside that range
    // give an empty label, and the int limits make sure that no arithmetic on the value overflows
    // before the range is checked.
    const Case cases[] = { { 0, "-" }, { 1, "A" }, { 3, "C" }, { 8, "H" }, { -1, "" }, { 9, "" },
                           { std::numeric_limits<int>::max(), "" }, { std::numeric_limits<int>::min(), "" } };

    for (const auto& c : cases)
        EXPECT_EQ (stepSnap->getLabel (c.ssp), c.label) << c.ssp;
}

TEST_F (GridSelectorButtonLooksTest, StepSnapShowsTheLabelOfSspAndNotItsText)
{
    StyledButton dash (*stepSnap, "Snap", 30, 30);
    const auto dashImage = paint (dash);

    StyledButton c (*stepSnap, "Snap", 30, 30);
    c.with (LvStyleProp::ssp, 3);
    const auto cImage = paint (c);

    // "-" is a short bar in the middle; "C" reaches well above and below it.
    const auto dashInk = inkBounds (dashImage.getClippedImage ({ 2, 2, 26, 26 }), dashImage.getPixelAt (15, 4));
    const auto cInk = inkBounds (cImage.getClippedImage ({ 2, 2, 26, 26 }), cImage.getPixelAt (15, 4));
    EXPECT_GT (cInk.getHeight(), 3 * dashInk.getHeight());

    // "99999999999" does not fit a 32-bit int and must give no label, not a letter from a wrapped
    // value.
    for (const auto* bad : { "9", "-1", "99999999999", "x" })
    {
        SCOPED_TRACE (bad);
        StyledButton button (*stepSnap, "Snap", 30, 30);
        button.with (LvStyleProp::ssp, bad);
        const auto image = paint (button);
        const auto expectInk = juce::String (bad) == "x";   // unparsable is 0, the "-"
        EXPECT_EQ (countNear (image, textOff, 80) > 0, expectInk);
    }
}

TEST_F (GridSelectorButtonLooksTest, StepSnapFaceAndHoverRing)
{
    StyledButton button (*stepSnap, "", 30, 30);
    // An ssp of -5 has no label, which leaves the centre showing the face alone.
    button.with (LvStyleProp::ssp, -5);
    const auto image = paint (button);
    EXPECT_TRUE (pixelIs (image, 15, 15, black.overlaidWith (alpha (onColour, 0x1a))));
    EXPECT_TRUE (pixelIs (image, 0, 15, black));

    button.hovered();
    // The ring covers half of this pixel, so its alpha of 0xcc (80 %) counts as 40 % over the
    // face.
    EXPECT_TRUE (pixelIs (paint (button), 1, 15, black.overlaidWith (alpha (onColour, 0x1a))
                                                       .overlaidWith (alpha (onColour, 0xcc).withMultipliedAlpha (0.5f)), 8));
}

TEST_F (GridSelectorButtonLooksTest, UnstyledButtonsAreFilledBlack)
{
    StyledButton trk (*trkSel, "", 20, 20);
    StyledButton upper (*upperTrkSel, "", 20, 20);
    StyledButton page (*blkPage, "", 20, 20);
    StyledButton snap (*stepSnap, "", 20, 20);

    // With no bgcolor property set, the corner must show the black fill.
    for (auto* button : { &trk, &upper, &page, &snap })
        EXPECT_TRUE (pixelIs (paint (*button), 0, 0, black));
}
