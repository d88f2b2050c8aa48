#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A small window that asks for a whole count and hands it to a slider: a
    prompt over a text field, shown in a call-out box pointing at the control
    it belongs to.

    Return takes the number at the start of the text (not a number counts 0),
    clamps it to 0..maxCount and sets the slider with notification, so a
    bound parameter follows and the slider's own interval rounds it; an empty
    field just closes. Either way the box around it is dismissed.

    It holds the slider by safe pointer: with the editor, and the slider with
    it, gone first, Return sets nothing. Message thread only.
*/
class LvCountEntryWndw : public juce::Component
{
public:
    LvCountEntryWndw (const juce::String& prompt, juce::Colour backgroundColour, juce::Colour textColour,
                      juce::Slider* target, float maxCount);
    ~LvCountEntryWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** What Return does with the text. */
    void commit (const juce::String& text);

    /** The count a text stands for: its leading number, NaN as 0, clamped to 0..maxCount. */
    static float parseCount (const juce::String& text, float maxCount);

    /** Shows the window in a call-out box inside the editor, always on top,
        pointing at the launcher, with the field focused; returns the box for
        its colours. The editor's pop-up keeper owns the box, so it closes
        with the editor. */
    static juce::CallOutBox& launch (std::unique_ptr<LvCountEntryWndw> window, juce::Component& launcher,
                                     juce::Component& editor);

    juce::TextEditor& getTextEditor() noexcept               { return textEditor; }
    juce::Rectangle<int> getPromptArea() const noexcept      { return promptArea; }
    const juce::String& getPrompt() const noexcept           { return prompt; }
    juce::Colour getBackgroundColour() const noexcept        { return backgroundColour; }
    juce::Colour getTextColour() const noexcept              { return textColour; }

private:
    void close();

    juce::String prompt;
    juce::Colour backgroundColour, textColour;
    juce::TextEditor textEditor;
    juce::Rectangle<int> promptArea;
    juce::Component::SafePointer<juce::Slider> target;
    const float maxCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCountEntryWndw)
};
