/*
 * Tests the label looks by calling their drawLabel directly on an image and reading pixels back,
 * so no window or component tree is painted. Most cases first strip a label with makeBare, so that
 * what is left in the image comes from the text or mark under test, then set properties such as
 * "bglayercolor" or "arrowflag" and paint again. The looks read these properties at paint time, so
 * each change must come before the paint call that should show it. Bounds, highest alpha and image
 * differences stand in for stored reference images.
 */
#include "lookandfeel/LookFixture.h"

#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvIconLib.h"

#include <cmath>

namespace
{
    constexpr juce::uint32 white = 0xffffffff;

    /** The highest alpha among the image's pixels: the core of a glyph is fully covered. */
    int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        auto result = 0;
        // Clipping keeps the pixel reads inside the image. An area that misses the image
        // altogether gives 0, the same as a blank one.
        area = area.getIntersection (image.getBounds());

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());

        return result;
    }

    /** A label that shows only what the look paints over a transparent image. */
    void makeBare (juce::Label& label, int w, int h, const juce::String& text)
    {
        label.setSize (w, h);
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.setColour (juce::Label::textColourId, juce::Colour (white));
        // Without this property the look falls back to an opaque black fill, which would hide the
        // transparency that maxAlpha and the ink helpers rely on. "bglayercolor" is left alone, so
        // looks with a white default layer need it cleared separately.
        label.getProperties().set ("bgcolor", "0");
    }
}

class LabelLooksTest : public LookFixture
{
protected:
    // A negative imageHeight means the label's own height. Passing one explicitly gives a label of
    // zero height an image that can still be inspected.
    juce::Image paint (juce::LookAndFeel& look, juce::Label& label, int imageHeight = -1)
    {
        return render (label.getWidth(), imageHeight < 0 ? label.getHeight() : imageHeight,
                       [&] (juce::Graphics& g) { look.drawLabel (g, label); });
    }

    // Each pointer shares one instance of its look per process; JUCE creates it with the first
    // pointer and deletes it with the last. State left in a look could therefore reach another
    // user of it.
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_Label2> label2Look;
    juce::SharedResourcePointer<LvCLAF_Label3> label3Look;
    juce::SharedResourcePointer<LvCLAF_InstLabel> instLook;
    juce::SharedResourcePointer<LvCLAF_MenuLabel> menuLook;
    juce::SharedResourcePointer<LvCLAF_TooltipLabel> tooltipLook;
    juce::SharedResourcePointer<LvCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<LvCLAF_CornerLabel> cornerLook;
    juce::SharedResourcePointer<LvCLAF_SpdRngLabel> speedRangeLook;
    juce::SharedResourcePointer<LvCLAF_EuclidModRangeLabel> modRangeLook;
    juce::SharedResourcePointer<LvCLAF_StepLedLabel> stepLedLook;
    juce::SharedResourcePointer<LvCLAF_GridVerLabel> gridVerLook;
};

