#pragma once

#include "lookandfeel/LvIconPathButtonLook.h"

/** The per-step note-input buttons of the step pitch editor: a piano keyboard
    inset by "reducefactor" (default 0.03) times the height, in the on text
    colour while toggled, framed in the toggle state's button colour.
*/
class LvCLAF_KeyButton2 : public LvIconPathButtonLook
{
public:
    LvCLAF_KeyButton2();
    ~LvCLAF_KeyButton2() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_KeyButton2)
};
