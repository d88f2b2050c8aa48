/*
 * Wraps one selector row: construction moves the setup into it, binding is forwarded to it, and
 * both layout entry points end in the same single-line placement.
 */
#include "panels/euclid/ButtonSelector.h"

ButtonSelector::ButtonSelector (LvSelectorRow::Setup setup, float factor)
    : row (*this, std::move (setup)),
      cellFactor (factor)
{
}

ButtonSelector::~ButtonSelector() = default;

void ButtonSelector::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void ButtonSelector::resized()
{
    layoutChildren();
}

void ButtonSelector::layoutChildren()
{
    row.layOutInLine (getLocalBounds(), false, cellFactor);
}
