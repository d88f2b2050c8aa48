#pragma once

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "plugin/HostTypeQuery.h"
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedTestFolder.h"

#include "support/PixelProbes.h"

#include <gtest/gtest.h>

#include <memory>

/** A processor and its real editor, the way a host opens it, for the editor
    and panel tests.

    The editor comes from createEditorIfNeeded, so the processor's
    getActiveEditor finds it and its command messages arrive. It is never put
    on the desktop: handlers are called directly, pixels are probed in
    snapshots, and MessagePump::until waits only for timer chains.

    HOME and XDG_CONFIG_HOME point into a folder of the test's own for the
    fixture's life: the processor reads its settings there and the closing
    editor saves them there. Settings a test wants the processor to start
    with are stored before openEditor (or makeProcessor) with storeSetting.
*/
class EditorFixture : public ::testing::Test,
                      protected PixelProbes
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.isValid());
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
        HostTypeQuery::overrideForTesting (std::nullopt);

        // An editor queues thousands of label and value updates as it is
        // built; served now, while they are no-ops, they do not pile up for
        // a later test (the framework's queue slows with its length).
        MessagePump::drain();
    }

    /** Writes a key into the settings file, as a previous session would have. */
    static void storeSetting (const juce::String& key, const juce::var& value)
    {
        juce::PropertiesFile file (PluginSettingState::getFileOptions());
        file.setValue (key, value);
        file.saveIfNeeded();
    }

    /** A key as the settings file holds it now. */
    static juce::String readSetting (const juce::String& key)
    {
        juce::PropertiesFile file (PluginSettingState::getFileOptions());
        return file.getValue (key);
    }

    Lvqsx2AudioProcessor& makeProcessor()
    {
        if (processor == nullptr)
            processor = std::make_unique<Lvqsx2AudioProcessor>();

        return *processor;
    }

    Lvqsx2AudioProcessorEditor& openEditor()
    {
        auto& p = makeProcessor();

        if (editor == nullptr)
            editor.reset (dynamic_cast<Lvqsx2AudioProcessorEditor*> (p.createEditorIfNeeded()));

        return *editor;
    }

    /** Closes the editor as a host's wrapper does. */
    void closeEditor()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
    }

    LvQSX2_MainPanel& mainPanel()   { return editor->getMainPanel(); }

    /** The open call-out box over the editor, or nullptr. */
    juce::CallOutBox* box()
    {
        for (auto* child : editor->getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
                if (b->isCurrentlyModal (false))
                    return b;

        return nullptr;
    }

    /** What the open call-out box shows, when it is a ContentType; else nullptr. */
    template <class ContentType>
    ContentType* openCallOutContent()
    {
        auto* b = box();
        return b != nullptr ? dynamic_cast<ContentType*> (b->getChildComponent (0)) : nullptr;
    }

    /** The custom scale unit's preset name: the Euclidean view's refresh after
        a state load puts the stored name there, its reload after an initialise
        the initialised name. A test marks it, then waits for the mark to go. */
    juce::TextButton& euclidPresetName()
    {
        return mainPanel().getEuclidPanel().getScalePanel().getTypePanel().getCustomPanel().getPresetNameButton();
    }

    void markEuclidView()         { euclidPresetName().setButtonText (euclidViewMark); }
    bool euclidViewRefreshed()    { return euclidPresetName().getButtonText() != euclidViewMark; }

    static constexpr const char* euclidViewMark = "(marked by the test)";

    /** The chainer the grid's chainer selector has lit, 0..7. */
    int litChainer()   { return mainPanel().getGridPanel().getUpperPanel().getChainerPanel().getSelector().getSelectedIndex(); }

    /** Chainer c's selector button, whose lit colours follow track c's colour. */
    juce::Button& chainerButton (int chainer)   { return mainPanel().getGridPanel().getUpperPanel().getChainerPanel().getSelector().getRow().getButton (chainer); }

    /** Every command the main panel posts from now on, as "<component ID> <command>", instead of posting it. */
    juce::StringArray& recordPostedCommands()
    {
        mainPanel().setCommandPoster ([this] (juce::Component& target, int commandId)
                                      { postedCommands.add (target.getComponentID() + " " + juce::String (commandId)); });
        return postedCommands;
    }

    juce::StringArray postedCommands;


    ScopedTestFolder folder { "lvqsx2-editor", ScopedTestFolder::Home::redirect };
    std::unique_ptr<Lvqsx2AudioProcessor> processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor;
};
