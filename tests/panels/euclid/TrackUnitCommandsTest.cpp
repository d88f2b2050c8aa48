/*
 * Checks the two commands of a track unit: 0 randomises steps, pulses and rotation, and 1 sets
 * them to fixed values and clears their modulation. Seeded randomising is compared with
 * expectedDraw, which repeats the draws from the same seed; the seed reaches the unit through
 * processor->randomSeedSource. Results are read from both the parameters and the knobs, which must
 * agree. A command handled directly acts at once, while a posted one needs the message queue
 * drained first.
 */
#include "TrackUnitFixture.h"

#include "support/MessagePump.h"

namespace
{
using Unit = LvQSX2_EuclidMode_TrackPanel;

struct Draw
{
    int steps, pulses, rotate;
    bool stepsRedrawn, pulsesRedrawn, coinHalved;
};

/** What the randomiser must draw from a generator seeded with seed, in its order:
    steps (one redraw below 2), the coin, pulses (one redraw at e), rotation. */
Draw expectedDraw (juce::int64 seed, int bound)
{
    // Each call moves the generator on, even nextInt (1), so one draw more, fewer or out of order
    // changes the values after it. The sequence here must stay in step with the unit's own.
    juce::Random r (seed);
    Draw d {};
    d.steps = r.nextInt (bound);

    // There is one redraw, not a loop, so 0 or 1 can still come out; with bound 1 both draws give
    // 0.
    if (d.steps < 2)
    {
        d.stepsRedrawn = true;
        d.steps = r.nextInt (bound);
    }

    const auto coin = r.nextBool();
    // e limits both pulses and rotation. One side of the coin keeps the steps, the other halves
    // them but not below 1: 9 gives 4, while 1 gives 0 and is raised to 1.
    const auto e = coin ? d.steps : juce::jmax (1, d.steps / 2);
    d.coinHalved = ! coin && d.steps == 1;
    // nextInt excludes its argument, so e + 1 lets e itself be drawn. The single redraw below can
    // return e again.
    d.pulses = r.nextInt (e + 1);

    if (d.pulses >= e)
    {
        d.pulsesRedrawn = true;
        d.pulses = r.nextInt (e + 1);
    }

    d.rotate = r.nextInt (e + 1);
    return d;
}

const char* const modulatedSuffixes[] { "_steps", "_pulse", "_rot" };
} // namespace

class TrackUnitCommands : public TrackUnitFixture
{
protected:
    void TearDown() override
    {
        // A seed source may capture a test's local variable by reference, and a failed ASSERT
        // leaves the test early, so it is cleared here and not at the end of a test.
        processor->randomSeedSource = nullptr;
        TrackUnitFixture::TearDown();
    }

    void setModulation (int track, float source, float depth)
    {
        for (auto* suffix : modulatedSuffixes)
        {
            automate (trackPrefix (track) + suffix + "_modsrc1", source);
            automate (trackPrefix (track) + suffix + "_moddep2", depth);
        }
    }

    void expectModulation (int track, float source, float depth)
    {
        for (auto* suffix : modulatedSuffixes)
        {
            EXPECT_EQ (plainValue (trackPrefix (track) + suffix + "_modsrc1"), source) << suffix;
            EXPECT_NEAR (plainValue (trackPrefix (track) + suffix + "_moddep2"), depth, 1.0e-5) << suffix;
        }
    }

    void expectKnobsAndParameters (Unit& unit, int track, int steps, int pulses, int rotate)
    {
        const auto p = trackPrefix (track);
        EXPECT_EQ (plainValue (p + "_steps"), (float) steps);
        EXPECT_EQ (plainValue (p + "_pulse"), (float) pulses);
        EXPECT_EQ (plainValue (p + "_rot"), (float) rotate);
        EXPECT_EQ (unit.getKnob (Unit::stepsKnob).mainKnob.getValue(), steps);
        EXPECT_EQ (unit.getKnob (Unit::pulseKnob).mainKnob.getValue(), pulses);
        EXPECT_EQ (unit.getKnob (Unit::rotateKnob).mainKnob.getValue(), rotate);
    }
};

