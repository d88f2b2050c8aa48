#pragma once

#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton2.h"
#include "panels/euclid/PitchMslider.h"
#include "panels/euclid/StepUnitPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ScaleData;

/** The "Pitch" page of one track's step-mode editor: the pitch multi-slider
    with the step lights above it and, in a column at its left, Step Mode,
    Relative Mode (tracks 2..8, bound to the track's "_prelmode" parameter),
    the set-all sliders (absolute with note names, or relative), the arrows
    with the step count, and randomise / initialise with its range. */
class LvQSX2_EuclidMode_PitchUnitPanel : public StepUnitPanel<PitchMslider>
{
public:
    LvQSX2_EuclidMode_PitchUnitPanel (const juce::String& pageName, bool stepModeOn, juce::ValueTree stateTree,
                                      Qsx2EuclidModeData& trackRecords, ScaleData& scaleData, int trackIndex);
    ~LvQSX2_EuclidMode_PitchUnitPanel() override;

    void updateStepModeVisibility() override;
    void updateSetAllVisibility();

    /** Binds Relative Mode to "euclid_trk<track+1>_prelmode", replacing any earlier binding. */
    void attachRelativeModeParameter (juce::AudioProcessorValueTreeState& parameters, int track);

    void reloadFromState();
    void setTrackColour (juce::Colour c);

    /** Repaints the multi-slider's 32 step cells, as when note names change. */
    void repaintStepCells();

    /** The set-all values the pitch multi-slider's initialise takes: the
        relative one while Relative Mode is on. */
    double getRelativeSetAllValue() const noexcept         { return relativeSetAllSlider.getValue(); }
    void setRelativeSetAllValue (double value)             { relativeSetAllSlider.setValue (value, juce::dontSendNotification); }
    bool isRelativeMode() const noexcept                   { return relativeButton.getToggleState(); }
    void setRelativeMode (bool relative);

    juce::TextButton& getRelativeButton() noexcept     { return relativeButton; }
    MappableSlider& getRelativeSetAllSlider() noexcept { return relativeSetAllSlider; }

    void resized() override;

private:
    juce::SharedResourcePointer<LvCLAF_PitchRelativeButton2> relativeLook;
    juce::SharedResourcePointer<NoteNameTable> noteNames;

    juce::TextButton relativeButton;
    MappableSlider relativeSetAllSlider { "SetAll" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> relativeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_PitchUnitPanel)
};
