#pragma once

#include "lookandfeel/LvCLAF_PlainTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class LvQsx2_GuiBase;

/** The question a panel asks before it writes over a preset file that
    exists: one line of text (the owner's message) over "Save as new" on the
    left and "Overwrite" on the right.

    It lives in a call-out box, which owns it. A click hands the button's
    command ID (0 overwrite, 1 save as new) to the owner's
    handleOverwriteChoice, then closes the box; a click outside the box closes
    it without an answer. The owner is held by safe pointer: a window still
    open after its panel went answers nobody.
*/
class LvOverWritePresetWndw : public juce::Component
{
public:
    LvOverWritePresetWndw (LvQsx2_GuiBase* owner, const juce::String& message,
                           juce::Colour backgroundColour, juce::Colour textColour, juce::Colour saveAsNewColour,
                           juce::Colour buttonOnColour, juce::Colour textOffColour, juce::Colour textOnColour);
    ~LvOverWritePresetWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** A click on either button: the owner hears the choice first, then the
        first call-out box among the parents closes. */
    void choiceMade (juce::Button& clicked);

    /** Index 0 "Overwrite", 1 "Save as new". */
    juce::TextButton& getButton (int index)                          { return buttons[(size_t) index]; }
    juce::Rectangle<int> getTextArea() const noexcept                { return textArea; }
    const juce::Array<juce::Rectangle<int>>& getButtonAreas() const  { return buttonAreas; }
    const juce::String& getMessage() const noexcept                  { return message; }

    /** The colour the message is drawn in: the text colour dimmed to 20/27. */
    juce::Colour getDrawnTextColour() const;

private:
    juce::SharedResourcePointer<LvCLAF_PlainTextButton> look;
    juce::Rectangle<int> textArea;
    juce::Rectangle<int> localArea;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::String message;
    juce::Colour backgroundColour;
    juce::Colour textColour;
    juce::Colour saveAsNewColour;
    juce::Colour buttonOnColour;
    juce::Colour textOffColour;
    juce::Colour textOnColour;
    std::array<juce::TextButton, 2> buttons;
    juce::Component::SafePointer<LvQsx2_GuiBase> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvOverWritePresetWndw)
};
