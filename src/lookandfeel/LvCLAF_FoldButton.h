#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The fold button of the MIDI recording strip: a rounded face with the fixed
    word "Fold", whatever the button's own text.
*/
class LvCLAF_FoldButton : public LvCLAF_Base
{
public:
    LvCLAF_FoldButton();
    ~LvCLAF_FoldButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_FoldButton)
};
