#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** How the editor's own copy handles (snapshot buttons, block numbers) start
    a drag: once the press has lasted more than a delay, through the nearest
    drag container above them (the editor), with a slightly transparent
    picture of themselves. */
namespace LvInternalDrag
{
/** The picture a drag shows: the source at scale 1 with 90 % of its alpha. */
juce::ScaledImage createImage (juce::Component& source);

/** Starts the drag when the press behind e has lasted more than delayMs and
    no drag is under way; markSource runs just before, to leave the numbers
    a drop reads on the source. */
void startAfterHold (juce::Component& source, const juce::MouseEvent& e, int delayMs,
                     const juce::String& description, const std::function<void()>& markSource);
} // namespace LvInternalDrag
