#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The preset bar's buttons: a framed face, with "<", ">", "Menu", "Undo"
    and "Redo" drawn as icons across the full width and the rest as text.
*/
class LvCLAF_PresetButton : public LvCLAF_Base
{
public:
    LvCLAF_PresetButton() = default;
    ~LvCLAF_PresetButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The band the icon for that text is fitted into; empty for a text drawn as text. */
    static juce::Rectangle<float> getIconArea (const juce::String& text, int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PresetButton)
};
