/*
 * Checks one modulator unit's panel from both sides: automate changes a parameter and the controls
 * must follow, while a click on a control must show up in plainValue. Part of that reaction
 * happens at once and part later, through timers or an asynchronous update, so the tests either
 * call timerCallback by hand or pump messages until the new state arrives. Geometry is read after
 * setBounds, since the layout and the drawn paths depend on the size. unit (i) counts from 0 while
 * parameter names, labels and drag sources count from 1, so unit (1) answers to lfo2_mode.
 */
#include "panels/euclid/ModPanelFixture.h"

using LfoSahPanelTest = ModPanelFixture;
using Panel = LvQSX2_EuclidMode_LfoSahPanel;

namespace
{
using R = juce::Rectangle<int>;

juce::Rectangle<int> bounds (const juce::Component& c)   { return c.getBounds(); }
}

TEST_F (LfoSahPanelTest, UnitLayoutAtItsBaseSize)
{
    auto& p = unit (0);
    // Fixes the size that the numbers below belong to. The surrounding mod panel gives its units
    // 191 x 201 instead, which would move these rectangles.
    p.setBounds (0, 0, 191, 188);

    // The two displays share an origin and the two selectors share a row, because the mode decides
    // which of each pair is visible. The S&H display reaches down to 77 and so covers the strip
    // from 74 to 77 that holds the marker track in LFO mode. Button rectangles are relative to
    // their own selector: 1 + 38 + 38 + 1 = 78 fills the mode switch. Knobs repeat every 35
    // pixels, switches every 30.
    const struct
    {
        const char* what;
        R actual, expected;
    } cases[] {
        { "power", bounds (p.getPowerButton()), { 9, 9, 16, 16 } },
        { "mode switch", bounds (p.getModeSwitch()), { 34, 8, 78, 18 } },
        { "label", bounds (p.getUnitLabel()), { 135, 9, 25, 16 } },
        { "handle", bounds (p.getDragHandle()), { 166, 9, 16, 16 } },
        { "S&H display", bounds (p.getSahDisplay()), { 9, 35, 173, 42 } },
        { "LFO display", bounds (p.getLfoDisplay()), { 9, 35, 173, 38 } },
        { "marker track", p.getMarkerTrack().toNearestInt(), { 9, 74, 173, 3 } },
        { "marker", p.getMarkerRect().toNearestInt(), { 9, 74, 2, 3 } },
        { "waveform selector", bounds (p.getWaveformSelector()), { 9, 87, 173, 15 } },
        { "interpolation selector", bounds (p.getInterpolationSelector()), { 25, 87, 141, 15 } },
        { "sync box", bounds (p.getSyncBox()), { 13, 111, 42, 15 } },
        { "Bi", bounds (p.getSwitch (0)), { 63, 111, 24, 15 } },
        { "Phi", bounds (p.getSwitch (1)), { 93, 111, 24, 15 } },
        { "Exp", bounds (p.getSwitch (2)), { 123, 111, 24, 15 } },
        { "Sat", bounds (p.getSwitch (3)), { 153, 111, 24, 15 } },
        { "Rate", bounds (p.getKnob (0)), { 9, 134, 33, 48 } },
        { "Phase", bounds (p.getKnob (1)), { 44, 134, 33, 48 } },
        { "Offset", bounds (p.getKnob (2)), { 79, 134, 33, 48 } },
        { "Jitter", bounds (p.getKnob (3)), { 114, 134, 33, 48 } },
        { "Level", bounds (p.getKnob (4)), { 149, 134, 33, 48 } },
        { "LFO button", bounds (p.getModeSwitch().getButton (0)), { 1, 1, 38, 16 } },
        { "S&H button", bounds (p.getModeSwitch().getButton (1)), { 39, 1, 38, 16 } },
        { "Mode1", bounds (p.getInterpolationSelector().getButton (0)), { 1, 1, 69, 13 } },
        { "Mode2", bounds (p.getInterpolationSelector().getButton (1)), { 70, 1, 69, 13 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;

    // The waveform buttons join without gaps, each starting where the one before ends: button 2
    // covers x 44 to 65.
    for (int i = 0; i < LFO_WaveformButton::numWaveforms; ++i)
        EXPECT_EQ (bounds (p.getWaveformSelector().getButton (i)), R (2 + 21 * i, 1, 21, 13)) << i;

    // The outline sits half a pixel inside the 191 x 188 panel, so a one pixel stroke centred on
    // it would cover whole pixels.
    EXPECT_EQ (p.getFrame().getPath().getBounds(), juce::Rectangle<float> (0.5f, 0.5f, 190.0f, 187.0f));
}

// The text is made from the normalised value and, for the rate, from the sync setting as well: 0
// reads in hertz, 1 to 3 as note lengths, with T for 2 and D for 3. Percent texts drop the
// fraction instead of rounding, so 0.999 reads 99. The offset maps 0..1 onto -100..100 and marks
// positive values with a plus: 0.505 * 200 - 100 = 1 reads +1, and the middle reads a bare 0.
TEST_F (LfoSahPanelTest, KnobTexts)
{
    auto& p = unit (0);
    auto& rate = p.getKnob (Panel::rateKnob);

    const struct
    {
        const char* knob;
        float sync;
        double value;
        // Compared exactly, spaces included, so the padding in "20   Hz" is part of the contract.
        const char* text;
    } cases[] {
        { "Rate", 0, 0.0, "0.01 Hz" },   { "Rate", 0, 0.25, "1.18 Hz" }, { "Rate", 0, 0.5, "3.66 Hz" },
        { "Rate", 0, 0.75, "8.92 Hz" },  { "Rate", 0, 1.0, "20   Hz" },  { "Rate", 1, 0.0, "16/1" },
        { "Rate", 1, 0.1, "8/1" },       { "Rate", 1, 0.95, "1/64" },    { "Rate", 1, 1.0, "1/64" },
        { "Rate", 3, 0.0, "16/1D" },     { "Rate", 2, 0.5, "1/2T" },     { "Offset", 0, 0.0, "-100" },
        { "Offset", 0, 0.5, "0" },       { "Offset", 0, 0.505, "+1" },   { "Offset", 0, 1.0, "+100" },
        { "Phase", 0, 0.999, "99" },     { "Level", 0, 1.0, "100" },     { "Jitter", 0, 0.0, "0" },
        // A typed 29 comes back from the float parameter a hair below and still reads 29.
        { "Phase", 0, (double) 0.29f, "29" }, { "Level", 0, (double) 0.57f, "57" }, { "Offset", 0, (double) 0.645f, "+29" },
    };

    // Uses the panel's own knob order, the same one the ranges table further down relies on:
    // Offset is 2 in both.
    const std::map<std::string, int> knobIndex { { "Rate", 0 }, { "Phase", 1 }, { "Offset", 2 }, { "Jitter", 3 }, { "Level", 4 } };

    for (const auto& c : cases)
    {
        // Set again for each row, because the same rate value of 0.5 reads 3.66 Hz at sync 0 and
        // 1/2T at sync 2.
        automate ("lfo1_sync", c.sync);
        auto& knob = p.getKnob (knobIndex.at (c.knob));
        EXPECT_EQ (knob.getTextFromValue (c.value), c.text) << c.knob << " " << c.value << " sync " << c.sync;
    }

    // The knob's range and scale follow the box.
    automate ("lfo1_sync", 2.0f);
    // With a note length chosen the knob has a linear scale that ends at 1. Going back to 0 has to
    // restore the logarithmic flag and the hertz limits together, or text and scale would
    // disagree.
    EXPECT_FALSE ((bool) rate.getProperties()["logscale"]);
    EXPECT_EQ ((double) rate.getProperties()["disphigh"], 1.0);
    automate ("lfo1_sync", 0.0f);
    EXPECT_TRUE ((bool) rate.getProperties()["logscale"]);
    EXPECT_EQ ((double) rate.getProperties()["displow"], 0.01);
    EXPECT_EQ ((double) rate.getProperties()["disphigh"], 20.0);

    // These display ranges are in the units of the texts; the offset, index 2, is the one that
    // reaches below zero.
    const struct
    {
        int knob;
        double low, high;
    } ranges[] { { 1, 0.0, 100.0 }, { 2, -100.0, 100.0 }, { 3, 0.0, 100.0 }, { 4, 0.0, 100.0 } };

    for (const auto& r : ranges)
    {
        EXPECT_EQ ((double) p.getKnob (r.knob).getProperties()["displow"], r.low) << r.knob;
        EXPECT_EQ ((double) p.getKnob (r.knob).getProperties()["disphigh"], r.high) << r.knob;
    }
}

// An empty selection is not the same as choosing free running. The text falls back to hertz, but
// the knob keeps the linear scale up to 1 that it got for sync 1, and the parameter stays at 1.
// Code that reads the box therefore has to cope with id 0, which means that no entry is selected.
TEST_F (LfoSahPanelTest, ASyncBoxWithoutSelectionReadsHertzAndWritesNothing)
{
    auto& p = unit (0);
    automate ("lfo1_sync", 1.0f);
    p.getSyncBox().setSelectedId (0, juce::sendNotificationSync);

    auto& rate = p.getKnob (Panel::rateKnob);
    EXPECT_EQ (rate.getTextFromValue (0.5), "3.66 Hz");
    EXPECT_FALSE ((bool) rate.getProperties()["logscale"]);
    EXPECT_EQ ((double) rate.getProperties()["disphigh"], 1.0);
    EXPECT_EQ (plainValue ("lfo1_sync"), 1.0f);
}

// A click on the mode button writes the parameter and swaps the controls. isVisible reads a
// component's own flag, so the checks need no window on screen. The hidden list is used again
// after switching back, when its entries must all return.
TEST_F (LfoSahPanelTest, SwitchingToSampleAndHoldShowsItsControls)
{
    auto& p = unit (1);
    // Unit 2 starts switched off, and a unit without power hides its phase marker. Without this
    // line the marker would still be missing after the return to LFO mode.
    automate ("lfo2_onoff", 1.0f);

    p.getModeSwitch().getButton (1).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (plainValue ("lfo2_mode"), 1.0f);

    const std::vector<std::pair<const char*, juce::Component*>> hidden {
        { "Phase", &p.getKnob (Panel::phaseKnob) },   { "Offset", &p.getKnob (Panel::offsetKnob) },
        { "Phi", &p.getSwitch (Panel::invertSwitch) }, { "Exp", &p.getSwitch (Panel::squareSwitch) },
        { "Sat", &p.getSwitch (Panel::saturateSwitch) }, { "waveforms", &p.getWaveformSelector() },
        { "LFO display", &p.getLfoDisplay() },        { "marker", &p.getPhaseMarker() },
    };

    const std::vector<std::pair<const char*, juce::Component*>> shown {
        { "interpolation", &p.getInterpolationSelector() }, { "S&H display", &p.getSahDisplay() },
        { "Bi", &p.getSwitch (Panel::bipolarSwitch) },      { "Rate", &p.getKnob (Panel::rateKnob) },
        { "Level", &p.getKnob (Panel::levelKnob) },         { "sync box", &p.getSyncBox() },
        { "handle", &p.getDragHandle() },
    };

    for (const auto& [what, c] : hidden)
        EXPECT_FALSE (c->isVisible()) << what;

    for (const auto& [what, c] : shown)
        EXPECT_TRUE (c->isVisible()) << what;

    // One knob serves both modes and changes its name with them, so it has to be found by index
    // and not by name.
    EXPECT_EQ (p.getKnob (Panel::jitterKnob).getName(), "Smooth");
    EXPECT_EQ (p.getKnob (Panel::jitterKnob).getTooltip(), "Controls the jitter level");

    p.getModeSwitch().getButton (0).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (plainValue ("lfo2_mode"), 0.0f);
    EXPECT_EQ (p.getKnob (Panel::jitterKnob).getName(), "Jitter");

    for (const auto& [what, c] : hidden)
        EXPECT_TRUE (c->isVisible()) << what;

    EXPECT_FALSE (p.getSahDisplay().isVisible());
}

// Power off disables the controls but hides the phase marker. The S&H controls are checked as well
// although LFO mode is showing, because the mode switch stays usable while the unit is off.
TEST_F (LfoSahPanelTest, PowerOffDisablesAllButPowerLabelAndModeSwitch)
{
    auto& p = unit (0);
    ASSERT_TRUE (p.getPowerButton().getToggleState());
    EXPECT_TRUE (p.getPhaseMarker().isVisible());

    automate ("lfo1_onoff", 0.0f);

    for (int i = 0; i < Panel::numKnobs; ++i)
        EXPECT_FALSE (p.getKnob (i).isEnabled()) << i;

    for (int i = 0; i < Panel::numSwitches; ++i)
        EXPECT_FALSE (p.getSwitch (i).isEnabled()) << i;

    // The element type is spelled out because pointers to different component classes give the
    // compiler no common type to deduce.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &p.getWaveformSelector(), &p.getSyncBox(), &p.getDragHandle(),
                                                                       &p.getInterpolationSelector(), &p.getLfoDisplay(), &p.getSahDisplay() })
        EXPECT_FALSE (c->isEnabled()) << c->getName();

    EXPECT_TRUE (p.getPowerButton().isEnabled());
    EXPECT_TRUE (p.getUnitLabel().isEnabled());
    EXPECT_TRUE (p.getModeSwitch().isEnabled());
    EXPECT_FALSE (p.getPhaseMarker().isVisible());

    // Power returns through the button this time, which covers the way from a click to the
    // parameter and on to the enabled controls.
    p.getPowerButton().setToggleState (true, juce::sendNotification);
    EXPECT_EQ (plainValue ("lfo1_onoff"), 1.0f);
    EXPECT_TRUE (p.getKnob (0).isEnabled());
    EXPECT_TRUE (p.getPhaseMarker().isVisible());
}

// An automated mode change arrives in two stages. Visibility follows at once, while the lit button
// stays on the old mode until the row's pending follow has run. In between, the S&H display is
// visible with button 0 still lit.
TEST_F (LfoSahPanelTest, AutomatedModeShowsControlsAtOnceAndButtonsAfterTheDelay)
{
    auto& p = unit (0);
    auto& row = p.getModeSwitch().getRow();

    automate ("lfo1_mode", 1.0f);
    EXPECT_TRUE (p.getSahDisplay().isVisible());
    EXPECT_FALSE (p.getLfoDisplay().isVisible());
    EXPECT_EQ (litButtons (row), std::vector<int> { 0 });
    EXPECT_TRUE (row.isFollowPending());

    // Stops the test if the follow never completes, since the lit button means nothing before
    // that.
    ASSERT_TRUE (MessagePump::until ([&] { return ! row.isFollowPending(); }));
    EXPECT_EQ (litButtons (row), std::vector<int> { 1 });

    automate ("lfo1_sahmode", 1.0f);
    auto& interpolation = p.getInterpolationSelector().getRow();
    ASSERT_TRUE (MessagePump::until ([&] { return ! interpolation.isFollowPending(); }));
    EXPECT_EQ (litButtons (interpolation), std::vector<int> { 1 });
}

// Power is the one default that differs: unit 0 starts on and the other three off, while mode,
// waveform and sync are the same in all four. Names are built from i + 1, so index 2 gives M3,
// mod3 and lfo3_rate, but the S&H display keeps the index 2 itself.
TEST_F (LfoSahPanelTest, ANewInstanceShowsUnitOneOnAndEveryUnitInLfoModeWithSin)
{
    for (int i = 0; i < 4; ++i)
    {
        auto& p = unit (i);
        const auto n = juce::String (i + 1);
        EXPECT_EQ (p.getPowerButton().getToggleState(), i == 0) << i;
        EXPECT_EQ (litButtons (p.getModeSwitch().getRow()), std::vector<int> { 0 }) << i;
        EXPECT_EQ (litButtons (p.getWaveformSelector().getRow()), std::vector<int> { 0 }) << i;
        EXPECT_EQ (p.getWaveformSelector().getButton (0).getButtonText(), "Sin");
        EXPECT_TRUE (p.getLfoDisplay().isVisible()) << i;
        EXPECT_EQ (p.getUnitLabel().getText(), "M" + n);
        EXPECT_EQ (p.getDragHandle().getSourceName(), "mod" + n);
        EXPECT_EQ (p.getKnob (Panel::rateKnob).getParamID(), "lfo" + n + "_rate");
        EXPECT_EQ (p.getSyncBox().getText(), "Free");
    }

    EXPECT_EQ (unit (2).getDragHandle().getSourceName(), "mod3");
    EXPECT_EQ (unit (2).getUnitLabel().getText(), "M3");
    EXPECT_EQ (unit (2).getSahDisplay().getUnitIndex(), 2);
}

// The callback is called by hand because its timer is not running here. The marker's left edge is
// the track's x plus phase times track width: with a track that starts near 9 and is about 173
// wide, a phase of 0.25 lands near 52.25.
TEST_F (LfoSahPanelTest, TheMarkerMovesOnlyWhenThePhaseChanges)
{
    auto& p = unit (1);
    p.setBounds (0, 0, 191, 188);
    const auto track = p.getMarkerTrack();

    // The phase comes from the shared unit data and not from a parameter, so automate would not
    // move the marker.
    unitData().units[1].displayPhase = 0.25f;
    p.timerCallback (Panel::phaseMarkerTimer);

    const auto bar = p.getPhaseMarker().getPath().getBounds();
    EXPECT_FLOAT_EQ (bar.getX(), track.getX() + 0.25f * track.getWidth());
    EXPECT_FLOAT_EQ (bar.getY(), track.getY());
    EXPECT_FLOAT_EQ (bar.getWidth(), 2.0f);
    EXPECT_FLOAT_EQ (bar.getHeight(), track.getHeight());

    // Unchanged: nothing is drawn, so a cleared path stays clear.
    p.getPhaseMarker().setPath (juce::Path());
    p.timerCallback (Panel::phaseMarkerTimer);
    EXPECT_TRUE (p.getPhaseMarker().getPath().isEmpty());

    // A phase above 1 is held at the end of the track: 1.5 puts the marker's left edge near 182
    // instead of about 268.
    unitData().units[1].displayPhase = 1.5f;
    p.timerCallback (Panel::phaseMarkerTimer);
    EXPECT_FLOAT_EQ (p.getPhaseMarker().getPath().getBounds().getX(), track.getRight());

    // The marker timer runs only while the panel can be seen.
    EXPECT_FALSE (p.isTimerRunning (Panel::phaseMarkerTimer));
}

// A settings change does not draw at once; it starts a timer whose callback stops it and rebuilds
// the curve. Automation and clicks on the switches both take this route.
TEST_F (LfoSahPanelTest, SettingsChangesRedrawTheCurveShortlyAfter)
{
    auto& p = unit (0);
    p.setBounds (0, 0, 191, 188);
    // Taken after setBounds, as the curve scales with its display. It is the reference for the
    // halved level below, where one pixel of difference is allowed.
    const auto before = p.getLfoDisplay().getCurve().getPath().getBounds();

    automate ("lfo1_lev", 0.5f);
    EXPECT_TRUE (p.isTimerRunning (Panel::curveRedrawTimer));
    p.timerCallback (Panel::curveRedrawTimer);
    EXPECT_FALSE (p.isTimerRunning (Panel::curveRedrawTimer));
    EXPECT_NEAR (p.getLfoDisplay().getCurve().getPath().getBounds().getHeight(), before.getHeight() * 0.5f, 1.0f);

    p.getSwitch (Panel::invertSwitch).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (plainValue ("lfo1_inv"), 1.0f);
    EXPECT_TRUE (p.isTimerRunning (Panel::curveRedrawTimer));
    // Has to run before the path is captured below. An inversion redraw still pending could change
    // the path by itself and end the wait before the new waveform had arrived.
    p.timerCallback (Panel::curveRedrawTimer);

    // The waveform follows through the asynchronous update, which asks for
    // the redraw; pumping the messages lets the redraw timer run too.
    auto& waves = p.getWaveformSelector();
    const auto sine = p.getLfoDisplay().getCurve().getPath().toString();
    automate ("lfo1_wave", 6.0f);
    EXPECT_TRUE (waves.isUpdatePending());
    // Still the old index, because the selector catches up when its pending update runs.
    EXPECT_EQ (waves.getCurrentIndex(), 0);
    ASSERT_TRUE (MessagePump::until ([&] { return p.getLfoDisplay().getCurve().getPath().toString() != sine; }));
    EXPECT_EQ (litButtons (waves.getRow()), std::vector<int> { 6 });
    EXPECT_EQ (waves.getCurrentIndex(), 6);
    EXPECT_EQ (p.getLfoWaveSettings().waveform, 6);

    // A click needs no wait: button 2 writes its own position, 2, to the parameter straight away.
    waves.getButton (2).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (plainValue ("lfo1_wave"), 2.0f);
    EXPECT_EQ (waves.getButton (2).getComponentID(), "lfo1_wave");
}
