/*
 * Checks a track unit, the panel with one track's controls, against the parameters, state tree and
 * colours it works with. Binding entries pair a parameter id with one function that reads the
 * control and one that moves it, so a single loop can test both directions for sliders, buttons,
 * combo boxes and selectors alike. The later tests cover what that loop cannot: knob texts, the
 * randomise bound kept as a tree property, linked step-mode switches, colours, and the node a unit
 * adds when it is bound. Track indexes start at 0 while ids start at 1, so track 4 is euclid_trk5.
 */
#include "TrackUnitFixture.h"

#include "support/MessagePump.h"
#include "support/Settled.h"

#include <functional>

namespace
{
using Unit = LvQSX2_EuclidMode_TrackPanel;

/** One control of a unit and the parameter it is bound to. */
struct Binding
{
    juce::String id;
    // Both functions hold references to the control, so a Binding must not outlive the unit it was
    // made from.
    std::function<double()> read;
    std::function<void (double)> move;
};

Binding slider (const juce::String& id, juce::Slider& s)
{
    // The synchronous notification runs the slider's listeners before move returns, so the
    // parameter can be read straight after it.
    return { id, [&s] { return s.getValue(); }, [&s] (double v) { s.setValue (v, juce::sendNotificationSync); } };
}

Binding button (const juce::String& id, juce::Button& b)
{
    // A button stands for 0 or 1, and move takes anything above 0.5 as on.
    return { id, [&b] { return b.getToggleState() ? 1.0 : 0.0; },
             [&b] (double v) { b.setToggleState (v > 0.5, juce::sendNotificationSync); } };
}

Binding combo (const juce::String& id, juce::ComboBox& box)
{
    // The parameter's value is the item's index, counted from 0, and not its JUCE item id.
    return { id, [&box] { return (double) box.getSelectedItemIndex(); },
             [&box] (double v) { box.setSelectedItemIndex ((int) v, juce::sendNotificationSync); } };
}

Binding selector (const juce::String& id, LvSelectorRow& row)
{
    // Reads the value slider rather than the lit buttons, which may follow later than the value.
    return { id, [&row] { return row.getValueSlider().getValue(); },
             [&row] (double v) { row.select ((int) v, juce::sendNotification); } };
}

// Adds the main knob and, per modulation slot, a source and a depth: 1 + 2 · numSlots entries.
// Slot numbers in ids start at 1, so slot 0 of a _steps knob gives _steps_modsrc1 and
// _steps_moddep1.
void addKnob (std::vector<Binding>& list, const juce::String& id, LvModulatableKnob& knob)
{
    list.push_back (slider (id, knob.mainKnob));

    for (int i = 0; i < LvModulatableKnob::numSlots; ++i)
    {
        const auto n = juce::String (i + 1);
        list.push_back (slider (id + "_modsrc" + n, knob.slots[(size_t) i].sourceSlider));
        list.push_back (slider (id + "_moddep" + n, knob.slots[(size_t) i].depthSlider));
    }
}

// Pairs the controls of one unit with their ids. Channel, mute and solo do not share the
// euclid_trk prefix: for track 4 they are trk5_ch, euclid_mute5 and euclid_solo5. The track passed
// must be the one the unit is bound to, or the ids name another track's parameters.
std::vector<Binding> bindingsOf (Unit& unit, int track)
{
    const auto n = juce::String (track + 1);
    const auto p = "euclid_trk" + n;
    // The order must match the unit's knob indexes, since entry k is paired with getKnob (k). If
    // numKnobs grows, a suffix has to be added here, or the loop reads past the end.
    const char* knobSuffixes[] { "_steps", "_pulse", "_rot", "_spd", "_ptch", "_velo", "_gate", "_prob" };

    std::vector<Binding> list {
        button (p + "_onoff", unit.getOnOffButton()),
        selector (p + "_dir", unit.getDirButton().getRow()),
        combo (p + "_pmodrng", unit.getPitchModRangeBox()),
        button (p + "_prelmode", unit.getRelativeModeButton()),
        combo (p + "_spdrng", unit.getSpeedRangeBox()),
        button (p + "_syncspdonoff", unit.getSyncButton()),
        selector (p + "_syncspdclktype", unit.getSyncSpeedPanel().getClockTypeButton().getRow()),
        slider (p + "_syncspdval", unit.getSyncSpeedPanel().getSpeedKnob()),
        button (p + "_chordmode", unit.getChordModeButton()),
        selector (p + "_prbsel", unit.getProbSelButton().getRow()),
        combo ("trk" + n + "_ch", unit.getMidiChannelBox()),
        button ("euclid_mute" + n, unit.getMuteSoloPanel().getMuteButton()),
        button ("euclid_solo" + n, unit.getMuteSoloPanel().getSoloButton()),
    };

    for (int k = 0; k < Unit::numKnobs; ++k)
        addKnob (list, p + knobSuffixes[k], unit.getKnob (k));

    // Rows count on from the pitch knob in the order of the suffixes: row 0 is pitch with
    // _stepmode1, row 2 is gate with _stepmode3.
    for (int row = 0; row < Unit::numStepModeRows; ++row)
        list.push_back (button (p + "_stepmode" + juce::String (row + 1), unit.getKnob (Unit::pitchKnob + row).stepModeButton));

    addKnob (list, p + "_slrprob", unit.getSlurProbKnob());

    if (track > 0)
        addKnob (list, p + "_pshft", unit.getPitchShiftKnob());

    return list;
}
} // namespace

