/*
 * Exercises the container that shows the step mode editor for one track at a time. A call to
 * showTrackPage gives the step mode flags, the track and the page, and the container then creates,
 * reuses, closes or replaces its editor. Pages 0 to 3 are pitch and the three parameter pages, and
 * 4 is the empty page. The last test swaps the state tree under an open editor and checks that
 * reads and writes move to the new nodes.
 */
#include "panels/euclid/StepEditFixture.h"

#include "panels/euclid/LvQSX2_EuclidMode_BottomStepModeEditPanel.h"
#include "support/MessagePump.h"
#include "support/Settled.h"

namespace
{
// One step mode flag per page, in page order: index 0 is pitch, 1 to 3 are the parameter units.
constexpr std::array<juce::uint8, 4> allOn { 1, 1, 1, 1 };
}

class StepModeEditor : public StepEditFixture
{
protected:
    // The caller owns the container. Held in a local of the test body, it is destroyed before the
    // fixture is torn down.
    std::unique_ptr<LvQSX2_EuclidMode_BottomStepModeEditPanel> makeContainer()
    {
        auto c = std::make_unique<LvQSX2_EuclidMode_BottomStepModeEditPanel> (processor->mainTree,
                                                                               processor->euclidData,
                                                                               processor->scaleData);
        inEditor (*c, { 0, 0, 997, 213 });
        return c;
    }
};

TEST_F (StepModeEditor, LaysOutTheEditorAndItsPageButtons)
{
    auto container = makeContainer();
    container->showTrackPage (allOn, 1, 1);
    auto* stepEditor = container->getEditor();
    ASSERT_NE (stepEditor, nullptr);

    EXPECT_EQ (stepEditor->getComponentID(), "euclidsmepanel");
    EXPECT_EQ (container->getComponentID(), "euclidbsmepanel");
    EXPECT_EQ (stepEditor->getLocalBounds(), juce::Rectangle<int> (0, 0, 995, 211));
    EXPECT_EQ (stepEditor->getTitleLabel().getBounds(), juce::Rectangle<int> (300, 8, 395, 19));
    EXPECT_EQ (stepEditor->getCloseButton().getBounds(), juce::Rectangle<int> (965, 8, 20, 20));
    EXPECT_EQ (stepEditor->getPageButtons().getBounds(), juce::Rectangle<int> (12, 8, 186, 20));
    EXPECT_EQ (stepEditor->getPageTabs().getBounds(), juce::Rectangle<int> (7, 32, 981, 160));
    EXPECT_EQ (stepEditor->getStepStatePanel().getBounds(), juce::Rectangle<int> (7, 194, 981, 7));

    struct Case { int width, buttonWidth, firstX; };

    // The expected numbers fit a 2 px margin, four equal buttons rounded down, and the rest split
    // in half. At 186, 184 / 4 is 46 and the 2 px left over start the row at 1. At 193, 191 / 4
    // rounds down to 47, and half of the 5 px left over rounds down to 2.
    for (const auto& c : { Case { 186, 46, 1 }, Case { 193, 47, 2 } })
    {
        auto& buttons = stepEditor->getPageButtons();
        buttons.setSize (c.width, 20);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (buttons.getButton (i).getBounds(),
                       juce::Rectangle<int> (c.firstX + i * c.buttonWidth, 1, c.buttonWidth, 18)) << c.width << " " << i;
    }

    // Page 4 is the empty page and lights "Prob".
    stepEditor->setPage (4);
    EXPECT_EQ (stepEditor->getPageTabs().getCurrentTabIndex(), 4);
    EXPECT_TRUE (stepEditor->getPageButtons().getButton (3).getToggleState());
    stepEditor->getPageButtons().getButton (2).triggerClick();
    // triggerClick only posts the click, so the page changes once the messages have been handled.
    MessagePump::drain();
    EXPECT_EQ (stepEditor->getCurrentPage(), 2);
}

