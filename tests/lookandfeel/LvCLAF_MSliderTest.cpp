/*
 * Draws one vertical bar slider with two looks and checks single pixels, rows of a colour, or
 * differences between two images. The fixture sets the slider up once; each test then changes
 * properties such as "isactive", "pol" or "stepnumb" and paints again. Properties stay on the
 * slider between paints within a test, so the order of the changes matters. The value and the
 * thumb's position are passed separately, which lets a test choose a thumb between two pixels.
 */
#include "lookandfeel/LookFixture.h"
#include "lookandfeel/MouseHover.h"

#include "lookandfeel/LvCLAF_MSlider.h"

namespace
{
    constexpr juce::uint32 blackArgb = 0xff000000;
    constexpr juce::uint32 trackArgb = 0xff2060a0;
    constexpr juce::uint32 thumbArgb = 0xffe0a020;
    constexpr juce::uint32 blueArgb = 0xff0000ff;

    // Blending rounds each channel to a whole number, so mixed colours are compared with a
    // tolerance of 1 per channel. Unmixed colours are compared exactly.
    bool near (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1
            && std::abs (a.getBlue() - b.getBlue()) <= 1 && std::abs (a.getAlpha() - b.getAlpha()) <= 1;
    }
}

class StepBarLooksTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The range has to reach below zero, since the bipolar cases set negative values and a
        // slider clamps its value to the range.
        bar.setRange (-1.0, 1.0);
        bar.setSize (20, 100);
        // With a clear background colour, the black that the tests find behind the bar comes from
        // the look itself.
        bar.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        bar.setColour (juce::Slider::trackColourId, juce::Colour (trackArgb));
        bar.setColour (juce::Slider::thumbColourId, juce::Colour (thumbArgb));
        bar.setColour (juce::Slider::textBoxTextColourId, juce::Colour (blueArgb));
    }

    /** The bar's track area is the whole 20 x 100 component unless told otherwise. */
    juce::Image paint (juce::LookAndFeel& look, double value, float thumbY, int x = 0, int w = 20)
    {
        bar.setValue (value, juce::dontSendNotification);
        return render (bar.getWidth(), bar.getHeight(), [&] (juce::Graphics& g)
        {
            look.drawLinearSlider (g, x, 0, w, 100, thumbY, 0.0f, 100.0f, juce::Slider::LinearBarVertical, bar);
        });
    }

    // Only exact matches count, so antialiased rows are left out. The end is exclusive: rows 31
    // and 32 give 31 to 33. A gap between two matching rows is included in the range, and no match
    // gives an empty one.
    static juce::Range<int> rowsOf (const juce::Image& image, juce::uint32 colour)
    {
        auto first = -1, last = -1;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == colour)
                {
                    first = first < 0 ? y : first;
                    last = y;
                }

        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    juce::Slider bar;
    juce::SharedResourcePointer<LvCLAF_MSlider> mslider;
    juce::SharedResourcePointer<LvCLAF_MSlider2> mslider2;
};

//==============================================================================
TEST_F (StepBarLooksTest, DisabledGridBarShowsOnlyItsBackground)
{
    bar.getProperties().set ("isactive", 1);
    bar.setEnabled (false);

    const auto image = paint (*mslider, 0.5, 40.0f);
    EXPECT_EQ (countInk (image, image.getBounds(), juce::Colour (blackArgb)), 0) << "opaque black by default";

    // The property colour lies under the slider's background colour. Half-transparent white over
    // 0x33 gives about 51 + 204 × 0.5 = 153 per channel.
    bar.getProperties().set ("bgcolor", "ff333333");
    bar.setColour (juce::Slider::backgroundColourId, juce::Colour (0x80ffffff));
    EXPECT_TRUE (near (paint (*mslider, 0.5, 40.0f).getPixelAt (5, 5),
                       juce::Colour (0xff333333).overlaidWith (juce::Colour (0x80ffffff))));
}

