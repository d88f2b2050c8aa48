/*
 * Exercises the panel that holds the track selector, the set-all boxes, the random range box and
 * the step sliders, inside an open editor. A track can be selected by its button, by focusing a
 * row or by automation, and that choice decides which sliders and which box are shown and what
 * set-all, randomise and initialise act on. The box values are kept as root properties of the
 * processor's tree, which is how they travel with a saved state. Synchronous calls are checked at
 * once, while effects of parameters, posted clicks and MIDI are awaited on the message pump.
 */
#include "panels/grid/StepSliderFixture.h"

#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"
#include "support/ProcessorHarness.h"
#include "support/Settled.h"

#include <cmath>
#include <thread>

/** The real upper panel inside the real grid view of an open editor. */
class UpperPanel : public StepSliderFixture
{
protected:
    LvQSX2_GridMode_UpperPanel& upper()   { return grid().getUpperPanel(); }

    // A missing property reads as 0, because an empty var converts to 0.0.
    double root (const char* name)   { return (double) processor->mainTree.getProperty (name); }

    /** Every step of a page in all 8 blocks of the track holds the value. */
    ::testing::AssertionResult allSteps (int track, int page, double value)
    {
        // Values are compared exactly, which suits the whole numbers the bars take here. The first
        // mismatch ends the search, and its block and step, counted from 0, go into the failure
        // message.
        for (int b = 0; b < 8; ++b)
            for (int i = 0; i < 8; ++i)
                if (const auto v = bars (track, b, page).getBar (i).getValue(); v != value)
                    return ::testing::AssertionFailure() << "block " << b << " step " << i << " holds " << v;

        return ::testing::AssertionSuccess();
    }

    /** Which set-all boxes are visible, "1" and "0". */
    juce::String visibleBoxes()
    {
        juce::String states;

        // Character p belongs to page p, so "000100" means that only the box of page 3 is visible.
        for (int p = 0; p < 6; ++p)
            states << (upper().getSetAllBox (p).isVisible() ? "1" : "0");

        return states;
    }

    juce::Colour trackColour (int track)   { return juce::Colour (processor->trackColours[track]); }

    /** A saved state, taken on another thread as a host does. */
    juce::MemoryBlock savedState (Lvqsx2AudioProcessor& p)
    {
        juce::MemoryBlock block;
        // Joining before the return completes the block and keeps the references captured by the
        // thread valid while it runs.
        std::thread ([&] { p.getStateInformation (block); }).join();
        return block;
    }

    /** A fresh processor loads the state, then opens its editor; check runs on its upper panel. */
    void openFreshWith (const juce::MemoryBlock& state, const std::function<void (Lvqsx2AudioProcessor&, LvQSX2_GridMode_UpperPanel&)>& check)
    {
        Lvqsx2AudioProcessor fresh;
        fresh.setStateInformation (state.getData(), (int) state.getSize());
        // Runs what the load has posted before the editor is built, so that the editor starts from
        // a settled state.
        MessagePump::drain();

        // The caller owns the editor it is given, so a unique_ptr takes it. Being declared after
        // the processor, it is also destroyed before it.
        std::unique_ptr<Lvqsx2AudioProcessorEditor> freshEditor (dynamic_cast<Lvqsx2AudioProcessorEditor*> (fresh.createEditorIfNeeded()));
        ASSERT_NE (freshEditor, nullptr);
        // The focused track is negative until the grid has chosen one, and check must not run
        // before that.
        ASSERT_TRUE (MessagePump::until ([&] { return freshEditor->getMainPanel().getGridPanel().getFocusedTrack() >= 0; }));
        MessagePump::drain();
        check (fresh, freshEditor->getMainPanel().getGridPanel().getUpperPanel());
        // The processor keeps a pointer to its active editor and has to drop it before the editor
        // is destroyed at the end of this function.
        fresh.editorBeingDeleted (freshEditor.get());
    }
};

