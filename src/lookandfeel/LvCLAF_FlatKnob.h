#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The flat round knobs. Both draw rotary sliders from the slider's colour IDs
    (background, track, rotary outline, text-box text and background) and its
    style properties; angles are radians clockwise from 12 o'clock.

    A knob named "----" has nothing to control: it keeps its track and face
    outline but shows no value, like a disabled one.
*/

//==============================================================================
/** A full-size knob with a thin arc track, a value arc, a round face with a
    pointer, and its name (and optionally its value) below. With "centerFlag"
    set to 1 the value arc grows from 12 o'clock, for parameters whose neutral
    value is the middle of the range. The panels give these knobs the rotary
    range 1.3π to 2.7π, the range the track is drawn for.
*/
class LvCLAF_FlatKnob : public LvCLAF_Base
{
public:
    LvCLAF_FlatKnob() = default;
    ~LvCLAF_FlatKnob() override = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    static constexpr float trackStart = 1.3f * juce::MathConstants<float>::pi;
    static constexpr float trackEnd = 2.7f * juce::MathConstants<float>::pi;

    /** Half the gap a centre-mode track leaves at 12 o'clock. */
    static constexpr float centreGap = 0.08f * juce::MathConstants<float>::pi;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_FlatKnob)
};

//==============================================================================
/** A modulation slot beside a modulatable knob. The slot widget picks one of
    three faces through style properties: a lit indicator disc ("indicator"), a
    ring sector showing the depth with the source's short name in the middle
    ("disptext", enabled slots only), or a plus in a circle for an empty slot.
*/
class LvCLAF_ModKnob : public LvCLAF_Base
{
public:
    LvCLAF_ModKnob();
    ~LvCLAF_ModKnob() override = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The plus-in-a-circle of an empty slot, in its 1200 × 1200 box. */
    const juce::Path& getPlusIconPath() const noexcept   { return plusIconPath; }

private:
    juce::Path plusIconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ModKnob)
};
