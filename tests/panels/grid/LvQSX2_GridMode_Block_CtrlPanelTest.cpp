/*
 * Drives one block's control strip in a live editor and compares several views of the same
 * setting: the widget, the host parameter, the model in gridData and the cells of the block's step
 * row. Indices passed to the helpers count from zero while the IDs built from them count from one,
 * and a size value of n stands for n + 1 cells. Button clicks and host changes land through the
 * message loop, so tests pump it until the awaited state is there. Where focus is checked, it is
 * first moved to another track, or the check could pass without the action under test.
 */
#include "panels/grid/GridFixture.h"

#include "lookandfeel/HeadlessDisplay.h"
#include "support/PeerMouse.h"
#include "panels/grid/LvQSX2_GridMode_Block_CtrlPanel.h"
#include "support/Settled.h"

class BlockStrip : public GridFixture
{
protected:
    LvQSX2_GridMode_Block_CtrlPanel& strip (int track, int block)   { return blockPanel (track, block).getCtrlPanel(); }

    // Gives the plain, unnormalised value, so direction 3 reads as 3.0. The ID must name a
    // registered parameter, because the pointer looked up for it is dereferenced without a check.
    float parameter (const juce::String& id)   { return processor->valueTreeState.getRawParameterValue (id)->load(); }

    /** Sets the size parameter and waits until the block shows that many cells. */
    void setSizeAndWait (int track, int block, int size)
    {
        // With (2, 5, 5) this writes 5 to "trk3_size6" and waits for six cells. A failed assertion
        // leaves this helper but not the calling test, which then runs on.
        setParameter ("trk" + juce::String (track + 1) + "_size" + juce::String (block + 1), (float) size);
        ASSERT_TRUE (MessagePump::until ([&] { return steps (track, block).getStepCount() == size + 1; }));
    }

    /** Clicks a button the way the framework does after a press and release on it. */
    static void click (juce::Button& button)
    {
        // triggerClick() posts the click as a message, so the button's handler has not run yet
        // when the call returns.
        button.triggerClick();
        // The condition is never met, so the loop is pumped up to the limit of 30, which gives the
        // posted click time to arrive.
        MessagePump::until ([] { return false; }, 30);
    }

    // Collects every lit index in ascending order instead of stopping at the first, so a row with
    // no lit button, or with two, fails a comparison with a single index.
    std::vector<int> litDirections (int track, int block)
    {
        std::vector<int> lit;
        auto& row = strip (track, block).getDirectionSelector().getRow();

        for (int k = 0; k < row.getNumButtons(); ++k)
            if (row.getButton (k).getToggleState())
                lit.push_back (k);

        return lit;
    }
};

TEST_F (BlockStrip, LayoutAndBindings)
{
    auto& s = strip (0, 1);
    ASSERT_EQ (s.getBounds(), juce::Rectangle<int> (1, 32, 195, 22));

    // Positions are relative to the strip. The arrows end at 168 + 26 = 194, one pixel short of
    // the strip's width of 195.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] {
        { &s.getBlockLabel(), { 1, 1, 18, 20 } },
        { &s.getDirectionSelector(), { 20, 1, 78, 20 } },
        { &s.getSizeKnob(), { 99, 1, 48, 20 } },
        { &s.getRandomiseButton(), { 149, 1, 18, 20 } },
        { &s.getShiftArrows(), { 168, 1, 26, 20 } },
    };

    for (const auto& [child, bounds] : cases)
        EXPECT_EQ (child->getBounds(), bounds) << child->getName();

    EXPECT_EQ (s.getBlockLabel().getText(), "2");
    EXPECT_EQ (s.getBlockLabel().getTrackIndex(), 0);
    EXPECT_EQ (s.getBlockLabel().getBlockIndex(), 1);
    EXPECT_EQ (s.getSizeKnob().getName(), "Clock");
    EXPECT_EQ (s.getSizeKnob().getParamID(), "trk1_size2");
    EXPECT_EQ (s.getRandomiseButton().getParamID(), "g_t1_b2_rnd");
    EXPECT_TRUE (processor->randomTriggerIDs.contains ("g_t1_b2_rnd")) << "a learned controller can fire it";
    EXPECT_EQ (s.getDirectionSelector().getRow().getValueSlider().getName(), "ArpMode");

    // The buttons of the row share one parameter ID, since they set different values of the same
    // direction. The cast to a reference throws if a button is not a MappableButton, which fails
    // the test.
    for (int k = 0; k < DirButton::numButtons; ++k)
        EXPECT_EQ (dynamic_cast<MappableButton&> (s.getDirectionSelector().getRow().getButton (k)).getParamID(), "trk1_dir2");

    // The last track and block check the step from zero-based index to one-based ID at the far
    // end.
    EXPECT_EQ (strip (7, 7).getSizeKnob().getParamID(), "trk8_size8");
    EXPECT_EQ (strip (7, 7).getBlockLabel().getText(), "8");
}

