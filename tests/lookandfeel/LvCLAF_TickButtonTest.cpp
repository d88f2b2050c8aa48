/*
 * Tests a tick box look in its two uses: text buttons drawn through Sample and real toggle buttons
 * drawn by paintToggle. Both get the same three distinct colours from colourTick before painting,
 * so box, tick and label can be located separately in the image. The width calculation is tested
 * without painting.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_TickButton.h"

#include <cmath>

class TickButtonTest : public ButtonLookFixture
{
protected:
    static constexpr juce::uint32 box = 0xff8090a0, tick = 0xff20e040, label = 0xffe0e0e0;

    juce::SharedResourcePointer<LvCLAF_TickButton> look;

    static void colourTick (juce::Button& b)
    {
        b.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (box));
        b.setColour (juce::ToggleButton::tickColourId, juce::Colour (tick));
        b.setColour (juce::ToggleButton::textColourId, juce::Colour (label));
    }

    /** The pixels in the label's colour, at any coverage. */
    static juce::Rectangle<int> labelInk (const juce::Image& image)
    {
        juce::Rectangle<int> bounds;

        // Only the label has both red and blue above 0xc0; the box stops at 0x80 red and the tick
        // at 0x20. Faint pixels up to alpha 0x40 are ignored, and an image without label ink gives
        // an empty rectangle.
        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (const auto p = image.getPixelAt (x, y); p.getAlpha() > 0x40 && p.getRed() > 0xc0 && p.getBlue() > 0xc0)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    juce::Image paintToggle (juce::ToggleButton& toggle, bool ticked, bool enabled, bool over)
    {
        juce::Component parent;
        parent.setSize (toggle.getWidth(), toggle.getHeight());
        // The parent is disabled instead of the toggle, which then counts as disabled because JUCE
        // takes a component's enablement from its parents too.
        parent.addAndMakeVisible (toggle);
        colourTick (toggle);
        toggle.setLookAndFeel (&look.getObject());
        toggle.setToggleState (ticked, juce::dontSendNotification);
        parent.setEnabled (enabled);
        // The mouse state has to be set last, since a JUCE button works its state out again when
        // enablement changes.
        toggle.setState (over ? juce::Button::buttonOver : juce::Button::buttonNormal);

        auto image = toggle.createComponentSnapshot (toggle.getLocalBounds(), true, 1.0f);
        // The caller owns the toggle and the parent dies on return, so both links are undone
        // before leaving.
        toggle.setLookAndFeel (nullptr);
        parent.removeChildComponent (&toggle);
        return image;
    }
};

TEST_F (TickButtonTest, WidthToFitTextMeasuresInAFontOfAtMost15Pixels)
{
    const juce::String text ("Sync to host pos");

    struct Case { int height; float fontHeight; int tickWidth; };
    // The font is 0.9 of the height and at most 15, and the tick is 1.1 times the font. Height 16
    // gives 14.4 and 15.84, while height 17 would give 15.3 and is held at 15.
    const Case cases[] = {
        { 10, 9.0f,  10 },    // round (9.9)
        { 16, 14.4f, 16 },    // round (15.84)
        { 17, 15.0f, 16 },    // roundToInt (16.5) rounds to even; the font stops growing at 17 pixels
        { 40, 15.0f, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);

        juce::ToggleButton toggle (text);
        toggle.setBounds (7, 3, 10, c.height);
        look->changeToggleButtonWidthToFitText (toggle);

        const auto textWidth = (int) std::ceil (juce::Font (c.fontHeight).getStringWidthFloat (text));
        // The width is the rounded-up text width plus the tick and 14 pixels of spacing; position
        // and height must survive the call.
        EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (7, 3, textWidth + c.tickWidth + 14, c.height));
    }
}

