/*
 * Checks the pitch and parameter unit panels of step mode: where their controls sit, which of them
 * show, and how edits reach the steps and the state tree. The tests build units through two
 * fixture helpers that mount them in the editor at 1000 by 300, then drive the controls and read
 * back sliders or page nodes. A set-all value takes two routes: the steps follow the slider at
 * once, while the page's "sa" property waits for timer 0, which the tests fire by hand.
 */
#include "panels/euclid/StepEditFixture.h"

#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "support/MessagePump.h"

#include <vector>

namespace
{
struct Place { const char* what; juce::Component* component; juce::Rectangle<int> expected; };

void expectPlaces (const std::vector<Place>& places)
{
    // These are expectations, not assertions, so one misplaced control does not hide the others.
    for (const auto& p : places)
        EXPECT_EQ (p.component->getBounds(), p.expected) << p.what;
}

// Keeps the child order, so comparing the result with a list also fixes the order of the unit's
// children. isVisible reads the child's own flag, so the result does not depend on the unit being
// on screen.
std::vector<juce::Component*> visibleChildren (juce::Component& unit)
{
    std::vector<juce::Component*> shown;

    for (auto* c : unit.getChildren())
        if (c->isVisible())
            shown.push_back (c);

    return shown;
}
} // namespace

class StepUnits : public StepEditFixture
{
protected:
    // The track index counts from 0. The caller owns the returned unit and must keep it alive for
    // as long as it uses references to its controls.
    std::unique_ptr<LvQSX2_EuclidMode_PitchUnitPanel> makePitchUnit (int track, bool stepModeOn = true)
    {
        auto unit = std::make_unique<LvQSX2_EuclidMode_PitchUnitPanel> ("Pitch", stepModeOn, processor->mainTree,
                                                                         processor->euclidData, processor->scaleData,
                                                                         track);
        inEditor (*unit, { 0, 0, 1000, 300 });
        return unit;
    }

    std::unique_ptr<LvQSX2_EuclidMode_ParamUnitPanel> makeParamUnit (const juce::String& page, int track,
                                                                      bool stepModeOn = true)
    {
        auto unit = std::make_unique<LvQSX2_EuclidMode_ParamUnitPanel> (page, stepModeOn, processor->mainTree,
                                                                         processor->euclidData, track);
        inEditor (*unit, { 0, 0, 1000, 300 });
        return unit;
    }

    // Reads what the state tree holds, not what the slider shows. An absent property converts to
    // 0.0, so a wait on this value should look for something other than 0.
    double pitchStored (int track, int step)
    {
        const auto node = pageNode (track, StateTreeNames::pitchPage);
        return node.getProperty (stepId (track, "pc", step));
    }
};

