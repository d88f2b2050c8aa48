/*
 * Checks the editor's main panel together with the processor behind it: layout, mode switching,
 * the MIDI port menu, and the routing of commands and refreshes to the nested views. A typical
 * test opens the editor through the fixture, changes a parameter, the stored state or a control,
 * and reads the effect on the other side. Effects that travel by message, timer or another thread
 * are awaited with MessagePump::until, while direct calls are checked at once. Anything the editor
 * should meet on opening, such as the list of MIDI outputs or the starting mode, is set before
 * openEditor().
 */
#include "support/EditorFixture.h"

#include <thread>

namespace
{
    /** The main panel's MIDI outputs for the life of a test. */
    struct ScopedMidiOutputs
    {
        // The lister is shared by the whole class, not held per panel. It captures the names by
        // value, so it does not depend on the argument's lifetime.
        explicit ScopedMidiOutputs (juce::StringArray names)
        {
            LvQSX2_MainPanel::setMidiOutputLister ([names] { return names; });
        }

        // Clears the lister instead of putting back an earlier one. Where a test has its own
        // instance inside the fixture's, the fixture's empty list is not in force again once the
        // inner one has gone.
        ~ScopedMidiOutputs()   { LvQSX2_MainPanel::setMidiOutputLister (nullptr); }
    };

    // Joins text and id, as in "Synth A=2", so a single comparison covers the texts, the ids and
    // their order.
    juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts;

        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i) + "=" + juce::String (box.getItemId (i)));

        return texts;
    }

    /** Counts clicks and changes without acting on them. */
    struct NotificationCounter : juce::Button::Listener, juce::ComboBox::Listener
    {
        void buttonClicked (juce::Button*) override       { ++count; }
        void comboBoxChanged (juce::ComboBox*) override   { ++count; }
        // Shared by both callbacks, so a zero shows that neither control notified.
        int count = 0;
    };
}

class MainPanel : public EditorFixture
{
protected:
    // Takes the normalised value from 0 to 1, so callers divide an index among eight by 7: index 6
    // is 6/7. The id must exist, because the lookup's result is used unchecked.
    void setParameter (const char* id, float normalised)
    {
        processor->valueTreeState.getParameter (id)->setValueNotifyingHost (normalised);
    }

    // Saves the processor's state and reads the port name back from its XML. The marker text for a
    // block that holds no XML keeps that failure apart from an empty name, which stands for Host.
    // With fromAnotherThread the save runs on a thread of its own while the caller waits in
    // join(), so no messages are served during it.
    juce::String storedPortName (bool fromAnotherThread)
    {
        juce::MemoryBlock block;

        if (fromAnotherThread)
            std::thread ([&] { processor->getStateInformation (block); }).join();
        else
            processor->getStateInformation (block);

        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return xml != nullptr ? xml->getStringAttribute ("midiport") : juce::String ("(no state)");
    }

    // As a member this is in place before a test body can open the editor, so the menu does not
    // depend on the devices of the machine running the tests.
    ScopedMidiOutputs outputs { {} };
};

