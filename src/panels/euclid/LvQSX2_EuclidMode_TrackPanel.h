#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "editor/widgets/EuclidTrkDirButton.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/LvComboBox.h"
#include "editor/widgets/LvComboBoxAttachment.h"
#include "editor/widgets/LvModulatableKnob.h"
#include "editor/widgets/LvRndRstButton.h"
#include "editor/widgets/MappableButton.h"
#include "engine/EuclidSpeedTable.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_ChordModeButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"
#include "lookandfeel/LvCLAF_SyncSvgButton.h"
#include "panels/euclid/EuclidMuteSoloPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModePanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepModePanel.h"
#include "panels/euclid/ProbSelButton.h"
#include "panels/euclid/SyncSpdKnobPanel.h"

#include <array>
#include <functional>

class Qsx2EuclidModeData;
class ScaleData;

/** One Euclidean track's unit: every control of the track, bound to its
    parameters ("euclid_trk" + N + suffix, "euclid_mute" / "euclid_solo" + N,
    the grid track's channel "trk" + N + "_ch") and to the randomiser's
    bound "tk" + N + "rndmx" in "maintree".

    The upper panel builds eight of them and binds each once with
    attachToTrack. From then on the controls follow their parameters through
    their attachments, and what the user moves is written back the same way.
    The bound knob is no parameter: binding only reads the stored bound,
    which stays as stored until the user moves the knob.

    Knob texts: Steps and Pulse count from 1, Speed shows the factor of the
    selected speed range (the engine's own table), Pitch the name of the note
    the scale makes of it.
*/
class LvQSX2_EuclidMode_TrackPanel : public juce::Component
{
public:
    LvQSX2_EuclidMode_TrackPanel (Qsx2EuclidModeData* euclidModel, ScaleData* scaleData);
    ~LvQSX2_EuclidMode_TrackPanel() override;

    enum KnobIndex
    {
        stepsKnob, pulseKnob, rotateKnob, speedKnob, pitchKnob, veloKnob, gateKnob, probKnob,
        numKnobs
    };

    static constexpr int numStepModeRows = 4;

    /** Binds the unit to track 0..7. Called once, after the unit was added to its parent. */
    void attachToTrack (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int track);

    /** Re-reads the track's colour (the user's through the editor) and recolours the controls. */
    void updateTrackColours (int colourArgument);

    /** Sets the step-mode switch of Pitch, Velo, Gate or T-Prob (row 0..3)
        as a click would; row 0 takes the pitch-shift knob's switch along. */
    void setStepModeToggle (int row, bool on);

    /** Moves the Pitch knob to the note, as the user would, when it is enabled. */
    void setPitchNote (int note);

    /** Whether the step-mode switch of row 0..3 is on. */
    bool isStepModeOn (int row) const;

    // What the unit shows and enables, by its switches.
    void updatePitchAreaVisibility();
    void updateControlVisibility();
    void updateStepModeVisibility();
    void updateSpeedAreaVisibility();
    void updatePowerState();

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

    int getTrackIndex() const noexcept                         { return trackIndex; }
    int getDisplayMode() const noexcept                        { return displayMode; }
    void setDisplayMode (int mode) noexcept                    { displayMode = mode; }
    juce::Colour getCurrentTrackColour() const noexcept        { return juce::Colour ((juce::uint32) trackColour); }

    LvModulatableKnob& getKnob (int index) noexcept            { return knobs[(size_t) index]; }
    LvModulatableKnob& getSlurProbKnob() noexcept              { return slurProbKnob; }
    LvModulatableKnob& getPitchShiftKnob() noexcept            { return pitchShiftKnob; }
    FxKnob& getRndMaxSizeKnob() noexcept                       { return rndMaxSizeKnob; }
    MappableButton& getOnOffButton() noexcept                  { return onOffButton; }
    LvRndRstButton& getRndButton() noexcept                    { return rndButton; }
    MappableButton& getSyncButton() noexcept                   { return syncButton; }
    MappableButton& getRelativeModeButton() noexcept           { return relativeModeButton; }
    MappableButton& getChordModeButton() noexcept              { return chordModeButton; }
    ProbSelButton& getProbSelButton() noexcept                 { return probSelButton; }
    EuclidMuteSoloPanel& getMuteSoloPanel() noexcept           { return muteSoloPanel; }
    SyncSpdKnobPanel& getSyncSpeedPanel() noexcept             { return syncSpeedPanel; }
    EuclidTrkDirButton& getDirButton() noexcept                { return dirButton; }
    LvQSX2_EuclidMode_ChordModePanel& getChordModePanel() noexcept { return chordModePanel; }
    LvQSX2_EuclidMode_StepModePanel& getStepModePanel (int row) noexcept { return stepModePanels[(size_t) row]; }
    LvComboBox& getPitchModRangeBox() noexcept                 { return pitchModRangeBox; }
    LvComboBox& getSpeedRangeBox() noexcept                    { return speedRangeBox; }
    LvComboBox& getMidiChannelBox() noexcept                   { return midiChannelBox; }
    juce::Label& getChannelLabel() noexcept                    { return channelLabel; }
    juce::Label& getModRangeLabel() noexcept                   { return modRangeLabel; }
    juce::Label& getSpeedRangeLabel() noexcept                 { return speedRangeLabel; }
    juce::DrawablePath& getFramePath (int index) noexcept      { return framePaths[(size_t) index]; }

private:
    void setUpChildren();
    void styleControls();
    void styleKnob (LvModulatableKnob& knob, juce::Colour thumb, juce::Colour outline, juce::Colour valueText);
    void styleRelativeModeButton();

