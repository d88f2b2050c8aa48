#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"

#include <cmath>

// The VST3 view as a host sees it before attaching it: whether it can be
// resized and what sizes it accepts. Hosts that ask right after creating the
// view once got "no" and kept the editor's window at a fixed size.

namespace
{
HostToolResult probeView (const juce::StringArray& sizes)
{
    juce::StringArray command { LVQSX2_VIEW_PROBE, vst3Path() };
    command.addArray (sizes);
    return runProgram (command);
}
} // namespace

TEST (Vst3View, CanBeResizedBeforeItIsAttachedWithinTheEditorsLimitsAndAspect)
{
    struct Case
    {
        const char* proposed;
        int width, height;
    };

    // 1260 × 785 scaled: 0.4 … 8 times, 1260 / 785 wide.
    const Case cases[] {
        { "1260x785", 1260, 785 },
        { "1890x1177", 1890, 1177 },
        { "100x100", 504, 314 },
        { "20000x20000", 10080, 6280 },
        { "1000x1000", 1000, 624 },
        { "1600x600", 963, 600 },
    };

    juce::StringArray sizes;

    for (const auto& c : cases)
        sizes.add (c.proposed);

    const auto run = probeView (sizes);
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto answers = run.records ("canresize");
    ASSERT_EQ (answers.size(), 1u) << run.describe();
    EXPECT_EQ (answers[0][0], "1") << "a host asking before attaching the view must be allowed to resize it";

    const auto constraints = run.records ("constraint");
    ASSERT_EQ (constraints.size(), std::size (cases)) << run.describe();

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto width = constraints[i][2].getIntValue();
        const auto height = constraints[i][3].getIntValue();

        // A pixel either way is the host's rounding of the fixed aspect ratio.
        EXPECT_NEAR (width, c.width, 1) << c.proposed;
        EXPECT_NEAR (height, c.height, 1) << c.proposed;
        EXPECT_NEAR ((double) width / (double) height, 1260.0 / 785.0, 0.005) << c.proposed;
    }
}
