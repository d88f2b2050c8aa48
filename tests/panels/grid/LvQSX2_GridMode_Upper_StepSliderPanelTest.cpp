/*
 * Exercises the step slider panels of the grid editor through a fixture that holds a processor and
 * an editor. Tests set bars, send mouse events to a row, or press buttons, then compare three
 * places that must agree: the bars, the value cells below them, and the value tree, with the
 * processor's grid records checked beside it. Track, snapshot, block, page and step are all
 * counted from zero in the fixture's helpers. Much of the traffic between these places is
 * asynchronous, so a check either follows a synchronous call or waits in MessagePump::until for
 * the state to arrive.
 */
#include "panels/grid/StepSliderFixture.h"

#include "lookandfeel/HeadlessDisplay.h"
#include "support/PeerMouse.h"
#include "support/Settled.h"

#include <cmath>
#include <thread>

using StepSliders = StepSliderFixture;

// Pins the pixel layout, so a change of any margin shows up here. The columns are 204 apart: 196
// of unit and a gap of 8.
TEST_F (StepSliders, LayoutAtTheEditorSize)
{
    auto& p = panel (0);
    const int xs[] { 47, 251, 455, 659 };

    // Eight units share four places. Units 4 to 7 lie exactly over units 0 to 3, which works
    // because the panel shows one bank of four at a time.
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ (p.getUnit (c).getBounds(), juce::Rectangle<int> (xs[c], 2, 196, 203));
        EXPECT_EQ (p.getUnit (c + 4).getBounds(), p.getUnit (c).getBounds());
    }

    EXPECT_EQ (p.getPageColumn().getBounds(), juce::Rectangle<int> (2, 109, 41, 80));

    auto& u = p.getUnit (0);
    EXPECT_EQ (u.getPageSwitcher().getBounds(), juce::Rectangle<int> (2, 2, 192, 83));
    EXPECT_EQ (u.getPageSwitcher().getTabBarDepth(), 0);
    EXPECT_EQ (u.getPageButtons().getBounds(), juce::Rectangle<int> (2, 89, 192, 13));

    // Six rows of 13 starting at 107 end at 185, which leaves 2 pixels before the control buttons
    // at 187.
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ (u.getValueRow (j).getBounds(), juce::Rectangle<int> (1, 107 + 13 * j, 194, 13)) << j;

    EXPECT_EQ (u.getControlButtons().getBounds(), juce::Rectangle<int> (1, 187, 194, 15));

    auto& row = u.getPageRow (0);
    const int barXs[] { 1, 49, 97, 145 };

    // Bars are 46 wide with a gap of 2, so the fourth ends at 145 + 46 = 191, inside the 192 of
    // the page switcher.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (row.getBar (i).getBounds(), juce::Rectangle<int> (barXs[i], 1, 46, 81)) << i;

    // A block starts with four steps in use, so the fifth bar exists but is hidden.
    EXPECT_FALSE (row.getBar (4).isVisible());
    EXPECT_EQ (p.getComponentID(), "gridssunit1");
}