    /** Draws steps, then pulses and rotation within the steps (command 0). */
    void randomise();

    /** Steps 8, one pulse, rotation by the track, modulation cleared (command 1). */
    void initialise();

    void layOutRow();
    void layOutColumn();

    /** The chord and relative-mode switches over the pitch modulation range, at x in a row of the height. */
    void layOutPitchSwitches (int x, int rowTop, int rowHeight, int width, float widthCut, float chordFactor);
    void layOutProbabilityCell (juce::Rectangle<int> cell);
    void rebuildFrame();

    /** A toggle with its text, tooltip and look, whose click runs onClick. */
    void setUpSwitch (MappableButton& button, const juce::String& text, const juce::String& tooltip,
                      juce::LookAndFeel& look, std::function<void()> onClick);
    void setUpKnobTexts();
    void applyDefaultColours();
    void onStepModeClicked (int row);
    void onPitchShiftStepModeClicked();
    void writeRandomiseBound();
    juce::String speedText (double value) const;
    juce::String pitchText (double value) const;

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> rcLook;
    juce::SharedResourcePointer<LvCLAF_SeqCtrlKnob> seqCtrlKnobLook;
    juce::SharedResourcePointer<LvCLAF_PitchRelativeButton> pitchRelativeLook;
    juce::SharedResourcePointer<LvCLAF_EuclidModRangeLabel> modRangeLabelLook;
    juce::SharedResourcePointer<LvCLAF_SeqStepMenu> seqStepMenuLook;
    juce::SharedResourcePointer<LvCLAF_ChMenu> channelMenuLook;
    juce::SharedResourcePointer<LvCLAF_NoArrowMenu> noArrowMenuLook;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_ChordModeButton> chordModeLook;
    juce::SharedResourcePointer<LvCLAF_SpdRngLabel> speedRangeLabelLook;
    juce::SharedResourcePointer<LvCLAF_SyncSvgButton> syncLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> numbBoxLook;

    int trackIndex = 0;
    int displayMode = 0;
    int colourArg = 0;
    juce::Path frameShape;
    std::array<juce::DrawablePath, 2> framePaths;
    juce::DrawableComposite frameComposite;
    juce::uint32 backgroundColour = 0;
    juce::int64 trackColour = -1;

    MappableButton onOffButton;
    LvRndRstButton rndButton;
    std::array<LvModulatableKnob, numKnobs> knobs;
    LvModulatableKnob slurProbKnob;
    ProbSelButton probSelButton;
    juce::Label channelLabel, modRangeLabel, speedRangeLabel;
    LvComboBox pitchModRangeBox, speedRangeBox;
    MappableButton syncButton, relativeModeButton;
    LvModulatableKnob pitchShiftKnob;
    LvComboBox midiChannelBox;
    EuclidMuteSoloPanel muteSoloPanel;
    MappableButton chordModeButton;
    LvQSX2_EuclidMode_ChordModePanel chordModePanel;
    std::array<LvQSX2_EuclidMode_StepModePanel, numStepModeRows> stepModePanels;
    SyncSpdKnobPanel syncSpeedPanel;
    EuclidTrkDirButton dirButton;
    FxKnob rndMaxSizeKnob;
    juce::SharedResourcePointer<NoteNameTable> noteNames;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    juce::OwnedArray<LvComboBoxAttachment> comboAttachments;
    juce::Random random;
    const EuclidSpeedTable& speedTables;
    ScaleData* scaleData = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_TrackPanel)
};
