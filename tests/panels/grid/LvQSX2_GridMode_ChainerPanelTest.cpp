/*
 * Covers the panel that holds eight chainer units in one place, the selector that picks which of
 * them shows, and the swing and humanize rows below. The first group builds components alone and
 * checks layout, default texts and the state before binding; the second works in a real editor. A
 * selection travels from the "chnersel" parameter or a click to the selector button, and from
 * there, after a short timer, to the visible unit. The fixture waits for that chain to come to
 * rest before each test, and tests pump the loop wherever a step is delayed. The reload tests then
 * follow snapshot and randomise changes into a single unit.
 */
#include "panels/grid/ChainerFixture.h"

#include "panels/grid/EightButtonRow.h"
#include "support/ProcessorHarness.h"

namespace
{
    /** Counts how often a component is shown or hidden. */
    struct VisibilityCounter : public juce::ComponentListener
    {
        // Registers on construction and deregisters on destruction, so the watched component must
        // outlive the counter. It counts changes, not the final state: a unit shown and hidden
        // again adds two.
        explicit VisibilityCounter (juce::Component& c) : component (c)   { component.addComponentListener (this); }
        ~VisibilityCounter() override                                      { component.removeComponentListener (this); }
        void componentVisibilityChanged (juce::Component&) override        { ++changes; }

        juce::Component& component;
        int changes = 0;
    };

    juce::Rectangle<int> boundsOf (juce::Component& c)   { return c.getBounds(); }
}

//==============================================================================
// Layout and the panel on its own, outside an editor.

TEST (ChainerPanelAlone, LayoutAtTheEditorSize)
{
    // No chainer records are passed in, which is enough here, as positions depend on the size
    // alone.
    LvQSX2_GridMode_ChainerPanel panel (nullptr);
    panel.setSize (384, 232);

    EXPECT_EQ (boundsOf (panel.getSelector()), juce::Rectangle<int> (2, 2, 380, 17));
    EXPECT_EQ (boundsOf (panel.getSwingPanel()), juce::Rectangle<int> (2, 191, 380, 20));
    EXPECT_EQ (boundsOf (panel.getHumizePanel()), juce::Rectangle<int> (2, 211, 380, 20));

    // The units lie on top of each other with equal bounds, so switching chainers changes
    // visibility and not layout.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ (boundsOf (panel.getChainer (c)), juce::Rectangle<int> (2, 21, 380, 168)) << c;

    auto& swing = panel.getSwingPanel();
    EXPECT_EQ (boundsOf (swing.getNameLabel()), juce::Rectangle<int> (2, 5, 41, 13));
    EXPECT_EQ (boundsOf (swing.getAmountKnob()), juce::Rectangle<int> (45, 5, 69, 13));
    EXPECT_EQ (boundsOf (swing.getSwitchLabel()), juce::Rectangle<int> (135, 5, 109, 13));
    EXPECT_EQ (boundsOf (swing.getTrackSwitches()), juce::Rectangle<int> (247, 5, 131, 13));
    // The line is inset by two pixels on each side: 380 - 2 × 2 = 376.
    EXPECT_EQ (swing.getDivider().getDrawableBounds().getWidth(), 376.0f);

    // The humanize row is laid out by the same code.
    EXPECT_EQ (boundsOf (panel.getHumizePanel().getTrackSwitches()), juce::Rectangle<int> (247, 5, 131, 13));

    // Selector buttons: (380 − 2) / 8 = 47 wide, the two spare pixels split.
    EXPECT_EQ (boundsOf (panel.getSelector().getRow().getButton (0)), juce::Rectangle<int> (2, 1, 47, 14));
    // The eighth button starts after seven widths of 47: 2 + 7 × 47 = 331.
    EXPECT_EQ (boundsOf (panel.getSelector().getRow().getButton (7)), juce::Rectangle<int> (331, 1, 47, 14));
}

