#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace LvTrackColour
{
/** Track 0..7's colour (clamped) for a component: the user's, from the
    settings through the first editor among its parents, or the palette's
    default without an editor above. */
juce::Colour forTrack (const juce::Component& component, int track);
}
