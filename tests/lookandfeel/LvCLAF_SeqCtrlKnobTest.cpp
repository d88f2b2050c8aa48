/*
 * Tests the rotary look at three levels: its prebuilt paths and angle range, its modulation arc
 * drawn alone, and the whole knob drawn through drawRotarySlider. Names, colours, depths and
 * polarity reach the look through the slider's name, colour ids and property set, so tests change
 * those and paint again. Angles run clockwise from 12 o'clock, with 2.0π at the top, and expected
 * pixels are found with onCircle. The knob is a fixture member, so a property set for one paint
 * still holds for the next one in the same test.
 */
#include "lookandfeel/KnobFixture.h"
#include "lookandfeel/LookFixture.h"
#include "lookandfeel/MouseHover.h"

#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"
#include "lookandfeel/LvQsx2_SeqCtrlNameList.h"

#include <cmath>

namespace
{
    using namespace KnobFixture;

    constexpr juce::uint32 slot1 = 0xffff4000;
    constexpr juce::uint32 slot2 = 0xff00c0ff;
    constexpr juce::uint32 pointerColour = 0xff00ff00;

    // Scans the area for its strongest alpha, which reveals the opacity of thin lines or text
    // whose edges are blended. An empty area gives 0.
    int knobMaxAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        auto result = 0;

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());

        return result;
    }
}

//==============================================================================
TEST (SeqCtrlNameListTest, SixTargetNamesSharedByEveryHolder)
{
    juce::SharedResourcePointer<LvQsx2_SeqCtrlNameList> first;
    juce::SharedResourcePointer<LvQsx2_SeqCtrlNameList> second;

    EXPECT_EQ (&first.getObject(), &second.getObject());
    EXPECT_EQ (first->getNames(), juce::StringArray ("Oct", "TP", "Shift", "Shuffle", "P-Shift", "Clk Mul"));
    EXPECT_EQ (first->size(), 6);
    EXPECT_EQ (first->getName (3), juce::String ("Shuffle"));
    // An index one past the end and a negative one both give an empty string, so callers can look
    // up a name without a range check.
    EXPECT_TRUE (first->getName (6).isEmpty());
    EXPECT_TRUE (first->getName (-1).isEmpty());
}

//==============================================================================
class SeqCtrlKnobTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        makeRotary (knob, 0.0, 1.0, 100, 120);
        knob.setName ("Shift");
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::white);
        knob.setColour (juce::Slider::thumbColourId, juce::Colour (pointerColour));
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffa0a0a0));
        // Track colours travel as hex text with alpha first and no prefix, for example "ffff4000"
        // for slot1. The cast to int picks the number overload of toHexString.
        knob.getProperties().set ("mod1trkcolor", juce::String::toHexString ((int) slot1));
        knob.getProperties().set ("mod2trkcolor", juce::String::toHexString ((int) slot2));
    }

    /** Label band 18 high; the knob square is (2, 3, 96, 96) round (50, 51), R = 48. */
    juce::Image paint (float p)
    {
        knob.setValue (p, juce::dontSendNotification);
        return render (100, 120, [&] (juce::Graphics& g)
        {
            // The slider range is 0 to 1, so p serves both as the slider's value and as the
            // proportional position. The angles must agree with rangeStart and rangeEnd, which are
            // held in units of π.
            look->drawRotarySlider (g, 0, 0, 100, 120, p, 1.2f * pi, 2.8f * pi, knob);
        });
    }

    juce::Slider knob;
    juce::SharedResourcePointer<LvCLAF_SeqCtrlKnob> look;
};

