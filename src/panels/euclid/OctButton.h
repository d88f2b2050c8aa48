#pragma once

#include "panels/euclid/ButtonSelector.h"

/** The global octave of the Euclidean sequencer: five joined buttons "-2" to
    "+2" over "euclid_goct" (0..4, the button of the same index). */
class OctButton : public ButtonSelector
{
public:
    OctButton();
    ~OctButton() override;

    static constexpr int numButtons = 5;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctButton)
};
