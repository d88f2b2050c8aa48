#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/LvComboBox.h"
#include "editor/widgets/LvComboBoxAttachment.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_FlatKnob.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_LfoButton.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "panels/euclid/DraggableItemBase2.h"
#include "panels/euclid/LfoSahSelectors.h"
#include "panels/euclid/LfoWaveDispPanel.h"
#include "panels/euclid/ModPanelStyle.h"
#include "panels/euclid/SahWaveDispPanel.h"

#include <array>

class Qsx2LfoSahData;

/** The panel of one LFO / sample-and-hold unit of the Euclidean sequencer:
    power, the LFO / S&H switch, the label "M1".."M4", the unit's modulation
    handle, the wave display of the mode (the LFO picture with its moving
    phase marker, or the S&H trace), the waveform or interpolation selector,
    the sync box, the "Bi", "Phi", "Exp" and "Sat" switches and the knobs
    "Rate", "Phase", "Offset", "Jitter" (or "Smooth") and "Level".

    Every control is bound to one of the unit's fourteen "lfo<N>_" parameters;
    the panel keeps no setting of its own. The marker follows the phase the
    engine leaves in the unit's record, read without a lock. Paints nothing
    itself. Message thread only.
*/
class LvQSX2_EuclidMode_LfoSahPanel : public LvQsx2_GuiBase,
                                      public LfoWaveDispOwner
{
public:
    explicit LvQSX2_EuclidMode_LfoSahPanel (const Qsx2LfoSahData* unitData);
    ~LvQSX2_EuclidMode_LfoSahPanel() override;

    enum TimerIds
    {
        curveRedrawTimer = 0,
        phaseMarkerTimer = 1
    };

    enum KnobIndex
    {
        rateKnob = 0,
        phaseKnob,
        offsetKnob,
        jitterKnob,
        levelKnob,
        numKnobs
    };

    enum SwitchIndex
    {
        bipolarSwitch = 0,
        invertSwitch,
        squareSwitch,
        saturateSwitch,
        numSwitches
    };

    static constexpr int curveRedrawMs = 10;
    static constexpr int phaseMarkerMs = 55;
    static constexpr int numSyncTexts = 11;

    /** Binds the unit (0..3) to its parameters; the tree is not used. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, int unitIndex);

    /** Shows the controls of the unit's mode. */
    void updateModeVisibility();

    /** Enables the unit's controls while its power is on. */
    void applyPowerState();

    /** Runs the marker timer while the panel is showing and enabled. */
    void updatePhaseMarkerTimer();

    /** The rate knob's displayed range and scale follow the sync box. */
    void updateRateDisplayRange();

    /** Redraws the LFO display shortly, once a burst of changes is over. */
    void scheduleCurveRedraw()   { startTimer (curveRedrawTimer, curveRedrawMs); }

    //==============================================================================
    /** The rate: Hz while free-running (syncIndex < 1), else the note value
        with "T" (triplet, 2) or "D" (dotted, 3). */
    static juce::String rateText (double value, int syncIndex);
    /** Phase, jitter and level: 0..100. */
    static juce::String percentText (double value);
    /** Offset: -100 .. +100. */
    static juce::String offsetText (double value);

    LfoWaveSettings getLfoWaveSettings() const override;

    //==============================================================================
    void visibilityChanged() override          { updatePhaseMarkerTimer(); }
    void parentHierarchyChanged() override     { updatePhaseMarkerTimer(); }
    void enablementChanged() override          { updatePhaseMarkerTimer(); }
    void resized() override;
    void timerCallback (int timerID) override;

    //==============================================================================
    int getUnitIndex() const noexcept                       { return unitIndex; }
    MappableButton& getPowerButton() noexcept               { return powerButton; }
    juce::Label& getUnitLabel() noexcept                    { return unitLabel; }
    LfoSahButton& getModeSwitch() noexcept                  { return modeSwitch; }
    LFO_WaveformButton& getWaveformSelector() noexcept      { return waveformSelector; }
    DraggableItemBase2& getDragHandle() noexcept            { return dragHandle; }
    LfoWaveDispPanel& getLfoDisplay() noexcept              { return lfoDisplay; }
    SahWaveDispPanel& getSahDisplay() noexcept              { return sahDisplay; }
    juce::DrawablePath& getPhaseMarker() noexcept           { return phaseMarker; }
    juce::Rectangle<float> getMarkerTrack() const noexcept  { return markerTrack; }
    juce::Rectangle<float> getMarkerRect() const noexcept   { return markerRect; }
    LvComboBox& getSyncBox() noexcept                       { return syncBox; }
    MappableButton& getSwitch (int index)                   { return switches[(size_t) index]; }
    FxKnob& getKnob (int index)                             { return knobs[(size_t) index]; }
    SahModeButton& getInterpolationSelector() noexcept      { return interpolationSelector; }
    const ModPanelStyle::RoundedFrame& getFrame() const noexcept { return frame; }

private:
    void setUpSwitch (MappableButton& button, const juce::String& text, const juce::String& tooltip);
    void movePhaseMarker();
    int getMode() const;

    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::SharedResourcePointer<LvCLAF_SeqStepMenu> boxLook;
    juce::SharedResourcePointer<LvCLAF_LfoButton> switchLook;
    juce::SharedResourcePointer<LvCLAF_FlatKnob> knobLook;
    int unitIndex = 0;
    MappableButton powerButton;
    juce::Label unitLabel;
    LfoSahButton modeSwitch;
    LFO_WaveformButton waveformSelector;
    DraggableItemBase2 dragHandle { {}, juce::Colour (0xff000000) };
    LfoWaveDispPanel lfoDisplay { this };
    SahWaveDispPanel sahDisplay;
    float lastMarkerPhase = -1.0f;
    juce::DrawablePath phaseMarker;
    juce::Rectangle<float> markerRect, markerTrack;
    LvComboBox syncBox { "Selects the sync mode" };
    std::array<MappableButton, numSwitches> switches;
    std::array<FxKnob, numKnobs> knobs;
    SahModeButton interpolationSelector;
    ModPanelStyle::RoundedFrame frame;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;
    std::unique_ptr<LvComboBoxAttachment> boxAttachment;
    const Qsx2LfoSahData* unitData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_LfoSahPanel)
};
