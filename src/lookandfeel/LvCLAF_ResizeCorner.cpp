#include "lookandfeel/LvCLAF_ResizeCorner.h"

void LvCLAF_ResizeCorner::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const auto width = (float) w;
    const auto height = (float) h;
    const auto thickness = juce::jmin (width, height) * 0.075f;

    // Each light line carries a dark shadow one thickness further into the corner.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        g.setColour (juce::Colour (0xffd3d3d3));
        g.drawLine (width * i, height + 1.0f, width + 1.0f, height * i, thickness);

        g.setColour (juce::Colour (0xff555555));
        g.drawLine (width * i + thickness, height + 1.0f, width + 1.0f, height * i + thickness, thickness);
    }
}
