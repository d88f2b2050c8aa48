/*
 * Tests which controls of a track unit show, are greyed or are disabled as its switches change.
 * Some cells are shared by several controls, and the chord, relative, step-mode, sync and selector
 * switches decide which one shows; shown() turns the result into text that a table of cases
 * compares. Power works on top of this: off hides some controls and disables others until it comes
 * back on. click() runs button callbacks before it returns, while the probability selector follows
 * its parameter later and needs messages pumped. The last test reads the styles that controls have
 * from their set-up.
 */
#include "TrackUnitFixture.h"

#include "support/MessagePump.h"

#include <string>

namespace
{
using Unit = LvQSX2_EuclidMode_TrackPanel;

/** The controls of the shared cells that show, as one sorted text. */
std::string shown (Unit& unit)
{
    // The names stand in alphabetical order and nothing sorts them later. A new control has to go
    // in at its place, and the expected texts must follow the same order.
    const std::pair<const char*, juce::Component*> controls[] {
        { "chordbtn", &unit.getChordModeButton() },
        { "chordpanel", &unit.getChordModePanel() },
        { "gate", &unit.getKnob (Unit::gateKnob) },
        { "gatesteps", &unit.getStepModePanel (2) },
        { "pitch", &unit.getKnob (Unit::pitchKnob) },
        { "pitchsteps", &unit.getStepModePanel (0) },
        { "probsteps", &unit.getStepModePanel (3) },
        { "pshift", &unit.getPitchShiftKnob() },
        { "relative", &unit.getRelativeModeButton() },
        { "speed", &unit.getKnob (Unit::speedKnob) },
        { "speedlabel", &unit.getSpeedRangeLabel() },
        { "speedrange", &unit.getSpeedRangeBox() },
        { "sprob", &unit.getSlurProbKnob() },
        { "syncpanel", &unit.getSyncSpeedPanel() },
        { "tprob", &unit.getKnob (Unit::probKnob) },
        { "velo", &unit.getKnob (Unit::veloKnob) },
        { "velosteps", &unit.getStepModePanel (1) },
    };

    std::string text;

    // isVisible() reads the control's own flag, so a control counts as shown even if a parent is
    // hidden or the unit is not on screen.
    for (const auto& [name, c] : controls)
        if (c->isVisible())
            text += std::string (text.empty() ? "" : " ") + name;

    return text;
}

/** A click as the user makes it, its callbacks run before it returns. */
void click (juce::Button& button)
{
    // Unlike triggerClick(), which posts the click, a synchronous notification lets the next line
    // check the result. It also works on a hidden button, which the case with track 1's
    // relative-mode switch needs.
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}
} // namespace

class TrackUnitVisibility : public TrackUnitFixture {};

