#pragma once

#include "editor/widgets/FxKnob.h"
#include "editor/widgets/FxModKnob.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "engine/LvQSX2_CurveTables.h"
#include "lookandfeel/LvCLAF_AccButton.h"
#include "lookandfeel/LvCLAF_FlatKnob.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_StepModeButton.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class AccCtrlPanel;

/** The knob of a modulatable parameter: a main knob bound to the parameter
    and two modulation slots bound to its "_modsrc" / "_moddep" pairs, with an
    optional step-mode button and an accent button.

    It draws nothing itself: it writes each slot's curved depth ("Mod" + n),
    source colour ("mod" + n + "trkcolor") and polarity ("polindex" + n) onto
    the main knob, whose look draws them as modulation arcs.

    Layout mode 0 puts the slots in a row under the knob, mode 1 in a column at
    its right (with the step-mode button at the bottom of that column once it
    is enabled). The accent button gets no bounds here: an owner that shows it
    places it. Its click opens the accent panel of the knob's track.

    The unit-panel base's own buttons stay at zero size.
*/
class LvModulatableKnob : public LvMidiFxPanelBase
{
public:
    LvModulatableKnob();
    ~LvModulatableKnob() override;

    static constexpr int numSlots = 2;

    //==============================================================================
    /** Binds the main knob to id and slot i to id + "_modsrc" + i and id + "_moddep" + i. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    /** The background of the main knob and of the slots. */
    void setTrackColour (juce::Colour colour);

    /** Writes the colour as "bglayercolor" into the main knob, the slots, the step-mode and the accent button. */
    void setLayerColour (juce::Colour colour);

    /** Sets the parameter, and every slot's source and depth to 0, as a user would. */
    void setValueAndClearModulation (float value);

    /** Shows the step-mode button, whose click runs onStepModeClicked. */
    void enableStepModeButton();

    /** A slot's depth, through curve 0 with its sign kept, into "Mod" + (slot + 1). */
    void setSlotDepth (int slotIndex, double depth);

    /** A slot's source colour and polarity into "mod" + n + "trkcolor" and "polindex" + n. */
    void setSlotSource (int slotIndex, juce::Colour colour, bool bipolar);

    /** Opens the accent panel of the knob's track at the accent button, as
        its click does; nullptr, and nothing opens, without an editor above. */
    AccCtrlPanel* showAccentPanel();

    void setTrackIndex (int index) noexcept         { trackIndex = index; }
    int getTrackIndex() const noexcept              { return trackIndex; }

    //==============================================================================
    void enablementChanged() override;
    void resized() override;
    void layoutChildren() override;

    //==============================================================================
    juce::SharedResourcePointer<LvCLAF_FlatKnob> flatKnobLook;
    juce::SharedResourcePointer<LvCLAF_ModKnob> modKnobLook;
    juce::SharedResourcePointer<LvCLAF_Label> knobLabelLook;
    juce::SharedResourcePointer<LvCLAF_StepModeButton> stepModeLook;
    juce::SharedResourcePointer<LvCLAF_AccButton> accentLook;
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    /** 0: slots in a row under the knob; 1: slots in a column at the right. Set before layout. */
    int layoutMode = 0;
    int slotCount = numSlots;
    bool stepModeButtonShown = false;
    juce::TextButton stepModeButton;
    juce::Rectangle<int> knobArea;
    std::vector<juce::Rectangle<int>> slotAreas;
    FxKnob mainKnob;
    std::array<FxModKnob, numSlots> slots;
    juce::Colour trackColour { 0xff202020 };
    juce::Colour layerColour { 0x00000000 };
    int trackIndex = 0;
    juce::TextButton accentButton;

    /** What the step-mode button's click does; its owner installs it. */
    std::function<void()> onStepModeClicked;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachment;

    /** The owner binds the step-mode button here. */
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> stepModeAttachment;

private:
    void layOutRow (int W, int H);
    void layOutColumn (int W, int H);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvModulatableKnob)
};