TEST_F (BlockStrip, SizeReadsOneToEightAndSetsTheBlocksCells)
{
    const std::pair<int, const char*> cases[] { { 0, "Size 1" }, { 7, "Size 8" }, { 3, "Size 4" } };

    // Each size differs from the one before it, so the wait inside the helper has a real change to
    // see.
    for (const auto& [size, text] : cases)
    {
        setSizeAndWait (2, 5, size);
        auto& knob = strip (2, 5).getSizeKnob();
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), juce::String (text));
        EXPECT_EQ (strip (2, 5).getSize(), size);
    }

    grid().setFocusedTrack (0);
    // The loop ended on size 3, so 5 is a real change; sending 3 again could leave the focus where
    // it is.
    setSizeAndWait (2, 5, 5);
    EXPECT_EQ (grid().getFocusedTrack(), 2) << "a size change focuses its track";
}

TEST_F (BlockStrip, ClickingTheLitDirectionOnlyFocusesAndAnotherSetsTheParameter)
{
    auto& row = strip (3, 2).getDirectionSelector().getRow();
    grid().setFocusedTrack (0);

    // Button 0 stands for the parameter's present value, 0, so this click has nothing to change
    // and shows the focus effect by itself.
    click (row.getButton (0));
    EXPECT_EQ (parameter ("trk4_dir3"), 0.0f);
    EXPECT_EQ (grid().getFocusedTrack(), 3);

    // The first click has already focused track 3; without this line the last focus check would
    // pass even if the second click did not focus.
    grid().setFocusedTrack (0);
    click (row.getButton (3));
    EXPECT_EQ (parameter ("trk4_dir3"), 3.0f);
    EXPECT_EQ ((int) processor->gridData.tracks[3].snapshots[0].blocks[2].dir, 3);
    EXPECT_EQ (grid().getFocusedTrack(), 3);
    EXPECT_EQ (litDirections (3, 2), std::vector<int> { 3 });
}

TEST_F (BlockStrip, AHostDirectionChangeLightsItsButtonLaterWithoutSendingItBack)
{
    auto* dir = processor->valueTreeState.getParameter ("trk1_dir2");
    auto changes = 0;
    // Counts value notifications and ignores gestures. It holds a reference to the test's own
    // counter and is registered by raw pointer, so it has to be removed before it goes out of
    // scope.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        explicit Counter (int& n) : count (n) {}
        void parameterValueChanged (int, float) override   { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int& count;
    } counter (changes);
    dir->addListener (&counter);

    setParameter ("trk1_dir2", 2.0f);
    EXPECT_EQ (litDirections (0, 1), std::vector<int> { 0 }) << "not at once";
    EXPECT_TRUE (strip (0, 1).getDirectionSelector().getRow().isFollowPending());

    EXPECT_TRUE (MessagePump::until ([&] { return litDirections (0, 1) == std::vector<int> { 2 }; }));
    // The count is read only after the row has finished following. If lighting the button wrote
    // the value back as a new change, the counter would show 2 here instead of 1.
    ASSERT_TRUE (Settled::rowFollowed (strip (0, 1).getDirectionSelector().getRow()));
    dir->removeListener (&counter);
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (parameter ("trk1_dir2"), 2.0f);
}

