/*
 * Paints LFO buttons into images through the fixture's Sample and checks the pixels. Faces and
 * outlines are made transparent where only the pictogram or text matters, and are kept where the
 * face itself is checked. Expected positions follow from the button's size: a fifth of its height
 * stays free above and below the content.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_LfoButton.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

class LfoButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_LfoButton> look;

    /** Only the content shows: faces and outlines transparent. */
    juce::Image paintContent (const juce::String& text, int w, int h, bool toggled)
    {
        Sample sample (*look, text, w, h);
        sample.setColours (0, 0, textOff, textOn);
        sample.property (LvStyleProp::outlinecolor, "0");
        return sample.set (toggled).paint();
    }
};

TEST_F (LfoButtonTest, PictogramsFitTheBandBetweenTwentyPercentMargins)
{
    struct Case { const char* text; const char* icon; bool toggled; float inset; };
    const Case cases[] = {
        { "Sync", "metronome",         false, 0.0f },
        { "Phi",  "phase",             true,  0.0f },
        { "Exp",  "times squared",     false, 0.0f },
        { "Sat",  "fuel pump",         false, 0.0f },
        { "SC",   "plug connected",    true,  0.06f },   // smaller: inset by 6 % of the width
        { "SC",   "plug disconnected", false, 0.06f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " " + c.icon);

        // 100 x 60: e = 12, content (0, 12, 100, 36).
        const auto area = juce::Rectangle<float> (0.0f, 12.0f, 100.0f, 36.0f).reduced (c.inset * 100.0f);
        // The inset comes off every side: for SC, 6 % of 100 is 6, so (0, 12, 100, 36) becomes (6,
        // 18, 88, 24) before the icon is fitted into it.
        const auto expected = LvIconLib::fitInto (LvIconLib::getIcon (c.icon), area).getBounds();
        const auto image = paintContent (c.text, 100, 60, c.toggled);

        expectInkCovers (inkBounds (image, juce::Colours::transparentBlack), expected);
        EXPECT_GT (countColour (image, image.getBounds(), c.toggled ? textOn : textOff), 20);
    }

    EXPECT_FALSE (sameImage (paintContent ("SC", 100, 60, true), paintContent ("SC", 100, 60, false)));
}

TEST_F (LfoButtonTest, BipolarSwitchDrawsPlusMinusInTheBand)
{
    // 30 high: the band runs from y 6 to 24 and the font (point height 19.8)
    // is a little taller than the band, centred on it.
    const auto ink = inkBounds (paintContent ("Bi", 40, 30, false), juce::Colours::transparentBlack);
    EXPECT_FALSE (ink.isEmpty());
    // The middle of the band is (6 + 24) / 2 = 15; the tolerance allows for the shape of the
    // glyphs.
    EXPECT_NEAR ((float) ink.getCentreY(), 15.0f, 2.0f);
    EXPECT_GT (ink.getHeight(), 12);
}

TEST_F (LfoButtonTest, NoNoteTextShowsNothingButItsFace)
{
    for (const auto* text : { "----", "Other", "" })
    {
        SCOPED_TRACE (text);
        const auto image = paintContent (text, 40, 30, true);
        EXPECT_EQ (countInk (image, image.getBounds(), juce::Colours::transparentBlack), 0);
    }

    // Its face still fills when on, but hovering adds no outline.
    Sample on (*look, "----", 40, 30);
    on.property (LvStyleProp::outlinecolor, "0");
    const auto onImage = on.set (true, true, juce::Button::buttonOver).paint();
    // Column 20 takes the on colour while column 0 keeps the off face, so the on fill stops short
    // of the edge and no hover outline covers it.
    EXPECT_EQ (argbAt (onImage, 20, 15), onFace);
    EXPECT_EQ (argbAt (onImage, 0, 15), face);
}

TEST_F (LfoButtonTest, DisabledShowsTheFaceOnly)
{
    Sample sample (*look, "Phi", 40, 30);
    const auto image = sample.set (true, false).paint();
    // The reference uses the same button after set(), so it has the same on and disabled state,
    // but only the background call runs. Equal images mean that paint() added no content.
    const auto faceOnly = render (40, 30, [&] (juce::Graphics& g)
    {
        look->drawButtonBackground (g, sample.button, {}, false, false);
    });

    EXPECT_TRUE (sameImage (image, faceOnly));
    EXPECT_EQ (argbAt (image, 20, 15), onFace);
}
