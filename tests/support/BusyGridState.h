#pragma once

#include "model/StateTreeNames.h"
#include "plugin/PluginProcessor.h"

/** A grid state with something off the defaults in every part the grid view
    shows, as a host would keep it (written by a processor of its own):

    - track 2 plays snapshot "C", where block 1's step 3 is on with velocity 77 and roll 4;
    - tracks 3 and 5 are linked to track 1 and all three play "B", with a step on in each;
    - chainer 3 plays its "B": blocks 7 and "X" on its first steps, snapshot 4 on its third;
    - "trksel" and "chnersel" are 2 (track 3, chainer 3);
    - tracks 2 and 3 are named "Bass" and "Lead". */
inline juce::MemoryBlock makeBusyGridState()
{
    Lvqsx2AudioProcessor source;
    const auto& names = StateTreeNames::get();
    const auto set = [&source] (const juce::String& id, float plainValue)
    {
        auto* p = source.valueTreeState.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    };

    // A step property lands in the track's current snapshot: select it first.
    const auto node = [&] (int track, int snapshot)
    {
        return source.mainTree.getChildWithName (names.trackNode[(size_t) track])
                              .getChildWithName (names.snapshotNode[(size_t) snapshot]);
    };

    set ("trk2_snap", 2.0f);
    node (1, 2).setProperty ("tk2_bk1_oo3", 1, nullptr);
    node (1, 2).setProperty ("tk2_bk1_v3", 77.0, nullptr);
    node (1, 2).setProperty ("tk2_bk1_r3", 4, nullptr);

    for (const auto* id : { "trk1_snap", "trk3_snap", "trk5_snap" })
        set (id, 1.0f);

    set ("trk3_snaplink", 1.0f);
    set ("trk5_snaplink", 1.0f);
    node (0, 1).setProperty ("tk1_bk2_oo1", 1, nullptr);
    node (2, 1).setProperty ("tk3_bk1_oo2", 1, nullptr);
    node (2, 1).setProperty ("tk3_bk1_v2", 33.0, nullptr);
    node (4, 1).setProperty ("tk5_bk1_oo8", 1, nullptr);

    set ("chner3_snap", 1.0f);
    auto chainer = source.mainTree.getChildWithName (names.chainerNode)
                                  .getChildWithName (names.trackNode[2])
                                  .getChildWithName (names.snapshotNode[1]);
    chainer.setProperty ("c3_sbk1", 6, nullptr);
    chainer.setProperty ("c3_sbk2", 8, nullptr);
    chainer.setProperty ("c3_ssp3", 4, nullptr);

    set ("trksel", 2.0f);
    set ("chnersel", 2.0f);

    source.mainTree.getChildWithName (names.trackNode[1]).setProperty (names.instrumentName, "Bass", nullptr);
    source.mainTree.getChildWithName (names.trackNode[2]).setProperty (names.instrumentName, "Lead", nullptr);

    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}
