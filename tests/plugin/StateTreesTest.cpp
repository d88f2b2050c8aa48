/*
 * Pins down the trees a newly constructed processor holds: node names, property names and their
 * order, default values with their types, and the XML text they turn into. Expected tree names are
 * spelled out as literals instead of being read from StateTreeNames, so a change to the name table
 * or the build order shows up as a failure. The tests only read the trees, and the helpers turn
 * nodes into counts or name lists for comparison.
 */
#include "plugin/StateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
int countNodes (const juce::ValueTree& tree)
{
    // Starts at one for the node itself, so a leaf counts as 1.
    int count = 1;

    for (const auto& child : tree)
        count += countNodes (child);

    return count;
}

// Names come back in stored order, and StringArray equality depends on order, so the tests that
// use this check the sequence as well as the set.
juce::StringArray propertyNames (const juce::ValueTree& node)
{
    juce::StringArray names;

    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i).toString());

    return names;
}

juce::StringArray childNames (const juce::ValueTree& node)
{
    juce::StringArray names;

    for (const auto& child : node)
        names.add (child.getType().toString());

    return names;
}

// Both ends are included: numbered ("tk", 1, 8, "te") gives tk1te to tk8te.
juce::StringArray numbered (const juce::String& stem, int first, int last, const juce::String& suffix = {})
{
    juce::StringArray names;

    for (int n = first; n <= last; ++n)
        names.add (stem + juce::String (n) + suffix);

    return names;
}

struct StateTreesTest : public ::testing::Test
{
    Lvqsx2AudioProcessor processor;
    // A ValueTree is a handle to a shared node, so this is the processor's own tree, not a copy.
    // It must stay declared after processor, which has to exist when it is initialised.
    juce::ValueTree main { processor.mainTree };
};
} // namespace

TEST_F (StateTreesTest, MainTreeShape)
{
    EXPECT_EQ (main.getType().toString(), "maintree");
    // The root is 1, the grid tracks with their snapshots 8 * (1 + 8) = 72, and the step-mode
    // branch 1 + 8 * (1 + 4 * 33) = 1065, which leaves 73 for "cte".
    EXPECT_EQ (countNodes (main), 1211);

    auto expectedChildren = numbered ("tk", 1, 8, "te");
    expectedChildren.addArray ({ "cte", "smt" });
    EXPECT_EQ (childNames (main), expectedChildren);

    juce::StringArray rootProperties { "ssrndrng", "lcsamp" };
    rootProperties.addArray (numbered ("stal", 1, 6));
    rootProperties.addArray (numbered ("tk", 1, 16, "rndmx"));
    rootProperties.addArray (numbered ("mcrb_mode", 1, 4));
    EXPECT_EQ (propertyNames (main), rootProperties);

    const auto chainers = main.getChildWithName ("cte");
    EXPECT_EQ (chainers.getNumProperties(), 0);
    EXPECT_EQ (childNames (chainers), numbered ("tk", 1, 8, "te"));

    const auto stepMode = main.getChildWithName ("smt");
    EXPECT_EQ (childNames (stepMode), numbered ("tk", 1, 8, "st"));

    for (const auto& track : stepMode)
    {
        EXPECT_EQ (childNames (track), juce::StringArray ({ "pcte", "vte", "gte", "pte" }));

        for (const auto& page : track)
        {
            // 4 page-wide values, 32 pairs of scm and ssv, and 32 step values make 100.
            EXPECT_EQ (page.getNumProperties(), 100);
            EXPECT_EQ (page.getNumChildren(), 32);
        }
    }
}