TEST_F (StepSliders, BarsAndCellsShowThePagesValues)
{
    struct Case { int page; double value; const char* text; };

    // Text is cut, not rounded: 64.9 reads "64". Pitch and page 4 carry an explicit plus sign, and
    // roll shows its lowest playing value, 1, as "-".
    for (const auto& c : { Case { 0, 64.9, "64" }, Case { 1, 50.0, "50 %" }, Case { 2, 12.0, "+12 st" },
                           Case { 2, -5.0, "-5 st" }, Case { 3, 0.0, "0 %" }, Case { 4, 3.0, "+3" },
                           Case { 4, -100.0, "-100" }, Case { 5, 1.0, "-" }, Case { 5, 4.0, "4" } })
    {
        auto& bar = bars (0, 0, c.page).getBar (0);
        bar.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (bar.getTextFromValue (bar.getValue()), c.text) << c.page << " " << c.value;
    }

    // The cells follow their bars through the shared value.
    bars (0, 0, 1).getBar (2).setValue (77.0, juce::sendNotificationSync);
    // The shared value reaches its listeners asynchronously, so the cell is right only after
    // messages have been served.
    ASSERT_TRUE (MessagePump::until ([&] { return unit (0, 0).getValueRow (1).getCell (2).getText().getDoubleValue() == 77.0; }));
    // The same step on page 0 keeps its default of 100, which shows that a bar feeds only the cell
    // row of its own page.
    EXPECT_EQ (unit (0, 0).getValueRow (0).getCell (2).getText().getDoubleValue(), 100.0);

    const char* ranges[] { "( 0 ~ 127 )", "( 0 ~ 100 )", "( -24 ~ +24 )", "( 0 ~ 100 )", "( -100 ~ +100 )", "( 0 ~ 8 )" };

    for (int p = 0; p < 6; ++p)
        EXPECT_EQ (unit (0, 0).getValueRow (p).getCell (0).getRangeText(), ranges[p]);

    auto& gateCell = unit (0, 0).getValueRow (1).getCell (3);
    EXPECT_EQ (gateCell.getTitleText(), "Enter the Step Gate value");
    EXPECT_EQ (gateCell.findColour (juce::Label::backgroundColourId), juce::Colour (0xff222222));

    gateCell.mouseDown (mouseAt (gateCell, { 1, 1 }));
    auto* entry = openEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getWidth(), 157);
    EXPECT_EQ (entry->getHeight(), 86);
    EXPECT_EQ (entry->getEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff272727));
    EXPECT_EQ (entry->getEditor().findColour (juce::TextEditor::outlineColourId), juce::Colour (0xff303030));
    // Applying an empty entry closes the box without giving the step a value, so the test can
    // dismiss it and leave the gate alone.
    entry->getEditor().setText ({}, false);
    entry->applyEnteredValue();
    ASSERT_TRUE (MessagePump::until ([] { return openBoxes() == 0; }));
}

TEST_F (StepSliders, ADragSetsTheBarsItPassesAndEditsReachTheTree)
{
    auto& row = bars (0, 0, 0);
    row.setStepCount (8);
    // Points are in the row's coordinates, as the row itself handles the mouse. The top pixel of a
    // bar stands for its maximum, 127 on this page.
    const auto top = [&] (int bar) { return juce::Point<int> (row.getBar (bar).getBounds().getCentreX(), row.getBar (bar).getY()); };

    // One fast move from bar 2 to bar 6: the bars in between keep their values.
    row.mouseDown (mouseAt (row, top (1)));
    // The drag handler acts on the bar under the pointer at each event and does not interpolate.
    // Bars 1 and 5 get 127, while 2 to 4 stay at 100.
    row.mouseDrag (mouseAt (row, top (5)));
    row.mouseUp (mouseAt (row, top (5)));

    const double expected[] { 100, 127, 100, 100, 100, 127, 100, 100 };

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (row.getBar (i).getValue(), expected[i]) << i;

    // The bar changes during the mouse call, but its write to the tree comes later and has to be
    // waited for. The processor's record must hold the same number by then.
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 0, 0, "v", 5) == 127.0; }));
    EXPECT_EQ ((float) processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[5], 127.0f);

    // A slower one sets every bar it passed; beyond either end it keeps acting on the end bar.
    const auto bottom = [&] (int bar) { return top (bar).translated (0, row.getBar (bar).getHeight() - 1); };
    row.mouseDown (mouseAt (row, bottom (2)));

    for (int bar = 3; bar <= 7; ++bar)
        row.mouseDrag (mouseAt (row, bottom (bar)));

    // Both coordinates are clamped: right of the row picks bar 7 and above it gives 127, replacing
    // the low value the loop had just set there. The next drag picks bar 0 and gives exactly 0.
    row.mouseDrag (mouseAt (row, { row.getWidth() + 40, -30 }));
    row.mouseDrag (mouseAt (row, { -40, row.getHeight() + 30 }));
    row.mouseUp (mouseAt (row, { -40, row.getHeight() + 30 }));

    EXPECT_EQ (row.getBar (7).getValue(), 127.0);
    EXPECT_EQ (row.getBar (0).getValue(), 0.0);

    for (int bar = 2; bar <= 6; ++bar)
        EXPECT_LE (row.getBar (bar).getValue(), 2.0) << bar;

    // Leaving writes the whole row 10 ms later.
    row.mouseExit (mouseAt (row, { -40, 0 }));
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 0, 0, "v", 0) == 0.0 && stored (0, 0, 0, "v", 7) == 127.0; }));
}