TEST_F (BlockStrip, ArrowsRotateTheStepsWithinTheSize)
{
    // Size 3 puts four cells in use, so the right half of each pattern below must come through
    // unchanged.
    setSizeAndWait (0, 0, 3);

    struct Case
    {
        int arrow;
        const char* before;
        const char* after;
    };

    // Arrow 0 moves the steps one cell earlier and arrow 1 one cell later, wrapping inside the
    // first four. "1000" becomes "0001" with arrow 0, where the first step wraps to cell 4, and
    // "0100" with arrow 1; the tail "0110" stays.
    const Case cases[] {
        { 0, "10000110", "00010110" },
        { 1, "10000110", "01000110" },
        { 0, "11010001", "10110001" },
        { 1, "11010001", "11100001" },
    };

    for (const auto& c : cases)
    {
        setCells (steps (0, 0), c.before);
        grid().setFocusedTrack (5);
        click (strip (0, 0).getShiftArrows().getArrow (c.arrow));

        EXPECT_EQ (cellStates (steps (0, 0)), juce::String (c.after)) << c.arrow << " " << c.before;
        EXPECT_EQ (grid().getFocusedTrack(), 0);

        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (storedStep (0, 0, 0, i), c.after[i] == '1' ? 1 : 0) << i;
    }

    // With one cell in use the rotation maps the cell onto itself, yet the click must still focus
    // the track.
    setSizeAndWait (0, 0, 0);
    setCells (steps (0, 0), "10000001");
    grid().setFocusedTrack (5);
    click (strip (0, 0).getShiftArrows().getArrow (1));
    EXPECT_EQ (cellStates (steps (0, 0)), juce::String ("10000001")) << "size 1 moves nothing";
    EXPECT_EQ (grid().getFocusedTrack(), 0);
}

TEST_F (BlockStrip, HoldingAnArrowRepeatsAfter350MsThenEvery180Ms)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    // With eight cells in use the single lit step has seven moves before it would wrap, so its
    // position can serve as a count of the shifts.
    setSizeAndWait (0, 0, 7);
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);

    auto& arrow = strip (0, 0).getShiftArrows().getArrow (1);
    std::vector<double> shifts;
    std::vector<bool> states;
    // The handler is copied before it is replaced, so the wrapper can record the time and toggle
    // state first and then let the real shift happen.
    const auto original = arrow.onClick;
    arrow.onClick = [&]
    {
        shifts.push_back (juce::Time::getMillisecondCounterHiRes());
        states.push_back (arrow.getToggleState());
        original();
    };

    // The first lambda resets the row and both records together, so the lit cell's index and
    // shifts.size() count from the same zero. The second ends the hold after three shifts.
    const auto pressed = mouse->holdUntil (arrow,
                                           [&]
                                           {
                                               setCells (steps (0, 0), "10000000");
                                               shifts.clear();
                                               states.clear();
                                           },
                                           [&] { return shifts.size() >= 3; });
    mouse.reset();

    ASSERT_GE (shifts.size(), 3u);
    // The framework's timers may fire a little early; the bounds tell 350 and 180 ms from a plain click.
    EXPECT_GE (shifts[0] - pressed, 300.0) << "the first repeat waits 350 ms";
    EXPECT_GE (shifts[1] - shifts[0], 150.0) << "then every 180 ms";
    EXPECT_NE (states[0], states[1]) << "each repeat flips the arrow";
    // The step starts in cell 0 and moves one cell per shift, so three repeats and the release's
    // click leave it at index 4.
    EXPECT_EQ (cellStates (steps (0, 0)).indexOf ("1"), (int) shifts.size()) << "one step later per shift, the release's included";
}

TEST_F (BlockStrip, InitializeClearsAllEightAndALeftPressRandomisesWithinTheSize)
{
    setSizeAndWait (1, 3, 3);
    processor->randomSeedSource = [] { return (juce::int64) 4242; };

    // A second generator with the same seed replays the draw: one float per cell in use, in cell
    // order, with the cell lit above 0.55. This breaks if the panel draws in another order or
    // draws for unused cells first.
    juce::Random expected (4242);
    juce::String drawn;

    for (int i = 0; i < 4; ++i)
        drawn << (expected.nextFloat() > 0.55f ? "1" : "0");

    auto& r = strip (1, 3).getRandomiseButton();
    setCells (steps (1, 3), "11111111");
    r.mouseDown (mouseAt (r, { 3, 3 }));
    ASSERT_TRUE (MessagePump::until ([&] { return cellStates (steps (1, 3)) == drawn + "1111"; }));
    // Index 4 is the first cell beyond the size, and it keeps the 1 it had before the draw.
    EXPECT_EQ (storedStep (1, 0, 3, 4), 1);

    r.handleMidiLearnMenuResult (LvRndRstButton::initialiseItem);
    ASSERT_TRUE (MessagePump::until ([&] { return cellStates (steps (1, 3)) == "00000000"; }));
    EXPECT_EQ (storedStep (1, 0, 3, 7), 0);
    EXPECT_FALSE (modelStep (1, 0, 3, 7));
}

