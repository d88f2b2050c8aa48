/*
 * Checks that a StateTreeMirror keeps a separate copy of a live tree through edits made after
 * follow(), and that content given to hold() replaces that copy until resync(). Each test builds a
 * small tree, edits it, and compares what read() passes to its callback with the tree expected at
 * that point.
 */
#include "plugin/StateTreeMirror.h"

#include <gtest/gtest.h>

namespace
{
juce::ValueTree sampleTree()
{
    juce::ValueTree root ("root");
    root.setProperty ("a", 1, nullptr);

    for (int i = 0; i < 3; ++i)
    {
        juce::ValueTree child ("child" + juce::String (i));
        child.setProperty ("v", i, nullptr);
        child.appendChild (juce::ValueTree ("leaf"), nullptr);
        root.appendChild (child, nullptr);
    }

    return root;
}

bool mirrors (const StateTreeMirror& mirror, const juce::ValueTree& live)
{
    // Starts false so that a read() that never runs its callback counts as a mismatch. ValueTree's
    // != compares node identity, so the copy must have equal content without being the live node
    // itself.
    bool same = false;
    mirror.read ([&] (const juce::ValueTree& copy) { same = copy.isEquivalentTo (live) && copy != live; });
    return same;
}

struct ByType
{
    static int compareElements (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        // The operands are swapped to give descending order, so "child2" goes before "child0".
        return b.getType().toString().compare (a.getType().toString());
    }
};
} // namespace

TEST (StateTreeMirror, FollowsEveryKindOfChange)
{
    auto live = sampleTree();
    StateTreeMirror mirror;
    mirror.follow (live);
    ASSERT_TRUE (mirrors (mirror, live));

    juce::UndoManager undo;
    ByType byType;

    // The changes build on each other, so their order fixes the indexes: after the insertion at 1
    // the children are child0, inserted, child1, child2, and removeChild (2) drops child1.
    const std::function<void()> changes[] = {
        [&] { live.setProperty ("a", "text", nullptr); },
        [&] { live.getChild (1).getChild (0).setProperty ("deep", 2.5, nullptr); },
        [&] { live.getChild (2).removeProperty ("v", nullptr); },
        [&] { live.addChild (juce::ValueTree ("inserted"), 1, nullptr); },
        [&] { live.getChild (0).appendChild (sampleTree(), nullptr); },
        [&] { live.removeChild (2, nullptr); },
        [&] { live.moveChild (0, 2, nullptr); },
        [&] { live.sort (byType, nullptr, true); },
        [&] { live.getChild (1).setProperty ("undone", 1, &undo); undo.undo(); },
        [&] { live.copyPropertiesAndChildrenFrom (sampleTree(), nullptr); },
        [&] { live.getChild (0).removeAllChildren (nullptr); },
    };

    for (size_t i = 0; i < std::size (changes); ++i)
    {
        changes[i]();
        EXPECT_TRUE (mirrors (mirror, live)) << "change " << i;
    }
}

TEST (StateTreeMirror, AHeldContentStandsUntilTheNextResync)
{
    auto live = sampleTree();
    StateTreeMirror mirror;
    mirror.follow (live);

    juce::ValueTree loaded ("root");
    loaded.setProperty ("loaded", true, nullptr);
    mirror.hold (loaded.createCopy());
    EXPECT_TRUE (mirror.isHeld());

    live.setProperty ("a", 99, nullptr);
    live.removeChild (0, nullptr);
    mirror.read ([&] (const juce::ValueTree& copy) { EXPECT_TRUE (copy.isEquivalentTo (loaded)); });

    // Resyncing must pick up both edits made during the hold, not the tree as it stood when the
    // hold began.
    mirror.resync();
    EXPECT_FALSE (mirror.isHeld());
    EXPECT_TRUE (mirrors (mirror, live));
}
