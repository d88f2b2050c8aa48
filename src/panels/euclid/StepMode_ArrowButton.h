#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvButtonRepeat.h"
#include "editor/widgets/RndButton.h"
#include "lookandfeel/LvCLAF_StepCtrlButton.h"

#include <array>

/** The row of four joined step shift buttons of one step-mode page:
    "left" and "right" rotate the page's first steps by one place, "up" and
    "down" move their values by one unit. Held down, a button repeats after
    350 ms, then every 250 ms (left, right) or 150 ms (up, down). The row
    only routes a click, to the shift of the nearest enclosing pitch or
    parameter unit; a right click shifts as a left one.
*/
class StepMode_ArrowButton : public LvQsx2_GuiBase
{
public:
    StepMode_ArrowButton (int trackIndex, bool isPitchUnit);
    ~StepMode_ArrowButton() override;

    static constexpr int numButtons = 4;
    static constexpr int repeatDelayMs = 350;
    static constexpr int sideRepeatMs = 250;
    static constexpr int upDownRepeatMs = 150;

    /** Button-on and text-off colours c darkened by 0.1, the button colour c with alpha 0x1a. */
    void setTrackColour (juce::Colour c);

    /** A click of button 0..3: the enclosing unit shifts its page that way. */
    void arrowClicked (int index);

    RndButton& getButton (int index) noexcept   { return buttons[(size_t) index]; }
    bool isInPitchUnit() const noexcept         { return isPitchUnit; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<LvCLAF_StepCtrlButton> buttonLook;
    std::array<RndButton, numButtons> buttons;
    std::array<LvButtonRepeat, numButtons> repeats;
    juce::Colour backgroundColour;
    bool isPitchUnit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepMode_ArrowButton)
};
