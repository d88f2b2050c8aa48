/*
 * Draws two rotary slider looks straight into images and probes single pixels, colour counts and
 * ink bounds. FlatKnobTest covers a dial with a value arc, a centred mode, hovering and text lines
 * below it; ModKnobTest covers a small slot that shows a plus, an indicator or a label with a
 * depth sector. Each fixture's SetUp() gives its slider known colours, and its paint() sets the
 * value and calls the look with a matching position. Tests change properties or the enabled state
 * between paints, so the order of steps within a test matters.
 */
#include "lookandfeel/KnobFixture.h"
#include "lookandfeel/LookFixture.h"
#include "lookandfeel/MouseHover.h"

#include "lookandfeel/LvCLAF_FlatKnob.h"

#include <cmath>

namespace
{
    using namespace KnobFixture;

    constexpr juce::uint32 trackColour = 0xff3080ff;

    // Counts only fully opaque white, so antialiased edges and dimmed text do not add to the
    // result. The area is clipped to the image first and may therefore reach beyond it.
    int countWhite (const juce::Image& image, juce::Rectangle<int> area)
    {
        auto count = 0;
        area = area.getIntersection (image.getBounds());

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getARGB() == 0xffffffffu)
                    ++count;

        return count;
    }

    // Finds how strongly white was drawn: 255 for opaque text, about 178 for text at alpha 0.7, 0
    // when there is no white. The threshold of 250 leaves room for the rounding that premultiplied
    // storage causes in half-transparent pixels.
    int maxWhiteAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        auto result = 0;

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (pixel.getRed() >= 250 && pixel.getGreen() >= 250 && pixel.getBlue() >= 250)
                    result = juce::jmax (result, (int) pixel.getAlpha());
            }

        return result;
    }

    // Returns the largest difference over the four channels, so a limit of 1 allows each channel
    // to be one step off through blending.
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
    }
}

//==============================================================================
class FlatKnobTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        // The range 0 to 1 makes the value equal to the slider position. A height of 130 leaves 30
        // rows for the name below the 100-pixel dial.
        makeRotary (knob, 0.0, 1.0, 100, 130);
        knob.setName ("Rate");
        // A transparent background lets the tests read an untouched pixel as 0 and a
        // half-transparent one by its plain alpha.
        knob.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        knob.setColour (juce::Slider::trackColourId, juce::Colour (trackColour));
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    }

    // Sets the value and passes the same number as the position, so arc and value text agree. The
    // angles span 1.4π clockwise from 1.3π, with 12 o'clock at 2π: p = 0.5 ends at 1.3π + 0.7π =
    // 2π.
    juce::Image paint (float p)
    {
        knob.setValue (p, juce::dontSendNotification);
        return render (knob.getWidth(), knob.getHeight(), [&] (juce::Graphics& g)
        {
            look->drawRotarySlider (g, 0, 0, knob.getWidth(), knob.getHeight(), p,
                                    1.3f * pi, 2.7f * pi, knob);
        });
    }

    /** The colour on the value arc's circle (radius 43.2 round (50, 50)) at that angle. */
    static juce::uint32 arcAt (const juce::Image& image, float angle)
    {
        const auto at = onCircle (50.0f, 50.0f, 43.2f, angle);
        return image.getPixelAt (at.x, at.y).getARGB();
    }

    /** Only the track shows there: its colour at alpha 0.2. */
    static bool isTrackOnly (juce::uint32 argb)   { return juce::Colour (argb).getAlpha() == 51; }

    juce::Slider knob;
    juce::SharedResourcePointer<LvCLAF_FlatKnob> look;
};

TEST_F (FlatKnobTest, ValueArcRunsFromTheStartToThePosition)
{
    auto image = paint (1.0f);
    EXPECT_EQ (arcAt (image, 1.5f * pi), trackColour);
    EXPECT_EQ (arcAt (image, 2.0f * pi), trackColour);
    EXPECT_EQ (arcAt (image, 2.5f * pi), trackColour);
    EXPECT_EQ (arcAt (image, 1.0f * pi), 0u) << "the bottom of the track is open";

    // At half way the arc ends at 2π, so 1.5π is still lit while 2.5π shows the bare track.
    image = paint (0.5f);
    EXPECT_EQ (arcAt (image, 1.5f * pi), trackColour);
    EXPECT_TRUE (isTrackOnly (arcAt (image, 2.5f * pi)));
}

TEST_F (FlatKnobTest, NothingToControlLooksLikeDisabled)
{
    knob.setName ("----");
    // Painted at full value, where a named and enabled knob would light the whole arc.
    const auto unnamed = paint (1.0f);
    EXPECT_TRUE (isTrackOnly (arcAt (unnamed, 1.5f * pi))) << "no value arc";
    EXPECT_GT (maxWhiteAlpha (unnamed, { 0, 100, 100, 30 }), 100) << "\"----\" for the name";

    // With the real name back, the disabled state alone has to produce the same picture, including
    // "----" in place of "Rate".
    knob.setName ("Rate");
    knob.setEnabled (false);
    EXPECT_TRUE (differenceBounds (unnamed, paint (1.0f)).isEmpty());
}