TEST_F (UpperPanel, LayoutAtTheEditorSize)
{
    ASSERT_EQ (upper().getBounds(), juce::Rectangle<int> (1, 2, 1256, 236));

    struct Case
    {
        const char* what;
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    // Bounds are relative to the parent, so the two track buttons are measured inside the selector
    // and the last starts at 1 + 7 × 58 = 407. The slider panels of tracks 1 and 8 share one
    // place, as do the first and last set-all boxes, since only one of each kind is shown at a
    // time.
    const Case cases[] {
        { "chainers", &upper().getChainerPanel(), { 870, 2, 384, 232 } },
        { "step sliders of track 1", &upper().getStepSliderPanel (0), { 2, 27, 864, 207 } },
        { "step sliders of track 8", &upper().getStepSliderPanel (7), { 2, 27, 864, 207 } },
        { "track selector", &upper().getTrackSelector(), { 54, 2, 466, 23 } },
        { "Trk1", &upper().getTrackSelector().getButton (0), { 1, 1, 58, 20 } },
        { "Trk8", &upper().getTrackSelector().getButton (7), { 407, 1, 58, 20 } },
        { "SetAll", &upper().getSetAllLabel(), { 555, 2, 64, 23 } },
        { "Velo set-all", &upper().getSetAllBox (0), { 620, 3, 54, 21 } },
        { "Roll set-all", &upper().getSetAllBox (5), { 620, 3, 54, 21 } },
        { "Rnd Range", &upper().getRangeLabel(), { 691, 2, 64, 23 } },
        { "range box", &upper().getRangeBox(), { 756, 3, 54, 21 } },
        { "R", &upper().getRandomiseButton(), { 840, 6, 15, 15 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.what;

    EXPECT_EQ (upper().getComponentID(), "gridupper");
    // The ids count from 1 and equal the names of the root properties that store the boxes'
    // values.
    EXPECT_EQ (upper().getSetAllBox (2).getComponentID(), "stal3");
    EXPECT_EQ (upper().getRandomiseButton().getParamID(), "stepsliderrnd");
    EXPECT_EQ (upper().getTrackSelector().getButton (2).getButtonText(), "Trk3");
}

TEST_F (UpperPanel, ClickingTrk3SelectsFocusesAndRecoloursTrack3)
{
    // The synchronous notification runs the whole selection inside this call, so the checks below
    // need no wait.
    upper().getTrackSelector().getButton (2).setToggleState (true, juce::sendNotificationSync);

    // "trksel" counts from 0, so 2 stands for track 3.
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trksel")->load(), 2.0f);
    EXPECT_EQ (grid().getFocusedTrack(), 2);
    EXPECT_EQ (upper().getSelectedTrack(), 2);
    EXPECT_TRUE (section (2).getTrkSelPanel().getFocusButton().getToggleState());

    for (int t = 0; t < 8; ++t)
    {
        // Hidden panels must be disabled too, not just out of sight.
        EXPECT_EQ (upper().getStepSliderPanel (t).isVisible(), t == 2) << t;
        EXPECT_EQ (upper().getStepSliderPanel (t).isEnabled(), t == 2) << t;
    }

    const auto c = trackColour (2);
    // The captions take a darker shade of the track colour, while the numbers in the boxes take
    // the colour itself.
    EXPECT_EQ (upper().getSetAllLabel().findColour (juce::Label::textColourId), GridColourShades::timesRgb (c, 0.7407407f));
    EXPECT_EQ (upper().getRangeLabel().findColour (juce::Label::textColourId), GridColourShades::timesRgb (c, 0.7407407f));
    EXPECT_EQ (upper().getSetAllBox (0).findColour (juce::Slider::textBoxTextColourId), c);
    EXPECT_EQ (upper().getRangeBox().findColour (juce::Slider::textBoxTextColourId), c);
    EXPECT_EQ (upper().getRandomiseButton().findColour (juce::TextButton::textColourOffId), GridColourShades::timesRgb (c, 0.8333333f));
    EXPECT_EQ (upper().getTrackSelector().getButton (2).findColour (juce::TextButton::buttonOnColourId),
               GridColourShades::timesRgb (c, 0.9009009f));
    EXPECT_EQ (upper().getTrackSelector().getButton (2).findColour (juce::TextButton::textColourOnId), c);
    EXPECT_EQ (litChainer(), 2) << "its master chainer";

    // Focusing a row's track selects it here, and "trksel" follows.
    section (5).getTrkSelPanel().getFocusButton().triggerClick();
    // triggerClick() posts its click, so this direction has to be awaited.
    ASSERT_TRUE (MessagePump::until ([&] { return upper().getTrackSelector().getButton (5).getToggleState(); }));
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trksel")->load(), 5.0f);
    EXPECT_TRUE (upper().getStepSliderPanel (5).isVisible());
}

TEST_F (UpperPanel, AnAutomatedTrackSelectLightsItsButtonAfter100MsAndFocuses)
{
    setParameter ("trksel", 6.0f);
    const auto changed = juce::Time::getMillisecondCounterHiRes();
    // Nothing is lit yet, because the selector follows automation only after its delay.
    EXPECT_FALSE (upper().getTrackSelector().getButton (6).getToggleState());

    // A recolour within the period relights track 1's button: that is no click, "trksel" stays.
    upper().updateTrackColours();
    // Had the relit button counted as a click, it would have written 0 over the automated 6, and
    // the focus awaited below would not come.
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trksel")->load(), 6.0f);

    ASSERT_TRUE (MessagePump::until ([&] { return grid().getFocusedTrack() == 6; }));
    // The bound leaves 10 ms of tolerance below the nominal 100.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - changed, 90.0);
    EXPECT_TRUE (upper().getTrackSelector().getButton (6).getToggleState());
    EXPECT_EQ (upper().getSelectedTrack(), 6);
    EXPECT_TRUE (upper().getStepSliderPanel (6).isVisible());
    EXPECT_EQ (upper().getSetAllBox (0).findColour (juce::Slider::textBoxTextColourId), trackColour (6));
}

TEST_F (UpperPanel, SetAllBoxesShowRoundedDownAndApplyTruncated)
{
    struct Case
    {
        int page;
        double boxValue;
        const char* shown;
        double stepValue;    // what the bars hold afterwards
    };

    // The text and the steps round differently, which shows on negative fractions: −3.5 is rounded
    // down to "-4" for the text but cut toward zero to −3 for the steps. On the Roll page 2.7 is
    // cut to 2 and then shown as 3 in both places.
    const Case cases[] {
        { 5, 2.0, "3", 3.0 },       // the Roll box counts repeats: 2 plays 3 notes
        { 5, 2.7, "3", 3.0 },
        { 5, 0.0, "-", 1.0 },       // 0 reaches the steps, which the roll bars show as 1
        { 2, -3.5, "-4", -3.0 },
        { 2, 5.5, "+5", 5.0 },
        { 0, 90.9, "90", 90.0 },
        { 4, -100.0, "-100", -100.0 },
    };

    for (const auto& c : cases)
    {
        auto& box = upper().getSetAllBox (c.page);
        // The notification is synchronous, so the bars and the stored value can be checked without
        // pumping.
        box.setValue (c.boxValue, juce::sendNotificationSync);
        EXPECT_EQ (box.getTextFromValue (box.getValue()), c.shown) << c.page << " " << c.boxValue;
        EXPECT_TRUE (allSteps (0, c.page, c.stepValue)) << c.page << " " << c.boxValue;
        EXPECT_EQ (root (("stal" + juce::String (c.page + 1)).toRawUTF8()), c.boxValue) << "the box's own value is stored";
        EXPECT_EQ (upper().getSetAllValue (c.page), c.boxValue);
    }

    // The last value given to page 2 was 5.5, so its steps hold 5. The bars had it at once, but
    // the tree gets it later, and the last step of the last block is the one read.
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 0, 7, "pc", 7) == 5.0; })) << "the rows write what they took";
    // 6 is one past the last page and must give 0.
    EXPECT_EQ (upper().getSetAllValue (6), 0.0);

    // Only the selected track takes it.
    EXPECT_TRUE (allSteps (1, 0, 100.0));
}

