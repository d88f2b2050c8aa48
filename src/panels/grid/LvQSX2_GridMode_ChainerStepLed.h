#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"

#include <array>

/** The numbered row over a chainer grid that lights the chainer step now
    playing, cell i over grid column i.

    The position is the chainer record's play-position Value, which the
    processor's display poll fills from the engine on the message thread, so
    the row has no timer: each change recolours the old and the new cell, and
    a repeated position repaints nothing. A disabled row (a hidden unit) goes
    dark at the next change. A negative position lights cell 1; one above
    127, which the engine never sends, lights nothing.
*/
class LvQSX2_GridMode_ChainerStepLed : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_ChainerStepLed();
    ~LvQSX2_GridMode_ChainerStepLed() override;

    static constexpr int numSteps = 128;

    void setChainer (int chainerIndex) noexcept          { chainer = juce::jlimit (0, 7, chainerIndex); }

    /** The grid's column rectangles, in the grid's own pixels, which the cells follow. */
    void setColumnRectangles (const juce::Array<juce::Rectangle<float>>& columns)   { columnRectangles = columns; }

    /** Refer this to the chainer's play-position Value. */
    juce::Value& getPosition() noexcept                  { return position; }

    int getLitStep() const noexcept                      { return litStep; }
    juce::Colour getHighlightColour() const noexcept     { return highlightColour; }
    juce::Label& getCell (int index)                     { return cells[(size_t) index]; }

    void valueChanged (juce::Value&) override;
    void resized() override;
    void updateTrackColours() override;

private:
    juce::SharedResourcePointer<LvCLAF_StepLedLabel> look;
    int chainer = 0;
    int litStep = -1;
    juce::Value position;
    juce::Colour backgroundColour;
    juce::Colour highlightColour { 0xffffffff };
    juce::Array<juce::Rectangle<float>> columnRectangles;
    std::array<juce::Label, numSteps> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerStepLed)
};
