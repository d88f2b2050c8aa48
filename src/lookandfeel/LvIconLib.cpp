/*
 * Decodes the whole icon table into paths on first use and hands out references to them by name;
 * the drawing helpers fit a copy into an area and then fill or stroke it. The decoded list runs
 * parallel to the table, so an entry's offset in the table is also its index in the list.
 */
#include "lookandfeel/LvIconLib.h"

#include "resources/LvIconData.h"

#include <vector>

const juce::Path& LvIconLib::getIcon (const char* name)
{
    // Looks ask for their icons while painting, so the artwork is not decoded again each time.
    static const auto decoded = []
    {
        std::vector<juce::Path> icons;
        icons.reserve ((size_t) (LvIconData::end() - LvIconData::begin()));

        for (auto* entry = LvIconData::begin(); entry != LvIconData::end(); ++entry)
            icons.push_back (decode (entry->data, entry->size));

        return icons;
    }();
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const juce::Path none;

    if (const auto* entry = LvIconData::find (name))
        return decoded[(size_t) (entry - LvIconData::begin())];

    return none;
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

    // The source path is const and may be the shared stored icon, so the transform is applied to a
    // copy.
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
