#pragma once

#include "lookandfeel/LvCLAF_FlatButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** What the drag-and-drop copy questions share (snapshot and grid block):
    one line of text over "Cancel" on the left and "OK" on the right, laid out
    as the overwrite questions are, shown in a call-out box that owns it.
    OK runs confirm, then closes the box; Cancel only closes it. */
class LvCopyQuestion : public juce::Component
{
public:
    /** textHeight: the text's point height as a share of its area's height. */
    LvCopyQuestion (const juce::String& message, float textHeight,
                    juce::Colour background, juce::Colour text, juce::Colour cancelFace,
                    juce::Colour buttonOn, juce::Colour textOff, juce::Colour textOn);
    ~LvCopyQuestion() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** OK: does the copy, then closes the box. */
    void confirm();

    /** Cancel: closes the box. */
    void cancel();

    const juce::String& getMessage() const noexcept          { return message; }
    juce::Rectangle<int> getTextArea() const noexcept        { return textArea; }
    juce::TextButton& getOkButton() noexcept                 { return okButton; }
    juce::TextButton& getCancelButton() noexcept             { return cancelButton; }

protected:
    /** The copy the question asks about. */
    virtual void copy() = 0;

private:
    void dismissBox();

    juce::SharedResourcePointer<LvCLAF_FlatButton> buttonLook;
    juce::Rectangle<int> textArea;
    juce::Rectangle<int> windowArea;
    std::array<juce::Rectangle<int>, 2> buttonAreas;
    juce::String message;
    float textHeight;
    juce::Colour backgroundColour, textColour;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCopyQuestion)
};