TEST (ChainerPanelAlone, EightButtonRowsCentreWithTheOddPixelOnTheRight)
{
    struct Case { int width; int buttonWidth; int left; };

    // Nine pixels or less leave no room for a button.
    for (const auto& c : { Case { 9, 0, 4 }, Case { 10, 1, 1 }, Case { 23, 2, 3 }, Case { 26, 3, 1 }, Case { 31, 3, 3 } })
    {
        const auto first = EightButtonRow::buttonBounds (c.width, 20, 0);
        const auto last = EightButtonRow::buttonBounds (c.width, 20, 7);
        EXPECT_EQ (first.getWidth(), c.buttonWidth) << c.width;
        EXPECT_EQ (first.getX(), c.left) << c.width;

        // The margins are equal, or the right one is one pixel wider.
        const auto rightMargin = (c.width - 1) - last.getRight();
        // For width 23 the last button ends at 19, which leaves 3 on the right against 2 on the
        // left. For width 26 both margins are 0.
        EXPECT_TRUE (rightMargin == first.getX() - 1 || rightMargin == first.getX()) << c.width;
    }

    // The selector and the track switches use it.
    ChainerSelButton selector;
    selector.setSize (23, 17);
    // Width 23 starts the first button at 3 and makes each 2 wide, so the second begins at 5.
    EXPECT_EQ (selector.getRow().getButton (1).getBounds(), juce::Rectangle<int> (5, 1, 2, 14));

    SwgTrkButton switches;
    switches.setSize (9, 13);
    EXPECT_EQ (switches.getButton (3).getWidth(), 0);
}

TEST (ChainerPanelAlone, ALowRowShowsOnlyTheDivider)
{
    GridSwingPanel swing;

    // Heights too small for a control must give zero and not a negative height; 7 is then the
    // first height at which the knob gets a pixel.
    for (const auto height : { 6, 5, 2 })
    {
        swing.setSize (380, height);
        EXPECT_EQ (swing.getAmountKnob().getHeight(), 0) << height;
        EXPECT_EQ (swing.getTrackSwitches().getHeight(), 0) << height;
        EXPECT_EQ (swing.getNameLabel().getHeight(), 0) << height;
    }

    swing.setSize (380, 7);
    EXPECT_EQ (swing.getAmountKnob().getHeight(), 1);
}

TEST (ChainerPanelAlone, BeforeBindingUnitZeroShowsAndTheOthersAreHiddenAndDisabled)
{
    LvQSX2_GridMode_ChainerPanel panel (nullptr);
    EXPECT_EQ (panel.getComponentID(), "chainermain");

    for (int c = 0; c < 8; ++c)
    {
        // Visibility and enablement go together, since a unit that is hidden but enabled would go
        // on lighting its step LED.
        EXPECT_EQ (panel.getChainer (c).isVisible(), c == 0) << c;
        EXPECT_EQ (panel.getChainer (c).isEnabled(), c == 0) << c;
        EXPECT_EQ (panel.getChainer (c).getComponentID(), "chainer" + juce::String (c + 1));
    }

    // Without records a reload does nothing.
    panel.refreshChainerUnit (3);
    // Both reloads have to cope with a panel that was built with a null record pointer.
    panel.refreshAllChainerUnits();
    // The timer for the first show already runs at this point, although nothing has been attached.
    EXPECT_TRUE (panel.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));
}

TEST (ChainerPanelAlone, SelectorTextsAndDefaultColours)
{
    ChainerSelButton selector;
    // The pointer yields the one palette shared by all its holders, so the test compares the
    // buttons with the colours they were given.
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    auto& row = selector.getRow();

    for (int c = 0; c < 8; ++c)
    {
        auto& b = row.getButton (c);
        EXPECT_EQ (b.getButtonText(), "Chner" + juce::String (c + 1));
        EXPECT_EQ (b.getTooltip(), "Selects the chainer unit");
        // A common radio group makes lighting one button switch off its siblings, which keeps a
        // single chainer selected.
        EXPECT_EQ (b.getRadioGroupId(), 1000);
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), palette->getTrackColour (c));
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff181818));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff707070));
    }

    // Colour × 0.9009009, truncated, alpha kept.
    const auto track1 = palette->getTrackColour (0);
    const auto lit = row.getButton (0).findColour (juce::TextButton::buttonOnColourId);
    // Truncation matters for the comparison: a channel of 192 scales to 172.97 and must read 172.
    EXPECT_EQ (lit.getRed(), (juce::uint8) (int) ((float) track1.getRed() * 0.9009009f));
    EXPECT_EQ (lit.getAlpha(), track1.getAlpha());
    EXPECT_EQ (row.getValueSlider().getName(), "ArpMode");
}