TEST_F (TickButtonTest, TextButtonBoxOnTheLeftAndLabelAfterHalfItsHeight)
{
    Sample sample (*look, "Sync to host pos", 200, 20);
    colourTick (sample.button);
    const auto image = sample.set (true).paint();

    // Box (1, 1, 18, 18) outlined 1 wide; label area (30, 0, 170, 20), left aligned.
    const auto boxInk = inkBounds (image.getClippedImage ({ 0, 0, 24, 20 }), juce::Colours::transparentBlack);
    // A 1 pixel line centred on the box edge reaches from 0.5 to 19.5 and so touches pixels 0 to
    // 19. The clip at x 24 keeps the label out.
    EXPECT_EQ (boxInk, juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_GT (countColour (image, { 2, 2, 16, 16 }, tick), 10);

    const auto text = labelInk (image);
    // Glyphs seldom start exactly at the edge of their area, so up to 2 pixels of bearing are
    // allowed.
    EXPECT_GE (text.getX(), 30);
    EXPECT_LE (text.getX(), 32);
    EXPECT_NEAR ((float) text.getCentreY(), 10.0f, 1.5f);
}

TEST_F (TickButtonTest, HoverThickensTheBoxButNotTheTickAndEnablementChangesNothing)
{
    Sample plain (*look, "A", 120, 20);
    Sample hovered (*look, "A", 120, 20);
    Sample disabled (*look, "A", 120, 20);

    for (auto* s : { &plain, &hovered, &disabled })
        colourTick (s->button);

    const auto plainImage = plain.set (true).paint();
    const auto hoverImage = hovered.set (true, true, juce::Button::buttonOver).paint();

    // Equal counts of pure tick pixels show that hover leaves the tick alone, while the thicker
    // line yields more pure box pixels.
    EXPECT_EQ (countColour (plainImage, plainImage.getBounds(), tick), countColour (hoverImage, hoverImage.getBounds(), tick));
    EXPECT_GT (countColour (hoverImage, { 0, 0, 20, 20 }, box), countColour (plainImage, { 0, 0, 20, 20 }, box));
    EXPECT_TRUE (sameImage (plainImage, disabled.set (true, false).paint()));
}

TEST_F (TickButtonTest, ToggleButtonBoxAt4And80PercentHighLabelFrom26)
{
    juce::ToggleButton toggle ("Sync to host pos");
    toggle.setSize (160, 20);
    const auto image = paintToggle (toggle, true, true, false);

    // t = 16: box (4, 2, 16, 16), label from round (16) + 10.
    const auto boxInk = inkBounds (image.getClippedImage ({ 0, 0, 24, 20 }), juce::Colours::transparentBlack);
    // The outline's outer edge runs from 3.5 to 20.5 across and 1.5 to 18.5 down, touching 18
    // pixels each way.
    EXPECT_EQ (boxInk, juce::Rectangle<int> (3, 1, 18, 18));
    EXPECT_GE (labelInk (image).getX(), 26);
    EXPECT_LE (labelInk (image).getX(), 28);

    juce::ToggleButton other ("Sync to host pos");
    other.setSize (160, 20);
    EXPECT_TRUE (sameImage (image, paintToggle (other, true, false, false)));
}

TEST_F (TickButtonTest, TooSmallForABoxLeavesOnlyTheLabel)
{
    Sample narrow (*look, "Label", 2, 20);
    colourTick (narrow.button);
    const auto nothing = narrow.set (true).paint();
    // The box is inset by 1 pixel, so a side of 2 leaves it no room. In a button 20 high the label
    // would start at x 30, far outside a width of 2, so nothing remains.
    EXPECT_EQ (countInk (nothing, nothing.getBounds(), juce::Colours::transparentBlack), 0);

    Sample flat (*look, "Label", 100, 2);
    colourTick (flat.button);
    const auto image = flat.set (true).paint();
    EXPECT_EQ (countColour (image, image.getBounds(), tick), 0);
    EXPECT_EQ (countColour (image, image.getBounds(), box), 0);
}
