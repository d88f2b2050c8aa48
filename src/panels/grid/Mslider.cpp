/*
 * Turns mouse events on a row of bars into delayed writes of step properties, and reads those
 * properties back into the bars. Loading fills each bar and leaves its property name in "treeid",
 * which the single-step write uses later. The mouse handlers pick pressedBar, forward the event to
 * it and call touched(), which notes the step and starts the timer that writes it. Bulk edits
 * change the bars silently and write the whole row. Records, track and block must be set before
 * bindToTree, which uses them to choose the snapshot and the names.
 */
#include "panels/grid/Mslider.h"

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeData.h"
#include "model/StateTreeNames.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/GridStepPages.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

#include <cmath>

// Cuts towards zero instead of rounding, so 3.9 gives 3 and -3.9 gives -3.
double SliderForMslider::snapValue (double attemptedValue, DragMode)
{
    return std::trunc (attemptedValue);
}

//==============================================================================
Mslider::Mslider()
    : barColour (palette->getColour (3)),
      darkColour (palette->getColour (2))
{
    random.setSeedRandomly();

    for (int i = 0; i < numBars; ++i)
    {
        auto& bar = bars[(size_t) i];
        addAndMakeVisible (bar);
        bar.setName (juce::String (i + 1));
        bar.setLookAndFeel (&barLook.getObject());
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar.setInterceptsMouseClicks (false, false);
        // A placeholder range; bindToTree sets the real one when it knows the code.
        bar.setRange (0.0, 1.0, 0.0);
        bar.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (darkColour));
        bar.setVelocityModeParameters (1.0, 1, 0.041, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        bar.stepIndex = i;
    }

    applyBarColours (barColour);

    // Only the constructor sets these two: the track colour as it is, and no outline.
    for (auto& bar : bars)
    {
        bar.setColour (juce::Slider::trackColourId, barColour);
        bar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    }

    // The track colour just set differs from what applyBarColours gives, so the remembered colour
    // is dropped. Otherwise a later call with the same base colour would return early and leave
    // the bars as they are here.
    appliedBarColour.reset();
}

Mslider::~Mslider()
{
    pressedBar = nullptr;
    // Must be read before the timer is stopped, or a waiting edit would go unnoticed.
    const auto stepPending = isTimerRunning (stepWriteTimer);
    stopTimer (stepWriteTimer);
    stopTimer (rowWriteTimer);

    // Only an edit the timers have not yet written goes into the tree: a
    // closing editor must not rewrite 384 rows (each would turn a stored roll
    // of 0 into the bar's 1, and a stale row would overwrite the playing snapshot).
    if ((stepPending || fullWritePending) && showsCurrentSnapshot (false))
    {
        if (stepPending)
            writeStepValue();

        if (fullWritePending)
            writeAllStepValues();
    }

    for (auto& bar : bars)
        bar.setLookAndFeel (nullptr);
}

void Mslider::setTrackAndBlock (int newTrack, int newBlock)
{
    // Only stores the position. The bars and their "treeid" names still belong to the old block
    // until the next load, while writeAllStepValues builds its names from the new one, so a load
    // has to follow.
    track = juce::jlimit (0, 7, newTrack);
    block = juce::jlimit (0, 7, newBlock);
}

//==============================================================================
void Mslider::bindToTree (juce::ValueTree mainTree, const juce::String& newCode, int newSnapshot, double newDefault)
{
    snapshot = currentSnapshot (newSnapshot);
    code = newCode;
    stateTree = mainTree;
    defaultValue = newDefault;

    // A code that is not in the page table leaves the range and value text as they were.
    if (const auto page = GridStepPages::indexOfCode (code); page >= 0)
    {
        const auto& info = GridStepPages::pages[(size_t) page];

        for (auto& bar : bars)
        {
            bar.setRange (info.minimum, info.maximum, info.interval);
            bar.textFromValueFunction = [page] (double value) { return GridStepPages::valueText (page, value); };
        }
    }

    for (int i = 0; i < numBars; ++i)
        bars[(size_t) i].getProperties().set ("index", i);

    // Comes after the ranges are set, because a slider clamps a new value to its current range.
    loadValues();
}

void Mslider::loadStepValues (int newSnapshot)
{
    snapshot = currentSnapshot (newSnapshot);
    loadValues();
}

