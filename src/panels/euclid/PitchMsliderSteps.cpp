// The pitch multi-slider's step data: reload, the bulk operations of the
// pitch unit, and the chord and MIDI-in buttons with note entry.

#include "panels/euclid/PitchMslider.h"

#include "editor/LvEditorContext.h"
#include "editor/LvEditorServices.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "panels/euclid/Mslider2.h"
#include "panels/midi/LvKeyPanel.h"
#include "plugin/LvParamBase.h"

#include <cmath>

namespace
{
using ChordNotes = std::array<int, LvQSX2_EuclidMode_StepChordPanel::numSlots>;

// The result is finite whatever the node holds, but it is not limited to a bar's range: an absent
// property gives 0, while a stored 500 comes back as 500.
double storedPitch (const juce::ValueTree& node, const juce::Identifier& name)
{
    if (! node.hasProperty (name))
        return 0.0;

    // A damaged state must not put NaN into a bar or back into the tree.
    const auto value = StateTreeValues::readNumber (node.getProperty (name));
    return std::isfinite (value) ? value : 0.0;
}
} // namespace

//==============================================================================
void PitchMslider::reloadFromTree()
{
    if (! stepTree.isValid())
        return;

    const auto& names = StateTreeNames::get();
    const auto t = (size_t) trackIndex;

    for (int i = 0; i < numBars; ++i)
    {
        const auto s = (size_t) i;
        // Both sets load silently, since a notification here would treat the loaded values as
        // edits.
        absSliders[s].setValue (storedPitch (stepTree, names.stepValue[t][StateTreeNames::pitchPage][s]), juce::dontSendNotification);
        relSliders[s].setValue (storedPitch (stepTree, names.stepShift[t][s]), juce::dontSendNotification);

        const auto chordOn = StateTreeValues::integerOr (stepTree, names.stepChordMode[t][s], 0) > 0;
        // JUCE notifies only when the toggle state changes. A step whose flag already matches the
        // node gets no click, so the direct call to updateStepVisibility below is what brings its
        // bar or chord panel into view.
        chordButtons[s].setToggleState (chordOn, juce::sendNotificationSync);
        updateStepVisibility (chordOn, i);

        const auto chord = stepTree.getChildWithName (names.chordNode[t][s]);

        if (chord.isValid())
            chordPanels[s]->setNode (chord);
    }
}

//==============================================================================
void PitchMslider::setAllSteps (double v)
{
    for (auto& slider : currentSet())
        slider.setValue (v, juce::sendNotificationSync);

    // Marks the write as owed. Until the timer fires the node still holds the old pitches, and
    // this flag lets a multi-slider that closes within the 30 ms deliver them.
    pendingWrite = true;
    startTimerWithDeadline (allWriteTimer, 30);
}

// With a range below 1 the draw becomes an offset from the bar's present value, with a random
// sign. An absolute bar at 60 with range 0.5 and a draw of 100 moves by 50, to 110 or 10. In
// relative mode the range counts squared: a bar at 10 with range 0.5 and a centred draw of 30
// moves by 7.5, to 17.5 or 2.5.
void PitchMslider::randomiseSteps (int clickType, int count, double range)
{
    auto& set = currentSet();

    if (clickType != 0)
    {
        if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_PitchUnitPanel>())
        {
            const auto v = unit->isRelativeMode() ? unit->getRelativeSetAllValue() : unit->getSetAllValue();

            for (auto& slider : set)
                slider.setValue (v, juce::dontSendNotification);
        }
    }
    else
    {
        Mslider2::seedOnce (*this, random, randomSeeded);
        const auto R = relativeMode ? 120.0 : 127.0;

        for (int i = 0; i < juce::jmin (count, numBars); ++i)
        {
            auto& slider = set[(size_t) i];
            // Drawn before the range test, so the generator advances once per step even when a
            // range of 0 leaves the bars as they are.
            auto d = R * random.nextDouble();

            if (range <= 0.0)
                continue;

            double value = 0.0;

            if (relativeMode)
            {
                d -= 60.0;

                if (range == 1.0)
                    value = d;
                else
                    value = slider.getValue() + range * range * d * (random.nextBool() ? 1.0 : -1.0);

                value = juce::jlimit (-60.0, 60.0, value);
            }
            else
            {
                if (range == 1.0)
                    value = d;
                else
                    value = juce::jlimit (1.0, 128.0, slider.getValue() + range * d * (random.nextBool() ? 1.0 : -1.0));
            }

            slider.setValue (value, juce::dontSendNotification);
        }
    }

    // The bars were set without notification, so no single step has been written yet; this one
    // call brings the node up to date.
    writeAllSteps();
}

