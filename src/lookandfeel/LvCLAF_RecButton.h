#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The record button of the MIDI recording strip: a circle, filled while
    toggled and outlined otherwise, in a rounded frame. No icon data; the
    enabled state is not consulted.
*/
class LvCLAF_RecButton : public LvCLAF_Base
{
public:
    LvCLAF_RecButton();
    ~LvCLAF_RecButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_RecButton)
};
