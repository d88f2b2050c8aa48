/*
 * Derives the bar, seconds and samples a plug-in asks for from one quarter-note position, which
 * getPosition reads and advance moves on by a block's length while playing.
 */
#include "HostPlayHead.h"

#include <cmath>

HostPlayHead::HostPlayHead (const TransportSettings& transport, double rate)
    : settings (transport),
      sampleRate (rate),
      ppq (transport.ppqStart),
      playing (transport.playing)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    const auto secondsPerQuarter = 60.0 / settings.bpm;
    // Bar length in quarter notes: 6/8 gives 6 * 4.0 / 8 = 3.
    const auto quartersPerBar = settings.numerator * 4.0 / settings.denominator;
    const auto seconds = ppq * secondsPerQuarter;
    // Floor rather than a cast, so a position of -1 in 4/4 lies in bar -1, which starts at -4.
    const auto bar = std::floor (ppq / quartersPerBar);

    PositionInfo info;
    info.setBpm (settings.bpm);
    info.setTimeSignature (TimeSignature { settings.numerator, settings.denominator });
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (bar * quartersPerBar);
    info.setBarCount ((juce::int64) bar);
    info.setTimeInSeconds (seconds);
    info.setTimeInSamples ((juce::int64) std::llround (seconds * sampleRate));
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (settings.looping);

    if (settings.looping)
        info.setLoopPoints (LoopPoints { settings.loopStartPpq, settings.loopEndPpq });

    return info;
}

void HostPlayHead::advance (int numSamples)
{
    if (! playing)
        return;

    const auto previous = ppq;
    ppq += numSamples / sampleRate * settings.bpm / 60.0;

    // A position that starts beyond the loop plays on, as it does in a host.
    if (settings.looping && previous < settings.loopEndPpq && ppq >= settings.loopEndPpq)
    {
        const auto length = settings.loopEndPpq - settings.loopStartPpq;
        // fmod copes with a block longer than the loop: with a loop from 4 to 8, position 17 is 9
        // past the end and lands on 4 + 1 = 5.
        ppq = settings.loopStartPpq + std::fmod (ppq - settings.loopEndPpq, length);
    }
}
