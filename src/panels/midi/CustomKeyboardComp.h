#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

/** One of the note map's display keyboards: keys stacked upwards, the lowest
    note at the bottom, labelling the note rows beside it. It is never played:
    it takes no clicks and nothing feeds its keyboard state.

    Only the white keys are drawn our own way: the C names sit in the lower
    part of the key in the "Bold" face, and the separator lines run along the
    keys' bottom edges.
*/
class CustomKeyboardComp : public juce::MidiKeyboardComponent
{
public:
    CustomKeyboardComp (juce::MidiKeyboardState& keyboardState, int lowestNote, int highestNote);
    ~CustomKeyboardComp() override = default;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics&, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour) override;

    /** The octave number hosts give middle C: 5 in FL Studio, 4 in the hosts
        that number octaves from -1, 3 everywhere else. */
    static int octaveForMiddleC();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomKeyboardComp)
};
