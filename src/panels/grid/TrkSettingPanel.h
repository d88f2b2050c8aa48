#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvComboBox.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_PrevButton.h"
#include "lookandfeel/LvCLAF_TrkSelButton.h"
#include "panels/grid/GridPanelFace.h"
#include "panels/grid/NoteShiftArrow.h"
#include "panels/midi/KeyboardMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The right end of a grid track's control panel: the note the track sends
    ("Note", with its shift arrows and the "Ear" audition button), its MIDI
    channel ("CH") and a free instrument name ("Inst").

    Note and channel are the host parameters "trk<N>_note" and "trk<N>_ch";
    the name is the property "in" of the track node "tk<N>te" in "maintree".
    Only the root of that tree is kept: a state load puts new track nodes
    under it, so the node is looked up at every load and store.

    "Ear" asks the processor to play the selected note once on the track's
    channel; the processor ends the note itself about 100 ms later, so
    nothing here can leave a note sounding. Message thread only.
*/
class TrkSettingPanel : public LvQsx2_GuiBase
{
public:
    TrkSettingPanel();
    ~TrkSettingPanel() override;

    /** Track 0..7 (clamped): the boxes take its default colour and the name is read again. */
    void setTrack (int track);
    int getTrack() const noexcept                        { return trackIndex; }

    /** Binds the note menu and the channel box to the track's parameters
        and keeps the tree's root to read and write the name. */
    void attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Shows the stored name; without the track node the label keeps its text. */
    void loadInstName();

    /** Stores the label's text as the track's name; without the track node nothing is stored. */
    void storeInstName();

    /** The items of a note menu: "-C2" ... "G8" by the host's octave numbering, id = note + 1. */
    static void addNoteItems (juce::ComboBox& menu);

    juce::Label& getInstCaption() noexcept               { return captions[instCaption]; }
    juce::Label& getNoteCaption() noexcept               { return captions[noteCaption]; }
    juce::Label& getChannelCaption() noexcept            { return captions[channelCaption]; }
    juce::Label& getNameLabel() noexcept                 { return nameLabel; }
    LvComboBox& getChannelBox() noexcept                 { return channelBox; }
    KeyboardMenu2& getNoteMenu() noexcept                { return noteMenu; }
    NoteShiftArrow& getShiftArrows() noexcept            { return shiftArrows; }
    juce::TextButton& getEarButton() noexcept            { return earButton; }

    void resized() override;
    void updateTrackColours() override;
    void valueChanged (juce::Value& value) override;

private:
    enum Captions { instCaption, noteCaption, channelCaption, numCaptions };

    void setUpCaption (juce::Label& caption, const juce::String& text);
    void setUpBox (juce::ComboBox& box, const juce::String& tooltip);
    void setUpNameLabel();
    void setUpEarButton();
    void applyBoxColours (juce::Colour colour);
    void audition();
    juce::ValueTree findTrackNode() const;

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<LvCLAF_InstLabel> nameLook;
    juce::SharedResourcePointer<LvCLAF_TrkSelButton> trackButtonLook;
    juce::SharedResourcePointer<LvCLAF_PrevButton> earLook;
    int trackIndex = 0;
    juce::Label captions[numCaptions];
    juce::Label nameLabel;
    LvComboBox channelBox;
    KeyboardMenu2 noteMenu;
    NoteShiftArrow shiftArrows;
    juce::TextButton earButton;
    GridPanelFace face;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachments;
    juce::ValueTree stateRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSettingPanel)
};
