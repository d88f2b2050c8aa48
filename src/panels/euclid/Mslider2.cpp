/*
 * Shows one value of every step of a track as a row of vertical bars and keeps them in step with a
 * state tree node. The bars ignore the mouse themselves: this component receives the events, finds
 * the bar under the pointer and passes them on, so one drag can run across many bars. Edits reach
 * the tree in two stages. stepWriteTimer stores the bar touched last and raises pendingWrite, and
 * allWriteTimer later stores all the bars if that flag is up. Randomising writes at once, and
 * reloading only reads.
 */
#include "panels/euclid/Mslider2.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "panels/euclid/StepColours.h"
#include "plugin/LvParamBase.h"

#include <cmath>

namespace
{
struct PageInfo
{
    int page;   // of the step-mode pages "Pitch", "Velo", "Gate", "Prob"
    double defaultValue;
    double maximum;
};

// Any name other than "Gate" or "Prob" gets page 1, with a default of 100 and a maximum of 127.
// The page becomes part of the property name under which each step is stored.
PageInfo pageInfo (const juce::String& name)
{
    if (name == "Gate")
        return { 2, 50.0, 100.0 };

    if (name == "Prob")
        return { 3, 100.0, 100.0 };

    return { 1, 100.0, 127.0 };
}
} // namespace

//==============================================================================
Mslider2::Mslider2 (const juce::String& name, int track)
    : trackIndex (juce::jlimit (0, 7, track)),
      trackColour (palette->getTrackColour (trackIndex)),
      backgroundColour (palette->getColour (LvQsx2_ColorPalette::panelBackground))
{
    setName (name);
    random.setSeedRandomly();

    const auto info = pageInfo (name);
    defaultValue = info.defaultValue;
    maximum = info.maximum;
    page = info.page;

    for (int i = 0; i < numBars; ++i)
    {
        auto& bar = bars[(size_t) i];
        const auto step = juce::String (i + 1);

        // Only every fourth bar carries a number: 1, 5, 9 and so on.
        if (i % 4 == 0)
            bar.getProperties().set (LvStyleProp::stepnumb, step);

        addAndMakeVisible (bar);
        bar.setName (step);
        bar.setLookAndFeel (&barLook.getObject());
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Lets the events fall through to this component, which a drag across several bars depends
        // on.
        bar.setInterceptsMouseClicks (false, false);

        // Only an alt-press returns the bar: a double-click is two presses.
        bar.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);

        bar.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (backgroundColour));
        bar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        // Cuts the fraction off for display only: 63.9 reads "63" while the bar keeps 63.9.
        bar.textFromValueFunction = [] (double value) { return juce::String ((int) std::trunc (value)); };
        bar.getProperties().set ("treeid", stepId (i).toString());
        bar.setVelocityModeParameters (1.0, 1, barDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        // An interval of 0 leaves the values continuous, which the fractional steps of shiftSteps
        // need.
        bar.setRange (0.0, maximum, 0.0);
        bar.stepIndex = i;
    }

    applyTrackColour (trackColour);
}

Mslider2::~Mslider2()
{
    hoveredSlider = nullptr;
    // Must be read before the timer is stopped, since afterwards it would be false.
    const auto stepPending = isTimerRunning (stepWriteTimer);
    stopTimer (stepWriteTimer);
    stopTimer (allWriteTimer);

    // Every step editor closes with the editor or when another track's
    // editor opens: only an edit still waiting goes into the tree, so a close
    // neither rewrites the node (storing a missing step's 0) nor marks the
    // preset modified. Bars a drag passed over are written with it.
    if (stepPending)
        writeLastStep();

    // writeLastStep has just raised this flag if a step was waiting, so that case also ends in a
    // full write.
    if (pendingWrite)
        writeAllSteps();

    for (auto& bar : bars)
        bar.setLookAndFeel (nullptr);
}

//==============================================================================
const juce::Identifier& Mslider2::stepId (int step) const
{
    return StateTreeNames::get().stepValue[(size_t) trackIndex][(size_t) page][(size_t) step];
}

