#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The accent button of the modulatable knob: a lightning bolt inset by
    "reducefactor" (default 0.01) times the height. It shows its on look only
    while held down; the toggle state plays no part.
*/
class LvCLAF_AccButton : public LvCLAF_Base
{
public:
    LvCLAF_AccButton();
    ~LvCLAF_AccButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_AccButton)
};