//==============================================================================
TEST_F (LabelLooksTest, StepParameterNamesFormatTheirNumbers)
{
    struct Case { const char* name; const char* text; const char* shown; };

    // The component name selects the format, and case matters: "ptch" turns 5 into "+5" but "Ptch"
    // leaves it alone. Under a known name, text that is no number becomes 0 and trailing zeros go,
    // while an unknown or empty name returns the text untouched, so "2.50" stays "2.50".
    const Case cases[] = {
        { "ptch",  "5",    "+5" },
        { "ptch",  "-3",   "-3" },
        { "ptch",  "0",    "0" },
        { "shft",  "0.5",  "+0.5" },
        { "shft",  "-12",  "-12" },
        { "roll",  "1",    "-" },
        { "roll",  "2",    "2" },
        { "roll",  "1.0",  "-" },
        { "gate",  "abc",  "0" },
        { "velo",  "2.50", "2.5" },
        { "prob",  "12",   "12" },
        { "Ptch",  "5",    "5" },
        { "other", "abc",  "abc" },
        { "",      "2.50", "2.50" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LvCLAF_Label::getDisplayText (c.name, c.text), juce::String (c.shown)) << c.name << " " << c.text;
}

TEST_F (LabelLooksTest, LabelShowsTheFormattedNumber)
{
    // "+5" is wider than "5": the sign is really drawn.
    juce::Label plain, pitch;

    for (auto* label : { &plain, &pitch })
    {
        makeBare (*label, 80, 20, "5");
        label->setJustificationType (juce::Justification::centredLeft);
    }

    // The name is the one difference between the two labels, so any extra width comes from the
    // formatting.
    pitch.setName ("ptch");

    EXPECT_GT (inkBounds (paint (*labelLook, pitch), {}).getWidth(),
               inkBounds (paint (*labelLook, plain), {}).getWidth());
}

TEST_F (LabelLooksTest, LabelFillsDefaultBlackThenLayerThenRoundedBackground)
{
    juce::Label label;
    label.setSize (40, 20);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff2060a0));

    // Pixel (0, 0) lies outside the rounded corner and shows the fills beneath, while (20, 10) is
    // the middle of the box. Probing both separates the layers.
    auto image = paint (*labelLook, label);
    EXPECT_EQ (argbAt (image, 0, 0), 0xff000000u) << "no bgcolor: opaque black";
    EXPECT_EQ (argbAt (image, 20, 10), 0xff2060a0u) << "the inner rounded box in the background colour";

    label.getProperties().set ("bglayercolor", "ff00ff00");
    image = paint (*labelLook, label);
    EXPECT_EQ (argbAt (image, 0, 0), 0xff00ff00u) << "the layer covers bgcolor";
    EXPECT_EQ (argbAt (image, 20, 10), 0xff2060a0u);

    // The layer has to be removed first, or it would go on covering bgcolor. "202020" is read as
    // 0x00202020, whose alpha is 0, so the corner ends up transparent.
    label.getProperties().set ("bgcolor", "202020");
    label.getProperties().remove ("bglayercolor");
    image = paint (*labelLook, label);
    EXPECT_EQ (argbAt (image, 0, 0), 0u) << "six digits carry no alpha";
}

TEST_F (LabelLooksTest, TextAlphaByStateWhateverTheColoursOwnAlpha)
{
    // Painted once with a text colour of alpha 0x40 while enabled, once in
    // opaque white while disabled through the parent.
    struct Case { const char* name; juce::LookAndFeel* look; int enabledAlpha, disabledAlpha; };

    // Of 255, 97 is about 38 % and 204 is 80 %. LvCLAF_Label3 is the exception that keeps the
    // colour's own alpha: 0x40 when enabled, and 255 for the opaque white used in the disabled
    // pass.
    const Case cases[] = {
        { "LvCLAF_Label",        &labelLook.getObject(),   255,  97 },
        { "LvCLAF_Label2",       &label2Look.getObject(),  255,  97 },
        { "LvCLAF_InstLabel",    &instLook.getObject(),    255,  97 },
        { "LvCLAF_Label3",       &label3Look.getObject(),  0x40, 255 },
        { "LvCLAF_TooltipLabel", &tooltipLook.getObject(), 204,  204 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // The parent is declared before the label so that it is destroyed after it. Disabling it
        // makes the label report itself disabled although the label's own flag is never touched.
        juce::Component parent;
        juce::Label label;
        parent.addAndMakeVisible (label);
        makeBare (label, 80, 30, "Wg");
        // A transparent outline keeps the frame of LvCLAF_InstLabel out of the alpha reading.
        label.getProperties().set ("outlinecolor", "0");

        // Inside the frame that LvCLAF_InstLabel draws round its inner area.
        const auto textArea = label.getLocalBounds().reduced (3);

        label.setColour (juce::Label::textColourId, juce::Colour (0x40ffffff));
        EXPECT_EQ (maxAlpha (paint (*c.look, label), textArea), c.enabledAlpha);

        // Opaque again, so a lower alpha in the second reading can only come from how the look
        // treats a disabled label.
        label.setColour (juce::Label::textColourId, juce::Colour (white));
        parent.setEnabled (false);
        EXPECT_EQ (maxAlpha (paint (*c.look, label), textArea), c.disabledAlpha);
    }
}

TEST_F (LabelLooksTest, InstLabelFramesItsInnerAreaInOutlineColour)
{
    juce::Label label;
    label.setSize (40, 20);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff2060a0));
    label.getProperties().set ("bgcolor", "ff101010");
    label.getProperties().set ("outlinecolor", "ffff0000");

    // Column 0 is the outer margin in bgcolor, column 1 the frame and column 3 already the inner
    // fill. Column 38 mirrors column 1 in a width of 40.
    const auto image = paint (*instLook, label);
    EXPECT_EQ (argbAt (image, 0, 10), 0xff101010u);
    EXPECT_EQ (argbAt (image, 1, 10), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 38, 10), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 20, 1), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 3, 10), 0xff2060a0u);
}

