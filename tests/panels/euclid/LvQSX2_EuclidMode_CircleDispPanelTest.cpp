/*
 * Drives the circle display by hand: a test changes track values or the engine state behind
 * euclid(), calls refreshTick, then reads patterns, pixels or render counters. While the transport
 * is stopped the patterns derive from the track values; once transportRunning is set they come
 * from step lists that were staged and then published. Changes reach the picture through flags
 * such as currentStepsChanged and displayChanged, so a state has to be in place, and its flag
 * raised, before the tick. The remaining tests cover the cell layouts, the note texts and the
 * timers.
 */
#include "model/EuclidStepListText.h"
#include "panels/euclid/CircleDisplayFixture.h"

#include <string>

namespace
{
/** 128 note names "N<number>", standing in for the processor's name table. */
juce::StringArray noteNames()
{
    juce::StringArray names;

    for (int n = 0; n < 128; ++n)
        names.add ("N" + juce::String (n));

    return names;
}
} // namespace

using CircleDisplay = CircleDisplayFixture;

//==============================================================================
TEST_F (CircleDisplay, StoppedPatternsComeFromTheTrackValues)
{
    struct Case
    {
        int steps, pulse, rotation;
        const char* pattern;
    };

    // The parameters hold the counts minus one.
    const Case cases[] = {
        { 7, 2, 0, "x..x..x." },
        { 7, 2, 1, ".x..x..x" },
        { 7, 1, 0, "x...x..." },
        { 15, 4, 0, "x..x..x..x..x..." },
        { 6, 2, 0, "x.x.x.." },
        { 2, 1, 0, "xx." },
        { 4, 4, 0, "xxxxx" },
        { 4, 9, 2, "xxxxx" },
        { 0, 0, 0, "x" },
        { 31, 0, 33, ".x.............................." },
    };

    auto& d = makeDisplay();

    // Steps 7 and pulse 2 mean 8 steps with 3 pulses, and rotation 1 moves the pattern one step to
    // the right. Pulse 9 on 5 steps asks for 10 pulses and fills all five. Rotation 33 on 32 steps
    // wraps to 1, which puts the single pulse on the second step.
    for (const auto& c : cases)
    {
        setTrack (2, true, c.steps, c.pulse, c.rotation);
        d.refreshTick();
        EXPECT_EQ (toText (d.getPattern (2)), c.pattern) << c.steps << " / " << c.pulse << " / " << c.rotation;
    }
}

TEST_F (CircleDisplay, RingsStartAtTwelveAndRunClockwiseWithTheRotation)
{
    auto& d = makeDisplay();
    const auto blue = trackColour (0);

    for (const auto rotation : { 0, 1 })
    {
        setTrack (0, true, 7, 2, rotation);
        d.refreshTick();

        for (int j = 0; j < 8; ++j)
        {
            // Undoes the rotation and looks for the pulses of "x..x..x." at 0, 3 and 6; adding 8
            // keeps the remainder from going negative. With rotation 1, step index 0 becomes 7 (no
            // pulse) and index 1 becomes 0 (pulse).
            const auto pulse = (j - rotation + 8) % 8 == 0 || (j - rotation + 8) % 8 == 3 || (j - rotation + 8) % 8 == 6;
            EXPECT_EQ (ringPixel (0, j, 8), pulse ? blue : background()) << "rotation " << rotation << ", step " << j + 1;
        }
    }

    // One step: one closed ring, filled at 12 o'clock too.
    setTrack (0, true, 0, 0, 0);
    d.refreshTick();

    // Angles are in radians, and the first one lies on the seam where a ring of several steps
    // would begin. The radius is that of the outermost ring, 0.465 × 539 = 250.6 pixels.
    for (const auto angle : { 0.0f, 1.0f, 3.14f, 5.5f })
        EXPECT_EQ (ringPixelAt (0, angle, 0.465f * 539.0f), blue) << angle;
}

