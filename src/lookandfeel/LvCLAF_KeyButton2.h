#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The per-step note-input buttons of the step pitch editor: a piano keyboard
    inset by "reducefactor" (default 0.03) times the height, in the on text
    colour while toggled, framed in the toggle state's button colour.
*/
class LvCLAF_KeyButton2 : public LvCLAF_Base
{
public:
    LvCLAF_KeyButton2();
    ~LvCLAF_KeyButton2() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Path iconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_KeyButton2)
};