void Mslider2::setStepTree (juce::ValueTree node)
{
    // A ValueTree is a handle to shared data, so later writes go into the caller's node, not into
    // a copy.
    stepTree = node;
    reloadFromTree();
}

// Puts the node's values into the bars without writing back or notifying anyone. A step that is
// missing or not a number shows 0, and one beyond the range is limited by the bar: 150 on the
// "Gate" page becomes 100.
void Mslider2::reloadFromTree()
{
    for (int i = 0; i < numBars; ++i)
    {
        const auto& name = stepId (i);
        auto value = 0.0;

        if (stepTree.isValid() && stepTree.hasProperty (name))
        {
            value = stepTree.getProperty (name).toString().getDoubleValue();

            // A damaged state must not put NaN into a bar or back into the tree.
            if (! std::isfinite (value))
                value = 0.0;
        }

        bars[(size_t) i].setValue (value, juce::dontSendNotification);
    }
}

void Mslider2::writeAllSteps()
{
    if (! stepTree.isValid())
        return;

    // Covers the bars hidden by resized too, so steps beyond the current length keep their values.
    // The null undo manager keeps these writes out of any undo history.
    for (int i = 0; i < numBars; ++i)
        stepTree.setProperty (stepId (i), bars[(size_t) i].getValue(), nullptr);
}

void Mslider2::writeLastStep()
{
    const auto& bar = bars[(size_t) juce::jlimit (0, numBars - 1, lastBarIndex)];

    if (stepTree.isValid())
        stepTree.setProperty (stepId (bar.stepIndex), bar.getValue(), nullptr);

    // A fast drag may change several bars before the timer fires, but only the last one is stored
    // here. The flag has the later full pass pick up the others.
    pendingWrite = true;
}

void Mslider2::startWriteTimer (int timerId, int delayMs)
{
    // The timer id is also the index into writeDeadlines.
    writeDeadlines[(size_t) timerId].start (*this, timerId, delayMs);
}

void Mslider2::timerCallback (int timerId)
{
    // A tick that comes before its deadline is ignored and the timer keeps running. Once the
    // deadline is reached, the branches below stop the timer, so each start leads to one write.
    if ((timerId == stepWriteTimer || timerId == allWriteTimer)
        && ! writeDeadlines[(size_t) timerId].reached (*this, timerId))
        return;

    if (timerId == stepWriteTimer)
    {
        stopTimer (stepWriteTimer);
        writeLastStep();
    }
    else if (timerId == allWriteTimer)
    {
        stopTimer (allWriteTimer);

        if (pendingWrite)
        {
            writeAllSteps();
            pendingWrite = false;
        }
    }
}

//==============================================================================
void Mslider2::setAllSteps (double v)
{
    for (auto& bar : bars)
        bar.setValue (v, juce::sendNotification);

    pendingWrite = true;
    // The bars change at once, but the tree gets them in a single pass 30 ms later.
    startWriteTimer (allWriteTimer, 30);
}

void Mslider2::seedOnce (const LvQsx2_GuiBase& owner, juce::Random& generator, bool& seeded)
{
    if (seeded)
        return;

    // Raised before the context is looked up: if there is no seed source at the first use, the
    // generator keeps the seed it has and later calls do not try again.
    seeded = true;

    if (const auto* context = owner.getContext(); context != nullptr && context->paramBase.randomSeedSource)
        context->paramBase.reseed (generator);
}

