/*
 * Holds a parameter's plain value in an atomic and converts at the boundary: the host reads and
 * writes 0..1, while the stored number stays in the units of the range. Writes pass through the
 * range's snapping, so reading back may give a slightly different position from the one written.
 * The default is kept normalised but unsnapped, and also replaces non-finite input.
 */
#include "plugin/LvParameter.h"

#include <cmath>

namespace
{
/** The decimals the framework's float parameter shows for a range: none for
    a whole-number step, as many as the step has otherwise, seven without one. */
int decimalPlacesFor (const juce::NormalisableRange<float>& range)
{
    int places = 7;

    if (range.interval != 0.0f)
    {
        if (juce::approximatelyEqual (std::abs (range.interval - std::floor (range.interval)), 0.0f))
            return 0;

        // A step of 0.25 becomes 2500000; stripping five zeros leaves 25 and two places.
        auto v = std::abs (juce::roundToInt (range.interval * std::pow (10, places)));

        // The places test also ends the loop when a tiny step has rounded to zero.
        while ((v % 10) == 0 && places > 0)
        {
            --places;
            v /= 10;
        }
    }

    return places;
}
} // namespace

LvParameter::LvParameter (const juce::ParameterID& parameterID,
                          const juce::String& parameterName,
                          juce::NormalisableRange<float> valueRange,
                          float defaultValue,
                          const juce::AudioProcessorValueTreeStateParameterAttributes& attributes)
    : juce::RangedAudioParameter (parameterID, parameterName,
                                  attributes.getAudioParameterFloatAttributes().getAudioProcessorParameterWithIDAttributes()),
      range (valueRange),
      value (defaultValue),
      unsnappedDefault (valueRange.convertTo0to1 (defaultValue)),
      discrete (attributes.getDiscrete()),
      boolean (attributes.getBoolean()),
      numDecimalPlaces (decimalPlacesFor (valueRange))
{
}

float LvParameter::getValue() const
{
    return convertTo0to1 (get());
}

void LvParameter::setValue (float newValue)
{
    // Checked before converting, because clamping to 0..1 would let NaN through.
    value.store (convertFrom0to1 (std::isfinite (newValue) ? newValue : unsnappedDefault), std::memory_order_relaxed);
}

float LvParameter::getDefaultValue() const
{
    return unsnappedDefault;
}

int LvParameter::getNumSteps() const
{
    return juce::RangedAudioParameter::getNumSteps();
}

bool LvParameter::isDiscrete() const
{
    return discrete;
}

bool LvParameter::isBoolean() const
{
    return boolean;
}

juce::String LvParameter::getText (float normalisedValue, int maximumLength) const
{
    const juce::String text (convertFrom0to1 (normalisedValue), numDecimalPlaces);
    // A maximumLength of zero or less means no limit.
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

float LvParameter::getValueForText (const juce::String& text) const
{
    // Text without a leading number reads as 0, then is brought into the range.
    return convertTo0to1 (text.getFloatValue());
}