TEST (ChainerPanelAlone, TheFirstShowFollowsTheParameterOnceTheAttachmentsSettle)
{
    // Outside an editor, so no focused track selects a chainer meanwhile.
    Lvqsx2AudioProcessor processor;
    auto* selection = processor.valueTreeState.getParameter ("chnersel");
    // The value is set before the panel exists, so the panel meets it as a stored selection. The
    // setter takes a normalised value, hence the conversion from 4.
    selection->setValueNotifyingHost (selection->convertTo0to1 (4.0f));

    LvQSX2_GridMode_ChainerPanel panel (&processor.chainerData);
    panel.attachParameters (processor.valueTreeState, processor.mainTree);

    // The selector lights the stored chainer at once; unit 0 shows until the first show.
    EXPECT_TRUE (panel.getSelector().getRow().getButton (4).getToggleState());
    EXPECT_EQ (panel.getShownChainer(), 0);
    ASSERT_TRUE (MessagePump::until ([&] { return panel.getShownChainer() == 4; }));
    EXPECT_FALSE (panel.getChainer (0).isEnabled());

    // Each unit's step LED follows its own chainer's play position.
    processor.chainerData.chainers[4].playStep = 3;
    EXPECT_TRUE (MessagePump::until ([&] { return panel.getChainer (4).getGridPanel().getStepLed().getLitStep() == 3; }));
}

//==============================================================================
// The panel in the grid view of a real editor.

class ChainerPanel : public ChainerFixture
{
protected:
    // The base class must finish first, because chainerPanel() reaches into what it sets up. A
    // failed assertion here keeps the test body from running, so no test starts with a switch
    // still pending.
    void SetUp() override
    {
        ChainerFixture::SetUp();

        // Past the first show, about 230 ms after the panel was built (a loaded
        // machine may take far longer), and past the selector's follow of the
        // value it was opened with.
        ASSERT_TRUE (MessagePump::until ([this] { return ! chainerPanel().isFirstShowPending()
                                                         && ! chainerPanel().isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer)
                                                         && ! chainerPanel().getSelector().getRow().isFollowPending(); }));
    }

    juce::Button& selectorButton (int chainer)   { return chainerPanel().getSelector().getRow().getButton (chainer); }

    // Compares the unit on display, which trails the parameter and the lit button by the show
    // timer.
    bool shows (int chainer)                     { return chainerPanel().getShownChainer() == chainer; }

    /** Waits for chainer's unit to show. */
    bool waitForUnit (int chainer)               { return MessagePump::until ([&] { return shows (chainer); }); }
};

TEST_F (ChainerPanel, AClickOnTheSelectedChainerChangesNothingAndStartsNoTimer)
{
    auto& panel = chainerPanel();
    ASSERT_TRUE (selectorButton (0).getToggleState());

    selectorButton (0).triggerClick();
    // The click is only a posted message, so the queue has to be emptied before the absence of any
    // effect means something.
    ASSERT_TRUE (MessagePump::drain());

    EXPECT_TRUE (selectorButton (0).getToggleState());
    EXPECT_EQ (parameter ("chnersel"), 0.0f);
    EXPECT_FALSE (panel.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));
    EXPECT_FALSE (panel.getSelector().getRow().isFollowPending());
    EXPECT_TRUE (shows (0));
}

TEST_F (ChainerPanel, AClickSelectsAtOnceAndShowsTheUnitShortlyAfter)
{
    auto& panel = chainerPanel();

    // Setting the state with a synchronous notification runs the button's handler inside this
    // call, so the parameter and the lit buttons can be checked without pumping.
    selectorButton (3).setToggleState (true, juce::sendNotification);

    EXPECT_EQ (parameter ("chnersel"), 3.0f);
    EXPECT_TRUE (selectorButton (3).getToggleState());
    EXPECT_FALSE (selectorButton (0).getToggleState());
    EXPECT_TRUE (shows (0)) << "the unit follows after 30 ms";
    EXPECT_TRUE (panel.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));

    ASSERT_TRUE (waitForUnit (3));

    // Exactly one unit may be visible and enabled, and all of them keep the same place.
    for (int c = 0; c < 8; ++c)
    {
        EXPECT_EQ (unit (c).isVisible(), c == 3) << c;
        EXPECT_EQ (unit (c).isEnabled(), c == 3) << c;
        EXPECT_EQ (unit (c).getBounds(), unit (0).getBounds()) << c;
    }
}

