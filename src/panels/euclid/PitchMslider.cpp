/*
 * Shows and edits the pitch of one track's steps, with an absolute note bar, a relative shift bar
 * and a chord panel stacked in the same place for each step. updateStepVisibility decides which of
 * the three is seen. The bars ignore the mouse, so this component receives the events, finds the
 * bar by position and passes them on, with hoveredSlider remembering the bar between events.
 * Presses, drags and wheel moves go into stepTree at once, while a timer handles the delayed write
 * of all the bars and another releases a midi-in button.
 */
#include "panels/euclid/PitchMslider.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/ScaleData.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/Mslider2.h"
#include "panels/euclid/StepColours.h"

#include <cmath>

// The track is clamped to 0..7 before it indexes anything. trackColour is looked up with the
// member trackIndex, so trackIndex must stay declared ahead of it in the class.
PitchMslider::PitchMslider (const juce::String&, Qsx2EuclidModeData* records, ScaleData& scale, int track)
    : trackIndex (juce::jlimit (0, 7, track)),
      trackColour (palette->getTrackColour (trackIndex)),
      buttonColour (palette->getColour (LvQsx2_ColorPalette::panelBackground)),
      trackRecords (records),
      scaleData (scale)
{
    random.setSeedRandomly();

    for (int i = 0; i < numBars; ++i)
        chordPanels[(size_t) i] = std::make_unique<LvQSX2_EuclidMode_StepChordPanel> (trackRecords, trackIndex, i);

    for (int i = 0; i < numBars; ++i)
        setUpSlider (absSliders[(size_t) i], i, false);

    for (int i = 0; i < numBars; ++i)
        setUpSlider (relSliders[(size_t) i], i, true);

    for (auto& panel : chordPanels)
        addAndMakeVisible (*panel);

    const auto& names = StateTreeNames::get();

    for (int i = 0; i < numBars; ++i)
    {
        auto& button = chordButtons[(size_t) i];
        setUpButton (button, "Chord mode");
        // writeChordFlag reads this property to learn where the button's state is stored.
        button.getProperties().set ("treeid", names.stepChordMode[(size_t) trackIndex][(size_t) i].toString());
        button.onClick = [this, i] { chordButtonClicked (i); };
        button.stepIndex = i;
    }

    // Needs the chord panels, both bar sets and the chord buttons to exist, because
    // updateStepVisibility touches them all. The midi-in buttons are made visible just after this,
    // which fits the absolute mode chosen here.
    setRelativeMode (false);

    for (int i = 0; i < numBars; ++i)
    {
        auto& button = midiInButtons[(size_t) i];
        setUpButton (button, "With on, you can set the step note value via Midi keyboard");
        // Replaces the chord look that setUpButton has just set, so it must come after that call.
        button.setLookAndFeel (&keyButtonLook.getObject());
        button.onClick = [this, i] { midiInButtonClicked (i); };
        button.stepIndex = i;
    }
}

PitchMslider::~PitchMslider()
{
    hoveredSlider = nullptr;

    // The step editor closes with the editor and whenever another track's
    // editor opens: presses are already stored, so only a set-all or shift
    // still waiting goes into the tree. Rewriting all 64 values here would
    // store a missing step's 0 and mark the preset modified on every close.
    if (pendingWrite)
        writeAllSteps();

    stopTimer (allWriteTimer);
    stopTimer (midiReleaseTimer);

    for (auto& button : midiInButtons)
        button.setLookAndFeel (nullptr);

    for (auto& button : chordButtons)
        button.setLookAndFeel (nullptr);

    for (auto& slider : relSliders)
        slider.setLookAndFeel (nullptr);

    for (auto& slider : absSliders)
        slider.setLookAndFeel (nullptr);
}

