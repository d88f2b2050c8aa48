#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"

// A VST2 host sizes the editor's window only when the plug-in tells it the
// new size. Dragged by its corner through many sizes, the editor must have
// told the host each size it took.

TEST (Vst2Editor, EveryResizeByTheCornerIsToldToTheHost)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    const auto run = runProgram ({ LVQSX2_VIEW_PROBE, "--vst2-drag", vst2Path(), "30" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto steps = run.records ("step");
    ASSERT_EQ (steps.size(), 30u) << run.describe();

    const auto opened = run.records ("open");
    ASSERT_EQ (opened.size(), 1u);
    auto sizes = 0;
    juce::String lastSize = opened[0].joinIntoString ("x");

    for (const auto& step : steps)
    {
        const auto editorSize = step[1] + "x" + step[2];
        const auto toldSize = step[3] + "x" + step[4];
        EXPECT_EQ (toldSize, editorSize) << "step " << step[0] << ": the host still thinks the editor is " << toldSize;

        if (editorSize != lastSize)
            ++sizes;

        lastSize = editorSize;
    }

    EXPECT_GE (sizes, 20) << "the drag should have resized the editor at most steps";
}