class TrackUnit : public TrackUnitFixture {};

// Every control follows its parameter (host automation) and sets it when moved.
TEST_F (TrackUnit, BindsEveryControlOfTheTrackBothWays)
{
    // One track without the pitch-shift knob and one with it.
    for (const int track : { 0, 4 })
    {
        auto& unit = addUnit (track);

        for (const auto& b : bindingsOf (unit, track))
        {
            auto& p = parameter (b.id);
            const auto& range = p.getNormalisableRange();
            // Snapping gives values the parameter can really hold, so the comparison does not fail
            // on rounding. On a 0..1 range with step 1, 0.75 and 0.25 become 1 and 0.
            const auto high = (double) range.snapToLegalValue (range.convertFrom0to1 (0.75f));
            const auto low = (double) range.snapToLegalValue (range.convertFrom0to1 (0.25f));

            // Going to low first makes high a real change even if the parameter already stood
            // there. Ending on high does the same for the control's move to low.
            automate (b.id, (float) low);
            automate (b.id, (float) high);
            EXPECT_NEAR (b.read(), high, 1.0e-4) << b.id << " follows the host";

            b.move (low);
            EXPECT_NEAR (plainValue (b.id), low, 1.0e-4) << b.id << " is set by its control";
        }

        EXPECT_EQ (unit.getRndButton().getParamID(), "euclid_rnd" + juce::String (track + 1));
        EXPECT_EQ (unit.getComponentID(), "euclidtrk" + juce::String (track + 1));
    }
}

TEST_F (TrackUnit, TrackOneHasNoRelativeModeOrPitchShiftButStillBindsTheMode)
{
    auto& first = addUnit (0);
    auto& fifth = addUnit (4, { 620, 60, 600, 700 });

    // The unit still has the button and the knob as objects, so they can be asked for, but they
    // are not its children and the index is -1.
    EXPECT_LT (first.getIndexOfChildComponent (&first.getRelativeModeButton()), 0);
    EXPECT_LT (first.getIndexOfChildComponent (&first.getPitchShiftKnob()), 0);
    EXPECT_GE (fifth.getIndexOfChildComponent (&fifth.getRelativeModeButton()), 0);
    EXPECT_GE (fifth.getIndexOfChildComponent (&fifth.getPitchShiftKnob()), 0);

    automate ("euclid_trk1_prelmode", 1.0f);
    EXPECT_TRUE (first.getRelativeModeButton().getToggleState());
}

TEST_F (TrackUnit, PitchKnobMovesBySemitonesOnTheWheel)
{
    auto& unit = addUnit (2);
    auto& dial = unit.getKnob (Unit::pitchKnob).mainKnob;
    ASSERT_TRUE (dial.isMidiStepWheelEnabled());

    automate ("euclid_trk3_ptch", 60.0f);
    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    dial.mouseWheelMove (leftMouse (dial), wheel);

    // The wait only shows that the pitch moved; the comparison with its rounded value then shows
    // that it landed on a whole semitone.
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trk3_ptch") != 60.0f; }));
    const auto moved = plainValue ("euclid_trk3_ptch");
    EXPECT_EQ (moved, std::round (moved));
}

