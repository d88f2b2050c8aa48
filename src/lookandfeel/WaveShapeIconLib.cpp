/*
 * Builds eight waveform outlines at construction and hands out copies by index. Two are sampled
 * from formulas, the others are short corner lists joined by polyline. Since y grows downwards,
 * heights are subtracted from the baseline.
 */
#include "lookandfeel/WaveShapeIconLib.h"

#include <cmath>

namespace
{
    // Design-box units: the box is 100 by 100, baseline at 93, top line at 20.
    constexpr float baseline = 93.0f;
    constexpr float topLine = 20.0f;
    constexpr float span = baseline - topLine;

    // The first point opens the sub-path and later ones extend it. The path is left open, and an
    // empty list gives an empty path.
    juce::Path polyline (std::initializer_list<juce::Point<float>> points)
    {
        juce::Path p;
        auto started = false;

        for (auto point : points)
        {
            if (started)
                p.lineTo (point);
            else
                p.startNewSubPath (point);

            started = true;
        }

        return p;
    }

    juce::Path sineArch()
    {
        juce::Path p;
        p.startNewSubPath (-11.0f, baseline);

        // x runs from -11 to 111 in steps of 1.22; at i = 50 the sine is 1 and y reaches 0.
        for (auto i = 1; i <= 100; ++i)
            p.lineTo (-11.0f + 1.22f * (float) i,
                      baseline - 93.0f * (float) std::sin (juce::MathConstants<double>::pi * i / 100.0));

        return p;
    }

    juce::Path sCurve()
    {
        // Two t^2.5 halves meeting at the middle: c makes each half reach 0.5 there.
        const auto c = std::pow (0.5, -1.5);

        juce::Path p;
        p.startNewSubPath (0.0f, baseline);

        for (auto i = 1; i <= 99; ++i)
        {
            const auto t = i / 100.0;
            // c is about 2.828. At t = 0.5 the upper branch gives 1 - 0.5 = 0.5, so y is 56.5 and
            // the halves join without a jump.
            const auto s = i < 50 ? c * std::pow (t, 2.5) : 1.0 - c * std::pow (1.0 - t, 2.5);
            p.lineTo ((float) i, baseline - span * (float) s);
        }

        return p;
    }
}

WaveShapeIconLib::WaveShapeIconLib()
{
    const auto a = 100.0f * 0.333333f;
    const auto b = 100.0f * 0.666666f;

    icons[0] = sineArch();
    icons[1] = polyline ({ { 0.0f, baseline }, { 50.0f, topLine }, { 100.0f, baseline } });
    icons[2] = polyline ({ { 0.0f, baseline }, { 100.0f, topLine } });
    icons[3] = sCurve();
    icons[4] = polyline ({ { 0.0f, baseline }, { 25.0f, 37.0f }, { 75.0f, 76.0f }, { 100.0f, topLine } });
    icons[5] = polyline ({ { 10.0f, 85.0f }, { 50.0f, 85.0f }, { 50.0f, 25.0f }, { 90.0f, 25.0f } });

    // Three treads, at y = 93, 56.5 and 20.
    const auto half = topLine + span * 0.5f;
    icons[6] = polyline ({ { 0.0f, baseline }, { a, baseline }, { a, half }, { b, half },
                           { b, topLine }, { 100.0f, topLine } });

    // Four treads, at y = 93, about 68.7, about 44.3 and 20.
    const auto p = topLine + span * 0.666666f;
    const auto q = topLine + span * 0.333333f;
    icons[7] = polyline ({ { 0.0f, baseline }, { 25.0f, baseline }, { 25.0f, p }, { 50.0f, p },
                           { 50.0f, q }, { 75.0f, q }, { 75.0f, topLine }, { 100.0f, topLine } });
}

juce::Path WaveShapeIconLib::getIcon (int index) const
{
    if (index < 0 || index >= numIcons)
        return {};

    return icons[index];
}