TEST_F (StateTreesTest, GridSnapshotsCarryTheSameNamesInOrder)
{
    const auto track3 = main.getChild (2);
    EXPECT_EQ (childNames (track3), numbered ("sp", 1, 8, "te"));
    EXPECT_EQ (propertyNames (track3), juce::StringArray ({ "in" }));

    // The names carry the track and block numbers but no snapshot number, so one list serves all
    // the snapshots of the track.
    juce::StringArray expected { "tk3_mcr" };

    for (int b = 1; b <= 8; ++b)
    {
        const auto block = "tk3_bk" + juce::String (b) + "_";
        expected.addArray ({ block + "dr", block + "sz" });

        for (int i = 1; i <= 8; ++i)
            for (const auto* code : { "oo", "v", "g", "pc", "p", "st", "r" })
                expected.add (block + code + juce::String (i));
    }

    for (const auto& snapshot : track3)
    {
        EXPECT_EQ (propertyNames (snapshot), expected);
        // Child index 2 is track 3, and its default here is 2, while the defaults test expects 0
        // for track 1. This default therefore differs between tracks.
        EXPECT_EQ ((int) snapshot.getProperty ("tk3_mcr"), 2);
        EXPECT_EQ (snapshot.getNumChildren(), 0);
    }

    // One leading name plus 8 blocks of 2 + 8 * 7 = 58 names gives 465. This guards the expected
    // list itself, which is built by loops.
    EXPECT_EQ (expected.size(), 465);
    EXPECT_EQ (expected[464], "tk3_bk8_r8");
}

TEST_F (StateTreesTest, DefaultValuesAndTheirKinds)
{
    // Ties a node to one property and its default. The type of the expected var matters: 0 and 0.0
    // are different cases.
    struct Case
    {
        juce::ValueTree node;
        const char* property;
        juce::var expected;
    };

    const auto snapshot = main.getChild (0).getChild (0);
    // Child indexes start at zero but the names count from one, so getChild (1) is chainer 2 and
    // its properties begin with c2_. Likewise getChild (2) below is track 3, with the prefix tk3_.
    const auto chainer2 = main.getChildWithName ("cte").getChild (1).getChild (4);
    const auto pitchPage = main.getChildWithName ("smt").getChild (2).getChild (0);
    const auto gatePage = main.getChildWithName ("smt").getChild (2).getChild (2);

    const Case cases[] = {
        { main, "ssrndrng", 1.0 },
        { main, "stal1", 100.0 }, { main, "stal2", 50.0 }, { main, "stal3", 0.0 },
        { main, "stal4", 100.0 }, { main, "stal5", 0.0 }, { main, "stal6", 0.0 },
        { main, "tk9rndmx", 16 }, { main, "tk16rndmx", 16 }, { main, "mcrb_mode4", 1 },
        { main.getChild (0), "in", juce::String() },
        { snapshot, "tk1_mcr", 0 }, { snapshot, "tk1_bk1_dr", 0 }, { snapshot, "tk1_bk1_sz", 3 },
        { snapshot, "tk1_bk1_oo1", 0 }, { snapshot, "tk1_bk1_v1", 100.0 }, { snapshot, "tk1_bk1_g1", 50.0 },
        { snapshot, "tk1_bk1_pc1", 0.0 }, { snapshot, "tk1_bk1_p1", 100.0 }, { snapshot, "tk1_bk1_st1", 0.0 },
        { snapshot, "tk1_bk1_r1", 0.0 },
        { chainer2, "c2_dr", 0 }, { chainer2, "c2_sd", 2 }, { chainer2, "c2_sz", 2 },
        { chainer2, "c2_sbk1", 0 }, { chainer2, "c2_sbk6", 1 }, { chainer2, "c2_sbk128", 3 }, { chainer2, "c2_ssp128", 0 },
        { pitchPage, "bv", 60.0 }, { pitchPage, "sr", 8.0 }, { pitchPage, "rr", 1.0 }, { pitchPage, "sa", 60.0 },
        { pitchPage, "tk3_scm1", 0 }, { pitchPage, "tk3_ssv32", 0.0 }, { pitchPage, "tk3_pcsv5", 60.0 },
        { gatePage, "tk3_gsv32", 50.0 }, { gatePage, "sa", 50.0 },
        { pitchPage.getChild (6), "tk3_s7_cn5", 0 },
        { processor.scaleTree, "scale_type1_presetname", juce::String() },
        { processor.scaleTree, "scale_type1_bkey5", 1 },
    };

    for (const auto& c : cases)
    {
        // A missing property would read as a void var, so the test stops here and names the
        // property before comparing anything.
        ASSERT_TRUE (c.node.hasProperty (c.property)) << c.property;
        const auto& value = c.node.getProperty (c.property);
        // var equality converts between numeric types, so an int 100 would equal 100.0. The
        // separate type check matters because the two are written differently as text, "100" and
        // "100.0".
        EXPECT_TRUE (value.hasSameTypeAs (c.expected)) << c.property;
        EXPECT_EQ (value, c.expected) << c.property;
    }

    EXPECT_FALSE (pitchPage.hasProperty ("tk3_pcbv")) << "the builder makes no per-track base values";
}