TEST_F (ChainerPanel, AHostChangeLightsTheButtonThenShowsTheUnit)
{
    auto& panel = chainerPanel();
    // Starting from unit 2 instead of the default 0 lets the test see that the old unit stays
    // until the switch.
    setParameter ("chnersel", 2.0f);
    ASSERT_TRUE (waitForUnit (2));

    setParameter ("chnersel", 5.0f);
    EXPECT_FALSE (selectorButton (5).getToggleState()) << "the button follows 100 ms later";

    // The wait ends as soon as the button lights, so the check that unit 2 is still showing falls
    // within the timer's 30 ms.
    ASSERT_TRUE (MessagePump::until ([&] { return selectorButton (5).getToggleState(); }));
    EXPECT_TRUE (shows (2)) << "and the unit 30 ms after that";
    EXPECT_TRUE (panel.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));
    ASSERT_TRUE (waitForUnit (5));
    EXPECT_FALSE (selectorButton (2).getToggleState());

    // A burst of changes leads to one switch, to the last value.
    VisibilityCounter third (unit (3)), fourth (unit (4)), seventh (unit (6));
    setParameter ("chnersel", 3.0f);
    setParameter ("chnersel", 4.0f);
    setParameter ("chnersel", 6.0f);
    ASSERT_TRUE (waitForUnit (6));
    // Units 3 and 4 must not appear even for a moment, which the final state could not reveal;
    // unit 6 is shown once and not hidden again.
    EXPECT_EQ (third.changes, 0);
    EXPECT_EQ (fourth.changes, 0);
    EXPECT_EQ (seventh.changes, 1);
    EXPECT_EQ (panel.getSelector().getSelectedIndex(), 6);
}

TEST_F (ChainerPanel, SelectChainerClampsAndFollowsTheParameter)
{
    struct Case { int asked; int selected; };

    // Indices outside 0 to 7 go to the nearest end: 9 selects 7 and -1 selects 0. Each case lands
    // on another unit than the one before, so each wait sees a real switch.
    for (const auto& c : { Case { 9, 7 }, Case { -1, 0 }, Case { 4, 4 } })
    {
        chainerPanel().selectChainer (c.asked);
        EXPECT_EQ (parameter ("chnersel"), (float) c.selected) << c.asked;
        EXPECT_TRUE (selectorButton (c.selected).getToggleState()) << c.asked;
        ASSERT_TRUE (waitForUnit (c.selected)) << c.asked;
    }
}

TEST_F (ChainerPanel, FocusingATrackShowsItsMasterChainer)
{
    setParameter ("trk3_masterchainer", 4.0f);
    // The parameter reaches the track's row with a delay, and focusing the track selects the
    // master chainer that the row knows by then.
    ASSERT_TRUE (MessagePump::until ([&] { return row (2).getMasterChainerIndex() == 4; }));

    // The parameter and the button are right as soon as the call returns; only the unit itself
    // needs the timer.
    grid().forceFocusedTrack (2);

    EXPECT_EQ (parameter ("chnersel"), 4.0f);
    EXPECT_TRUE (selectorButton (4).getToggleState());
    ASSERT_TRUE (waitForUnit (4));

    // Straight through the upper panel as well.
    grid().getUpperPanel().showTrack (5, 1);
    // The second argument is the chainer to select, and it reaches the parameter without any track
    // being focused through the grid.
    EXPECT_EQ (parameter ("chnersel"), 1.0f);
    ASSERT_TRUE (waitForUnit (1));
}

