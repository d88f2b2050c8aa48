#pragma once

#include "editor/LvQsx2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A grid track's setting panel. A KeyboardMenu2 inside it points its
    call-out box at a wider strip. */
class TrkSettingPanel : public LvQsx2_GuiBase
{
public:
    TrkSettingPanel() = default;

    void setTrack (int newTrack) noexcept    { track = newTrack; }
    int getTrack() const noexcept            { return track; }

    void attachToState (juce::AudioProcessorValueTreeState&, juce::ValueTree) {}

private:
    int track = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSettingPanel)
};
