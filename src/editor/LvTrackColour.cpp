/*
 * Resolves a track's colour at call time by walking up the component's parents.
 */
#include "editor/LvTrackColour.h"

#include "editor/LvEditorServices.h"
#include "editor/LvQsx2_ColorPalette.h"
#include "plugin/PluginSettingState.h"

juce::Colour LvTrackColour::forTrack (const juce::Component& component, int track)
{
    // Keeps the array index below in range: -1 becomes 0.
    track = juce::jlimit (0, PluginSettingState::numTracks - 1, track);

    // Null until the component has been added beneath an editor.
    if (auto* editor = component.findParentComponentOfClass<LvEditorServices>())
        return juce::Colour (editor->getContext().settings.trackColours[track]);

    return juce::SharedResourcePointer<LvQsx2_ColorPalette>()->getTrackColour (track);
}
