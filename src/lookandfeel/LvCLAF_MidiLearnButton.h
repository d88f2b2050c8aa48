#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The buttons of the MIDI-learn window: a framed face, filled with the on
    colour while on whether enabled or not.
*/
class LvCLAF_MidiLearnButton : public LvCLAF_Base
{
public:
    LvCLAF_MidiLearnButton() = default;
    ~LvCLAF_MidiLearnButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MidiLearnButton)
};
