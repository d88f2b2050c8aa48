#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvButtonRepeat.h"
#include "editor/widgets/RndButton.h"
#include "lookandfeel/LvCLAF_StepCtrlButton.h"

#include <array>

/** The segmented strip under a step-slider unit: shift the block's steps
    left or right, raise or lower the shown page by one (these four repeat
    while held), and the dice: left click randomises the shown page, right
    click sets it to the page's set-all value. It acts on the first
    step-slider unit above it; without one it does nothing. */
class StepCtrlButton : public LvQsx2_GuiBase
{
public:
    StepCtrlButton();
    ~StepCtrlButton() override;

    static constexpr int numButtons = 5;
    static constexpr int repeatDelayMs = 350;
    static constexpr int repeatIntervalMs = 100;

    RndButton& getButton (int index) noexcept   { return buttons[(size_t) index]; }

    int track = 0;

    void resized() override;
    void updateTrackColours() override;

private:
    void applyColour (juce::Colour colour);
    void handleClick (int index);

    juce::SharedResourcePointer<LvCLAF_StepCtrlButton> look;
    juce::Colour darkColour;
    std::array<RndButton, numButtons> buttons;
    std::array<LvButtonRepeat, numButtons> repeats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepCtrlButton)
};