TEST_F (BlockStrip, ASnapshotChangeShowsThatSnapshotsDirectionSizeAndCells)
{
    auto& snapshot2 = processor->gridData.tracks[5].snapshots[2];

    for (int b = 0; b < 8; ++b)
    {
        // Gives each block its own mix: block 0 gets direction 0 and eight cells, block 5 gets
        // direction 1 and three cells.
        snapshot2.blocks[(size_t) b].dir = b % 4;
        snapshot2.blocks[(size_t) b].size = 7 - b;
        snapshotNode (5, 2).setProperty ("tk6_bk" + juce::String (b + 1) + "_oo" + juce::String (b + 1), 1, nullptr);
    }

    setParameter ("trk6_snap", 2.0f);
    ASSERT_EQ ((int) processor->gridData.tracks[5].snap, 2);
    section (5).refreshFromSnapshot();

    for (int b = 0; b < 8; ++b)
    {
        EXPECT_EQ (litDirections (5, b), std::vector<int> { b % 4 }) << b;
        EXPECT_EQ (strip (5, b).getSize(), 7 - b) << b;
        EXPECT_EQ (strip (5, b).getSnapshot(), 2);
        EXPECT_EQ (steps (5, b).getStepCount(), 8 - b) << b;
        // Step b is lit in block b. From block 4 on that cell lies beyond the cells in use (block
        // 4 has four), so cells out of use must be loaded as well.
        EXPECT_TRUE (steps (5, b).getCell (b).getToggleState()) << b;
    }

    // The size reaches its parameter asynchronously; both stay in snapshot 2.
    EXPECT_TRUE (MessagePump::until ([&] { return parameter ("trk6_size1") == 7.0f; }));
    EXPECT_EQ (parameter ("trk6_dir2"), 1.0f);
    EXPECT_EQ ((int) snapshot2.blocks[0].size, 7);
    EXPECT_EQ ((int) processor->gridData.tracks[5].snapshots[0].blocks[0].size, 3) << "snapshot 1 untouched";
}

TEST_F (BlockStrip, ResetControlsSetsSizeFourAndForward)
{
    // Direction and size are moved off the values that the reset restores, or the checks would
    // pass without it.
    setParameter ("trk2_dir4", 3.0f);
    setSizeAndWait (1, 3, 6);
    ASSERT_TRUE (MessagePump::until ([&] { return litDirections (1, 3) == std::vector<int> { 3 }; }));

    strip (1, 3).resetControls();
    // No pumping happens after the reset, so both parameters and the cell count must be right as
    // soon as it returns.
    EXPECT_EQ (parameter ("trk2_size4"), 3.0f);
    EXPECT_EQ (parameter ("trk2_dir4"), 0.0f);
    EXPECT_EQ (steps (1, 3).getStepCount(), 4);
}

TEST_F (BlockStrip, ColoursFollowTheUsersTrackColour)
{
    auto& s = strip (2, 0);
    EXPECT_EQ (s.getSizeKnob().findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xff89c997u) << "palette colour of track 3";
    EXPECT_EQ (s.getSizeKnob().findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0xff414141u);

    s.updateTrackColours();
    const auto c = s.getTrackColour (2);
    EXPECT_EQ (s.getRandomiseButton().findColour (juce::TextButton::buttonOnColourId), c);
    // The scaled channels are truncated, not rounded: a red of 200 gives 173.9 and must read 173.
    EXPECT_EQ (s.getBlockLabel().findColour (juce::Label::textColourId).getRed(), (juce::uint8) (int) (c.getRed() * 0.8695652f));
    EXPECT_EQ (s.getDirectionSelector().getRow().getButton (0).findColour (juce::TextButton::buttonOnColourId).getGreen(),
               (juce::uint8) (int) (c.getGreen() * 0.7692308f));
}
