#include "panels/euclid/LfoWaveDispPanel.h"
#include "panels/euclid/LfoWaveOwnerStandIn.h"
#include "panels/euclid/PathPoints.h"
#include "editor/widgets/WidgetFixture.h"

#include <cmath>
#include <functional>
#include <vector>

TEST (LfoWaveDispTables, SampleTheEngineShapesOfTheEightWaveforms)
{
    const auto pi = juce::MathConstants<double>::pi;
    // In selector order, each mapping phase 0..1 to height 0..1. The pieces of the fifth meet at
    // the kinks: 1.85714 × 0.35 and 1 - 0.35 are both 0.65. The first runs from 0.46 - 0.5 + 0.04
    // = 0 at phase 0 to 0.46 + 0.5 + 0.04 = 1 at 0.5.
    const std::function<double (double)> shapes[] {
        [pi] (double x) { return juce::jlimit (0.0, 1.0, 0.46 - 0.5 * std::cos (2 * pi * x) + 0.04 * std::cos (4 * pi * x)); },
        [] (double x) { return x <= 0.5 ? 2 * x : 2 - 2 * x; },
        [] (double x) { return x; },
        [] (double x) { return x < 0.5 ? std::pow (2.0, 1.8) * std::pow (x, 2.8) : 1 - std::pow (2.0, 1.8) * std::pow (1 - x, 2.8); },
        [] (double x) { return x < 0.35 ? 1.85714 * x : x < 0.65 ? 1 - x : 1.85714 * x - 0.85714; },
        [pi] (double x) { return juce::jlimit (0.0, 1.0, 0.5 + 0.31831 * std::atan (100 * std::sin (2 * pi * (x + 0.5)))); },
        [] (double x) { return x <= 0.333333 ? 0.0 : x <= 0.666666 ? 0.5 : 1.0; },
        [] (double x) { return x <= 0.25 ? 0.0 : x <= 0.5 ? 0.333333 : x <= 0.75 ? 0.666666 : 1.0; },
    };

    // Away from each shape's jumps and kinks, where 128 linear pieces follow it closely.
    const std::vector<double> phases[] {
        { 0.0, 0.1, 0.3, 0.5, 0.77, 1.0 }, { 0.0, 0.2, 0.3, 0.7, 1.0 }, { 0.0, 0.37, 0.81, 1.0 },
        { 0.0, 0.2, 0.45, 0.6, 0.9, 1.0 }, { 0.1, 0.3, 0.5, 0.8 },      { 0.2, 0.25, 0.75, 0.8 },
        { 0.1, 0.5, 0.9 },                 { 0.1, 0.4, 0.6, 0.9 },
    };

    juce::SharedResourcePointer<LfoWaveDispTables> tables;

    for (int k = 0; k < LfoWaveDispTables::numTables; ++k)
        for (const auto x : phases[k])
            EXPECT_NEAR (tables->lookup (k, (float) x), shapes[k] (x), 1.0e-3) << "waveform " << k << " at " << x;

    EXPECT_EQ (tables->lookup (0, -0.5f), tables->lookup (0, 0.0f)) << "phases are clamped to 0..1";
    EXPECT_EQ (tables->lookup (9, 0.3f), tables->lookup (7, 0.3f)) << "an index past the selector is held at the last waveform";
}

using LfoWaveDisplay = WidgetFixture;

