#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The buttons of the confirmation windows: a flat face, darker under the mouse. */
class LvCLAF_FlatButton : public LvCLAF_Base
{
public:
    LvCLAF_FlatButton() = default;
    ~LvCLAF_FlatButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_FlatButton)
};
