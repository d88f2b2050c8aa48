#pragma once

#include "support/MessagePump.h"
#include "support/PeerMouse.h"

#include <functional>

/** Holds the left button down on a button of a window through the window's
    peer, with the display's own pointer over the button, until clicks()
    reports three clicks or the press ends, then releases it. A held button
    checks that the display's pointer is still over it, and a late event of
    that pointer can end a press: such a press is tried again (at most three
    times), each try after beforeEachTry. Returns when the last press began. */
inline double holdForThreeClicks (PeerMouse& mouse, juce::Component& window, juce::Button& button,
                                  const std::function<size_t()>& clicks, const std::function<void()>& beforeEachTry)
{
    const auto at = window.getLocalArea (&button, button.getLocalBounds()).getCentre().toFloat();
    const auto send = [&mouse, at] (juce::ModifierKeys mods) { mouse.send (at, mods); };
    const auto pointerBefore = juce::Desktop::getMousePosition();
    juce::Desktop::setMousePosition (button.localPointToGlobal (button.getLocalBounds().getCentre()));
    auto pressed = 0.0;

    for (int attempt = 0; attempt < 3 && clicks() < 3; ++attempt)
    {
        beforeEachTry();
        MessagePump::run (100);
        send ({});
        pressed = juce::Time::getMillisecondCounterHiRes();
        send (juce::ModifierKeys::leftButtonModifier);
        MessagePump::until ([&] { return clicks() >= 3 || ! button.isDown(); }, 3000);
        send ({});
    }

    juce::Desktop::setMousePosition (pointerBefore);
    return pressed;
}
