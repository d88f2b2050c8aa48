#pragma once

#include "lookandfeel/LvIconPathButtonLook.h"

/** The chord-mode buttons: three figures inset by "reducefactor" (default 0.03)
    times the height; otherwise drawn exactly like LvCLAF_KeyButton2.
*/
class LvCLAF_ChordModeButton : public LvIconPathButtonLook
{
public:
    LvCLAF_ChordModeButton();
    ~LvCLAF_ChordModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ChordModeButton)
};
