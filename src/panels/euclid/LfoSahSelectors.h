#pragma once

#include "panels/euclid/ButtonSelector.h"

class LvQSX2_EuclidMode_LfoSahPanel;

/** The two-way selectors of an LFO / sample-and-hold unit: two joined
    buttons over a 0/1 parameter that follow it 100 ms after a change from
    elsewhere. */
class LfoSahTwoWaySelector : public ButtonSelector
{
public:
    LfoSahTwoWaySelector (const juce::StringArray& texts, const juce::StringArray& tooltips, double fontSize,
                          juce::uint8 outlineAlpha);
    ~LfoSahTwoWaySelector() override;

    /** The unit panel this selector sits in, or nullptr. */
    LvQSX2_EuclidMode_LfoSahPanel* findUnitPanel() const;

    /** The value as the unit's mode reads it: truncated and clamped to 0..1. */
    int getClampedValue() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoSahTwoWaySelector)
};

/** "LFO" / "S&H": the unit's "_mode". A click and every change of the value
    show the mode's controls in the unit panel at once; the buttons follow
    automation after 100 ms. */
class LfoSahButton : public LfoSahTwoWaySelector
{
public:
    LfoSahButton();
    ~LfoSahButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID) override;

private:
    void updateUnitPanel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoSahButton)
};

/** "Mode1" / "Mode2": the sample-and-hold interpolation, "_sahmode"
    (none or linear). */
class SahModeButton : public LfoSahTwoWaySelector
{
public:
    SahModeButton();
    ~SahModeButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahModeButton)
};

/** The eight waveforms of an LFO unit, "_wave": joined buttons whose look
    draws the waveform their text names. The buttons follow every change of
    the value through an asynchronous update, after which the unit panel
    redraws its LFO display. */
class LFO_WaveformButton : public ButtonSelector
{
public:
    LFO_WaveformButton();
    ~LFO_WaveformButton() override;

    static constexpr int numWaveforms = 8;

    /** The waveform shown as selected, the LFO display's table index. */
    int getCurrentIndex() const noexcept   { return currentIndex; }

    /** Binds the waveform parameter; each button also takes the ID as its component ID. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID) override;

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;

private:
    int currentIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFO_WaveformButton)
};
