#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvButtonRepeat.h"
#include "lookandfeel/LvCLAF_ArrowButton.h"

#include <array>

/** The two shift arrows of a grid block: "<" moves the block's steps one
    place earlier, ">" one place later, both within the block's size and
    wrapping around. Held down, an arrow repeats after 350 ms, then every
    180 ms. Each shift focuses the block's track first.
*/
class GridShiftArrow : public LvQsx2_GuiBase
{
public:
    GridShiftArrow();
    ~GridShiftArrow() override;

    static constexpr int repeatDelayMs = 350;
    static constexpr int repeatIntervalMs = 180;

    /** Stores the indices and colours the arrows from the track's default colour. */
    void setTrackAndBlock (int track, int block);
    int getTrack() const noexcept   { return track; }
    int getBlock() const noexcept   { return block; }

    /** What a click (or a repeat) of arrow 0 ("<") or 1 (">") does. */
    void shift (int index);

    juce::TextButton& getArrow (int index) noexcept   { return arrows[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateTrackColours() override;

private:
    void applyTrackColour (juce::Colour colour);

    juce::SharedResourcePointer<LvCLAF_ArrowButton> arrowLook;
    std::array<juce::TextButton, 2> arrows;
    std::array<LvButtonRepeat, 2> repeats;
    int track = 0;
    int block = 0;
    juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridShiftArrow)
};
