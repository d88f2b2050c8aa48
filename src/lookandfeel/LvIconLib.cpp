#include "lookandfeel/LvIconLib.h"

#include "resources/LvIconData.h"

juce::Path LvIconLib::getIcon (const char* name)
{
    if (const auto* entry = LvIconData::find (name))
        return decode (entry->data, entry->size);

    return {};
}

juce::Path LvIconLib::decode (const void* data, size_t numBytes)
{
    juce::Path icon;

    if (data != nullptr && numBytes > 0)
        icon.loadPathFromData (data, numBytes);

    return icon;
}

juce::Path LvIconLib::fitInto (const juce::Path& icon, juce::Rectangle<float> area)
{
    // The framework leaves a path unscaled when the target is empty, which
    // would draw a zero-size button's icon at its stored size.
    if (icon.isEmpty() || area.isEmpty() || ! area.isFinite())
        return {};

    auto fitted = icon;
    fitted.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return fitted;
}

void LvIconLib::fill (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area)
{
    g.fillPath (fitInto (icon, area));
}

void LvIconLib::outline (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, float lineWidth)
{
    g.strokePath (fitInto (icon, area), juce::PathStrokeType (lineWidth));
}
