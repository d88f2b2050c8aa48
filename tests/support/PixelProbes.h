#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Painting components into images and probing their pixels, shared by the
    look and editor fixtures. */
struct PixelProbes
{
    /** The component and its children painted at the given scale. */
    static juce::Image render (juce::Component& component, float scale = 1.0f)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    }

    static juce::uint32 argbAt (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getARGB();
    }

    /** How many pixels of the area differ from the given colour. */
    static int countInk (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        auto count = 0;
        area = area.getIntersection (image.getBounds());

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != background)
                    ++count;

        return count;
    }
};
