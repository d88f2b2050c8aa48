/*
 * Checks how a track's randomise bound is read from and written to its property on the main tree.
 * Track indices count from 0 and property names from 1, so index 3 reads "tk4rndmx". Reading takes
 * the leading integer of whatever is stored, without limiting it: "12.9" gives 12 and -5 stays -5.
 */
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (RandomiseBound, ReadsTheStoredLeadingIntegerAnd32WhenMissing)
{
    struct Case
    {
        juce::var stored;   // void: no property
        int expected;
    };

    const Case cases[] {
        { 20, 20 }, { "24", 24 }, { "12.9", 12 }, { {}, 32 }, { "abc", 0 }, { -5, -5 },
    };

    Lvqsx2AudioProcessor processor;

    for (const auto& c : cases)
    {
        if (c.stored.isVoid())
            processor.mainTree.removeProperty ("tk4rndmx", nullptr);
        else
            processor.mainTree.setProperty ("tk4rndmx", c.stored, nullptr);

        EXPECT_EQ (processor.getRandomiseBound (3), c.expected) << c.stored.toString();
    }

    // Index 8 lies past the eight tracks and gets the same 32 as a missing property.
    EXPECT_EQ (processor.getRandomiseBound (8), 32);
}

TEST (RandomiseBound, StoresAnIntegerWithoutUndoAndOnlyWhenItChanges)
{
    struct Counter : public juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& name) override
        {
            // A tree listener also hears about other properties, so the count is limited to this
            // one.
            if (name.toString() == "tk2rndmx")
                ++changes;
        }

        int changes = 0;
    };

    Lvqsx2AudioProcessor processor;
    Counter counter;
    processor.mainTree.addListener (&counter);
    const auto undoable = processor.undoManager.getNumActionsInCurrentTransaction();

    processor.setRandomiseBound (1, 28);
    processor.setRandomiseBound (1, 28);

    EXPECT_TRUE (processor.mainTree.getProperty ("tk2rndmx").isInt());
    EXPECT_EQ ((int) processor.mainTree.getProperty ("tk2rndmx"), 28);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (processor.undoManager.getNumActionsInCurrentTransaction(), undoable);
    EXPECT_FALSE (processor.undoManager.canUndo());

    // The counter is destroyed before the processor, so the tree must let go of it first.
    processor.mainTree.removeListener (&counter);
}