TEST_F (MainPanel, LayoutAtTheBaseSize)
{
    openEditor();
    auto& m = mainPanel();
    ASSERT_EQ (m.getBounds(), juce::Rectangle<int> (0, 0, 1260, 785));

    // The heights add up: the mode panels end at 36 + 726 = 762, where the status bar starts, and
    // 762 + 23 gives the full 785. The empty rectangles are expectations too: the port menu and
    // the trigger panel exist but take up no area.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] {
        { &m.getStatusBar(), { 2, 762, 1258, 23 } },
        { &m.getMidiRecPanel(), { 882, 0, 377, 36 } },
        { &m.getMidiMapPanel(), { 784, 0, 96, 36 } },
        { &m.getModeButton(), { 3, 2, 64, 32 } },
        { &m.getMidiLabel(), { 73, 0, 136, 12 } },
        { &m.getMuteButton(), { 74, 13, 38, 20 } },
        { &m.getThruButton(), { 114, 13, 38, 20 } },
        { &m.getChannelLockButton(), { 154, 13, 54, 20 } },
        { &m.getPresetBar(), { 212, 1, 566, 34 } },
        { &m.getModePanels(), { 1, 36, 1258, 726 } },
        { &m.getPortMenu(), {} },
        { &m.getMidiTrigPanel(), {} },
    };

    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    EXPECT_EQ (m.getPresetBar().leftOffset, 211);
    // With no depth for a tab bar, the grid gets the whole 1258 by 726 of the mode panels.
    EXPECT_EQ (m.getModePanels().getTabBarDepth(), 0);
    EXPECT_EQ (m.getGridPanel().getBounds(), juce::Rectangle<int> (0, 0, 1258, 726));

    // Two thin lines either side of the MIDI block.
    const auto lines = m.getSeparatorPath().getBounds();
    // The left line falls between the mode button's right edge at 67 and the MIDI label at 73, the
    // right one between the channel lock button's edge at 208 and the preset bar at 212.
    EXPECT_NEAR (lines.getX(), 70.75f, 0.01f);
    EXPECT_NEAR (lines.getRight(), 211.25f, 0.01f);
    EXPECT_NEAR (lines.getHeight(), 36.0f, 0.01f);
}

TEST_F (MainPanel, ControlsCarryTheirTextsTooltipsAndLearnIds)
{
    openEditor();
    auto& m = mainPanel();

    EXPECT_EQ (m.getModeButton().getParamID(), juce::String ("mainmode"));
    EXPECT_EQ (m.getMuteButton().getParamID(), juce::String ("global_mute"));
    EXPECT_EQ (m.getThruButton().getParamID(), juce::String ("midithru"));
    EXPECT_EQ (m.getModeButton().getTooltip(), juce::String ("Switches Grid/Euclidean sequencer"));
    EXPECT_EQ (m.getMuteButton().getButtonText() + m.getThruButton().getButtonText() + m.getChannelLockButton().getButtonText(),
               juce::String ("MUTETHRUCH LOCK"));
    EXPECT_EQ (m.getMidiLabel().getText(), juce::String ("MIDI"));
    // Both tabs have the same name, so the views are told apart by index: 0 is the grid, 1 the
    // Euclidean view.
    EXPECT_EQ (m.getModePanels().getTabNames(), juce::StringArray ({ "Grid", "Grid" }));
    EXPECT_EQ (m.getPortMenu().getTextWhenNothingSelected(), juce::String ("Host"));
    EXPECT_EQ (m.getPresetBar().getPresetButton().getButtonText(), processor->presetNameValue.toString());
    EXPECT_TRUE (m.getMidiTrigPanel().isAttached());
    EXPECT_TRUE (m.getMidiRecPanel().isAttached());
}

TEST_F (MainPanel, TheMainModeSwitchesTheViewsFromTheStartAndUnderAutomation)
{
    // The processor is made first so that the mode is already set when the editor is built. This
    // checks the opening state, not a switch.
    makeProcessor();
    setParameter ("mainmode", 1.0f);
    openEditor();
    auto& m = mainPanel();

    EXPECT_TRUE (m.getModeButton().getToggleState());
    EXPECT_EQ (m.getModePanels().getCurrentTabIndex(), 1);
    EXPECT_TRUE (m.getEuclidPanel().isVisible() && m.getEuclidPanel().isEnabled());
    EXPECT_FALSE (m.getGridPanel().isEnabled());
    EXPECT_TRUE (m.getEuclidPanel().getScalePanel().getTypePanel().getType1Panel().isTimerRunning (ScaleType3Panel::refreshTimer))
        << "the type-1 scale unit shows its preset name again";

    // The host automates from its own thread. A colour changed meanwhile
    // shows in the grid once it comes back.
    processor->trackColours[0] = 0xff203040;
    std::thread ([this] { setParameter ("mainmode", 0.0f); }).join();
    ASSERT_TRUE (MessagePump::until ([&] { return m.getModePanels().getCurrentTabIndex() == 0; }));
    EXPECT_TRUE (m.getGridPanel().isVisible() && m.getGridPanel().isEnabled());
    EXPECT_FALSE (m.getEuclidPanel().isEnabled());
    EXPECT_FALSE (m.getEuclidPanel().isVisible());
    // The colour was written straight into the processor's array, without setTrackColour, so the
    // grid has to read it again when it returns.
    EXPECT_EQ (chainerButton (0).findColour (juce::TextButton::textColourOnId), juce::Colour (0xff203040));
}

