#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_ResizeCorner.h"

/** Stand-in for the MIDI note map strip of the top bar: "Midi Note Map" with
    an "Edit" button that shows the note map window over the editor. The
    window is a stand-in too; its close button goes through the editor's
    closeMidiMapWindow, as the real one's close paths do. */
class LvQSX2_MidiMapPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_MidiMapPanel (juce::ValueTree keyMapTree);
    ~LvQSX2_MidiMapPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Adds the note map window to the editor above this panel; nothing without one. */
    void openNoteMapWindow();

    juce::Component& getNoteMapWindow() noexcept   { return window; }
    juce::TextButton& getEditButton() noexcept     { return editButton; }

private:
    class NoteMapWindow : public juce::DocumentWindow
    {
    public:
        NoteMapWindow();
        void closeButtonPressed() override;
        juce::Component::SafePointer<juce::Component> owner;
        LvPlaceholderPanel keyMapper { "LvKeyMapper" };
    };

    juce::SharedResourcePointer<LvCLAF_EditModeButton> editLook;
    juce::SharedResourcePointer<LvCLAF_ResizeCorner> windowLook;
    juce::ValueTree keyMapTree;
    juce::TextButton editButton;
    NoteMapWindow window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiMapPanel)
};