TEST_F (ChainerPanel, RecolouredFromTheProcessorsTrackColours)
{
    // The colour is stored as a plain ARGB number and takes effect on the components once the main
    // panel is told to update.
    processor->trackColours[2] = 0xff3080c0;
    mainPanel().updateTrackColours();

    const juce::Colour colour (0xff3080c0);
    auto& selectorButton3 = chainerPanel().getSelector().getRow().getButton (2);
    EXPECT_EQ (selectorButton3.findColour (juce::TextButton::textColourOnId), colour);
    // Each channel is multiplied by 0.9009009 and truncated: 0x30, 0x80 and 0xc0 are 48, 128 and
    // 192, and give 43, 115 and 172, or 0x2b, 0x73 and 0xac.
    EXPECT_EQ (selectorButton3.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff2b73ac));

    // The two rows are different classes, so both pointers are cast to their common base to fit
    // into one list.
    for (auto* panel : { static_cast<GridAmountPanel*> (&chainerPanel().getSwingPanel()),
                         static_cast<GridAmountPanel*> (&chainerPanel().getHumizePanel()) })
    {
        auto& b = panel->getTrackSwitches().getButton (2);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xcc5f9dce));
        // The unlit button keeps the track's own red, green and blue with an alpha of 0x1a, 26 of
        // 255.
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0x1a3080c0));
        // The unlit text is a darker shade at 0.625 of each channel: 48, 128 and 192 become 30, 80
        // and 120.
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff1e5078));
    }

    // Chainer 3's unit follows too.
    EXPECT_EQ (unit (2).getRndButton().findColour (juce::TextButton::textColourOffId), colour);
}

//==============================================================================
// The reloads that pass through the panel.

TEST_F (ChainerPanel, AHostSnapshotChangeLightsTheButtonAndReloadsInTheSameTick)
{
    auto& u = shownUnit (2);
    // A snapshot is kept in two places: the step blocks come from the tree node, and direction,
    // size and speed from the record. Both are prepared so that the reload has to read both.
    chainerNode (2, 5).setProperty ("c3_sbk1", 5, nullptr);
    auto& f = record (2).snapshots[5];
    f.dir = 4;
    f.size = 10;
    f.speed = 1;

    setParameter ("chner3_snap", 5.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return u.getSnapButtons().getRow().getButton (5).getToggleState(); }));

    // The wait stopped at the lit button and nothing is pumped afterwards, so these checks pass
    // only if the reload came in the same tick.
    EXPECT_EQ (u.getCurrentSnapshot(), 5);
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (0), 5);
    EXPECT_EQ (u.getDirButtons().getSelectedIndex(), 4);
    EXPECT_EQ (u.getSizeKnob().getValue(), 10.0);
    EXPECT_EQ (u.getSpeedKnob().getValue(), 1.0);

    // A click on "C" reloads C once the row has followed, though the lit button did not change again.
    chainerNode (2, 2).setProperty ("c3_sbk1", 3, nullptr);
    record (2).snapshots[2].dir = 2;
    u.getSnapButtons().getRow().getButton (2).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (parameter ("chner3_snap"), 2.0f);
    // The click has set the parameter at once, but the unit's data follows later and has to be
    // waited for.
    ASSERT_TRUE (MessagePump::until ([&] { return u.getCurrentSnapshot() == 2; }));
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (0), 3);
    EXPECT_EQ (u.getDirButtons().getSelectedIndex(), 2);
}

TEST_F (ChainerPanel, TheRandomiseCommandReloadsOnlyItsChainer)
{
    // Both nodes are changed behind the units' backs. A reload of chainer 4 by mistake would
    // therefore show the 6 as well.
    for (const auto chainer : { 2, 3 })
        chainerNode (chainer, 0).setProperty ("c" + juce::String (chainer + 1) + "_sbk1", 6, nullptr);

    ASSERT_NE (unit (2).getGridPanel().getGrid().getValue (0), 6);

    // The processor's command 16 + 3, handed on by the main panel as 2000 to "chainer3".
    mainPanel().handleCommandMessage (18);
    ASSERT_TRUE (MessagePump::until ([&] { return unit (2).getGridPanel().getGrid().getValue (0) == 6; }));
    // Any reload still queued for the other unit gets its chance to run here, before the test
    // states that there was none.
    ASSERT_TRUE (MessagePump::drain());
    EXPECT_NE (unit (3).getGridPanel().getGrid().getValue (0), 6);
}