TEST_F (StepBarLooksTest, GridBarFromTheThumbDown)
{
    bar.getProperties().set ("isactive", 1);
    auto image = paint (*mslider, 0.2, 40.0f);
    // With the thumb at 40, rows 40 and 41 are the thumb line, the track colour starts at 42, and
    // the background stays visible above.
    EXPECT_EQ (argbAt (image, 5, 38), blackArgb);
    EXPECT_EQ (argbAt (image, 5, 40), thumbArgb) << "the 2-pixel thumb line on top";
    EXPECT_EQ (argbAt (image, 5, 41), thumbArgb);
    EXPECT_EQ (argbAt (image, 5, 42), trackArgb);
    EXPECT_EQ (argbAt (image, 5, 70), trackArgb);

    bar.getProperties().set ("isactive", 0);
    image = paint (*mslider, 0.2, 40.0f);
    const auto halfThumb = juce::Colour (blackArgb).overlaidWith (juce::Colour (thumbArgb).withAlpha (0.5f));
    EXPECT_TRUE (near (image.getPixelAt (0, 60), halfThumb)) << "an outline at alpha 0.5";
    EXPECT_TRUE (near (image.getPixelAt (5, 40), halfThumb));
    // The inside stays black, so an inactive bar is only outlined and its track colour is not
    // filled in.
    EXPECT_EQ (argbAt (image, 5, 60), blackArgb);
}

