#pragma once

#include "editor/LvQsx2_ColorPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LvRecLengCountWndw;

/** The recording length in bars as a number box that is never dragged: a
    left press opens the length window in a call-out box inside the editor,
    the right button does nothing, and the wheel and the double click act as
    on any slider. While the window is open the control keeps its hover frame
    until the pointer has left it. Message thread only.
*/
class RecLengKnob : public juce::Slider,
                    private juce::Timer
{
public:
    RecLengKnob();
    ~RecLengKnob() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

    /** Opens the length window at the control; returns it, or nullptr without an editor above. */
    LvRecLengCountWndw* openLengthWindow();

    bool isHoverTimerRunning() const        { return isTimerRunning(); }
    void hoverTimerCallback()               { timerCallback(); }

    static constexpr const char* prompt = "Sets the record lenght in bars (0 ~ 128)";

private:
    void timerCallback() override;

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecLengKnob)
};
