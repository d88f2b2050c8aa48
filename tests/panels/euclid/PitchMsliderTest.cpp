/*
 * Drives a 32-step pitch editor through its public calls and hand-made mouse events, and checks
 * three places a pitch can live: the bar on screen, the step node of the tree and the engine's
 * track data. Presses, drags and the wheel write at once, while set-all and the values of a shift
 * wait on a 30 ms timer, so those checks pump messages until the value arrives. Panels come from
 * makePitch and are destroyed by clearing the fixture's list, which is also how the closing of the
 * editor is tested.
 */
#include "panels/euclid/PitchMsliderFixture.h"

#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "support/MessagePump.h"
#include "support/Settled.h"

using PitchMultiSlider = PitchMsliderFixture;

TEST_F (PitchMultiSlider, ColumnsAreLaidOutStackedAndNamed)
{
    auto& p = makePitch (0);

    EXPECT_EQ (p.getSliderRects()[0], juce::Rectangle<int> (3, 1, 26, 247));
    EXPECT_EQ (p.getMidiInButtonRects()[0], juce::Rectangle<int> (2, 254, 28, 14));
    EXPECT_EQ (p.getChordButtonRects()[0], juce::Rectangle<int> (2, 273, 28, 14));
    // Columns repeat every 28 pixels, so step 32 starts at 3 + 31 * 28 = 871.
    EXPECT_EQ (p.getSliderRects()[31], juce::Rectangle<int> (871, 1, 26, 247));
    EXPECT_EQ (p.getSliderAreaBottom(), 248);
    EXPECT_EQ (p.getDragRow(), 143);
    // The drag limits lie inside the outer bars: 4 is one pixel right of the first bar's edge, and
    // 896 is the last pixel of the bar that spans 871 to 897.
    EXPECT_EQ (p.getDragMinX(), 4);
    EXPECT_EQ (p.getDragMaxX(), 896);

    // Absolute bar, relative bar and chord panel of a step share one rectangle, so visibility
    // alone decides which of them the user sees. The tree IDs must differ between the kinds,
    // because each kind is stored under its own property.
    for (int k = 0; k < 32; ++k)
    {
        EXPECT_EQ (p.getAbsSlider (k).getBounds(), p.getSliderRects()[k]);
        EXPECT_EQ (p.getRelSlider (k).getBounds(), p.getSliderRects()[k]);
        EXPECT_EQ (p.getChordPanel (k).getBounds(), p.getSliderRects()[k]);
        EXPECT_EQ (p.getAbsSlider (k).getProperties()["treeid"].toString(), pcsv (0, k));
        EXPECT_EQ (p.getRelSlider (k).getProperties()["treeid"].toString(), ssv (0, k));
        EXPECT_EQ (p.getChordButton (k).getProperties()["treeid"].toString(), scm (0, k));
        EXPECT_EQ (p.getAbsSlider (k).getProperties().contains ("stepnumb"), k % 4 == 0) << k;
    }

    // Back to front: bars, chord panels, chord buttons, MIDI-in buttons.
    const auto z = [&p] (juce::Component& c) { return p.getIndexOfChildComponent (&c); };
    // A smaller child index means further back. Comparing the last component of one kind with the
    // first of the next catches kinds that were added interleaved, column by column.
    EXPECT_LT (z (p.getAbsSlider (31)), z (p.getRelSlider (0)));
    EXPECT_LT (z (p.getRelSlider (31)), z (p.getChordPanel (0)));
    EXPECT_LT (z (p.getChordPanel (31)), z (p.getChordButton (0)));
    EXPECT_LT (z (p.getChordButton (31)), z (p.getMidiInButton (0)));

    // The relative bars are bipolar and read +7, 0, -12.
    auto& rel = p.getRelSlider (3);
    EXPECT_EQ ((int) rel.getProperties()["pol"], 1);
    EXPECT_EQ (rel.getTextFromValue (7.0), "+7");
    EXPECT_EQ (rel.getTextFromValue (0.0), "0");
    EXPECT_EQ (rel.getTextFromValue (-12.0), "-12");

    // Relative mode shows the relative bars and hides the MIDI-in buttons; a chord step shows its panel.
    p.getChordButton (2).setToggleState (true, juce::sendNotificationSync);
    p.setRelativeMode (true);
    EXPECT_TRUE (p.getRelSlider (0).isVisible());
    EXPECT_FALSE (p.getAbsSlider (0).isVisible());
    EXPECT_FALSE (p.getMidiInButton (0).isVisible());
    EXPECT_TRUE (p.getChordPanel (2).isVisible());
    EXPECT_FALSE (p.getRelSlider (2).isVisible());
    EXPECT_TRUE (p.getChordButton (0).isVisible());
    // Leaving relative mode must not simply show everything again: step 3 is still a chord step,
    // so its MIDI-in button stays hidden while that of step 1 comes back.
    p.setRelativeMode (false);
    EXPECT_TRUE (p.getAbsSlider (0).isVisible());
    EXPECT_TRUE (p.getMidiInButton (0).isVisible());
    EXPECT_FALSE (p.getMidiInButton (2).isVisible());
}

