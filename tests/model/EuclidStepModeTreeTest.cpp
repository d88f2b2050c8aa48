/*
 * Checks how step-mode values pass between the Euclid model and a nested value tree of tracks,
 * pages and per-step chord nodes. A helper builds a complete tree of defaults; a test then changes
 * or removes a node or property and has the model read the tree or write to it. Pages 0 to 3 carry
 * pitch, velocity, gate and probability. Reading limits bad values and leaves fields alone where
 * their node is absent, whereas writing touches only the chord notes of the pitch page. The
 * fixture calls initParamKeys on its model before each test body.
 */
#include "model/Qsx2EuclidModeData.h"
#include "model/StateTreeNames.h"

#include <gtest/gtest.h>

// The Euclidean step-mode values against the "smt" node of "maintree".

namespace
{
const StateTreeNames& euclidTreeNames = StateTreeNames::get();

/** "maintree" with the step-mode node as the state-tree builder makes it. */
juce::ValueTree stepModeTree()
{
    juce::ValueTree main (euclidTreeNames.mainTree);
    juce::ValueTree stepMode (euclidTreeNames.stepModeNode);

    for (int l = 0; l < 8; ++l)
    {
        juce::ValueTree track (euclidTreeNames.euclidTrackNode[(size_t) l]);

        for (int q = 0; q < 4; ++q)
        {
            // The page's default: 60 for pitch, 100 for velocity, 50 for gate and 100 for
            // probability.
            const auto base = StateTreeNames::pageDefaults[q];
            juce::ValueTree page (euclidTreeNames.pageNode[(size_t) q]);
            page.setProperty (euclidTreeNames.pageBaseValue, base, nullptr);

            for (int c = 0; c < 32; ++c)
            {
                // Chord mode and shift names depend on track and step only, so all four pages hold
                // the same names; the step value names also depend on the page.
                page.setProperty (euclidTreeNames.stepChordMode[(size_t) l][(size_t) c], 0, nullptr);
                page.setProperty (euclidTreeNames.stepShift[(size_t) l][(size_t) c], 0.0, nullptr);
                page.setProperty (euclidTreeNames.stepValue[(size_t) l][(size_t) q][(size_t) c], base, nullptr);

                juce::ValueTree chord (euclidTreeNames.chordNode[(size_t) l][(size_t) c]);

                for (const auto& note : euclidTreeNames.chordNote[(size_t) l][(size_t) c])
                    chord.setProperty (note, 0, nullptr);

                // Chord nodes are appended in step order, so in a fresh tree the child index
                // equals the step number. The tests rely on this when they use getChild.
                page.appendChild (chord, nullptr);
            }

            track.appendChild (page, nullptr);
        }

        stepMode.appendChild (track, nullptr);
    }

    main.appendChild (stepMode, nullptr);
    return main;
}

juce::ValueTree page (juce::ValueTree& main, int track, int q)
{
    // Tracks and pages are found by position, so the result is right only while no earlier sibling
    // has been removed. The returned tree refers to the node inside main, so edits through it
    // change main.
    return main.getChildWithName (euclidTreeNames.stepModeNode).getChild (track).getChild (q);
}

struct EuclidTreeTest : public ::testing::Test
{
    EuclidTreeTest() { model.initParamKeys(); }

    Qsx2EuclidModeData model;
};
} // namespace

TEST_F (EuclidTreeTest, ABuiltTreeReadsAsTheDefaults)
{
    model.readStepModeTree (stepModeTree());

    for (const auto& track : model.tracks)
    {
        // The tree's pitch page holds 60 throughout, so 63 does not come from it. The builder
        // never sets the per-track base property that a later test uses.
        EXPECT_EQ ((int) track.pitchBase, 63);
        EXPECT_EQ ((float) track.velocityBase, 100.0f);
        EXPECT_EQ ((float) track.gateBase, 50.0f);
        EXPECT_EQ ((float) track.probabilityBase, 100.0f);

        for (int s = 0; s < 32; ++s)
        {
            EXPECT_EQ ((int) track.stepPitch[s], 60);
            EXPECT_EQ ((float) track.stepVelocity[s], 100.0f);
            EXPECT_EQ ((float) track.stepGate[s], 50.0f);
            EXPECT_EQ ((float) track.stepProbability[s], 100.0f);

            for (int c = 0; c < 5; ++c)
                EXPECT_EQ ((int) track.stepChord[s][c], 0) << "the builder's 0, not the reader's -1";
        }
    }
}

