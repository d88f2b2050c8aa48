/*
 * Turns presses on a strip of five buttons into calls on the step-slider unit above it. A button's
 * index decides what it does: handleClick passes 0 to 3 on as the step operation, while 4
 * randomises or clears depending on the mouse button. The strip holds no step values and looks the
 * unit up at each click, so it can be built before it has a parent.
 */
#include "panels/grid/StepCtrlButton.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderUnit.h"

namespace
{
    // The order is fixed: the tooltips, the edges and the operation numbers sent to the unit all
    // go by the same index.
    const char* const texts[] { "left", "right", "up", "down", "dice" };

    const char* const tooltips[] {
        "Shifts the step values left",
        "Shifts the step values right",
        "Increments the step values",
        "Decrements the step values",
        "Rndomize/Clear the step values, Left click = Randomize, Right click = Clear",
    };

    constexpr float shade = 0.9090909f;
}

StepCtrlButton::StepCtrlButton()
    : darkColour (palette->getColour (2))
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const int edges[] { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                        Edge::ConnectedOnLeft | Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                        Edge::ConnectedOnLeft };

    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setLookAndFeel (&look.getObject());
        b.getProperties().set (LvStyleProp::fontsize, 0.83);
        b.getProperties().set ("istextdisp", 1);
        b.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (darkColour));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        b.setButtonText (texts[i]);
        b.getProperties().set ("index", i);
        b.setComponentID (juce::String (i + 1));

        // The dice is left out because holding it would go on randomising the page every 100 ms.
        if (i < 4)
            repeats[(size_t) i].attach (b, repeatDelayMs, repeatIntervalMs);

        b.onClick = [this, i] { handleClick (i); };
        b.setConnectedEdges (edges[i]);
        b.setTooltip (tooltips[i]);
    }

    applyColour (palette->getTrackColour (0));
}

StepCtrlButton::~StepCtrlButton()
{
    // The look is shared and only borrowed, so each button lets go of it first.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void StepCtrlButton::handleClick (int index)
{
    auto* unit = findParentComponentOfClass<LvQSX2_GridMode_Upper_StepSliderUnit>();

    if (unit == nullptr)
        return;

    if (index < 4)
        unit->stepOperation (index);
    else
        unit->randomiseOrClearPage (buttons[(size_t) index].wasRightClicked());
}

void StepCtrlButton::updateTrackColours()
{
    applyColour (getTrackColour (track));
}

void StepCtrlButton::applyColour (juce::Colour colour)
{
    const auto shaded = GridColourShades::timesRgb (colour, shade);

    for (auto& b : buttons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, shaded);
        // An alpha of 26 out of 255 leaves about 10 percent of the track colour on an idle face.
        b.setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
        b.setColour (juce::TextButton::textColourOffId, shaded);
    }
}

void StepCtrlButton::resized()
{
    const auto w = getWidth() - 2;
    const auto c = juce::jmax (0, (int) ((float) w * 0.2f));
    // Pixels lost to rounding are halved between the ends. A width of 304 gives w = 302, c = 60
    // and x0 = 2, so the buttons run from 2 to 302. At zero width w is -2 and c becomes 0.
    const auto x0 = 1 + (w - numButtons * c) / 2;

    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i].setBounds (x0 + i * c, 1, c, juce::jmax (0, getHeight() - 3));
}
