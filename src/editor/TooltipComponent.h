#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The status bar's tooltip line: a label that shows the tooltip of whatever
    control the mouse is over, in place of a pop-up bubble.

    Every 123 ms it looks at the mouse: a new control or a new tip shows that
    tip; leaving every control, clicking, turning the wheel or reaching a
    control without a tip clears the line, which stays clear after a click
    until the mouse reaches another control or another tip. Only a change of
    text repaints the label.

    Message thread only.
*/
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    /** Asked before a control's own tooltip; an empty answer falls back to it. */
    struct TipSource
    {
        virtual ~TipSource() = default;
        virtual juce::String getTipFor (juce::Component&) = 0;
    };

    TooltipComponent();
    ~TooltipComponent() override;

    static constexpr int tickIntervalMs = 123;

    /** The tip for one control: the tip source's, else the control's own
        tooltip unless another modal component blocks it, else empty. */
    juce::String getTipFor (juce::Component& component) const;

    void setTipSource (TipSource* source) noexcept   { tipSource = source; }

    /** What one tick sees. */
    struct Observation
    {
        juce::Component* componentUnderMouse = nullptr;   // null for none, and for a touch source
        juce::String tip;                                  // getTipFor of that component, or empty
        int mouseClicks = 0;                               // the desktop's click counter
        int wheelMoves = 0;                                // the desktop's wheel-move counter
        juce::Point<float> mousePosition;                  // screen coordinates
        juce::uint32 now = 0;                              // approximate millisecond counter
    };

    /** One tick's decision, from what it sees; the timer feeds it the desktop's state. */
    void tick (const Observation& observation);

    /** When the tip, the control or the mouse last changed noticeably, and when the line was last cleared. */
    juce::uint32 getLastChangeTime() const noexcept   { return lastChangeTime; }
    juce::uint32 getLastHideTime() const noexcept     { return lastHideTime; }

private:
    void timerCallback() override;
    Observation observe() const;

    juce::Point<float> lastMousePosition;
    juce::Component* lastComponent = nullptr;
    juce::String lastTip;
    int mouseClicks = 0;
    int wheelMoves = 0;
    juce::uint32 lastChangeTime = 0;
    juce::uint32 lastHideTime = 0;
    TipSource* tipSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