// The stored bound, as the processor reads it, clamped to 1..32 before the draw.
TEST_F (TrackUnitCommands, RandomiseDrawsInOrderWithinTheStoredBound)
{
    constexpr int track = 2;
    auto& unit = addUnit (track);
    auto tree = editor->getContext().getMainTree();
    setModulation (track, 3.0f, 0.5f);

    // Captured by reference, so the loop below changes the seed without installing a new source.
    juce::int64 seed = 0;
    processor->randomSeedSource = [&seed] { return seed; };

    struct Case
    {
        juce::var stored;   // void: no property
        int bound;
    };

    // 0, -5 and "abc", which converts to 0, are all raised to 1; a missing property counts as 32.
    const Case cases[] { { 32, 32 }, { 16, 16 }, { 4, 4 }, { 1, 1 }, { {}, 32 }, { "abc", 1 }, { -5, 1 }, { 0, 1 } };
    int stepRedraws = 0, pulseRedraws = 0, halvedCoins = 0;

    for (const auto& c : cases)
    {
        if (c.stored.isVoid())
            tree.removeProperty ("tk3rndmx", nullptr);
        else
            tree.setProperty ("tk3rndmx", c.stored, nullptr);

        for (seed = 1; seed <= 60; ++seed)
        {
            const auto expected = expectedDraw (seed, c.bound);
            unit.handleCommandMessage (0);

            SCOPED_TRACE (c.stored.toString() + " seed " + juce::String (seed));
            expectKnobsAndParameters (unit, track, expected.steps, expected.pulses, expected.rotate);
            // The bound is exclusive: 32 gives at most 31 steps.
            ASSERT_LT (expected.steps, c.bound);

            stepRedraws += expected.stepsRedrawn ? 1 : 0;
            pulseRedraws += expected.pulsesRedrawn ? 1 : 0;
            halvedCoins += expected.coinHalved ? 1 : 0;
        }
    }

    // The seeds reach the Part's edge cases: redrawn steps, redrawn pulses, e = 1 from steps 1.
    EXPECT_GT (stepRedraws, 0);
    // Without these counts, a range of seeds that missed a branch in all 480 draws would still
    // pass.
    EXPECT_GT (pulseRedraws, 0);
    EXPECT_GT (halvedCoins, 0);

    expectModulation (track, 3.0f, 0.5f);
}

TEST_F (TrackUnitCommands, TheRButtonPostsRandomiseAndTheCommandActsWhenDelivered)
{
    auto& unit = addUnit (0);
    processor->randomSeedSource = [] { return (juce::int64) 7; };
    editor->getContext().getMainTree().setProperty ("tk1rndmx", 32, nullptr);
    const auto expected = expectedDraw (7, 32);

    automate ("euclid_trk1_steps", 30.0f);
    unit.getRndButton().mouseDown (leftMouse (unit.getRndButton()));
    EXPECT_EQ (plainValue ("euclid_trk1_steps"), 30.0f) << "nothing is written until the message is delivered";

    ASSERT_TRUE (MessagePump::drain());
    expectKnobsAndParameters (unit, 0, expected.steps, expected.pulses, expected.rotate);

    // Other command ids do nothing.
    automate ("euclid_trk1_steps", 30.0f);
    // 1 is left out because it is the initialise command.
    for (const int id : { 2, -1, 1000, 2000 })
        unit.handleCommandMessage (id);

    EXPECT_EQ (plainValue ("euclid_trk1_steps"), 30.0f);
}

// Without an editor there is no stored bound: every step count up to 32 can come out.
TEST_F (TrackUnitCommands, AUnitOutsideAnEditorRandomisesWithBound32)
{
    auto& context = editor->getContext();
    // If this 4 were read, no draw could exceed 3 steps.
    context.getMainTree().setProperty ("tk2rndmx", 4, nullptr);
    Unit unit (&context.euclidData, &context.scaleData);
    unit.attachToTrack (context.parameters, context.getMainTree(), 1);

    auto highest = 0;

    for (int k = 0; k < 200; ++k)
    {
        unit.handleCommandMessage (0);
        const auto steps = (int) plainValue ("euclid_trk2_steps");
        ASSERT_TRUE (juce::isPositiveAndBelow (steps, 32));
        highest = juce::jmax (highest, steps);
    }

    // No seed is set, yet chance hardly matters: 17 to 31 are 15 of the 32 values, so the odds of
    // 200 draws missing them all are below (17/32)^200.
    EXPECT_GT (highest, 16);
}

TEST_F (TrackUnitCommands, InitialiseSetsStepsPulsesAndRotationAndClearsTheirModulation)
{
    constexpr int track = 4;
    auto& unit = addUnit (track);
    automate ("euclid_trk5_steps", 20.0f);
    automate ("euclid_trk5_pulse", 9.0f);
    automate ("euclid_trk5_rot", 12.0f);
    setModulation (track, 5.0f, -0.75f);
    // This source belongs to none of the three knobs and must survive the command.
    automate ("euclid_trk5_spd_modsrc1", 5.0f);

    unit.postCommandMessage (1);
    ASSERT_TRUE (MessagePump::drain());

    expectKnobsAndParameters (unit, track, 7, 0, 4);
    expectModulation (track, 0.0f, 0.0f);

    for (auto* suffix : modulatedSuffixes)
        EXPECT_EQ (plainValue (trackPrefix (track) + suffix + "_moddep1"), 0.0f) << suffix;

    EXPECT_EQ (plainValue ("euclid_trk5_spd_modsrc1"), 5.0f) << "only the three knobs are initialised";
}
