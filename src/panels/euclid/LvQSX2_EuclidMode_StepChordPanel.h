#pragma once

#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "panels/euclid/ChordModePanelBase.h"
#include "panels/midi/KeyboardMenu.h"

#include <array>

class Qsx2EuclidModeData;

/** The chord of one step of a Euclidean track: five note menus stacked with
    the fifth note on top, and "Edit" below them, which opens the chord edit
    window on the same five notes.

    The notes live in "maintree", in the step's chord node "tk<t>_scn<s>" of
    the pitch page, as item indexes ("tk<t>_s<s>_cn<k>": 0 no note, n + 1 MIDI
    note n). Every menu change is written there at once, without undo; until
    the pitch multi-slider hands the panel its node, changes only show.

    Cut, copy and paste go through the processor's step-chord clipboard, which
    every step of every track shares.
*/
class LvQSX2_EuclidMode_StepChordPanel : public ChordModePanelBase
{
public:
    static constexpr int numSlots = 5;

    enum ClipboardCommand
    {
        cutCommand = 1,
        copyCommand = 2,
        pasteCommand = 3
    };

    /** The chord of step 0..31 of track 0..7. */
    LvQSX2_EuclidMode_StepChordPanel (Qsx2EuclidModeData* euclidModel, int track, int step);
    ~LvQSX2_EuclidMode_StepChordPanel() override;

    /** Takes the step's chord node and shows its five notes without storing
        them again; a stored index outside 0..128 leaves its menu empty. */
    void setNode (juce::ValueTree node);

    /** Menu slot 0..4 selects item index, and the change is stored. */
    void setChordNote (int slot, int index);

    /** 1 cut, 2 copy, 3 paste; nothing without an editor above the panel. */
    void applyClipboardCommand (int command);

    /** The track colour of the menus' pop-ups and of the chord edit window. */
    void setTrackColour (juce::Colour colour);

    /** Opens the chord edit window in a call-out box at the bottom menu; nothing without an editor above. */
    void openChordEditWindow();

    /** Ends any chord capture from a MIDI keyboard. */
    void cancelKeyInput() override;

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    KeyboardMenu& getNoteMenu (int slot)            { return noteMenus[(size_t) slot]; }
    juce::TextButton& getEditButton() noexcept      { return editButton; }
    const juce::ValueTree& getNode() const noexcept { return node; }
    juce::Colour getChordColour() const noexcept    { return trackColour; }
    int getTrackIndex() const noexcept              { return trackIndex; }

private:
    void storeSlot (int slot);

    juce::SharedResourcePointer<LvCLAF_ChordNoteMenu> menuLook;
    juce::SharedResourcePointer<LvCLAF_EditModeButton> editLook;
    juce::int32 trackIndex = 0;
    juce::Colour backgroundColour;
    juce::Colour trackColour { 0xffffffff };
    std::array<KeyboardMenu, numSlots> noteMenus;
    juce::TextButton editButton;
    juce::ValueTree node;
    std::array<juce::Identifier, numSlots> noteKeys;
    Qsx2EuclidModeData* euclidModel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_StepChordPanel)
};
