#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

/** What the overwrite questions share (the editor's preset question and the
    units' one): one line of text over a band holding two buttons, all cut
    from the window's size, and the buttons themselves. */
struct LvOverwriteLayout
{
    /** The layout of a window w wide and h high, every product truncated. */
    static LvOverwriteLayout forSize (int w, int h);

    /** Draws the question on one line, squeezed down to 10 % before it is cut,
        in the bold "Medium" face at textHeight (0.91 by default) of the area's height. */
    static void drawQuestion (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                              float textHeight = 0.91f);

    /** Makes [0] "Overwrite" (command 0, the fixed face 0xff98605e) and [1]
        "Save as new" (command 1, its own face) visible children of the window,
        with the look and the colours; each click goes to onChoice. */
    static void setUpButtons (juce::Component& window, std::array<juce::TextButton, 2>& buttons,
                              juce::LookAndFeel& look, juce::Colour saveAsNew, juce::Colour buttonOn,
                              juce::Colour textOff, juce::Colour textOn,
                              std::function<void (juce::Button&)> onChoice);

    juce::Rectangle<int> textArea;

    /** The band the buttons sit in, after its top trim. */
    juce::Rectangle<int> band;

    /** The left and the right button area. */
    std::array<juce::Rectangle<int>, 2> buttonAreas;
};
