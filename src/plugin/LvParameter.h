#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** A host parameter of the plug-in: a float parameter as the parameter tree's
    own makes it (unsnapped default, discrete and boolean flags, the value
    text of the framework's float parameter), except that a value that is not
    a number, or is infinite, is taken as the parameter's default. Hosts and
    automation lanes do send such values; kept, they would reach the models
    and be written into every later save. The framework's float parameters
    cannot be given that rule (one is final, the other keeps its setter
    private), so this one stands on the ranged parameter base. */
class LvParameter : public juce::RangedAudioParameter
{
public:
    LvParameter (const juce::ParameterID& parameterID,
                 const juce::String& parameterName,
                 juce::NormalisableRange<float> valueRange,
                 float defaultValue,
                 const juce::AudioProcessorValueTreeStateParameterAttributes& attributes);

    /** The plain value. */
    float get() const noexcept { return value.load (std::memory_order_relaxed); }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;

    /** Any thread, the audio thread included. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    const juce::NormalisableRange<float> range;
    std::atomic<float> value;
    const float unsnappedDefault;
    const bool discrete, boolean;
    const int numDecimalPlaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvParameter)
};
