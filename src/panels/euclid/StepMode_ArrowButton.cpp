/*
 * Four joined buttons are built in one loop, and their position in the array, 0 to 3 for left,
 * right, up and down, is the direction code passed on with every click. A click or a repeat ends
 * in arrowClicked, which looks up the enclosing unit at that moment and lets it do the shifting.
 * The row itself holds no step data, only its colours and the choice between the two unit types.
 */
#include "panels/euclid/StepMode_ArrowButton.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "panels/euclid/StepColours.h"

StepMode_ArrowButton::StepMode_ArrowButton (int trackIndex, bool pitchUnit)
    : backgroundColour (palette->getColour (2)),
      isPitchUnit (pitchUnit)
{
    // An index outside the eight tracks is pulled to the nearest one, so 9 takes the colour of
    // track 7.
    const auto trackColour = palette->getTrackColour (juce::jlimit (0, 7, trackIndex));
    const char* texts[] { "left", "right", "up", "down" };
    const int edges[] { juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft };

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setLookAndFeel (&buttonLook.getObject());
        button.getProperties().set (LvStyleProp::fontsize, 0.83);
        button.getProperties().set ("istextdisp", 1);
        button.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (backgroundColour));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        button.setButtonText (texts[i]);
        // The property counts from 0 and the component ID from 1: "up" has index 2 and ID "3".
        button.getProperties().set ("index", i);
        button.setComponentID (juce::String (i + 1));
        repeats[(size_t) i].attach (button, repeatDelayMs, i < 2 ? sideRepeatMs : upDownRepeatMs);
        button.setConnectedEdges (edges[i]);
        button.onClick = [this, i] { arrowClicked (i); };
    }

    setTrackColour (trackColour);
}

StepMode_ArrowButton::~StepMode_ArrowButton()
{
    // The buttons do not own the shared look, so they let go of it before this row gives up its
    // hold on it.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void StepMode_ArrowButton::setTrackColour (juce::Colour c)
{
    // Each channel is divided by 1.1 and truncated, so 200 becomes 181.
    const auto dark = StepColours::darkened (c, 0.1);

    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, dark);
        button.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 0x1a));
        button.setColour (juce::TextButton::textColourOffId, dark);
    }
}

void StepMode_ArrowButton::arrowClicked (int index)
{
    if (index < 0 || index >= numButtons)
        return;

    if (isPitchUnit)
    {
        // With no such unit above the row, the click is dropped.
        if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_PitchUnitPanel>())
            unit->shiftSteps (index);
    }
    else if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_ParamUnitPanel>())
    {
        unit->shiftSteps (index);
    }
}

void StepMode_ArrowButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void StepMode_ArrowButton::resized()
{
    // One pixel is kept free on each side, and the pixels that do not divide by four are split
    // between the ends. A width of 105 gives w = 103, b = 25 and x0 = 2, so the buttons start at
    // 2, 27, 52 and 77.
    const auto w = juce::jmax (getWidth() - 2, 0);
    const auto h = juce::jmax (getHeight() - 2, 0);
    const auto b = (int) (0.25f * (float) w);
    const auto x0 = 1 + (w - 4 * b) / 2;

    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i].setBounds (x0 + i * b, 1, b, h - juce::jmin (h, 1));
}
