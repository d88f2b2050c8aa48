/*
 * Draws a bar and a play marker from rectangles handed in by the step grid and a step number held
 * in a shared Value. setTrackAndBlock has to come before connectPosition, which uses the stored
 * indices to pick the Value to follow. From then on each change of that Value ends in
 * refreshMarker, which rebuilds the marker's path from scratch. A resize or a move in the
 * component tree takes the same route.
 */
#include "panels/grid/LvQSX2_GridMode_BlockLed.h"

#include "model/Qsx2GridModeData.h"

namespace
{
    /** Each channel c becomes int(255 - (255 - c) * factor); the alpha is set. */
    juce::Colour ledBrightened (juce::Colour colour, float factor, juce::uint8 alpha)
    {
        // The distance to white shrinks by the factor. With 0.6666667 a channel of 100 becomes 255
        // - 155 * 0.6666667, truncated to 151, while 255 stays as it is.
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), alpha);
    }

    juce::Array<juce::Rectangle<float>> scaledVertically (const juce::Array<juce::Rectangle<float>>& rectangles)
    {
        juce::Array<juce::Rectangle<float>> scaled;

        for (const auto& r : rectangles)
            scaled.add ({ r.getX(), r.getY() * 0.8f, r.getWidth(), r.getHeight() * 0.8f });

        return scaled;
    }
}

LvQSX2_GridMode_BlockLed::LvQSX2_GridMode_BlockLed (Qsx2GridModeData& data)
    : baseColour (palette->getColour (1)),
      gridData (data)
{
    addAndMakeVisible (bar);
    bar.toBack();
    addAndMakeVisible (marker);
    bar.setInterceptsMouseClicks (false, false);
    marker.setInterceptsMouseClicks (false, false);
    setInterceptsMouseClicks (false, false);
}

LvQSX2_GridMode_BlockLed::~LvQSX2_GridMode_BlockLed()
{
    position.removeListener (this);
}

void LvQSX2_GridMode_BlockLed::setTrackAndBlock (int newTrack, int newBlock)
{
    track = juce::jlimit (0, numSteps - 1, newTrack);
    block = juce::jlimit (0, numSteps - 1, newBlock);
    markerColour = ledBrightened (palette->getTrackColour (track), 0.7692308f, 0x80);
    marker.setFill (markerColour);
}

void LvQSX2_GridMode_BlockLed::connectPosition()
{
    // Value::referTo calls the listeners at once when the source changes. With this one taken off
    // first, connecting does not redraw the marker by itself.
    position.removeListener (this);
    position.referTo (gridData.tracks[(size_t) track].blockPlayStep[(size_t) block]);
    position.addListener (this);
}

void LvQSX2_GridMode_BlockLed::updateTrackColour (juce::Colour trackColour)
{
    markerColour = ledBrightened (trackColour, 0.6666667f, 0x99);
    marker.setFill (markerColour);
}

void LvQSX2_GridMode_BlockLed::setCellRectangles (const juce::Array<juce::Rectangle<float>>& cells,
                                                  const std::array<juce::Array<juce::Rectangle<float>>, numSteps>& layouts)
{
    // The cells are kept unscaled for the bar, which uses only their horizontal extent, while the
    // marker works from copies with y and height cut to 80 %.
    cellRectangles = cells;
    markerRectangles = scaledVertically (cells);

    for (size_t g = 0; g < layouts.size(); ++g)
        layoutsByCount[g] = scaledVertically (layouts[g]);

    rebuildBar();
}

void LvQSX2_GridMode_BlockLed::rebuildBar()
{
    // A resize can come before the grid has delivered its cells. The bar is then built later, from
    // setCellRectangles.
    if (cellRectangles.isEmpty())
        return;

    const auto& first = cellRectangles.getReference (0);
    const auto& last = cellRectangles.getReference (cellRectangles.size() - 1);

    juce::Path path;
    path.addRectangle (first.getX(), 0.0f, last.getRight() - 2.0f, bandHeight);
    bar.setPath (path);
    bar.setFill (juce::Colour (0xff101010));
}

void LvQSX2_GridMode_BlockLed::resized()
{
    // The band height has to be stored first, because both the bar and the outline marker take
    // their height from it.
    bandHeight = (float) juce::jmax (0, getHeight() - 2);
    rebuildBar();

    // A new layout clears the marker until the engine moves on to another step.
    position = -1;
    // A Value tells its listeners asynchronously, so the marker is cleared here directly without
    // waiting for valueChanged.
    refreshMarker();
}

void LvQSX2_GridMode_BlockLed::parentHierarchyChanged()
{
    if (! cellRectangles.isEmpty())
        refreshMarker();
}

void LvQSX2_GridMode_BlockLed::valueChanged (juce::Value&)
{
    refreshMarker();
}

void LvQSX2_GridMode_BlockLed::refreshMarker()
{
    const auto& value = position.getValue();

    // An empty value is a block that never played.
    const auto step = value.isVoid() ? -1 : value.toString().getIntValue();
    juce::Path path;

    if (isEnabled() && step >= 0)
    {
        const auto& record = gridData.tracks[(size_t) track];

        if (record.playingShownSnap)
        {
            // A step past the last cell is drawn on the last one: with four rectangles, step 6
            // uses index 3.
            if (const auto n = markerRectangles.size(); n > 0)
                path.addRectangle (markerRectangles.getReference (juce::jmin (step, n - 1)));
        }
        else
        {
            // The size counts from 0 and serves both as the layout's index and as the highest
            // step, so it must lie in 0 to 7. With size 3, a step of 5 is drawn at index 3.
            const int size = record.playingBlockSize;
            const auto& layout = layoutsByCount[(size_t) size];
            const auto index = juce::jmin (step, size);

            if (juce::isPositiveAndBelow (index, layout.size()))
            {
                const auto& r = layout.getReference (index);
                juce::Path outline;
                outline.addRectangle (r.getX(), r.getY(), r.getWidth(), bandHeight);
                juce::PathStrokeType (0.5f).createStrokedPath (path, outline);
            }
        }
    }

    // When no branch added a shape the path is empty, and setting it is what hides the marker.
    marker.setPath (path);
}