TEST_F (ChainerPanel, WhilePlayingOnlyTheShownUnitsLedLights)
{
    // The playhead stands in for a host playing at 120 BPM from the start of the song; the test
    // moves it by hand after each block.
    TestPlayHead playHead;
    playHead.info.setBpm (120.0);
    playHead.info.setIsPlaying (true);
    playHead.info.setPpqPosition (0.0);
    processor->setPlayHead (&playHead);
    processor->setNonRealtime (true);
    processor->prepareToPlay (48000.0, 512);

    shownUnit (1);

    const auto runUntilStep = [&] (int step)
    {
        // The limit of 2000 blocks ends the loop if the chainer does not advance, so the test
        // fails at the assertion below instead of hanging.
        for (int block = 0; block < 2000 && processor->chainerData.chainers[1].getPlayStep() < step; ++block)
        {
            juce::AudioBuffer<float> audio (2, 512);
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);
            // At 120 BPM two quarter notes pass per second, so a block of 512 samples at 48000 Hz
            // moves the position by 512 × 2 / 48000, about 0.0213 quarter notes.
            playHead.info.setPpqPosition (*playHead.info.getPpqPosition() + 512.0 * 2.0 / 48000.0);
        }
    };

    runUntilStep (2);
    // No further block is processed after this reading, so the play step stands still while the
    // LED catches up through the message loop.
    const auto playing = processor->chainerData.chainers[1].getPlayStep();
    ASSERT_GE (playing, 2);

    auto& shownLed = unit (1).getGridPanel().getStepLed();
    ASSERT_TRUE (MessagePump::until ([&] { return shownLed.getLitStep() == playing; }));

    // These units are hidden: their LEDs must stay at -1 while their chainers have moved on by at
    // least one step.
    for (const auto c : { 0, 2, 7 })
    {
        EXPECT_EQ (unit (c).getGridPanel().getStepLed().getLitStep(), -1) << c;
        EXPECT_GE (processor->chainerData.chainers[(size_t) c].getPlayStep(), 1) << "its chainer runs all the same " << c;
    }

    // The playhead is a local object and the processor keeps only a pointer to it, so the pointer
    // is cleared before the object goes.
    processor->setPlayHead (nullptr);
}

//==============================================================================
// Swing and humanize.

TEST_F (ChainerPanel, AmountTextsRoundToTheNearestPercentAndSignOnlyPositiveSwing)
{
    auto& swing = chainerPanel().getSwingPanel().getAmountKnob();
    auto& humanize = chainerPanel().getHumizePanel().getAmountKnob();

    // The sign follows the value and the digits follow the rounding, so 0.004 reads "+0 %" and
    // -0.004 reads "0 %". 0.994 is 99.4 and rounds down to 99. 0.29999995 is 29.999995 and must
    // round to 30, where truncating would give 29.
    struct Case { juce::Slider& knob; double value; const char* text; };

    // 0.29999995 is what a typed 30 comes back as from the parameter.
    for (const auto& c : { Case { swing, 0.25, "+25 %" }, Case { swing, -0.5, "-50 %" }, Case { swing, 0.0, "0 %" },
                           Case { swing, 0.004, "+0 %" }, Case { swing, -0.004, "0 %" }, Case { swing, 1.0, "+100 %" },
                           Case { swing, 0.29999995, "+30 %" }, Case { swing, -0.29999995, "-30 %" },
                           Case { humanize, 0.37, "37 %" }, Case { humanize, 1.0, "100 %" }, Case { humanize, 0.994, "99 %" } })
        EXPECT_EQ (c.knob.getTextFromValue (c.value), c.text) << c.value;

    // Bound: the parameters' ranges, the learn IDs and the display ranges.
    EXPECT_EQ (swing.getMinimum(), -1.0);
    EXPECT_EQ (humanize.getMinimum(), 0.0);
    EXPECT_EQ (chainerPanel().getSwingPanel().getAmountKnob().getParamID(), "swing");
    // The knob works in -1 to 1 while the display range is kept in percent, so the two must not be
    // mixed up.
    EXPECT_EQ ((double) swing.getProperties()["displow"], -100.0);
    EXPECT_EQ ((double) humanize.getProperties()["displow"], 0.0);
    EXPECT_EQ ((double) humanize.getProperties()["disphigh"], 100.0);
    EXPECT_EQ (swing.getName(), "Swing");
    EXPECT_EQ (humanize.getTooltip(), "Sets the humanize amount(-100 to +100 %)");

    setParameter ("swing", -0.3f);
    // The parameter holds a float, and -0.3 as a float is not the same number as the double, so a
    // small tolerance is needed.
    EXPECT_NEAR (swing.getValue(), -0.3, 1.0e-6);
}

