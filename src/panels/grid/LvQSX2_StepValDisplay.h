#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "panels/grid/EditableLabel.h"

#include <array>

/** One row of step values under a block's bars, one cell per step: it shows
    one page's values whatever page the bars show, and takes typed values. */
class LvQSX2_StepValDisplay : public juce::Component
{
public:
    LvQSX2_StepValDisplay();
    ~LvQSX2_StepValDisplay() override;

    static constexpr int numCells = 8;

    /** Names the cells for the page's stem ("velo", "gate", "ptch", "prob", "shft", "roll"). */
    void setupForPage (const juce::String& stem);

    /** 1..8 cells in use (clamped); the row lays out again. */
    void setStepCount (int count);
    int getStepCount() const noexcept   { return stepCount; }

    EditableLabel& getCell (int index) noexcept   { return cells[(size_t) index]; }

    void resized() override;

private:
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_Label> cellLook;
    int stepCount = 4;
    juce::Colour darkColour;
    juce::DrawableRectangle background;
    juce::Rectangle<float> backgroundArea;
    std::array<EditableLabel, numCells> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_StepValDisplay)
};
