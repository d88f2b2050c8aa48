#pragma once

#include "lookandfeel/LvCLAF_Base.h"

#include <map>

/** The view-mode buttons "1", "2" and "3": a square face with the digit drawn
    as an outline that scales with the button.

    The three digits are laid out once, on the first text paint, and kept as
    outlines, so switching views costs no text layout. A text without an
    outline gets an empty entry and draws nothing.
*/
class LvCLAF_DispModeButton : public LvCLAF_Base
{
public:
    LvCLAF_DispModeButton();
    ~LvCLAF_DispModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void buildGlyphPaths();

    bool glyphPathsPending = true;
    std::map<juce::String, juce::Path> glyphPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_DispModeButton)
};