// A clickType other than 0 gives every bar the parent unit's set-all value and ignores count and
// range. Otherwise the first count bars are randomised, with range as the depth: 0 or less leaves
// a bar alone, exactly 1 replaces its value, and anything else moves it up or down.
void Mslider2::randomiseSteps (int clickType, int count, double range)
{
    if (clickType != 0)
    {
        if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_ParamUnitPanel>())
            for (auto& bar : bars)
                bar.setValue (unit->getSetAllValue(), juce::dontSendNotification);
    }
    else
    {
        seedOnce (*this, random, randomSeeded);
        const auto c = maximum - 1.0;

        for (int i = 0; i < juce::jlimit (0, numBars, count); ++i)
        {
            auto& bar = bars[(size_t) i];
            // nextDouble is below 1, so f runs from 1 up to just under the maximum and a random
            // step is never 0. It is drawn before range is tested, so the generator advances even
            // when the bar stays as it is.
            const auto f = random.nextDouble() * c + 1.0;

            if (range <= 0.0)
                continue;

            if (range == 1.0)
            {
                bar.setValue (f, juce::dontSendNotification);
                continue;
            }

            const auto sign = random.nextBool() ? 1.0 : -1.0;
            // Squaring makes small depths finer. With range 0.5, f = 80 and a bar at 60, the
            // change is 0.25 × 80 = 20, giving 40 or 80. The lower limit of 1 also lifts a bar
            // that was at 0.
            bar.setValue (juce::jlimit (1.0, maximum, bar.getValue() + range * range * f * sign), juce::dontSendNotification);
        }
    }

    writeAllSteps();
}

// Directions 0 and 1 rotate the first count steps left and right, while 2 and 3 raise and lower
// them. Any other direction changes nothing.
void Mslider2::shiftSteps (int direction, int count)
{
    if (direction < 0 || direction > 3)
        return;

    // At least one value is needed, because the rotations remove an element from the array.
    count = juce::jlimit (1, numBars, count);
    juce::Array<double> values;

    for (int i = 0; i < count; ++i)
        values.add (bars[(size_t) i].getValue());

    if (direction == 0)
    {
        // 1, 2, 3, 4 becomes 2, 3, 4, 1.
        values.add (values.removeAndReturn (0));
    }
    else if (direction == 1)
    {
        // 1, 2, 3, 4 becomes 4, 1, 2, 3.
        values.insert (0, values.removeAndReturn (count - 1));
    }
    else
    {
        // One 128th of the full range: about 0.99 for a maximum of 127 and 0.78125 for 100, so a
        // "Gate" step of 50 goes up to 50.78125.
        const auto unit = (direction == 2 ? 1.0 : -1.0) * maximum / 128.0;

        for (auto& v : values)
            if (v != 0.0)
                v = juce::jlimit (0.0, maximum, v + unit);
    }

    for (int i = 0; i < count; ++i)
        bars[(size_t) i].setValue (values[i], juce::sendNotification);

    pendingWrite = true;
    startWriteTimer (allWriteTimer, 30);
}

//==============================================================================
void Mslider2::applyTrackColour (juce::Colour c)
{
    for (auto& bar : bars)
        colourBar (bar, c);
}

void Mslider2::colourBar (juce::Slider& bar, juce::Colour c)
{
    // The track colour is reused at about 5 % opacity here and about 8 % for the outline, so the
    // empty part of a bar stays a faint tint of it.
    bar.setColour (juce::Slider::backgroundColourId, c.withAlpha ((juce::uint8) 0x0d));
    bar.setColour (juce::Slider::rotarySliderOutlineColourId, c.withAlpha ((juce::uint8) 0x14));
    bar.setColour (juce::Slider::trackColourId, c);
    bar.setColour (juce::Slider::thumbColourId, StepColours::brightened (c, 0.5));
    bar.setColour (juce::Slider::textBoxTextColourId, StepColours::brightened (c, 0.1));
}

//==============================================================================
void Mslider2::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Bar widths are whole pixels and the remainder is split between the two sides. With 32 steps
    // in a width of 700, bw is 21 and off is 14, so the first bar starts at x = 15 and the last
    // ends at 685. Each bar is 19 wide, with 2 pixels between neighbours.
    const auto bw = (int) ((1.0f / (float) numSteps) * (float) w);
    const auto off = (int) (0.5f * (float) (w - numSteps * bw));

    barRects.clearQuick();

    for (int j = 0; j < numBars; ++j)
    {
        auto& bar = bars[(size_t) j];
        const auto inUse = j < numSteps;
        bar.setVisible (inUse);
        bar.setEnabled (inUse);

        // The bars in use are the first ones, so an index into barRects is also an index into
        // bars.
        if (! inUse)
            continue;

        const juce::Rectangle<int> r (off + 1 + j * bw, 1, juce::jmax (bw - 2, 0), juce::jmax (h - 2, 0));
        bar.setBounds (r);
        bar.setVelocityModeParameters (1.0, 1, barDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        barRects.add (r);
    }

    // mouseDrag tests against this middle row and these limits instead of the real pointer
    // position, so a drag that strays above, below or beside the bars still finds one.
    dragRow = h / 2;
    dragMinX = barRects.getFirst().getX() + 1;
    dragMaxX = barRects.getLast().getRight() - 1;
    splitX = barRects[16].getX();
}

