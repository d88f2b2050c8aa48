#include "editor/widgets/MappableButton.h"

MappableButton::MappableButton()
    : LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

MappableButton::~MappableButton() = default;

void MappableButton::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
    {
        juce::TextButton::mouseDown (e);
        return;
    }

    showMidiLearnMenu();
    setState (juce::Button::buttonNormal);
}

void MappableButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        setState (juce::Button::buttonNormal);
    else
        juce::TextButton::mouseUp (e);
}

void MappableButton::mouseDrag (const juce::MouseEvent& e)
{
    // Dragging with the right button held would press the button, and the
    // release would then click it.
    if (! e.mods.isRightButtonDown())
        juce::TextButton::mouseDrag (e);
}
