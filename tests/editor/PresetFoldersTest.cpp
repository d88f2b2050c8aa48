/*
 * These tests cover what happens to preset folders that are not there. Default folders for
 * presets, scales and chords are made when a save dialog needs them, whereas a folder set by the
 * user that has vanished is reported and left missing. The save dialog is a child component of the
 * editor, so the helpers search the component tree to inspect or dismiss it. Since no one types
 * into it, tests close the dialog or menu and pass the chosen path or command to the handler
 * themselves.
 */
#include "editor/LvQSX2_MenuPanel.h"
#include "panels/euclid/ChordFixture.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"
#include "plugin/LvPresetFolders.h"
#include "plugin/PluginSettingState.h"

namespace
{
/** A new user's first session: nothing under Documents yet. */
class FreshMachine : public ChordFixture
{
protected:
    PluginSettingState& settings()   { return editor->getContext().settings; }

    /** The file browser of the editor's open save dialog, or nullptr. */
    juce::FileBrowserComponent* saveDialogBrowser()
    {
        for (auto* child : editor->getChildren())
            if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (child))
                return findBrowser (*dialog);

        return nullptr;
    }

    // The search goes depth first and includes the starting component, so the browser is found
    // however deeply the dialog nests it. It returns nullptr when a whole branch has none.
    static juce::FileBrowserComponent* findBrowser (juce::Component& c)
    {
        if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&c))
            return browser;

        for (auto* child : c.getChildren())
            if (auto* found = findBrowser (*child))
                return found;

        return nullptr;
    }

    void closeSaveDialog()
    {
        // Ending the modal state with 0 counts as a cancel, so the dialog itself saves nothing.
        // The drain afterwards delivers its closing callback before the test continues.
        for (auto* child : editor->getChildren())
            if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (child))
                dialog->exitModalState (0);

        MessagePump::drain();
    }
};
} // namespace

TEST_F (FreshMachine, SaveAsStartsInTheMadePresetFolderAndTheBrowserListsAndLoadsThePreset)
{
    const auto defaultFolder = LvPresetFolders::getDefaultMainFolder();
    // The setting already points at the default folder although it does not exist yet, so finding
    // it later proves that the Save as click made it.
    ASSERT_FALSE (defaultFolder.exists());
    ASSERT_EQ (juce::File (settings().presetLocationValue.toString()), defaultFolder);

    processor->setParamValue (6, 40.0f);
    mainPanel().getPresetBar().getSaveAsButton().onClick();

    auto* browser = saveDialogBrowser();
    ASSERT_NE (browser, nullptr) << "Save as opens a dialog";
    EXPECT_TRUE (defaultFolder.isDirectory());
    EXPECT_EQ (browser->getRoot(), defaultFolder) << "it opens inside the preset folder";
    EXPECT_EQ (browser->getSelectedFile (0), defaultFolder) << "with no name offered";

    // The user types a name where the dialog opened.
    const auto chosen = browser->getRoot().getChildFile ("first beat");
    closeSaveDialog();
    editor->saveToChosenFile (chosen);
    ASSERT_TRUE (defaultFolder.getChildFile ("first beat.zip").existsAsFile());

    // The preset holds 40, so moving the live value to 45 lets the final check see the load.
    processor->setParamValue (6, 45.0f);
    editor->showPresetBrowser (mainPanel().getPresetBar().getPresetButton());
    editor->getPopupKeeper().closeAll();
    // The list of paths outlives the closed menu, which is what allows command 1 to pick its first
    // entry afterwards.
    ASSERT_EQ (editor->presetPaths, juce::StringArray (defaultFolder.getChildFile ("first beat.zip").getFullPathName()));

    editor->handleMenuCommand (1);
    EXPECT_TRUE (MessagePump::until ([this] { return processor->getParamValue (6) == 40.0f; })) << "choosing it loads it";
}

TEST_F (FreshMachine, UnitSaveAsOpensADialogInTheMadeScaleAndChordFolders)
{
    auto& scaleUnit = mainPanel().getEuclidPanel().getScalePanel().getTypePanel().getCustomPanel();
    setMainMode (1);
    // Switching the mode may take a few messages, so the test waits until the panel is inside the
    // editor before opening its menu.
    ASSERT_TRUE (MessagePump::until ([&] { return scaleUnit.findParentComponentOfClass<Lvqsx2AudioProcessorEditor>() != nullptr; }));
    scaleUnit.showCommandMenu();
    editor->getPopupKeeper().closeAll();
    // The menu was opened and closed without a choice, and the Save as id is passed in as though
    // it had been picked.
    scaleUnit.handlePresetMenuResult (LvMidiFxPanelBase::saveAsId);
    EXPECT_NE (scaleUnit.getFileChooser(), nullptr) << "the scale's Save as opens a dialog";
    EXPECT_TRUE (LvPresetFolders::getDefaultScaleFolder().isDirectory());

    auto& chordWindow = openWindow();
    chordWindow.showPresetActions();
    chordWindow.handlePresetMenuResult (LvMidiFxPanelBase::saveAsId);
    EXPECT_NE (chordWindow.getFileChooser(), nullptr) << "the chord's Save as opens a dialog";
    EXPECT_TRUE (LvPresetFolders::getDefaultChordFolder().isDirectory());
}

TEST_F (FreshMachine, AChosenFolderThatHasGoneIsReportedAndNotMadeAgain)
{
    // Neither "usb stick" nor the folder inside it is created, so the setting names a path whose
    // parent is missing too.
    const auto gone = folder.folder().getChildFile ("usb stick/presets");
    settings().presetLocationValue = gone.getFullPathName();

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };

    const Case cases[] {
        { "Save as", [this] { mainPanel().getPresetBar().getSaveAsButton().onClick(); } },
        { "the browser", [this] { editor->showPresetBrowser (mainPanel().getPresetBar().getPresetButton()); } },
    };

    for (const auto& c : cases)
    {
        // A message left from the previous case would satisfy the check below, so it is closed
        // first.
        editor->closeMessageWindow();
        c.act();
        ASSERT_NE (editor->getMessageWindow(), nullptr) << c.what;
        EXPECT_EQ (editor->getMessageWindow()->getMessage(), "Preset folder not found") << c.what;
        // The missing folder must stop the action before a dialog opens, and the next check makes
        // sure that the folder was not quietly created, as a default one would be.
        EXPECT_EQ (saveDialogBrowser(), nullptr) << c.what;
        EXPECT_FALSE (gone.exists()) << c.what;
    }
}
