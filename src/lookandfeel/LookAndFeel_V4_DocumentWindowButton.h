#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A title-bar button of a document window: a coloured dot that shows its
    symbol only while the mouse is over it.

    LvCLAF_Base::createDocumentWindowButton makes these; the window owns them.
*/
class LookAndFeel_V4_DocumentWindowButton : public juce::Button
{
public:
    LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                         const juce::Path& normalShape, const juce::Path& toggledShape);

    // Public so a window's look can be checked and shown outside a live window.
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour getDotColour() const noexcept          { return colour; }
    const juce::Path& getNormalShape() const noexcept    { return normalShape; }
    const juce::Path& getToggledShape() const noexcept   { return toggledShape; }

private:
    juce::Colour colour;
    juce::Path normalShape;
    juce::Path toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_V4_DocumentWindowButton)
};