TEST_F (StepSliders, RightClickSwitchesTheStepThroughTheGridAndDoubleClickGivesTheDefault)
{
    // Only the shown page's row is laid out and inside the grid view.
    setParameter ("trk1_stepparam", 2.0f);
    auto& row = bars (0, 1, 2);
    auto& cell = steps (0, 1).getCell (0);
    cell.setToggleState (true, juce::dontSendNotification);
    // The cell was switched without a notification, yet the bar's "isactive" property must still
    // catch up. Waiting here makes sure the right click starts from a step that is on.
    ASSERT_TRUE (MessagePump::until ([&] { return (int) row.getBar (0).getProperties()["isactive"] == 1; }));

    const auto saved = juce::ModifierKeys::currentModifiers;
    // JUCE keeps the current modifiers in a static, so the old ones are put back straight after
    // the press. Otherwise later clicks would count as right clicks too.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::rightButtonModifier;
    row.mouseDown (mouseAt (row, row.getBar (0).getBounds().getCentre()));
    juce::ModifierKeys::currentModifiers = saved;

    // The right click switches the cell within the mouse call. The bar's property follows from the
    // cell afterwards, so only that check waits.
    EXPECT_FALSE (cell.getToggleState());
    ASSERT_TRUE (MessagePump::until ([&] { return (int) row.getBar (0).getProperties()["isactive"] == 0; }));
    EXPECT_EQ (storedStep (0, 0, 1, 0), 0);
    EXPECT_EQ (row.getBar (0).getValue(), 0.0);

    // Without a grid main panel above, a right click does nothing.
    Mslider alone;
    alone.setSize (192, 83);
    alone.getBar (0).setRange (0.0, 127.0, 0.0);
    alone.getBar (0).setValue (10.0);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::rightButtonModifier;
    alone.mouseDown (mouseAt (alone, alone.getBar (0).getBounds().getCentre()));
    juce::ModifierKeys::currentModifiers = saved;
    // A left press at the centre would have set about 63. The bar staying at 10 shows that a right
    // press never sets a value, even when there is no step to switch.
    EXPECT_EQ (alone.getBar (0).getValue(), 10.0);

    // Double-click: Ptch back to 0 st, Roll to its "-".
    row.getBar (1).setValue (17.0);
    row.mouseDoubleClick (mouseAt (row, row.getBar (1).getBounds().getCentre()));
    EXPECT_EQ (row.getBar (1).getTextFromValue (row.getBar (1).getValue()), "0 st");

    setParameter ("trk1_stepparam", 5.0f);
    auto& roll = bars (0, 1, 5);
    roll.getBar (1).setValue (5.0);
    roll.mouseDoubleClick (mouseAt (roll, roll.getBar (1).getBounds().getCentre()));
    EXPECT_EQ (roll.getBar (1).getTextFromValue (roll.getBar (1).getValue()), "-");
}

