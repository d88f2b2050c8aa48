#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_TrkSelButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The narrow column at the left of a grid track row: the focus button with
    the track number, the power switch ("trkonoff<N>"), mute ("trk<N>_mute")
    and solo ("trk<N>_solo"), solo being exclusive among the grid tracks.

    With the power off the row's step grids, page button and control panel
    and this panel's other three buttons are disabled; the power switch
    itself stays clickable. The state read when the parameters are bound is
    applied 300 ms later, once the attachments have settled.
*/
class TrkSelPanel : public LvQsx2_GuiBase
{
public:
    explicit TrkSelPanel (int track);
    ~TrkSelPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int track);

    /** The power switch's state goes to the row and to the mute, solo and focus buttons. */
    void applyTrackPower();

    juce::TextButton& getFocusButton() noexcept   { return focusButton; }
    MappableButton& getMuteButton() noexcept      { return muteButton; }
    MappableButton& getSoloButton() noexcept      { return soloButton; }
    MappableButton& getPowerButton() noexcept     { return powerButton; }

    void resized() override;
    void updateTrackColours() override;
    void timerCallback (int timerId) override;

private:
    void setUpSwitch (juce::TextButton& button, const juce::String& text, const juce::String& tooltip,
                      float fontSize, juce::Colour textOff);

    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_TrkSelButton> focusLook;
    int track;
    juce::Colour baseColour;
    juce::TextButton focusButton;
    MappableButton muteButton, soloButton;
    MappableButton powerButton;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    static constexpr int powerTimer = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSelPanel)
};
