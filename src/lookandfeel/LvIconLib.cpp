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

juce::Path LvIconLib::fitInto (const juce::Path& icon, juce::Rectangle<float> area, bool keepProportions)
{
    if (area.isEmpty() || ! area.isFinite() || icon.getBounds().isEmpty())
        return {};

    auto fitted = icon;
    fitted.applyTransform (icon.getTransformToScaleToFit (area, keepProportions, juce::Justification::centred));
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
