#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The recording length entry that the length control opens in a call-out
    box: a prompt over a text field. Return takes the number at the start of
    the text (not a number counts 0), clamps it to 0..128 bars and sets the
    length control with notification, so the parameter follows; an empty
    field just closes. Either way the box around it is dismissed.

    It holds the control by safe pointer: with the editor closed first it
    sets nothing. Message thread only.
*/
class LvRecLengCountWndw : public juce::Component
{
public:
    LvRecLengCountWndw (const juce::String& prompt, juce::Colour backgroundColour, juce::Colour textColour,
                        juce::Slider* lengthControl);
    ~LvRecLengCountWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** What Return does with the text. */
    void commit (const juce::String& text);

    /** The bars a text stands for: its leading number, NaN as 0, clamped to 0..128. */
    static float parseLength (const juce::String& text);

    juce::TextEditor& getTextEditor() noexcept               { return textEditor; }
    juce::Rectangle<int> getPromptArea() const noexcept      { return promptArea; }
    const juce::String& getPrompt() const noexcept           { return prompt; }

private:
    void close();

    juce::String prompt;
    juce::Colour backgroundColour, textColour;
    juce::TextEditor textEditor;
    juce::Rectangle<int> promptArea;
    juce::Component::SafePointer<juce::Slider> lengthControl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvRecLengCountWndw)
};
