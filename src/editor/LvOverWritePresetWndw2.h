#pragma once

#include "lookandfeel/LvCLAF_PlainTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class LvEditorServices;

/** The question that a preset save asks when the file it would write exists:
    '"<file>"  already exists.' with "Overwrite" and "Save as new".

    It lives in a call-out box, which owns it. A click hands the answer to the
    editor's handleOverwriteChoice and closes the box; a click outside the box
    closes it without an answer.
*/
class LvOverWritePresetWndw2 : public juce::Component
{
public:
    LvOverWritePresetWndw2 (LvEditorServices* editor, const juce::String& fileName,
                            juce::Colour background, juce::Colour text, juce::Colour secondButton,
                            juce::Colour buttonOn, juce::Colour buttonTextOff, juce::Colour buttonTextOn);
    ~LvOverWritePresetWndw2() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}

    /** The choice handler: the button's command ID (0 overwrite, 1 save as new)
        goes to the editor, then the call-out box around the window closes. */
    void choiceMade (juce::Button& clicked);

    /** Index 0 "Overwrite", 1 "Save as new". */
    juce::TextButton& getButton (int index)                 { return buttons[(size_t) index]; }
    juce::Rectangle<int> getTextArea() const noexcept       { return textArea; }
    juce::String getQuestion() const;

private:
    juce::Rectangle<int> textArea;
    std::array<juce::Rectangle<int>, 2> buttonSlots;
    juce::String fileName;
    juce::Colour backgroundColour;
    juce::Colour textColour;
    juce::Colour secondButtonColour;
    juce::Colour buttonOnColour;
    juce::Colour buttonTextOffColour;
    juce::Colour buttonTextOnColour;
    std::array<juce::TextButton, 2> buttons;
    const juce::String suffix { " already exists." };
    // The editor is asked only while its component lives.
    juce::Component::SafePointer<juce::Component> editorComponent;
    LvEditorServices* editor = nullptr;
    juce::SharedResourcePointer<LvCLAF_PlainTextButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvOverWritePresetWndw2)
};