TEST_F (MainPanel, TabFlipsEveryBlockPageInGridModeAndCyclesTheEuclideanViews)
{
    openEditor();
    auto& m = mainPanel();

    // One digit for each track, "1" where its block page button is on, so one string compares all
    // eight.
    auto pages = [&]
    {
        juce::String states;

        for (int t = 0; t < 8; ++t)
            states << (m.getGridPanel().getTrackPanel (t).getGridSection().getBlockPageButton().getToggleState() ? "1" : "0");

        return states;
    };

    m.handleTabKey();
    EXPECT_EQ (pages(), juce::String ("11111111"));
    // Looks past the button on the last track: the flip must reach the panels as well.
    EXPECT_TRUE (m.getGridPanel().getTrackPanel (7).getGridSection().getBlockPanel (4).isVisible());
    m.handleTabKey();
    EXPECT_EQ (pages(), juce::String ("00000000"));

    m.getModeButton().setToggleState (true, juce::sendNotification);
    auto& euclid = m.getEuclidPanel();
    // The view steps through 0, 1 and 2 and wraps. Four presses cover the return to 0 and one step
    // beyond it.
    const int expected[] { 1, 2, 0, 1 };

    for (const auto view : expected)
    {
        m.handleTabKey();
        EXPECT_EQ (euclid.getViewMode(), view);
        EXPECT_TRUE (euclid.getViewModeButton (view).getToggleState());
    }

    // The four presses in Euclidean mode must not have flipped the grid's pages.
    EXPECT_EQ (pages(), juce::String ("00000000"));
}

TEST_F (MainPanel, PortMenuListsHostThenTheOutputsAndStoresTheChoice)
{
    {
        // With an empty output list the menu still offers Host. The editor is then closed, so that
        // a newly built menu meets the second list.
        openEditor();
        EXPECT_EQ (itemTexts (mainPanel().getPortMenu()), juce::StringArray ("Host=1"));
        closeEditor();
    }

    ScopedMidiOutputs devices ({ "Synth A", "Synth B" });
    openEditor();
    auto& menu = mainPanel().getPortMenu();
    auto& global = processor->globalData;
    ASSERT_EQ (itemTexts (menu), juce::StringArray ({ "Host=1", "Synth A=2", "Synth B=3" }));

    // Host has id 1 and the outputs follow from 2, so id 3 is the second device.
    menu.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (global.midiPortName, juce::String ("Synth B"));
    EXPECT_TRUE (global.midiPortSet);
    EXPECT_EQ (storedPortName (false), juce::String ("Synth B"));

    // Reset by hand so that choosing Host has to set it again. Host is stored as an empty name, so
    // the name alone would not show that a choice was made.
    global.midiPortSet = false;
    menu.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (global.midiPortName, juce::String());
    EXPECT_TRUE (global.midiPortSet);

    // The state writer on a host thread sees the choice once its mirror has caught up.
    menu.setSelectedId (2, juce::sendNotificationSync);
    ASSERT_TRUE (MessagePump::until ([&] { return storedPortName (true) == "Synth A"; }));
}