TEST_F (SeqCtrlKnobTest, RangeAndTheThreePaths)
{
    EXPECT_DOUBLE_EQ (look->rangeStart, 1.2);
    EXPECT_DOUBLE_EQ (look->rangeEnd, 2.8);

    // A ring of radius 20 round (20, 20), 1.3 thick, open over the bottom 0.4π.
    const auto& ring = look->getTrackOutlinePath();
    // Half of the 1.3 thickness lies outside the radius: 20 - 20 - 0.65 = -0.65 on the left and
    // top, and 20 + 20 + 0.65 = 40.65 on the right.
    EXPECT_NEAR (ring.getBounds().getX(), -0.65f, 0.01f);
    EXPECT_NEAR (ring.getBounds().getRight(), 40.65f, 0.01f);
    EXPECT_NEAR (ring.getBounds().getY(), -0.65f, 0.01f);
    EXPECT_TRUE (ring.contains (20.0f, 0.0f));
    EXPECT_TRUE (ring.contains (0.0f, 20.0f));
    // The probe sits 0.01π inside the start angle of 1.2π, so it fails if the ring opens late. The
    // next two points, in the bottom gap and at the centre, must stay clear.
    EXPECT_TRUE (ring.contains (20.0f + 20.0f * std::sin (1.21f * pi), 20.0f - 20.0f * std::cos (1.21f * pi)));
    EXPECT_FALSE (ring.contains (20.0f, 40.0f));
    EXPECT_FALSE (ring.contains (20.0f, 20.0f));

    const auto& mark = look->getBipolarMarkPath();
    EXPECT_EQ (mark.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 100.0f));
    EXPECT_TRUE (mark.contains (60.0f, 90.0f));
    EXPECT_FALSE (mark.contains (10.0f, 90.0f));

    const auto& frame = look->getHoverFramePath();
    EXPECT_EQ (frame.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));
    auto subPaths = 0;

    // Counting the sub-path starts shows that the frame is made of four separate pieces and not
    // one closed outline.
    for (juce::Path::Iterator it (frame); it.next();)
        subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;

    EXPECT_EQ (subPaths, 4);
}

TEST_F (SeqCtrlKnobTest, ModulationArcsSweepFromTheCurrentAngleWithinTheRange)
{
    // Angles in lit must be fully covered by the arc and those in unlit untouched; an empty lit
    // list means that nothing may be drawn at the angles probed.
    struct Case
    {
        const char* name;
        float current, depth;
        int polarity;
        std::vector<float> lit, unlit;
    };

    // The range is 1.6π wide, so depth 0.5 sweeps 0.8π: from 1.2π to 2.0π. A start at 2.6π would
    // end at 3.4π and is cut at 2.8π, while -0.5 from the minimum has no room and vanishes. With
    // polarity 1 the sweep is split, 0.4π to each side, which gives 1.6π to 2.4π about 2.0π.
    const Case cases[] = {
        { "0.5 from the minimum",        1.2f * pi,  0.5f, 0, { 1.3f * pi, 1.9f * pi },  { 2.1f * pi, 1.1f * pi } },
        { "-0.5 from the minimum",       1.2f * pi, -0.5f, 0, {},                        { 1.25f * pi, 1.1f * pi, 1.5f * pi } },
        { "full depth spans the range",  1.2f * pi,  1.0f, 0, { 1.3f * pi, 2.7f * pi },  { 0.9f * pi } },
        { "clamped at the maximum",      2.6f * pi,  0.5f, 0, { 2.7f * pi },             { 2.5f * pi, 2.9f * pi } },
        { "negative sweeps anticlockwise", 2.0f * pi, -0.25f, 0, { 1.7f * pi },          { 2.3f * pi } },
        { "bipolar about 12 o'clock",    2.0f * pi,  0.5f, 1, { 1.7f * pi, 2.3f * pi },  { 1.5f * pi, 2.5f * pi } },
        { "polarity 2 is unipolar",      2.0f * pi,  0.5f, 2, { 2.3f * pi, 2.7f * pi },  { 1.7f * pi } },
    };

    const auto colour = juce::Colour (0xff808080);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Radius 40 times the factor 0.9 passed to draw() puts the arc at radius 36, where the
        // probes below look.
        LvCLAF_SeqCtrlKnob::ModulationArc arc { 50.0f, 50.0f, 40.0f, c.current, &look.getObject(), 4.0f };
        const auto image = render (100, 100, [&] (juce::Graphics& g) { arc.draw (g, c.depth, c.polarity, 0.9f, colour); });

        for (const auto angle : c.lit)
        {
            const auto at = onCircle (50.0f, 50.0f, 36.0f, angle);
            EXPECT_EQ (image.getPixelAt (at.x, at.y).getAlpha(), 255) << angle / pi << "π";
        }

        for (const auto angle : c.unlit)
        {
            const auto at = onCircle (50.0f, 50.0f, 36.0f, angle);
            EXPECT_EQ (image.getPixelAt (at.x, at.y).getAlpha(), 0) << angle / pi << "π";
        }
    }
}

