/*
 * Leads tests from a track, block and page down to a row of bars, and lets them compare what a
 * mouse event did with the value kept in the snapshot node. Step values are written to and read
 * from that node directly, so both directions between the view and the state can be tested apart.
 * Typed entry goes through the desktop: a press on a cell opens a call-out box, the entry window
 * is looked up among the box's children, and the box has to be gone before the next step.
 */
#pragma once

#include "panels/grid/GridFixture.h"

#include "panels/grid/EditableLabel.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

/** The grid view's step-slider panels at their editor size of 864 × 207,
    with the step properties of "maintree" and mouse events at the bars. */
class StepSliderFixture : public GridFixture
{
protected:
    LvQSX2_GridMode_Upper_StepSliderPanel& panel (int track)
    {
        auto& p = grid().getUpperPanel().getStepSliderPanel (track);

        /* Resizes only when the size differs, so a panel already laid out at this size also keeps
           its position in its parent. */
        if (p.getWidth() != 864 || p.getHeight() != 207)
            p.setBounds (0, 0, 864, 207);

        return p;
    }

    LvQSX2_GridMode_Upper_StepSliderUnit& unit (int track, int block)   { return panel (track).getUnit (block); }
    Mslider& bars (int track, int block, int page)                      { return unit (track, block).getPageRow (page); }

    /** "tk<t>_bk<b>_<code><i>" of a snapshot node; NaN when missing. */
    double stored (int track, int snapshot, int block, const juce::String& code, int step)
    {
        const auto node = snapshotNode (track, snapshot);
        const auto id = GridStepPages::propertyName (track, block, code, step);
        /* NaN equals nothing, so a comparison with a missing property fails instead of passing as
           0. */
        return node.hasProperty (id) ? (double) node.getProperty (id) : std::nan ("");
    }

    void store (int track, int snapshot, int block, const juce::String& code, int step, double value)
    {
        /* The null undo manager keeps this write out of the undo history. */
        snapshotNode (track, snapshot).setProperty (GridStepPages::propertyName (track, block, code, step), value, nullptr);
    }

    static juce::Point<int> barPoint (Mslider& row, int bar, float heightFraction)
    {
        const auto b = row.getBar (bar).getBounds();
        /* Fraction 0 is the bar's top edge. A bar at y 10 with height 100 and fraction 0.25 gives
           y 35; the offset is cut to whole pixels. */
        return { b.getCentreX(), b.getY() + (int) ((float) b.getHeight() * heightFraction) };
    }

    /** The entry window of the open call-out box on the desktop, or nullptr. */
    static LabelValInputWndw* openEntry()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* b = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                for (auto* child : b->getChildren())
                    if (auto* w = dynamic_cast<LabelValInputWndw*> (child))
                        return w;

        return nullptr;
    }

    static int openBoxes()
    {
        auto& desktop = juce::Desktop::getInstance();
        int n = 0;

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr)
                ++n;

        return n;
    }

    /** Types text into a cell's entry and presses Return. */
    void enter (EditableLabel& cell, const juce::String& text)
    {
        cell.mouseDown (mouseAt (cell, { 2, 2 }));
        auto* entry = openEntry();
        /* A failed assertion leaves only this method; the calling test runs on. */
        ASSERT_NE (entry, nullptr);
        entry->getEditor().setText (text, false);
        entry->applyEnteredValue();
        /* The wait counts call-out boxes of any kind, and it keeps the next call from finding the
           old entry window. */
        ASSERT_TRUE (MessagePump::until ([] { return openBoxes() == 0; }));
    }
};
