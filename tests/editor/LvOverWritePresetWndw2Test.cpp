/*
 * Follows the question that appears when a preset is saved over an existing file, from opening it
 * to its effect on the disk. Each test opens the editor first and then calls askAboutSong(), which
 * uses that editor; question() is the content and box() the call-out around it. Clicks and closing
 * run through the message queue, so the tests wait for the box to disappear before they look at
 * files. The contents of song.zip then tell whether something was saved.
 */
#include "support/PresetEditorFixture.h"
#include "support/PresetArchives.h"

class OverwriteQuestion : public PresetEditorFixture
{
protected:
    /** Saves over an existing song.zip holding "old": the question opens. */
    juce::File askAboutSong()
    {
        const auto song = PresetArchives::write (presets().getChildFile ("song.zip"), PresetArchives::bytesOf ("old"));
        // The name is passed without an extension, yet the question is about song.zip, so the
        // extension is added before the check for an existing file.
        editor->saveToChosenFile (presets().getChildFile ("song"));
        return song;
    }
};

TEST_F (OverwriteQuestion, LaysItsTextAndButtonsOutAtEditorWidth1260)
{
    openEditor();
    askAboutSong();

    auto* q = question();
    ASSERT_NE (q, nullptr);
    // A quarter of the editor's width: 1260 / 4 = 315.
    EXPECT_EQ (q->getBounds().getWidth(), 315);
    EXPECT_EQ (q->getBounds().getHeight(), 113);
    EXPECT_EQ (q->getTextArea(), juce::Rectangle<int> (16, 23, 283, 17));
    // The index is the command id and not the position: button 1, Save as new, is on the left and
    // button 0 on the right. Both keep 31 pixels to their side, as 174 + 110 = 284 and 315 - 284 =
    // 31.
    EXPECT_EQ (q->getButton (1).getBounds(), juce::Rectangle<int> (31, 62, 110, 32));
    EXPECT_EQ (q->getButton (0).getBounds(), juce::Rectangle<int> (174, 62, 110, 32));
    EXPECT_EQ (q->getButton (0).getButtonText(), "Overwrite");
    EXPECT_EQ (q->getButton (1).getButtonText(), "Save as new");
    EXPECT_EQ (q->getButton (0).getCommandID(), 0);
    EXPECT_EQ (q->getButton (1).getCommandID(), 1);
    EXPECT_EQ (q->getButton (0).findColour (juce::TextButton::buttonColourId).getARGB(), 0xff98605eu);
    EXPECT_EQ (q->getButton (1).findColour (juce::TextButton::buttonColourId).getARGB(), 0xff303030u);
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff303030u);
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffaaaaaau);

    // The text in the light text colour on the dark background, in the text area.
    const auto image = render (*q);
    EXPECT_EQ (argbAt (image, 2, 2), 0xff303030u);
    EXPECT_GT (countInk (image, q->getTextArea(), juce::Colour (0xff303030)), 100);
    // The strip above the text area must be plain background, so text that rises out of its area
    // is noticed.
    EXPECT_EQ (countInk (image, q->getLocalBounds().withHeight (q->getTextArea().getY()), juce::Colour (0xff303030)), 0);
}

TEST_F (OverwriteQuestion, OverwriteWritesToTheNamedFileWhateverWasCurrent)
{
    auto& e = openEditor();
    const auto other = PresetArchives::write (presets().getChildFile ("other.zip"), PresetArchives::bytesOf ("other"));
    // Another preset is made the current one, so a save that went to the current file instead of
    // the chosen one would change other.zip.
    processor->currentPresetFile = other.getFullPathName();
    const auto song = askAboutSong();

    question()->getButton (0).triggerClick();
    // triggerClick() only posts the click, so nothing has happened yet when it returns.
    ASSERT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));

    // The text "old" is no archive and would give no entries, so a single entry proves that the
    // file was written anew.
    EXPECT_EQ (juce::ZipFile (song).getNumEntries(), 1);
    EXPECT_EQ (other.loadFileAsString(), "other");
    EXPECT_EQ (processor->currentPresetFile, song.getFullPathName());
    EXPECT_EQ (e.getPopupKeeper().getNumOpen(), 0);
}