TEST_F (StepSliders, RandomiseDrawsByTheRangeFormula)
{
    // A fixed seed makes the draws the same on each run, so the exact limits below cannot fail by
    // chance.
    processor->randomSeedSource = [] { return (juce::int64) 1234; };
    auto& velo = bars (0, 0, 0);
    auto& pitch = bars (0, 0, 2);
    velo.setStepCount (8);
    pitch.setStepCount (8);

    // The start values lie outside both ranges, so the first draw replaces the minimum and the
    // maximum alike.
    double veloMin = 200, veloMax = -200, pitchMin = 200, pitchMax = -200, nearMin = 200, nearMax = -200;

    for (int run = 0; run < 200; ++run)
    {
        velo.randomiseOrClear (false, 1.0, 0.0);
        pitch.randomiseOrClear (false, 1.0, 0.0);

        for (int i = 0; i < 8; ++i)
        {
            const auto v = velo.getBar (i).getValue();
            const auto p = pitch.getBar (i).getValue();
            EXPECT_EQ (v, std::trunc (v));
            veloMin = juce::jmin (veloMin, v);
            veloMax = juce::jmax (veloMax, v);
            pitchMin = juce::jmin (pitchMin, p);
            pitchMax = juce::jmax (pitchMax, p);
        }

        // With a small factor the draw spreads around the bar's present value, so each run starts
        // again from 20. Without this the values would wander and the limits below would mean
        // nothing.
        for (int i = 0; i < 8; ++i)
            pitch.getBar (i).setValue (20.0, juce::dontSendNotification);

        // The factor is 0.5 to the power 1.2, about 0.435, with the exponent passed through float
        // first. It narrows the draw compared with the 1.0 used above.
        pitch.randomiseOrClear (false, std::pow (0.5, (double) 1.2f), 0.0);

        for (int i = 0; i < 8; ++i)
        {
            nearMin = juce::jmin (nearMin, pitch.getBar (i).getValue());
            nearMax = juce::jmax (nearMax, pitch.getBar (i).getValue());
        }
    }

    EXPECT_GE (veloMin, 0.0);
    // A draw over the full range stops one short of the ends: 126 of 127 here, and 23 of 24 for
    // pitch.
    EXPECT_LE (veloMax, 126.0);
    EXPECT_GE (pitchMin, -23.0);
    EXPECT_LE (pitchMax, 23.0);
    EXPECT_GE (nearMin, 10.0);
    EXPECT_LE (nearMax, 24.0);
    // These two checks guard against a draw that hardly moves: over 1600 draws from 20 the low
    // side must get below 14, and the high side must reach 24, where the page's range cuts it off.
    EXPECT_LT (nearMin, 14.0);
    EXPECT_EQ (nearMax, 24.0);

    // Through the dice a seeded draw repeats.
    auto& u = unit (0, 0);
    u.randomiseOrClearPage (false);
    juce::Array<double> first;

    for (int i = 0; i < 8; ++i)
        first.add (velo.getBar (i).getValue());

    u.randomiseOrClearPage (false);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (velo.getBar (i).getValue(), first[i]);
}

TEST_F (StepSliders, NudgeShiftAndClearKeepToTheStepsInUseButWriteAllEight)
{
    auto& u = unit (1, 1);
    u.setStepCount (3);
    auto& velo = bars (1, 1, 0);
    const double values[] { 127, 5, 9, 40, 41, 42, 43, 44 };

    for (int i = 0; i < 8; ++i)
        velo.getBar (i).setValue (values[i], juce::dontSendNotification);

    // Operation 2 nudges up by one. With three steps in use, 127 is held at the maximum, 5 becomes
    // 6 and 9 becomes 10, while 40 to 44 are left as they are.
    u.stepOperation (2);
    const double raised[] { 127, 6, 10, 40, 41, 42, 43, 44 };

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (velo.getBar (i).getValue(), raised[i]) << i;
        // Steps 3 to 7 were set without a notification, so their values can be in the tree only if
        // the nudge writes the whole row and not just the steps it changed.
        EXPECT_EQ (stored (1, 0, 1, "v", i), raised[i]) << i;
    }

    auto& roll = bars (1, 1, 5);
    roll.getBar (0).setValue (8.0);
    // Roll ends at 8, so a nudge there must neither pass the end nor wrap round to the start.
    roll.shiftOrNudge (2);
    EXPECT_EQ (roll.getBar (0).getValue(), 8.0);

    velo.randomiseOrClear (false, 1.0, 0.0);

    for (int i = 3; i < 8; ++i)
        EXPECT_EQ (velo.getBar (i).getValue(), raised[i]) << i;

    // The dice's right click without an upper panel clears to 0.
    LvQSX2_GridMode_Upper_StepSliderPanel alone;
    // This panel is never attached to a tree, so the clear has to work on the bars alone.
    alone.setTrack (1);
    alone.setBounds (0, 0, 864, 207);
    alone.getUnit (0).getPageRow (0).getBar (0).setValue (50.0);
    alone.getUnit (0).randomiseOrClearPage (true);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (alone.getUnit (0).getPageRow (0).getBar (i).getValue(), 0.0);
}

