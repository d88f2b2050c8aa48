#pragma once

#include "HostOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The transport the tool shows the plug-in. The position moves on by one
    block after each block while playing; when a block crosses the loop end,
    the next block starts as far past the loop start as the block overshot,
    as in a host that does not split blocks at the loop point. Read and
    advanced on the render thread only. */
class HostPlayHead : public juce::AudioPlayHead
{
public:
    HostPlayHead (const TransportSettings& settings, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    void advance (int numSamples);
    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }

    bool isPlaying() const noexcept { return playing; }
    double getPpqPosition() const noexcept { return ppq; }

private:
    TransportSettings settings;
    double sampleRate;
    double ppq;
    bool playing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostPlayHead)
};
