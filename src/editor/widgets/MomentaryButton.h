#pragma once

#include "editor/widgets/LvMidiLearnTarget.h"

/** A parameter button that is either momentary (on exactly while the mouse
    holds it) or a toggle (each press flips it); a new button toggles.

    Every state change is notified, so listeners and a parameter attachment
    follow press and release. While the mode menu is enabled the learn menu
    also offers "Momentary" and "Toggle"; picking one sets the mode value to
    1, which the owning panel listens to (it makes the value refer to one of
    its own) to store the mode.
*/
class MomentaryButton : public juce::TextButton,
                        public LvMidiLearnTarget
{
public:
    MomentaryButton();
    ~MomentaryButton() override;

    enum ExtraMenuItemIds
    {
        momentaryItem = 3,
        toggleItem = 4,
        assignedLineItem = 5
    };

    void setMomentary (bool shouldBeMomentary) noexcept       { momentary = shouldBeMomentary; }
    bool isMomentary() const noexcept                          { return momentary; }

    /** Whether the learn menu offers the two modes. */
    void setModeMenuEnabled (bool shouldBeEnabled) noexcept    { modeMenuEnabled = shouldBeEnabled; }
    bool isModeMenuEnabled() const noexcept                    { return modeMenuEnabled; }

    /** Set to 1 when the user picks a mode from the menu. */
    juce::Value& getModeValue() noexcept                       { return modeValue; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    void handleMidiLearnMenuResult (int result) override;

protected:
    juce::PopupMenu buildMidiLearnMenu (const Lvqsx2AudioProcessor&) const override;

private:
    bool modeMenuEnabled = true;
    bool momentary = false;
    juce::Value modeValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