void Mslider::loadValues()
{
    const auto node = findSnapshotNode();

    for (int i = 0; i < numBars; ++i)
    {
        const auto name = GridStepPages::propertyName (track, block, code, i);
        auto value = defaultValue;

        // A missing node has no properties either, so an unbound row falls through to the default
        // value. Going through a string reads a number the same way whether it is stored as text
        // or as a number.
        if (node.hasProperty (name))
        {
            value = node.getProperty (name).toString().getDoubleValue();

            // A damaged state must not put NaN into a bar or back into the tree.
            if (! std::isfinite (value))
                value = defaultValue;
        }

        auto& bar = bars[(size_t) i];
        bar.setValue (value, juce::dontSendNotification);
        bar.getProperties().set ("treeid", name);
    }
}

int Mslider::currentSnapshot (int fallback) const
{
    // The records win over the requested snapshot: a call for 2 while they say 5 gives 5.
    if (gridRecords != nullptr)
        return (int) gridRecords->tracks[(size_t) track].snap;

    return juce::jlimit (0, 7, fallback);
}

bool Mslider::showsCurrentSnapshot (bool reloadIfNot)
{
    // Without records the fallback is the shown snapshot itself, so the row counts as current.
    const auto current = currentSnapshot (snapshot);

    if (current == snapshot)
        return true;

    if (reloadIfNot)
        loadStepValues (current);

    // Still false after a reload: the bars now hold stored values, and the caller must not write
    // its edit to the newly shown snapshot.
    return false;
}

juce::ValueTree Mslider::findSnapshotNode() const
{
    const auto& names = StateTreeNames::get();
    return stateTree.getChildWithName (names.trackNode[(size_t) track])
                    .getChildWithName (names.snapshotNode[(size_t) juce::jlimit (0, 7, snapshot)]);
}

//==============================================================================
void Mslider::writeStepValue()
{
    const auto& bar = bars[(size_t) juce::jlimit (0, numBars - 1, lastTouched)];
    const auto name = bar.getProperties()["treeid"].toString();
    auto node = findSnapshotNode();

    if (node.isValid() && name.isNotEmpty())
        node.setProperty (name, bar.getValue(), nullptr);

    // Only the last touched bar was written. This flag asks for the whole row later, which catches
    // bars that a fast sweep passed before their own write came due.
    fullWritePending = true;
}

// Writes all eight bars, hidden ones included, and does not check the snapshot itself. The callers
// here ask showsCurrentSnapshot first, and a new caller has to do the same.
void Mslider::writeAllStepValues()
{
    auto node = findSnapshotNode();

    if (! node.isValid() || code.isEmpty())
        return;

    for (int i = 0; i < numBars; ++i)
        node.setProperty (GridStepPages::propertyName (track, block, code, i), bars[(size_t) i].getValue(), nullptr);
}

void Mslider::timerCallback (int timerId)
{
    // These timers repeat, so stopping first makes each start a single shot.
    stopTimer (timerId);

    if (timerId == stepWriteTimer)
    {
        if (showsCurrentSnapshot (true))
            writeStepValue();
    }
    else if (timerId == rowWriteTimer && fullWritePending)
    {
        if (showsCurrentSnapshot (true))
            writeAllStepValues();

        // Cleared even when the write was refused, since the reload has already replaced the
        // edited values.
        fullWritePending = false;
    }
}

//==============================================================================
void Mslider::setStepCount (int count)
{
    stepCount = juce::jlimit (1, numBars, count);
    resized();
}

void Mslider::setAllValues (double value)
{
    for (auto& bar : bars)
        bar.setValue (value, juce::dontSendNotification);

    fullWritePending = true;
    // Each call restarts the delay, so a quick series of calls ends in one write.
    startTimer (rowWriteTimer, 30);
}