TEST_F (LfoWaveDisplay, TheCurveFollowsTheSettingsInTheEnginesOrder)
{
    // One setting or combination, with the heights expected from it: 0 is the bottom of the
    // drawing area and 1 the top.
    struct Case
    {
        const char* what;
        LfoWaveSettings settings;
        std::array<float, 5> heights;   // at points 0, 32, 64, 96 and 127
    };

    // Starts from the defaults and changes only what the case names.
    const auto with = [] (auto change)
    {
        LfoWaveSettings s;
        change (s);
        return s;
    };

    // Point i lies at phase i / 127, so Tri has 64 / 127 = 0.504 at point 32 and is just past its
    // peak at 64, with 0.992. The order shows in the combined cases. Phi turns 0.426 into 0.574,
    // and Exp then squares that to 0.329; squaring first would give 1 - 0.181 = 0.819. With Bi,
    // level scales around the middle: 0.5 + 0.5 × (0.426 - 0.5) = 0.463. Offset 1 lifts every
    // point, but none rises above 1.
    const Case cases[] {
        { "defaults", {}, { 0.0f, 0.426f, 1.0f, 0.402f, 0.0f } },
        { "level 0", with ([] (auto& s) { s.level = 0.0f; }), { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { "level 0, Bi", with ([] (auto& s) { s.level = 0.0f; s.bipolar = true; }), { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f } },
        { "level 0.5, Bi", with ([] (auto& s) { s.level = 0.5f; s.bipolar = true; }), { 0.25f, 0.463f, 0.75f, 0.451f, 0.25f } },
        { "phase 0.5", with ([] (auto& s) { s.phase = 0.5f; }), { 1.0f, 0.414f, 0.0f, 0.439f, 1.0f } },
        { "offset 1", with ([] (auto& s) { s.offset = 1.0f; }), { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },
        { "Phi", with ([] (auto& s) { s.invert = true; }), { 1.0f, 0.574f, 0.0f, 0.598f, 1.0f } },
        { "Phi, Exp", with ([] (auto& s) { s.invert = true; s.square = true; }), { 1.0f, 0.329f, 0.0f, 0.358f, 1.0f } },
        { "Sat", with ([] (auto& s) { s.saturate = true; }), { 0.0f, 0.624f, 1.0f, 0.595f, 0.0f } },
        { "Tri", with ([] (auto& s) { s.waveform = 1; }), { 0.0f, 0.504f, 0.992f, 0.488f, 0.0f } },
    };

    LfoWaveOwnerStandIn owner;
    owner.setSize (173, 38);
    const auto area = owner.display.getDrawingArea();
    // The margins are 2 % of the width at each side (173 × 0.02 = 3.46) and 12 % of the height
    // above and below (38 × 0.12 = 4.56).
    ASSERT_NEAR (area.getX(), 3.46f, 1e-4f);
    ASSERT_NEAR (area.getY(), 4.56f, 1e-4f);
    ASSERT_NEAR (area.getWidth(), 166.08f, 1e-4f);
    ASSERT_NEAR (area.getHeight(), 28.88f, 1e-4f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        owner.show (c.settings);
        const auto points = pointsOf (owner.display.getCurve().getPath());
        ASSERT_EQ (points.size(), 128u);
        EXPECT_FLOAT_EQ (points.front().x, area.getX());
        EXPECT_NEAR (points.back().x, area.getRight(), 0.01f);

        for (size_t n = 0; n < c.heights.size(); ++n)
        {
            // The fifth height would be at 128, one past the last point, so the index is held at
            // 127.
            const auto i = std::min<size_t> (n * 32, 127);
            EXPECT_NEAR (heightIn (area, points[i]), c.heights[n], 0.01f) << "point " << i;
        }
    }
}

TEST_F (LfoWaveDisplay, AZeroWidthAreaKeepsTheOldCurveAndTheFrameFollowsTheSize)
{
    LfoWaveOwnerStandIn owner;
    owner.setSize (173, 38);
    const auto before = owner.display.getCurve().getPath();
    ASSERT_FALSE (before.isEmpty());

    // Written without show(), so the curve on display is still the old one.
    owner.settings.phase = 0.5f;
    owner.setSize (0, 38);
    EXPECT_EQ (owner.display.getDrawingArea().getWidth(), 0.0f);
    // With no width to draw in, the redraw must leave the path as it was instead of emptying or
    // collapsing it.
    owner.display.redrawCurve();
    EXPECT_EQ (owner.display.getCurve().getPath(), before);

    // Laid out again, it draws the new phase.
    owner.setSize (173, 42);
    EXPECT_NE (owner.display.getCurve().getPath(), before);
    EXPECT_EQ (owner.display.getCurve().getStrokeType().getStrokeThickness(), 1.5f);
    EXPECT_EQ (owner.display.getBackgroundColour(), juce::Colour (0xff272727));
    EXPECT_EQ (owner.display.getOutlineColour(), juce::Colour (0xff101010));

}

TEST_F (LfoWaveDisplay, TheCurveShowsOnlyWhileTheDisplayCanBeSeen)
{
    LVQSX2_REQUIRE_DISPLAY();

    LfoWaveOwnerStandIn owner;
    owner.setSize (173, 38);
    EXPECT_FALSE (owner.display.getCurve().isVisible()) << "off the screen only the frame shows";

    owner.setVisible (true);
    // The display counts as seen once its owner is visible and on the desktop.
    owner.addToDesktop (0);
    EXPECT_TRUE (owner.display.getCurve().isVisible());

    // The frame's fill inside the rounded rectangle, the curve's grey on it, nothing past the corner.
    auto image = render (owner);
    // The top byte is the alpha: the pixel outside the rounded corner stays fully transparent.
    EXPECT_EQ (argbAt (image, 0, 0) >> 24, 0u);
    EXPECT_EQ (argbAt (image, 10, 2), 0xff272727u);
    // The same area counts 0 below, when the curve is hidden, so this count comes from the curve
    // alone.
    EXPECT_GT (countInk (image, { 3, 4, 167, 30 }, juce::Colour (0xff272727)), 150);

    // The unit panel disables the display while the unit is off.
    owner.display.setEnabled (false);
    EXPECT_FALSE (owner.display.getCurve().isVisible());
    image = render (owner);
    EXPECT_EQ (countInk (image, { 3, 4, 167, 30 }, juce::Colour (0xff272727)), 0);

    // Changed while disabled and without a redraw, so the new shape can appear only if enabling
    // draws it.
    owner.settings.waveform = 6;
    owner.display.setEnabled (true);
    EXPECT_TRUE (owner.display.getCurve().isVisible());
    EXPECT_FLOAT_EQ (pointsOf (owner.display.getCurve().getPath()).back().y, owner.display.getDrawingArea().getY())
        << "redrawn as it shows again: the staircase ends at the top";

    owner.removeFromDesktop();
}