TEST_F (PitchMultiSlider, PressesAndDragsSetAndWriteAtOnce)
{
    auto& p = makePitch (1);
    auto& bar = p.getAbsSlider (4);
    const auto x = sliderX (p, 4);

    // The top pixel gives the full 127, and the checks run before mouseUp, so the press itself has
    // to reach the bar, the tree and the engine's array.
    p.mouseDown (mouseAt (p, { x, 1 }));
    EXPECT_EQ (bar.getValue(), 127.0);
    EXPECT_EQ (storedPitch (1, pcsv (1, 4)), 127.0);
    // The type matters as well as the number: the property has to be a double, not an int or a
    // string that happens to compare equal.
    EXPECT_TRUE (pitchNode (1).getProperty (pcsv (1, 4)).isDouble());
    EXPECT_EQ ((int) processor->euclidData.tracks[1].stepPitch[4], 127);
    p.mouseUp (mouseAt (p, { x, 1 }));

    // Height 124 is half of the 248 pixel area, so the raw value is near 63.5. The tolerance
    // accepts 63 or 64, and the next check demands a whole number.
    p.mouseDown (mouseAt (p, { x, 124 }));
    EXPECT_NEAR (bar.getValue(), 63.5, 1.0);
    EXPECT_EQ (bar.getValue(), std::round (bar.getValue()));
    EXPECT_EQ (storedPitch (1, pcsv (1, 4)), bar.getValue());
    p.mouseUp (mouseAt (p, { x, 124 }));

    const auto alt = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier;
    // Alt makes the height irrelevant: the press at 20 would give a high value but stores 60, the
    // value an absolute step is reset to.
    p.mouseDown (mouseAt (p, { x, 20 }, alt));
    EXPECT_EQ (storedPitch (1, pcsv (1, 4)), 60.0);
    p.mouseUp (mouseAt (p, { x, 20 }));

    // The right button and presses below the bars edit nothing.
    p.mouseDown (mouseAt (p, { x, 5 }, juce::ModifierKeys::rightButtonModifier));
    // Height 250 is under the slider area's bottom of 248, in the gap above the MIDI-in buttons
    // that start at 254. The bar must keep the 60 from the alt press.
    p.mouseDown (mouseAt (p, { x, 250 }));
    EXPECT_EQ (bar.getValue(), 60.0);

    // A drag from step 1 to 8 writes each step at the pointer's height,
    // the hidden bar of a chord step too.
    p.getChordButton (5).setToggleState (true, juce::sendNotificationSync);
    ASSERT_FALSE (p.getAbsSlider (5).isVisible());
    // The pointer climbs 20 pixels per column, from 240 at step 1 to 100 at step 8. Each step must
    // therefore end strictly higher than the one before, which also shows that no column took its
    // neighbour's height.
    p.mouseDown (mouseAt (p, { sliderX (p, 0), 240 }));

    for (int k = 1; k < 8; ++k)
        p.mouseDrag (mouseAt (p, { sliderX (p, k), 240 - 20 * k }));

    p.mouseUp (mouseAt (p, { sliderX (p, 7), 100 }));

    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (storedPitch (1, pcsv (1, k)), p.getAbsSlider (k).getValue()) << k;

        if (k > 0)
            EXPECT_GT (p.getAbsSlider (k).getValue(), p.getAbsSlider (k - 1).getValue()) << k;
    }

    // Relative mode edits and writes the relative bars.
    p.setRelativeMode (true);
    p.mouseDown (mouseAt (p, { sliderX (p, 9), 1 }));
    p.mouseUp (mouseAt (p, { sliderX (p, 9), 1 }));
    // The top of a relative bar is +60, not 127, and the alt press below resets to 0 instead of
    // 60. Both go to the shift property and leave the absolute pitch property alone.
    EXPECT_EQ (storedPitch (1, ssv (1, 9)), 60.0);
    EXPECT_EQ ((int) processor->euclidData.tracks[1].stepShift[9], 60);
    p.mouseDown (mouseAt (p, { sliderX (p, 9), 20 }, alt));
    EXPECT_EQ (storedPitch (1, ssv (1, 9)), 0.0);

    // The wheel moves the bar under the pointer by a step at least and writes it.
    p.mouseWheelMove (mouseAt (p, { sliderX (p, 10), 100 }, {}), { 0.0f, 0.1f, false, false, false });
    EXPECT_EQ (storedPitch (1, ssv (1, 10)), p.getRelSlider (10).getValue());
    // The first check would also pass if the wheel did nothing, with bar and tree both at 0. This
    // one makes sure that the small 0.1 movement was not rounded away.
    EXPECT_NE (p.getRelSlider (10).getValue(), 0.0);
}

