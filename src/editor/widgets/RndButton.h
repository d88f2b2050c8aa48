#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button that tells its owner whether the last click came from the
    right mouse button; both buttons click it. */
class RndButton : public juce::TextButton
{
public:
    RndButton();
    ~RndButton() override;

    /** Whether the click being handled (or the last one) was a right click. */
    bool wasRightClicked() const noexcept   { return rightClicked; }

protected:
    using juce::TextButton::clicked;
    void clicked (const juce::ModifierKeys& modifiers) override;

private:
    bool rightClicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RndButton)
};