TEST_F (TrackUnit, KnobTexts)
{
    auto& unit = addUnit (1);
    auto text = [&unit] (int knob, double v) { return unit.getKnob (knob).mainKnob.getTextFromValue (v); };

    struct Case
    {
        int knob;
        double value;
        const char* expected;
    };

    // Steps and pulse hold 0..31 and show one more, while rotate shows its value as it is.
    // Velocity and gate show 0 as "--", but probability shows it as "0%".
    const Case cases[] {
        { Unit::stepsKnob, 0.0, "1" },   { Unit::stepsKnob, 31.0, "32" },  { Unit::stepsKnob, 7.0, "8" },
        { Unit::pulseKnob, 0.0, "1" },   { Unit::pulseKnob, 31.0, "32" },
        { Unit::rotateKnob, 0.0, "0" },  { Unit::rotateKnob, 31.0, "31" },
        { Unit::veloKnob, 0.0, "--" },   { Unit::veloKnob, 1.0, "127" },
        { Unit::veloKnob, 0.178, "23" },   // 22.6 plays as 23
        { Unit::gateKnob, 0.0, "--" },   { Unit::gateKnob, 0.5, "50%" },
        { Unit::probKnob, 1.0, "100%" }, { Unit::probKnob, 0.0, "0%" },
        { Unit::pitchKnob, 60.0, "C3" }, { Unit::pitchKnob, 0.0, "-C2" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (text (c.knob, c.value), juce::String (c.expected)) << c.knob << " at " << c.value;

    auto& shift = unit.getPitchShiftKnob().mainKnob;
    EXPECT_EQ (shift.getTextFromValue (1.0), "+1st");
    EXPECT_EQ (shift.getTextFromValue (0.0), "0st");
    EXPECT_EQ (shift.getTextFromValue (-60.0), "-60st");
    EXPECT_EQ (unit.getSlurProbKnob().mainKnob.getTextFromValue (0.25), "25%");
    // Cut, not rounded: the text agrees with the whole part the unit stores for the bound.
    EXPECT_EQ (unit.getRndMaxSizeKnob().getTextFromValue (31.7), "31");
    // The value is a position in a list of clock divisions and not a speed: 9 reads 1/64 and 7
    // reads 1/16.
    EXPECT_EQ (unit.getSyncSpeedPanel().getSpeedKnob().getTextFromValue (9.0), "1/64");
    EXPECT_EQ (unit.getSyncSpeedPanel().getSpeedKnob().getTextFromValue (7.0), "1/16");
}

// The Speed knob shows the engine's factor for the selected range.
TEST_F (TrackUnit, SpeedTextFollowsTheRangeAndTheEnginesTable)
{
    auto& unit = addUnit (0);
    auto& dial = unit.getKnob (Unit::speedKnob).mainKnob;

    struct Case
    {
        int range;
        double speed;
        const char* expected;
    };

    // 64 gives x1 in all three ranges, and the two ends are reciprocals, such as 0.25 and 4 for
    // range 1. There, 67 lies 3/64 of the way from x1 to x4: 1 + 3 · 3 / 64 = 1.1406, shown as
    // 1.14.
    const Case cases[] {
        { 0, 64.0, "x1" },    { 1, 64.0, "x1" },   { 2, 64.0, "x1" },
        { 0, 0.0, "x0.5" },   { 1, 0.0, "x0.25" }, { 2, 0.0, "x0.125" },
        { 0, 128.0, "x2" },   { 1, 128.0, "x4" },  { 2, 128.0, "x8" },
        { 1, 67.0, "x1.14" },
    };

    for (const auto& c : cases)
    {
        // The text depends on the range parameter, so that is set before the text is asked for.
        automate ("euclid_trk1_spdrng", (float) c.range);
        EXPECT_EQ (dial.getTextFromValue (c.speed), juce::String (c.expected)) << c.range << " " << c.speed;
        // Without its "x" the text must be the table's factor itself: the tolerance leaves no room
        // for a factor rounded only for display.
        EXPECT_NEAR (dial.getTextFromValue (c.speed).substring (1).getDoubleValue(),
                     EuclidSpeedTable::get().getFactor (c.range, (int) c.speed), 1.0e-9);
    }
}

TEST_F (TrackUnit, PitchTextNamesTheNoteTheScaleMakes)
{
    auto& unit = addUnit (0);
    auto& dial = unit.getKnob (Unit::pitchKnob).mainKnob;

    EXPECT_EQ (dial.getTextFromValue (61.0), "C#3");

    automate ("scale_onoff", 1.0f);
    automate ("scale_type", 1.0f);
    automate ("scale_type1_cmap8", 3.0f);     // C# plays D#
    EXPECT_EQ (dial.getTextFromValue (61.0), "D#3");

    // A custom map that sends the top note past 127 names note 127.
    automate ("scale_type1_cmap5", 11.0f);
    // 127 is 10 · 12 + 7, a G. Mapped to 11, a B, it would become 131, so it is held at 127 and
    // reads as G again.
    EXPECT_EQ (dial.getTextFromValue (127.0), "G8");

    automate ("scale_onoff", 0.0f);
    EXPECT_EQ (dial.getTextFromValue (61.0), "C#3");
}

//==============================================================================
TEST_F (TrackUnit, RandomiseBoundKnobStartsFromTheStoredBound)
{
    auto tree = editor->getContext().getMainTree();

    struct Case
    {
        juce::var stored;   // void: no property
        double shown;
    };

    // A missing property falls back to 16, and a bound kept as text is read as its number.
    const Case cases[] { { 20, 20.0 }, { {}, 16.0 }, { "24", 24.0 } };

    for (const auto& c : cases)
    {
        // Setting a void value would still leave a property behind, so the missing case needs a
        // removal.
        if (c.stored.isVoid())
            tree.removeProperty ("tk3rndmx", nullptr);
        else
            tree.setProperty ("tk3rndmx", c.stored, nullptr);

        // Each case gets a new unit, because the value a knob starts with is what is tested.
        auto& unit = addUnit (2);
        EXPECT_EQ (unit.getRndMaxSizeKnob().getValue(), c.shown) << c.stored.toString();
    }
}

TEST_F (TrackUnit, MovingTheBoundKnobStoresItsWholePart)
{
    auto& unit = addUnit (2);
    unit.getRndMaxSizeKnob().setValue (31.7, juce::sendNotificationSync);

    const auto stored = editor->getContext().getMainTree().getProperty ("tk3rndmx");
    // The type is checked as well as the value, since a stored double of 31.7 would also convert
    // to 31 below.
    EXPECT_TRUE (stored.isInt());
    EXPECT_EQ ((int) stored, 31);
    EXPECT_EQ (processor->getRandomiseBound (2), 31);
}

// The knob cannot show 2 (its range is 4..32); opening the editor must not
// store what it shows instead, nor mark the preset modified.
TEST_F (TrackUnit, OpeningAndClosingLeavesAStoredBoundTheKnobCannotShow)
{
    auto tree = editor->getContext().getMainTree();
    tree.setProperty ("tk2rndmx", 2, nullptr);
    // Writing the property marks the preset modified a little later. That mark has to be seen
    // before the preset is named, or it could arrive afterwards and be taken for one the unit
    // caused.
    ASSERT_TRUE (MessagePump::until ([&] { return processor->presetNameValue.toString().endsWith ("*"); }));
    processor->setPresetName ("Song");

    auto& unit = addUnit (1);
    // The stored 2 is below the knob's range, so the knob shows its minimum while the tree keeps
    // the 2.
    EXPECT_EQ (unit.getRndMaxSizeKnob().getValue(), 4.0);

    // A write would come within the unit's delayed updates (the last, its
    // knobs' connection to the editor), its mark 300 ms later.
    MessagePump::drain();
    ASSERT_TRUE (Settled::delayedCallsRun (FxModKnob::connectDelayMs));
    // Units and editor are closed before the checks, so a write made on the way out would show up
    // as well, as a changed bound or a returning "*".
    units.clear();
    closeEditor();
    MessagePump::drain();
    ASSERT_TRUE (Settled::presetMark (*processor));

    EXPECT_EQ ((int) processor->mainTree.getProperty ("tk2rndmx"), 2);
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("Song"));
}

//==============================================================================
TEST_F (TrackUnit, PitchShiftStepModeButtonDrivesThePitchStepMode)
{
    auto& unit = addUnit (3);
    automate ("euclid_trk4_onoff", 1.0f);   // a switched-off track disables its step-mode switches
    auto& pitchButton = unit.getKnob (Unit::pitchKnob).stepModeButton;
    auto& shiftButton = unit.getPitchShiftKnob().stepModeButton;

    // triggerClick posts the click, so its effect has to be waited for. The parameter _stepmode1
    // stands behind both switches, which is why they change together.
    shiftButton.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return shiftButton.getToggleState(); }));
    EXPECT_TRUE (pitchButton.getToggleState());
    EXPECT_EQ (plainValue ("euclid_trk4_stepmode1"), 1.0f);

    shiftButton.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return ! shiftButton.getToggleState(); }));
    EXPECT_FALSE (pitchButton.getToggleState());
    EXPECT_EQ (plainValue ("euclid_trk4_stepmode1"), 0.0f);
}

