#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_PowerButton.h"

#include <array>
#include <memory>

/** "Accent Control": the pop-up panel of a Euclidean track's accents, with
    a power button and the three knobs "Accent", "Rotate" and "Acc Velo",
    bound to the track's "trkaccpwr", "trkaccptrn", "trkaccrot" and
    "trkaccvel" parameters.

    The knobs show only while the power is on, also when the power changes
    through its parameter (host automation, a preset). A modulatable knob's
    accent button opens it in a call-out box, which owns it.
*/
class AccCtrlPanel : public LvQsx2_GuiBase
{
public:
    AccCtrlPanel();
    ~AccCtrlPanel() override;

    static constexpr int numKnobs = 3;

    /** Binds the panel to track t (0-based): the IDs end in t + 1. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, int trackIndex);

    /** Shows and enables the knobs while the power is on, hides and disables them while it is off. */
    void applyPowerState();

    void updateTrackColours() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    juce::SharedResourcePointer<LvCLAF_Base> baseLook;
    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> knobLook;
    juce::Label title;
    MappableButton power;
    std::array<juce::Label, numKnobs> labels;
    std::array<juce::Slider, numKnobs> knobs;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> knobAttachments;

private:
    juce::Colour getPanelColour() const;

    /** Knob values are shown as whole numbers, rounded down. */
    static juce::String wholeNumberText (double value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccCtrlPanel)
};