TEST_F (UpperPanel, InitialiseAndTheDiceClearToTheSetAllValueOfTheirPage)
{
    struct Case
    {
        const char* what;
        int page;
        double setAll;
        double expected;
        bool throughR;
    };

    // On the Roll page the bars show one more than the box holds, and 0 appears as 1. On Prob the
    // value arrives as it is.
    const Case cases[] {
        { "R's Initialize on Roll at 3", 5, 2.0, 3.0, true },
        { "R's Initialize on Roll at -", 5, 0.0, 1.0, true },
        { "dice right click on Prob at 75", 3, 75.0, 75.0, false },
        { "dice right click on Roll at 3", 5, 2.0, 3.0, false },
        { "dice right click on Roll at -", 5, 0.0, 1.0, false },
    };

    for (const auto& c : cases)
    {
        setParameter ("trk1_stepparam", (float) c.page);
        // Both ways of clearing act on the page that is shown, so the switch has to be complete
        // before either is used.
        ASSERT_TRUE (MessagePump::until ([&] { return unit (0, 0).getPageSwitcher().getCurrentTabIndex() == c.page; })) << c.what;
        // Without a notification the box changes alone and applies nothing to the steps, which
        // leaves the clearing to the action under test.
        upper().getSetAllBox (c.page).setValue (c.setAll, juce::dontSendNotification);

        // 5 is none of the expected results, so a bar that was not cleared stands out.
        for (int b = 0; b < 8; ++b)
            bars (0, b, c.page).setAllValues (5.0);

        if (c.throughR)
        {
            // "R" clears all 8 blocks and does so later, hence the wait. The dice below acts on
            // block 2 alone and within the call.
            upper().getRandomiseButton().handleMidiLearnMenuResult (LvRndRstButton::initialiseItem);
            ASSERT_TRUE (MessagePump::until ([&] { return allSteps (0, c.page, c.expected); })) << c.what;
        }
        else
        {
            // true asks for a clear, as a right click on the dice does; false would draw.
            unit (0, 1).randomiseOrClearPage (true);

            for (int i = 0; i < 8; ++i)
                EXPECT_EQ (bars (0, 1, c.page).getBar (i).getValue(), c.expected) << c.what << " step " << i;

            EXPECT_EQ (bars (0, 0, c.page).getBar (0).getValue(), 5.0) << c.what << ": the dice keeps to its block";
        }
    }
}

