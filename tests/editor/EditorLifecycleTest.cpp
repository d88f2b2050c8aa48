/*
 * Follows an editor from opening to closing and checks what it shares with the processor
 * meanwhile: window settings, the live value tree, undo history, modulation sources and the
 * default look. Tree tests write to a snapshot node and read the result back from the tree or from
 * the state a host would receive. A state load replaces the nodes, so a node has to be looked up
 * again after it. The popup tests need a display and check that closing takes the open windows
 * along without touching later ones.
 */
#include "lookandfeel/HeadlessDisplay.h"
#include "support/EditorFixture.h"

#include <thread>

using EditorLifecycle = EditorFixture;

namespace
{
/** Track 1's first snapshot node, looked up from the live root. */
juce::ValueTree firstGridSnapshot (const LvEditorContext& context)
{
    // The returned tree is a handle on the shared node, not a copy, so setting a property on it
    // changes the live state.
    return context.getMainTree().getChildWithName ("tk1te").getChildWithName ("sp1te");
}

/** The state the host would get, asked for on a thread of its own. */
std::unique_ptr<juce::XmlElement> stateFromHostThread (Lvqsx2AudioProcessor& processor)
{
    // The calling thread blocks in join and pumps no messages, so getStateInformation has to
    // finish without help from the message loop. The join also keeps chunk alive and complete
    // before it is read.
    juce::MemoryBlock chunk;
    std::thread host ([&] { processor.getStateInformation (chunk); });
    host.join();
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

juce::String stepVelocityInState (const juce::XmlElement& state)
{
    // Expects maintree and tk1te to be present. A missing sp1te gives an empty string, which reads
    // as 0 and matches none of the velocities the tests expect.
    if (auto* snapshot = state.getChildByName ("maintree")->getChildByName ("tk1te")->getChildByName ("sp1te"))
        return snapshot->getStringAttribute ("tk1_bk1_v1");

    return {};
}
}

TEST_F (EditorLifecycle, ClosingWithTheCornerOptionOffKeepsTheStoredSize)
{
    storeSetting ("resize_rightcorner", 0);
    storeSetting ("window_width", 900);
    storeSetting ("window_height", 560);

    openEditor().setSize (945, 589);
    closeEditor();

    EXPECT_EQ (readSetting ("window_width"), juce::String ("900"));
    EXPECT_EQ (readSetting ("window_height"), juce::String ("560"));
}

// The corner option is not set here, so the test relies on it being on by default. The stored
// scale comes from the width: 945 / 1260 = 0.75.
TEST_F (EditorLifecycle, ClosingWithTheCornerOptionOnStoresSizeAndScale)
{
    storeSetting ("window_width", 900);
    storeSetting ("window_height", 560);

    openEditor().setSize (945, 589);
    closeEditor();

    EXPECT_EQ (processor->windowSize, juce::Point<int> (945, 589));
    EXPECT_EQ (readSetting ("window_width"), juce::String ("945"));
    EXPECT_EQ (readSetting ("window_height"), juce::String ("589"));
    EXPECT_EQ (readSetting ("window_scalefactor"), juce::String ("0.75"));
}

TEST_F (EditorLifecycle, UndoAndRedoATreeWriteMadeThroughTheUndoManager)
{
    auto& e = openEditor();
    const auto& context = e.getContext();
    auto& undoManager = context.undoManager;
    // Opening the editor may have left undoable steps; they must go, or the first undo below would
    // find something to revert.
    undoManager.clearUndoHistory();

    e.undoOrRedo (false);   // nothing to undo: nothing happens
    e.undoOrRedo (true);

    undoManager.beginNewTransaction();
    // Handing over the undo manager is what records the write. The tests that pass nullptr change
    // the tree without leaving an undo step.
    firstGridSnapshot (context).setProperty ("tk1_bk1_oo1", 1, &undoManager);

    e.undoOrRedo (false);
    EXPECT_EQ ((int) firstGridSnapshot (context).getProperty ("tk1_bk1_oo1"), 0);

    e.undoOrRedo (true);
    EXPECT_EQ ((int) firstGridSnapshot (context).getProperty ("tk1_bk1_oo1"), 1);
}

TEST_F (EditorLifecycle, TimerOneRunsTheLockedGridReset)
{
    auto& e = openEditor();
    // 12 differs from the 100 that the reset writes, so reaching 100 proves that the reset ran.
    firstGridSnapshot (e.getContext()).setProperty ("tk1_bk1_v1", 12, nullptr);

    e.startTimer (Lvqsx2AudioProcessorEditor::gridResetTimer, 10);
    ASSERT_TRUE (MessagePump::until ([&] { return (int) firstGridSnapshot (e.getContext()).getProperty ("tk1_bk1_v1") == 100; }));
    // The timer is a one-shot: it has stopped itself by the time the reset shows.
    EXPECT_FALSE (e.isTimerRunning (Lvqsx2AudioProcessorEditor::gridResetTimer));
}

TEST_F (EditorLifecycle, ModSourceHoverNamesTheSourceOrOff)
{
    auto& e = openEditor();

    e.setModSourceHover ("mod7");
    EXPECT_EQ (processor->modHoverValue.toString(), juce::String ("mod7"));

    e.setModSourceHover ("off");
    EXPECT_EQ (processor->modHoverValue.toString(), juce::String ("off"));

    e.setModSourceHover ({});
    EXPECT_EQ (processor->modHoverValue.toString(), juce::String ("off"));
}

TEST_F (EditorLifecycle, ModSourcePolarityIsTheProcessors)
{
    auto& e = openEditor();
    // Sources count from zero and LFO names from one, so lfo3_bi decides source 2. Source 1 stays
    // unipolar, which shows that the flag reaches no neighbour.
    processor->setParamValue (processor->catalogue.indexOf ("lfo3_bi"), 1.0f);

    EXPECT_TRUE (e.isModSourceBipolar (2));
    EXPECT_FALSE (e.isModSourceBipolar (1));
    EXPECT_TRUE (e.isModSourceBipolar (5));
    EXPECT_FALSE (e.isModSourceBipolar (9));
}

TEST_F (EditorLifecycle, TheBaseLookIsTheDefaultWhileAnEditorIsOpen)
{
    auto& e = openEditor();
    auto* base = dynamic_cast<LvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE (base, nullptr);
    EXPECT_EQ (base->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff2a3b44u);
    EXPECT_EQ (e.getMainPanel().getComponentID(), juce::String ("mainpanel"));
    EXPECT_FALSE (e.isOpaque());

    closeEditor();
    // The cast is made again on the current default look, since the pointer taken earlier may no
    // longer be valid once the editor has closed.
    EXPECT_EQ (dynamic_cast<LvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

//==============================================================================
TEST_F (EditorLifecycle, AWriteIntoTheLiveTreeShowsInTheHostStateAtOnce)
{
    auto& e = openEditor();
    firstGridSnapshot (e.getContext()).setProperty ("tk1_bk1_v1", 77, nullptr);

    // No messages are pumped after the write, so a state that was refreshed only later by the
    // message loop would miss the 77.
    const auto state = stateFromHostThread (*processor);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (stepVelocityInState (*state).getIntValue(), 77);
}

TEST_F (EditorLifecycle, AfterAStateLoadOnlyANodeLookedUpAgainTakesWrites)
{
    auto& e = openEditor();
    // Taken before the load on purpose: afterwards this handle still points to the old node, which
    // no longer belongs to the live tree.
    auto kept = firstGridSnapshot (e.getContext());

    juce::XmlElement saved ("LVQSX2");
    processor->createStateXml (saved);
    processor->restoreStateFromXml (&saved);

    // Edits made while a load settles are not taken; wait for its end.
    ASSERT_TRUE (MessagePump::until ([&] { return ! processor->stateLoading.load(); }));

    // The write succeeds on the old node but goes nowhere: the state keeps the loaded 100, not 33.
    kept.setProperty ("tk1_bk1_v1", 33, nullptr);
    auto state = stateFromHostThread (*processor);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (stepVelocityInState (*state).getIntValue(), 100) << "a detached node reached the state";

    firstGridSnapshot (e.getContext()).setProperty ("tk1_bk1_v1", 44, nullptr);
    state = stateFromHostThread (*processor);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (stepVelocityInState (*state).getIntValue(), 44);
}

//==============================================================================
TEST_F (EditorLifecycle, TheClosingEditorDeletesItsPopupsAtOnce)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = openEditor();
    auto& keeper = e.getPopupKeeper();

    auto content = std::make_unique<juce::Component>();
    content->setSize (100, 60);
    // Must be taken before the content is moved into the box, because the unique_ptr is null
    // afterwards. The safe pointers turn null when their components are deleted, which is how the
    // deletion is seen below.
    juce::Component::SafePointer<juce::Component> callOutContent (content.get());
    juce::Component::SafePointer<juce::CallOutBox> box (
        &LvPopupKeeper::launchCallOutBox (mainPanel(), std::move (content), { 10, 10, 20, 20 }, nullptr));

    juce::PopupMenu menu;
    menu.addItem (1, "One");
    // Starts at -1 so that a callback that never ran can be told from the 0 of a dismissed menu.
    auto menuResult = -1;
    LvPopupKeeper::showMenuAsync (mainPanel(), menu, juce::PopupMenu::Options().withTargetScreenArea ({ 50, 50, 10, 10 }),
                                  [&menuResult] (int result) { menuResult = result; });

    // Index 0 is the frontmost modal component. The menu was opened last, so this is its window
    // and not the box.
    juce::Component::SafePointer<juce::Component> menuWindow (juce::Component::getCurrentlyModalComponent (0));

    ASSERT_NE (box, nullptr);
    ASSERT_NE (menuWindow, nullptr);
    EXPECT_NE (menuWindow.getComponent(), box.getComponent());
    EXPECT_EQ (keeper.getNumOpen(), 2);

    closeEditor();
    EXPECT_EQ (box, nullptr);
    EXPECT_EQ (callOutContent, nullptr);
    EXPECT_EQ (menuWindow, nullptr);

    // The menu's callback has heard that nothing was chosen.
    EXPECT_EQ (menuResult, 0);
    MessagePump::drain();
    EXPECT_EQ (menuResult, 0);
}

TEST_F (EditorLifecycle, ABoxClosedWithTheOthersLeavesTheNextBoxOpen)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = openEditor();
    auto& keeper = e.getPopupKeeper();

    const auto launch = [&]
    {
        auto content = std::make_unique<juce::Component>();
        content->setSize (100, 60);
        return juce::Component::SafePointer<juce::CallOutBox> (
            &LvPopupKeeper::launchCallOutBox (mainPanel(), std::move (content), { 10, 10, 20, 20 }, nullptr));
    };

    // The first box's late "finished" message must not take the box opened
    // after it, which may sit where the first one was.
    for (int i = 0; i < 4; ++i)
    {
        launch();
        // No messages are pumped between closing and reopening, so the first box's message is
        // still waiting when the second box exists; the drain then delivers it.
        keeper.closeAll();
        auto next = launch();
        MessagePump::drain();
        EXPECT_NE (next, nullptr) << i;
        EXPECT_EQ (keeper.getNumOpen(), 1) << i;
        // Leaves nothing open, so the count of 1 in the next pass stands for its new box alone.
        keeper.closeAll();
    }
}
