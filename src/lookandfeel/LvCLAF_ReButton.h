#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The "Re-Start" and "Re-Sync" buttons: a framed face, filled while
    toggled, showing a bold chevron for ">" and "<" and the text otherwise.
*/
class LvCLAF_ReButton : public LvCLAF_Base
{
public:
    LvCLAF_ReButton();
    ~LvCLAF_ReButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::Path rightChevron;
    juce::Path leftChevron;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ReButton)
};
