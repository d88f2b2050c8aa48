#pragma once

#include "editor/LvQsx2_GuiBase.h"

/** A message over the whole editor: a framed box in the middle with one text
    and an optional second line, until the user clicks anywhere on it.

    The editor keeps at most one (its message slot); a click asks the editor
    to close it.
*/
class LvMessageWindow : public LvQsx2_GuiBase
{
public:
    LvMessageWindow (const juce::String& message, const juce::String& detail, float fontFactor,
                     juce::Colour frameColour, juce::Colour textColour);
    ~LvMessageWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    const juce::String& getMessage() const noexcept         { return message; }
    const juce::String& getDetail() const noexcept          { return detail; }
    float getFontFactor() const noexcept                    { return fontFactor; }
    juce::Rectangle<int> getBoxArea() const noexcept        { return box; }
    juce::Rectangle<int> getTextArea() const noexcept       { return textArea; }
    juce::Rectangle<int> getDetailArea() const noexcept     { return detailArea; }

    /** The factor used whenever a second line is shown, whatever the creator asked. */
    static constexpr float detailFontFactor = 0.33f;

private:
    void drawText (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area) const;

    juce::Rectangle<int> textArea;
    juce::Rectangle<int> detailArea;
    juce::Rectangle<int> box;
    float fontFactor;
    juce::String message;
    juce::String detail;
    juce::Colour frameColour;
    juce::Colour textColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvMessageWindow)
};