TEST_F (StateTreesTest, StepPagesAndTheirChordNodes)
{
    const auto velocityPage = main.getChildWithName ("smt").getChild (0).getChild (1);

    juce::StringArray expected { "bv", "sr", "rr", "sa" };

    // Each step's scm and ssv sit side by side, while the vsv names follow as one block after all
    // 32 pairs. The velocity page carries the scm and ssv names too, not just the pitch page.
    for (int c = 1; c <= 32; ++c)
        expected.addArray ({ "tk1_scm" + juce::String (c), "tk1_ssv" + juce::String (c) });

    expected.addArray (numbered ("tk1_vsv", 1, 32));
    EXPECT_EQ (propertyNames (velocityPage), expected);
    EXPECT_EQ (childNames (velocityPage), numbered ("tk1_scn", 1, 32));
    // Child 11 is step 12, hence the s12 in its property names.
    EXPECT_EQ (propertyNames (velocityPage.getChild (11)), numbered ("tk1_s12_cn", 1, 5));
}

TEST_F (StateTreesTest, ScaleTreeAndItsXmlForm)
{
    juce::StringArray expected { "scale_type1_presetname" };
    expected.addArray (numbered ("scale_type1_wkey", 1, 7));
    expected.addArray (numbered ("scale_type1_bkey", 1, 5));
    expected.add ("scale_type2_presetname");
    EXPECT_EQ (propertyNames (processor.scaleTree), expected);
    EXPECT_EQ (processor.scaleTree.getNumChildren(), 0);

    const auto xml = main.createXml();
    const auto* track1 = xml->getChildByName ("tk1te");
    ASSERT_NE (track1, nullptr);
    // getStringAttribute also returns an empty string for an absent attribute, so presence has to
    // be checked separately.
    EXPECT_TRUE (track1->hasAttribute ("in"));
    EXPECT_EQ (track1->getStringAttribute ("in"), "");

    const auto* snapshot = track1->getChildByName ("sp1te");
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_mcr"), "0");
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_sz"), "3");
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_oo1"), "0");
    // The decimal part comes from the value being stored as a double; the int defaults above are
    // written without one.
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_v1"), "100.0");
}

TEST_F (StateTreesTest, TheSameNameUnderDifferentParents)
{
    // getChildWithName looks only at direct children, so the same name finds the grid track from
    // the root and the chainer from "cte". A lookup has to start from the right parent.
    const auto gridTrack1 = main.getChildWithName ("tk1te");
    const auto chainer1 = main.getChildWithName ("cte").getChildWithName ("tk1te");

    EXPECT_TRUE (gridTrack1.getChild (0).hasProperty ("tk1_mcr"));
    EXPECT_TRUE (chainer1.getChild (0).hasProperty ("c1_sbk1"));
    // Compares node identity, not content.
    EXPECT_NE (gridTrack1, chainer1);
}

TEST_F (StateTreesTest, EveryParameterIsWiredAndStartsAtItsDefault)
{
    // Both lists are indexed by parameter number in the loop below, so a wrong size must end the
    // test before any element is read.
    ASSERT_EQ (processor.paramIDs.size(), LvParamBase::numParams);
    ASSERT_EQ ((int) processor.paramIdentifiers.size(), LvParamBase::numParams);

    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        EXPECT_EQ (processor.paramIDs[i], processor.catalogue.getID (i));
        EXPECT_EQ (processor.paramIdentifiers[(size_t) i].toString(), processor.catalogue.getID (i));
        // Exact float equality is intended: the default must come back from the parameter without
        // rounding.
        EXPECT_EQ (processor.getParamValue (i), processor.catalogue.getDefault (i)) << processor.catalogue.getID (i);
    }

    // The models start from the defaults the builder fed through the listener.
    EXPECT_EQ ((int) processor.globalData.channel[0], 1);
    EXPECT_EQ ((float) processor.globalData.trackNote[0].value, 36.0f);
}
