#pragma once

#include "editor/widgets/LvSelectorPanel.h"

/** The play direction of one block of a grid track: a row of four radio
    buttons ">", "<", "?", "??" (forward, backward, random, random without
    repeating a step) over "trk<t>_dir<b>".

    A click on any of them, the lit one too, also focuses the block's track
    in the grid view; a change of the parameter from elsewhere lights its
    button 100 ms later without sending it back.
*/
class DirButton : public LvSelectorPanel
{
public:
    DirButton();
    ~DirButton() override;

    static constexpr int numButtons = 4;

    /** Stores the indices and colours the buttons from the track's default colour. */
    void setTrackAndBlock (int track, int block);
    int getBlock() const noexcept   { return block; }

    /** Lights direction value (truncated, clamped to 0..3) as a click would:
        the parameter follows and the track is focused when it changes. */
    void setDirection (float value);

    void paint (juce::Graphics&) override;

protected:
    void applyTrackColour (juce::Colour colour) override;

private:
    void focusTrack();

    int block = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirButton)
};
