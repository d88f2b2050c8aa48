/*
 * Declares a button look that replaces the face and label steps and adds no data, so one object
 * can serve several buttons. Buttons don't own their look, so it has to outlive them.
 */
#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** A track's "Relative Mode" button: a rounded face that always reads "Rel". */
class LvCLAF_PitchRelativeButton : public LvCLAF_Base
{
public:
    LvCLAF_PitchRelativeButton() = default;
    ~LvCLAF_PitchRelativeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PitchRelativeButton)
};
