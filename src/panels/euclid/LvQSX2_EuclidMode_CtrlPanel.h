#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "editor/widgets/ClockTypeButton.h"
#include "editor/widgets/LvModulatableKnob.h"
#include "editor/widgets/MappableSlider.h"
#include "editor/widgets/MomentaryButton.h"
#include "editor/widgets/TrkOnOffButton.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_ReButton.h"
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"
#include "panels/euclid/ResetKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The narrow column at the right of the Euclidean view: the master clock
    ("Clock", "8/1" … "1/64") with its clock type, the momentary "Re-Start"
    and "Re-Sync" buttons, the global velocity and gate knobs, swing and
    humanize each with a row of per-track switches, and the reset count.

    Every control is bound to a host parameter; the panel keeps no state of
    its own and paints nothing (the main panel's frame shows behind it).
*/
class LvQSX2_EuclidMode_CtrlPanel : public juce::Component
{
public:
    LvQSX2_EuclidMode_CtrlPanel();
    ~LvQSX2_EuclidMode_CtrlPanel() override;

    static constexpr int numClockTexts = 10;

    /** Binds every control; the tree is taken and not used. */
    void attachParameters (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree);

    /** Recolours the two switch rows with the processor's track colours. */
    void updateTrackColours (juce::int32 colourTag = 0);

    void resized() override;

    //==============================================================================
    /** The note value the clock shows: the value truncated, 0 below the table, "1/64" past its end. */
    static juce::String clockText (double value);
    static juce::String velocityText (double value);
    static juce::String percentText (double value);
    static juce::String swingText (double value);
    static juce::String resetText (double value);

    MappableSlider& getClockSlider() noexcept             { return clockSlider; }
    ClockTypeButton& getClockTypeButton() noexcept        { return clockTypeButton; }
    MomentaryButton& getRestartButton() noexcept          { return restartButton; }
    MomentaryButton& getResyncButton() noexcept           { return resyncButton; }
    LvModulatableKnob& getVeloKnob() noexcept             { return veloKnob; }
    LvModulatableKnob& getGateKnob() noexcept             { return gateKnob; }
    LvModulatableKnob& getSwingKnob() noexcept            { return swingKnob; }
    LvModulatableKnob& getHumanizeKnob() noexcept         { return humanizeKnob; }
    ResetKnob& getResetKnob() noexcept                    { return resetKnob; }
    TrkOnOffButton& getSwingOnOffRow() noexcept           { return swingOnOffRow; }
    TrkOnOffButton& getHumanizeOnOffRow() noexcept        { return humanizeOnOffRow; }

private:
    void styleKnob (LvModulatableKnob& knob, const juce::String& label, const juce::String& tooltip);
    void styleReButton (MomentaryButton& button, const juce::String& text, const juce::String& tooltip);
    void styleClockSlider();

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_SeqCtrlKnob> knobLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> clockLook;
    juce::SharedResourcePointer<LvCLAF_ReButton> reButtonLook;

    MappableSlider clockSlider;
    ClockTypeButton clockTypeButton { false };
    MomentaryButton restartButton, resyncButton;
    LvModulatableKnob veloKnob, gateKnob, swingKnob, humanizeKnob;
    ResetKnob resetKnob;
    TrkOnOffButton swingOnOffRow { false }, humanizeOnOffRow { false };

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> clockAttachment;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_CtrlPanel)
};