TEST_F (TrackUnit, SetStepModeToggleSetsTheSwitchesAndTheirParameters)
{
    auto& unit = addUnit (3);
    automate ("euclid_trk4_onoff", 1.0f);   // a switched-off track disables its step-mode switches

    // Rows count from 0, so row 0 sets _stepmode1. It is the one row with two switches, pitch and
    // pitch shift.
    unit.setStepModeToggle (0, true);
    EXPECT_TRUE (unit.getKnob (Unit::pitchKnob).stepModeButton.getToggleState());
    EXPECT_TRUE (unit.getPitchShiftKnob().stepModeButton.getToggleState());
    EXPECT_EQ (plainValue ("euclid_trk4_stepmode1"), 1.0f);

    // Other rows leave the pitch-shift switch alone.
    unit.setStepModeToggle (2, true);
    EXPECT_EQ (plainValue ("euclid_trk4_stepmode3"), 1.0f);
    EXPECT_TRUE (unit.getKnob (Unit::gateKnob).stepModeButton.getToggleState());
    // Row 0 turned this switch on above, and turning on row 2 must not have cleared it.
    EXPECT_TRUE (unit.getPitchShiftKnob().stepModeButton.getToggleState());

    // The step-mode panel's small button switches its knob's step mode off.
    unit.getStepModePanel (2).getStepModeOffButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trk4_stepmode3") == 0.0f; }));
    EXPECT_FALSE (unit.getKnob (Unit::gateKnob).stepModeButton.getToggleState());
}