//==============================================================================
void PitchMslider::setUpSlider (SliderForMslider2& slider, int step, bool relative)
{
    const auto& names = StateTreeNames::get();

    // Only each fourth step gets a number: steps 0, 4 and 8 carry "1", "5" and "9".
    if (step % 4 == 0)
        slider.getProperties().set (LvStyleProp::stepnumb, juce::String (step + 1));

    addAndMakeVisible (slider);
    slider.setName (juce::String (step + 1));
    slider.setLookAndFeel (&sliderLook.getObject());
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // With this off, mouse events pass through the bar to this component, which can then sweep one
    // drag across several bars.
    slider.setInterceptsMouseClicks (false, false);
    // A click with Alt held is set to return a relative bar to 0, no shift, and an absolute bar to
    // note 60. Both values lie inside the ranges set below, as JUCE requires for the return value
    // to work.
    slider.setDoubleClickReturnValue (true, relative ? 0.0 : 60.0, juce::ModifierKeys::altModifier);
    slider.setVelocityModeParameters (1.0, 1, barDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (buttonColour));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    Mslider2::colourBar (slider, trackColour);

    if (relative)
    {
        slider.setRange (-60.0, 60.0, 1.0);
        // Shift and note have separate properties, so a step keeps both values whichever mode is
        // on show.
        slider.getProperties().set ("treeid", names.stepShift[(size_t) trackIndex][(size_t) step].toString());
        slider.getProperties().set (LvStyleProp::pol, 1);
        // A positive shift gets a plus sign: 7 reads "+7", 0 reads "0" and -5 reads "-5".
        slider.textFromValueFunction = [] (double value)
        {
            const auto v = (int) std::trunc (value);
            return (v > 0 ? "+" : "") + juce::String (v);
        };
    }
    else
    {
        slider.setRange (0.0, 127.0, 1.0);
        slider.getProperties().set ("treeid", names.stepValue[(size_t) trackIndex][StateTreeNames::pitchPage][(size_t) step].toString());

        // Read at every repaint, so the text follows a scale change without a change of value.
        slider.textFromValueFunction = [this] (double value)
        {
            // Only the text passes through the scale; the bar's value stays as it was set, and
            // that is what writeStepValue stores.
            return noteNames->getName (scaleData.quantizeNote ((int) std::trunc (value)));
        };
    }

    slider.stepIndex = step;
}

void PitchMslider::setUpButton (juce::TextButton& button, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText ({});
    button.setLookAndFeel (&chordButtonLook.getObject());
    button.setTooltip (tooltip);
    button.getProperties().set (LvStyleProp::reducefactor, 0.0);
    button.setClickingTogglesState (true);
    button.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (buttonColour));
    button.setColour (juce::TextButton::buttonColourId, buttonColour);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff484848));
    colourButton (button, trackColour);
}

void PitchMslider::colourButton (juce::TextButton& button, juce::Colour c)
{
    button.setColour (juce::TextButton::buttonOnColourId, StepColours::brightened (c, 0.1));
    button.setColour (juce::TextButton::textColourOnId, c);
}

void PitchMslider::setTrackColour (juce::Colour c)
{
    for (auto* set : { &absSliders, &relSliders })
        for (auto& slider : *set)
            Mslider2::colourBar (slider, c);

    for (auto& button : chordButtons)
        colourButton (button, c);

    for (auto& button : midiInButtons)
        colourButton (button, c);

    for (auto& panel : chordPanels)
        panel->setTrackColour (c);
}

//==============================================================================
void PitchMslider::setStepTree (juce::ValueTree node)
{
    // A ValueTree is a reference to shared data, so later writes reach the caller's node and not a
    // private copy. The bars are reloaded at once so that they do not go on showing the previous
    // node's values.
    stepTree = node;
    reloadFromTree();
}

void PitchMslider::writeAllSteps()
{
    if (! stepTree.isValid())
        return;

    // Both sets are written, including the bars the current mode hides. Chord flags are not part
    // of this; they go through writeChordFlag.
    for (int i = 0; i < numBars; ++i)
    {
        writeStepValue (&absSliders[(size_t) i]);
        writeStepValue (&relSliders[(size_t) i]);
    }
}

void PitchMslider::writeStepValue (juce::Slider* slider)
{
    if (! stepTree.isValid() || slider == nullptr)
        return;

    // The property name comes from "treeid", which setUpSlider must have set, since an Identifier
    // may not be empty. The null undo manager keeps the edit out of the undo history.
    stepTree.setProperty (juce::Identifier (slider->getProperties()["treeid"].toString()), slider->getValue(), nullptr);
}

void PitchMslider::writeChordFlag (juce::Button* button)
{
    if (! stepTree.isValid() || button == nullptr)
        return;

    // Stored as the number 1 or 0. The constructor gives "treeid" to the chord buttons but not to
    // the midi-in buttons, so only a chord button belongs here.
    stepTree.setProperty (juce::Identifier (button->getProperties()["treeid"].toString()),
                          button->getToggleState() ? 1 : 0, nullptr);
}

void PitchMslider::startTimerWithDeadline (int timerId, int delayMs)
{
    // The timer id is also the index into deadlines, so a new timer needs a slot there as well.
    deadlines[(size_t) timerId].start (*this, timerId, delayMs);
}

