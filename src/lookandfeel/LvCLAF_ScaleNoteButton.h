#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The note buttons of the scale panels: a rounded face, filled while on
    (toggled or held down), outlined while off.
*/
class LvCLAF_ScaleNoteButton : public LvCLAF_Base
{
public:
    LvCLAF_ScaleNoteButton() = default;
    ~LvCLAF_ScaleNoteButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ScaleNoteButton)
};
