#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "editor/widgets/LvSlider.h"
#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"
#include "lookandfeel/LvCLAF_PresetButton.h"
#include "lookandfeel/LvQsx2_SeqCtrlNameList.h"

#include <array>

class LvMidiLearnWndw3;

/** The knob (or number box) that panels bind to a host parameter.

    A right press opens the value window (LvMidiLearnWndw3) in a call-out box
    at the knob: the user types a value in the knob's display units, or
    starts or deletes the knob's MIDI learn, which the window sends back as
    command 0 (learn) or 1 (unlearn). A right drag never moves the knob.

    Options its owner switches on: a snap to the centre (values in
    [0.49, 0.51) become 0.5) and a MIDI step wheel, which moves the value by
    whole numbers in 0..127 and keeps the wheel's fraction for the next turn.

    The three watched values repaint the knob when they change; an owner
    makes them refer to the values the knob shows (the modulation depths).
*/
class FxKnob : public LvSlider,
               public juce::Value::Listener
{
public:
    FxKnob();
    ~FxKnob() override;

    enum CommandIds
    {
        startLearnCommand = 0,
        removeAssignmentCommand = 1
    };

    static constexpr int numModValues = 3;

    /** The ID a controller learned on this knob binds to. */
    void setParamID (const juce::String& id)                  { paramID = id; }
    const juce::String& getParamID() const noexcept           { return paramID; }

    /** The wheel steps the value by whole numbers in 0..127. */
    void enableMidiStepWheel (bool shouldStep = true) noexcept { midiStepWheel = shouldStep; }
    bool isMidiStepWheelEnabled() const noexcept               { return midiStepWheel; }

    void setSnapEnabled (bool shouldSnap) noexcept             { snapEnabled = shouldSnap; }
    bool isSnapEnabled() const noexcept                        { return snapEnabled; }

    float getWheelRemainder() const noexcept                   { return wheelRemainder; }

    /** Watched value 0..2; refer it to the value to follow. */
    juce::Value& getModValue (int index)                       { return modValues[(size_t) index]; }

    /** Opens the value window at the knob, as a right press does; nullptr,
        and nothing shows, without an editor above the knob. */
    LvMidiLearnWndw3* showMidiLearnWindow();

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void handleCommandMessage (int commandId) override;
    double snapValue (double attemptedValue, DragMode) override;
    void valueChanged (juce::Value&) override;

private:
    juce::SharedResourcePointer<LvCLAF_PresetButton> presetButtonLook;
    juce::SharedResourcePointer<LvQsx2_SeqCtrlNameList> nameList;
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_MidiLearnPopMenu> menuLook;
    bool snapEnabled = false;
    bool midiStepWheel = false;
    double snapTarget = 0.5;
    juce::String paramID;
    double snapLow = 0.49;
    double snapHigh = 0.51;
    float wheelRemainder = 0.0f;
    std::array<juce::Value, numModValues> modValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxKnob)
};