TEST_F (SeqCtrlKnobTest, BipolarArcIsDarkerOnTheLowerSide)
{
    const auto colour = juce::Colour (0xff808080);
    LvCLAF_SeqCtrlKnob::ModulationArc arc { 50.0f, 50.0f, 40.0f, 2.0f * pi, &look.getObject(), 4.0f };
    const auto image = render (100, 100, [&] (juce::Graphics& g) { arc.draw (g, 0.5f, 1, 0.9f, colour); });

    const auto lower = onCircle (50.0f, 50.0f, 36.0f, 1.7f * pi);
    const auto upper = onCircle (50.0f, 50.0f, 36.0f, 2.3f * pi);
    // The part below the current angle is darkened and the part above it slightly brightened, so
    // neither half of a bipolar arc has the plain colour. A one-sided arc keeps it, as the slot
    // colours in the next test show.
    EXPECT_EQ (argbAt (image, lower.x, lower.y), colour.darker (0.8f).getARGB());
    EXPECT_EQ (argbAt (image, upper.x, upper.y), colour.brighter (0.1f).getARGB());
}

TEST_F (SeqCtrlKnobTest, TwoSlotsOneInsideTheOther)
{
    knob.getProperties().set ("Mod1", 0.5);
    knob.getProperties().set ("Mod2", 0.5);
    knob.getProperties().set ("Mod3", 0.5);

    // From the minimum (1.2π) over 0.8π; slot 1 at 0.9 R = 43.2, slot 2 at 0.76 R = 36.48.
    const auto image = paint (0.0f);
    // Both probes are at 1.6π, the middle of the sweep from 1.2π to 2.0π, where blending at the
    // arc's ends cannot disturb an exact colour match.
    const auto outer = onCircle (50.0f, 51.0f, 43.2f, 1.6f * pi);
    const auto inner = onCircle (50.0f, 51.0f, 36.48f, 1.6f * pi);
    EXPECT_EQ (argbAt (image, outer.x, outer.y), slot1);
    EXPECT_EQ (argbAt (image, inner.x, inner.y), slot2);

    // The ring (white) passes close by; the arcs' colours must be gone.
    const auto pastEnd = onCircle (50.0f, 51.0f, 43.2f, 2.1f * pi);
    EXPECT_NE (argbAt (image, pastEnd.x, pastEnd.y), slot1);

    // Mod2 keeps its depth of 0.5, so the inner arc is still due and only its unreadable colour
    // can make it disappear.
    knob.getProperties().set ("Mod1", 0);
    knob.getProperties().set ("mod2trkcolor", "ffzz");
    const auto without = paint (0.0f);
    EXPECT_NE (argbAt (without, outer.x, outer.y), slot1) << "depth 0 draws no arc";
    EXPECT_EQ (without.getPixelAt (inner.x, inner.y).getAlpha(), 0) << "an unparsable colour is transparent";
}

TEST_F (SeqCtrlKnobTest, InactiveKnobsDrawOutlineAndNameOnly)
{
    // From 12 o'clock over 0.8π; probed low on the right, clear of the ring.
    knob.getProperties().set ("Mod1", 0.5);
    const auto outer = onCircle (50.0f, 51.0f, 43.2f, 2.6f * pi);
    const juce::Rectangle<int> top (40, 0, 20, 12);
    const juce::Rectangle<int> nameBand (0, 103, 100, 15);

    // The active knob is measured first, to prove that every probe hits something before the
    // inactive cases expect it faded or gone. At value 0.5 the pointer stands at 12 o'clock and
    // crosses (50, 15).
    const auto active = paint (0.5f);
    EXPECT_EQ (knobMaxAlpha (active, top), 255) << "outline at full alpha";
    EXPECT_EQ (argbAt (active, outer.x, outer.y), slot1);
    EXPECT_EQ (argbAt (active, 50, 15), pointerColour);
    EXPECT_EQ (knobMaxAlpha (active, nameBand), 255);

    const auto check = [&] (const juce::Image& image)
    {
        // 0.7 × 255 is 178.5, so either rounding is accepted. The name's 0.31 × 255 is 79.05,
        // which leaves no such doubt.
        EXPECT_NEAR (knobMaxAlpha (image, top), 178, 1) << "outline at alpha 0.7";
        EXPECT_EQ (image.getPixelAt (outer.x, outer.y).getAlpha(), 0) << "no arcs";
        EXPECT_EQ (image.getPixelAt (50, 15).getAlpha(), 0) << "no pointer";
        EXPECT_EQ (countInk (image, { 30, 35, 40, 30 }, {}), 0) << "no value";
        EXPECT_EQ (knobMaxAlpha (image, nameBand), 79) << "name at alpha 0.31";
    };

    knob.setName ("----");
    check (paint (0.5f));

    // The ordinary name is restored before disabling, so that the second check depends on
    // enablement alone.
    knob.setName ("Shift");
    knob.setEnabled (false);
    check (paint (0.5f));
}

