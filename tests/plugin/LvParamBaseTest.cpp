/*
 * Exercises the processor's access to parameters by row number and the parameter list it shows the
 * host. Values go in through setParamValue in the parameter's own units and are read back in those
 * units or normalised to 0..1. One row number indexes the catalogue, the setters and getters and
 * the host's parameter array, so the checks compare these with each other. Each test builds its
 * own processor, so no value carries over.
 */
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

TEST (LvParamBase, SetByIndexClampsAndSnaps)
{
    Lvqsx2AudioProcessor processor;

    struct Case
    {
        int index;
        float set;
        float expected;
    };

    // Rows 0 and 1 of the catalogue: a stepped range of 0 to 7 and a continuous one of -1 to 1.
    const auto swing = 1;
    const auto trackSelect = 0;
    const Case cases[] = {
        { trackSelect, 9.0f, 7.0f },   // clamped to the maximum
        { swing, -5.0f, -1.0f },       // clamped to the minimum
        { trackSelect, 2.4f, 2.0f },   // a stepped row snaps
        { swing, 0.37f, 0.37f },       // a continuous row keeps the value
    };

    for (const auto& c : cases)
    {
        processor.setParamValue (c.index, c.set);
        EXPECT_NEAR (processor.getParamValue (c.index), c.expected, 1.0e-6f) << c.index << " <- " << c.set;
    }
}

TEST (LvParamBase, IndicesOutsideTheTableAreIgnored)
{
    Lvqsx2AudioProcessor processor;

    // -1 is what indexOf gives for an unknown ID and 1001 is the first row past the end. Passing
    // such a number on unchecked must write nothing and read as 0.
    for (int index : { -1, 1001, 5000, std::numeric_limits<int>::min() })
    {
        processor.setParamValue (index, 1.0f);
        EXPECT_EQ (processor.getParamValue (index), 0.0f);
        EXPECT_EQ (processor.getParamNormalised (index), 0.0f);
    }
}

TEST (LvParamBase, NormalisedValueOfAChannelRow)
{
    Lvqsx2AudioProcessor processor;
    const auto channelRow = processor.gridChannelParamIndex[0];

    // The tree's copy of a value follows the parameter on the message thread,
    // later on a loaded machine.
    const auto settlesAt = [&] (float normalised)
    { return MessagePump::until ([&] { return processor.getParamNormalised (channelRow) == normalised; }); };

    // 15 is the top of the channel range, so it normalises to 1. Going back to 0 comes second,
    // since a value that never moved could also read 0.
    processor.setParamValue (channelRow, 15.0f);
    EXPECT_TRUE (settlesAt (1.0f));
    processor.setParamValue (channelRow, 0.0f);
    EXPECT_TRUE (settlesAt (0.0f));
}

TEST (LvParamBase, HostSeesOneGroupInCatalogueOrder)
{
    Lvqsx2AudioProcessor processor;

    const auto& tree = processor.getParameterTree();
    ASSERT_EQ (tree.getSubgroups (false).size(), 1);
    const auto* group = tree.getSubgroups (false)[0];
    EXPECT_EQ (group->getID(), juce::String ("global"));
    EXPECT_EQ (group->getName(), juce::String ("Global"));
    EXPECT_EQ (group->getSeparator(), juce::String (" | "));

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 1001);

    int discrete = 0;
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        ASSERT_EQ (parameter->getParameterID(), processor.catalogue.getID (i));
        ASSERT_EQ (parameter->getName (100), processor.catalogue.getName (i));
        ASSERT_TRUE (parameter->isAutomatable());
        ASSERT_FALSE (parameter->isBoolean());
        ASSERT_EQ (parameter->getVersionHint(), i == 1000 ? 2 : 1);

        if (parameter->isDiscrete())
        {
            ++discrete;
            const auto& range = parameter->getNormalisableRange();
            // Both ends count: a range of 0 to 7 has 8 steps, -60 to 60 has 121.
            EXPECT_EQ (parameter->getNumSteps(), (int) (range.end - range.start) + 1) << i;
        }
    }

    EXPECT_EQ (discrete, 767);
}

TEST (LvParamBase, RandomTriggerIdsAndUndoHistory)
{
    Lvqsx2AudioProcessor processor;

    ASSERT_EQ (processor.randomTriggerIDs.size(), 89);
    EXPECT_EQ (processor.randomTriggerIDs[0], juce::String ("euclid_rnd1"));
    EXPECT_EQ (processor.randomTriggerIDs[8], juce::String ("grid_rnd1"));
    EXPECT_EQ (processor.randomTriggerIDs[16], juce::String ("g_t1_b1_rnd"));
    // Blocks start at 16 and run track by track, eight to a track, so 16 + 8 + 4 = 28 is track 2,
    // block 5. The 64 of them end at 79.
    EXPECT_EQ (processor.randomTriggerIDs[16 + 8 * 1 + 4], juce::String ("g_t2_b5_rnd"));
    EXPECT_EQ (processor.randomTriggerIDs[79], juce::String ("g_t8_b8_rnd"));
    EXPECT_EQ (processor.randomTriggerIDs[87], juce::String ("chner8_rnd"));
    EXPECT_EQ (processor.randomTriggerIDs[88], juce::String ("stepsliderrnd"));

    for (const auto& id : processor.randomTriggerIDs)
        EXPECT_EQ (processor.catalogue.indexOf (id), -1) << id;

    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.undoManager.canRedo());
}
