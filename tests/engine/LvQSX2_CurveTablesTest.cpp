/*
 * Measures the shared curve lookup against closed-form curves, and the two-slot modulation sum
 * against values worked out from a small buffer of sources. The curve tests reach the tables
 * through a reference-counted juce::SharedResourcePointer, so each holds an instance for its own
 * scope. The sum tests first write source values into the fixture's buffer, then call the static
 * modulationSum. Source numbers count from 1 there: source k reads channel k - 1, and 0 or less is
 * an unused slot.
 */
#include <gtest/gtest.h>

#include "engine/LvQSX2_CurveTables.h"

#include <cmath>
#include <limits>

namespace
{
// Reference values computed directly with std::pow. The eased shapes 3x^a - 2x^b give 0 at x = 0
// and 1 at x = 1 for all the exponents used, so those ends can be tested tightly. Any index above
// 4 falls through to x * x, so a further curve after index 5 needs a case of its own here.
float curveFormula (int index, float x)
{
    const auto ease = [x] (float a, float b)
    { return 3.0f * std::pow (x, a) - 2.0f * std::pow (x, b); };

    switch (index)
    {
        case 0:
            return ease (2.3f, 3.3f);
        case 1:
            return ease (3.1f, 4.5f);
        case 2:
            return ease (3.8f, 4.5f);
        case 3:
            return ease (1.6f, 2.4f);
        case 4:
            return ease (3.2f, 4.8f);
        default:
            return x * x;
    }
}

/** A block of sources: channel k holds ramp values k + 1, k + 1 + 0.01, ... */
class ModulationSumTest : public ::testing::Test
{
protected:
    ModulationSumTest()
    {
        // AudioBuffer does not initialise its samples, and several tests write just a few of them;
        // the rest must read as 0.
        buffer.clear();
    }

    float sum (int source1, float depth1, int source2, float depth2, int numSamples, int sampleIndex) const
    {
        return LvQSX2_CurveTables::modulationSum (buffer, source1, depth1, source2, depth2, numSamples, sampleIndex);
    }

    juce::AudioBuffer<float> buffer { 12, 8 };
};
} // namespace

