#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_EditModeButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_ResizeCorner.h"
#include "panels/midi/LvKeyMapper.h"
#include "panels/midi/MyDocumentWindow.h"

/** The top bar's "Midi Note Map" strip. Its "Edit" button shows the note map
    window, with the key mapper in it, over the editor; the window and the
    mapper live as long as the panel, so a closed window opens again as it was.

    The window sits in the editor's own pixels: its default place is worked
    out from the editor's size, whenever the panel is laid out and whenever
    the editor is resized.
*/
class LvQSX2_MidiMapPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_MidiMapPanel (juce::ValueTree keymapTree);
    ~LvQSX2_MidiMapPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the window in the editor, in front, with the map of the main panel's mode. */
    void openMapWindow();

    /** Works out the window's default place and size limits from the editor's size. */
    void placeMapWindow();

    MyDocumentWindow& getNoteMapWindow() noexcept                  { return mapWindow; }
    LvKeyMapper& getKeyMapper() noexcept                           { return keyMapper; }
    juce::TextButton& getEditButton() noexcept                     { return editButton; }
    juce::Label& getTitleLabel() noexcept                          { return titleLabel; }
    juce::Rectangle<int> getDefaultWindowBounds() const noexcept   { return defaultWindowBounds; }
    const juce::Path& getFramePath() const noexcept                { return framePath; }

private:
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_EditModeButton> editLook;
    juce::SharedResourcePointer<LvCLAF_ResizeCorner> windowLook;

    MyDocumentWindow mapWindow;
    LvKeyMapper keyMapper;
    double windowAspectRatio = 1.2;
    juce::Rectangle<int> defaultWindowBounds;

    juce::Label titleLabel;
    juce::TextButton editButton;
    juce::Path framePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiMapPanel)
};
