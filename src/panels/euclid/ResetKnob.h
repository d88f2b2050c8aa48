#pragma once

#include "editor/widgets/LvModulatableKnob.h"

class LvResetCountWndw;

/** The reset-count knob of the Euclidean control panel. It is never turned
    with the mouse: its main knob takes no clicks, so every mouse event over
    it arrives here, and a left press on the knob opens the count window
    (LvResetCountWndw) in a call-out box inside the editor. A right press
    does nothing, and since the main knob never sees a press a drag cannot
    change the count; the window, the host or MIDI change it.
*/
class ResetKnob : public LvModulatableKnob,
                  public juce::SettableTooltipClient
{
public:
    ResetKnob();
    ~ResetKnob() override;

    static constexpr const char* windowTitle = "Enter the reset count (0~1024)";

    /** Opens the count window at the knob; returns it, or nullptr (and
        nothing opens) without an editor above the knob. */
    LvResetCountWndw* openResetCountWindow();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    bool isOverKnob (const juce::MouseEvent& e) const   { return knobArea.contains (e.getPosition()); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResetKnob)
};
