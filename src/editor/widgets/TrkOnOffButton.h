#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** Eight independent on/off switches "1" to "8", one per track, each bound to
    a boolean parameter of its own ("scale_trk" + N, or "trk" + N + a suffix
    such as "_swgonoff"). Two rows of four, or two columns of four when
    vertical; each switch wears its track's colour.
*/
class TrkOnOffButton : public LvQsx2_GuiBase
{
public:
    explicit TrkOnOffButton (bool vertical);
    ~TrkOnOffButton() override;

    static constexpr int numButtons = 8;

    /** Binds switch N to prefix + N, for N = 1..8. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** Binds switch N to "trk" + N + suffix, for N = 1..8. */
    void attachTrackParameters (juce::AudioProcessorValueTreeState& state, const juce::String& suffix);

    void setTooltipForAll (const juce::String& text);

    juce::TextButton& getButton (int index) noexcept   { return buttons[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateTrackColours() override;

private:
    juce::SharedResourcePointer<LvCLAF_DirButton> look;
    const bool vertical;
    std::array<juce::TextButton, numButtons> buttons;
    const std::array<juce::String, numButtons> labels { "1", "2", "3", "4", "5", "6", "7", "8" };
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkOnOffButton)
};
