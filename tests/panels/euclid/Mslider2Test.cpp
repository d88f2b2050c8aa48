/*
 * Tests the 32-bar step editor behind the velocity, gate and probability pages. The multi-slider
 * takes the mouse events itself, picks a bar from x and a value from y, and shows the result at
 * once. The write to the track's state tree may come later: after a short delay, when the pointer
 * leaves, or when the slider is destroyed. From the tree a value goes on to the engine's track
 * data, so the tests compare three places: the bar, stored() and euclidData. Bulk operations pass
 * through the same bars and write all of them.
 */
#include "panels/euclid/StepEditFixture.h"

#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "plugin/PluginProcessor.h"
#include "support/Settled.h"

using StepMultiSlider = StepEditFixture;

namespace
{
// Page numbers for the step data, handed to makeSlider(), pageNode() and stored(); they select the
// tree node, so name and page have to agree.
constexpr int velo = 1, gate = 2, prob = 3;
}

TEST_F (StepMultiSlider, BarsAreLaidOutNamedAndColouredForTheirPage)
{
    auto slider = makeSlider ("Gate", 2, gate);

    // Bars are 26 wide with gaps of 2, so bar 31 starts at 6 + 28 * 31 = 874 and its last pixel is
    // 899, the drag limit checked below.
    for (int j = 0; j < 32; ++j)
    {
        auto& bar = slider->getBar (j);
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (6 + 28 * j, 1, 26, 236)) << j;
        EXPECT_EQ (slider->getBarRects()[j], bar.getBounds()) << j;
        EXPECT_EQ (bar.getProperties()["treeid"].toString(), "tk3_gsv" + juce::String (j + 1));
        EXPECT_EQ (bar.getProperties().contains ("stepnumb"), j % 4 == 0) << j;
        EXPECT_EQ (bar.stepIndex, j);
        bool clicks = true, childClicks = true;
        bar.getInterceptsMouseClicks (clicks, childClicks);
        // The bars let the mouse through so that the multi-slider receives the whole gesture and
        // one drag can cross several bars.
        EXPECT_FALSE (clicks || childClicks);
        EXPECT_EQ (bar.getMaximum(), 100.0);
    }

    EXPECT_EQ (slider->getBar (28).getProperties()["stepnumb"].toString(), "29");
    EXPECT_EQ (slider->getDragMinX(), 7);
    EXPECT_EQ (slider->getDragMaxX(), 899);
    EXPECT_EQ (slider->getDragRow(), 119);
    EXPECT_EQ (slider->getDefaultValue(), 50.0);

    // Track 3's colour 0xff89c997: thumb brightened by 0.5, text by 0.1, track as it is.
    auto& bar = slider->getBar (0);
    EXPECT_EQ (bar.findColour (juce::Slider::trackColourId), juce::Colour (0xff89c997));
    EXPECT_EQ (bar.findColour (juce::Slider::backgroundColourId), juce::Colour (0x0d89c997));
    EXPECT_EQ (bar.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0x1489c997));
    // brighter (0.5) divides a channel's distance from 255 by 1.5: 0x89 is 137, so 255 - 118 / 1.5
    // is about 176, or 0xb0. The text colour divides by 1.1 and gives 0x93.
    EXPECT_EQ (bar.findColour (juce::Slider::thumbColourId), juce::Colour (0xffb0dbb9));
    EXPECT_EQ (bar.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff93cda0));
    EXPECT_EQ (bar.getProperties()["bgcolor"].toString(), "ff121212");

    // A fresh tree holds every page's default.
    EXPECT_EQ (slider->getBar (31).getValue(), 50.0);
    EXPECT_EQ (slider->sliderAt ({ 6 + 28 * 16, 5 }), &slider->getBar (16));
    // x 453 lies in the gap between bar 15, whose last pixel is 451, and bar 16, which starts at
    // 454.
    EXPECT_EQ (slider->sliderAt ({ 6 + 28 * 16 - 1, 5 }), nullptr);
    // The bars start at y 1, so row 0 hits none of them even though x 10 is within bar 0.
    EXPECT_EQ (slider->sliderAt ({ 10, 0 }), nullptr);
}