TEST_F (SeqCtrlKnobTest, ResetHasNoPointerAndTheFrameNeedsAnActiveHover)
{
    knob.setName ("Reset");
    EXPECT_EQ (paint (0.5f).getPixelAt (50, 15).getAlpha(), 0);
    EXPECT_EQ (paint (0.5f).getPixelAt (1, 5).getAlpha(), 0) << "no frame without the mouse";

    // The hover lasts until the end of the test. The later checks for a missing frame therefore
    // show the effect of the name or of disabling, not of a mouse that has left.
    ScopedMouseHover hover (knob);
    LVQSX2_REQUIRE_HOVER (hover);

    auto image = paint (0.5f);
    EXPECT_EQ (image.getPixelAt (50, 15).getAlpha(), 0) << "no pointer in any state";
    EXPECT_GT (image.getPixelAt (1, 5).getAlpha(), 0) << "corner marks round the knob area";
    EXPECT_GT (image.getPixelAt (98, 97).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 50).getAlpha(), 0) << "only the corners";

    // The placeholder name counts as inactive and suppresses the frame, whereas "Reset" lost just
    // its pointer and kept the frame.
    knob.setName ("----");
    EXPECT_EQ (paint (0.5f).getPixelAt (1, 5).getAlpha(), 0);

    knob.setName ("Shift");
    knob.setEnabled (false);
    EXPECT_EQ (paint (0.5f).getPixelAt (1, 5).getAlpha(), 0);
}

TEST_F (SeqCtrlKnobTest, BipolarMarks)
{
    const auto plain = paint (0.5f);
    // Row 1 is above the knob square, which starts at y 3, so the pixel stays empty until the
    // bipolar mark is drawn there.
    EXPECT_EQ (plain.getPixelAt (50, 1).getAlpha(), 0);

    knob.getProperties().set ("bipolar", 1);
    const auto marked = paint (0.5f);
    EXPECT_EQ (marked.getPixelAt (50, 1).getAlpha(), 204) << "the top mark at alpha 0.8";

    // "-" and "+" flank the open bottom, in (5, 74, 90, 17).
    const auto changed = [&] (juce::Rectangle<int> area)
    {
        return ! differenceBounds (plain.getClippedImage (area), marked.getClippedImage (area)).isEmpty();
    };

    EXPECT_TRUE (changed ({ 5, 74, 20, 17 }));
    EXPECT_TRUE (changed ({ 75, 74, 20, 17 }));
    EXPECT_FALSE (changed ({ 30, 74, 40, 17 }));
}

TEST_F (SeqCtrlKnobTest, BadSizesAndDepths)
{
    // JUCE parses these texts as not-a-number and infinity, so the values stay non-finite unless
    // the look handles them.
    knob.getProperties().set ("Mod1", "nan");
    knob.getProperties().set ("Mod2", "inf");
    knob.getProperties().set ("fontsize", "nan");
    knob.getProperties().set ("bipolar", 1);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);

    // Drawing on a 40 by 40 image leaves room for ink to spill past a tiny knob, where it can be
    // measured. Up to 3 pixels beyond the nominal size are tolerated.
    for (const auto size : { 0, 1, 3 })
    {
        knob.setSize (size, size);
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            look->drawRotarySlider (g, 0, 0, size, size, 0.5f, 1.2f * pi, 2.8f * pi, knob);
        });
        EXPECT_LE (inkBounds (image, {}).getRight(), size + 3) << size;
        EXPECT_LE (inkBounds (image, {}).getBottom(), size + 3) << size;
    }
}