TEST_F (OverwriteQuestion, SaveAsNewAsksForAnotherFile)
{
    auto& e = openEditor();
    const auto song = askAboutSong();
    // Establishes that no chooser is open yet, so the one found later comes from the button.
    EXPECT_EQ (e.getPresetChooser(), nullptr);

    question()->getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));

    EXPECT_NE (e.getPresetChooser(), nullptr);
    EXPECT_EQ (song.loadFileAsString(), "old");
}

TEST_F (OverwriteQuestion, AClickOutsideSavesNothing)
{
    auto& e = openEditor();
    const auto song = askAboutSong();
    // Set while the question is already open, so the check below notices if closing it touches the
    // name.
    processor->setPresetName ("kept*");

    // JUCE calls this on a modal component when a click lands outside it.
    box()->inputAttemptWhenModal();
    ASSERT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));
    // Messages posted while the box closed still have to run: a save that was merely queued would
    // otherwise come after the checks.
    MessagePump::drain();

    EXPECT_EQ (song.loadFileAsString(), "old");
    EXPECT_EQ (processor->presetNameValue.toString(), "kept*");
    EXPECT_EQ (processor->currentPresetFile, juce::String());
    EXPECT_EQ (e.getPresetChooser(), nullptr);
}

TEST_F (OverwriteQuestion, PointsAtTheSaveAsButtonAtAnyScale)
{
    auto& e = openEditor();
    // 1890 / 1260 gives the scale 1.5, and 785 * 1.5 = 1177.5 is cut to 1177.
    e.setSize (1890, 1177);
    askAboutSong();

    // The button's area in the base layout, scaled by 1.5.
    const auto target = e.getSaveAsButtonTarget();
    const auto expected = (mainPanel().getSaveAsButtonArea().toFloat() * 1.5f);
    // Scaled edges can fall between pixels, so each of them may be off by one.
    EXPECT_NEAR ((float) target.getX(), expected.getX(), 1.0f);
    EXPECT_NEAR ((float) target.getY(), expected.getY(), 1.0f);
    EXPECT_NEAR ((float) target.getRight(), expected.getRight(), 1.0f);
    EXPECT_NEAR ((float) target.getBottom(), expected.getBottom(), 1.0f);

    auto* b = box();
    ASSERT_NE (b, nullptr);
    // 315 * 1.5 = 472.5, of which the whole pixels remain.
    EXPECT_EQ (question()->getWidth(), 472);
    EXPECT_EQ (question()->getHeight(), 170);

    // The question hangs below the button, the button's centre above it.
    const auto shown = e.getLocalArea (b, question()->getBounds());
    EXPECT_GE (shown.getY(), target.getBottom()) << shown.toString() << " " << target.toString();
    EXPECT_LT (shown.getY(), target.getBottom() + 40) << shown.toString() << " " << target.toString();
    EXPECT_GT (target.getCentreX(), shown.getX());
    EXPECT_LT (target.getCentreX(), shown.getRight());
}

TEST_F (OverwriteQuestion, ClosingTheEditorTakesTheQuestionAlongAndSavesNothing)
{
    openEditor();
    const auto song = askAboutSong();
    // Turns null when the question is deleted. It is checked before messages are pumped, so the
    // question has to go together with the editor and not some time later.
    juce::Component::SafePointer<LvOverWritePresetWndw2> q (question());
    ASSERT_NE (q, nullptr);

    closeEditor();
    EXPECT_EQ (q, nullptr);
    MessagePump::drain();
    EXPECT_EQ (song.loadFileAsString(), "old");
}
