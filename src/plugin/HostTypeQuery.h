#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

/** Which host loaded us, asked in one place so that tests can pretend to be
    any host (the real detection only ever finds Linux hosts here). */
struct HostTypeQuery
{
    /** The host as detected, or as overridden for a test. */
    static juce::PluginHostType getHost();

    /** Hosts in which playback waits until the position comes near a beat:
        Logic and every Steinberg host. */
    static bool hostStartsNearBeat();

    /** Pretends to run in the given host; std::nullopt restores detection. */
    static void overrideForTesting (std::optional<juce::PluginHostType::HostType> type);
};
