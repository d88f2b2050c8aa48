/*
 * These tests click the preset bar's buttons in a real editor and look at the results: files
 * written, parameter 6, the overwrite prompt, the file chooser, the undo state and the program
 * name the host reads. The fixture puts a recording wrapper around the file writer, so a test can
 * count saves as well as read the files. Helper saves are recorded too, which is why tests that
 * count writes clear the list after preparing their presets.
 */
#include "editor/LvOverWritePresetWndw.h"
#include "support/PresetEditorFixture.h"

/** The preset bar inside a real editor: every click reaches the editor. */
class PresetBarActions : public PresetEditorFixture
{
protected:
    Lvqsx2AudioProcessorEditor& open()
    {
        auto& e = openEditor();
        processor->presetLocationValue = presets().getFullPathName();
        // The wrapper notes the destination's name and then does the real write, so saved files
        // can still be read back.
        e.presetFileWriter = [this] (const juce::File& destination, const juce::MemoryBlock& bytes)
        {
            writes.add (destination.getFileName());
            return LvPresetFile::writeWholeFile (destination, bytes);
        };
        return e;
    }

    LvQSX2_MenuPanel& bar()                       { return mainPanel().getPresetBar(); }
    LvOverWritePresetWndw* prompt()               { return openCallOutContent<LvOverWritePresetWndw>(); }
    float note()                                  { return processor->getParamValue (6); }
    void setNote (float value)                    { processor->setParamValue (6, value); }

    // Parameter 6 keeps the given value after the save, so the last preset saved also sets the
    // live value.
    juce::File savePreset (const juce::String& name, float noteValue)
    {
        setNote (noteValue);
        editor->saveToChosenFile (presets().getChildFile (name));
        return presets().getChildFile (name + ".zip");
    }

    juce::StringArray writes;
};

TEST_F (PresetBarActions, SaveAlwaysAsksFirstAndTheAnswerSavesOrAsksForAFile)
{
    auto& e = open();
    const auto song = savePreset ("song", 40.0f);
    processor->currentPresetFile = {};
    // The file holds 40 and the live value is now 45, so the 45 read back at the end proves that
    // the file was rewritten.
    setNote (45.0f);
    writes.clear();

    for (const auto choice : { 0, 1 })
    {
        bar().getSaveButton().onClick();
        auto* window = prompt();
        ASSERT_NE (window, nullptr) << "the prompt shows even without a current preset";
        EXPECT_EQ (window->getMessage(), "Overwrite existing file?");
        EXPECT_EQ (window->getBounds().getWidth(), 239);
        EXPECT_EQ (window->getBounds().getHeight(), 107);
        EXPECT_EQ (box()->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff121212));
        EXPECT_EQ (box()->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff808080));
        EXPECT_EQ (bar().getSaveButton().getState(), juce::Button::buttonNormal);

        // The current preset is set after the prompt has opened, so the path must be looked up
        // when the answer arrives. Button 0 overwrites song; button 1 runs with no current preset
        // and leads to the chooser.
        processor->currentPresetFile = choice == 0 ? song.getFullPathName() : juce::String();
        window->choiceMade (window->getButton (choice));
        MessagePump::until ([&] { return box() == nullptr; });
    }

    EXPECT_EQ (writes.size(), 1) << "only Overwrite saves";
    const auto saved = LvPresetFile::readState (song);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getDoubleAttribute ("trk1_note"), 45.0) << "over the current preset";
    EXPECT_NE (e.getPresetChooser(), nullptr) << "Save as new asks for a file";
}

TEST_F (PresetBarActions, AClickOutsideThePromptSavesNothing)
{
    open();
    processor->currentPresetFile = savePreset ("song", 40.0f).getFullPathName();
    writes.clear();

    bar().getSaveButton().onClick();
    ASSERT_NE (box(), nullptr);
    // JUCE makes this call on a modal component when the user clicks outside it.
    box()->inputAttemptWhenModal();

    EXPECT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));
    // Messages still queued after the box has closed are delivered first, so a late save would
    // show up in the list.
    MessagePump::drain();
    EXPECT_TRUE (writes.isEmpty());
    EXPECT_EQ (editor->getPresetChooser(), nullptr);
}

TEST_F (PresetBarActions, ArrowsStepSaveAsAsksAndPresetWithoutAFolderShowsNothing)
{
    auto& e = open();
    savePreset ("a", 40.0f);
    savePreset ("b", 41.0f);
    processor->currentPresetFile = presets().getChildFile ("a.zip").getFullPathName();

    // The steps run from a to b, wrap round to a, and then go backwards past the start to b again,
    // giving 41, 40 and 41.
    bar().getNextButton().onClick();
    EXPECT_EQ (note(), 41.0f);
    bar().getNextButton().onClick();
    EXPECT_EQ (note(), 40.0f) << "next from the last: the first";
    bar().getPreviousButton().onClick();
    EXPECT_EQ (note(), 41.0f);

    processor->presetLocationValue = juce::String();
    bar().getPresetButton().onClick();
    EXPECT_EQ (e.getPopupKeeper().getNumOpen(), 0);
    EXPECT_EQ (bar().getPresetButton().getState(), juce::Button::buttonNormal);

    bar().getSaveAsButton().onClick();
    EXPECT_NE (e.getPresetChooser(), nullptr);
    EXPECT_EQ (bar().getSaveAsButton().getState(), juce::Button::buttonNormal);
}

TEST_F (PresetBarActions, UndoAndRedoGoThroughTheEditor)
{
    open();
    auto& undoManager = processor->undoManager;
    auto tree = processor->mainTree;

    // The two transaction starts enclose the property change, so one undo takes back exactly this
    // change and nothing recorded before it.
    undoManager.beginNewTransaction();
    tree.setProperty ("undotest", 1, &undoManager);
    undoManager.beginNewTransaction();

    bar().getUndoButton().onClick();
    EXPECT_FALSE (tree.hasProperty ("undotest"));
    bar().getRedoButton().onClick();
    EXPECT_EQ ((int) tree["undotest"], 1);

    // Passing no undo manager removes the property without leaving a new undo step behind.
    tree.removeProperty ("undotest", nullptr);
}

TEST_F (PresetBarActions, ThePresetNameFollowsLoadsAndTheHostSeesIt)
{
    open();
    EXPECT_EQ (processor->getProgramName (0), "Preset");

    const auto song = savePreset ("Deep Pulse", 40.0f);
    editor->loadPreset (song.getFullPathName());

    // The button's text may follow the load through the message loop, so the test waits for it
    // before asking for the program name.
    EXPECT_TRUE (MessagePump::until ([&] { return bar().getPresetButton().getButtonText() == "Deep Pulse"; }));
    EXPECT_EQ (processor->getProgramName (0), "Deep Pulse");
    EXPECT_EQ (processor->getNumPrograms(), 1);

    processor->presetNameValue = juce::String();
    EXPECT_EQ (processor->getProgramName (0), "Preset") << "never an empty name";
}