void Mslider::randomiseOrClear (bool clear, double r, double clearValue)
{
    if (clear)
    {
        for (auto& bar : bars)
            bar.setValue (clearValue, juce::dontSendNotification);
    }
    else
    {
        const auto lo = bars[0].getMinimum();
        const auto hi = juce::jmax (bars[0].getMaximum(), lo);
        const auto span = hi - lo;
        const auto near = [] (double z) { return std::floor (z + 0.5); };

        for (int j = 0; j < stepCount; ++j)
        {
            auto& bar = bars[(size_t) j];
            const auto u = random.nextDouble();
            double v;

            // A factor of exactly 1 ignores the old value and draws from the whole range; smaller
            // factors move each bar away from where it stands.
            if (r == 1.0)
            {
                v = lo + u * span;
            }
            else
            {
                const auto c = bar.getValue();
                const auto sign = random.nextBool() ? 1.0 : -1.0;

                if (code == "pc")
                {
                    // Works on a scale moved up by 24, so the limits are 0 and 48. A bar at 12
                    // with r = 0.5, u = 0.5 and a plus sign gives 6 + 36 = 42, which is stored as
                    // 18.
                    const auto m = near (24.0 * u * r * sign + juce::jmin (c + 24.0, 48.0));
                    v = m < 0.0 ? -24.0 : juce::jmin (m, 48.0) - 24.0;
                }
                else if (code == "st")
                {
                    const auto m = near (100.0 * u * r * sign + juce::jmin (c + 100.0, 200.0));
                    v = m < 0.0 ? -100.0 : juce::jmin (m, 200.0) - 100.0;
                }
                else
                {
                    const auto m = near (span * u * r * sign + c);
                    // Maps 0..hi onto lo..hi, so 0 lands on the minimum and hi on the maximum. The
                    // test on hi avoids a division by zero.
                    v = hi > 0.0 ? lo + span * juce::jlimit (0.0, hi, m) / hi : lo;
                }
            }

            bar.setValue (std::trunc (v), juce::dontSendNotification);
        }
    }

    // If the track has moved to another snapshot, the reload replaces the values just drawn and
    // nothing is written.
    if (showsCurrentSnapshot (true))
        writeAllStepValues();
}

void Mslider::shiftOrNudge (int operation)
{
    juce::Array<double> values;

    for (int i = 0; i < stepCount; ++i)
        values.add (bars[(size_t) i].getValue());

    // Only the bars in use rotate: 1 2 3 4 becomes 2 3 4 1 for operation 0 and 4 1 2 3 for
    // operation 1. Nudged values stop at the range ends and do not wrap.
    if (operation == 0 && values.size() > 1)
        values.add (values.removeAndReturn (0));
    else if (operation == 1 && values.size() > 1)
        values.insert (0, values.removeAndReturn (values.size() - 1));
    else if (operation == 2 || operation == 3)
        for (auto& v : values)
            v = juce::jlimit (bars[0].getMinimum(), bars[0].getMaximum(), v + (operation == 2 ? 1.0 : -1.0));

    for (int i = 0; i < values.size(); ++i)
        bars[(size_t) i].setValue (values[i], juce::dontSendNotification);

    if (showsCurrentSnapshot (true))
        writeAllStepValues();
}

//==============================================================================
void Mslider::updateColours (juce::int32 tag)
{
    colourTag = tag;
    barColour = palette->getTrackColour (track);

    // The enclosing panel's track colour takes precedence over the shared palette's.
    if (auto* panel = findParentComponentOfClass<LvQsx2_GuiBase>())
        barColour = panel->getTrackColour (track);

    applyBarColours (barColour);
}

void Mslider::applyBarColours (juce::Colour c)
{
    if (appliedBarColour == c)
        return;

    appliedBarColour = c;

    for (auto& bar : bars)
    {
        bar.setColour (juce::Slider::backgroundColourId, c.withAlpha ((juce::uint8) 0x14));
        bar.setColour (juce::Slider::rotarySliderOutlineColourId, c.withAlpha ((juce::uint8) 0x14));
        bar.setColour (juce::Slider::trackColourId, c.withAlpha ((juce::uint8) 0x4a));
        bar.setColour (juce::Slider::thumbColourId, ChainerColours::brightened (c, 0.6666667f));
        bar.setColour (juce::Slider::textBoxTextColourId, c.withAlpha ((juce::uint8) 0xe6));
    }
}

