#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_StepSnapButton.h"
#include "panels/grid/LvQSX2_GridMode_ChainerGrid.h"
#include "panels/grid/LvQSX2_GridMode_ChainerStepLed.h"

#include <array>

/** The scrolling content of a chainer unit: the step LED row, the chainer
    grid with its row captions, and under every grid column a step-snapshot
    button that makes the chainer's tracks play track snapshot "A".."H" at
    that step, or their current one ("-").

    A button's choice is its "ssp" property (0 "-", 1..8 "A".."H"), chosen
    from a menu and written at once into the shown snapshot's node
    ("c<k>_ssp<i>") under the grid's edit rule; nothing is written when the
    panel goes. Randomise and initialise reach the grid only: the step
    snapshots stay. Message thread only.
*/
class LvQSX2_GridMode_ChainerGridPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_ChainerGridPanel();
    ~LvQSX2_GridMode_ChainerGridPanel() override;

    static constexpr int numSteps = LvQSX2_GridMode_ChainerGrid::numSteps;

    /** Chainer 0..7 for the panel, the grid and the LED row; the buttons take its default colour. */
    void setChainer (int chainerIndex);

    void setTreeAndSnapshot (juce::ValueTree mainTree, int snapshot);

    /** The grid's loadSnapshot, then the buttons' choices of that snapshot. */
    void loadSnapshot (int snapshot);
    int getSnapshot() const noexcept                 { return snapshot; }

    /** The grid's visible steps; the buttons beyond are hidden and disabled. */
    void setVisibleSteps (int count);

    void randomiseSteps()                            { grid.randomiseSteps(); }
    void initialiseSteps()                           { grid.initialiseSteps(); }

    /** Writes step 0..127's choice, or all of them, under the grid's edit rule. */
    void writeStepSnapshot (int step);
    void writeAllStepSnapshots();

    /** The menu of step 0..127's button, at the mouse; nothing without an editor above. */
    void showStepSnapshotMenu (int step);

    /** What the menu does with its result: item r >= 1 stores r - 1, 0 nothing. */
    void handleStepSnapshotMenuResult (int step, int result);

    /** The choice step 0..127's button shows, 0..8. */
    int getStepSnapshot (int step) const;

    LvQSX2_GridMode_ChainerGrid& getGrid() noexcept               { return grid; }
    LvQSX2_GridMode_ChainerStepLed& getStepLed() noexcept         { return stepLed; }
    juce::Label& getRowLabels() noexcept                          { return rowLabels; }
    juce::TextButton& getStepSnapButton (int step)                { return stepSnapButtons[(size_t) step]; }

    void resized() override;
    void updateTrackColours() override;

private:
    juce::ValueTree findSnapshotNode() const;
    void loadStepSnapshots();
    void applyButtonColour (juce::Colour colour);

    juce::SharedResourcePointer<LvCLAF_GridVerLabel> rowLabelLook;
    juce::SharedResourcePointer<LvCLAF_StepSnapButton> stepSnapLook;
    int chainer = 0;
    int snapshot = 0;
    juce::Label rowLabels;
    LvQSX2_GridMode_ChainerStepLed stepLed;
    LvQSX2_GridMode_ChainerGrid grid;
    std::array<juce::TextButton, numSteps> stepSnapButtons;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerGridPanel)
};
