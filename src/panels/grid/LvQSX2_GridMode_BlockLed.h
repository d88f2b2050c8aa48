#pragma once

#include "editor/LvQsx2_ColorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Qsx2GridModeData;

/** The thin band above a block's cells: a dark bar over the cells and a
    marker over the step that plays.

    The position is the track record's Value for the block, which the
    processor's display poll fills from the engine on the message thread, so
    the LED has no timer and redraws once per change, through two prepared
    drawables. While a chainer makes the track play a snapshot that is not
    shown, the marker is an outline placed in the playing block's own layout.
*/
class LvQSX2_GridMode_BlockLed : public juce::Component,
                                 private juce::Value::Listener
{
public:
    explicit LvQSX2_GridMode_BlockLed (Qsx2GridModeData& gridData);
    ~LvQSX2_GridMode_BlockLed() override;

    static constexpr int numSteps = 8;

    /** Stores the indices and takes the marker colour from the default palette. */
    void setTrackAndBlock (int track, int block);

    /** Refers the position to the records' play position of the block and listens to it. */
    void connectPosition();

    /** The step grid's cell rectangles and its layouts for every count, in its own coordinates. */
    void setCellRectangles (const juce::Array<juce::Rectangle<float>>& cells,
                            const std::array<juce::Array<juce::Rectangle<float>>, numSteps>& layouts);

    /** The marker takes the track's colour, brightened and half-transparent. */
    void updateTrackColour (juce::Colour trackColour);

    /** Redraws the marker from the position now held. */
    void refreshMarker();

    juce::Value& getPosition() noexcept                 { return position; }
    juce::Colour getMarkerColour() const noexcept       { return markerColour; }
    const juce::DrawablePath& getMarker() const noexcept { return marker; }
    const juce::DrawablePath& getBar() const noexcept    { return bar; }

    void resized() override;
    void parentHierarchyChanged() override;

private:
    void valueChanged (juce::Value&) override;
    void rebuildBar();

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    int track = 0;
    int block = 0;
    juce::Array<juce::Rectangle<float>> cellRectangles;
    juce::Array<juce::Rectangle<float>> markerRectangles;
    std::array<juce::Array<juce::Rectangle<float>>, numSteps> layoutsByCount;
    float bandHeight = 0.0f;
    juce::DrawablePath marker;
    juce::DrawablePath bar;
    juce::Value position;
    juce::Colour markerColour { 0xff202020 };
    juce::Colour baseColour;
    Qsx2GridModeData& gridData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_BlockLed)
};
