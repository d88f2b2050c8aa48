/*
 * Follows the note map window from the panel that opens it to the sound engine behind it. The
 * tests check that the window scales with the editor, opens in the sequencer mode then active,
 * returns from out of reach and closes by key or button. One test assigns a command to a note and
 * plays that note through the processor, and the last looks at the painted pixels. Closing only
 * hides the window: the same window and mapper are used again, so references taken before a close
 * stay good after the next opening.
 */
#include "panels/midi/NoteMapFixture.h"
#include "support/ProcessorHarness.h"

class MidiMapPanel : public NoteMapFixture
{
protected:
    // The parameter takes a normalised value, so 1 selects the Euclidean mode and 0 the grid.
    // Going through the host notification lets listeners hear of the change as they would from a
    // user.
    void setMainMode (bool euclidean)
    {
        processor->valueTreeState.getParameter ("mainmode")->setValueNotifyingHost (euclidean ? 1.0f : 0.0f);
    }
};

TEST_F (MidiMapPanel, StripAndDefaultWindowFollowTheEditorsSize)
{
    openEditor();
    auto& panel = mapPanel();
    auto& window = panel.getNoteMapWindow();

    EXPECT_EQ (panel.getTitleLabel().getText(), juce::String ("Midi Note Map"));
    EXPECT_EQ (panel.getTitleLabel().getBounds(), juce::Rectangle<int> (11, 3, 74, 14));
    EXPECT_EQ (panel.getEditButton().getBounds(), juce::Rectangle<int> (18, 17, 60, 15));
    EXPECT_EQ (panel.getFramePath().getBounds().getWidth(), 94.5f);

    // The buttons' strip grows with the editor's scale, and their texts with it.
    struct Case { int editorWidth; juce::Rectangle<int> bounds; int minW, minH, maxW, maxH, buttonHeight; };
    // The window starts at a tenth of the editor's width. Its limits are 0.6 and 2 times its
    // default size, with fractions dropped for the minimum: 848 * 0.6 = 508.8 gives 508, and 848 *
    // 2 is 1696. The sizes go up and then down again, so that shrinking is covered too.
    const Case cases[] = {
        { 1260, { 126, 39, 848, 707 }, 508, 424, 1696, 1414, 23 },
        { 2520, { 252, 78, 1697, 1414 }, 1018, 848, 3394, 2828, 48 },
        { 1890, { 189, 58, 1273, 1061 }, 763, 636, 2546, 2122, 36 },
    };

    for (const auto& c : cases)
    {
        // The height keeps the editor's 1260 to 785 proportion in whole pixels: 1890 * 785 / 1260
        // is 1177.
        editor->setSize (c.editorWidth, c.editorWidth * 785 / 1260);
        EXPECT_EQ (panel.getDefaultWindowBounds(), c.bounds) << c.editorWidth;
        EXPECT_EQ (window.getBounds(), c.bounds) << c.editorWidth;

        auto* limits = window.getConstrainer();
        // A window without a constrainer must end the test here, as the following lines
        // dereference it.
        ASSERT_NE (limits, nullptr);
        EXPECT_EQ (limits->getMinimumWidth(), c.minW) << c.editorWidth;
        EXPECT_EQ (limits->getMinimumHeight(), c.minH) << c.editorWidth;
        EXPECT_EQ (limits->getMaximumWidth(), c.maxW) << c.editorWidth;
        EXPECT_EQ (limits->getMaximumHeight(), c.maxH) << c.editorWidth;
        EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1.2) << c.editorWidth;
        auto& save = mapper().getSaveButton();
        EXPECT_EQ (save.getHeight(), c.buttonHeight) << c.editorWidth;
        // The font is asked of the look and feel the button really uses, and has to be 0.6 of the
        // button's height: 23 px gives 13.8.
        EXPECT_FLOAT_EQ (save.getLookAndFeel().getTextButtonFont (save, save.getHeight()).getHeight(),
                         (float) c.buttonHeight * 0.6f) << c.editorWidth;
    }

    EXPECT_EQ (window.getTitleBarHeight(), 12);
    EXPECT_EQ (window.getComponentID(), juce::String ("midimapwndw"));
    // The window lives inside the editor as an ordinary component and has no native window of its
    // own.
    EXPECT_FALSE (window.isOnDesktop());
    EXPECT_EQ (mapper().getParentComponent(), &window);
}