TEST_F (ChainerPanel, TrackSwitchesAreIndependentAndNamedAfterBinding)
{
    // Built apart, the humanize switches still speak of swing.
    GridHumizePanel unbound;
    EXPECT_EQ (unbound.getTrackSwitches().getButton (2).getTooltip(), "Swing on/off for the track3");
    EXPECT_EQ (unbound.getSwitchLabel().getText(), "Humanize > Trk On/Off");

    auto& humanize = chainerPanel().getHumizePanel().getTrackSwitches();
    auto& swing = chainerPanel().getSwingPanel().getTrackSwitches();
    // Attaching the parameters is what gives the humanize switches their own tooltip and ID.
    EXPECT_EQ (humanize.getButton (2).getTooltip(), "Humanize on/off for the track3");
    EXPECT_EQ (swing.getButton (7).getTooltip(), "Swing on/off for the track8");
    EXPECT_EQ (humanize.getButton (2).getParamID(), "trk3_humonoff");

    // Switching track 3's swing off touches nothing else.
    const auto before = [&]
    {
        // Collects 18 values: swing and humanize switch for tracks 1 to 8 in turn, then the two
        // amounts. Comparing the whole list also catches a switch that changes a neighbour.
        juce::StringArray values;

        for (int t = 1; t <= 8; ++t)
            for (const auto* suffix : { "_swgonoff", "_humonoff" })
                values.add (juce::String (parameter ("trk" + juce::String (t) + suffix)));

        values.add (juce::String (parameter ("swing")));
        values.add (juce::String (parameter ("humanize")));
        return values;
    };

    auto expected = before();
    // The switch must be on at the start, or turning it off would change nothing.
    ASSERT_TRUE (swing.getButton (2).getToggleState());
    swing.getButton (2).setToggleState (false, juce::sendNotification);
    // Two entries per track put track 3's swing switch at index 2 × 2 = 4.
    expected.set (4, juce::String (0.0f));
    EXPECT_EQ (before(), expected);
}

TEST (ChainerPanelAlone, WithoutASwingParameterTheKnobStaysUnboundButIsSetUp)
{
    // The smallest processor that can own a parameter tree: it implements the pure virtual methods
    // with empty bodies and brings none of the plug-in's parameters. The using declaration keeps
    // the base class's other processBlock overload from being hidden.
    struct Bare : public juce::AudioProcessor
    {
        using juce::AudioProcessor::processBlock;
        const juce::String getName() const override                       { return "bare"; }
        void prepareToPlay (double, int) override                         {}
        void releaseResources() override                                  {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                      { return 0.0; }
        bool acceptsMidi() const override                                 { return false; }
        bool producesMidi() const override                                { return false; }
        juce::AudioProcessorEditor* createEditor() override               { return nullptr; }
        bool hasEditor() const override                                   { return false; }
        int getNumPrograms() override                                     { return 1; }
        int getCurrentProgram() override                                  { return 0; }
        void setCurrentProgram (int) override                             {}
        const juce::String getProgramName (int) override                  { return {}; }
        void changeProgramName (int, const juce::String&) override        {}
        void getStateInformation (juce::MemoryBlock&) override            {}
        void setStateInformation (const void*, int) override              {}
    } bare;

    // The tree holds the single parameter "other", so looking up "swing" finds nothing. It refers
    // to the processor and is declared after it, which destroys it first.
    juce::AudioProcessorValueTreeState state (bare, nullptr, "LVQSX2",
                                              { std::make_unique<juce::AudioParameterFloat> ("other", "Other", 0.0f, 1.0f, 0.0f) });

    GridSwingPanel swing;
    // Attaching must get through with neither the amount nor the track switches' parameters
    // present.
    swing.attachParameters (state);

    auto& knob = swing.getAmountKnob();
    EXPECT_FALSE (swing.isKnobBound());
    // The range, text, learn ID and display limits are set up regardless of the missing parameter,
    // so 0.5 still reads "+50 %" on a knob that goes up to 1.
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getTextFromValue (0.5), "+50 %");
    EXPECT_EQ (knob.getParamID(), "swing");
    EXPECT_EQ ((double) knob.getProperties()["displow"], -100.0);
    EXPECT_EQ ((double) knob.getProperties()["disphigh"], 100.0);
    EXPECT_EQ (swing.getTrackSwitches().getButton (0).getParamID(), "trk1_swgonoff");
}
