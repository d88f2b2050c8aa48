/*
 * Fills the colour table once, from literal ARGB words plus one entry computed from another.
 */
#include "editor/LvQsx2_ColorPalette.h"

namespace
{
    // Entry 1 darkened by 0.28: each channel × 0.78125, truncated, alpha kept.
    juce::Colour darkenedLabelGrey (juce::Colour base)
    {
        const auto scale = [] (juce::uint8 channel) { return (juce::uint8) ((float) channel * 0.78125f); };
        return juce::Colour (scale (base.getRed()), scale (base.getGreen()), scale (base.getBlue()), base.getAlpha());
    }
}

LvQsx2_ColorPalette::LvQsx2_ColorPalette()
{
    // Callers use fixed indices, so the order matters: 3 to 10 are the tracks and 12 is the panel
    // background.
    const juce::uint32 words[numColours] {
        0xff000000, 0xff3b3b3b, 0xff181818,
        0xffa1d8e6, 0xff00a1e9, 0xff89c997, 0xff3ba54e, 0xffd9cf46, 0xfff39800, 0xffeb5d51, 0xffd460a1,
        0,          0xff121212,
        0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0,
        0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0,
        0xff000000, 0xffd0d0d0, 0xff505050, 0xff909090
    };

    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (words[i]);

    // Must follow the loop, which fills entry 1 and puts a 0 here. Grey 59 becomes 46.
    colours[11] = darkenedLabelGrey (colours[1]);
}
