#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A window put on the desktop at (0, 0) for as long as this lives, fed
    mouse events through its peer as the windowing system would feed them:
    for the tests that need the framework's real press, drag and hold. */
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& windowToShow)
        : window (windowToShow)
    {
        window.addToDesktop (0);
        window.setVisible (true);
        window.setTopLeftPosition (0, 0);
        peer = window.getPeer();
    }

    ~PeerMouse()
    {
        window.removeFromDesktop();
    }

    juce::ComponentPeer* getPeer() const noexcept   { return peer; }

    /** The centre of a child of the window, in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& child) const
    {
        return window.getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat();
    }

    void send (juce::Point<float> at, juce::ModifierKeys mods, juce::int64 time = juce::Time::currentTimeMillis()) const
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

private:
    juce::Component& window;
    juce::ComponentPeer* peer = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PeerMouse)
};
