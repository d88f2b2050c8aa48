#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's backdrop: one opaque colour. It is filled directly: an
    image of one colour costs a copy as large as the fill on every paint, and
    a new image at every scale the editor is resized to. */
class LvBgComp : public juce::Component
{
public:
    explicit LvBgComp (juce::Colour c) : colour (c)
    {
        setOpaque (true);
    }

    void paint (juce::Graphics& g) override   { g.fillAll (colour); }

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvBgComp)
};