TEST_F (CircleDisplay, SoloAndMuteMakeTracksFaint)
{
    auto& d = makeDisplay();
    // A one-step track is a closed ring in a single colour, so one probe per ring is enough to
    // tell full colour from faint.
    setTrack (0, true, 0, 0, 0);
    setTrack (2, true, 0, 0, 0);

    // Solo goes through the model, which recomputes the soloed track.
    automate ("euclid_solo3", 1.0f);
    // Parameter names count tracks from 1 and the model from 0, so euclid_solo3 selects track 2.
    // The assertion stops the test here if the solo never reached the model.
    ASSERT_EQ ((int) euclid().soloTrack, 2);
    d.refreshTick();
    EXPECT_TRUE (near (ringPixel (0, 0, 1), faint (trackColour (0)))) << ringPixel (0, 0, 1).toDisplayString (true);
    EXPECT_EQ (ringPixel (2, 0, 1), trackColour (2));

    automate ("euclid_mute3", 1.0f);
    d.refreshTick();
    EXPECT_TRUE (near (ringPixel (2, 0, 1), faint (trackColour (2)))) << "muted, though soloed";
    EXPECT_TRUE (near (ringPixel (0, 0, 1), faint (trackColour (0))));
}

TEST_F (CircleDisplay, AnOffTrackKeepsItsRingAndTheOrderCanBeReversed)
{
    auto& d = makeDisplay();
    setTrack (1, true, 0, 0, 0);
    setTrack (7, true, 0, 0, 0);
    d.refreshTick();

    EXPECT_EQ (ringPixel (0, 0, 1), background()) << "track 1 is off: its ring stays empty";
    EXPECT_EQ (ringPixel (1, 0, 1), trackColour (1)) << "track 2 stays on the second ring";
    EXPECT_EQ (ringPixel (7, 0, 1), trackColour (7));

    automate ("euclid_trkorder", 1.0f);
    ASSERT_TRUE (d.getTrackOrderButton().getToggleState());
    // Reversed, ring r shows track 7 - r: the outermost ring gets index 7, and index 1 moves to
    // ring 6.
    d.refreshTick();
    EXPECT_EQ (ringPixel (0, 0, 1), trackColour (7)) << "track 8 outermost";
    EXPECT_EQ (ringPixel (6, 0, 1), trackColour (1));
}

TEST_F (CircleDisplay, CellsAndButtonsFollowTheView)
{
    auto& d = makeDisplay();
    d.setDisplayMode (1);

    const auto& cells = d.getCells();
    ASSERT_EQ (cells.getNumRectangles(), 8);
    // Columns are 132.055 pixels apart, a cell width of 128.055 plus a gap of 4. The two rows are
    // 229.075 apart, a height of 221.075 plus 8.
    const float xs[] { 12.78f, 144.835f, 276.89f, 408.945f };

    for (int c = 0; c < 8; ++c)
    {
        const auto cell = cells.getRectangle (c);
        EXPECT_NEAR (cell.getX(), xs[c % 4], 0.01f) << c;
        EXPECT_NEAR (cell.getY(), c < 4 ? 44.425f : 273.5f, 0.01f) << c;
        EXPECT_NEAR (cell.getWidth(), 128.055f, 0.01f) << c;
        EXPECT_NEAR (cell.getHeight(), 221.075f, 0.01f) << c;
    }

    EXPECT_EQ (euclidPanel().getViewMode(), 1) << "the main panel was told";
    EXPECT_EQ (d.getDispModeButton().getBounds(), juce::Rectangle<int> (9, 10, 82, 17));
    EXPECT_EQ (d.getKeyButton().getBounds(), juce::Rectangle<int> (539 - 45, 10, 41, 17));

    d.setDisplayMode (2);
    EXPECT_EQ (d.getDispModeButton().getBounds(), juce::Rectangle<int> (5, 26, 34, 48)) << "lower and taller";
    EXPECT_EQ (d.getTrackOrderButton().getBounds(), juce::Rectangle<int> (5 + 36, 26, 16, 48));

    // The upper panel places its unit columns under the one-row cells, in the display's pixels.
    const auto& units = d.getUnitCells();
    ASSERT_EQ (units.getNumRectangles(), 8);
    // Eight columns, each 0.123 of the width, are centred on the display, so the first starts four
    // columns left of the middle, plus 2 pixels: 269.5 - 265.19 + 2 = 6.31, rounded to 6.
    EXPECT_EQ (units.getRectangle (0).getX(), juce::roundToInt (539 * 0.5 - 4 * 539 * 0.123 + 2));
}