TEST_F (StepSliders, ShiftMovesEveryPageAndTheCellsIncrementOnlyTheShownPage)
{
    auto& u = unit (0, 1);
    setParameter ("trk1_stepparam", 2.0f);
    setCells (steps (0, 1), "10000000");

    // The value 10 * p + i tells page and step apart and fits the ranges of pages 0 to 4, with
    // pitch at 20 to 23. Roll only goes up to 8, so it uses 1 to 4 instead.
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 4; ++i)
            bars (0, 1, p).getBar (i).setValue (p == 5 ? 1 + i : 10 * p + i, juce::dontSendNotification);

    // Button 0 turns the steps one place earlier and the first wraps to the end of the steps in
    // use. Velocity 0, 1, 2, 3 becomes 1, 2, 3, 0.
    u.getControlButtons().getButton (0).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 0, 1, "v", 3) == 0.0; }));

    for (int p = 0; p < 6; ++p)
        EXPECT_EQ (bars (0, 1, p).getBar (3).getValue(), p == 5 ? 1.0 : 10.0 * p) << p;

    // The cell turns within the four steps in use, so step 0 lands on step 3 and not on step 7.
    EXPECT_EQ (cellStates (steps (0, 1)), "00010000");

    u.getControlButtons().getButton (2).triggerClick();
    // After the shift pitch starts with 21 and gate with 11. The increment raises only the shown
    // page, so pitch goes to 22 and gate stays at 11.
    ASSERT_TRUE (MessagePump::until ([&] { return bars (0, 1, 2).getBar (0).getValue() == 22.0; }));
    EXPECT_EQ (bars (0, 1, 1).getBar (0).getValue(), 11.0);
}

TEST_F (StepSliders, TheBlockStripsArrowsTurnEveryPageWithTheCells)
{
    setCells (steps (0, 1), "10000000");

    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 4; ++i)
            bars (0, 1, p).getBar (i).setValue (p == 5 ? 1 + i : 10 * p + i, juce::dontSendNotification);

    auto& arrows = blockPanel (0, 1).getCtrlPanel().getShiftArrows();
    arrows.getArrow (1).triggerClick();
    // Moving later turns velocity 0, 1, 2, 3 into 3, 0, 1, 2. The old first value of each page is
    // therefore looked for on bar 1.
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 0, 1, "v", 0) == 3.0; }));

    for (int p = 0; p < 6; ++p)
        EXPECT_EQ (bars (0, 1, p).getBar (1).getValue(), p == 5 ? 1.0 : 10.0 * p) << "\">\" moves later, page " << p;

    EXPECT_EQ (cellStates (steps (0, 1)), "01000000");

    arrows.getArrow (0).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return bars (0, 1, 2).getBar (0).getValue() == 20.0; }));
    EXPECT_EQ (cellStates (steps (0, 1)), "10000000") << "\"<\" undoes it";
}

TEST_F (StepSliders, APageChosenInOneBlockShowsInEveryBlockAndSelector)
{
    auto& p = panel (2);
    auto& row = p.getUnit (2).getPageButtons().getRow();
    row.getButton (1).setToggleState (true, juce::sendNotificationSync);

    // The synchronous click has already set the parameter and turned the page in all eight units.
    // The buttons of the other selectors follow later, so they are polled below.
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trk3_stepparam")->load(), 1.0f);

    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (p.getUnit (b).getPageSwitcher().getCurrentTabIndex(), 1) << b;

    ASSERT_TRUE (MessagePump::until ([&]
    {
        for (int b = 0; b < 8; ++b)
            if (! p.getUnit (b).getPageButtons().getRow().getButton (1).getToggleState())
                return false;

        return p.getPageColumn().getRow().getButton (1).getToggleState();
    }));

    p.showBlockBank (1);
    EXPECT_FALSE (p.getUnit (0).isVisible());
    EXPECT_TRUE (p.getUnit (4).isVisible());
    // Units of the hidden bank are disabled as well as hidden.
    EXPECT_FALSE (p.getUnit (3).isEnabled());
    // A bank number past the second still leaves units 4 to 7 in view instead of showing nothing.
    p.showBlockBank (7);
    EXPECT_TRUE (p.getUnit (4).isVisible());
}

