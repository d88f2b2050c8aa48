#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The main panel's text toggles ("MUTE", "THRU", "CH LOCK"): a dark face in a
    one-pixel frame of the state colour, outlined while toggled or hovered.
*/
class LvCLAF_MidiButton : public LvCLAF_Base
{
public:
    LvCLAF_MidiButton() = default;
    ~LvCLAF_MidiButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MidiButton)
};
