#pragma once

#include "support/EditorFixture.h"

#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

/** An open editor at its base size with its grid view, for the grid panel
    tests: the rows, the tree's step properties and synthesised mouse events
    sent to a panel's callbacks. */
class GridFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();

        // The view focuses the "trksel" track once, 100 ms after it is built.
        ASSERT_TRUE (MessagePump::until ([this] { return grid().getFocusedTrack() >= 0; }));
    }

    LvQSX2_GridMode_MainPanel& grid()                  { return mainPanel().getGridPanel(); }
    LvQSX2_GridMode_TrackPanel& row (int track)        { return grid().getTrackPanel (track); }
    LvQSX2_GridMode_Track_GridSection& section (int track) { return row (track).getGridSection(); }
    LvQSX2_GridMode_BlockPanel& blockPanel (int track, int block) { return section (track).getBlockPanel (block); }
    LvQSX2_GridMode_Block_GridPanel& steps (int track, int block)  { return blockPanel (track, block).getStepGrid(); }

    /** Node "tk<t>te"/"sp<s>te" of the live tree (0-based indices). */
    juce::ValueTree snapshotNode (int track, int snapshot)
    {
        const auto& names = StateTreeNames::get();
        return processor->mainTree.getChildWithName (names.trackNode[(size_t) track])
                                  .getChildWithName (names.snapshotNode[(size_t) snapshot]);
    }

    /** The step on flag "tk<t>_bk<b>_oo<i>" as the tree holds it; -1 when missing. */
    int storedStep (int track, int snapshot, int block, int step)
    {
        const auto id = "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_oo" + juce::String (step + 1);
        const auto node = snapshotNode (track, snapshot);
        return node.hasProperty (id) ? (int) node.getProperty (id) : -1;
    }

    bool modelStep (int track, int snapshot, int block, int step)
    {
        return processor->gridData.tracks[(size_t) track].snapshots[(size_t) snapshot].blocks[(size_t) block].stepOn[(size_t) step];
    }

    /** The cells' states, "1" on and "0" off, all 8. */
    static juce::String cellStates (LvQSX2_GridMode_Block_GridPanel& grid)
    {
        juce::String states;

        for (int i = 0; i < 8; ++i)
            states << (grid.getCell (i).getToggleState() ? "1" : "0");

        return states;
    }

    static void setCells (LvQSX2_GridMode_Block_GridPanel& grid, const juce::String& states)
    {
        for (int i = 0; i < 8; ++i)
            grid.getCell (i).setToggleState (states[i] == '1', juce::dontSendNotification);
    }

    void setParameter (const juce::String& id, float plainValue)
    {
        auto* p = processor->valueTreeState.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    static juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> at, juce::Time when = juce::Time::getCurrentTime())
    {
        const auto position = at.toFloat();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &target, &target, when, position, when, 1, false);
    }

    /** The centre of cell `index` in the step grid's coordinates. */
    static juce::Point<int> cellCentre (LvQSX2_GridMode_Block_GridPanel& grid, int index)
    {
        return grid.getCell (index).getBounds().getCentre();
    }

    /** A press at `from`, drags over `path`, then the release. */
    static void paint (LvQSX2_GridMode_Block_GridPanel& grid, juce::Point<int> from, std::initializer_list<juce::Point<int>> path)
    {
        grid.mouseDown (mouseAt (grid, from));

        for (const auto& p : path)
            grid.mouseDrag (mouseAt (grid, p));

        grid.mouseUp (mouseAt (grid, from));
    }
};