TEST_F (FlatKnobTest, CentreModeArcAndTopMark)
{
    knob.getProperties().set ("centerFlag", 1);

    // Angles here are measured from 12 o'clock, negative to the left. A litAngle of 0 means that
    // no arc is expected and skips that check.
    struct Case { float p; bool plainMark; float litAngle, unlitAngle; };

    // With the range 1.4π the arc starts once the value is 0.08π from 12 o'clock.
    const Case cases[] = {
        { 0.5f,  true,  0.0f,         0.25f * pi },
        { 0.52f, false, 0.0f,         0.25f * pi },
        { 0.8f,  false, 0.25f * pi,  -0.25f * pi },
        { 0.2f,  false, -0.25f * pi,  0.25f * pi },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.p);
        const auto image = paint (c.p);

        EXPECT_EQ (argbAt (image, 50, 3), c.plainMark ? trackColour
                                                      : juce::Colour (trackColour).darker (0.6f).getARGB());

        if (c.litAngle != 0.0f)
        {
            EXPECT_EQ (arcAt (image, c.litAngle), trackColour);
        }

        EXPECT_TRUE (isTrackOnly (arcAt (image, c.unlitAngle)));
        EXPECT_EQ (arcAt (image, 0.02f * pi), 0u) << "the track leaves a gap at 12 o'clock";
    }
}

TEST_F (FlatKnobTest, HoverFillsTheFaceAndHidesTheCentreMarks)
{
    knob.getProperties().set ("centerFlag", 1);
    // Rows 68 to 87, the lower part of the dial, above the name that starts at row 100.
    const juce::Rectangle<int> markBand (0, 68, 100, 20);

    auto image = paint (0.5f);
    // Pixel (62, 50) lies 12 pixels right of the centre: inside the face, but clear of its
    // outline.
    EXPECT_EQ (argbAt (image, 62, 50), 0u) << "only the face's outline";
    EXPECT_GT (countWhite (image, markBand), 0) << "the - and + marks";

    {
        // The hover lasts until the end of this block, so the disabled check must stay inside it
        // to prove anything.
        ScopedMouseHover hover (knob);
        LVQSX2_REQUIRE_HOVER (hover);

        image = paint (0.5f);
        EXPECT_NEAR (image.getPixelAt (62, 50).getAlpha(), 178, 1) << "the face in the track colour at alpha 0.7";
        EXPECT_EQ (countWhite (image, markBand), 0);

        knob.setEnabled (false);
        EXPECT_EQ (argbAt (paint (0.5f), 62, 50), 0u) << "a disabled knob does not light up";
    }
}

TEST_F (FlatKnobTest, TextLinesBelowTheKnob)
{
    knob.setNumDecimalPlacesToDisplay (2);
    knob.setSize (100, 200);

    // Text area rows 100 to 196 (0.98 of the height); with the value line the
    // name takes the upper 48 rows and the value, dimmer, the lower 48.
    auto image = paint (0.5f);
    EXPECT_EQ (maxWhiteAlpha (image, { 0, 100, 100, 96 }), 255);
    // The crop begins at row 99, so 99 is added back to get image rows. The text area's middle is
    // (100 + 196) / 2 = 148.
    EXPECT_NEAR (inkBounds (image.getClippedImage ({ 0, 99, 100, 101 }), {}).getCentreY() + 99, 148.0f, 3.0f);

    knob.getProperties().set ("valDispFlag", 2);
    EXPECT_TRUE (differenceBounds (image, paint (0.5f)).isEmpty()) << "2 is not 1: no value line";

    knob.getProperties().set ("valDispFlag", 1);
    image = paint (0.5f);
    EXPECT_EQ (maxWhiteAlpha (image, { 0, 100, 100, 48 }), 255);
    // 178 is 0.7 × 255, the alpha of the value line.
    EXPECT_NEAR (maxWhiteAlpha (image, { 0, 148, 100, 48 }), 178, 1);

    knob.getProperties().set ("textyfactor", 0.5);
    image = paint (0.5f);
    // Collects the rows that hold opaque white. Each hit adds a one-pixel cell at x 0, so only the
    // vertical extent of the result means anything.
    const auto whiteRows = [&image]
    {
        juce::Rectangle<int> rows;
        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == 0xffffffffu)
                    rows = rows.isEmpty() ? juce::Rectangle<int> (0, y, 1, 1) : rows.getUnion ({ 0, y, 1, 1 });
        return rows;
    }();
    EXPECT_LT (whiteRows.getY(), 95) << "the name moves up over the knob";
    EXPECT_GE (whiteRows.getY(), 50);
}