TEST_F (MainPanel, StoredPortAndChannelLockAreShownWithoutNotifying)
{
    ScopedMidiOutputs devices ({ "Synth A", "Synth B" });
    openEditor();
    auto& m = mainPanel();
    auto& global = processor->globalData;
    NotificationCounter notifications;
    m.getPortMenu().addListener (&notifications);
    m.getChannelLockButton().addListener (&notifications);

    // Written straight to the stored data, so the menu knows nothing of it until
    // selectStoredMidiPort() looks the name up among its items.
    global.midiPortName = "Synth B";
    m.selectStoredMidiPort();
    EXPECT_EQ (m.getPortMenu().getSelectedId(), 3);

    // A device that is gone leaves the menu as it was and stores nothing.
    global.midiPortName = "Gone";
    m.selectStoredMidiPort();
    EXPECT_EQ (m.getPortMenu().getSelectedId(), 3);
    EXPECT_EQ (global.midiPortName, juce::String ("Gone"));
    EXPECT_FALSE (global.midiPortSet);

    global.chLock = true;
    m.refreshChannelLock();
    EXPECT_TRUE (m.getChannelLockButton().getToggleState());

    // A notification may be posted instead of sent at once, so the queue is emptied before the
    // count is read.
    MessagePump::drain();
    EXPECT_EQ (notifications.count, 0);
    // The counter is a local and the controls live on in the editor, so it has to be taken off
    // both before the test ends.
    m.getPortMenu().removeListener (&notifications);
    m.getChannelLockButton().removeListener (&notifications);

    // triggerClick() posts the click, hence the wait. The lock was shown as on, so the click must
    // turn it off and, unlike the refresh, store the result.
    m.getChannelLockButton().triggerClick();
    MessagePump::until ([&] { return ! global.chLock; });
    EXPECT_FALSE (global.chLock);
}

TEST_F (MainPanel, RandomiseCommandsReachOnlyTheirTarget)
{
    struct Case
    {
        int command;
        float trackSelect;
        juce::StringArray posted;
    };

    openEditor();
    auto& posted = recordPostedCommands();

    // Command 7 lies just below the routed range and posts nothing. From 8 the number picks the
    // grid section, 11 giving 11 - 7 = 4, and from 16 the chainer, 19 giving 19 - 15 = 4. For 24
    // the selected track decides instead: track index 2 leads to gridssunit3.
    const Case cases[] {
        { 7, 0.0f, {} },
        { 8, 0.0f, { "gridsec1 2000" } },
        { 11, 0.0f, { "gridsec4 2000" } },
        { 15, 0.0f, { "gridsec8 2000" } },
        { 16, 0.0f, { "chainer1 2000" } },
        { 19, 0.0f, { "chainer4 2000" } },
        { 24, 2.0f, { "gridssunit3 0" } },
        { 31, 7.0f, { "gridssunit8 0" } },
    };

    for (const auto& c : cases)
    {
        posted.clear();
        setParameter ("trksel", c.trackSelect / 7.0f);
        mainPanel().handleCommandMessage (c.command);
        EXPECT_EQ (posted, c.posted) << c.command;
    }

    // A missing child ends the routing without a word.
    auto& track4 = mainPanel().getGridPanel().getTrackPanel (3);
    // Index 3 is track 4, whose section is the one command 11 reached in the table above. It is
    // detached, not deleted.
    track4.removeChildComponent (&track4.getGridSection());
    posted.clear();
    mainPanel().handleCommandMessage (11);
    EXPECT_TRUE (posted.isEmpty());
}

