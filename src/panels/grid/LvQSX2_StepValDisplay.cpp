/*
 * Styles and places a row of up to eight editable value cells over one background strip. The
 * constructor builds all eight cells, and a change of step count only shows, enables and places
 * the first ones, so hidden cells keep their text. The values live in the cells themselves, which
 * setupForPage ties to a page by stem and index.
 */
#include "panels/grid/LvQSX2_StepValDisplay.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/ChainerColours.h"

LvQSX2_StepValDisplay::LvQSX2_StepValDisplay()
    : darkColour (palette->getColour (2))
{
    const auto cellColour = ChainerColours::brightened (darkColour, 0.952381f);

    addAndMakeVisible (background);
    background.toBack();
    background.setInterceptsMouseClicks (false, false);
    background.setFill (cellColour);

    for (int i = 0; i < numCells; ++i)
    {
        auto& cell = cells[(size_t) i];
        addAndMakeVisible (cell);
        cell.setText ("100", juce::dontSendNotification);
        cell.setLookAndFeel (&cellLook.getObject());
        cell.setJustificationType (juce::Justification::centred);
        cell.setColour (juce::Label::backgroundColourId, cellColour);
        cell.setColour (juce::Label::textColourId, juce::Colour (0xffb5b5b5));
        cell.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (cellColour));
        cell.getProperties().set (LvStyleProp::fontsize, 1.15);
        cell.getProperties().set (LvStyleProp::fontface, "Regular");
        cell.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        cell.setVisible (i < stepCount);
        cell.setEnabled (i < stepCount);
    }
}

LvQSX2_StepValDisplay::~LvQSX2_StepValDisplay()
{
    for (auto& cell : cells)
        cell.setLookAndFeel (nullptr);
}

void LvQSX2_StepValDisplay::setupForPage (const juce::String& stem)
{
    for (int i = 0; i < numCells; ++i)
        cells[(size_t) i].setupForStem (stem, i);
}

void LvQSX2_StepValDisplay::setStepCount (int count)
{
    stepCount = juce::jlimit (1, numCells, count);

    for (int i = 0; i < numCells; ++i)
    {
        cells[(size_t) i].setVisible (i < stepCount);
        cells[(size_t) i].setEnabled (i < stepCount);
    }

    // The row's own size has not changed, so the framework would not lay it out by itself.
    resized();
}

void LvQSX2_StepValDisplay::resized()
{
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2), (float) juce::jmax (0, getHeight() - 2));

    // A new step count also arrives here with the size unchanged, and then the background can stay
    // as it is.
    if (area != backgroundArea)
    {
        backgroundArea = area;
        background.setRectangle (juce::Parallelogram<float> (area));
    }

    const auto n = stepCount;
    // Whole-pixel pitches leave a remainder, which is halved to centre the cells. At width 202
    // with 7 steps the area is 200, the pitch 28 and the remainder 4, so cells are 26 wide and
    // start at x = 4.
    const auto pitch = (int) ((1.0f / (float) n) * area.getWidth());
    const auto cellWidth = pitch < 3 ? 0 : pitch - 2;
    const auto rounded = juce::roundToInt (area.getHeight());
    const auto cellHeight = rounded < 3 ? 0 : rounded - 2;
    const auto firstX = 1 + (int) ((area.getWidth() - (float) (n * pitch)) / 2.0f) + 1;

    for (int j = 0; j < n; ++j)
        cells[(size_t) j].setBounds (firstX + j * pitch, 2, cellWidth, cellHeight);
}