void PitchMslider::timerCallback (int timerId)
{
    if (timerId != allWriteTimer && timerId != midiReleaseTimer)
        return;

    // A tick that comes before the deadline is reached does no work and leaves by this return,
    // without the stopTimer below.
    if (! deadlines[(size_t) timerId].reached (*this, timerId))
        return;

    // JUCE timers repeat until stopped, so this makes the write or the release happen once per
    // start.
    stopTimer (timerId);

    if (timerId == allWriteTimer)
    {
        // Cleared so that the destructor does not write all the bars a second time.
        pendingWrite = false;
        writeAllSteps();
    }
    else
    {
        // Without notification, so that the release does not run midiInButtonClicked as a user's
        // click would.
        midiInButtons[(size_t) juce::jlimit (0, numBars - 1, midiReleaseStep)].setToggleState (false, juce::dontSendNotification);
    }
}

//==============================================================================
void PitchMslider::updateStepVisibility (bool chordOn, int step)
{
    if (! juce::isPositiveAndBelow (step, numBars))
        return;

    // A step with its chord on shows only the panel. Otherwise the mode picks the bar, and the
    // midi-in button appears with the absolute bar alone. The chord button is not touched, so it
    // remains available to switch back.
    const auto s = (size_t) step;
    chordPanels[s]->setVisible (chordOn);
    absSliders[s].setVisible (! chordOn && ! relativeMode);
    relSliders[s].setVisible (! chordOn && relativeMode);
    midiInButtons[s].setVisible (! chordOn && ! relativeMode);
}

void PitchMslider::setRelativeMode (bool relative)
{
    // Set before the loop, because updateStepVisibility reads it for each step. The hovered bar is
    // checked last, once the new visibility is known.
    relativeMode = relative;

    for (int i = 0; i < numBars; ++i)
        updateStepVisibility (chordButtons[(size_t) i].getToggleState(), i);

    forgetHiddenHovered();
}

void PitchMslider::forgetHiddenHovered()
{
    // Without this, further drag events would go on editing a bar the user can no longer see.
    // isVisible is the bar's own flag, so a hidden parent does not count.
    if (hoveredSlider != nullptr && ! hoveredSlider->isVisible())
        hoveredSlider = nullptr;
}

//==============================================================================
void PitchMslider::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    // Columns have whole-pixel widths and the remainder is split between both ends. With 32 steps
    // and a size of 680 by 200, d is 21, e is 4, l is 14 and m is 4.
    const auto d = (int) ((1.0f / (float) numSteps) * (float) W);
    const auto e = (int) ((float) (W - numSteps * d) * 0.5f);
    const auto l = (int) (0.7f * (float) d);
    const auto m = (int) (0.2f * (float) d);

    sliderRects.clearQuick();
    chordButtonRects.clearQuick();
    midiInButtonRects.clearQuick();

    // The two button rows take their height first, chord row at the bottom and midi-in row above
    // it, and the bars get the rest. At height 200 with l = 14, rest is 186 and f is 172. In a
    // very low component the jmax calls below keep the heights from going negative.
    const auto cb = juce::jmin (H, l);
    const auto rest = H - cb;
    const auto mb = juce::jmin (rest, l);
    const auto f = rest - mb;

    for (int k = 0; k < numBars; ++k)
    {
        const auto x = e + k * d;
        const juce::Rectangle<int> chordRect (x, H - cb + m, d, juce::jmax (cb - m, 0));
        const juce::Rectangle<int> midiRect (x, rest - mb + m, d, juce::jmax (mb - m, 0));
        // Inset by a pixel on each side, which leaves a gap of two pixels between neighbours. In
        // the example bar 0 covers x 5 to 23 and bar 1 starts at 26.
        const juce::Rectangle<int> sliderRect (x + 1, 1, juce::jmax (d - 2, 0), juce::jmax (f - 2, 0));

        absSliders[(size_t) k].setBounds (sliderRect);
        relSliders[(size_t) k].setBounds (sliderRect);
        chordPanels[(size_t) k]->setBounds (sliderRect);
        chordButtons[(size_t) k].setBounds (chordRect);
        midiInButtons[(size_t) k].setBounds (midiRect);

        sliderRects.add (sliderRect);
        chordButtonRects.add (chordRect);
        midiInButtonRects.add (midiRect);
    }

    // This equals the bottom of the bar rectangles, 171 in the example, so it is the first row
    // below them. dragRow must fall inside the bars, or sliderAt finds nothing for a drag.
    sliderAreaBottom = f - 1;
    dragRow = H / 2;
    // Both limits lie inside the end bars, 6 and 674 in the example, because a rectangle does not
    // contain its right edge.
    dragMinX = sliderRects.getFirst().getX() + 1;
    dragMaxX = sliderRects.getLast().getRight() - 1;
}