TEST_F (LabelLooksTest, MenuAndTooltipLabels)
{
    juce::Label menu;
    menu.setSize (60, 20);
    menu.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    EXPECT_EQ (argbAt (paint (*menuLook, menu), 0, 0), 0xff202020u) << "dark grey by default";

    juce::Label tip;
    // A height other than JUCE's default of 15 shows that the label's own font is returned.
    tip.setFont (juce::Font (13.0f));
    EXPECT_EQ (tooltipLook->getLabelFont (tip), tip.getFont());
}

TEST_F (LabelLooksTest, ModRangeShowsItsOwnCaptionWhateverTheText)
{
    juce::Label a, b;
    makeBare (a, 90, 20, "abc");
    makeBare (b, 90, 20, "");
    // An opaque box and black text replace the bare colours, because white text would vanish on
    // this look's white layer.
    a.setColour (juce::Label::backgroundColourId, juce::Colour (0xff303030));
    b.setColour (juce::Label::backgroundColourId, juce::Colour (0xff303030));
    a.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    b.setColour (juce::Label::textColourId, juce::Colour (0xff000000));

    const auto imageA = paint (*modRangeLook, a);
    EXPECT_TRUE (differenceBounds (imageA, paint (*modRangeLook, b)).isEmpty());
    EXPECT_EQ (argbAt (imageA, 0, 0), white) << "opaque white layer by default";
    EXPECT_GT (countInk (imageA, a.getLocalBounds(), juce::Colour (white)), 20);
}

TEST_F (LabelLooksTest, StepLedCentresItsTextWhateverTheJustification)
{
    juce::Label left, right;
    makeBare (left, 60, 20, "3");
    makeBare (right, 60, 20, "3");
    left.setJustificationType (juce::Justification::centredLeft);
    right.setJustificationType (juce::Justification::centredRight);

    const auto image = paint (*stepLedLook, left);
    EXPECT_TRUE (differenceBounds (image, paint (*stepLedLook, right)).isEmpty());
    // Equal images alone would also pass if both texts sat off centre, so the ink is checked
    // against 30, half the width.
    EXPECT_NEAR (inkBounds (image, {}).getCentreX(), 30, 2);
}

