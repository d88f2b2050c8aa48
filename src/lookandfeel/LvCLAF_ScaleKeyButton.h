#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The keys of the on-screen keyboards, each showing its note name
    ("dispnote") in a square at the bottom of the key.
*/
class LvCLAF_ScaleKeyButton : public LvCLAF_Base
{
public:
    LvCLAF_ScaleKeyButton() = default;
    ~LvCLAF_ScaleKeyButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The square at the bottom of the key face where the note name goes. */
    static juce::Rectangle<int> getNoteArea (int width, int height);

    /** The note name's font height: "fontsize" times the key's inner width. */
    static float getNoteFontHeight (const juce::Component& key);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ScaleKeyButton)
};