TEST_F (StepUnits, LayoutsFollowTheWorkedExamples)
{
    // At this size the rows of both units are 51 pixels apart: 26, 77, 128, 179, 230 for pitch and
    // 71, 122, 173, 224 for gate. The two set-all sliders share one place because they are
    // swapped, not shown together. The lights have the same x and width as the multi-slider, which
    // keeps them in line with its cells.
    auto pitch = makePitchUnit (1);
    expectPlaces ({ { "name", &pitch->getNameLabel(), { 43, 26, 44, 36 } },
                    { "step mode", &pitch->getStepModeButton(), { 4, 26, 37, 36 } },
                    { "relative", &pitch->getRelativeButton(), { 3, 77, 87, 36 } },
                    { "setall label", &pitch->getSetAllLabel(), { 2, 128, 34, 36 } },
                    { "setall", &pitch->getSetAllSlider(), { 42, 128, 49, 36 } },
                    { "relative setall", &pitch->getRelativeSetAllSlider(), { 42, 128, 49, 36 } },
                    { "step count", &pitch->getStepCountSlider(), { 69, 179, 22, 36 } },
                    { "arrows", &pitch->getArrows(), { 4, 179, 63, 36 } },
                    { "R", &pitch->getRandomButton(), { 2, 230, 37, 36 } },
                    { "range label", &pitch->getRangeLabel(), { 44, 230, 23, 36 } },
                    { "range", &pitch->getRangeSlider(), { 69, 230, 22, 36 } },
                    { "multi-slider", &pitch->getMultiSlider(), { 97, 10, 901, 287 } },
                    { "lights", &pitch->getStepLights(), { 97, 2, 901, 3 } } });

    auto gate = makeParamUnit ("Gate", 2);
    expectPlaces ({ { "name", &gate->getNameLabel(), { 38, 71, 48, 32 } },
                    { "step mode", &gate->getStepModeButton(), { 3, 71, 33, 32 } },
                    { "setall label", &gate->getSetAllLabel(), { 1, 122, 34, 32 } },
                    { "setall", &gate->getSetAllSlider(), { 41, 122, 49, 32 } },
                    { "step count", &gate->getStepCountSlider(), { 68, 173, 22, 32 } },
                    { "arrows", &gate->getArrows(), { 1, 173, 65, 32 } },
                    { "R", &gate->getRandomButton(), { 1, 224, 32, 32 } },
                    { "range label", &gate->getRangeLabel(), { 38, 224, 26, 32 } },
                    { "range", &gate->getRangeSlider(), { 66, 224, 24, 32 } },
                    { "multi-slider", &gate->getMultiSlider(), { 92, 37, 907, 238 } },
                    { "lights", &gate->getStepLights(), { 92, 24, 907, 8 } } });
    // Component ids count tracks from 1: index 2 gives "tk3" and index 1 gives "tk2".
    EXPECT_EQ (gate->getComponentID(), "tk3_gsmepanel");
    EXPECT_EQ (pitch->getComponentID(), "tk2_pcsmepanel");
}

TEST_F (StepUnits, StepModeOffLeavesOnlyTheNameAndTheSwitch)
{
    auto pitch = makePitchUnit (1, false);
    auto velo = makeParamUnit ("Velo", 1, false);

    EXPECT_EQ (visibleChildren (*pitch), (std::vector<juce::Component*> { &pitch->getNameLabel(),
                                                                          &pitch->getStepModeButton() }));
    EXPECT_EQ (visibleChildren (*velo), (std::vector<juce::Component*> { &velo->getNameLabel(),
                                                                         &velo->getStepModeButton() }));

    // A click with no main panel above only updates the unit itself.
    pitch->getStepModeButton().triggerClick();
    velo->getStepModeButton().triggerClick();
    // Both clicks are only posted, so the units are unchanged until the queue is drained.
    MessagePump::drain();
    EXPECT_TRUE (pitch->getMultiSlider().isVisible());
    EXPECT_TRUE (pitch->getSetAllSlider().isVisible());
    // Switching step mode on does not simply show every child: with Relative Mode off, the
    // relative slider stays hidden behind the absolute one.
    EXPECT_FALSE (pitch->getRelativeSetAllSlider().isVisible());
    EXPECT_TRUE (velo->getMultiSlider().isVisible());
    EXPECT_TRUE (velo->getRandomButton().isVisible());
    // "Default Val" is shown with the rest but placed nowhere.
    EXPECT_TRUE (velo->getDefaultValueLabel().getBounds().isEmpty());

    // A direct call takes effect at once, with no message to wait for.
    velo->setStepMode (false);
    EXPECT_FALSE (velo->getMultiSlider().isVisible());
}