TEST_F (EuclidTreeTest, WithoutTheNodeNothingChanges)
{
    // Neither value is a default, so a reader that reset the track would be noticed.
    model.tracks[2].stepPitch[4] = 71;
    model.tracks[2].stepVelocity[4] = 12.0f;
    model.readStepModeTree (juce::ValueTree (euclidTreeNames.mainTree));

    EXPECT_EQ ((int) model.tracks[2].stepPitch[4], 71);
    EXPECT_EQ ((float) model.tracks[2].stepVelocity[4], 12.0f);
}

TEST_F (EuclidTreeTest, StoredValuesAreReadAndLimited)
{
    struct Case
    {
        int page;
        std::function<const juce::Identifier& (int track, int step)> name;
        juce::var stored;
        std::function<double (const EuclidTrackRecord&, int step)> field;
        double expected;
    };

    // The explicit reference return type matters: a lambda returning a copy would leave the
    // reference handed on by std::function dangling.
    const auto value = [] (int q) { return [q] (int t, int s) -> const juce::Identifier& { return euclidTreeNames.stepValue[(size_t) t][(size_t) q][(size_t) s]; }; };
    const auto chordMode = [] (int t, int s) -> const juce::Identifier& { return euclidTreeNames.stepChordMode[(size_t) t][(size_t) s]; };
    const auto shift = [] (int t, int s) -> const juce::Identifier& { return euclidTreeNames.stepShift[(size_t) t][(size_t) s]; };
    const auto pitch = [] (const EuclidTrackRecord& r, int s) { return (double) r.stepPitch[s]; };
    const auto velocity = [] (const EuclidTrackRecord& r, int s) { return (double) r.stepVelocity[s]; };
    const auto gate = [] (const EuclidTrackRecord& r, int s) { return (double) r.stepGate[s]; };
    const auto probability = [] (const EuclidTrackRecord& r, int s) { return (double) r.stepProbability[s]; };

    // Fractions of a pitch are cut off (63.7 gives 63), and numbers out of range stop at the
    // limit: 200 gives 127, chord mode 3 gives 1, shift -90 gives -60. "nan" and "-inf" are not
    // limited but yield 100 and 50, the values of an unaltered page, while "1e308" is finite and
    // stops at 127. Text that is no number reads as 0.
    const Case cases[] = {
        { 0, value (0), 64.0, pitch, 64 },
        { 0, value (0), 63.7, pitch, 63 },
        { 0, value (0), "200", pitch, 127 },
        { 0, value (0), "", pitch, 0 },
        { 0, chordMode, "3", [] (const EuclidTrackRecord& r, int s) { return (double) r.stepChordMode[s]; }, 1 },
        { 0, shift, "-90", [] (const EuclidTrackRecord& r, int s) { return (double) r.stepShift[s]; }, -60 },
        { 1, value (1), "nan", velocity, 100.0 },
        { 1, value (1), "1e308", velocity, 127.0 },
        { 1, value (1), "87.25", velocity, 87.25 },
        { 2, value (2), "-inf", gate, 50.0 },
        { 2, value (2), "-5", gate, 0.0 },
        { 3, value (3), "x", probability, 0.0 },
    };

    for (const auto& c : cases)
    {
        // A fresh tree for each row keeps one bad value from leaking into the next; the model
        // itself is reused.
        auto tree = stepModeTree();
        page (tree, 0, c.page).setProperty (c.name (0, 4), c.stored, nullptr);
        model.readStepModeTree (tree);
        // Exact comparison is fine here, as 87.25 has an exact float form.
        EXPECT_EQ (c.field (model.tracks[0], 4), c.expected) << c.name (0, 4).toString() << " = " << c.stored.toString();
    }
}

