#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_RecButton.h"
#include "panels/midi/DdMidiFileItem.h"
#include "panels/midi/RecLengKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class MidiRecData;

/** The recording strip at the right of the top bar: the title, the record
    button on "recbutton", the length in bars on "recleng", and one take icon
    with its label for all tracks ("All") and for each track ("1" to "8").

    The record button arms or disarms all nine recorders at once. The strip
    learns what the recorders do only by polling their flags: the state
    watcher (timer 1, every 40 ms) notices when recorder 0 starts or stops,
    and the arm watcher (timer 0, 300 ms, started by each record click)
    switches the button off once take 0 has ended and then shows the icons of
    the takes that are ready. While the host plays, the button can only be
    switched off, never on:

        transport idle             button shown; icon n shown when take n is ready
        running, not armed         button hidden; icons unchanged
        running, armed             button shown, on; icons and labels hidden

    Message thread only; the recorders write their flags on the audio thread.
*/
class LvQSX2_MidiRecPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_MidiRecPanel (MidiRecData* recordingData);
    ~LvQSX2_MidiRecPanel() override;

    /** Binds the length and the record button; a stored "recbutton" of 1 arms
        the recorders now. Then shows the icons of the takes that are ready. */
    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

    /** Icon and label n are shown exactly when take n is ready. */
    void updateTakeItems();

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;
    void timerCallback (int timerID) override;

    enum TimerIds
    {
        armWatcherTimer = 0,
        stateWatcherTimer = 1
    };

    static constexpr int armWatcherPeriodMs = 300;
    static constexpr int stateWatcherPeriodMs = 40;
    static constexpr int numTakes = 9;

    MappableButton& getRecordButton() noexcept            { return recordButton; }
    RecLengKnob& getLengthControl() noexcept              { return lengthControl; }
    juce::Label& getTitleLabel() noexcept                 { return titleLabel; }
    juce::Label& getLengthCaption() noexcept              { return lengthCaption; }
    DdMidiFileItem& getTakeIcon (int n)                   { return *takeIcons[(size_t) n]; }
    juce::Label& getTakeLabel (int n)                     { return takeLabels[(size_t) n]; }
    bool isAttached() const noexcept                      { return recordAttachment != nullptr; }

private:
    void setUpLabel (juce::Label& label, const juce::String& text);
    void recordClicked();

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_RecButton> recordLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> knobLook;

    juce::Label titleLabel;
    juce::Label lengthCaption;
    MappableButton recordButton;
    RecLengKnob lengthControl;
    std::array<std::unique_ptr<DdMidiFileItem>, numTakes> takeIcons;
    std::array<juce::Label, numTakes> takeLabels;
    MidiRecData* recordingData;

    std::unique_ptr<juce::SliderParameterAttachment> lengthAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> recordAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiRecPanel)
};
