#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's backdrop: one opaque colour, buffered to an image. */
class LvBgComp : public juce::Component
{
public:
    explicit LvBgComp (juce::Colour c) : colour (c)
    {
        setOpaque (true);
        setBufferedToImage (true);
    }

    void paint (juce::Graphics& g) override   { g.fillAll (colour); }

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvBgComp)
};
