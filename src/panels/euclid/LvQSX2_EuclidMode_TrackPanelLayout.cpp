#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

/* The unit's layout and the rules that show, hide and enable its controls.
   Until the row and column layouts are in, the controls are stacked in one
   column and every control stays as built. */

void LvQSX2_EuclidMode_TrackPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void LvQSX2_EuclidMode_TrackPanel::resized()
{
    juce::Array<juce::Component*> stack;

    for (auto* child : getChildren())
        if (child != &frameComposite && child->isVisible())
            stack.add (child);

    if (stack.isEmpty())
        return;

    const auto cell = juce::jmax (0, getHeight() / stack.size());
    auto y = 0;

    for (auto* child : stack)
    {
        child->setBounds (0, y, getWidth(), cell);
        y += cell;
    }
}

void LvQSX2_EuclidMode_TrackPanel::handleCommandMessage (int) {}

void LvQSX2_EuclidMode_TrackPanel::updatePitchAreaVisibility() {}
void LvQSX2_EuclidMode_TrackPanel::updateControlVisibility() {}
void LvQSX2_EuclidMode_TrackPanel::updateStepModeVisibility() {}
void LvQSX2_EuclidMode_TrackPanel::updateSpeedAreaVisibility() {}
void LvQSX2_EuclidMode_TrackPanel::updatePowerState() {}
