/*
 * Shows one parameter as a draggable number with two modulation slots beside it. attachParameter
 * binds the number itself and passes the slots to FxModSlots with the same ID. On a resize,
 * layoutChildren computes the rectangles and resized then applies them, so the areas must be
 * computed first.
 */
#include "editor/widgets/LvModulatableNumbBox.h"

LvModulatableNumbBox::LvModulatableNumbBox (const juce::String& n)
    : name (n)
{
    addAndMakeVisible (numberBox);
    numberBox.setLookAndFeel (&numberLook.getObject());
    numberBox.setName (name);
    numberBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    numberBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    numberBox.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    numberBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    numberBox.setColour (0x1001b00, juce::Colour (0x50ffffff));

    for (auto& slot : slots)
        addAndMakeVisible (slot);

    slots[1].setSlotIndex (1);
}

LvModulatableNumbBox::~LvModulatableNumbBox()
{
    attachment.reset();
}

void LvModulatableNumbBox::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Released first because make_unique builds the new attachment before the assignment drops the
    // old one; otherwise the number would briefly be bound twice.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, numberBox);
    numberBox.setParamID (id);

    FxModSlots::attachAll (slots, state, id);
}

void LvModulatableNumbBox::setTrackColour (juce::Colour colour)
{
    trackColour = colour;
    numberBox.setColour (juce::Slider::backgroundColourId, colour);

    FxModSlots::setTrackColourAll (slots, colour);
    repaint();
}

void LvModulatableNumbBox::setOutlineColour (juce::Colour colour)
{
    for (auto& slot : slots)
        slot.setOutlineColour (colour);
}

void LvModulatableNumbBox::paint (juce::Graphics& g)
{
    g.fillAll (trackColour);
}

void LvModulatableNumbBox::resized()
{
    layoutChildren();
    numberBox.setBounds (knobArea);

    // A slot without an area gets an empty rectangle and so takes no space.
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i].setBounds (i < slotAreas.size() ? slotAreas[i] : juce::Rectangle<int>());
}

void LvModulatableNumbBox::layoutChildren()
{
    const auto W = getWidth();
    const auto H = getHeight();
    // The slots' share is at most 1.9 times the height. At 120 x 24, d is 45, w is 19 and h is 22:
    // the number is 75 wide and the slots start at x 77 and 97.
    const auto d = juce::jmin (W, (int) (1.9f * (float) H));
    const auto w = juce::jmax (0, (int) (0.45f * (float) (d - 2)));
    const auto h = juce::jmax (0, H - 2);

    knobArea = { 0, 0, juce::jmax (0, W - d), H };
    slotAreas = { { W - d + 2, 1, w, h }, { W - d + 2 + w + 1, 1, w, h } };
}