TEST_F (PitchMultiSlider, BulkOperations)
{
    // A fixed seed makes the random cases give the same values on every run.
    processor->randomSeedSource = [] { return (juce::int64) 4242; };
    auto& p = makePitch (2);

    // One bulk operation and its check. The check also gets the 32 absolute values read just
    // before the action, so it can tell moved steps from untouched ones.
    struct Case
    {
        const char* name;
        std::function<void (PitchMslider&)> action;
        std::function<void (PitchMslider&, const std::array<double, 32>& before)> check;
    };

    // The cases run in order on one panel and one tree, so chord steps and values left by one case
    // are still there in the next. Each case sets up the steps it depends on.
    const Case cases[] {
        { "randomise with range 0 changes nothing and writes all",
          [] (PitchMslider& m) { m.randomiseSteps (0, 32, 0.0); },
          [this] (PitchMslider& m, const std::array<double, 32>& before)
          {
              for (int k = 0; k < 32; ++k)
              {
                  EXPECT_EQ (m.getAbsSlider (k).getValue(), before[(size_t) k]);
                  EXPECT_EQ (storedPitch (2, pcsv (2, k)), before[(size_t) k]);
                  // The relative values are written too, although the absolute bars are being
                  // edited. They need only be there as numbers.
                  EXPECT_FALSE (std::isnan (storedPitch (2, ssv (2, k))));
              }
          } },
        { "absolute range 0.5 moves the first steps by under 63.5, never below 1",
          [] (PitchMslider& m) { m.randomiseSteps (0, 12, 0.5); },
          [this] (PitchMslider& m, const std::array<double, 32>& before)
          {
              // Half of the 127 range is 63.5, so a step may move by less than 64 either way. The
              // lower limit is 1, so randomising cannot turn a step into 0. Steps 13 to 32 lie
              // beyond the count of 12 and keep their values, yet they are written like the
              // others.
              for (int k = 0; k < 32; ++k)
              {
                  const auto v = m.getAbsSlider (k).getValue();

                  if (k < 12)
                  {
                      EXPECT_LT (std::abs (v - before[(size_t) k]), 64.0) << k;
                      EXPECT_GE (v, 1.0) << k;
                  }
                  else
                  {
                      EXPECT_EQ (v, before[(size_t) k]) << k;
                  }

                  EXPECT_EQ (storedPitch (2, pcsv (2, k)), v);
              }
          } },
        { "shift right with count 8 moves step 8 to step 1 and leaves 9..32",
          [this] (PitchMslider& m)
          {
              // Steps are numbered from 0 here: index 7 is the last one inside the count of 8 and
              // wraps round to index 0, while index 8 lies just outside and must keep its 90.
              m.getAbsSlider (7).setValue (77.0);
              m.getChordButton (7).setToggleState (true, juce::sendNotificationSync);
              storeNotes (2, 7, { 61, 65, 68, 0, 0 });
              m.getAbsSlider (8).setValue (90.0);
              m.shiftSteps (1, 8);
          },
          [this] (PitchMslider& m, const std::array<double, 32>& before)
          {
              EXPECT_EQ (m.getAbsSlider (0).getValue(), 77.0);
              EXPECT_EQ (m.getAbsSlider (1).getValue(), before[0]);
              // The whole chord step travels, not just its pitch: the button state, the visible
              // panel, the stored flag and the five notes all arrive at step 1, and step 8 is an
              // ordinary step again. Flag and notes are checked without waiting.
              EXPECT_TRUE (m.getChordButton (0).getToggleState());
              EXPECT_FALSE (m.getChordButton (7).getToggleState());
              EXPECT_TRUE (m.getChordPanel (0).isVisible());
              EXPECT_EQ ((int) pitchNode (2).getProperty (scm (2, 0)), 1);
              EXPECT_EQ (storedNotes (2, 0), (Notes { 61, 65, 68, 0, 0 }));
              EXPECT_EQ (m.getAbsSlider (8).getValue(), 90.0);

              // The values follow 30 ms later.
              EXPECT_TRUE (MessagePump::until ([&] { return storedPitch (2, pcsv (2, 0)) == 77.0; }));
          } },
        { "shift up keeps a chord note 127 at 127",
          [this] (PitchMslider& m)
          {
              m.getChordButton (0).setToggleState (true, juce::sendNotificationSync);
              // Chord notes are stored one higher than their pitch, with 0 for an empty slot. So
              // 128 is note 127 and stays at the top, 1 becomes 2, 60 becomes 61, and the empty
              // slots stay empty instead of turning into note 0.
              storeNotes (2, 0, { 128, 1, 0, 60, 0 });
              m.shiftSteps (2, 4);
          },
          [this] (PitchMslider&, const std::array<double, 32>&)
          {
              EXPECT_EQ (storedNotes (2, 0), (Notes { 128, 2, 0, 61, 0 }));
          } },
        { "shift down keeps a chord note 0 at 0",
          [this] (PitchMslider& m)
          {
              m.getChordButton (0).setToggleState (true, juce::sendNotificationSync);
              // The same coding at the lower end: 1 is note 0 and cannot fall further, since 0
              // would mean an empty slot, and 2 falls to 1. Step 2, a bar already at 0, must not
              // go below it either.
              storeNotes (2, 0, { 1, 2, 0, 0, 0 });
              m.getAbsSlider (1).setValue (0.0);
              m.shiftSteps (3, 4);
          },
          [this] (PitchMslider& m, const std::array<double, 32>&)
          {
              EXPECT_EQ (storedNotes (2, 0), (Notes { 1, 1, 0, 0, 0 }));
              EXPECT_EQ (m.getAbsSlider (1).getValue(), 0.0);
          } },
        { "set-all writes 30 ms after the last call",
          [] (PitchMslider& m)
          {
              // Two calls in a row leave one value to store, the later 51. The check first makes
              // sure that it has not been written yet and then waits for it.
              m.setAllSteps (50.0);
              m.setAllSteps (51.0);
          },
          [this] (PitchMslider&, const std::array<double, 32>&)
          {
              EXPECT_NE (storedPitch (2, pcsv (2, 31)), 51.0);
              EXPECT_TRUE (MessagePump::until ([&] { return storedPitch (2, pcsv (2, 31)) == 51.0; }));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case starts from what the tree holds. That is sound only because the previous
        // round waited for both write timers; a late write would otherwise change the steps after
        // they had been copied into before.
        p.reloadFromTree();
        std::array<double, 32> before {};

        for (int k = 0; k < 32; ++k)
            before[(size_t) k] = p.getAbsSlider (k).getValue();

        c.action (p);
        c.check (p, before);

        // A write still waiting on the panel's timers lands before the next case.
        ASSERT_TRUE (MessagePump::until ([&] { return ! p.isTimerRunning (PitchMslider::allWriteTimer) && ! p.isTimerRunning (PitchMslider::midiReleaseTimer); }));
    }
}

TEST_F (PitchMultiSlider, InitialiseTakesTheUnitsSetAllValueOfItsMode)
{
    LvQSX2_EuclidMode_PitchUnitPanel unit ("Pitch", true, processor->mainTree, processor->euclidData,
                                          processor->scaleData, 0);
    inEditor (unit, { 0, 0, 901, 287 });
    auto p = std::make_unique<PitchMslider> ("Pitch", &processor->euclidData, processor->scaleData, 0);
    // The panel has to be a child of the unit, since initialising takes the set-all value from the
    // unit above it. The panel without such a parent, further down, keeps its values.
    unit.addAndMakeVisible (*p);
    p->setBounds (unit.getLocalBounds());
    p->setStepTree (pitchNode (0));

    unit.setRelativeMode (true);
    unit.setRelativeSetAllValue (-7.0);
    p->setRelativeMode (true);
    // Mode 1 initialises where mode 0 randomises. Count 4 and range 0.5 have no say here: all 32
    // steps take the unit's -7.
    p->randomiseSteps (1, 4, 0.5);

    for (int k = 0; k < 32; ++k)
    {
        EXPECT_EQ (p->getRelSlider (k).getValue(), -7.0) << k;
        EXPECT_EQ (storedPitch (0, ssv (0, k)), -7.0) << k;
    }

    // Without a unit above it nothing changes, but all steps are still written.
    auto& alone = makePitch (0);
    alone.setRelativeMode (true);
    // With the property removed and the bar set silently to 5, the only way for 5 to reach the
    // tree is the write made by the initialise call itself.
    pitchNode (0).removeProperty (ssv (0, 3), nullptr);
    alone.getRelSlider (3).setValue (5.0, juce::dontSendNotification);
    alone.randomiseSteps (1, 4, 0.5);
    EXPECT_EQ (storedPitch (0, ssv (0, 3)), 5.0);
}

// Closing the step editor (or opening another track's) used to write all 64
// pitches: the node was rewritten, the preset marked modified and a missing
// step, shown as 0, stored as 0.
TEST_F (PitchMultiSlider, ClosingWritesNothingButAPendingSetAll)
{
    auto node = pitchNode (2);
    // The removed step is the probe: it shows as 0, so a panel that wrote its bars back on closing
    // would recreate the property with 0.
    node.removeProperty (pcsv (2, 2), nullptr);
    ASSERT_TRUE (Settled::presetMark (*processor)) << "the mark of the removal lands before the name is reset";
    processor->presetNameValue = "name";

    {
        // The counter covers the making of the panel as well as its closing. Neither may touch the
        // tree.
        TreeChangeCounter counter (processor->mainTree);
        auto& p = makePitch (2);
        EXPECT_EQ (p.getAbsSlider (2).getValue(), 0.0);
        sliders.clear();
        EXPECT_EQ (counter.changes, 0);
    }

    // The slider and its timers are gone: what it posted is served, and the
    // mark of a write it made lands.
    EXPECT_FALSE (node.hasProperty (pcsv (2, 2)));
    MessagePump::drain();
    ASSERT_TRUE (Settled::presetMark (*processor));
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("name"));

    // A set-all still waiting is stored by the closing.
    makePitch (2).setAllSteps (72.0);
    // No messages are pumped after the set-all, so its timer cannot have fired. The destructor
    // must store the waiting value itself, up to the last step.
    sliders.clear();
    EXPECT_EQ (storedPitch (2, pcsv (2, 2)), 72.0);
    EXPECT_EQ (storedPitch (2, pcsv (2, 31)), 72.0);
}

TEST_F (PitchMultiSlider, NotesAreNamedThroughTheScaleAndColoursFollowTheTrack)
{
    auto& p = makePitch (0);
    auto& bar = p.getAbsSlider (0);
    EXPECT_EQ (bar.getTextFromValue (60.0), "C3");
    EXPECT_EQ (bar.getTextFromValue (0.0), "-C2");
    // The fraction is cut off, not rounded: 61.7 is named as 61, C#, where rounding would give D.
    EXPECT_EQ (bar.getTextFromValue (61.7), "C#3");

    // A type-1 scale moving C# to D# changes the text, not the value.
    processor->scaleData.setParam ("scale_type", 1.0f);
    processor->scaleData.setParam ("scale_type1_cmap8", 3.0f);
    processor->scaleData.setParam ("scale_onoff", 1.0f);
    // Set silently, the bar keeps 61 while its text is looked up through the scale. The mapping
    // belongs to the display, and the stored pitch must not follow it.
    bar.setValue (61.0, juce::dontSendNotification);
    EXPECT_EQ (bar.getTextFromValue (bar.getValue()), "D#3");
    EXPECT_EQ (bar.getValue(), 61.0);

    p.setTrackColour (juce::Colour (0xff00a1e9));

    for (auto* s : { &p.getAbsSlider (9), &p.getRelSlider (20) })
    {
        EXPECT_EQ (s->findColour (juce::Slider::backgroundColourId), juce::Colour (0x0d00a1e9));
        // The thumb is the track colour moved a third of the way to white: 00 becomes 55, a1
        // becomes c0 and e9 becomes f0. The text colour below moves about 9 percent, so 00 becomes
        // 17.
        EXPECT_EQ (s->findColour (juce::Slider::thumbColourId), juce::Colour (0xff55c0f0));
        EXPECT_EQ (s->findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff17a9eb));
    }

    // The casts give both buttons one pointer type, which the braced list needs. The off colours
    // are plain greys without any tint of the track colour.
    for (juce::TextButton* b : { (juce::TextButton*) &p.getChordButton (4), (juce::TextButton*) &p.getMidiInButton (30) })
    {
        EXPECT_EQ (b->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff17a9eb));
        EXPECT_EQ (b->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff00a1e9));
        EXPECT_EQ (b->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff121212));
        EXPECT_EQ (b->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff484848));
    }

    EXPECT_EQ (p.getChordPanel (4).getChordColour(), juce::Colour (0xff00a1e9));
}

