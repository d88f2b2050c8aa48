#pragma once

#include "lookandfeel/HeadlessDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Puts the mouse over a component for real, so that the looks' calls to
    isMouseOverOrDragging see it: the component goes on the desktop and its
    window peer receives a mouse move to the component's centre, which the
    framework turns into the component under the mouse. The mouse leaves and
    the window goes away again when the scope ends.

    Needs a display (tests run under xvfb-run); check isHovering() first.
*/
class ScopedMouseHover
{
public:
    explicit ScopedMouseHover (juce::Component& componentToHover)
        : component (componentToHover)
    {
        if (! ensureWindowManagerAtoms() || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return;

        component.setTopLeftPosition (40, 40);
        component.setVisible (true);
        component.addToDesktop (0);
        moveTo (component.getLocalBounds().getCentre().toFloat());
    }

    ~ScopedMouseHover()
    {
        if (component.getPeer() != nullptr)
        {
            moveTo ({ -1000.0f, -1000.0f });
            component.removeFromDesktop();
        }

        component.setTopLeftPosition (0, 0);
    }

    bool isHovering() const   { return component.isMouseOverOrDragging(); }

private:
    void moveTo (juce::Point<float> position)
    {
        if (auto* peer = component.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

    juce::Component& component;

    JUCE_DECLARE_NON_COPYABLE (ScopedMouseHover)
};

/** Skips the test when the mouse cannot be put over the component. */
#define LVQSX2_REQUIRE_HOVER(hover) \
    if (! (hover).isHovering()) \
        GTEST_SKIP() << "needs a display to put the mouse over a component: run under xvfb-run"