TEST_F (FlatKnobTest, BadSizesAndFactorsDrawNothingStrange)
{
    // Properties can hold text or numbers outside a sensible range; the drawing must cope with all
    // of these at once.
    knob.getProperties().set ("textyfactor", "nan");
    knob.getProperties().set ("fontsize", "nan");
    knob.getProperties().set ("fontsize2", -3);
    knob.getProperties().set ("centerFlag", 1);
    knob.getProperties().set ("valDispFlag", 1);

    for (const auto size : { 0, 1, 3, 5 })
    {
        knob.setSize (size, size);
        // The canvas is larger than the knob, so that drawing outside the component becomes
        // visible instead of being clipped away.
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            look->drawRotarySlider (g, 0, 0, size, size, 0.3f, 1.3f * pi, 2.7f * pi, knob);
        });
        // The knob keeps its 2-pixel margin, so a dot may sit just beyond a tiny component.
        EXPECT_LE (inkBounds (image, {}).getRight(), size + 4) << size;
        EXPECT_LE (inkBounds (image, {}).getBottom(), size + 4) << size;
    }
}

//==============================================================================
class ModKnobTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        // The range is -1 to 1, so the centre position 0.5 stands for a depth of zero.
        makeRotary (slot, -1.0, 1.0, 62, 62);
        slot.setColour (juce::Slider::backgroundColourId, juce::Colour (background));
        // Plus, sector, label and face each get a distinct colour, which lets one pixel tell which
        // part was drawn there.
        slot.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::white);
        slot.setColour (juce::Slider::trackColourId, juce::Colour (trackColour));
        slot.setColour (juce::Slider::textBoxTextColourId, juce::Colours::red);
        slot.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (faceColour));
    }

    // Converts the position to the slider's range: 0.75 becomes 0.5 and 0.25 becomes -0.5. The
    // canvas follows the slot's own size, while width and height go to the look, so a caller that
    // resizes the slot has to pass the new size too.
    juce::Image paint (float p, int width = 62, int height = 62)
    {
        slot.setValue (2.0 * p - 1.0, juce::dontSendNotification);
        return render (slot.getWidth(), slot.getHeight(), [&] (juce::Graphics& g)
        {
            look->drawRotarySlider (g, 0, 0, width, height, p, -0.75f * pi, 0.75f * pi, slot);
        });
    }

    static constexpr juce::uint32 background = 0xff101010;
    static constexpr juce::uint32 faceColour = 0xff00ff00;

    juce::Slider slot;
    juce::SharedResourcePointer<LvCLAF_ModKnob> look;
};

TEST_F (ModKnobTest, EmptySlotShowsThePlusCutOutOfADisc)
{
    EXPECT_EQ (look->getPlusIconPath().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 1200.0f, 1200.0f));

    // The icon fills (2.24, 2.24, 57.52, 57.52): the face inset by 2 % of 62, then 1 more pixel.
    const auto scale = 57.52f / 1200.0f;
    // Maps a point of the 1200-unit icon to an image pixel. For 400 this gives 2.24 + 400 × 0.0479
    // = 21.4, so pixel 21.
    const auto at = [scale] (const juce::Image& image, float x, float y)
    {
        return image.getPixelAt ((int) (2.24f + x * scale), (int) (2.24f + y * scale)).getARGB();
    };

    auto image = paint (0.5f);
    EXPECT_EQ (at (image, 600.0f, 100.0f), 0xffffffffu) << "the ring above the plus";
    EXPECT_EQ (at (image, 400.0f, 400.0f), 0xffffffffu) << "between the arms";
    EXPECT_EQ (at (image, 600.0f, 400.0f), background) << "the upper arm is cut out";
    EXPECT_EQ (at (image, 600.0f, 600.0f), background) << "the centre is cut out";
    EXPECT_EQ (at (image, 800.0f, 600.0f), background) << "the right arm is cut out";
    // (100, 100) is about 707 units from the centre (600, 600), more than the disc's radius of
    // 600.
    EXPECT_EQ (at (image, 100.0f, 100.0f), background) << "outside the disc";

    slot.setEnabled (false);
    image = paint (0.5f);
    EXPECT_LE (channelDistance (juce::Colour (at (image, 600.0f, 100.0f)),
                                juce::Colour (background).overlaidWith (juce::Colours::white.withAlpha (0.35f))), 1);
}