// The host decides the octave numbering; the processor holds the one shared
// name table, made with the host as it was when the first holder appeared.
using PitchMultiSliderHost = EditorFixture;

TEST_F (PitchMultiSliderHost, NoteNamesFollowTheHost)
{
    using Host = juce::PluginHostType;
    const std::pair<Host::HostType, const char*> cases[] { { Host::UnknownHost, "C3" }, { Host::Reaper, "C4" },
                                                            { Host::FruityLoops, "C5" } };

    for (const auto& [host, note60] : cases)
    {
        // The order matters: the host has to be set before the processor exists, because the name
        // table is built then. The reset at the end of the round lets go of the table, so the next
        // host gets a new one.
        HostTypeQuery::overrideForTesting (host);
        makeProcessor();

        {
            // The inner block destroys both panels before the processor whose data they refer to.
            PitchMslider p ("Pitch", &processor->euclidData, processor->scaleData, 0);
            EXPECT_EQ (p.getAbsSlider (0).getTextFromValue (60.0), juce::String (note60));

            // The pitch page's set-all slider names its value from the same table.
            LvQSX2_EuclidMode_PitchUnitPanel unit ("Pitch", true, {}, processor->euclidData, processor->scaleData, 0);
            EXPECT_EQ (unit.getSetAllSlider().getTextFromValue (60.0), juce::String (note60));
        }

        processor.reset();
    }
}