TEST_F (UpperPanel, TheRangeBoxShowsPercentAndScalesTheRandomDraw)
{
    auto& range = upper().getRangeBox();
    EXPECT_EQ (range.getValue(), 1.0) << "the builder's 1";
    EXPECT_EQ (range.getTextFromValue (1.0), "100%");
    EXPECT_EQ (range.getTextFromValue (0.5), "50%");

    range.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (root ("ssrndrng"), 0.5);
    EXPECT_EQ (upper().getRandomRange(), 0.5);

    // "R" draws each unit's page as the row does with 0.5^1.2 from the same seed.
    processor->randomSeedSource = [] { return (juce::int64) 77; };
    setParameter ("trk1_stepparam", 2.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return unit (0, 3).getPageSwitcher().getCurrentTabIndex() == 2; }));

    auto& pitch = bars (0, 3, 2);
    // Puts all 8 bars in use, so that the comparison covers a full row.
    pitch.setStepCount (8);
    pitch.setAllValues (20.0);
    upper().handleCommandMessage (LvRndRstButton::randomiseCommand);
    juce::Array<double> drawn;

    for (int i = 0; i < 8; ++i)
        drawn.add (pitch.getBar (i).getValue());

    // The replay has to start from the same values and the same seed as the first draw. Without
    // the reseed the generator would go on from where that draw left it and give other numbers.
    pitch.setAllValues (20.0);
    editor->getContext().paramBase.reseed (pitch.getRandom());
    // 0.5 to the power 1.2 is about 0.435, so half the range on the box draws less than half as
    // wide. The 1.2f is widened to double on purpose: it is not quite 1.2, and the results are
    // compared exactly.
    pitch.randomiseOrClear (false, std::pow (0.5, (double) 1.2f), 0.0);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (drawn[i], pitch.getBar (i).getValue()) << i;

    // Guards against a match between two draws that both left the bars at 20.
    EXPECT_NE (drawn, juce::Array<double> ({ 20, 20, 20, 20, 20, 20, 20, 20 }));

    // Other commands change nothing.
    for (const auto id : { -1, 2, 24, 2000 })
    {
        upper().handleCommandMessage (id);

        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (pitch.getBar (i).getValue(), drawn[i]) << id;
    }
}

TEST_F (UpperPanel, OnlyTheShownPagesSetAllBoxIsVisible)
{
    EXPECT_EQ (visibleBoxes(), "100000");

    setParameter ("trk4_stepparam", 3.0f);
    // Lets track 4's page switch finish, so that an unwanted change of the visible box would have
    // happened by now.
    ASSERT_TRUE (Settled::rowFollowed (upper().getStepSliderPanel (3).getPageColumn().getRow()));
    EXPECT_EQ (visibleBoxes(), "100000") << "track 4 is not shown";

    grid().setFocusedTrack (3);
    // The page set while track 4 was hidden decides the box as soon as the track is focused, with
    // no wait.
    EXPECT_EQ (visibleBoxes(), "000100");
    EXPECT_TRUE (upper().getSetAllBox (3).isEnabled());
    EXPECT_FALSE (upper().getSetAllBox (0).isEnabled());

    grid().setFocusedTrack (0);
    EXPECT_EQ (visibleBoxes(), "100000");

    // Automating the shown track's page switches every block and the box.
    setParameter ("trk1_stepparam", 4.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return visibleBoxes() == "000010"; }));

    // Each block has a page switcher of its own, and the one parameter has to move all 8.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (unit (0, b).getPageSwitcher().getCurrentTabIndex(), 4) << b;
}