TEST_F (MainPanel, RefreshAfterAStateLoadCallsTheViewsThenPostsToAllTwentySevenTargets)
{
    openEditor();
    auto& m = mainPanel();
    juce::StringArray posted;
    bool viewRefreshedFirst = false;
    // The view is sampled at the first post alone. A look after the refresh could not tell which
    // of the two came first.
    m.setCommandPoster ([&] (juce::Component& target, int commandId)
                        {
                            if (posted.isEmpty())
                                viewRefreshedFirst = euclidViewRefreshed();

                            posted.add (target.getComponentID() + " " + juce::String (commandId));
                        });

    markEuclidView();
    m.refreshAfterStateLoad();

    EXPECT_TRUE (viewRefreshedFirst) << "the Euclidean view refreshes before anything is posted";
    EXPECT_TRUE (m.getGridPanel().getUpperPanel().getChainerPanel().isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer))
        << "the chainer panel shows the loaded selection";
    EXPECT_EQ (m.getGridPanel().getFocusedTrack(), -1) << "the focus is applied afresh";

    // The list is compared in order: 8 grid sections, 8 chainers, 3 single panels and 8 step units
    // make the 27.
    juce::StringArray expected;

    for (int t = 1; t <= 8; ++t)
        expected.add ("gridsec" + juce::String (t) + " 2000");

    for (int c = 1; c <= 8; ++c)
        expected.add ("chainer" + juce::String (c) + " 2000");

    expected.addArray ({ "euclidbsmepanel 2000", "scalenormal 2000", "scalecustom 2000" });

    for (int n = 1; n <= 8; ++n)
        expected.add ("gridssunit" + juce::String (n) + " 2000");

    EXPECT_EQ (posted, expected);

    // One target gone: the others still hear of it.
    auto* scaleType = m.getEuclidPanel().findChildWithID ("scalemainpanel")->findChildWithID ("scaletypepanel");
    scaleType->removeChildComponent (scaleType->findChildWithID ("scalenormal"));
    posted.clear();
    m.refreshAfterStateLoad();
    // Removes one entry, so the other 26 must still arrive in the same order.
    expected.removeString ("scalenormal 2000");
    EXPECT_EQ (posted, expected);

    // The state load has already refreshed the view and started the timer. Marking the one and
    // stopping the other makes sure the checks below see the work of refreshAfterInitialise().
    markEuclidView();
    auto& chainers = m.getGridPanel().getUpperPanel().getChainerPanel();
    chainers.stopTimer (LvQSX2_GridMode_ChainerPanel::showTimer);
    m.refreshAfterInitialise();
    EXPECT_TRUE (chainers.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));
    EXPECT_TRUE (euclidViewRefreshed());
}

TEST_F (MainPanel, PostedRefreshesArriveAtTheViews)
{
    openEditor();

    // Changed behind the velocity page of track 2's open step editor.
    auto& euclid = mainPanel().getEuclidPanel();
    euclid.openStepModeEditPanel ({ 0, 1, 0, 0 }, 1, 1);
    ASSERT_NE (euclid.getTrackEditor(), nullptr);
    // Taken before the refresh and read after it, so the check relies on the step editor being
    // reloaded and hidden, not destroyed.
    auto& velocityStep1 = euclid.getTrackEditor()->getParamUnit (1).getMultiSlider().getBar (0);
    processor->mainTree.getChildWithName ("smt").getChildWithName ("tk2st").getChildWithName ("vte").setProperty ("tk2_vsv1", 0.25, nullptr);
    auto& circleDisplay = euclid.getUpperPanel().getCircleDisplay();

    // Changed behind chainer 5's unit, which shows it once it reloads.
    auto& chainer5 = mainPanel().getGridPanel().getUpperPanel().getChainerPanel().getChainer (4);
    processor->mainTree.getChildWithName ("cte").getChildWithName ("tk5te").getChildWithName ("sp1te").setProperty ("c5_sbk1", 6, nullptr);

    // And behind track 8's step sliders.
    auto& velocity8 = mainPanel().getGridPanel().getUpperPanel().getStepSliderPanel (7).getUnit (0).getPageRow (0).getBar (0);
    processor->mainTree.getChildWithName ("tk8te").getChildWithName ("sp1te").setProperty ("tk8_bk1_v1", 33.0, nullptr);

    // And behind the custom scale unit's fourth box.
    auto& customBox4 = mainPanel().getEuclidPanel().getScalePanel().getTypePanel().getCustomPanel().getBox (3);
    auto scaleTree = editor->getContext().getScaleTree();
    scaleTree.setProperty ("scale_type2_cmap4", 7, nullptr);

    mainPanel().refreshAfterStateLoad();
    // Read before messages are pumped, so the timer is seen running here; the last check waits for
    // it to stop.
    EXPECT_TRUE (circleDisplay.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer));

    ASSERT_TRUE (MessagePump::until ([&] { return velocity8.getValue() == 33.0 && customBox4.getSelectedItemIndex() == 7; }));
    EXPECT_TRUE (MessagePump::until ([&] { return chainer5.getGridPanel().getGrid().getValue (0) == 6; }));
    EXPECT_TRUE (MessagePump::until ([&] { return velocityStep1.getValue() == 0.25; })) << "the step editor reloaded";
    EXPECT_FALSE (euclid.getStepModeEditor().isVisible()) << "and closed";
    EXPECT_TRUE (MessagePump::until ([&] { return ! circleDisplay.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer); }))
        << "the circle display has re-applied its view";
}