// Works on copies: values, flags and chord notes are collected first, changed in the lists, then
// put back. Rotating in place would overwrite a step before its neighbour had taken its content.
void PitchMslider::shiftSteps (int direction, int count)
{
    if (direction < 0 || direction > 3)
        return;

    // Keeps the indices inside the 32 steps; a count of 0 or less is treated as 1.
    count = juce::jlimit (1, numBars, count);

    const auto& names = StateTreeNames::get();
    const auto t = (size_t) trackIndex;
    auto& set = currentSet();

    juce::Array<double> values;
    juce::Array<bool> chordOn;
    juce::Array<ChordNotes> notes;

    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) i;
        values.add (set[s].getValue());
        chordOn.add (chordButtons[s].getToggleState());

        ChordNotes n {};
        const auto chord = stepTree.getChildWithName (names.chordNode[t][s]);

        for (size_t k = 0; k < n.size(); ++k)
            n[k] = StateTreeValues::integerOr (chord, names.chordNote[t][s][k], 0);

        notes.add (n);
    }

    // Bars that reach a limit stay there, so moving up and back down need not restore the line:
    // 126 and 127 go up to 127 and 127, then down to 126 and 126. Chord notes of 0 are skipped,
    // and the lower limit of 1 stops a transposed note from becoming such a 0.
    if (direction == 2 || direction == 3)
    {
        const auto e = direction == 2 ? 1 : -1;
        const auto low = relativeMode ? -60.0 : 0.0;
        const auto high = relativeMode ? 60.0 : 127.0;

        for (int i = 0; i < count; ++i)
        {
            values.set (i, juce::jlimit (low, high, values[i] + e));

            if (chordOn[i])
                for (auto& n : notes.getReference (i))
                    if (n > 0)
                        n = juce::jlimit (1, 128, n + e);
        }
    }
    else if (count > 1)
    {
        // One generic lambda turns all three lists, so a step's value, flag and notes stay
        // together. For 5, 7, 9 direction 0 gives 7, 9, 5 and direction 1 gives 9, 5, 7.
        const auto rotate = [direction, count] (auto& list)
        {
            if (direction == 0)
                list.add (list.removeAndReturn (0));
            else
                list.insert (0, list.removeAndReturn (count - 1));
        };

        rotate (values);
        rotate (chordOn);
        rotate (notes);
    }

    // Only steps below count are put back; later ones keep their content. The synchronous toggle
    // runs the chord button's click, which updates visibility and the stored flag before the notes
    // go to the panel.
    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) i;
        set[s].setValue (values[i], juce::sendNotificationSync);
        chordButtons[s].setToggleState (chordOn[i], juce::sendNotificationSync);

        for (int k = 0; k < (int) ChordNotes().size(); ++k)
            chordPanels[s]->setChordNote (k, notes.getReference (i)[(size_t) k]);
    }

    pendingWrite = true;
    startTimerWithDeadline (allWriteTimer, 30);
}

//==============================================================================
void PitchMslider::chordButtonClicked (int step)
{
    auto& button = chordButtons[(size_t) step];
    updateStepVisibility (button.getToggleState(), step);
    forgetHiddenHovered();
    writeChordFlag (&button);
}

void PitchMslider::midiInButtonClicked (int step)
{
    // Only switching a button on opens the key panel; switching it off leaves midiTargetStep
    // unchanged.
    if (! midiInButtons[(size_t) step].getToggleState())
        return;

    // Only one step listens at a time.
    for (int i = 0; i < numBars; ++i)
        if (i != step)
            midiInButtons[(size_t) i].setToggleState (false, juce::dontSendNotification);

    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // Has to be set before notes arrive, because a note command carries only the pitch and
    // handleCommandMessage takes the step from here.
    midiTargetStep = step;

    // The panel holds this multi-slider by safe pointer: a note or its
    // closing after the step editor has gone is not delivered.
    LvKeyPanel::open (*this, (int) absSliders[(size_t) step].getValue(), step, trackRecords,
                      editor->getEditorComponent().getLocalArea (this, sliderRects[step]));
}

// Decodes two ranges of IDs: noteCommand plus a note, and closedCommand plus a step. The tests run
// in ascending order, so the note range must lie below the closing range. An ID of closedCommand +
// 5 makes step 5 the one to release after 200 ms.
void PitchMslider::handleCommandMessage (int commandId)
{
    if (commandId < LvKeyPanel::noteCommand + 128)
    {
        if (midiTargetStep < 0)
            return;

        auto& slider = absSliders[(size_t) juce::jmin (midiTargetStep, numBars - 1)];
        // Listeners hear of the note later through the message queue, while writeStepValue stores
        // it in the node straight away.
        slider.setValue (juce::jlimit (0, 127, commandId - LvKeyPanel::noteCommand), juce::sendNotificationAsync);
        writeStepValue (&slider);
    }
    else if (commandId < LvKeyPanel::closedCommand + numBars)
    {
        midiReleaseStep = juce::jlimit (0, numBars - 1, commandId - LvKeyPanel::closedCommand);
        startTimerWithDeadline (midiReleaseTimer, 200);
    }
}

void PitchMslider::handleStepMenuResult (int step, int id)
{
    if (! juce::isPositiveAndBelow (step, numBars) || id < StepButtonBase::cutItem || id > StepButtonBase::pasteItem)
        return;

    auto& button = chordButtons[(size_t) step];

    // Pasting into a step outside chord mode first switches the mode on through the button's
    // click, so its panel is showing and its flag stored before the notes arrive. Cut and copy
    // leave the mode alone.
    if (id == StepButtonBase::pasteItem && ! button.getToggleState())
        button.setToggleState (true, juce::sendNotificationSync);

    chordPanels[(size_t) step]->applyClipboardCommand (id);
}
