#pragma once

#include "panels/grid/GridFixture.h"

#include "model/Qsx2GridModeChainerData.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"

/** The grid view's chainer units at their editor size of 380 × 168, with
    the chainer records, the chainer nodes of "maintree" and mouse events at
    the chainer grid's cells. */
class ChainerFixture : public GridFixture
{
protected:
    LvQSX2_GridMode_ChainerPanel& chainerPanel()            { return grid().getUpperPanel().getChainerPanel(); }

    LvQSX2_GridMode_ChainerUnit& unit (int chainer)
    {
        auto& u = chainerPanel().getChainer (chainer);

        if (u.getWidth() != 380)
            u.setBounds (0, 0, 380, 168);

        return u;
    }

    /** The unit once the panel shows it (and so enables it), selected as a click on its selector button would. */
    LvQSX2_GridMode_ChainerUnit& shownUnit (int chainer)
    {
        chainerPanel().selectChainer (chainer);
        EXPECT_TRUE (MessagePump::until ([&] { return chainerPanel().getShownChainer() == chainer; }));
        return unit (chainer);
    }

    LvQSX2_GridMode_ChainerGrid& chainerGrid (int chainer)   { return unit (chainer).getGridPanel().getGrid(); }

    ChainerRecord& record (int chainer)                       { return processor->chainerData.chainers[(size_t) chainer]; }

    /** "cte"/"tk<k>te"/"sp<s>te" of the live tree (0-based indices). */
    juce::ValueTree chainerNode (int chainer, int snapshot)
    {
        const auto& names = StateTreeNames::get();
        return processor->mainTree.getChildWithName (names.chainerNode)
                                  .getChildWithName (names.trackNode[(size_t) chainer])
                                  .getChildWithName (names.snapshotNode[(size_t) snapshot]);
    }

    /** "c<k>_sbk<i>" or "c<k>_ssp<i>" of a node; -1 when missing. */
    int stored (int chainer, int snapshot, const char* code, int step)
    {
        const auto id = "c" + juce::String (chainer + 1) + "_" + code + juce::String (step + 1);
        const auto node = chainerNode (chainer, snapshot);
        return node.hasProperty (id) ? (int) node.getProperty (id) : -1;
    }

    /** The centre of cell (column, row) in the grid's pixels. */
    static juce::Point<int> cellCentre (LvQSX2_GridMode_ChainerGrid& g, int column, int row)
    {
        return g.getCellRectangles()[column * LvQSX2_GridMode_ChainerGrid::numRows + row].getCentre().toInt();
    }

    float parameter (const juce::String& id)
    {
        auto* p = processor->valueTreeState.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    /** Makes snapshot 0..7 current for chainer 0..7, as a host would. */
    void selectSnapshot (int chainer, int snapshot)
    {
        setParameter ("chner" + juce::String (chainer + 1) + "_snap", (float) snapshot);
    }
};
