#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The editor's common selector and switch buttons: a framed face with
    connected edges and the text, or an icon for ">", "<" and "power" (and
    "Menu" and "Edit" when "svgflag" is 1). A disabled button shows its face only.
*/
class LvCLAF_DirButton : public LvCLAF_Base
{
public:
    LvCLAF_DirButton() = default;
    ~LvCLAF_DirButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Whether the button shows an icon in place of its text. */
    static bool drawsIcon (const juce::Button& button);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_DirButton)
};