//==============================================================================
TEST_F (CircleDisplay, RendersOnlyWhatAFlagAsksFor)
{
    auto& d = makeDisplay();
    setTrack (0, true, 7, 2, 0);
    d.refreshTick();

    // The counts are taken after the first tick has used up the pending request, so later checks
    // compare against a settled state.
    const auto full = d.getFullRenderCount();
    const auto overlays = d.getOverlayRenderCount();
    d.refreshTick();
    EXPECT_EQ (d.getFullRenderCount(), full) << "no flag, no render";

    // Playing: a step change draws the highlight over the base picture only.
    euclid().transportRunning = true;
    euclid().currentSteps[0] = 3;
    euclid().currentStepsChanged = true;
    d.refreshTick();
    EXPECT_EQ (d.getFullRenderCount(), full);
    EXPECT_EQ (d.getOverlayRenderCount(), overlays + 1);

    const auto lit = ringPixel (0, 3, 8);
    EXPECT_GT (lit.getBrightness(), trackColour (0).getBrightness()) << "step 4 is lit white";
    // Probes the middle of step 4 on the outer ring: 3.5 steps of 45° clockwise from twelve, hence
    // sine for x and minus cosine for y. That is pixel (365, 501).
    EXPECT_EQ (d.getBaseImage().getPixelAt (juce::roundToInt (269.5f + 250.6f * std::sin (3.5f * 0.785398f)),
                                            juce::roundToInt (269.5f - 250.6f * std::cos (3.5f * 0.785398f))),
              trackColour (0)) << "the base picture keeps no highlight";

    // While playing, the patterns are the engine's.
    EuclidStepList published;
    // Four steps with one pulse differ from the 8-step pattern in the track values, so "x..." can
    // only come from the published list.
    published.setEuclidPattern (3, 0, 0);
    euclid().stageStepPositions (0, published);
    ASSERT_TRUE (euclid().publishStaged());
    euclid().displayChanged = true;
    d.refreshTick();
    EXPECT_EQ (toText (d.getPattern (0)), "x...");
    EXPECT_EQ (d.getFullRenderCount(), full + 1);
}

TEST_F (CircleDisplay, ATinyImageRendersNothingOnTheTick)
{
    auto& d = makeDisplay (10, 100);
    EXPECT_EQ (d.getFullRenderCount(), 2) << "the layout itself renders, once per resize";

    setTrack (0, true, 7, 2, 0);
    d.refreshTick();
    EXPECT_EQ (d.getFullRenderCount(), 2);
    EXPECT_TRUE ((bool) euclid().displayChanged) << "the request waits for a wider image";
}

//==============================================================================
class CircleDisplayTexts : public CircleDisplayFixture
{
protected:
    // Ticks once while stopped, so the layout and track 1's pattern are drawn before the transport
    // runs. From then on the tests move the step themselves.
    void SetUp() override
    {
        CircleDisplayFixture::SetUp();
        makeDisplay().setDisplayMode (1);
        setTrack (0, true, 7, 2, 0);
        display->refreshTick();
        euclid().transportRunning = true;
    }

    /** The engine sounds notes on track 1's step: numbers staged and published, then named by the processor's poll. */
    void sound (std::initializer_list<int> notes, bool name = true)
    {
        // The vector provides the contiguous array and length the staging call takes; an empty
        // list passes a count of 0, a step without notes.
        const std::vector<int> list (notes);
        euclid().stageNoteNumbers (0, list.data(), (int) list.size());
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE (euclid().publishStaged());

        // Passing false leaves the numbers published but unnamed, the state between the engine's
        // step and the processor's next poll.
        if (name)
            euclid().publishNoteTexts (names);
    }

    void step (int s)
    {
        // The position, counted from 0, is written before the flag that makes the next tick read
        // it.
        euclid().currentSteps[0] = s;
        euclid().currentStepsChanged = true;
    }

