#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The small switches of an LFO / sample-and-hold unit. The button's text picks
    what is drawn: "Bi" shows "+/-", "Sync", "Phi", "Exp" and "Sat" show filled
    pictograms, "SC" a plug that is plugged in while toggled and pulled out
    otherwise; any other text ("----" included) shows nothing.
*/
class LvCLAF_LfoButton : public LvCLAF_Base
{
public:
    LvCLAF_LfoButton();
    ~LvCLAF_LfoButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Path metronomePath, phasePath, squarePath, saturatePath, connectedPath, disconnectedPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_LfoButton)
};
