#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ScreenshotRender
{
/** The Euclidean modulation panel at the size the editor gives it: units in
    LFO and S&H mode, one unit off, a hovered handle, the macros
    (ScreenshotModPanelViews.cpp). */
juce::Image renderModPanel (int scale);
inline const juce::Point<int> modPanelSize { 997, 213 };

/** A mouse entering the component, as when a pointer comes to rest on it. */
juce::MouseEvent hoverEvent (juce::Component& target);
} // namespace ScreenshotRender
