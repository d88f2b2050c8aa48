#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_GridButton.h"

#include <array>

class LvEditorContext;

/** The 8 step cells of one block of one grid track: the place where a click
    becomes a step of the pattern.

    A press toggles the cell under the pointer and a drag paints the pressed
    cell's new state over the cells the pointer passes, at any height. Each
    change is written at once into the "maintree" node of the snapshot the row
    shows, through the processor's undo manager; writes less than 30 ms apart
    make one undo step, so a painted drag undoes at once.

    The processor applies a step property to the track's current snapshot
    whichever node holds it, so a write is made only while the shown snapshot
    is still the current one (the records' own); otherwise it is dropped and
    the row reloads to show the current snapshot.

    The cells take no clicks themselves; this panel hit-tests them. Message
    thread only.
*/
class LvQSX2_GridMode_Block_GridPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_GridMode_Block_GridPanel (const LvEditorContext& context);
    ~LvQSX2_GridMode_Block_GridPanel() override;

    static constexpr int numSteps = 8;

    void setTrackAndBlock (int track, int block);
    int getTrack() const noexcept      { return track; }
    int getBlock() const noexcept      { return block; }

    /** Stores the root and step code, loads the snapshot's cells and names
        every cell's "treeid" ("tk<t>_bk<b>_<code><i>"). */
    void attachToTree (juce::ValueTree mainTree, const juce::String& stepCode, int snapshot);

    /** Shows snapshot 0..7: each cell whose property exists takes (integer value > 0). */
    void loadStepsFromTree (int snapshot);

    /** Writes one cell's state into the shown snapshot's node (the edit rule above). */
    void writeStepToTree (juce::Button& cell);

    /** Writes all 8 cells, those beyond the step count too. */
    void writeStepsToTree();

    /** Rotates the states of the cells in use by one: left for a direction
        other than 0, right for 0. */
    void shiftSteps (int direction);

    /** Reseeds, then clears all 8 cells or draws each cell in use (on above
        0.55), and writes the steps. */
    void randomiseSteps (bool clear);

    /** 1..8 cells in use (clamped); the panel lays itself out again. */
    void setStepCount (int count);
    int getStepCount() const noexcept  { return stepCount; }

    int getSnapshot() const noexcept   { return snapshot; }

    juce::TextButton& getCell (int index) noexcept   { return cells[(size_t) index]; }

    /** The cell in use at a point, enabled and visible, or nullptr. */
    juce::TextButton* findStepAt (juce::Point<int> point);

    /** The rectangles of the cells in use, and those each count 1..8 would give. */
    const juce::Array<juce::Rectangle<float>>& getCellRectangles() const noexcept   { return cellRectangles; }
    const std::array<juce::Array<juce::Rectangle<float>>, numSteps>& getLayoutsByCount() const noexcept
    {
        return layoutsByCount;
    }

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void updateTrackColours() override;
    void timerCallback (int timerId) override;

private:
    juce::ValueTree findShownSnapshotNode() const;

    /** Whether the records still play the shown snapshot; if not, the row reloads. */
    bool shownSnapshotIsCurrent();

    void setHovered (juce::TextButton* cell);
    void groupUndo();

    const LvEditorContext& context;
    juce::SharedResourcePointer<LvCLAF_GridButton> cellLook;
    juce::TextButton* hovered = nullptr;
    bool paintValue = false;
    int track = 0;
    int block = 0;
    int stepCount = 4;
    int dragRow = 0;
    juce::Array<juce::Rectangle<int>> cellBounds;
    juce::Array<juce::Rectangle<float>> cellRectangles;
    std::array<juce::Array<juce::Rectangle<float>>, numSteps> layoutsByCount;
    std::array<juce::TextButton, numSteps> cells;
    juce::String stepCode;
    juce::ValueTree stateTree;
    int snapshot = 0;
    juce::Colour baseColour;
    juce::Random random;

    // The framework's timer does not always restart its countdown, so the
    // 30 ms of quiet that closes an undo step is counted from here.
    double lastWriteMs = 0.0;

    static constexpr int undoGroupTimer = 1;
    static constexpr int undoGroupMs = 30;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Block_GridPanel)
};