void Mslider2::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

SliderForMslider2* Mslider2::sliderAt (juce::Point<int> point)
{
    const auto first = point.x < splitX ? 0 : numBars / 2;

    // The gaps between bars belong to none of them, so a point there gives nullptr.
    for (int i = first; i < juce::jmin (first + numBars / 2, barRects.size()); ++i)
        if (barRects.getReference (i).contains (point))
            return &bars[(size_t) i];

    return nullptr;
}

//==============================================================================
// The events reach the bars unchanged, in this component's coordinates. The
// bars sit one pixel below the top, so a bar reads the pointer one pixel
// lower than it is over it: its top row gives the maximum, its bottom row 0.

void Mslider2::releaseHovered (const juce::MouseEvent& e)
{
    if (hoveredSlider != nullptr)
        hoveredSlider->mouseUp (e);
}

// Called after each event passed to a bar, so lastBarIndex names the right bar when the delayed
// write comes.
void Mslider2::touched (SliderForMslider2& bar)
{
    hoveredSlider = &bar;
    lastBarIndex = bar.stepIndex;
    startWriteTimer (stepWriteTimer, writeDelay);
}

void Mslider2::mouseDown (const juce::MouseEvent& e)
{
    // A bar still held from an earlier press gets its mouseUp before another one is pressed.
    releaseHovered (e);
    auto* bar = sliderAt (e.getPosition());

    if (bar == nullptr || e.mods.isRightButtonDown())
    {
        if (bar == nullptr)
            hoveredSlider = nullptr;

        return;
    }

    hoveredSlider = bar;
    bar->mouseDown (e);
    touched (*bar);
}

void Mslider2::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;

    // jlimit needs its lower limit to be no greater than its upper one. On a very narrow panel
    // dragMaxX can fall below dragMinX, which jmax evens out.
    const juce::Point<int> at (juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), e.getPosition().x), dragRow);

    // Still on the same bar, so its gesture simply goes on.
    if (hoveredSlider != nullptr && hoveredSlider->getBounds().contains (at))
    {
        hoveredSlider->mouseDrag (e);
        touched (*hoveredSlider);
        return;
    }

    auto* bar = sliderAt (at);

    if (bar == nullptr)
        return;

    // On reaching another bar the old one is released and the new one gets a press, not a drag,
    // because it has not seen a mouseDown yet. In a gap between bars the method has already
    // returned, and the old bar stays current.
    releaseHovered (e);
    bar->mouseDown (e);
    touched (*bar);
}

void Mslider2::mouseUp (const juce::MouseEvent& e)
{
    releaseHovered (e);
    hoveredSlider = nullptr;
}

void Mslider2::mouseExit (const juce::MouseEvent& e)
{
    releaseHovered (e);
    hoveredSlider = nullptr;

    // Every bar is told, not just the current one, so that none is left in a pressed or hovered
    // state.
    for (auto& bar : bars)
    {
        bar.mouseUp (e);
        bar.mouseExit (e);
    }

    // The pass writes only if pendingWrite is up, so merely moving the pointer across the bars
    // leaves the tree alone.
    startWriteTimer (allWriteTimer, 10);
}

void Mslider2::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto* bar = sliderAt (e.getPosition());

    if (bar == nullptr)
        return;

    hoveredSlider = bar;
    bar->mouseWheelMove (e, wheel);
    // A wheel turn is stored in the same delayed way as a drag.
    touched (*bar);
}
