/*
 * Follows changes from where they are made to where they must land: parameters and tree properties
 * into the processor's data models, and engine changes back into parameters. Each test uses fresh
 * processors without an editor. Model values are read straight after the change, while the
 * preset's modified mark and the parameter change that starts in processBlock arrive later, so
 * those tests run the message loop first.
 */
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

TEST (ChangeRouting, EveryParameterHasItsGroup)
{
    Lvqsx2AudioProcessor processor;
    std::array<int, 10> counts {};

    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        const auto group = processor.getPrefixGroup (processor.catalogue.getID (i));
        // Stops the test before a group outside 0 to 9 could index past the counts.
        ASSERT_TRUE (juce::isPositiveAndBelow (group, 10)) << processor.catalogue.getID (i);
        ++counts[(size_t) group];
    }

    // The entries add up to 1001, one for each parameter. Entry 0 is for IDs without a group and
    // must stay 0, so a new parameter needs its group's count raised here.
    const std::array<int, 10> expected { 0, 17, 224, 33, 604, 25, 56, 8, 2, 32 };
    EXPECT_EQ (counts, expected);

    // Names of tree properties, a bare prefix and an empty name must give group 0 and not match a
    // parameter group by accident.
    for (const auto* unrouted : { "key12", "ssrndrng", "lcsamp", "", "tk" })
        EXPECT_EQ (processor.getPrefixGroup (unrouted), 0) << unrouted;
}

TEST (ChangeRouting, GridTrackSettingsGoToTheGlobalModelFirst)
{
    Lvqsx2AudioProcessor processor;

    // Track names count from 1 and the model's array from 0, so trk3 lands in channel[2]. The
    // parameter counts channels from 0 and the model from 1, so 15 becomes 16.
    processor.setParamValue (processor.catalogue.indexOf ("trk3_ch"), 15.0f);
    // The solo state is kept as one track index and not as a flag per track: trk2 gives 1.
    processor.setParamValue (processor.catalogue.indexOf ("trk2_solo"), 1.0f);
    processor.setParamValue (processor.catalogue.indexOf ("humanize"), 0.5f);

    EXPECT_EQ ((int) processor.globalData.channel[2], 16);
    EXPECT_EQ ((int) processor.globalData.soloTrack, 1);
    EXPECT_DOUBLE_EQ ((double) processor.globalData.humanize, 0.5);
}

TEST (ChangeRouting, TreePropertiesFollowTheFallbackChain)
{
    Lvqsx2AudioProcessor processor;

    processor.keyMapTree.setProperty ("key60", 5, nullptr);
    // A fraction is cut off and not rounded: 7.9 arrives as 7.
    processor.keyMapTree.setProperty ("ekey0", 7.9, nullptr);
    EXPECT_EQ ((int) processor.keyMapData.key[60], 5);
    EXPECT_EQ ((int) processor.keyMapData.ekey[0], 7);

    processor.mainTree.setProperty ("lcsamp", 12, nullptr);
    EXPECT_EQ (processor.latencySamples.load(), 12);
    // The new latency comes with a flag, so that a reader can notice the change without comparing
    // values.
    EXPECT_TRUE (processor.latencyChanged.load());

    processor.treeRoutingHeld = true;
    // The tree itself takes the 9; only the step that passes it on to the model is held back,
    // which leaves key[61] at 0.
    processor.keyMapTree.setProperty ("key61", 9, nullptr);
    EXPECT_EQ ((int) processor.keyMapData.key[61], 0) << "nothing is routed while a load replaces the trees";
    processor.treeRoutingHeld = false;
}

TEST (ChangeRouting, AChangeMarksThePresetModifiedAfterItsBurst)
{
    struct Case
    {
        const char* what;
        std::function<void (Lvqsx2AudioProcessor&)> change;
    };

    const Case cases[] = {
        { "a parameter no model receives", [] (auto& p) { p.setParamValue (p.catalogue.indexOf ("trkaccvel3"), 20.0f); } },
        { "a tree property no model owns", [] (auto& p) { p.mainTree.setProperty ("ssrndrng", 0.5, nullptr); } },
    };

    for (const auto& c : cases)
    {
        // A fresh processor for each case, so that the mark left by one change cannot satisfy the
        // next.
        Lvqsx2AudioProcessor processor;
        processor.setPresetName ("Song");
        c.change (processor);

        // The mark waits for the burst to end on a timer. How long exactly is
        // not testable: JUCE's timer thread can fire a just-started timer
        // early by as long as it was itself held up.
        EXPECT_EQ (processor.presetNameValue.toString(), juce::String ("Song")) << c.what;

        // The result of the wait is not checked here: if it runs out, the comparison below fails
        // and prints the name as it stands.
        MessagePump::until ([&] { return processor.presetNameValue.toString().endsWith ("*"); });
        EXPECT_EQ (processor.presetNameValue.toString(), juce::String ("Song*")) << c.what;
    }
}

TEST (ChangeRouting, EngineChangesReachTheHostParameters)
{
    Lvqsx2AudioProcessor processor;
    processor.setNonRealtime (true);
    processor.prepareToPlay (48000.0, 256);

    // A mapped note switches track 2's snapshot; the change comes back as a parameter.
    processor.keyMapTree.setProperty ("key40", 15, nullptr);

    // Reports the same playing position on each call, which is enough for the single block
    // processed here.
    struct PlayingHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setPpqPosition (0.0);
            info.setBpm (120.0);
            return info;
        }
    } playHead;

    processor.setPlayHead (&playHead);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    // Note 40 matches the key40 property set above, and sample 0 puts it inside this block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);
    const auto snap = processor.catalogue.indexOf ("trk2_snap");
    // The block only starts the change; the parameter follows through the message loop.
    MessagePump::until ([&] { return processor.getParamValue (snap) == 4.0f; });
    // The processor keeps a plain pointer to the play head, which was declared later and so is
    // destroyed first. The pointer has to be cleared before that.
    processor.setPlayHead (nullptr);

    EXPECT_EQ (processor.getParamValue (snap), 4.0f);
}
