#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A Euclidean track's mute ("M") and solo ("S") switches, bound to
    "euclid_mute" + N and "euclid_solo" + N.

    Solo is exclusive: a click that turns it on here turns off every other
    unit's solo among the track units beside this one, each written as a
    complete gesture a host records. A solo that the host or a preset sets
    only shows here: it writes nothing back, and switches no other unit.
    Mute switches are independent.

    The buttons sit one above the other (stacked, the row view) or side by
    side (the column view); the track unit sets the flag before laying the
    panel out.
*/
class EuclidMuteSoloPanel : public juce::Component,
                            public juce::MultiTimer
{
public:
    EuclidMuteSoloPanel();
    ~EuclidMuteSoloPanel() override;

    /** Binds the buttons to track t's (0..7) mute and solo. */
    void attachToTrack (juce::AudioProcessorValueTreeState& state, int track);

    /** The lit colour of both buttons: the track's colour through the editor, else the palette's. */
    void updateTrackColours (int colourArgument);

    void resized() override;
    void timerCallback (int) override {}

    int getTrackIndex() const noexcept            { return trackIndex; }
    MappableButton& getMuteButton() noexcept     { return muteButton; }
    MappableButton& getSoloButton() noexcept     { return soloButton; }

    /** Buttons one above the other (true) or side by side. */
    bool stacked = true;

private:
    void soloClicked();
    void makeSoloExclusive();

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_DirButton> look;
    int trackIndex = 0;
    int colourArg = 0;
    MappableButton muteButton, soloButton;
    juce::Colour trackColour;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    // Solo is bound by hand: the framework's button attachment sets the
    // button with a click notification, which would run the exclusive solo
    // on every host change.
    std::unique_ptr<juce::ParameterAttachment> soloAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidMuteSoloPanel)
};