TEST_F (StepBarLooksTest, BipolarGridBarsAndTheirThumbLines)
{
    bar.getProperties().set ("pol", 1);
    bar.getProperties().set ("isactive", 1);

    // Centre line at 50.
    struct Case { const char* name; double value; float thumbY; int thumbFrom, thumbTo, trackRow, emptyRow; };

    // The track fills the space between the centre and the thumb. For -0.4 the thumb 70.6 is cut
    // to 70 and the line starts one row higher, so it takes rows 69 and 70. A trackRow of 0 means
    // that no track colour may appear in the whole image.
    const Case cases[] = {
        { "positive: line one pixel below the thumb",          0.4,  30.0f, 31, 33, 40, 28 },
        { "negative: line one pixel above the truncated thumb", -0.4, 70.6f, 69, 71, 55, 73 },
        { "zero: only the centre line, 2 pixels",              0.0,  50.0f, 49, 51, 0,  46 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = paint (*mslider, c.value, c.thumbY);

        EXPECT_EQ (rowsOf (image, thumbArgb), juce::Range<int> (c.thumbFrom, c.thumbTo));

        if (c.trackRow > 0)
            EXPECT_EQ (argbAt (image, 5, c.trackRow), trackArgb);
        else
            EXPECT_TRUE (rowsOf (image, trackArgb).isEmpty());

        EXPECT_EQ (argbAt (image, 5, c.emptyRow), blackArgb);
    }

    bar.getProperties().set ("isactive", 0);
    const auto faint = paint (*mslider, 0.0, 50.0f).getPixelAt (5, 50);
    EXPECT_NE (faint.getARGB(), blackArgb) << "inactive: a 0.2-pixel line";
    EXPECT_LT (faint.getRed(), 0x40);

    bar.getProperties().set ("pol", 2);
    bar.getProperties().set ("isactive", 1);
    // The thumb is at 50 and the value is 0, so a bipolar bar would leave row 70 black. Track
    // colour there shows that the bar was filled from the thumb down.
    EXPECT_EQ (argbAt (paint (*mslider, 0.0, 50.0f), 5, 70), trackArgb) << "pol 2 is not bipolar";
}

TEST_F (StepBarLooksTest, GridBarTextBandAndHoverFrame)
{
    // Band from 100 - 23 = 77, 23 - 3.45 = 19.55 high.
    const auto image = paint (*mslider, 0.5, 40.0f);
    // Pure blue is used for nothing but the text, so these rows show where the text lies. The band
    // ends at 77 + 19.55 = 96.55, hence the limit of 97.
    const auto textRows = rowsOf (image, blueArgb);
    EXPECT_FALSE (textRows.isEmpty());
    EXPECT_GE (textRows.getStart(), 77);
    EXPECT_LE (textRows.getEnd(), 97);

    const auto frame = juce::Colour (thumbArgb).brighter (0.1f).getARGB();
    // This check without the mouse has to come before the hover object is made, because that
    // object lives until the end of the test.
    EXPECT_NE (argbAt (image, 1, 20), frame);

    ScopedMouseHover hover (bar);
    LVQSX2_REQUIRE_HOVER (hover);

    const auto hovered = paint (*mslider, 0.5, 40.0f);
    EXPECT_EQ (argbAt (hovered, 1, 20), frame);
    EXPECT_EQ (argbAt (hovered, 18, 20), frame);
    EXPECT_EQ (argbAt (hovered, 10, 1), frame);
    EXPECT_EQ (argbAt (hovered, 10, 75), frame) << "down to the text band";
    EXPECT_NE (argbAt (hovered, 10, 77), frame);
}

//==============================================================================
TEST_F (StepBarLooksTest, EuclidBarLooksTheSameInEveryState)
{
    const auto normal = paint (*mslider2, 0.3, 40.0f);
    // 0.05 × 255 = 12.75, which rounds to 13. The same alpha at row 60, below the thumb, shows
    // that the bar's inside adds nothing to the tint.
    EXPECT_EQ (normal.getPixelAt (10, 20).getAlpha(), 13) << "a tint of the thumb colour at alpha 0.05";
    EXPECT_GT (normal.getPixelAt (0, 60).getAlpha(), 100) << "the bar's outline";
    EXPECT_EQ (normal.getPixelAt (10, 60).getAlpha(), 13) << "outlined, not filled";

    bar.setEnabled (false);
    EXPECT_TRUE (differenceBounds (normal, paint (*mslider2, 0.3, 40.0f)).isEmpty()) << "disabled";

    // The bar is enabled again first, so that the hover comparison is about hovering alone.
    bar.setEnabled (true);
    ScopedMouseHover hover (bar);
    LVQSX2_REQUIRE_HOVER (hover);
    EXPECT_TRUE (differenceBounds (normal, paint (*mslider2, 0.3, 40.0f)).isEmpty()) << "hovered";
}

TEST_F (StepBarLooksTest, EuclidBarStepNumberAndCentreLine)
{
    const auto plain = paint (*mslider2, 0.3, 40.0f);

    bar.getProperties().set ("stepnumb", "");
    EXPECT_TRUE (differenceBounds (plain, paint (*mslider2, 0.3, 40.0f)).isEmpty()) << "empty: nothing drawn";

    // Text that is not a number is drawn as well. The changed area must stay within rows 2 to 14,
    // so the step number cannot reach further down the bar.
    for (auto* number : { "7", "abc" })
    {
        bar.getProperties().set ("stepnumb", number);
        const auto changed = differenceBounds (plain, paint (*mslider2, 0.3, 40.0f));
        EXPECT_FALSE (changed.isEmpty()) << number;
        EXPECT_GE (changed.getY(), 2) << number;
        EXPECT_LE (changed.getBottom(), 15) << number;
    }

    // An empty step number removes the "abc" of the loop, so only the centre line is left to find.
    bar.getProperties().set ("stepnumb", "");
    bar.getProperties().set ("pol", 1);

    // A zero bar is a line across the whole component, not just its track area.
    const auto line = paint (*mslider2, 0.0, 50.0f, 4, 12);
    EXPECT_GT (line.getPixelAt (1, 50).getAlpha(), 40);
    EXPECT_GT (line.getPixelAt (19, 49).getAlpha(), 40);
    EXPECT_EQ (line.getPixelAt (1, 30).getAlpha(), 13);
}

TEST_F (StepBarLooksTest, TinyBarsDrawWithoutInvertedBoxes)
{
    // At these sizes a fixed margin can use up more than there is: taking 1 pixel off each side of
    // a 1-pixel bar would leave a width of -1.
    for (const auto size : { 0, 1, 2 })
    {
        bar.setSize (size, size);
        bar.getProperties().set ("isactive", 1);

        // The two looks are different classes, so both pointers are cast to their common base to
        // form one list.
        for (auto* look : { static_cast<juce::LookAndFeel*> (&mslider.getObject()),
                            static_cast<juce::LookAndFeel*> (&mslider2.getObject()) })
        {
            const auto image = render (10, 10, [&] (juce::Graphics& g)
            {
                // For size 0 the clip is still one pixel square, so drawing is not ruled out by an
                // empty clip region.
                g.reduceClipRegion (0, 0, juce::jmax (size, 1), juce::jmax (size, 1));
                look->drawLinearSlider (g, 0, 0, size, size, 0.0f, 0.0f, 0.0f, juce::Slider::LinearBarVertical, bar);
            });
            EXPECT_TRUE (image.isValid());
        }
    }
}
