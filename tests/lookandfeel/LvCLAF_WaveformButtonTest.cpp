/*
 * Paints buttons through the waveform look and checks single pixels, colour counts and whole
 * images. Drawing a background stores an icon stroke width in the look, and drawing the text reads
 * it back, so the two calls depend on their order. The cases cover that shared width, a button one
 * pixel high, the choice of icon by text, the disabled, selected and hovered states, and connected
 * edges.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_WaveformButton.h"

class WaveformButtonTest : public ButtonLookFixture
{
protected:
    // Its own instance: the stroke width it keeps starts fresh for each test.
    LvCLAF_WaveformButton look;
};

TEST_F (WaveformButtonTest, BackgroundSetsTheStrokeWidthTheTextThenUses)
{
    EXPECT_FLOAT_EQ (look.getIconStrokeWidth(), 1.0f);

    // The width follows the height alone: 1 x 40 gives 2.34 just as 40 x 40 does, while 40 x 10,
    // 40 x 1 and 0 x 0 all end at 1.0.
    struct Case { int w, h; float width; };
    const Case cases[] = {
        { 40, 40, 2.34f },
        { 40, 10, 1.0f },
        { 40, 1,  1.0f },
        { 1,  40, 2.34f },
        { 0,  0,  1.0f },
    };

    for (const auto& c : cases)
    {
        Sample sample (look, "Tri", c.w, c.h);
        // The 4 x 4 image is thrown away; the call is made for the width it leaves in the look.
        render (4, 4, [&] (juce::Graphics& g) { look.drawButtonBackground (g, sample.button, {}, false, false); });
        EXPECT_FLOAT_EQ (look.getIconStrokeWidth(), c.width) << c.w << " x " << c.h;
    }

    // A 40-high button's text drawn with the width a 10-high background left behind is thinner.
    Sample tall (look, "UpDown", 40, 40);
    const auto own = tall.paint();
    Sample low (look, "UpDown", 40, 10);
    render (4, 4, [&] (juce::Graphics& g) { look.drawButtonBackground (g, low.button, {}, false, false); });
    // No other background may be drawn before this call, or the 1.0 left by the low button would
    // be replaced.
    const auto thin = render (40, 40, [&] (juce::Graphics& g) { look.drawButtonText (g, tall.button, false, false); });
    EXPECT_LT (countColour (thin, thin.getBounds(), textOff), countColour (own, own.getBounds(), textOff));
}

TEST_F (WaveformButtonTest, OnePixelHighGetsOnlyTheTwoFills)
{
    Sample sample (look, "Sin", 40, 1);
    // With a transparent layer the second fill changes nothing, so all 40 pixels must equal the
    // face colour exactly, even though the button is drawn as highlighted.
    sample.property ("bglayercolor", "00000000");
    const auto image = render (40, 1, [&] (juce::Graphics& g) { look.drawButtonBackground (g, sample.button, {}, true, false); });
    EXPECT_EQ (countColour (image, image.getBounds(), face), 40);
}

TEST_F (WaveformButtonTest, UnknownTextShowsTheSineAndDisabledShowsNoIcon)
{
    Sample sine (look, "Sin", 44, 36);
    Sample unknown (look, "sin", 44, 36);
    Sample triangle (look, "Tri", 44, 36);
    const auto sineImage = sine.paint();

    EXPECT_TRUE (sameImage (sineImage, unknown.paint()));
    // Without this check the one above would also pass for a look that draws the same icon for
    // every text.
    EXPECT_FALSE (sameImage (sineImage, triangle.paint()));

    Sample disabled (look, "Tri", 44, 36);
    disabled.set (true, false, juce::Button::buttonOver);
    const auto image = disabled.paint();
    const auto faceOnly = render (44, 36, [&] (juce::Graphics& g)
    {
        look.drawButtonBackground (g, disabled.button, {}, true, false);
    });
    EXPECT_TRUE (sameImage (image, faceOnly));
    EXPECT_EQ (argbAt (image, 3, 3), face);   // selected, but not filled while disabled
}

TEST_F (WaveformButtonTest, SelectedFillsWithOnColourAndHoverBrightensTheOffIcon)
{
    Sample selected (look, "Rnd", 44, 36);
    const auto on = selected.set (true).paint();
    EXPECT_EQ (argbAt (on, 3, 3), onFace);
    EXPECT_GT (countColour (on, on.getBounds(), textOn), 10);

    const auto brighter = juce::Colour (textOff).brighter (0.7f).getARGB();
    EXPECT_EQ (brighter, 0xffb4b4b4u);   // 255 − 127 / 1.7, truncated

    Sample hovered (look, "Rnd", 44, 36);
    const auto over = hovered.set (false, true, juce::Button::buttonOver).paint();
    EXPECT_GT (countColour (over, over.getBounds(), brighter), 10);
    EXPECT_EQ (countColour (over, over.getBounds(), textOff), 0);
}

TEST_F (WaveformButtonTest, ConnectedEdgesSquareOnlyTheirCorners)
{
    Sample round (look, "Sin", 44, 36);
    Sample joined (look, "Sin", 44, 36);
    round.setColours (0, onFace, textOff, textOn);
    joined.setColours (0, onFace, textOff, textOn);
    joined.button.setConnectedEdges (juce::Button::ConnectedOnLeft);

    const auto a = round.set (true).paint();
    const auto b = joined.set (true).paint();

    // A rounded corner covers less of its corner pixel, so a higher alpha means a squarer corner.
    // Joining on the left must raise both left corners and leave the top right one as it was.
    EXPECT_GT (b.getPixelAt (0, 0).getAlpha(), a.getPixelAt (0, 0).getAlpha());
    EXPECT_GT (b.getPixelAt (0, 35).getAlpha(), a.getPixelAt (0, 35).getAlpha());
    EXPECT_EQ (argbAt (b, 43, 0), argbAt (a, 43, 0));
}