TEST_F (MidiMapPanel, OpeningFollowsTheMainModeAndBringsAFarWindowBack)
{
    openEditor();
    // Set before the window opens, since it is the opening that carries the main mode over to the
    // mapper's mode button.
    setMainMode (true);
    auto& m = openMapWindow();
    auto& window = mapPanel().getNoteMapWindow();

    ASSERT_TRUE (isWindowOpen());
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_EQ (window.getName(), juce::String());
    EXPECT_TRUE (m.getModeButton().getToggleState());
    EXPECT_TRUE (m.getNoteButton (true, 64).isVisible());
    EXPECT_FALSE (m.getNoteButton (false, 64).isVisible());

    const auto home = mapPanel().getDefaultWindowBounds();

    struct Case { const char* what; juce::Point<int> dragTo; bool comesBack; bool euclidean; };
    // Only a window starting at or beyond the default's right edge is brought home; the one
    // dragged far up and left stays where it is. The modes alternate, starting from the Euclidean
    // opening above, so every round has to change the mode button.
    const Case cases[] = {
        { "beyond the default's right edge", { home.getRight(), 60 }, true, false },
        { "somewhere else", { 300, 60 }, false, true },
        { "far up and left", { -500, -30 }, false, false },
    };

    for (const auto& c : cases)
    {
        editor->closeMidiMapWindow();
        ASSERT_FALSE (isWindowOpen()) << c.what;
        setMainMode (c.euclidean);
        // The window is moved while closed, so the position must survive until the edit button
        // opens it again and decides whether to keep it.
        window.setTopLeftPosition (c.dragTo);
        mapPanel().getEditButton().triggerClick();
        ASSERT_TRUE (MessagePump::until ([this] { return isWindowOpen(); })) << c.what;

        EXPECT_EQ (window.getPosition(), c.comesBack ? home.getPosition() : c.dragTo) << c.what;
        EXPECT_EQ (window.getWidth(), home.getWidth()) << c.what;
        EXPECT_EQ (m.getModeButton().getToggleState(), c.euclidean) << c.what;
        EXPECT_TRUE (m.getNoteButton (c.euclidean, 0).isVisible()) << c.what;
        EXPECT_FALSE (m.getNoteButton (! c.euclidean, 0).isVisible()) << c.what;
    }
}

TEST_F (MidiMapPanel, BackspaceEscapeAndCloseTakeTheWindowAway)
{
    auto& m = openMapWindow();
    auto& window = mapPanel().getNoteMapWindow();
    auto& noteButton = m.getNoteButton (false, 12);

    // Other keys pass by; Backspace closes but is not consumed.
    EXPECT_FALSE (window.keyPressed (juce::KeyPress ('a'), &noteButton));
    EXPECT_TRUE (isWindowOpen());
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey), &noteButton));
    EXPECT_FALSE (isWindowOpen());

    // Closed again: nothing happens.
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey), &noteButton));

    // Escape closes it as every other window of the editor.
    openMapWindow();
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &noteButton));
    EXPECT_FALSE (isWindowOpen());

    openMapWindow();
    // The click is delivered through the message queue, unlike the direct key presses above, hence
    // the wait.
    m.getCloseButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([this] { return ! isWindowOpen(); }));

    // The same mapper comes back.
    openMapWindow();
    EXPECT_EQ (&mapper(), &m);
}

TEST_F (MidiMapPanel, AMappedNoteSwitchesTheSnapshotInTheNextBlock)
{
    auto& m = openMapWindow();

    // Note 40: track 2, snapshot 5.
    m.showCommandMenu (m.getNoteButton (false, 40));
    editor->getPopupKeeper().closeAll();
    MessagePump::drain();
    // Result 16 is command 15, which is 10 for track 1 plus 5. It goes to note 40 because that was
    // the note last clicked.
    m.assignCommand (16, false);
    ASSERT_EQ (m.getNoteButton (false, 40).getButtonText(), juce::String ("Track2 Snap5"));

    TestPlayHead playHead;
    playHead.info.setIsPlaying (true);
    playHead.info.setPpqPosition (0.0);
    playHead.info.setBpm (120.0);

    processor->setNonRealtime (true);
    processor->prepareToPlay (48000.0, 256);
    // The processor keeps only a pointer to this local object, so it has to be taken back before
    // the test returns.
    processor->setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);
    processor->processBlock (audio, midi);

    auto* snap = processor->valueTreeState.getRawParameterValue ("trk2_snap");
    // The new value may need the message loop to arrive. The result of the wait is left unchecked
    // so that the play head is removed in any case; the value itself is tested afterwards. The
    // parameter counts from zero, so snapshot 5 reads as 4.
    MessagePump::until ([&] { return snap->load() == 4.0f; });
    processor->setPlayHead (nullptr);

    EXPECT_EQ (snap->load(), 4.0f);
}

TEST_F (MidiMapPanel, WindowShowsTheMapOverTheEditor)
{
    auto& m = openMapWindow();
    // At scale 1 a pixel of the image matches a point in the editor's coordinates, so converted
    // positions can be used directly.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    const auto home = mapPanel().getDefaultWindowBounds();

    // The mapper's dark face, and a white key of the second keyboard.
    const auto mapperOrigin = editor->getLocalPoint (&m, juce::Point<int>());
    // Two pixels inside the corner, to stay clear of the mapper's very edge.
    EXPECT_EQ (image.getPixelAt (mapperOrigin.x + 2, mapperOrigin.y + 2), juce::Colour (0xff242424));
    EXPECT_TRUE (home.contains (mapperOrigin));

    const auto key = editor->getLocalArea (&m, m.getKeyboard (1).getBounds()).getCentre();
    // A threshold rather than an exact colour: it is enough to tell a white key from the dark face
    // around it.
    EXPECT_GT (image.getPixelAt (key.x + 10, key.y).getBrightness(), 0.5f);
}