// Each case sets its switches from the defaults through the parameters, then
// runs the rules as their callers do.
TEST_F (TrackUnitVisibility, SharedCellsShowOneControlBySwitches)
{
    // The switches to turn on from the defaults, and the text that shown() must then give.
    struct Case
    {
        // Counted from 0, so 3 is the track whose parameters start with euclid_trk4.
        int track;
        std::vector<int> stepModes;   // rows switched on: 0 pitch .. 3 t-prob
        bool chord, relative, sync;
        // The selector is 0 for T-Prob and 1 for S-Prob. The view is the display mode, where 2 is
        // the column.
        int selector, view;
        const char* expected;
    };

    // In each case the pitch cell shows exactly one of pitch, pshift, chordpanel and pitchsteps.
    // Take track index 3 with chord and relative both on: chord mode wins, so chordpanel stands in
    // for pshift and the relative switch goes too. With sync on, syncpanel takes the place of both
    // speed and speedrange.
    const Case cases[] {
        { 0, {}, false, false, false, 0, 0, "chordbtn gate pitch speed speedlabel speedrange tprob velo" },
        // Track 1 never shows the relative-mode switch, even switched on.
        { 0, {}, false, true, false, 0, 0, "chordbtn gate pitch speed speedlabel speedrange tprob velo" },
        { 3, {}, false, false, false, 0, 0, "chordbtn gate pitch relative speed speedlabel speedrange tprob velo" },
        { 3, {}, false, true, false, 0, 0, "chordbtn gate pshift relative speed speedlabel speedrange tprob velo" },
        { 3, {}, true, true, false, 0, 0, "chordbtn chordpanel gate speed speedlabel speedrange tprob velo" },
        // Pitch step mode hides the chord switch and panel, even with chord mode on.
        { 3, { 0 }, true, false, false, 0, 0, "gate pitchsteps relative speed speedlabel speedrange tprob velo" },
        { 0, { 1, 2 }, false, false, false, 0, 0, "chordbtn gatesteps pitch speed speedlabel speedrange tprob velosteps" },
        { 0, { 3 }, false, false, false, 0, 0, "chordbtn gate pitch probsteps speed speedlabel speedrange velo" },
        // The slur selector shows S-Prob whatever the T-Prob step mode.
        { 0, {}, false, false, false, 1, 0, "chordbtn gate pitch speed speedlabel speedrange sprob velo" },
        { 0, { 3 }, false, false, false, 1, 0, "chordbtn gate pitch speed speedlabel speedrange sprob velo" },
        // Sync keeps the speed-range label in the column view only.
        { 0, {}, false, false, true, 0, 0, "chordbtn gate pitch syncpanel tprob velo" },
        { 0, {}, false, false, true, 0, 1, "chordbtn gate pitch syncpanel tprob velo" },
        { 0, {}, false, false, true, 0, 2, "chordbtn gate pitch speedlabel syncpanel tprob velo" },
    };

    // A case gets a fresh unit, and the wait below lets the delayed probability pass finish before
    // the switches move. Left pending, it could run in the middle of a case.
    for (const auto& c : cases)
    {
        const auto p = trackPrefix (c.track);
        auto& unit = addUnit (c.track);

        // The probability rule runs 100 ms after binding and hides S-Prob.
        ASSERT_TRUE (MessagePump::until ([&] { return ! unit.getSlurProbKnob().isVisible(); }));

        unit.setDisplayMode (c.view);
        unit.resized();
        // The speed-range label depends on the view as well as on sync, so its rule runs again
        // once the mode is set.
        unit.updateSpeedAreaVisibility();

        // Adding the row to pitchKnob needs the knob constants for pitch, velo, gate and T-Prob to
        // stay consecutive and in the order of the step-mode rows.
        for (int row : c.stepModes)
            click (unit.getKnob (Unit::pitchKnob + row).stepModeButton);

        if (c.relative)
            click (unit.getRelativeModeButton());

        if (c.chord)
            click (unit.getChordModeButton());

        if (c.sync)
            click (unit.getSyncButton());

        // The selector's controls change some time after the parameter, so this switch needs a
        // wait. The wait's result is not checked, because on a timeout the comparison after it
        // fails and prints both texts.
        automate (p + "_prbsel", (float) c.selector);
        MessagePump::until ([&] { return shown (unit) == c.expected; });

        EXPECT_EQ (shown (unit), std::string (c.expected)) << "track " << c.track << " view " << c.view;
        // The unit goes before the parameters are put back, so the resets cannot run its rules.
        // The reference to it must not be used after this.
        units.clear();

        // The parameters belong to the processor and outlive the unit, so a switch left on would
        // carry over into the next case.
        for (auto* id : { "_stepmode1", "_stepmode2", "_stepmode3", "_stepmode4", "_chordmode", "_prelmode", "_syncspdonoff", "_prbsel" })
            automate (p + id, 0.0f);
    }
}

TEST_F (TrackUnitVisibility, SwitchingPitchStepModeOffBringsBackTheChordPanel)
{
    // Chord mode goes on before step mode covers it. Switching step mode off must bring back the
    // chord panel and not the pitch knob, so the chord setting has to survive underneath.
    auto& unit = addUnit (2);
    click (unit.getChordModeButton());
    unit.setStepModeToggle (0, true);
    EXPECT_FALSE (unit.getChordModePanel().isVisible());
    EXPECT_FALSE (unit.getChordModeButton().isVisible());

    unit.setStepModeToggle (0, false);
    EXPECT_TRUE (unit.getChordModePanel().isVisible());
    EXPECT_TRUE (unit.getChordModeButton().isVisible());
    EXPECT_FALSE (unit.getStepModePanel (0).isVisible());
}

