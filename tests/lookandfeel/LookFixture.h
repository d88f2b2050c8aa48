#pragma once

#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvLookColours.h"

#include "support/PixelProbes.h"

#include <gtest/gtest.h>

#include <functional>

/** Offscreen drawing of the looks: the shared LvCLAF_Base is the default
    look-and-feel with the editor's popup colours, as while an editor is open,
    and everything is painted into images whose pixels the tests probe.
*/
class LookFixture : public ::testing::Test,
                    protected PixelProbes
{
protected:
    void SetUp() override
    {
        LvCLAF_Base::installAsDefault (*base);
        LvLookColours::applyEditorPopupMenuColours (*base);
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    /** Runs draw on a fresh ARGB image cleared to background. */
    static juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw,
                               juce::Colour background = juce::Colours::transparentBlack)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        draw (g);
        return image;
    }

    using PixelProbes::render;


    /** The smallest rectangle holding every pixel that differs from the colour. */
    static juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background)
    {
        juce::Rectangle<int> bounds;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != background)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                              : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    /** The rectangle where two images of one size differ. */
    static juce::Rectangle<int> differenceBounds (const juce::Image& a, const juce::Image& b)
    {
        juce::Rectangle<int> bounds;

        for (auto y = 0; y < a.getHeight(); ++y)
            for (auto x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                              : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    juce::SharedResourcePointer<LvCLAF_Base> base;
};
