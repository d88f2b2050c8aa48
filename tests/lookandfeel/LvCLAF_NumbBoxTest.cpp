/*
 * Draws a rotary slider as a number box with two looks and measures the bar, text, outline and
 * hover frame in the image. style() gives the box its colours and range, setProperties() replaces
 * the style properties for each case, and paint() sets the value and draws. The bar is found by
 * its exact thumb colour on one row, so its tests make the text transparent. Both looks take the
 * bar from the value, but a bipolar bar starts at the left edge in one and at the middle in the
 * other.
 */
#include "lookandfeel/LookFixture.h"
#include "lookandfeel/MouseHover.h"

#include "lookandfeel/LvCLAF_NumbBox.h"

namespace
{
    constexpr juce::uint32 boxBackground = 0xff101010;
    constexpr juce::uint32 boxTrack = 0xff2060a0;
    constexpr juce::uint32 boxThumb = 0xffe0a020;
    constexpr juce::uint32 boxOutline = 0xff606060;
    constexpr juce::uint32 boxText = 0xffffffff;

    void style (juce::Slider& box, juce::Colour textColour)
    {
        box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        box.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The range is far wider than the bar's scale, so values such as 3.0 or 42 are not clamped
        // before the look sees them.
        box.setRange (-100.0, 100.0);
        box.setColour (juce::Slider::backgroundColourId, juce::Colour (boxBackground));
        box.setColour (juce::Slider::trackColourId, juce::Colour (boxTrack));
        box.setColour (juce::Slider::thumbColourId, juce::Colour (boxThumb));
        box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (boxOutline));
        box.setColour (juce::Slider::textBoxTextColourId, textColour);
    }

    using Properties = std::vector<std::pair<juce::Identifier, juce::var>>;

    // Replaces the style properties as a whole, so nothing from an earlier case is left over. An
    // empty list only clears them.
    void setProperties (juce::Slider& box, const Properties& properties)
    {
        // Colours live in the same set under "jcclr_" names; only the style properties go.
        auto& set = box.getProperties();

        // Removing an entry moves the later ones down, so the loop runs from the end; going
        // forward it would skip the entry after each removed one.
        for (auto i = set.size(); --i >= 0;)
            if (! set.getName (i).toString().startsWith ("jcclr_"))
                set.remove (set.getName (i));

        for (const auto& p : properties)
            box.getProperties().set (p.first, p.second);
    }
}

class NumberBoxLooksTest : public LookFixture
{
protected:
    juce::Image paint (juce::LookAndFeel& look, double value)
    {
        box.setValue (value, juce::dontSendNotification);
        return render (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g)
        {
            // The slider position is always passed as 0, so any change in the bar's width must
            // come from the box's value and properties.
            look.drawRotarySlider (g, 0, 0, box.getWidth(), box.getHeight(), 0.0f, 0.0f, 1.0f, box);
        });
    }

    /** The bar's columns on row 3, where neither the outline nor the text reaches. */
    static juce::Range<int> barColumns (const juce::Image& image)
    {
        auto first = -1, last = -1;

        for (auto x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, 3).getARGB() == boxThumb)
            {
                if (first < 0)
                    first = x;

                last = x;
            }

        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }

    juce::Slider box;
    juce::SharedResourcePointer<LvCLAF_NumbBox> numbBox;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> noLabel;
};

