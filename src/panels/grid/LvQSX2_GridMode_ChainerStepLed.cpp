/*
 * Shows the play position by recolouring numbered label cells. Changes of the position Value
 * arrive in valueChanged, which compares them with litStep and touches just the old and new cells.
 * Column rectangles must be set before the row is resized, since resized derives the cell
 * positions from them.
 */
#include "panels/grid/LvQSX2_GridMode_ChainerStepLed.h"

#include "lookandfeel/LvStyleProperties.h"

#include <cmath>

LvQSX2_GridMode_ChainerStepLed::LvQSX2_GridMode_ChainerStepLed()
    : backgroundColour (palette->getColour (2))
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& cell = cells[(size_t) i];
        addAndMakeVisible (cell);
        cell.setText (juce::String (i + 1), juce::dontSendNotification);
        cell.setLookAndFeel (&look.getObject());
        cell.setJustificationType (juce::Justification::centred);
        cell.setColour (juce::Label::backgroundColourId, backgroundColour);
        // Cells 1, 5, 9 and so on get the brighter number, marking groups of four.
        cell.setColour (juce::Label::textColourId, juce::Colour (i % 4 == 0 ? 0xff9a9a9a : 0xff505050));
        cell.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (backgroundColour));
        cell.getProperties().set (LvStyleProp::fontsize, 1.23);
        cell.getProperties().set (LvStyleProp::fontface, "Medium");
        cell.setInterceptsMouseClicks (false, false);
    }

    position.addListener (this);
}

LvQSX2_GridMode_ChainerStepLed::~LvQSX2_GridMode_ChainerStepLed()
{
    position.removeListener (this);

    for (auto& cell : cells)
        cell.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_ChainerStepLed::valueChanged (juce::Value&)
{
    const auto step = position.toString().getIntValue();

    if (! isEnabled())
    {
        if (litStep != -1)
        {
            litStep = -1;

            // Clears the whole row once; litStep is then -1, so further changes while disabled
            // skip the loop.
            for (auto& cell : cells)
                cell.setColour (juce::Label::backgroundColourId, backgroundColour);
        }

        return;
    }

    if (step == litStep)
        return;

    // With litStep at -1 this resets cell 0, which is harmless when the row is dark and right when
    // a negative position had lit it.
    if (litStep < numSteps)
        cells[(size_t) juce::jmax (litStep, 0)].setColour (juce::Label::backgroundColourId, backgroundColour);

    litStep = step;

    if (step < numSteps)
        cells[(size_t) juce::jmax (step, 0)].setColour (juce::Label::backgroundColourId, highlightColour);
}

void LvQSX2_GridMode_ChainerStepLed::updateTrackColours()
{
    // A cell already lit keeps its old colour until the position moves.
    highlightColour = getTrackColour (chainer);
}

void LvQSX2_GridMode_ChainerStepLed::resized()
{
    const auto first = columnRectangles.isEmpty() ? juce::Rectangle<float>() : columnRectangles.getReference (0);
    const auto nearest = [] (float v) { return (int) std::nearbyint (v); };
    const auto cellW = first.getWidth();
    const auto h = (float) getHeight();
    auto x = first.getX();

    for (auto& cell : cells)
    {
        cell.setBounds (nearest (x) + 1, nearest (first.getY()) + 1,
                        juce::jmax (nearest (cellW) - 2, 0), juce::jmax (nearest (h) - 2, 0));
        // Adds the unrounded width so that rounding errors do not build up: width 10.4 puts the
        // columns at 0, 10 and 21.
        x += cellW;
    }
}
