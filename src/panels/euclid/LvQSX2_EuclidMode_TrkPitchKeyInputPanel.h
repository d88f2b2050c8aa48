#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_Label.h"

#include <array>

class LvQSX2_EuclidMode_CircleDispPanel;
class Lvqsx2AudioProcessor;
class Qsx2EuclidModeData;

/** Sets a Euclidean track's pitch from a MIDI keyboard: the user turns on one
    of eight track buttons, and from then on every note-on that reaches the
    plug-in becomes that track's pitch, through the track unit's Pitch knob,
    until another track is chosen or the panel closes.

    The circle display's "Key" button opens it in a call-out box over the
    editor, which owns it. Arming goes through the processor of the editor
    above the circle display (pitchKeyTrack); the processor leaves the note in
    the Euclidean model on the audio thread, and timer 1 takes it every 100 ms.
    Between two polls only the last note counts.

    The box sits outside the circle display, and the editor may close with
    the box open: the panel holds the display by safe pointer (its poll does
    nothing once the display is gone) and disarms in its destructor through the
    processor it armed with, so no later note is swallowed.
*/
class LvQSX2_EuclidMode_TrkPitchKeyInputPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_TrkPitchKeyInputPanel (LvQSX2_EuclidMode_CircleDispPanel* circleDisplay, Qsx2EuclidModeData* euclidModel);
    ~LvQSX2_EuclidMode_TrkPitchKeyInputPanel() override;

    static constexpr int numTracks = 8;
    static constexpr int pollTimer = 1;
    static constexpr int pollIntervalMs = 100;

    /** The click action of every track button: arms the capture for the lit
        track (and ends a chord capture) and starts the poll. */
    void selectTargetTrack();

    /** One poll (timer 1): a captured note goes to the target track's unit. */
    void pollNote();

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerID) override;

    int getTargetTrack() const noexcept                     { return targetTrack; }
    juce::TextButton& getTrackButton (int track) noexcept    { return trackButtons[(size_t) track]; }
    juce::TextButton& getCloseButton() noexcept              { return closeButton; }
    juce::Label& getDescriptionLabel() noexcept              { return descriptionLabel; }
    juce::Label& getStepLabel (int index) noexcept           { return stepLabels[(size_t) index]; }

private:
    void close();

    juce::SharedResourcePointer<LvCLAF_Label3> labelLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> trackButtonLook;
    juce::SharedResourcePointer<LvCLAF_CloseButton> closeLook;

    juce::Label descriptionLabel;
    std::array<juce::Label, 2> stepLabels;
    std::array<juce::TextButton, numTracks> trackButtons;
    juce::TextButton closeButton;

    int targetTrack = -1;
    Qsx2EuclidModeData* euclidModel;
    juce::Component::SafePointer<LvQSX2_EuclidMode_CircleDispPanel> circleDisplay;

    // The processor whose capture this panel armed; it outlives the editor
    // and so every call-out box the editor's keeper holds.
    Lvqsx2AudioProcessor* armedProcessor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_TrkPitchKeyInputPanel)
};
