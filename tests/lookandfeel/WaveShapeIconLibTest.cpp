/*
 * Compares each wave-shape icon, point by point, with coordinates worked out here from formulas or
 * written as literals. One helper flattens a path into its points while checking that it is a
 * single open run of straight lines, and the other supplies the expected points for an index.
 * Further tests cover landmarks of the two curved icons, indices out of range, the independence of
 * returned copies, and sharing of the library object.
 */
#include "lookandfeel/WaveShapeIconLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    using Points = std::vector<juce::Point<double>>;

    /** The icon's elements: one start, then straight lines only, never closed. */
    Points polylinePoints (const juce::Path& path)
    {
        Points points;
        juce::Path::Iterator it (path);

        while (it.next())
        {
            // These checks are non-fatal because a fatal assertion cannot be used in a function
            // that returns a value. The point is still added, so the caller goes on to compare it.
            // A close element fails the lineTo check.
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                EXPECT_TRUE (points.empty()) << "a second sub-path";
            else
                EXPECT_EQ (it.elementType, juce::Path::Iterator::lineTo);

            points.push_back ({ (double) it.x1, (double) it.y1 });
        }

        return points;
    }

    Points expectedPoints (int index)
    {
        const auto pi = juce::MathConstants<double>::pi;

        switch (index)
        {
            case 0:
            {
                // The start plus 100 steps make 101 points. x runs from -11 in steps of 1.22, so i
                // = 50 lands on x = 50, y = 0 and i = 100 on x = 111.
                Points p { { -11.0, 93.0 } };

                for (auto i = 1; i <= 100; ++i)
                    p.push_back ({ -11.0 + 1.22 * i, 93.0 - 93.0 * std::sin (pi * i / 100.0) });

                return p;
            }

            case 1: return { { 0, 93 }, { 50, 20 }, { 100, 93 } };
            case 2: return { { 0, 93 }, { 100, 20 } };

            case 3:
            {
                // This is 2 to the power 1.5, which makes the halves meet: at t = 0.5 both
                // formulas give 0.5. The loop stops at 99, where s is about 0.99997 and y about
                // 20.002.
                const auto c = 2.8284271;
                Points p { { 0.0, 93.0 } };

                for (auto i = 1; i <= 99; ++i)
                {
                    const auto t = i / 100.0;
                    const auto s = i < 50 ? c * std::pow (t, 2.5) : 1.0 - c * std::pow (1.0 - t, 2.5);
                    p.push_back ({ (double) i, 93.0 - 73.0 * s });
                }

                return p;
            }

            case 4: return { { 0, 93 }, { 25, 37 }, { 75, 76 }, { 100, 20 } };
            case 5: return { { 10, 85 }, { 50, 85 }, { 50, 25 }, { 90, 25 } };

            case 6:
            {
                const auto a = 33.3333, b = 66.6666;
                return { { 0, 93 }, { a, 93 }, { a, 56.5 }, { b, 56.5 }, { b, 20 }, { 100, 20 } };
            }

            case 7:
            {
                // Four levels, each 73 / 3 apart: 93, about 68.67, about 44.33 and 20.
                const auto p = 20 + 73 * 0.666666, q = 20 + 73 * 0.333333;
                return { { 0, 93 }, { 25, 93 }, { 25, p }, { 50, p }, { 50, q }, { 75, q }, { 75, 20 }, { 100, 20 } };
            }

            default: return {};
        }
    }
}

TEST (WaveShapeIconLibTest, EveryIconIsItsExactOpenPolyline)
{
    WaveShapeIconLib library;

    for (auto index = 0; index < WaveShapeIconLib::numIcons; ++index)
    {
        SCOPED_TRACE (index);

        const auto actual = polylinePoints (library.getIcon (index));
        const auto expected = expectedPoints (index);
        // Fatal, since the loop below would index past the end of a shorter list.
        ASSERT_EQ (actual.size(), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR (actual[i].x, expected[i].x, 1.0e-3) << "point " << i;
            EXPECT_NEAR (actual[i].y, expected[i].y, 1.0e-3) << "point " << i;
        }
    }
}

TEST (WaveShapeIconLibTest, LandmarksOfTheCurvedIcons)
{
    WaveShapeIconLib library;

    // The sine arch reaches the top of the box at its middle and ends at (111, 93).
    const auto sine = polylinePoints (library.getIcon (0));
    // Point 0 is the start, so list index 50 matches step 50 of the formula.
    EXPECT_NEAR (sine[50].y, 0.0, 1.0e-4);
    EXPECT_NEAR (sine.back().x, 111.0, 1.0e-3);
    EXPECT_NEAR (sine.back().y, 93.0, 1.0e-3);

    // The S-curve passes half-way at x = 50 and ends near the top line.
    const auto curve = polylinePoints (library.getIcon (3));
    EXPECT_NEAR (curve[50].y, 93.0 - 36.5, 1.0e-3);
    EXPECT_NEAR (curve.back().x, 99.0, 1.0e-6);
    // The looser tolerance is needed because the last point stops about 0.002 short of the line at
    // 20.
    EXPECT_NEAR (curve.back().y, 20.0, 0.01);
}

TEST (WaveShapeIconLibTest, IndicesOutsideTheLibraryGiveEmptyPathsAndCopiesAreIndependent)
{
    WaveShapeIconLib library;

    // 8 is the first index past the end; the extremes would expose arithmetic that overflows
    // before the range check.
    for (const auto index : { -1, 8, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_TRUE (library.getIcon (index).isEmpty()) << index;

    auto copy = library.getIcon (1);
    // Scaling by zero collapses the copy to a point, so a path shared with the library would lose
    // the bounds checked next.
    copy.applyTransform (juce::AffineTransform::scale (0.0f));
    EXPECT_EQ (library.getIcon (1).getBounds(), juce::Rectangle<float> (0.0f, 20.0f, 100.0f, 73.0f));
}

TEST (WaveShapeIconLibTest, OneSharedInstanceWhileHeld)
{
    juce::SharedResourcePointer<WaveShapeIconLib> a;
    juce::SharedResourcePointer<WaveShapeIconLib> b;
    EXPECT_EQ (&a.getObject(), &b.getObject());
}
