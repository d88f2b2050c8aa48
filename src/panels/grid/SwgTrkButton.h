#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** Eight independent switches "1".."8", one per grid track, deciding whether
    the global swing (or humanize) amount applies to that track: bound to
    "trk<N>_swgonoff" or "trk<N>_humonoff". Each switch learns its own
    parameter. Message thread only. */
class SwgTrkButton : public LvQsx2_GuiBase
{
public:
    SwgTrkButton();
    ~SwgTrkButton() override;

    static constexpr int numButtons = 8;

    /** Binds switch N − 1 to "trk<N>" + suffix ("_swgonoff" or "_humonoff"),
        replacing earlier bindings, and names the parameter in its tooltip. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& suffix);

    MappableButton& getButton (int track)               { return buttons[(size_t) track]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Recolours the switches from the processor's track colours; nothing without an editor above. */
    void updateTrackColours() override;

private:
    void applyColour (int track, juce::Colour colour);

    juce::SharedResourcePointer<LvCLAF_DirButton> look;
    juce::Colour backgroundColour;
    std::array<MappableButton, numButtons> buttons;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwgTrkButton)
};