SliderForMslider2* PitchMslider::sliderAt (juce::Point<int> point)
{
    // The rectangles serve both sets, since the two bars of a step share their bounds; currentSet
    // supplies the bar for the index found. A point in a gap gives nullptr.
    for (int i = 0; i < sliderRects.size(); ++i)
        if (sliderRects.getReference (i).contains (point))
            return &currentSet()[(size_t) i];

    return nullptr;
}

//==============================================================================
// The events reach the bars unchanged, in this component's coordinates, one
// pixel off the bars' own, which the editing tolerates.

void PitchMslider::mouseDown (const juce::MouseEvent& e)
{
    // hoveredSlider may be left from a mere hover or from an earlier gesture, so that bar is
    // released before another can be pressed.
    if (hoveredSlider != nullptr)
        hoveredSlider->mouseUp (e);

    auto* slider = sliderAt (e.getPosition());

    // A right press edits nothing. Over a bar the hover is kept; elsewhere it is dropped.
    if (e.mods.isRightButtonDown())
    {
        if (slider == nullptr)
            hoveredSlider = nullptr;

        return;
    }

    if (slider == nullptr || e.y >= sliderAreaBottom)
    {
        hoveredSlider = nullptr;
        return;
    }

    hoveredSlider = slider;
    slider->mouseDown (e);
    // Written after the bar has handled the press, so that the tree gets the new value.
    writeStepValue (slider);
}

void PitchMslider::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() || hoveredSlider == nullptr)
        return;

    // Only x chooses the bar, so a drag may leave the bars upwards or downwards. Past an end it
    // stays on the end bar: in the example x = 900 becomes 674. The inner jmax keeps the limits in
    // order when the component is too narrow.
    const juce::Point<int> at (juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), e.x), dragRow);
    auto* slider = sliderAt (at);

    // The pointer is over a gap between bars. hoveredSlider stays, so the sweep carries on at the
    // next bar.
    if (slider == nullptr)
        return;

    if (slider == hoveredSlider)
    {
        slider->mouseDrag (e);
    }
    else
    {
        // The old bar's gesture ends before the new one starts. The new bar gets a mouseDown made
        // from the drag event, so it takes its value from the pointer without a real press.
        hoveredSlider->mouseUp (e);
        slider->mouseDown (e);
        hoveredSlider = slider;
    }

    writeStepValue (hoveredSlider);
}

void PitchMslider::mouseUp (const juce::MouseEvent& e)
{
    if (hoveredSlider != nullptr)
        hoveredSlider->mouseUp (e);

    // With no bar held, drags do nothing until a move, press or wheel turn picks one again.
    hoveredSlider = nullptr;
}

void PitchMslider::mouseMove (const juce::MouseEvent& e)
{
    if (e.y >= sliderAreaBottom)
        return;

    // Uses the drag's row and limits, so the hover also reaches the end bars from the side
    // margins.
    auto* slider = sliderAt ({ juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), e.x), dragRow });

    // On the same bar mouseEnter is repeated at each move. On a change the old bar gets mouseExit
    // before the new one gets mouseEnter.
    if (slider == hoveredSlider)
    {
        if (slider != nullptr)
            slider->mouseEnter (e);

        return;
    }

    if (hoveredSlider != nullptr)
        hoveredSlider->mouseExit (e);

    if (slider != nullptr)
        slider->mouseEnter (e);

    hoveredSlider = slider;
}

void PitchMslider::mouseExit (const juce::MouseEvent& e)
{
    // The held bar is released before the pointer to it is cleared, so its gesture is not left
    // open.
    if (hoveredSlider != nullptr)
        hoveredSlider->mouseUp (e);

    hoveredSlider = nullptr;

    for (auto& slider : absSliders)
    {
        slider.mouseUp (e);
        slider.mouseExit (e);
    }
}

void PitchMslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.y >= sliderAreaBottom)
    {
        hoveredSlider = nullptr;
        return;
    }

    // Takes the real pointer position, unlike a drag, so a wheel turn over a gap changes nothing.
    auto* slider = sliderAt (e.getPosition());

    if (slider == nullptr)
        return;

    // The turned bar becomes the hovered one, and a following press releases it first. Its new
    // value is stored straight away, without a timer.
    hoveredSlider = slider;
    slider->mouseWheelMove (e, wheel);
    writeStepValue (slider);
}