//==============================================================================
void Mslider::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto n = stepCount;
    // At width 203 with 4 steps the pitch is 50 and the margin 1, so the bars start at 2, 52, 102
    // and 152, each 48 wide. The drag limits become 3 and 199, just inside the outer bars.
    const auto pitch = (int) ((1.0f / (float) n) * (float) w);
    const auto margin = (int) ((float) (w - n * pitch) * 0.5f);

    barBounds.clearQuick();

    for (int i = 0; i < numBars; ++i)
    {
        auto& bar = bars[(size_t) i];
        const auto inUse = i < n;
        bar.setVisible (inUse);
        bar.setEnabled (inUse);

        if (inUse)
        {
            const juce::Rectangle<int> r (margin + 1 + i * pitch, 1, juce::jmax (0, pitch - 2), juce::jmax (0, h - 2));
            bar.setBounds (r);
            barBounds.add (r);
        }
    }

    dragRow = h / 2;
    leftLimit = barBounds.isEmpty() ? 0 : barBounds.getFirst().getX() + 1;
    rightLimit = barBounds.isEmpty() ? 0 : barBounds.getLast().getRight() - 1;
}

SliderForMslider* Mslider::findBarAt (juce::Point<int> point)
{
    for (int i = 0; i < juce::jmin (stepCount, barBounds.size()); ++i)
        if (barBounds.getReference (i).contains (point))
            return &bars[(size_t) i];

    return nullptr;
}

void Mslider::press (SliderForMslider* bar, const juce::MouseEvent& e)
{
    pressedBar = bar;

    if (bar != nullptr)
        bar->mouseDown (e.getEventRelativeTo (bar));
}

void Mslider::release (const juce::MouseEvent& e)
{
    if (pressedBar != nullptr)
        pressedBar->mouseUp (e.getEventRelativeTo (pressedBar));

    // Forgetting the bar makes a second release do nothing, so handlers can call this without
    // checking.
    pressedBar = nullptr;
}

void Mslider::touched()
{
    if (pressedBar != nullptr)
        lastTouched = pressedBar->stepIndex;

    // Restarts the countdown on each event, so a steady drag is written once it pauses for the
    // interval.
    startTimer (stepWriteTimer, writeInterval);
}

void Mslider::mouseDown (const juce::MouseEvent& e)
{
    release (e);

    auto* bar = findBarAt (e.getPosition());

    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        // The right button edits no value. It passes true when the bar's on/off value is below 1,
        // so 0 asks for on and 1 for off.
        if (bar != nullptr)
            if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
                main->setBlockStep ((int) bar->getOnOffValue().getValue() < 1, (int) bar->getProperties()["index"], block, track);

        return;
    }

    press (bar, e);

    if (bar != nullptr)
        touched();
}

void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    // The fixed middle row keeps a drag going when the pointer strays above or below. The inner
    // jmax keeps the upper limit from falling below the lower one when bars are very narrow.
    const juce::Point<int> at (juce::jlimit (leftLimit, juce::jmax (leftLimit, rightLimit), e.getPosition().x), dragRow);
    auto* bar = findBarAt (at);

    // The pointer is in the gap between two bars; the pressed bar stays pressed until another one
    // is reached.
    if (bar == nullptr)
        return;

    if (bar == pressedBar)
    {
        bar->mouseDrag (e.getEventRelativeTo (bar));
    }
    else
    {
        // The old bar gets its mouse-up before the new one gets its mouse-down, so at most one bar
        // is held during a sweep.
        release (e);
        press (bar, e);
    }

    touched();
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    release (e);
}

void Mslider::mouseExit (const juce::MouseEvent& e)
{
    release (e);

    for (auto& bar : bars)
    {
        const auto relative = e.getEventRelativeTo (&bar);
        bar.mouseUp (relative);
        bar.mouseExit (relative);
    }

    // Timer 1 writes only if an edit has set fullWritePending, so merely passing over the row
    // changes nothing in the tree. The 10 ms also let a step write started just before finish
    // first.
    startTimer (rowWriteTimer, 10);
}

void Mslider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // Set before touched(), which takes the step to write from pressedBar.
    pressedBar = findBarAt (e.getPosition());

    if (pressedBar == nullptr)
        return;

    pressedBar->mouseDoubleClick (e.getEventRelativeTo (pressedBar));
    touched();
}

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // No mouse-up follows a wheel move, so this bar stays noted until the next press, release or
    // exit clears it.
    pressedBar = findBarAt (e.getPosition());

    if (pressedBar == nullptr)
        return;

    pressedBar->mouseWheelMove (e.getEventRelativeTo (pressedBar), wheel);
    touched();
}