TEST_F (EuclidTreeTest, MissingPagesChordNodesAndProperties)
{
    // Values that differ from the built tree, so that "stays" can be told from "read again".
    model.tracks[2].stepChord[6][0] = 40;
    model.tracks[2].stepGate[0] = 10.0f;
    model.tracks[2].gateBase = 20.0f;

    auto tree = stepModeTree();
    auto pitchPage = page (tree, 2, 0);
    pitchPage.removeChild (pitchPage.getChildWithName (euclidTreeNames.chordNode[2][6]), nullptr);
    // With step 6's node gone, later children have moved down by one, so child 7 belongs to step
    // 8.
    pitchPage.getChild (7).removeProperty (euclidTreeNames.chordNote[2][8][1], nullptr);
    pitchPage.setProperty (euclidTreeNames.pageTrackBase[2][0], "70", nullptr);
    pitchPage.setProperty (euclidTreeNames.stepValue[2][0][7], 66, nullptr);
    // The probability page now sits at position 2. A reader that went by position would take its
    // 100s for gates, and the gate checks below would fail.
    tree.getChildWithName (euclidTreeNames.stepModeNode).getChild (2).removeChild (2, nullptr); // the gate page
    model.readStepModeTree (tree);

    const auto& track = model.tracks[2];
    EXPECT_EQ ((int) track.stepChord[6][0], 40) << "no chord node: the notes stay";
    // A missing note reads as -1, unlike the 0 that the builder stores.
    EXPECT_EQ ((int) track.stepChord[8][1], -1) << "no chord property: none";
    EXPECT_EQ ((int) track.stepPitch[7], 66) << "the page's other values are still read";
    EXPECT_EQ ((int) track.pitchBase, 70);
    EXPECT_EQ ((float) track.stepGate[0], 10.0f) << "no gate page: the gate values stay";
    EXPECT_EQ ((float) track.gateBase, 20.0f);
}

TEST_F (EuclidTreeTest, WritingStoresOnlyTheChordNotesOfThePitchPage)
{
    // Both differ from the tree's 0 and 60, which shows which of the two gets written.
    model.tracks[1].stepChord[11][2] = 65;
    model.tracks[1].stepPitch[11] = 30;

    auto tree = stepModeTree();
    page (tree, 1, 0).getChild (11).removeProperty (euclidTreeNames.chordNote[1][11][2], nullptr);
    // Track 0 loses its first chord node, to see whether writing puts it back.
    page (tree, 0, 0).removeChild (0, nullptr);
    model.writeStepModeTree (tree);

    const auto chord = page (tree, 1, 0).getChildWithName (euclidTreeNames.chordNode[1][11]);
    EXPECT_EQ ((int) chord.getProperty (euclidTreeNames.chordNote[1][11][2]), 65);
    // Five notes less one leaves positions 0 to 3, so the note added again comes at 4 instead of
    // its old place 2.
    EXPECT_EQ (chord.getPropertyName (4), euclidTreeNames.chordNote[1][11][2]) << "a missing property is added at the end";
    EXPECT_EQ ((int) page (tree, 1, 1).getChild (11).getProperty (euclidTreeNames.chordNote[1][11][2]), 0) << "other pages untouched";
    // The model's pitch of 30 is not written; the tree keeps its 60.
    EXPECT_EQ ((double) page (tree, 1, 0).getProperty (euclidTreeNames.stepValue[1][0][11]), 60.0) << "step values are the panels'";
    EXPECT_EQ (page (tree, 0, 0).getNumChildren(), 31) << "no node is created";
}