TEST_F (TrackUnitVisibility, PowerOffHidesGreysAndDisablesAndPowerOnRestores)
{
    auto& unit = addUnit (5);
    auto& power = unit.getOnOffButton();
    ASSERT_FALSE (power.getToggleState()) << "tracks 2 to 8 start off";

    // The rules ran at binding.
    EXPECT_FALSE (unit.getMuteSoloPanel().isVisible());
    // Binding has already left the unit off. Clicking on and off again gets there through the
    // button's own callback, so the checks below cover that path.
    click (power);
    ASSERT_TRUE (power.getToggleState());
    click (power);
    ASSERT_FALSE (power.getToggleState());

    EXPECT_FALSE (unit.getMuteSoloPanel().isVisible());
    EXPECT_FALSE (unit.getSyncButton().isVisible());
    EXPECT_FALSE (unit.getSpeedRangeLabel().isVisible());
    // JUCE stores a component's alpha in 8 bits, so 0.35 becomes 89 / 255, about 0.349. The
    // tolerance is a little over one such step.
    EXPECT_NEAR (unit.getChannelLabel().getAlpha(), 0.35f, 0.005f);
    EXPECT_NEAR (unit.getModRangeLabel().getAlpha(), 0.35f, 0.005f);
    EXPECT_NEAR (unit.getRelativeModeButton().getAlpha(), 0.2f, 0.005f);
    // isEnabled() is also false when a parent is disabled, so this shows that the unit itself
    // stays enabled and its controls are disabled one by one. The power button has to stay usable
    // to switch the unit back on.
    EXPECT_TRUE (power.isEnabled());

    // One list serves both directions: what is disabled with the power off must be enabled again
    // with it on. Mute/solo and sync are not in it, since power-off hides them.
    std::vector<std::pair<const char*, juce::Component*>> disabled {
        { "slur", &unit.getSlurProbKnob() }, { "shift", &unit.getPitchShiftKnob() }, { "R", &unit.getRndButton() },
        { "chord", &unit.getChordModeButton() }, { "mod range", &unit.getPitchModRangeBox() },
        { "speed range", &unit.getSpeedRangeBox() }, { "relative", &unit.getRelativeModeButton() },
        { "channel", &unit.getMidiChannelBox() }, { "chord panel", &unit.getChordModePanel() },
        { "direction", &unit.getDirButton() }, { "synced speed", &unit.getSyncSpeedPanel() },
        { "selector", &unit.getProbSelButton() }, { "bound", &unit.getRndMaxSizeKnob() },
    };

    // The knobs and the step panels are added up to the unit's own counts, so a further one is
    // covered without a change here.
    for (int k = 0; k < Unit::numKnobs; ++k)
        disabled.emplace_back ("knob", &unit.getKnob (k));

    for (int row = 0; row < Unit::numStepModeRows; ++row)
        disabled.emplace_back ("step panel", &unit.getStepModePanel (row));

    for (const auto& [name, c] : disabled)
        EXPECT_FALSE (c->isEnabled()) << name;

    // Power on shows the label and the switch again, even with sync on.
    automate ("euclid_trk6_syncspdonoff", 1.0f);
    click (power);
    EXPECT_TRUE (unit.getMuteSoloPanel().isVisible());
    EXPECT_TRUE (unit.getSyncButton().isVisible());
    EXPECT_TRUE (unit.getSpeedRangeLabel().isVisible());
    // Full alpha is stored exactly as 255 / 255, so no tolerance is needed here.
    EXPECT_FLOAT_EQ (unit.getChannelLabel().getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (unit.getRelativeModeButton().getAlpha(), 1.0f);

    for (const auto& [name, c] : disabled)
        EXPECT_TRUE (c->isEnabled()) << name;
}

// The styling the controls get while they are set up, before any colour update.
TEST_F (TrackUnitVisibility, ControlsWearTheirSetUpStyles)
{
    auto& context = editor->getContext();
    // Built directly and not through addUnit(), so this unit is neither in the editor nor bound to
    // a track, and what is read below comes from its construction.
    Unit unit (&context.euclidData, &context.scaleData);

    EXPECT_EQ (unit.getRndButton().findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffa1d8e6)) << "track 1's colour";
    EXPECT_EQ (unit.getRndButton().findColour (juce::TextButton::buttonColourId), juce::Colour (0xff2e2e2e));
    EXPECT_EQ ((double) unit.getRndButton().getProperties()["reducefactor"], 0.12);
    EXPECT_EQ ((double) unit.getChordModeButton().getProperties()["reducefactor"], 0.0);
    EXPECT_EQ (unit.getOnOffButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xff2a2a2a));
    // The last six digits are the a1d8e6 of track 1's colour.
    EXPECT_EQ (unit.getOnOffButton().getProperties()["bglayercolor"].toString(), "5a1d8e6");
    EXPECT_EQ (unit.getSyncButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xff2a2a2a));

    auto& steps = unit.getKnob (Unit::stepsKnob);
    EXPECT_EQ (steps.mainKnob.findColour (juce::Slider::thumbColourId), juce::Colour (0xffe0e0e0));
    EXPECT_EQ (steps.mainKnob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff505050));
    EXPECT_EQ (steps.mainKnob.findColour (juce::Slider::backgroundColourId), juce::Colour (0xff121212));
    EXPECT_EQ (steps.slots[1].outlineColour, juce::Colour (0xff454545));
    // The pointer form of dynamic_cast gives null for an unrelated class, so the knob must use
    // this look-and-feel or one derived from it.
    EXPECT_NE (dynamic_cast<LvCLAF_SeqCtrlKnob*> (&steps.mainKnob.getLookAndFeel()), nullptr);

    auto& bound = unit.getRndMaxSizeKnob();
    EXPECT_EQ (bound.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (bound.getProperties()["unenableboxcolor"].toString(), "ff121212");
    // 1.3 pi is 234 degrees, which JUCE measures clockwise from the top, so the arc starts at the
    // lower left.
    EXPECT_FLOAT_EQ (bound.getRotaryParameters().startAngleRadians, juce::MathConstants<float>::pi * 1.3f);

    // The pitch-shift knob is taken from a second unit, bound to track 7. Its thumb is a dimmer
    // grey than that of the steps knob: a0a0a0 against e0e0e0.
    auto& shift = addUnit (6).getPitchShiftKnob();
    EXPECT_EQ (shift.mainKnob.findColour (juce::Slider::thumbColourId), juce::Colour (0xffa0a0a0));
    EXPECT_EQ (shift.mainKnob.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffa0a0a0));
}
