#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The step cells of a block: a flat cell, with a raised inner cell while toggled. */
class LvCLAF_GridButton : public LvCLAF_Base
{
public:
    LvCLAF_GridButton() = default;
    ~LvCLAF_GridButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_GridButton)
};
