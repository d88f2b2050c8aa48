#pragma once

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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

    /** Holds the left button on a button of the window until done() or the
        end of the press, then lets go; up to three tries, each after reset().
        A held button checks that the display's own pointer is still over it,
        and a late event of that pointer can end a press, so the pointer is
        put over the button for the hold (and back after) and a cut-short
        press is tried again. Returns when the last try pressed
        (juce::Time::getMillisecondCounterHiRes). */
    double holdUntil (juce::Button& button, const std::function<void()>& reset, const std::function<bool()>& done) const
    {
        const auto at = centreOf (button);
        const auto pointerBefore = juce::Desktop::getMousePosition();
        const auto over = button.localPointToGlobal (button.getLocalBounds().getCentre());

        // The display reports the move as an event of its own, after every
        // pointer event it had queued before: once that has come, no older
        // event of the pointer is left to end a press.
        if (pointerBefore != over)
        {
            PointerArrival arrival (over);
            juce::Desktop::setMousePosition (over);
            MessagePump::until ([&arrival] { return arrival.arrived; });
        }

        auto pressed = 0.0;

        for (int attempt = 0; attempt < 3 && ! done(); ++attempt)
        {
            reset();
            MessagePump::drain();
            send (at, {});
            pressed = juce::Time::getMillisecondCounterHiRes();
            send (at, juce::ModifierKeys::leftButtonModifier);
            MessagePump::until ([&] { return done() || ! button.isDown(); });
            send (at, {});
        }

        juce::Desktop::setMousePosition (pointerBefore);
        return pressed;
    }

private:
    /** Hears the display's own report of the pointer at a screen point. */
    struct PointerArrival : private juce::MouseListener
    {
        explicit PointerArrival (juce::Point<int> point) : target (point)
        {
            juce::Desktop::getInstance().addGlobalMouseListener (this);
        }

        ~PointerArrival() override
        {
            juce::Desktop::getInstance().removeGlobalMouseListener (this);
        }

        void mouseEnter (const juce::MouseEvent& e) override   { heard (e); }
        void mouseMove (const juce::MouseEvent& e) override    { heard (e); }
        void heard (const juce::MouseEvent& e)                 { arrived = arrived || e.getScreenPosition() == target; }

        juce::Point<int> target;
        bool arrived = false;
    };

    juce::Component& window;
    juce::ComponentPeer* peer = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PeerMouse)
};
