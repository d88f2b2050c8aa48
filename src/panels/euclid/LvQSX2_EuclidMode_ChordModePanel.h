#pragma once

#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "panels/euclid/ChordModePanelBase.h"
#include "panels/midi/KeyboardMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class Qsx2EuclidModeData;

/** A Euclidean track's chord: five note menus bound to the track's
    chord-note parameters ("euclid_trk<N>_chordnote1" to "...5"), and "Edit",
    which opens the chord edit window on the same five notes.

    The window's menus share their selected-id values with these, so what is
    picked there shows here, and reaches the parameters, while the window is
    still open; nothing is copied back when it closes.
*/
class LvQSX2_EuclidMode_ChordModePanel : public ChordModePanelBase
{
public:
    static constexpr int numSlots = 5;

    explicit LvQSX2_EuclidMode_ChordModePanel (Qsx2EuclidModeData* euclidData);
    ~LvQSX2_EuclidMode_ChordModePanel() override;

    /** Binds menu k to "euclid_trk" + (track + 1) + "_chordnote" + k; the tree is not used. */
    void attachParameters (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, int track);

    /** Opens the chord edit window in a call-out box at "Edit"; nothing without an editor above. */
    void openChordEditWindow();

    /** Ends any chord capture from a MIDI keyboard. */
    void cancelKeyInput() override;

    void resized() override;
    void enablementChanged() override;

    KeyboardMenu& getNoteMenu (int slot)          { return noteMenus[(size_t) slot]; }
    juce::TextButton& getEditButton() noexcept    { return editButton; }
    int getTrackIndex() const noexcept            { return trackIndex; }

private:
    juce::SharedResourcePointer<LvCLAF_ChordNoteMenu> menuLook;
    juce::SharedResourcePointer<LvCLAF_EditModeButton> editLook;
    juce::int32 trackIndex = 0;
    std::array<KeyboardMenu, numSlots> noteMenus;
    juce::TextButton editButton;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachments;
    Qsx2EuclidModeData* euclidData = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ChordModePanel)
};
