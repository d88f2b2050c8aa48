#include "plugin/StateTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace StateTestSupport;

namespace
{
/** Notes whether any change notification of the trees the editor listens to
    arrived on a thread other than the message thread. */
struct ThreadWatch : public juce::ValueTree::Listener
{
    explicit ThreadWatch (Lvqsx2AudioProcessor& processor)
        : trees { processor.mainTree, processor.scaleTree, processor.presetInfo }
    {
        for (auto& tree : trees)
            tree.addListener (this);
    }

    ~ThreadWatch() override
    {
        for (auto& tree : trees)
            tree.removeListener (this);
    }

    void note()
    {
        ++notifications;

        if (! juce::MessageManager::existsAndIsCurrentThread())
            offMessageThread = true;
    }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { note(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { note(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { note(); }

    std::array<juce::ValueTree, 3> trees;
    std::atomic<int> notifications { 0 };
    std::atomic<bool> offMessageThread { false };
};

bool isWholeState (const juce::MemoryBlock& chunk)
{
    const auto xml = xmlOf (chunk);
    return xml != nullptr && xml->hasTagName ("LVQSX2") && xml->getNumAttributes() == 7 + LvParamBase::numParams
           && xml->getNumChildElements() == 2 && xml->getChildByName ("maintree") != nullptr
           && xml->getChildByName ("maintree")->getNumChildElements() == 10;
}

juce::MemoryBlock nonDefaultChunk (int seed, const juce::String& presetName)
{
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, seed);
    source.setPresetName (presetName);
    return chunkOf (source);
}

void waitForPendingLoads (Lvqsx2AudioProcessor& processor)
{
    MessagePump::until ([&] { return ! processor.isStateLoadPending(); });
}
} // namespace

TEST (HostStateThreads, ALoadOffTheMessageThreadShowsAtOnceAndReachesTheTreesLater)
{
    const auto stored = nonDefaultChunk (21, "From the host");

    Lvqsx2AudioProcessor processor;
    juce::Array<int> commands;
    processor.onEditorCommand = [&commands] (int command) { commands.add (command); };
    ThreadWatch watch (processor);
    const auto treeBefore = processor.mainTree.createCopy();

    juce::MemoryBlock seenOnHostThread;

    std::thread host ([&]
    {
        load (processor, stored);
        seenOnHostThread = chunkOf (processor);
    });
    host.join();

    // The models and parameters follow at once, and the state reads back as loaded...
    EXPECT_EQ (seenOnHostThread, stored);
    EXPECT_EQ (processor.getParamValue (1), xmlOf (stored)->getStringAttribute ("swing").getFloatValue());

    // ...while the trees the editor listens to have not been touched yet.
    EXPECT_TRUE (processor.isStateLoadPending());
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (treeBefore));
    EXPECT_EQ (processor.presetNameValue.toString(), "Preset");
    EXPECT_EQ (chunkOf (processor), stored) << "a get on the message thread sees the load too";

    // The load window ends on its timer, later on a loaded machine.
    waitForPendingLoads (processor);
    MessagePump::until ([&] { return ! processor.stateLoading.load(); });
    pumpMessages (50);

    EXPECT_FALSE (processor.isStateLoadPending());
    EXPECT_EQ (processor.presetNameValue.toString(), "From the host");
    EXPECT_FALSE (processor.stateLoading.load());
    EXPECT_EQ (chunkOf (processor), stored);
    EXPECT_TRUE (holdsTheLiveTrees (processor, stored)) << "the live trees hold the loaded state";
    EXPECT_GT (watch.notifications.load(), 0);
    EXPECT_FALSE (watch.offMessageThread.load());

    commands.sort();
    EXPECT_EQ (commands, juce::Array<int> ({ 1000, 5000, 6000 }));
}

TEST (HostStateThreads, LoadsWaitingForTheMessageThreadApplyInOrder)
{
    // The first load brings a "maintree", the second none: the trees end as
    // the first left them, the preset name as the second.
    const auto withTrees = nonDefaultChunk (22, "First");
    auto withoutTrees = [&]
    {
        auto xml = xmlOf (nonDefaultChunk (23, "Second"));
        xml->removeChildElement (xml->getChildByName ("maintree"), true);
        return chunkOf (*xml);
    }();

    Lvqsx2AudioProcessor processor;
    std::thread host ([&]
    {
        load (processor, withTrees);
        load (processor, withoutTrees);
    });
    host.join();

    const auto shown = chunkOf (processor);
    waitForPendingLoads (processor);

    EXPECT_EQ (chunkOf (processor), shown);
    EXPECT_EQ (processor.presetNameValue.toString(), "Second");
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (juce::ValueTree::fromXml (*xmlOf (withTrees)->getChildByName ("maintree"))));
}

TEST (HostStateThreads, SavesAndLoadsOnAHostThreadWhileTheEditorEditsAndAudioRuns)
{
    const juce::MemoryBlock stored[] { nonDefaultChunk (31, "One"), nonDefaultChunk (32, "Two") };
    const auto& names = StateTreeNames::get();

    Lvqsx2AudioProcessor processor;
    processor.setNonRealtime (true);
    processor.prepareToPlay (48000.0, 256);
    ThreadWatch watch (processor);

    std::atomic<bool> stop { false };
    std::atomic<int> badChunks { 0 };
    std::atomic<int> rounds { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop)
        {
            midi.clear();
            processor.processBlock (buffer, midi);
        }
    });

    std::thread host ([&]
    {
        for (int i = 0; i < 12; ++i)
        {
            load (processor, stored[i % 2]);

            if (! isWholeState (chunkOf (processor)))
                ++badChunks;

            ++rounds;
        }
    });

    // The editor's side: single edits of both trees, and a bulk edit under
    // the lock, while the host thread saves and loads.
    juce::Random random (5);

    while (rounds < 12)
    {
        const auto t = random.nextInt (8);
        auto snapshot = processor.mainTree.getChild (t).getChild (random.nextInt (8));
        snapshot.setProperty (names.gridProperty[(size_t) t][(size_t) random.nextInt (StateTreeNames::numGridSnapshotProperties)],
                              random.nextInt (100), nullptr);
        processor.scaleTree.setProperty (names.whiteKey[(size_t) random.nextInt (7)], random.nextInt (2), nullptr);

        if (random.nextInt (10) == 0)
        {
            const juce::ScopedLock sl (processor.stateLock);
            processor.mainTree.setProperty (names.stepSliderRandomRange, random.nextDouble(), nullptr);
            processor.mainTree.getChild (0).addChild (juce::ValueTree ("extra"), -1, nullptr);
            processor.mainTree.getChild (0).removeChild (processor.mainTree.getChild (0).getNumChildren() - 1, nullptr);
        }

        pumpMessages (1);
    }

    host.join();
    waitForPendingLoads (processor);
    stop = true;
    audio.join();

    EXPECT_EQ (badChunks.load(), 0);
    EXPECT_FALSE (watch.offMessageThread.load());

    // Whatever happened in between, the copy the writer reads matches the live trees.
    const auto last = chunkOf (processor);
    EXPECT_TRUE (isWholeState (last));
    EXPECT_TRUE (holdsTheLiveTrees (processor, last));
}

TEST (HostStateThreads, ALoadOnAHostThreadKeepsItsWindowWhenTheLastOneEnds)
{
    Lvqsx2AudioProcessor processor;
    load (processor, chunkOf (processor));
    ASSERT_TRUE (processor.stateLoading.load());

    // A host thread in the middle of a load holds the lock while the earlier
    // load's 300 ms run out.
    juce::WaitableEvent holding, release;

    std::thread host ([&]
    {
        const juce::ScopedLock sl (processor.stateLock);
        holding.signal();
        release.wait();
    });

    holding.wait();

    // The window's end comes round 300 ms after the load, finds the lock held
    // and tries again every 50 ms.
    using Timers = Lvqsx2AudioProcessor::TimerIds;
    EXPECT_TRUE (MessagePump::until ([&] { return static_cast<juce::MultiTimer&> (processor).getTimerInterval (Timers::stateLoadEndTimer) == 50; }));
    pumpMessages (100);
    EXPECT_TRUE (processor.stateLoading.load()) << "the window stays open while a load runs";

    release.signal();
    host.join();
    EXPECT_TRUE (MessagePump::until ([&] { return ! processor.stateLoading.load(); }));
    EXPECT_FALSE (processor.stateLoading.load());
}