TEST_F (StepSliders, CommandsReloadAllPagesOrTheShownPage)
{
    auto& p = panel (2);
    setParameter ("trk3_stepparam", 0.0f);
    // Command 0 reloads whichever page is shown, so the panel must have arrived at page 0 before
    // the stored values are changed.
    ASSERT_TRUE (MessagePump::until ([&] { return p.getPageColumn().getPage() == 0; }));

    store (2, 0, 4, "v", 0, 12.0);
    store (2, 0, 4, "g", 0, 13.0);
    p.handleCommandMessage (0);
    ASSERT_TRUE (MessagePump::until ([&] { return p.getUnit (4).getPageRow (0).getBar (0).getValue() == 12.0; }));
    // Gate was stored as 13 but its bar still holds the default 50, as command 0 reads the shown
    // page only. Command 2000 then fetches the rest.
    EXPECT_EQ (p.getUnit (4).getPageRow (1).getBar (0).getValue(), 50.0);

    p.handleCommandMessage (2000);
    ASSERT_TRUE (MessagePump::until ([&] { return p.getUnit (4).getPageRow (1).getBar (0).getValue() == 13.0; }));

    // A damaged state's NaN loads as the page default.
    store (2, 0, 4, "pc", 1, std::nan (""));
    p.handleCommandMessage (2000);
    ASSERT_TRUE (MessagePump::until ([&] { return p.getUnit (4).getPageRow (1).getBar (0).getValue() == 13.0; }));
    MessagePump::drain();
    EXPECT_EQ (p.getUnit (4).getPageRow (2).getBar (1).getValue(), 0.0);
}

TEST_F (StepSliders, TypedValuesAreTruncatedClampedAndWritten)
{
    struct Case { int page; const char* text; double bar; double written; };

    // The bar and the tree may differ: a typed roll of 0 is stored as 0 but shown as 1, which
    // reads "-". Fractions are cut towards zero, so -12.9 gives -12 and not -13, and 200 is held
    // at 127. An infinite pitch ends as 0.
    for (const auto& c : { Case { 2, "12.9", 12, 12 }, Case { 2, "-12.9", -12, -12 }, Case { 0, "200", 127, 127 },
                           Case { 2, "inf", 0, 0 }, Case { 5, "0", 1, 0 } })
    {
        auto& cell = unit (0, 2).getValueRow (c.page).getCell (1);
        enter (cell, c.text);
        const auto& code = cell.getPageCode();
        ASSERT_TRUE (MessagePump::until ([&] { return bars (0, 2, c.page).getBar (1).getValue() == c.bar; })) << c.text;
        EXPECT_EQ (stored (0, 0, 2, code, 1), c.written) << c.text;
    }

    // Text that holds no number leaves the step as it was.
    for (const auto& [page, text] : { std::pair { 0, "nan" }, std::pair { 3, "abc" } })
    {
        auto& cell = unit (0, 2).getValueRow (page).getCell (1);
        const auto bar = bars (0, 2, page).getBar (1).getValue();
        const auto written = stored (0, 0, 2, cell.getPageCode(), 1);
        enter (cell, text);
        // Serving all messages first gives a late write the chance to arrive, so an unchanged
        // value really means that nothing was written.
        MessagePump::drain();
        EXPECT_EQ (bars (0, 2, page).getBar (1).getValue(), bar) << text;
        EXPECT_EQ (stored (0, 0, 2, cell.getPageCode(), 1), written) << text;
    }

    EXPECT_EQ (bars (0, 2, 5).getBar (1).getTextFromValue (1.0), "-");

    // Return on an empty entry writes nothing.
    const auto before = stored (0, 0, 2, "g", 0);
    enter (unit (0, 2).getValueRow (1).getCell (0), {});
    EXPECT_EQ (stored (0, 0, 2, "g", 0), before);
}