TEST (LvQSX2_CurveTablesTest, EachCurveFollowsItsFormula)
{
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    for (int index = 0; index < LvQSX2_CurveTables::numCurves; ++index)
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (curves->lookup (index, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ (curves->lookup (index, 1.0f), 1.0f);
        EXPECT_NEAR (curves->lookup (index, 0.5f), curveFormula (index, 0.5f), 2e-4f);

        // Between the table's 128 points the error stays small everywhere.
        for (int i = 0; i <= 1000; ++i)
        {
            const auto x = (float) i / 1000.0f;
            ASSERT_NEAR (curves->lookup (index, x), curveFormula (index, x), 1e-3f) << x;
        }
    }

    // A literal 0.5 * 0.5, so this check does not depend on curveFormula's default branch.
    EXPECT_NEAR (curves->lookup (5, 0.5f), 0.25f, 2e-5f);
}

TEST (LvQSX2_CurveTablesTest, InputIsClampedToTheUnitRange)
{
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    for (int index = 0; index < LvQSX2_CurveTables::numCurves; ++index)
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (curves->lookup (index, 1.7f), curves->lookup (index, 1.0f));
        EXPECT_EQ (curves->lookup (index, -0.3f), 0.0f);
        // NaN has no place in an ordering, so its result needs pinning down: it gives 0, while
        // infinity gives the top end of the curve.
        EXPECT_EQ (curves->lookup (index, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        EXPECT_EQ (curves->lookup (index, std::numeric_limits<float>::infinity()), curves->lookup (index, 1.0f));
    }

    // One index below the first curve and one past the last: both give 0.
    EXPECT_EQ (curves->lookup (-1, 0.5f), 0.0f);
    EXPECT_EQ (curves->lookup (LvQSX2_CurveTables::numCurves, 0.5f), 0.0f);
}

TEST (LvQSX2_CurveTablesTest, SignedLookupIsTheOddExtension)
{
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    EXPECT_FLOAT_EQ (curves->signedLookup (0, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ (curves->signedLookup (0, 1.0f), 1.0f);
    EXPECT_EQ (curves->signedLookup (0, 0.0f), 0.0f);
    // Exact equality holds because the negative side is the positive lookup with its sign turned.
    EXPECT_EQ (curves->signedLookup (3, -0.4f), -curves->lookup (3, 0.4f));
    EXPECT_EQ (curves->signedLookup (3, 0.4f), curves->lookup (3, 0.4f));
    // The magnitude is clamped before the curve applies: -2 gives -1, not -4.
    EXPECT_FLOAT_EQ (curves->signedLookup (5, -2.0f), -1.0f);
}

// The inner braces release both pointers before the third is made, which is why its count is 1 and
// not 3. The counts also need that no other live object holds the tables while this test runs.
TEST (LvQSX2_CurveTablesTest, OneInstanceWhileHeldAndANewOneAfterTheLastRelease)
{
    {
        juce::SharedResourcePointer<LvQSX2_CurveTables> first;
        juce::SharedResourcePointer<LvQSX2_CurveTables> second;

        EXPECT_EQ (&first.getObject(), &second.getObject());
        EXPECT_EQ (first.getReferenceCount(), 2);
    }

    juce::SharedResourcePointer<LvQSX2_CurveTables> again;
    EXPECT_EQ (again.getReferenceCount(), 1);
    EXPECT_FLOAT_EQ (again->lookup (5, 1.0f), 1.0f);
}

TEST_F (ModulationSumTest, CombinesBothSlotsAtTheRequestedSample)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.1f * (float) (ch + 1) * (i % 2 == 0 ? 1.0f : -1.0f) + 0.01f * (float) i);

    // Channel k (source k + 1) at sample i: 0.1 (k + 1) (+-1) + 0.01 i.
    const auto at = [this] (int source, int i)
    { return buffer.getSample (source - 1, i); };

    struct Case
    {
        const char* what;
        int source1;
        float depth1;
        int source2;
        float depth2;
        int numSamples;
        int sampleIndex;
        float expected;
    };

    // The expected values read the buffer as the table is built, so the fill above must come
    // first. For "first slot", source 3 at sample 2 holds 0.3 + 0.02 = 0.32, and depth 0.5 makes
    // it 0.16. With numSamples 4, index 6 falls back to sample 3 (-0.1 + 0.03 = -0.07) although
    // the buffer has a sample 6.
    const Case cases[] = {
        { "no sources", 0, 1.0f, 0, 1.0f, 8, 0, 0.0f },
        { "negative sources", -2, 1.0f, -1, 1.0f, 8, 0, 0.0f },
        { "first slot", 3, 0.5f, 0, 1.0f, 8, 2, 0.5f * at (3, 2) },
        { "second slot", 0, 0.0f, 4, -1.0f, 8, 3, -at (4, 3) },
        { "both slots", 2, 0.5f, 5, 0.25f, 8, 1, 0.5f * at (2, 1) + 0.25f * at (5, 1) },
        { "zero depth", 2, 0.0f, 5, 0.0f, 8, 1, 0.0f },
        { "beyond the block takes the last sample", 1, 1.0f, 0, 0.0f, 8, 100, at (1, 7) },
        { "beyond numSamples takes its last sample", 1, 1.0f, 0, 0.0f, 4, 6, at (1, 3) },
        { "source beyond the channels", 13, 1.0f, 2, 1.0f, 8, 0, at (2, 0) },
        { "no samples", 1, 1.0f, 2, 1.0f, 0, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FLOAT_EQ (sum (c.source1, c.depth1, c.source2, c.depth2, c.numSamples, c.sampleIndex), c.expected);
    }
}

TEST_F (ModulationSumTest, NegativeSampleIndexTakesEachSourcesMaximumOverTheBlock)
{
    // The two peaks lie at different samples, so the result 0.75 can't come from one instant:
    // sample 5 would give 0.7 - 0.2 = 0.5. Over 5 samples the peak at index 5 drops out and the
    // maximum is -0.2, so the search doesn't start from 0.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        buffer.setSample (0, i, i == 5 ? 0.7f : -0.2f);
        buffer.setSample (1, i, i == 2 ? 0.1f : -0.4f);
    }

    EXPECT_FLOAT_EQ (sum (1, 1.0f, 2, 0.5f, 8, -1), 0.7f + 0.05f);

    // Only the block's own samples count.
    EXPECT_FLOAT_EQ (sum (1, 1.0f, 0, 0.0f, 5, -1), -0.2f);
}

// The limit applies to the total, even when a single source at full depth reaches 1.0. A NaN depth
// yields 0 instead of spreading into the result.
TEST_F (ModulationSumTest, SumIsHeldJustInsideTheUnitRange)
{
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);

    EXPECT_EQ (sum (1, 1.0f, 0, 0.0f, 8, 0), 0.999999f);
    EXPECT_EQ (sum (1, 1.0f, 2, 1.0f, 8, 0), 0.999999f);
    EXPECT_EQ (sum (1, -1.0f, 2, -1.0f, 8, 0), -0.999999f);
    EXPECT_EQ (sum (1, std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 8, 0), 0.0f);
}

TEST_F (ModulationSumTest, TakesABlockViewOfTheSources)
{
    buffer.setSample (2, 3, 0.5f);
    const auto block = juce::dsp::AudioBlock<float> (buffer);

    // Source 3 is channel 2, so this is 0.5 * 0.5, read through the block instead of the buffer.
    EXPECT_FLOAT_EQ (LvQSX2_CurveTables::modulationSum (block, 3, 0.5f, 0, 0.0f, 8, 3), 0.25f);
}
