#pragma once

#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/WaveShapeIconLib.h"

/** The eight waveform selector buttons of an LFO / sample-and-hold unit: a
    face squared off where the buttons join, and the stroked waveform that the
    button's text names.

    The icon stroke width is state of the look, shared by every button drawn
    with it: drawButtonBackground sets it from the button's height and the
    framework's text button calls drawButtonText straight after, which strokes
    with it. It is 1.0 until the first background is painted.
*/
class LvCLAF_WaveformButton : public LvCLAF_Base
{
public:
    LvCLAF_WaveformButton();
    ~LvCLAF_WaveformButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    float getIconStrokeWidth() const noexcept    { return iconStrokeWidth; }

private:
    juce::SharedResourcePointer<WaveShapeIconLib> iconLib;
    float iconStrokeWidth = 1.0f;
    juce::StringArray waveNames { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_WaveformButton)
};