TEST_F (StepSliders, ClosingTheEditorWithAnEntryOpenRemovesTheBox)
{
    auto& cell = unit (0, 0).getValueRow (0).getCell (0);
    const auto before = processor->mainTree.createCopy();
    cell.mouseDown (mouseAt (cell, { 1, 1 }));
    auto* entry = openEntry();
    ASSERT_NE (entry, nullptr);
    // Closing the editor deletes the box, which would leave the raw pointer dangling. The safe
    // pointer turns null instead and can be tested.
    juce::Component::SafePointer<LabelValInputWndw> safe (entry);
    entry->getEditor().setText ("42", false);

    closeEditor();
    EXPECT_EQ (safe.getComponent(), nullptr);
    EXPECT_EQ (openBoxes(), 0);
    // The 42 left in the entry must be dropped, not applied, when the editor goes away. The
    // comparison covers the whole tree, children included.
    EXPECT_TRUE (processor->mainTree.isEquivalentTo (before));
}

namespace
{
    // Counts property changes anywhere below the given tree. JUCE registers a listener on the
    // ValueTree object and not on the shared data, so the struct keeps its own copy for as long as
    // it listens.
    struct ChangeCounter : juce::ValueTree::Listener
    {
        explicit ChangeCounter (juce::ValueTree t) : tree (t)   { tree.addListener (this); }
        ~ChangeCounter() override                                { tree.removeListener (this); }
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override   { ++changes; }

        juce::ValueTree tree;
        int changes = 0;
    };

    // Saves from a second thread, as a host may, while this one is blocked in join, so the save
    // must finish without help from the message thread. A missing level or attribute gives -1,
    // which no roll can have.
    double savedRoll (Lvqsx2AudioProcessor& processor, const char* snapshot, const char* id)
    {
        juce::MemoryBlock block;
        std::thread ([&] { processor.getStateInformation (block); }).join();
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        const auto* main = xml != nullptr ? xml->getChildByName ("maintree") : nullptr;
        const auto* track = main != nullptr ? main->getChildByName ("tk2te") : nullptr;
        const auto* node = track != nullptr ? track->getChildByName (snapshot) : nullptr;
        return node != nullptr ? node->getDoubleAttribute (id, -1.0) : -1.0;
    }
}

TEST_F (StepSliders, ClosingWritesNothingButAPendingDrag)
{
    // Track 2 plays snapshot C with roll 4 on step 1 of block 1; A's rolls are stored as 0.
    setParameter ("trk2_snap", 2.0f);
    ASSERT_EQ ((int) processor->gridData.tracks[1].snap, 2);
    store (1, 2, 0, "r", 0, 4.0);
    ASSERT_EQ (stored (1, 0, 0, "r", 0), 0.0);

    // The track's rows reload 50 quiet ms after a snapshot change, and the
    // mark of the changes lands 300 ms after them: both before the name is reset.
    auto& snapshots = mainPanel().getGridPanel().getTrackPanel (1).getCtrlPanel().getSnapshotPanel();
    // The waits run in this order and stop at the first that times out. The mark comes last
    // because a reload still under way could set it off again.
    const auto settled = [&]
    {
        return MessagePump::until ([&] { return ! snapshots.isReloadPending(); }) && MessagePump::drain()
            && Settled::presetMark (*processor);
    };

    ASSERT_TRUE (settled());
    // The name serves as a marker: an edit changes its text, so finding "name" again later proves
    // that none was reported.
    processor->presetNameValue = "name";

    // The panel and its timers are gone: what it posted is served, and the
    // mark of a write it made lands.
    const auto noEditedMark = [this]
    {
        MessagePump::drain();
        return Settled::presetMark (*processor) && processor->presetNameValue.toString() == "name";
    };

    // The track, the grid records and the tree are given in this order, so the panel knows its
    // track before it loads. The caller owns the result; the main panel only holds it as a child.
    const auto build = [this] (int passedSnapshot)
    {
        auto built = std::make_unique<LvQSX2_GridMode_Upper_StepSliderPanel>();
        mainPanel().addAndMakeVisible (*built);
        built->setTrack (1);
        built->setGridRecords (&processor->gridData);
        built->attachToTree (processor->valueTreeState, processor->mainTree, passedSnapshot);
        built->setBounds (0, 0, 864, 207);
        return built;
    };

    {
        // The counter is declared before the panel so that it also sees writes made while the
        // panel is being destroyed.
        ChangeCounter counter (processor->mainTree);
        auto built = build (0);
        // The panel was passed snapshot 0 but the track plays 2. Reading 4 instead of the 0 stored
        // in A shows that the track's current snapshot wins.
        EXPECT_EQ (built->getUnit (0).getPageRow (5).getBar (0).getValue(), 4.0);
        // Asks for a reload and destroys the panel at once. A request to read must not turn into a
        // write on the way out.
        built->getUnit (0).handleCommandMessage (2000);
        built.reset();
        EXPECT_EQ (counter.changes, 0);
    }

    EXPECT_EQ (stored (1, 2, 0, "r", 0), 4.0);
    EXPECT_EQ ((int) processor->gridData.tracks[1].snapshots[2].blocks[0].roll[0], 4);
    EXPECT_TRUE (noEditedMark());

    // A on A: still nothing.
    setParameter ("trk2_snap", 0.0f);
    ASSERT_TRUE (settled());
    processor->presetNameValue = "name";
    {
        ChangeCounter counter (processor->mainTree);
        build (0).reset();
        EXPECT_EQ (counter.changes, 0);
    }

    EXPECT_TRUE (noEditedMark());

    // A drag closed at once is stored, and a host save holds it.
    setParameter ("trk2_stepparam", 5.0f);
    auto built = build (0);
    auto& roll = built->getUnit (0).getPageRow (5);
    const auto top = juce::Point<int> (roll.getBar (0).getBounds().getCentreX(), roll.getBar (0).getY());
    roll.mouseDown (mouseAt (roll, top));
    // No exit event and no message pumping follow, so the usual delayed write has no chance to
    // run. The value can reach the tree only if the destructor writes it.
    roll.mouseUp (mouseAt (roll, top));
    built.reset();

    EXPECT_EQ (stored (1, 0, 0, "r", 0), 8.0);
    // Names in the saved state count from one: track 1, block 0, step 0 becomes tk2_bk1_r1, and
    // snapshot A is sp1te.
    EXPECT_EQ (savedRoll (*processor, "sp1te", "tk2_bk1_r1"), 8.0);
}

