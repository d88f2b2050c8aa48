#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The small tool buttons of the pop-up panels. The button's text picks the
    icon: "Close", "Sort", "Eraser", "Key" or "Ear"; "reducefactor" sets its
    margin. Self-toggling buttons tint the whole face under the mouse, the
    others turn the icon to the on colour.
*/
class LvCLAF_CloseButton : public LvCLAF_Base
{
public:
    LvCLAF_CloseButton() = default;
    ~LvCLAF_CloseButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_CloseButton)
};