TEST_F (ModKnobTest, IndicatorIgnoresTheDepthProperties)
{
    slot.getProperties().set ("indicator", 1);
    const auto plain = paint (0.8f);

    // Either property would change the picture of a slot without the indicator flag; here the
    // image must stay identical.
    slot.getProperties().set ("disptext", "4");
    slot.getProperties().set ("polindex", 1);
    EXPECT_TRUE (differenceBounds (plain, paint (0.8f)).isEmpty());

    const auto lit = juce::Colours::black.overlaidWith (juce::Colours::red.brighter (0.3f).withAlpha (0.8f));
    EXPECT_LE (channelDistance (plain.getPixelAt (31, 31), lit), 1);
    EXPECT_EQ (argbAt (plain, 0, 0), background);
}

TEST_F (ModKnobTest, DepthSectorByPolarityAndSign)
{
    slot.getProperties().set ("disptext", "3");
    // Hides the label, so that its pixels cannot cover a probe on the ring.
    slot.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);

    // Repeats the blending in the order that gives the expected colour: brighten, set alpha 0.9,
    // brighten again, then lay it over the opaque face.
    const auto sector = juce::Colour (faceColour)
                            .overlaidWith (juce::Colour (trackColour).brighter (0.05f).withAlpha (0.9f).brighter (0.3f));

    // Ring between 0.82 and 1 of 0.77 × 0.49 × 62 round (31, 31); its middle radius is about 21.3.
    struct Case { const char* name; int polarity; float p; float litAngle, unlitAngle; };

    // At p = 0.75 the position angle is -0.75π + 0.75 × 1.5π = 0.375π, about 1.18, so 0.8 falls
    // between the top and the position. The litAngle 99 marks a depth of zero, where no lit probe
    // is made. Polarity 7 expects the same as 1.
    const Case cases[] = {
        { "unipolar, above the centre",  0, 0.75f, 0.8f,  -0.8f },
        { "unipolar, below the centre",  0, 0.25f, -0.8f, 0.8f },
        { "unipolar, at the centre",     0, 0.5f,  99.0f, 0.0f },
        { "bipolar, positive",           1, 0.75f, 0.0f,  pi },
        { "bipolar, negative, mirrored", 1, 0.25f, pi,    0.0f },
        { "any other polarity",          7, 0.75f, 0.0f,  pi },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        slot.getProperties().set ("polindex", c.polarity);
        const auto image = paint (c.p);

        if (c.litAngle < 10.0f)
        {
            const auto lit = onCircle (31.0f, 31.0f, 21.3f, c.litAngle);
            EXPECT_LE (channelDistance (image.getPixelAt (lit.x, lit.y), sector), 2);
        }

        const auto unlit = onCircle (31.0f, 31.0f, 21.3f, c.unlitAngle);
        EXPECT_EQ (argbAt (image, unlit.x, unlit.y), faceColour);
    }
}

TEST_F (ModKnobTest, DisabledSlotShowsThePlusNotItsLabel)
{
    slot.setEnabled (false);
    const auto empty = paint (0.7f);

    // Setting a label while disabled must leave the picture unchanged.
    slot.getProperties().set ("disptext", "3");
    EXPECT_TRUE (differenceBounds (empty, paint (0.7f)).isEmpty());

    slot.setEnabled (true);
    slot.getProperties().remove ("disptext");
    const auto plus = paint (0.7f);
    slot.getProperties().set ("disptext", "-");
    EXPECT_TRUE (differenceBounds (plus, paint (0.7f)).isEmpty()) << "a slot without a source (\"-\") shows the plus";

    slot.getProperties().set ("disptext", "3");
    const auto label = paint (0.7f);
    auto red = 0, white = 0;

    // The window covers the middle 34 by 34 pixels, where either the label or the plus would show.
    for (auto y = 14; y < 48; ++y)
        for (auto x = 14; x < 48; ++x)
        {
            red += label.getPixelAt (x, y).getARGB() == 0xffff0000u ? 1 : 0;
            white += label.getPixelAt (x, y).getARGB() == 0xffffffffu ? 1 : 0;
        }

    EXPECT_GT (red, 10) << "the label";
    EXPECT_EQ (white, 0) << "no plus";
}

TEST_F (ModKnobTest, ANonSquareSlotDrawsIntoItsCentredSquareAndTinySlotsDrawNothing)
{
    slot.setSize (62, 40);
    const auto ink = inkBounds (paint (0.5f, 62, 40), juce::Colour (background));
    EXPECT_NEAR (ink.getCentreX(), 31, 1);
    // The square is 40 wide: an inset of 0.8 plus 1 on each side leaves 40 - 3.6 = 36.4 pixels of
    // disc.
    EXPECT_NEAR (ink.getWidth(), 36, 2);

    // From here on the slot's own background must not count as ink.
    slot.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);

    for (const auto size : { 0, 1, 2 })
    {
        slot.setSize (size, size);
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            look->drawRotarySlider (g, 0, 0, size, size, 0.5f, -0.75f * pi, 0.75f * pi, slot);
        });
        EXPECT_TRUE (inkBounds (image, {}).isEmpty()) << size;
    }
}
