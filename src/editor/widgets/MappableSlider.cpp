#include "editor/widgets/MappableSlider.h"

MappableSlider::MappableSlider()
    : LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

MappableSlider::MappableSlider (const juce::String& name)
    : juce::Slider (name),
      LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

MappableSlider::MappableSlider (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition),
      LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

MappableSlider::~MappableSlider() = default;

void MappableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
    {
        juce::Slider::mouseDown (e);
        return;
    }

    showMidiLearnMenu();

    // Ends whatever drag a press had begun.
    juce::Slider::mouseUp (e);
}

void MappableSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseUp (e);
}

void MappableSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The slider keeps its drag mode from the last left press: a drag with the
    // right button would move the value.
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseDrag (e);
}
