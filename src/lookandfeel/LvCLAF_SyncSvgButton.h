#pragma once

#include "lookandfeel/LvIconPathButtonLook.h"

/** The tempo-sync button of a Euclidean track: a metronome inset by
    "reducefactor" (default 0.03) times the height, on a face filled with the
    on colour while toggled.
*/
class LvCLAF_SyncSvgButton : public LvIconPathButtonLook
{
public:
    LvCLAF_SyncSvgButton();
    ~LvCLAF_SyncSvgButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SyncSvgButton)
};