TEST_F (StepSliders, TheBlockSizeSetsTheBarsAndCellsInUse)
{
    // The size parameter counts from zero, so 4 means five steps. Step 4 is then the last one
    // visible.
    setParameter ("trk1_size2", 4.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return bars (0, 1, 0).getStepCount() == 5; }));
    EXPECT_EQ (unit (0, 1).getValueRow (3).getStepCount(), 5);
    EXPECT_TRUE (unit (0, 1).getValueRow (0).getCell (4).isVisible());
    EXPECT_FALSE (unit (0, 1).getValueRow (0).getCell (5).isVisible());
    // Each centre is in its own row's coordinates. The value row starts at x 1 in the unit and the
    // page switcher at 2, so a cell exactly under its bar has a centre one higher.
    EXPECT_EQ (unit (0, 1).getValueRow (0).getCell (4).getBounds().getCentreX(), bars (0, 1, 0).getBar (4).getBounds().getCentreX() + 1);
}

TEST_F (StepSliders, HoldingLeftRepeatsAfter350MsThenEvery100Ms)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    panel (0);
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);

    auto& left = unit (0, 0).getControlButtons().getButton (0);
    std::vector<double> shifts;
    // Copies the handler before replacing it, so the wrapper can record the time and still perform
    // the real shift. Calling left.onClick inside it would recurse.
    const auto original = left.onClick;
    left.onClick = [&]
    {
        shifts.push_back (juce::Time::getMillisecondCounterHiRes());
        original();
    };

    // Clicks recorded before the hold are cleared, which makes shifts[0] the first repeat. Three
    // entries are needed: one to measure the initial wait and two for the gap between repeats.
    const auto pressed = mouse->holdUntil (left, [&] { shifts.clear(); }, [&] { return shifts.size() >= 3; });
    mouse.reset();

    ASSERT_GE (shifts.size(), 3u);
    // The framework's timers fire early or late on a loaded machine: the first
    // repeat waits longer than the next ones, which come at about 100 ms.
    EXPECT_GE (shifts[0] - pressed, 200.0);
    EXPECT_GT (shifts[0] - pressed, shifts[2] - shifts[1]);
    EXPECT_GE (shifts[2] - shifts[1], 50.0);
    EXPECT_LT (shifts[2] - shifts[1], 250.0);
}