    /** Which of the five-text layout's three lines hold ink, as "101": probed
        in a strip around the middle of cell 0. */
    std::string inkedLines()
    {
        const auto& image = display->getShownImage();
        const auto cell = display->getCells().getRectangle (0);
        // The colour 3 pixels inside the cell's corner is the reference; pixels that differ from
        // it count as ink.
        const auto fill = image.getPixelAt ((int) cell.getX() + 3, (int) cell.getY() + 3);
        // Removing 30 % at top and bottom leaves the middle 40 %, about 88 pixels of a 221-pixel
        // cell, which is then split into three bands of about 29.
        const auto area = cell.reduced (0.0f, 0.3f * cell.getHeight());
        std::string lines;

        for (int third = 0; third < 3; ++third)
        {
            // Each band loses 3 pixels at both ends, so glyph edges from the neighbouring line are
            // not counted.
            const auto top = (int) (area.getY() + area.getHeight() * (float) third / 3.0f) + 3;
            const auto bottom = (int) (area.getY() + area.getHeight() * (float) (third + 1) / 3.0f) - 3;
            const juce::Rectangle<int> strip ((int) cell.getCentreX() - 20, top, 40, bottom - top);
            // More than 10 pixels are required, so a few stray ones do not make a line.
            lines += countInk (image, strip, fill) > 10 ? '1' : '0';
        }

        return lines;
    }

    const juce::StringArray names = noteNames();
};

TEST_F (CircleDisplayTexts, AFiveNoteChordShowsThreeLinesUntilAStepWithoutNotes)
{
    sound ({ 60, 64, 67, 71, 74 });
    step (0);
    display->refreshTick();
    EXPECT_EQ (inkedLines(), "111");

    sound ({});
    // Step index 1 is a rest in "x..x..x.", while 0 and 3 are pulses. The chord's texts must go
    // rather than linger from the previous step.
    step (1);
    display->refreshTick();
    EXPECT_EQ (inkedLines(), "000");

    sound ({ 60 });
    step (3);
    display->refreshTick();
    EXPECT_EQ (inkedLines(), "010") << "one text: one line across the whole cell";
}

TEST_F (CircleDisplayTexts, TextsNamedAfterTheStepTickShowOnTheNextTick)
{
    // The step flag comes first; the texts are made by the processor's next poll.
    sound ({ 60, 64, 67, 71, 74 }, false);
    step (0);
    display->refreshTick();
    EXPECT_EQ (inkedLines(), "000");

    // No step flag is raised here, so the next tick has to notice the new texts by themselves.
    euclid().publishNoteTexts (names);
    display->refreshTick();
    EXPECT_EQ (inkedLines(), "111");
}

//==============================================================================
TEST_F (CircleDisplay, TheStateLoadTimerReappliesTheSelectorsView)
{
    automate ("euclid_dispmode", 2.0f);
    auto& d = makeDisplay();
    EXPECT_EQ (d.getDisplayMode(), 2) << "binding takes the stored view";

    // This changes the view but not the stored parameter, so the two disagree until the timer
    // callback takes the selector's 2 again.
    d.setDisplayMode (0);
    ASSERT_EQ (euclidPanel().getViewMode(), 0);
    ASSERT_EQ (d.getDisplayMode(), 0);

    // The callback is called directly, without waiting for the timer; afterwards that timer must
    // not be running.
    d.timerCallback (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer);
    EXPECT_EQ (d.getDisplayMode(), 2);
    EXPECT_EQ (euclidPanel().getViewMode(), 2);
    EXPECT_FALSE (d.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer));
}

TEST_F (CircleDisplay, TicksOnlyWhileShowingAndEnabled)
{
    // The test puts a real window on the desktop, which needs a display.
    LVQSX2_REQUIRE_DISPLAY();

    auto& d = makeDisplay();
    EXPECT_FALSE (d.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::refreshTimer)) << "the editor is not on screen";

    juce::Component window;
    window.setBounds (0, 0, 600, 600);
    window.addAndMakeVisible (d);
    window.addToDesktop (0);
    window.setVisible (true);
    EXPECT_TRUE (d.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::refreshTimer));
    EXPECT_TRUE (d.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::visibilityTimer));

    // Disabling a parent also disables its children, so the display must stop its refresh timer
    // without being disabled itself.
    window.setEnabled (false);
    EXPECT_FALSE (d.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::refreshTimer));

    // The fixture keeps the display, so it is detached before the local window is destroyed.
    window.removeChildComponent (&d);
}