//==============================================================================
TEST_F (NumberBoxLooksTest, NumbBoxBarWidthFromValueAndMaxval)
{
    style (box, juce::Colours::transparentBlack);
    box.setSize (102, 30);

    // The face is (1, 1, 100, 28): the bar starts at its left edge, whole pixels here.
    struct Case { const char* name; double value; Properties properties; int right; };

    // The right edge is 1 + 100 × value / maxval, with maxval 1 when it is not set: 1.0 of 2.0
    // gives 51. Bipolar values are first moved to 0 to 1, so -0.5 becomes 0.25 and gives 26. A
    // value of 3.0 would end at 301 and is cut by the image at 102. A maxval that is zero or not a
    // number gives no bar.
    const Case cases[] = {
        { "half",                    0.5,  { { "barflag", 1 } },                                  51 },
        { "maxval 2",                1.0,  { { "barflag", 1 }, { "maxval", 2.0 } },               51 },
        { "bipolar zero is half",    0.0,  { { "barflag", 1 }, { "bipolar", 1 } },                51 },
        { "bipolar -0.5",           -0.5,  { { "barflag", 1 }, { "bipolar", 1 } },                26 },
        { "beyond maxval",           3.0,  { { "barflag", 1 } },                                  102 },
        { "negative",               -0.5,  { { "barflag", 1 } },                                  0 },
        { "no barflag",              0.5,  {},                                                    0 },
        { "barflag as text",         0.5,  { { "barflag", "2" } },                                51 },
        { "maxval zero",             0.5,  { { "barflag", 1 }, { "maxval", 0.0 } },               0 },
        { "maxval unparsable",       0.5,  { { "barflag", 1 }, { "maxval", "abc" } },             0 },
        { "maxval nan",              0.5,  { { "barflag", 1 }, { "maxval", "nan" } },             0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setProperties (box, c.properties);
        const auto image = paint (*numbBox, c.value);
        const auto bar = barColumns (image);

        EXPECT_EQ (bar.getEnd(), c.right);

        if (c.right > 0)
        {
            EXPECT_EQ (bar.getStart(), 1);
        }

        // Column 0 lies left of the face, so it keeps the box's background even when the bar runs
        // past the right side.
        EXPECT_EQ (argbAt (image, 0, 3), boxBackground);
        EXPECT_EQ (argbAt (image, 101, 3), c.right == 102 ? boxThumb : boxBackground) << "not capped: runs past the face";
    }
}

TEST_F (NumberBoxLooksTest, DisabledNumbBoxShowsOnlyItsFace)
{
    style (box, juce::Colours::white);
    box.setSize (60, 20);
    setProperties (box, { { "barflag", 1 } });
    box.setEnabled (false);

    const auto image = paint (*numbBox, 0.5);
    // The face has the track colour. Finding no other colour inside the one-pixel border rules out
    // both the bar that "barflag" asks for and the value's text.
    EXPECT_EQ (countInk (image, { 1, 1, 58, 18 }, juce::Colour (boxTrack)), 0);
    EXPECT_EQ (argbAt (image, 0, 0), boxBackground);
}

TEST_F (NumberBoxLooksTest, NumbBoxTextAndHoverFrame)
{
    style (box, juce::Colours::white);
    // With an interval of 1 the slider's text has no decimals; without an interval it would have
    // several and be much longer.
    box.setRange (-100.0, 100.0, 1.0);
    box.setSize (60, 20);

    auto image = paint (*numbBox, 42.0);
    EXPECT_GT (countInk (image, { 10, 2, 40, 16 }, juce::Colour (boxTrack)), 0) << "the value's text";
    // Checked before hovering, to show that column 1 has the plain face colour until the frame is
    // drawn there.
    EXPECT_EQ (argbAt (image, 1, 10), boxTrack);

    ScopedMouseHover hover (box);
    LVQSX2_REQUIRE_HOVER (hover);

    image = paint (*numbBox, 42.0);
    // The frame is white at alpha 0.7 over the face, so red goes from 32 to about 32 + 223 × 0.7 =
    // 188. Blending may round differently, hence the tolerance of 1.
    const auto frame = juce::Colour (boxTrack).overlaidWith (juce::Colours::white.withAlpha (0.7f));
    EXPECT_NEAR (image.getPixelAt (1, 10).getRed(), frame.getRed(), 1);
    EXPECT_NEAR (image.getPixelAt (58, 10).getBlue(), frame.getBlue(), 1);
    // Column 2 is unchanged, so the frame is one pixel wide.
    EXPECT_EQ (argbAt (image, 2, 10), boxTrack);
}

//==============================================================================
TEST_F (NumberBoxLooksTest, NoLabelBarBipolarAndDispbi)
{
    style (box, juce::Colours::transparentBlack);
    box.setSize (102, 30);

    // Full bar width k = 100 from x 1; the middle is at 51.
    struct Case { const char* name; double value; Properties properties; int from, to; };

    // "dispbi" maps the value to 2 × value - 1, so 0.75 becomes 0.5 and 0.5 becomes 0. A bipolar
    // bar then runs from the middle by 50 pixels per unit: 0.5 ends at 51 + 25 = 76, and -0.5
    // starts at 26. A from of 0 means no bar, since a real one starts at column 1 or later.
    const Case cases[] = {
        { "plain quarter",              0.25, { { "barflag", 1 } },                                      1,  26 },
        { "dispbi maps 0.75 to 0.5",    0.75, { { "barflag", 1 }, { "dispbi", 1 } },                     1,  51 },
        { "bipolar above the middle",   0.5,  { { "barflag", 1 }, { "bipolar", 1 } },                    51, 76 },
        { "bipolar below the middle",  -0.5,  { { "barflag", 1 }, { "bipolar", 1 } },                    26, 51 },
        { "bipolar at the middle",      0.0,  { { "barflag", 1 }, { "bipolar", 1 } },                    0,  0 },
        { "dispbi and bipolar, 0.75",   0.75, { { "barflag", 1 }, { "bipolar", 1 }, { "dispbi", 1 } },   51, 76 },
        { "dispbi and bipolar, 0.5",    0.5,  { { "barflag", 1 }, { "bipolar", 1 }, { "dispbi", 1 } },   0,  0 },
        { "maxval zero",                0.5,  { { "barflag", 1 }, { "maxval", 0 } },                     0,  0 },
        { "maxval zero, dispbi",        0.0,  { { "barflag", 1 }, { "maxval", 0 }, { "dispbi", 1 } },    0,  0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setProperties (box, c.properties);
        const auto image = paint (*noLabel, c.value);
        const auto bar = barColumns (image);

        if (c.from == 0)
        {
            EXPECT_TRUE (bar.isEmpty());
            continue;
        }

        // The 0.5-pixel edge in the brightened thumb colour softens the outermost columns.
        EXPECT_NEAR (bar.getStart(), c.from, 1);
        EXPECT_NEAR (bar.getEnd(), c.to, 1);

        // A bar that starts at column 1 has no column two to its left inside the image, so only
        // bars further in are checked on that side.
        if (c.from > 2)
        {
            EXPECT_EQ (argbAt (image, c.from - 2, 3), boxBackground);
        }

        // One column is skipped after the bar, because the softened edge may reach into it.
        EXPECT_EQ (argbAt (image, c.to + 1, 3), boxBackground);
    }
}

TEST_F (NumberBoxLooksTest, NoLabelDisabledLookAndHover)
{
    style (box, juce::Colours::white);
    box.setSize (60, 20);
    box.setEnabled (false);

    // Without "unenableboxcolor" the disabled box is the background colour made darker by 0.2.
    // With the property set, its colour is used as it is, without darkening.
    const auto darker = juce::Colour (boxBackground).darker (0.2f).getARGB();
    auto image = paint (*noLabel, 42.0);
    EXPECT_EQ (argbAt (image, 30, 10), darker) << "a slightly darker box, no text";
    EXPECT_EQ (countInk (image, { 1, 1, 58, 18 }, juce::Colour (darker)), 0);

    box.getProperties().set ("unenableboxcolor", "ff400000");
    const auto disabled = paint (*noLabel, 42.0);
    EXPECT_EQ (argbAt (disabled, 30, 10), 0xff400000u);

    {
        // The inner block ends the hover before the box is enabled again; otherwise the outline
        // and text below would be checked on a hovered box.
        ScopedMouseHover hover (box);
        LVQSX2_REQUIRE_HOVER (hover);
        EXPECT_TRUE (differenceBounds (disabled, paint (*noLabel, 42.0)).isEmpty())
            << "hovering a disabled box changes nothing";
    }

    box.setEnabled (true);
    // Clears "unenableboxcolor", so the enabled box is drawn with no style properties set.
    setProperties (box, {});
    image = paint (*noLabel, 42.0);
    EXPECT_EQ (argbAt (image, 0, 10), boxOutline) << "outline stroked 1.3 wide over the edge";
    EXPECT_GT (countInk (image, { 5, 2, 50, 16 }, juce::Colour (boxBackground)), 0) << "the value's text";

    ScopedMouseHover hover (box);
    LVQSX2_REQUIRE_HOVER (hover);
    // The hover frame covers the outline: the same pixel had the outline colour before.
    EXPECT_EQ (argbAt (paint (*noLabel, 42.0), 0, 10), boxText) << "the 2-pixel text-colour frame";
}

TEST_F (NumberBoxLooksTest, OutlineWidthAndBadValues)
{
    style (box, juce::Colours::transparentBlack);
    box.setSize (60, 20);

    // The standard outline does not fully colour column 1, while a width of 4 does, so the
    // property really widens the stroke.
    EXPECT_NE (argbAt (paint (*noLabel, 0.0), 1, 10), boxOutline);
    box.getProperties().set ("outlinew", 4.0);
    EXPECT_EQ (argbAt (paint (*noLabel, 0.0), 1, 10), boxOutline);

    for (auto* bad : { "nan", "-3", "inf" })
    {
        // All three numbers are bad at once, and "barflag" is on so that the bar's width is worked
        // out from the bad maxval too.
        setProperties (box, { { "outlinew", bad }, { "fontsize", bad }, { "maxval", bad }, { "barflag", 1 } });
        EXPECT_FALSE (paint (*noLabel, 0.5).isNull()) << bad;
        EXPECT_FALSE (paint (*numbBox, 0.5).isNull()) << bad;
    }

    box.setSize (0, 0);
    // The looks are called directly because paint() makes its image as large as the box, which is
    // 0 x 0 here.
    EXPECT_TRUE (render (10, 10, [&] (juce::Graphics& g)
    {
        box.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        noLabel->drawRotarySlider (g, 0, 0, 0, 0, 0.0f, 0.0f, 1.0f, box);
        numbBox->drawRotarySlider (g, 0, 0, 0, 0, 0.0f, 0.0f, 1.0f, box);
    }).isValid());
}
