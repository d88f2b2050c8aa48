/*
 * Turns button states into visibility and enablement, and answers the two randomiser commands by
 * writing the Steps, Pulse and Rotate knobs. The update methods can be repeated freely, but some
 * set the same components, so the last call wins. updateControlVisibility belongs after
 * updateStepModeVisibility, which ignores the probability selector, and updateSpeedAreaVisibility
 * after updatePowerState, which shows the speed label by power alone.
 */
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include "editor/LvEditorServices.h"
#include "plugin/LvParamBase.h"

/* The "R" button's randomise and initialise, and the rules that decide which
   of the controls sharing a cell shows and which controls are enabled. The
   rules read the buttons' states only and keep none of their own. */

namespace
{
    // A track has at most 32 steps; without an editor the randomiser may use them all.
    constexpr int maxRandomStepCount = 32;
    // Knob values count from 0 and their texts from 1, so 7 reads as 8 steps and 0 as one pulse.
    constexpr float initialSteps = 7.0f;
    constexpr float initialPulses = 0.0f;
}

void LvQSX2_EuclidMode_TrackPanel::handleCommandMessage (int commandId)
{
    if (commandId == LvRndRstButton::randomiseCommand)
        randomise();
    else if (commandId == LvRndRstButton::initialiseCommand)
        initialise();
}

void LvQSX2_EuclidMode_TrackPanel::randomise()
{
    auto bound = maxRandomStepCount;

    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
    {
        auto& paramBase = editor->getContext().paramBase;
        paramBase.reseed (random);

        // The bound comes from the stored state, where an edited file can put
        // anything; the generator takes only a positive bound.
        bound = juce::jlimit (1, maxRandomStepCount, paramBase.getRandomiseBound (trackIndex));
    }
    else
    {
        random.setSeedRandomly();
    }

    // nextInt excludes its bound: 32 yields 0 to 31, shown as 1 to 32.
    auto steps = random.nextInt (bound);

    // One redraw makes very short patterns rare without ruling them out: at bound 32 the chance
    // falls from 1 in 16 to 1 in 256. A bound of 1 can only give 0.
    if (steps < 2)
        steps = random.nextInt (bound);

    knobs[stepsKnob].mainKnob.setValue (steps, juce::sendNotificationSync);

    // The ceiling for pulses and rotation is all the steps or half of them, with equal chance: 9
    // steps give 9 or 4.
    const auto e = random.nextBool() ? steps : juce::jmax (1, steps / 2);

    auto pulses = random.nextInt (e + 1);

    // A second draw thins out completely filled patterns: with e 4 the chance of 4 drops from 1 in
    // 5 to 1 in 25.
    if (pulses >= e)
        pulses = random.nextInt (e + 1);

    knobs[pulseKnob].mainKnob.setValue (pulses, juce::sendNotificationSync);

    const auto rotate = random.nextInt (e + 1);
    knobs[rotateKnob].mainKnob.setValue (rotate, juce::sendNotificationSync);
}

void LvQSX2_EuclidMode_TrackPanel::initialise()
{
    knobs[stepsKnob].setValueAndClearModulation (initialSteps);
    knobs[pulseKnob].setValueAndClearModulation (initialPulses);
    // Staggers the tracks: track index 3 starts with rotation 3.
    knobs[rotateKnob].setValueAndClearModulation ((float) trackIndex);
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::updatePitchAreaVisibility()
{
    auto& pitch = knobs[pitchKnob];

    if (pitch.stepModeButton.getToggleState())
    {
        for (auto* c : std::initializer_list<juce::Component*> { &pitch, &pitchShiftKnob, &chordModePanel, &chordModeButton })
            c->setVisible (false);

        stepModePanels[0].setVisible (true);
        return;
    }

    chordModeButton.setVisible (true);

    if (chordModeButton.getToggleState())
    {
        for (auto* c : std::initializer_list<juce::Component*> { &pitch, &pitchShiftKnob, &relativeModeButton })
            c->setVisible (false);

        chordModePanel.setVisible (true);
        return;
    }

    chordModePanel.setVisible (false);

    // The first track always shows its own pitch here; its relative switch and shift knob are left
    // as they are.
    if (trackIndex == 0)
    {
        pitch.setVisible (true);
        return;
    }

    relativeModeButton.setVisible (true);
    const auto relative = relativeModeButton.getToggleState();
    pitchShiftKnob.setVisible (relative);
    pitch.setVisible (! relative);
}

void LvQSX2_EuclidMode_TrackPanel::updateControlVisibility()
{
    // Clamped to 0 or 1, so exactly one of the three controls in the cell ends up visible.
    const auto selected = juce::jlimit (0, 1, (int) probSelButton.getValue());
    const auto stepMode = knobs[probKnob].stepModeButton.getToggleState();

    knobs[probKnob].setVisible (selected == 0 && ! stepMode);
    stepModePanels[3].setVisible (selected == 0 && stepMode);
    slurProbKnob.setVisible (selected == 1);
}

void LvQSX2_EuclidMode_TrackPanel::updateStepModeVisibility()
{
    for (int row = 0; row < numStepModeRows; ++row)
    {
        auto& knob = knobs[(size_t) (pitchKnob + row)];
        const auto on = knob.stepModeButton.getToggleState();
        stepModePanels[(size_t) row].setVisible (on);

        // Pitch also depends on the chord and relative switches, so its knob cannot simply follow
        // the step switch.
        if (row == 0)
            updatePitchAreaVisibility();
        else
            knob.setVisible (! on);
    }
}

void LvQSX2_EuclidMode_TrackPanel::updateSpeedAreaVisibility()
{
    const auto sync = syncButton.getToggleState();

    knobs[speedKnob].setVisible (! sync);
    speedRangeBox.setVisible (! sync);
    syncSpeedPanel.setVisible (sync);
    // In the column layout the label stays visible in sync mode as well.
    speedRangeLabel.setVisible (! sync || displayMode == 2);
}

void LvQSX2_EuclidMode_TrackPanel::updatePowerState()
{
    // The power button itself is left out of everything below, so the track can be switched on
    // again.
    const auto on = onOffButton.getToggleState();

    for (auto& knob : knobs)
        knob.setEnabled (on);

    for (auto* c : std::initializer_list<juce::Component*> { &slurProbKnob, &pitchShiftKnob, &rndButton, &chordModeButton,
                                                             &pitchModRangeBox, &speedRangeBox, &relativeModeButton })
        c->setEnabled (on);

    relativeModeButton.setAlpha (on ? 1.0f : 0.2f);

    muteSoloPanel.setVisible (on);
    midiChannelBox.setEnabled (on);

    channelLabel.setAlpha (on ? 1.0f : 0.35f);
    modRangeLabel.setAlpha (on ? 1.0f : 0.35f);

    chordModePanel.setEnabled (on);
    speedRangeLabel.setVisible (on);
    dirButton.setEnabled (on);
    syncButton.setVisible (on);

    for (auto* c : std::initializer_list<juce::Component*> { &syncSpeedPanel, &probSelButton, &rndMaxSizeKnob })
        c->setEnabled (on);

    for (auto& panel : stepModePanels)
        panel.setEnabled (on);
}