TEST_F (UpperPanel, StepCellsAndBarsShareOneOnOffValueAndThePageButtonSwitchesTheBank)
{
    auto& cell = steps (2, 1).getCell (3);
    cell.setToggleState (true, juce::sendNotificationSync);

    ASSERT_TRUE (MessagePump::until ([&]
    {
        // The step has a bar on each of the six pages, and all of them must carry its on state in
        // "isactive".
        for (int p = 0; p < 6; ++p)
            if ((int) bars (2, 1, p).getBar (3).getProperties()["isactive"] != 1)
                return false;

        return true;
    }));

    // The way back: a write through the bar of a single page reaches the cell without a wait.
    bars (2, 1, 4).getBar (3).getOnOffValue() = 0;
    EXPECT_FALSE (cell.getToggleState());

    // The block page button shows blocks 5 to 8 above too.
    auto& stepSliders = upper().getStepSliderPanel (2);
    section (2).getBlockPageButton().triggerClick();
    // The panel has 8 units but shows them in banks of four, so unit 4 appearing means that units
    // 0 to 3 have gone.
    ASSERT_TRUE (MessagePump::until ([&] { return stepSliders.getUnit (4).isVisible(); }));
    EXPECT_FALSE (stepSliders.getUnit (0).isVisible());
    // isVisible() reads a component's own flag and not its parents', so this holds even while
    // track 1's panel is hidden.
    EXPECT_TRUE (upper().getStepSliderPanel (0).getUnit (0).isVisible()) << "other tracks keep theirs";
}

TEST_F (UpperPanel, ALearnedControllerRandomisesTheShownPageAndTheSlidersFollow)
{
    // The processor keeps only a pointer to the play head. Being static, the object outlives it
    // even if a failed ASSERT leaves the test before the pointer is cleared at the end.
    static TestPlayHead playHead;
    processor->setPlayHead (&playHead);
    processor->setNonRealtime (true);
    processor->prepareToPlay (48000.0, 256);
    processor->randomSeedSource = [] { return (juce::int64) 4242; };

    // Runs one audio block with a single message at sample 0: controller 21 on channel 1. The 256
    // samples match the size given to prepareToPlay().
    const auto block = [this] (int value)
    {
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, value), 0);
        processor->processBlock (audio, midi);
    };

    setParameter ("trk3_stepparam", 1.0f);
    upper().getTrackSelector().getButton (2).setToggleState (true, juce::sendNotificationSync);
    processor->startMidiLearn ("stepsliderrnd");
    // While learning is on, this message teaches the controller number. The assignment is awaited
    // before the controller is used.
    block (100);
    ASSERT_TRUE (MessagePump::until ([&] { return processor->getAssignedController ("stepsliderrnd") == 21; }));

    // Taken after the learning message, so that only the next one can account for a difference.
    juce::Array<double> before;

    for (int b = 0; b < 8; ++b)
        before.add (stored (2, 0, b, "g", 0));

    block (127);

    // The processor randomises the tree, then command 24 reloads the shown page.
    ASSERT_TRUE (MessagePump::until ([&]
    {
        // One changed block is enough, because a draw can by chance give a step the value it
        // already had.
        for (int b = 0; b < 8; ++b)
            if (stored (2, 0, b, "g", 0) != before[b])
                return true;

        return false;
    })) << "the gate page of track 3 was drawn";

    ASSERT_TRUE (MessagePump::until ([&]
    {
        // Compares all 64 bars with the tree, since the sliders reload from there after the
        // processor has drawn.
        for (int b = 0; b < 8; ++b)
            for (int i = 0; i < 8; ++i)
                if (bars (2, b, 1).getBar (i).getValue() != stored (2, 0, b, "g", i))
                    return false;

        return true;
    }));

    EXPECT_EQ (stored (1, 0, 0, "g", 0), 50.0) << "only the selected track";
    processor->setPlayHead (nullptr);
}

