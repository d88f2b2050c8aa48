#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The "Edit" buttons that open an editor: a solid pencil, margined by
    "reducefactor"; its text is never drawn.
*/
class LvCLAF_EditModeButton : public LvCLAF_Base
{
public:
    LvCLAF_EditModeButton() = default;
    ~LvCLAF_EditModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Where the pencil is fitted on that button. */
    static juce::Rectangle<float> getIconArea (const juce::Component& button);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_EditModeButton)
};