TEST_F (LabelLooksTest, GridVerLabelRowsRunFromOneAtTheBottomToXAtTheTop)
{
    const char* expected[] = { "1", "2", "3", "4", "5", "6", "7", "8", "X" };

    // Row indexes start at 0 for the bottom row, so row 0 reads "1" and row 8 reads "X". The array
    // holds nine captions, so numRows must not grow without it.
    for (auto row = 0; row < LvCLAF_GridVerLabel::numRows; ++row)
        EXPECT_EQ (gridVerLook->getRowCaption (row), juce::String (expected[row]));

    EXPECT_TRUE (gridVerLook->getRowCaption (9).isEmpty());
    EXPECT_TRUE (gridVerLook->getRowCaption (-1).isEmpty());

    juce::Label label, other;
    // A height of 181 makes h - 1 equal to 180, which gives rows of almost exactly 20 pixels.
    makeBare (label, 30, 181, "abc");
    makeBare (other, 30, 181, "");
    label.setJustificationType (juce::Justification::centred);
    other.setJustificationType (juce::Justification::centred);

    const auto image = paint (*gridVerLook, label);
    EXPECT_TRUE (differenceBounds (image, paint (*gridVerLook, other)).isEmpty()) << "the label's text is not shown";

    // Nine bands of about a ninth of h - 1, each holding one caption.
    const auto rowHeight = 180.0f * 0.111111f;
    // Measures the caption in one row, counting up from the bottom. For row 8 the top is 180.5 -
    // 180, rounded to 1, and the band covers y 3 to 17: trimming the edges keeps a neighbouring
    // caption out.
    auto widthOfRow = [&] (int row)
    {
        const auto top = juce::roundToInt (180.5f - rowHeight * (float) (row + 1));
        juce::Rectangle<int> band (0, top + 2, 30, (int) rowHeight - 4);
        auto ink = juce::Rectangle<int>();

        // The threshold skips faint antialiased edges. The first hit replaces the empty rectangle,
        // later ones extend it, and a row with no hit returns width 0.
        for (auto y = band.getY(); y < band.getBottom(); ++y)
            for (auto x = 0; x < 30; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                    ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

        return ink.getWidth();
    };

    for (auto row = 0; row < 9; ++row)
        EXPECT_GT (widthOfRow (row), 0) << "row " << row;

    EXPECT_GT (widthOfRow (8), widthOfRow (0) + 3) << "a wide X on top, a narrow 1 at the bottom";
}

//==============================================================================
TEST_F (LabelLooksTest, SpeedRangeMarkIsABracketUnlessTheArrowIsAskedFor)
{
    struct Case { const char* flag; bool arrow; };
    // The whole part of the flag decides: "1.7" counts as 1 and selects the arrow, while 2, 0 and
    // a missing property keep the bracket.
    const Case cases[] = { { nullptr, false }, { "2", false }, { "0", false }, { "1", true }, { "1.7", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flag == nullptr ? "absent" : c.flag);

        juce::Label label;
        makeBare (label, 40, 100, "");
        // The default layer is opaque white and would count as ink over the full label.
        label.getProperties().set ("bglayercolor", "0");

        if (c.flag != nullptr)
            label.getProperties().set ("arrowflag", c.flag);

        const auto image = paint (*speedRangeLook, label);
        const auto ink = inkBounds (image, {});

        if (c.arrow)
        {
            // Stretched into the middle 80 % both ways, whatever its own proportions.
            EXPECT_NEAR (ink.getX(), 4, 1);
            // A tenth stays free on each side: a width of 40 gives 4 to 36, a height of 100 gives
            // 10 to 90.
            EXPECT_NEAR (ink.getRight(), 36, 1);
            EXPECT_NEAR (ink.getY(), 10, 1);
            EXPECT_NEAR (ink.getBottom(), 90, 1);
            EXPECT_EQ (argbAt (image, 20, 60), white) << "the shaft";
        }
        else
        {
            EXPECT_EQ (ink.getY(), 0);
            EXPECT_LE (ink.getBottom(), 72);
            // The three probes trace the bracket's shape, which its bounds alone would not tell
            // from a mirrored one.
            EXPECT_GT (image.getPixelAt (20, 40).getAlpha(), 0) << "down the middle";
            EXPECT_GT (image.getPixelAt (5, 70).getAlpha(), 0) << "then to the left edge";
            EXPECT_EQ (image.getPixelAt (30, 70).getAlpha(), 0) << "not to the right";
        }
    }
}

TEST_F (LabelLooksTest, SpeedRangeMarkHalvesItsAlphaWhenDisabledOverAWhiteLayer)
{
    juce::Label label;
    makeBare (label, 40, 100, "");
    // Here the flag is an integer, where the table above passes strings; both forms must work.
    label.getProperties().set ("arrowflag", 1);

    EXPECT_EQ (argbAt (paint (*speedRangeLook, label), 2, 2), white) << "opaque white layer by default";

    // The layer must go before alpha is measured, since its opaque white would always give 255.
    // Half of 255 is 127.5, expected as 128.
    label.getProperties().set ("bglayercolor", "0");
    label.setEnabled (false);
    EXPECT_EQ (maxAlpha (paint (*speedRangeLook, label), label.getLocalBounds()), 128);
}

TEST_F (LabelLooksTest, CornerGripDotsFillTheLowerRightTriangle)
{
    juce::Label label;
    makeBare (label, 100, 100, "");

    const auto image = paint (*cornerLook, label);

    // The 16-unit grip fills the 79-pixel area below the top 21 %, centred,
    // then turns a quarter clockwise about the area's centre (50, 60.5).
    const auto scale = 79.0f / 16.0f;
    // Dot centres in grip units, before the turn, when they form an upper-right triangle.
    const juce::Point<float> centres[] = { { 1.765f, 1.765f }, { 8.005f, 1.765f }, { 14.235f, 1.765f },
                                           { 8.005f, 8.005f }, { 14.235f, 8.005f }, { 14.235f, 14.235f } };

    for (const auto& c : centres)
    {
        // The 79-pixel grip is centred in a width of 100, hence the offset of 10.5; 21 is the
        // height of the free strip.
        const auto x = 10.5f + c.x * scale;
        const auto y = 21.0f + c.y * scale;
        // With y pointing down, a clockwise quarter turn maps an offset (dx, dy) to (-dy, dx). The
        // first dot goes from about (19.2, 29.7) to (80.8, 29.7), so pixel (80, 29) is read.
        const juce::Point<float> turned (50.0f - (y - 60.5f), 60.5f + (x - 50.0f));
        EXPECT_EQ (argbAt (image, (int) turned.x, (int) turned.y), 0xffc0c0c0u) << c.x << ", " << c.y;
    }

    // Without the turn, the first dot would land here.
    EXPECT_EQ (argbAt (image, 19, 30), 0u) << "the upper-left corner stays empty";
    EXPECT_EQ (argbAt (image, 50, 10), 0u) << "the top 21 % stays empty";
    const auto ink = inkBounds (image, {});
    EXPECT_NEAR (ink.getX(), 10, 1);
    EXPECT_NEAR (ink.getRight(), 90, 1);
    EXPECT_NEAR (ink.getY(), 21, 1);
    EXPECT_EQ (ink.getBottom(), 100);
}

TEST_F (LabelLooksTest, CornerGripOnALowWideLabelIsCentredAndOfZeroHeightInvisible)
{
    juce::Label label;
    makeBare (label, 200, 20, "");

    // The height limits the size here: 79 % of 20 is 15.8, and the spare width is shared equally
    // on both sides.
    const auto ink = inkBounds (paint (*cornerLook, label), {});
    EXPECT_NEAR (ink.getHeight(), 16, 1) << "79 % of the label";
    EXPECT_NEAR (ink.getCentreX(), 100, 1);

    // The label has no height but the image gets 20 rows, so a mark drawn at a wrong size would be
    // seen.
    label.setSize (20, 0);
    EXPECT_TRUE (inkBounds (paint (*cornerLook, label, 20), {}).isEmpty());
}

TEST_F (LabelLooksTest, InfoMarkIsADiscWithTheLetterCutOut)
{
    const auto icon = LvIconLib::getIcon ("info i");
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<float> (2.0f, 1.5f, 920.0f, 920.0f)) << "the disc, centred in its box";

    juce::Label label;
    makeBare (label, 94, 94, "");
    label.setColour (juce::Label::textColourId, juce::Colour (0xff00ff00));

    const auto image = paint (*infoLook, label);

    // The disc fills the inner 92 x 92 area.
    const auto at = [&] (float x, float y)
    {
        return argbAt (image, (int) (1.0f + (x - 2.0f) * 0.1f), (int) (1.0f + (y - 1.5f) * 0.1f));
    };

    for (const auto disc : { at (150.0f, 461.5f), at (462.0f, 40.0f) })
    {
        // 0.9 of 255 is 229.5, expected as 230. JUCE stores ARGB pixels premultiplied, so green
        // may come back slightly below 255, which the limit of 250 allows for.
        EXPECT_EQ (juce::Colour (disc).getAlpha(), 230) << "the disc, in the text colour at alpha 0.9";
        EXPECT_GE (juce::Colour (disc).getGreen(), 250);
        EXPECT_EQ (juce::Colour (disc).getRed(), 0);
    }

    EXPECT_EQ (at (494.67f, 220.33f), 0u) << "the dot is cut out";
    EXPECT_EQ (at (430.0f, 550.0f), 0u) << "the stem is cut out";
    // Inside the disc's bounding square but beyond its radius of 46 about (47, 47), so a filled
    // square would fail here.
    EXPECT_EQ (argbAt (image, 2, 2), 0u) << "outside the disc";
}
