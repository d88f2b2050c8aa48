#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvButtonRepeat.h"
#include "lookandfeel/LvCLAF_UpDownArrowButton.h"

#include <array>

/** The two small arrows beside a grid track's note menu: "up" and "down"
    move the enclosing setting panel's note by one semitone, within 0..127;
    with no note selected either one selects note 0.

    A press steps at once; held, it steps again after 350 ms and then every
    180 ms. The new note reaches "trk<N>_note" through the menu's attachment.
    Outside a setting panel the arrows do nothing. Message thread only.
*/
class NoteShiftArrow : public LvQsx2_GuiBase
{
public:
    NoteShiftArrow();
    ~NoteShiftArrow() override;

    enum Direction { up = 0, down = 1 };

    static constexpr int repeatDelayMs = 350;
    static constexpr int repeatIntervalMs = 180;

    /** Track 0..7 (clamped), whose colour the arrows wear. */
    void setTrack (int track) noexcept                   { trackIndex = juce::jlimit (0, 7, track); }
    int getTrack() const noexcept                        { return trackIndex; }

    juce::TextButton& getArrow (int direction)           { return arrows[(size_t) juce::jlimit (0, 1, direction)]; }

    /** Moves the setting panel's note one step in that direction. */
    void shift (int direction);

    /** The note index a step from index goes to: clamped to 0..127, none (-1) going to 0. */
    static int shiftedIndex (int index, int direction) noexcept;

    /** Both arrows' face and idle arrow colour. */
    void applyArrowColour (juce::Colour colour);

    void resized() override;
    void updateTrackColours() override;

private:
    juce::SharedResourcePointer<LvCLAF_UpDownArrowButton> arrowLook;
    int trackIndex = 0;
    std::array<juce::TextButton, 2> arrows;
    std::array<LvButtonRepeat, 2> repeats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteShiftArrow)
};
