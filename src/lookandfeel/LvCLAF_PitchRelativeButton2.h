#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The pitch unit's "Relative Mode" button: a faint on-colour face while
    off, the full on colour while toggled.
*/
class LvCLAF_PitchRelativeButton2 : public LvCLAF_Base
{
public:
    LvCLAF_PitchRelativeButton2() = default;
    ~LvCLAF_PitchRelativeButton2() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PitchRelativeButton2)
};
