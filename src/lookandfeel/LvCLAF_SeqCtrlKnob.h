#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The knob of the Euclidean control panel, the track units and the sync-speed
    panel: an open ring, a pointer, the value inside and the name below, plus
    up to two modulation arcs. Each arc starts at the knob's current angle and
    covers the part of the range its slot's modulation sweeps ("Mod1"/"Mod2",
    a signed fraction of the range; "polindex1"/"polindex2" set to 1 sweeps both
    ways; "mod1trkcolor"/"mod2trkcolor" colour them). The arcs never leave the
    knob's range, 1.2π to 2.8π, which the panels also give these sliders.

    A knob named "----" has nothing to control and is drawn inactive; a knob
    named "Reset" never shows a pointer.
*/
class LvCLAF_SeqCtrlKnob : public LvCLAF_Base
{
public:
    LvCLAF_SeqCtrlKnob();
    ~LvCLAF_SeqCtrlKnob() override = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** One modulation arc round a knob, set up afresh for every paint. */
    struct ModulationArc
    {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float knobRadius = 0.0f;
        float currentAngle = 0.0f;
        const LvCLAF_SeqCtrlKnob* lookAndFeel = nullptr;
        float thickness = 1.0f;

        /** A depth of 1 spans the whole range; a polarity of exactly 1 sweeps half
            the depth to each side, the lower side darker. radiusFactor scales
            the knob's radius, so the two slots sit one inside the other.
        */
        void draw (juce::Graphics&, float depth, int polarity, float radiusFactor, juce::Colour colour) const;
    };

    // Multiples of π, clockwise from 12 o'clock: the bottom 0.4π stays open.
    const double rangeStart = 1.2;
    const double rangeEnd = 2.8;

    const juce::Path& getTrackOutlinePath() const noexcept   { return trackOutlinePath; }
    const juce::Path& getBipolarMarkPath() const noexcept    { return bipolarMarkPath; }
    const juce::Path& getHoverFramePath() const noexcept     { return hoverFramePath; }

private:
    juce::Path trackOutlinePath;   // the ring, already stroked into an outline
    juce::Path bipolarMarkPath;    // a downward triangle over 12 o'clock
    juce::Path hoverFramePath;     // four corner marks of a 100 × 100 box

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SeqCtrlKnob)
};
