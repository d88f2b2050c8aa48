#pragma once

#include "support/EditorFixture.h"

/** The real editor with the note map window open, and the alert boxes the
    key mapper shows. */
class NoteMapFixture : public EditorFixture
{
protected:
    void TearDown() override
    {
        // A box left open would outlive the test's folder and editor.
        while (auto* box = frontAlert())
            delete box;

        EditorFixture::TearDown();
    }

    LvQSX2_MidiMapPanel& mapPanel()   { return mainPanel().getMidiMapPanel(); }
    LvKeyMapper& mapper()             { return mapPanel().getKeyMapper(); }
    juce::ValueTree keymap()          { return processor->keyMapTree; }

    /** Opens the editor and clicks "Edit". */
    LvKeyMapper& openMapWindow()
    {
        openEditor();
        mapPanel().getEditButton().triggerClick();
        MessagePump::until ([this] { return isWindowOpen(); });
        return mapper();
    }

    bool isWindowOpen()
    {
        return editor->getIndexOfChildComponent (&mapPanel().getNoteMapWindow()) >= 0;
    }

    static int treeValue (const juce::ValueTree& tree, const juce::String& key)
    {
        return tree.getProperty (key).toString().getIntValue();
    }

    /** The alert box in front, if one is open. */
    static juce::AlertWindow* frontAlert()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                return box;

        return nullptr;
    }

    /** The front box's message, or "(none)" without a box. */
    static juce::String alertMessage()
    {
        auto* box = frontAlert();

        if (box == nullptr)
            return "(none)";

        // The box's accessible label reads the title, ". " and the message.
        for (auto* child : box->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText().fromFirstOccurrenceOf (". ", false, false);

        return {};
    }

    /** Clicks the front box's button with that text and lets the box finish. */
    static bool answerAlert (const juce::String& buttonText)
    {
        auto* box = frontAlert();

        if (box == nullptr)
            return false;

        for (auto* child : box->getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == buttonText)
            {
                // The box goes after its callback has run.
                juce::Component::SafePointer<juce::Component> gone (box);
                button->triggerClick();
                return MessagePump::until ([&gone] { return gone == nullptr; });
            }
        }

        return false;
    }
};
