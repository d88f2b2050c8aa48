/*
 * Polls the mouse on a timer and turns what it finds into the text of the status bar's line. Each
 * timer callback has observe collect the desktop's state into one Observation, asking getTipFor
 * for the text, and hands it to tick, which compares it with what the previous ticks remembered.
 * Apart from its window and visibility checks, tick decides from that Observation alone.
 */
#include "editor/TooltipComponent.h"

TooltipComponent::TooltipComponent()
    : juce::Label ("tooltip", {})
{
    // A touch screen has no hovering mouse to follow.
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (tickIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component& component) const
{
    // The source is asked even while a modal component blocks the control; the modal check below
    // guards only the control's own tooltip.
    if (tipSource != nullptr)
    {
        auto tip = tipSource->getTipFor (component);

        if (tip.isNotEmpty())
            return tip;
    }

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}

TooltipComponent::Observation TooltipComponent::observe() const
{
    auto& desktop = juce::Desktop::getInstance();
    const auto source = desktop.getMainMouseSource();

    Observation seen;
    seen.componentUnderMouse = source.isTouch() ? nullptr : source.getComponentUnderMouse();
    seen.mouseClicks = desktop.getMouseButtonClickCounter();
    seen.wheelMoves = desktop.getMouseWheelMoveCounter();
    seen.mousePosition = source.getScreenPosition();
    seen.now = juce::Time::getApproximateMillisecondCounter();

    if (seen.componentUnderMouse != nullptr)
        seen.tip = getTipFor (*seen.componentUnderMouse);

    return seen;
}

void TooltipComponent::timerCallback()
{
    tick (observe());
}

void TooltipComponent::tick (const Observation& seen)
{
    auto* component = seen.componentUnderMouse;

    // A control in another window (a call-out, another plug-in's editor) is not ours to describe.
    if (getParentComponent() != nullptr && component != nullptr && component->getPeer() != getPeer())
        return;

    const auto tipChanged = seen.tip != lastTip || component != lastComponent;
    lastTip = seen.tip;
    lastComponent = component;

    // The desktop's counters only grow, so a click shorter than one tick still shows up as a
    // higher count.
    const auto clicked = seen.mouseClicks > mouseClicks || seen.wheelMoves > wheelMoves;
    mouseClicks = seen.mouseClicks;
    wheelMoves = seen.wheelMoves;

    const auto movedQuickly = seen.mousePosition.getDistanceFrom (lastMousePosition) > 12.0f;
    lastMousePosition = seen.mousePosition;

    if (tipChanged || clicked || movedQuickly)
        lastChangeTime = seen.now;

    // Hidden, the line shows nothing and so changes nothing; the status bar never hides it.
    if (! isVisible())
        return;

    // A click wins over a new tip. The tip is already stored in lastTip by then, so the next tick
    // sees no change and leaves the line blank.
    if (component == nullptr || clicked || seen.tip.isEmpty())
    {
        lastHideTime = seen.now;
        setText ({}, juce::dontSendNotification);
    }
    else if (tipChanged)
    {
        setText (seen.tip, juce::dontSendNotification);
    }
}