TEST_F (UpperPanel, RangeAndSetAllTravelWithTheStateAndADamagedStateGivesTheBuildersValues)
{
    // Both notifications are sent so that the values are stored in the tree, which is what the
    // saved state is made from.
    upper().getRangeBox().setValue (0.5, juce::sendNotificationSync);
    upper().getSetAllBox (0).setValue (90.0, juce::sendNotificationSync);

    openFreshWith (savedState (*processor), [] (Lvqsx2AudioProcessor&, LvQSX2_GridMode_UpperPanel& loaded)
    {
        EXPECT_EQ (loaded.getRangeBox().getTextFromValue (loaded.getRangeBox().getValue()), "50%");
        EXPECT_EQ (loaded.getSetAllBox (0).getTextFromValue (loaded.getSetAllBox (0).getValue()), "90");
    });

    // A damaged state's "nan" and "inf" never reach the tree: the reader gives the builder's values.
    const auto saved = savedState (*processor);
    // The state is XML in a binary wrapper, so it is unwrapped, edited as text attributes and
    // wrapped again before a fresh processor loads it.
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    auto* main = xml->getChildByName ("maintree");
    ASSERT_NE (main, nullptr);
    main->setAttribute ("ssrndrng", "nan");
    main->setAttribute ("stal1", "inf");
    juce::MemoryBlock damaged;
    juce::AudioProcessor::copyXmlToBinary (*xml, damaged);

    openFreshWith (damaged, [] (Lvqsx2AudioProcessor&, LvQSX2_GridMode_UpperPanel& loaded)
    {
        // The undamaged state held 0.5 and 90, so 1 and 100 show that the starting values were
        // used and not the saved ones.
        EXPECT_EQ (loaded.getRangeBox().getValue(), 1.0);
        EXPECT_EQ (loaded.getSetAllBox (0).getValue(), 100.0);
    });
}

TEST_F (UpperPanel, RootValuesThatReadAsNoFiniteNumberCountAsMissing)
{
    // The framework's conversion reads the texts "nan" and "inf" as numbers.
    Lvqsx2AudioProcessor fresh;
    // Written straight into the tree, past the reader that would replace them on loading, and
    // before the editor exists, so the panel meets them while it is being built.
    fresh.mainTree.setProperty ("ssrndrng", "nan", nullptr);
    fresh.mainTree.setProperty ("stal1", "inf", nullptr);
    fresh.mainTree.setProperty ("stal3", "-nan", nullptr);

    std::unique_ptr<Lvqsx2AudioProcessorEditor> freshEditor (dynamic_cast<Lvqsx2AudioProcessorEditor*> (fresh.createEditorIfNeeded()));
    ASSERT_NE (freshEditor, nullptr);
    ASSERT_TRUE (MessagePump::until ([&] { return freshEditor->getMainPanel().getGridPanel().getFocusedTrack() >= 0; }));
    MessagePump::drain();
    auto& loaded = freshEditor->getMainPanel().getGridPanel().getUpperPanel();

    EXPECT_EQ (loaded.getRangeBox().getValue(), 1.0);
    EXPECT_EQ (loaded.getRangeBox().getTextFromValue (loaded.getRangeBox().getValue()), "100%");
    // A value counted as missing gives 0 for a set-all box and 1 for the range. This differs from
    // loading a damaged state, where the first box gets 100.
    EXPECT_EQ (loaded.getSetAllBox (0).getValue(), 0.0);
    EXPECT_EQ (loaded.getSetAllBox (2).getValue(), 0.0);
    EXPECT_EQ (loaded.getRandomRange(), 1.0);

    const auto allFinite = [&fresh]
    {
        const auto node = fresh.mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te");

        // Reads the 64 values of page 0 in track 1's first snapshot. A property that is absent
        // converts to 0 and counts as finite.
        for (int b = 0; b < 8; ++b)
            for (int i = 0; i < 8; ++i)
                if (! std::isfinite ((double) node.getProperty (GridStepPages::propertyName (0, b, "v", i))))
                    return false;

        return true;
    };

    // Randomising uses the range and initialising uses the set-all value, so the two commands
    // together would carry either bad root value into the steps.
    for (const auto command : { LvRndRstButton::randomiseCommand, LvRndRstButton::initialiseCommand })
    {
        // The rows write what they drew at once.
        loaded.handleCommandMessage (command);
        MessagePump::drain();
        EXPECT_TRUE (allFinite()) << command;
    }

    EXPECT_TRUE (std::isfinite (StateTreeValues::readNumber (fresh.mainTree.getProperty ("ssrndrng"))));
    fresh.editorBeingDeleted (freshEditor.get());
}