TEST_F (StepModeEditor, OpensSwitchesClosesAndReplacesTheEditor)
{
    auto container = makeContainer();
    container->showTrackPage (allOn, 1, 1);
    auto* stepEditor = container->getEditor();
    EXPECT_EQ (stepEditor->getCurrentPage(), 1);

    container->showTrackPage (allOn, 1, 2);
    // The same pointer shows that changing page within a track keeps the editor and its widgets.
    EXPECT_EQ (container->getEditor(), stepEditor);
    EXPECT_EQ (stepEditor->getCurrentPage(), 2);
    EXPECT_FALSE (container->isTimerRunning (0));

    // The page on show asked for again closes 30 ms later.
    container->showTrackPage (allOn, 1, 2);
    // The empty page appears at once; only the rest of the closing waits for timer 0.
    EXPECT_EQ (stepEditor->getCurrentPage(), 4);
    EXPECT_EQ (container->getTimerInterval (0), 30);
    // Calling the callback by hand avoids the 30 ms wait. It must stop the timer itself, and the
    // editor object survives the close.
    container->timerCallback (0);
    EXPECT_FALSE (container->isTimerRunning (0));
    EXPECT_EQ (container->getEditor(), stepEditor);

    // Reopening the same track reuses the editor.
    container->showTrackPage (allOn, 1, 0);
    EXPECT_EQ (container->getEditor(), stepEditor);
    EXPECT_EQ (stepEditor->getCurrentPage(), 0);

    // Disabling shows the empty page.
    container->setEnabled (false);
    EXPECT_EQ (stepEditor->getCurrentPage(), 4);
    container->setEnabled (true);

    // Another track replaces it with that track's flags and writes nothing of track 2's.
    {
        // The counter listens to track index 1 and everything below it. Its scope lasts past the
        // longest editor delay, so a late write by the outgoing editor would be counted too.
        TreeChangeCounter counter (processor->mainTree.getChildWithName (StateTreeNames::get().stepModeNode)
                                       .getChildWithName (StateTreeNames::get().euclidTrackNode[1]));
        container->showTrackPage ({ 0, 1, 0, 1 }, 4, 3);
        MessagePump::drain();
        ASSERT_TRUE (Settled::delayedCallsRun (stepEditorDelayMs));
        EXPECT_EQ (counter.changes, 0);
    }

    // Fetched again, because stepEditor points to the editor that was just replaced.
    auto* fifth = container->getEditor();
    EXPECT_EQ (fifth->getTrackIndex(), 4);
    EXPECT_EQ (fifth->getCurrentPage(), 3);
    // The flags { 0, 1, 0, 1 } map to pitch off, unit 1 on, unit 2 off and unit 3 on.
    EXPECT_FALSE (fifth->getPitchUnit().getStepModeButton().getToggleState());
    EXPECT_TRUE (fifth->getParamUnit (1).getStepModeButton().getToggleState());
    EXPECT_FALSE (fifth->getParamUnit (2).getStepModeButton().getToggleState());
    EXPECT_TRUE (fifth->getParamUnit (3).getStepModeButton().getToggleState());
    EXPECT_EQ (fifth->getParamUnit (2).getComponentID(), "tk5_gsmepanel");
}

TEST_F (StepModeEditor, AfterAStateLoadCommand2000PutsEveryPageOnTheNewNode)
{
    auto container = makeContainer();
    container->showTrackPage (allOn, 0, 2);
    auto& gate = container->getEditor()->getParamUnit (2);
    auto& pitch = container->getEditor()->getPitchUnit();

    // These handles keep the old nodes alive after the state load, so they can be compared with
    // the new ones and checked for stray writes.
    auto oldGate = pageNode (0, 2);
    auto oldPitch = pageNode (0, 0);
    oldGate.setProperty ("tk1_gsv1", 77.0, nullptr);
    oldPitch.setProperty ("tk1_pcsv1", 70.0, nullptr);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // Changed after the snapshot, so the loaded values (77 and 70) differ from the ones last set
    // (10 and 40) and a missed reload cannot pass.
    oldGate.setProperty ("tk1_gsv1", 10.0, nullptr);
    oldPitch.setProperty ("tk1_pcsv1", 40.0, nullptr);

    processor->setStateInformation (state.getData(), (int) state.getSize());
    // ValueTree comparison is by identity, not content, so this waits until the gate page is a
    // different node.
    ASSERT_TRUE (MessagePump::until ([&] { return pageNode (0, 2) != oldGate; }));

    container->handleCommandMessage (2000);
    ASSERT_TRUE (MessagePump::until ([&] { return gate.getMultiSlider().getBar (0).getValue() == 77.0
                                                  && pitch.getMultiSlider().getAbsSlider (0).getValue() == 70.0; }));
    EXPECT_EQ (gate.getPageNode(), pageNode (0, 2));

    // An edit reaches the live node and the saved state, never the detached one.
    gate.getSetAllSlider().setValue (33.0, juce::sendNotificationSync);
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 2, 5) == 33.0; }));
    // Awaited separately, as the set-all value is stored later than the steps, 100 ms after the
    // last change.
    ASSERT_TRUE (MessagePump::until ([&] { return (double) pageNode (0, 2).getProperty ("sa") == 33.0; }));
    EXPECT_NE ((double) oldGate.getProperty ("sa"), 33.0);
    EXPECT_NE ((double) oldGate.getProperty ("tk1_gsv6"), 33.0);
    // Step 1 of the old node still holds the 10 written after the snapshot, so neither the load
    // nor the edit touched it.
    EXPECT_EQ ((double) oldGate.getProperty ("tk1_gsv1"), 10.0);

    juce::MemoryBlock after;
    processor->getStateInformation (after);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (after.getData(), (int) after.getSize());
    ASSERT_NE (xml, nullptr);
    // The text stops before the closing quote, so both 33 and 33.0 match.
    EXPECT_TRUE (xml->toString().contains ("tk1_gsv6=\"33"));
}