TEST_F (TrackUnit, SetPitchNoteMovesAnEnabledPitchKnobOnly)
{
    auto& unit = addUnit (0);

    unit.setPitchNote (72);
    EXPECT_EQ (plainValue ("euclid_trk1_ptch"), 72.0f);

    // The knob has just been shown to move, so 72 staying put can only come from its being
    // disabled.
    unit.getKnob (Unit::pitchKnob).setEnabled (false);
    unit.setPitchNote (50);
    EXPECT_EQ (plainValue ("euclid_trk1_ptch"), 72.0f);
}

//==============================================================================
TEST_F (TrackUnit, LayerColourIsTheTrackColourAtAlphaFive)
{
    auto& unit = addUnit (0);
    // The property is the ARGB colour as hex text without leading zeros, so alpha 05 and the
    // colour a1d8e6 make seven digits.
    EXPECT_EQ (unit.getChannelLabel().getProperties()["bglayercolor"].toString(), "5a1d8e6");
    EXPECT_EQ (unit.getKnob (Unit::stepsKnob).mainKnob.getProperties()["bglayercolor"].toString(), "5a1d8e6");
    EXPECT_EQ (unit.getSyncButton().getProperties()["bglayercolor"].toString(), "5a1d8e6");
}

TEST_F (TrackUnit, UserColourRecoloursTheControlsAndTheChordMenus)
{
    auto& unit = addUnit (4);
    const juce::Colour user (0xff336699);
    // The colour is written straight into the processor's array, so the unit has to be told to
    // take it up with updateTrackColours.
    processor->trackColours[4] = user.getARGB();
    unit.updateTrackColours (0);

    EXPECT_EQ (unit.getCurrentTrackColour(), user);
    EXPECT_EQ (unit.getOnOffButton().findColour (juce::TextButton::textColourOnId), user);
    // Alphas are out of 255: 46 is about 18 %, while 204 and 102 below are 80 % and 40 %.
    EXPECT_EQ (unit.getOnOffButton().findColour (juce::TextButton::textColourOffId), user.withAlpha ((juce::uint8) 46));
    EXPECT_EQ (unit.getRndButton().findColour (juce::TextButton::textColourOffId), user.withAlpha ((juce::uint8) 204));
    EXPECT_EQ (unit.getSyncButton().findColour (juce::TextButton::buttonOnColourId), user.darker (0.1f));
    EXPECT_EQ (unit.getChordModeButton().findColour (juce::TextButton::textColourOnId), user.brighter (0.1f));
    EXPECT_EQ (unit.getRelativeModeButton().findColour (juce::TextButton::buttonOnColourId), user);
    EXPECT_EQ (unit.getMuteSoloPanel().getSoloButton().findColour (juce::TextButton::buttonOnColourId), user);
    EXPECT_EQ (unit.getKnob (Unit::gateKnob).stepModeButton.findColour (juce::TextButton::textColourOnId), user);
    EXPECT_EQ (unit.getStepModePanel (0).getStepModeOffButton().findColour (juce::TextButton::textColourOnId), user);
    EXPECT_EQ (unit.getSpeedRangeLabel().getProperties()["bglayercolor"].toString(), "5336699");
    EXPECT_EQ (unit.getKnob (Unit::rotateKnob).mainKnob.getProperties()["bglayercolor"].toString(), "5336699");
    EXPECT_EQ (unit.getFramePath (1).getFill().colour, user.withAlpha ((juce::uint8) 102));

    for (int k = 0; k < LvQSX2_EuclidMode_ChordModePanel::numSlots; ++k)
        EXPECT_EQ (unit.getChordModePanel().getNoteMenu (k).getKeyColour(), user) << k;
}