TEST_F (MainPanel, StoredTrackShowsWithItsMasterChainer)
{
    openEditor();
    // Index 2 is track 3. Its chainer is set to 6 so that the first case cannot be mistaken for
    // the 0 of the other two, and the second case must then replace that 6.
    setParameter ("trk3_masterchainer", 6.0f / 7.0f);
    markEuclidView();

    struct Case
    {
        int stored, shown, chainer;
    };

    // A track outside 0..7 shows the nearest track, with chainer 0.
    const Case cases[] { { 2, 2, 6 }, { 9, 7, 0 }, { -1, 0, 0 } };

    for (const auto& c : cases)
    {
        mainPanel().showStoredTrack (c.stored);
        EXPECT_EQ (mainPanel().getGridPanel().getUpperPanel().getSelectedTrack(), c.shown) << c.stored;
        EXPECT_EQ (litChainer(), c.chainer) << c.stored;
    }
}

TEST_F (MainPanel, ClosingTheNoteMapWindowLeavesTheTrackColourWindow)
{
    auto& e = openEditor();
    auto& mapPanel = mainPanel().getMidiMapPanel();

    e.showTrackColourWindow();
    mapPanel.getEditButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return e.getIndexOfChildComponent (&mapPanel.getNoteMapWindow()) >= 0; }));
    // The track colour window carries this same id, so the id cannot tell the two apart. The
    // checks below therefore look for each window by its address.
    EXPECT_EQ (mapPanel.getNoteMapWindow().getComponentID(), juce::String ("midimapwndw"));

    e.closeMidiMapWindow();
    // The index is -1 for a component that is not a child, so below zero means the window has left
    // the editor.
    EXPECT_LT (e.getIndexOfChildComponent (&mapPanel.getNoteMapWindow()), 0);
    EXPECT_GE (e.getIndexOfChildComponent (&e.getTrackColourWindow()), 0);

    // With only the colour window open, closing the note map touches nothing.
    e.closeMidiMapWindow();
    EXPECT_GE (e.getIndexOfChildComponent (&e.getTrackColourWindow()), 0);

    // The window's own close button goes the same way.
    mapPanel.getEditButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return e.getIndexOfChildComponent (&mapPanel.getNoteMapWindow()) >= 0; }));
    // Called through the base class. The cast to a reference throws if the window is of another
    // type, and the removal is checked with no pumping in between.
    dynamic_cast<juce::DocumentWindow&> (mapPanel.getNoteMapWindow()).closeButtonPressed();
    EXPECT_LT (e.getIndexOfChildComponent (&mapPanel.getNoteMapWindow()), 0);
}