TEST_F (StepMultiSlider, PressesSetTheBarFromThePointersHeight)
{
    struct Case { const char* name; int page; double maximum; double altValue; };

    for (const auto& c : { Case { "Velo", velo, 127.0, 100.0 }, Case { "Gate", gate, 100.0, 50.0 },
                           Case { "Prob", prob, 100.0, 100.0 } })
    {
        auto slider = makeSlider (c.name, 0, c.page);
        auto& bar = slider->getBar (4);
        const auto x = barX (*slider, 4);

        // The bar's top row (y 1 in the multi-slider, which hands the event on unchanged) is the maximum.
        slider->mouseDown (mouseAt (*slider, { x, 1 }));
        EXPECT_EQ (bar.getValue(), c.maximum) << c.name;
        // y 118 is about half way down the 236 rows, so the value lands near half the maximum; for
        // velocity the band is 57.15 to 69.85.
        slider->mouseDrag (mouseAt (*slider, { x, 118 }));
        EXPECT_GT (bar.getValue(), 0.45 * c.maximum) << c.name;
        EXPECT_LT (bar.getValue(), 0.55 * c.maximum) << c.name;
        slider->mouseUp (mouseAt (*slider, { x, 118 }));

        // Bars cover y 1 to 236, so this is the bottom row and has to give exactly 0.
        slider->mouseDown (mouseAt (*slider, { x, 236 }));
        slider->mouseUp (mouseAt (*slider, { x, 236 }));
        EXPECT_EQ (bar.getValue(), 0.0) << c.name;

        // Only the alt-press returns the default; a double-click or a ctrl-press moves nothing.
        slider->mouseDown (mouseAt (*slider, { x, 100 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
        EXPECT_EQ (bar.getValue(), c.altValue) << c.name;
        slider->mouseUp (mouseAt (*slider, { x, 100 }));
        slider->mouseDoubleClick (mouseAt (*slider, { x, 10 }));
        slider->mouseDown (mouseAt (*slider, { x, 10 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
        slider->mouseUp (mouseAt (*slider, { x, 10 }));
        EXPECT_EQ (bar.getValue(), c.altValue) << c.name;

        // The text drops the fraction instead of rounding: 99.6 shows as 99, not 100.
        bar.setValue (99.6, juce::dontSendNotification);
        EXPECT_EQ (bar.getTextFromValue (bar.getValue()), "99");
    }
}

TEST_F (StepMultiSlider, ADragWritesTheLastBarAndLeavingWritesAll)
{
    auto slider = makeSlider ("Velo", 1, velo);
    // The lowest row of a bar, where a press gives 0; that is easy to tell from the velocity
    // default of 100.
    const auto bottom = 236;

    // Bars 3 to 9 within 20 ms each: only bar 9 is written while inside.
    slider->mouseDown (mouseAt (*slider, { barX (*slider, 2), bottom }));

    for (int bar = 3; bar <= 8; ++bar)
        slider->mouseDrag (mouseAt (*slider, { barX (*slider, bar), bottom }));

    slider->mouseUp (mouseAt (*slider, { barX (*slider, 8), bottom }));

    for (int bar = 2; bar <= 8; ++bar)
        EXPECT_EQ (slider->getBar (bar).getValue(), 0.0) << bar;

    // Tracks and steps count from 0 in stored(), so this is the ninth bar, the last one the drag
    // touched.
    ASSERT_TRUE (MessagePump::until ([&] { return stored (1, velo, 8) == 0.0; }));
    EXPECT_EQ ((float) processor->euclidData.tracks[1].stepVelocity[8], 0.0f);

    // Bars passed on the way already show 0 but still hold the default in the tree; they stay
    // unwritten until the pointer leaves.
    for (int bar = 2; bar <= 7; ++bar)
        EXPECT_EQ (stored (1, velo, bar), 100.0) << bar;

    slider->mouseExit (mouseAt (*slider, { 950, 100 }));
    ASSERT_TRUE (MessagePump::until ([&] { return stored (1, velo, 2) == 0.0; }));

    for (int bar = 2; bar <= 8; ++bar)
        EXPECT_EQ ((float) processor->euclidData.tracks[1].stepVelocity[bar], 0.0f) << bar;

    // Beyond the last bar the drag keeps editing bar 32; above or below the
    // bars the x still picks the bar.
    slider->mouseDown (mouseAt (*slider, { barX (*slider, 30), bottom }));
    // Both coordinates are out of range: x is held at the last bar, and a y above the bars gives
    // the maximum.
    slider->mouseDrag (mouseAt (*slider, { 990, -40 }));
    EXPECT_EQ (slider->getBar (31).getValue(), 127.0);
    slider->mouseDrag (mouseAt (*slider, { barX (*slider, 20), 300 }));
    EXPECT_EQ (slider->getBar (20).getValue(), 0.0);
    slider->mouseUp (mouseAt (*slider, { barX (*slider, 20), 300 }));

    // With the right button or ctrl held, a drag changes nothing.
    for (const auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier) })
    {
        // The gesture runs from bar 12 to bar 14 so that a stray edit would show at its start, on
        // the bar it crosses or at its end.
        slider->mouseDown (mouseAt (*slider, { barX (*slider, 12), 100 }, mods));
        slider->mouseDrag (mouseAt (*slider, { barX (*slider, 14), 10 }, mods));
        slider->mouseUp (mouseAt (*slider, { barX (*slider, 14), 10 }, mods));
        EXPECT_EQ (slider->getBar (12).getValue(), 100.0);
        EXPECT_EQ (slider->getBar (13).getValue(), 100.0);
        EXPECT_EQ (slider->getBar (14).getValue(), 100.0);
    }

    // A wheel turn over a bar moves it and is written.
    const juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    // No button is held: the wheel acts on the bar under the pointer without a press before it.
    slider->mouseWheelMove (mouseAt (*slider, { barX (*slider, 25), 100 }, {}), wheel);
    EXPECT_GT (slider->getBar (25).getValue(), 100.0);
    ASSERT_TRUE (MessagePump::until ([&] { return stored (1, velo, 25) > 100.0; }));
}

TEST_F (StepMultiSlider, BulkOperations)
{
    // A fixed seed makes every draw repeatable, which the comparison of two sliders at the end
    // relies on.
    processor->randomSeedSource = [] { return (juce::int64) 77; };

    struct Case
    {
        const char* name;
        int page;
        std::function<void (Mslider2&)> operation;
        std::vector<double> before, after;
    };

    // The first argument of shiftSteps() picks the move: 0 rotates left, 1 rotates right, 2 raises
    // and 3 lowers; the second is how many bars take part. Raising and lowering go by 1/128 of the
    // maximum, so 50 becomes 50 + 100 / 128 = 50.78125 for probability. A bar at 0 stays at 0 even
    // when raised, and 100 does not pass its maximum. A rotation over 4 bars leaves the fifth
    // alone.
    const std::vector<Case> cases {
        { "Prob", prob, [] (Mslider2& s) { s.shiftSteps (2, 3); }, { 0, 50, 100 }, { 0, 50.78125, 100 } },
        { "Velo", velo, [] (Mslider2& s) { s.shiftSteps (3, 3); }, { 0, 50, 127 }, { 0, 50 - 127.0 / 128.0, 127 - 127.0 / 128.0 } },
        { "Gate", gate, [] (Mslider2& s) { s.shiftSteps (0, 4); }, { 10, 20, 30, 40, 50 }, { 20, 30, 40, 10, 50 } },
        { "Gate", gate, [] (Mslider2& s) { s.shiftSteps (1, 4); }, { 10, 20, 30, 40, 50 }, { 40, 10, 20, 30, 50 } },
        { "Velo", velo, [] (Mslider2& s) { s.randomiseSteps (0, 8, 0.0); }, { 3, 4, 5 }, { 3, 4, 5 } },
        { "Prob", prob, [] (Mslider2& s) { s.setAllSteps (64.0); }, { 3, 4, 5 }, { 64, 64, 64 } },
    };

    for (const auto& c : cases)
    {
        auto slider = makeSlider (c.name, 0, c.page);

        // Set without notification, so nothing is written yet and what appears in the tree comes
        // from the operation. Even the randomise with range 0, which moves no bar, has to write 3,
        // 4 and 5.
        for (size_t i = 0; i < c.before.size(); ++i)
            slider->getBar ((int) i).setValue (c.before[i], juce::dontSendNotification);

        c.operation (*slider);

        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_DOUBLE_EQ (slider->getBar ((int) i).getValue(), c.after[i]) << c.name << " " << i;

        // All 32 reach the tree: at once after randomise, 30 ms after a shift or set-all.
        ASSERT_TRUE (MessagePump::until ([&] { return stored (0, c.page, 0) == c.after[0] && stored (0, c.page, 1) == c.after[1]; }))
            << c.name;
        // Bar 31 lies beyond the bars the shifts work on, but the write covers the whole page.
        EXPECT_EQ (stored (0, c.page, 31), slider->getBar (31).getValue());
    }

    // Randomise over 8 bars with range 1: bars 1..8 only, within [1, 127).
    auto slider = makeSlider ("Velo", 4, velo);
    // Both start outside the possible values, so the first draw replaces them.
    double lowest = 200, highest = -1;

    for (int run = 0; run < 100; ++run)
    {
        // Back to 0 before each run: a drawn value is at least 1, so a 0 left in bar index 8 shows
        // that the draw stopped after eight bars.
        for (int i = 0; i < 32; ++i)
            slider->getBar (i).setValue (0.0, juce::dontSendNotification);

        slider->randomiseSteps (0, 8, 1.0);

        for (int i = 0; i < 8; ++i)
        {
            lowest = juce::jmin (lowest, slider->getBar (i).getValue());
            highest = juce::jmax (highest, slider->getBar (i).getValue());
        }

        EXPECT_EQ (slider->getBar (8).getValue(), 0.0);
    }

    EXPECT_GE (lowest, 1.0);
    EXPECT_LT (highest, 127.0);
    EXPECT_EQ (stored (4, velo, 7), slider->getBar (7).getValue());

    // The seed comes from the processor's source before the first draw.
    auto first = makeSlider ("Velo", 5, velo);
    auto second = makeSlider ("Velo", 6, velo);
    // Both start from the same seed, so their draws match bar for bar; carrying the generator on
    // from the first slider to the second would make them differ.
    first->randomiseSteps (0, 32, 0.5);
    second->randomiseSteps (0, 32, 0.5);

    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (first->getBar (i).getValue(), second->getBar (i).getValue()) << i;
        EXPECT_GE (first->getBar (i).getValue(), 1.0);
    }
}

TEST_F (StepMultiSlider, InitialiseTakesTheEnclosingUnitsSetAllValue)
{
    LvQSX2_EuclidMode_ParamUnitPanel unit ("Gate", true, processor->mainTree, processor->euclidData, 0);
    inEditor (unit, { 100, 100, 907, 238 });
    auto& slider = unit.getMultiSlider();
    slider.setStepTree (pageNode (0, gate));
    unit.setSetAllValue (12.0);

    // A first argument of 1 initialises instead of drawing: all 32 bars take the unit's value of
    // 12, whatever the count of 4 says, and the tree is written before the call returns.
    slider.randomiseSteps (1, 4, 1.0);

    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (slider.getBar (i).getValue(), 12.0) << i;

    EXPECT_EQ (stored (0, gate, 31), 12.0);

    // Without a unit the bars stay, but are still written.
    auto alone = makeSlider ("Gate", 1, gate);
    alone->getBar (0).setValue (33.0, juce::dontSendNotification);
    alone->randomiseSteps (1, 4, 1.0);
    EXPECT_EQ (stored (1, gate, 0), 33.0);
}

// Every step editor closed with the editor (or by opening another track's)
// used to write all 32 bars: the node was rewritten, the preset marked
// modified, and a missing step, shown as 0, stored as 0.
TEST_F (StepMultiSlider, ClosingWritesNothingButAPendingEdit)
{
    auto node = pageNode (2, gate);
    node.removeProperty ("tk3_gsv7", nullptr);
    // Removing the property marks the preset as modified a little later. Without this wait, that
    // mark could land after the name is set and look like a write by the slider.
    ASSERT_TRUE (Settled::presetMark (*processor)) << "the mark of the removal lands before the name is reset";
    processor->presetNameValue = "name";

    {
        // Counts changes over the whole main tree, from before the slider is built until after it
        // is destroyed, so loading the page is covered as well as closing it.
        TreeChangeCounter counter (processor->mainTree);
        auto slider = makeSlider ("Gate", 2, gate);
        // Property 7 belongs to bar index 6. The missing step shows as 0 while its neighbour keeps
        // the default of 50, and that 0 must not find its way into the tree.
        EXPECT_EQ (slider->getBar (6).getValue(), 0.0);
        EXPECT_EQ (slider->getBar (5).getValue(), 50.0);
        slider.reset();
        EXPECT_EQ (counter.changes, 0);
    }

    // The slider and its timers are gone: what it posted is served, and the
    // mark of a write it made lands.
    EXPECT_FALSE (node.hasProperty ("tk3_gsv7"));
    MessagePump::drain();
    ASSERT_TRUE (Settled::presetMark (*processor));
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("name"));

    // A press closed at once is stored.
    auto slider = makeSlider ("Gate", 2, gate);
    // The press leaves a write waiting on a timer. Destroying the slider has to carry it out
    // itself, which is why the checks below read the tree and the engine data without pumping
    // messages.
    slider->mouseDown (mouseAt (*slider, { barX (*slider, 3), 236 }));
    slider->mouseUp (mouseAt (*slider, { barX (*slider, 3), 236 }));
    slider.reset();

    EXPECT_EQ (stored (2, gate, 3), 0.0);
    EXPECT_EQ ((float) processor->euclidData.tracks[2].stepGate[3], 0.0f);

    // An invalid node or garbage reads as 0 and writes nothing.
    node.setProperty ("tk3_gsv2", "abc", nullptr);
    // This slider is never placed in the editor. Text that is not a number reads as 0, and so does
    // every step of an empty tree.
    Mslider2 detached ("Gate", 2);
    detached.setStepTree (node);
    EXPECT_EQ (detached.getBar (1).getValue(), 0.0);
    detached.setStepTree ({});
    EXPECT_EQ (detached.getBar (0).getValue(), 0.0);
}