// The processor builds the step-mode node; a tree without one gets it on binding.
TEST_F (TrackUnit, BindingAddsAMissingStepModeNode)
{
    auto& context = editor->getContext();
    // A bare tree replaces the processor's, and the units are built by hand instead of with
    // addUnit, so that binding meets a tree that has no step-mode node.
    juce::ValueTree tree ("maintree");
    LvQSX2_EuclidMode_TrackPanel unit (&context.euclidData, &context.scaleData);
    inEditor (unit, { 10, 60, 600, 700 });
    unit.attachToTrack (context.parameters, tree, 0);

    const auto stepMode = tree.getChildWithName ("smt");
    ASSERT_TRUE (stepMode.isValid());
    // Binding track 0 alone builds the nodes of all eight tracks, not just its own.
    ASSERT_EQ (stepMode.getNumChildren(), 8);
    EXPECT_EQ (stepMode.getChild (7).getType().toString(), "tk8st");

    // Child 2 is the third track's node, so the defaults are checked on a track this unit is not
    // bound to.
    const auto page = stepMode.getChild (2).getChild (3);
    EXPECT_EQ (page.getType().toString(), "pte");
    EXPECT_EQ ((int) page.getProperty ("sr"), 8);
    EXPECT_EQ ((double) page.getProperty ("rr"), 1.0);
    EXPECT_TRUE (page.hasProperty ("sv32"));

    // A second binding finds it and adds nothing.
    LvQSX2_EuclidMode_TrackPanel other (&context.euclidData, &context.scaleData);
    inEditor (other, { 10, 60, 600, 700 });
    other.attachToTrack (context.parameters, tree, 1);
    // This unit is bound to another track, yet the root keeps its single child, because one node
    // serves the eight tracks.
    EXPECT_EQ (tree.getNumChildren(), 1);
}

TEST_F (TrackUnit, DelayedVisibilityUpdateSkipsADeletedUnit)
{
    addUnit (0);
    // Deletes the unit while its delayed update is still waiting. A callback that used the unit
    // without checking would touch freed memory, so the test then waits for that call to fall due.
    units.clear();

    // The unit's delayed update, 100 ms after it was added, has run.
    EXPECT_TRUE (Settled::delayedCallsRun (100));
}