TEST_F (StepUnits, SetAllMovesEveryStepAndStoresItsValueOnceAfterThePause)
{
    auto pitch = makePitchUnit (0);
    auto node = pageNode (0, StateTreeNames::pitchPage);
    const auto saBefore = (double) node.getProperty ("sa");

    // Each value differs from the one before, since a juce::Slider sends nothing for an unchanged
    // value. All 32 steps must have followed by the time the synchronous call returns.
    for (int v = 61; v <= 72; ++v)
    {
        pitch->getSetAllSlider().setValue (v, juce::sendNotificationSync);

        for (int k = 0; k < 32; ++k)
            ASSERT_EQ (pitch->getMultiSlider().getAbsSlider (k).getValue(), (double) v) << k;
    }

    // Twelve changes have left "sa" as it was, with only the timer pending. The test has pumped no
    // messages so far, so the timer cannot have fired by itself; calling it by hand writes the
    // last value, 72, and stops it.
    EXPECT_EQ ((double) node.getProperty ("sa"), saBefore);
    EXPECT_TRUE (pitch->isTimerRunning (0));
    pitch->timerCallback (0);
    EXPECT_EQ ((double) node.getProperty ("sa"), 72.0);
    EXPECT_FALSE (pitch->isTimerRunning (0));
    // The steps reach the tree separately from "sa", so the last one is awaited while messages
    // run.
    ASSERT_TRUE (MessagePump::until ([&] { return pitchStored (0, 31) == 72.0; }));

    // The gate page the same, within its own range.
    auto gate = makeParamUnit ("Gate", 0);
    gate->getSetAllSlider().setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (gate->getMultiSlider().getBar (31).getValue(), 80.0);
    gate->timerCallback (0);
    EXPECT_EQ ((double) pageNode (0, 2).getProperty ("sa"), 80.0);
}

TEST_F (StepUnits, PagesKeepTheirRangesDefaultsAndStoredSettings)
{
    struct Case { const char* page; int index; double max, byDefault; };

    // The index is the page's number in pageNode, where 0 is the pitch page. Only the upper end
    // and the default change from page to page; the step count starts at 8 on each of the three.
    for (const auto& c : { Case { "Velo", 1, 127.0, 100.0 }, Case { "Gate", 2, 100.0, 50.0 },
                           Case { "Prob", 3, 100.0, 100.0 } })
    {
        auto unit = makeParamUnit (c.page, 3);
        EXPECT_EQ (unit->getPageIndex(), c.index) << c.page;
        EXPECT_EQ (unit->getSetAllSlider().getMaximum(), c.max) << c.page;
        EXPECT_EQ (unit->getSetAllSlider().getDoubleClickReturnValue(), c.byDefault) << c.page;
        EXPECT_EQ (unit->getSetAllSlider().getValue(), c.byDefault) << c.page;
        EXPECT_EQ (unit->getStepCountSlider().getValue(), 8.0) << c.page;
    }

    // Settings are stored without undo; a node without "sr" falls back per kind.
    pageNode (4, 0).removeProperty ("sr", nullptr);
    // Both properties are removed before the units are built, so that the units find none to start
    // from: pitch then falls back to 8 steps and a parameter page to all 32.
    pageNode (4, 1).removeProperty ("sr", nullptr);
    auto pitch = makePitchUnit (4);
    auto velo = makeParamUnit ("Velo", 4);
    EXPECT_EQ (pitch->getStepCountValue(), 8.0);
    EXPECT_EQ (velo->getStepCountValue(), 32.0);

    // The tree keeps the fraction, 12.5 here; it is dropped only where steps are counted, as when
    // 7.9 reaches 7 bars.
    velo->getStepCountSlider().setValue (12.5, juce::sendNotificationSync);
    velo->getRangeSlider().setValue (0.505, juce::sendNotificationSync);
    EXPECT_EQ ((double) pageNode (4, 1).getProperty ("sr"), 12.5);
    EXPECT_EQ ((double) pageNode (4, 1).getProperty ("rr"), 0.505);
    EXPECT_EQ (velo->getRangeSlider().getTextFromValue (0.505), "50%");
    // (double) 0.29f is about 0.28999999, so cutting off 100 times that double would show 28%. The
    // text must allow for float precision, yet still show 50.5 percent as 50%.
    EXPECT_EQ (velo->getRangeSlider().getTextFromValue ((double) 0.29f), "29%") << "a typed 29 stored as a float";

    // The octave is the note number divided by 12, minus 2: 60 gives 5 - 2 = 3 and 0 gives -2,
    // with the minus sign written before the letter.
    EXPECT_EQ (pitch->getSetAllSlider().getTextFromValue (60.0), "C3");
    EXPECT_EQ (pitch->getSetAllSlider().getTextFromValue (0.0), "-C2");
    EXPECT_EQ (pitch->getRelativeSetAllSlider().getMinimum(), -60.0);
    EXPECT_EQ (pitch->getRelativeSetAllSlider().getMaximum(), 60.0);
}

TEST_F (StepUnits, ReloadShowsTheDefaultAndStoresItLater)
{
    auto pitch = makePitchUnit (0);
    auto prob = makeParamUnit ("Prob", 0);
    pitch->reloadFromState();
    prob->reloadFromState();

    EXPECT_EQ (pitch->getSetAllSlider().getValue(), 0.0);
    EXPECT_EQ (prob->getSetAllSlider().getValue(), 100.0);
    // The default is on show already but waits on timer 0, which runs at 30 ms for pitch and 50 ms
    // for a parameter page. Firing both callbacks by hand replaces that wait.
    EXPECT_EQ (pitch->getTimerInterval (0), 30);
    EXPECT_EQ (prob->getTimerInterval (0), 50);

    pitch->timerCallback (0);
    prob->timerCallback (0);
    EXPECT_EQ ((double) pageNode (0, 0).getProperty ("sa"), 0.0);
    EXPECT_EQ ((double) pageNode (0, 3).getProperty ("sa"), 100.0);
}

TEST_F (StepUnits, RandomButtonInitialisesOnARightClickAndShiftsStopAtThree)
{
    auto gate = makeParamUnit ("Gate", 1);
    gate->setSetAllValue (12.0);
    auto& r = gate->getRandomButton();
    // Without the down state the mouse-up would not count as a click.
    r.setState (juce::Button::buttonDown);
    static_cast<juce::Component&> (r).mouseUp (rightMouse (r));
    EXPECT_TRUE (r.wasRightClicked());

    // A right click fills all 32 bars with the set-all value, not just those within the step
    // count.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ (gate->getMultiSlider().getBar (i).getValue(), 12.0) << i;

    // A left click draws new values around them; step count 7.9 reaches 7 bars.
    gate->setStepCountValue (7.9);
    r.triggerClick();
    MessagePump::drain();
    EXPECT_FALSE (r.wasRightClicked());
    // Index 7 is the eighth bar, the first one past the 7 that are redrawn, so it still holds 12.
    EXPECT_EQ (gate->getMultiSlider().getBar (7).getValue(), 12.0);

    const auto before = gate->getMultiSlider().getBar (0).getValue();
    // Shift numbers run from 0 to 3, one for each arrow; 4 must leave the bars alone.
    gate->shiftSteps (4);
    EXPECT_EQ (gate->getMultiSlider().getBar (0).getValue(), before);
}

TEST_F (StepUnits, RelativeModeSwapsTheSetAllSliders)
{
    auto pitch = makePitchUnit (1);
    pitch->attachRelativeModeParameter (processor->valueTreeState, 1);
    // Parameter names count tracks from 1, so "trk2" belongs to index 1. The change reaches the
    // sliders through messages, hence the wait.
    automate ("euclid_trk2_prelmode", 1.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return pitch->getRelativeSetAllSlider().isVisible(); }));
    EXPECT_FALSE (pitch->getSetAllSlider().isVisible());
    EXPECT_TRUE (pitch->getMultiSlider().isRelativeMode());

    // Set silently so that no step follows it, 64 is a marker: moving the relative slider must not
    // overwrite the hidden absolute one.
    pitch->getSetAllSlider().setValue (64.0, juce::dontSendNotification);
    pitch->getRelativeSetAllSlider().setValue (-5.0, juce::sendNotificationSync);

    for (int k = 0; k < 32; ++k)
        ASSERT_EQ (pitch->getMultiSlider().getRelSlider (k).getValue(), -5.0) << k;

    EXPECT_EQ (pitch->getSetAllSlider().getValue(), 64.0);

    // Track 1 shows no Relative Mode button, but its state still decides.
    auto first = makePitchUnit (0);
    EXPECT_EQ (first->getRelativeButton().getParentComponent(), nullptr);
    // A silent toggle changes the button without telling the unit, so the sliders swap only once
    // updateSetAllVisibility reads the button's state.
    first->getRelativeButton().setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (first->getSetAllSlider().isVisible());
    first->updateSetAllVisibility();
    EXPECT_TRUE (first->getRelativeSetAllSlider().isVisible());
    EXPECT_FALSE (first->getSetAllSlider().isVisible());
}
