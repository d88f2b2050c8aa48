#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

/** Where on the rendered timeline something happens: either an absolute
    sample position, or a block number plus a sample offset into it. The
    block form is resolved once the block size is known. */
struct TimelinePosition
{
    juce::int64 sample = 0;
    int block = -1;
    int offset = 0;

    juce::int64 resolve (int blockSize) const noexcept
    {
        return block < 0 ? sample : (juce::int64) block * blockSize + offset;
    }
};

/** A MIDI message the host feeds to the plug-in at a given position. */
struct InputMidiEvent
{
    TimelinePosition position;
    juce::MidiMessage message;
};

/** Starting or stopping the transport, applied from the block that holds
    the position onwards. */
struct TransportChange
{
    TimelinePosition position;
    bool playing = true;
};

struct TransportSettings
{
    double bpm = 120.0;
    int numerator = 4;
    int denominator = 4;
    double ppqStart = 0.0;
    bool playing = true;
    bool looping = false;
    double loopStartPpq = 0.0;
    double loopEndPpq = 0.0;
};

struct ParameterAssignment
{
    juce::String parameter;
    float normalisedValue = 0.0f;
};

enum class PluginFormatChoice
{
    fromFileName,
    vst3,
    vst2
};

enum class ParameterListing
{
    none,
    all,
    ownOnly
};

/** Everything the command line asks for, already checked for form. */
struct HostOptions
{
    juce::String pluginPath;
    PluginFormatChoice format = PluginFormatChoice::fromFileName;
    double sampleRate = 48000.0;
    int blockSize = 512;

    bool showHelp = false;
    bool json = false;
    bool printInfo = true;
    ParameterListing listing = ParameterListing::none;
    juce::StringArray parametersToPrint;
    bool printState = false;
    bool openEditor = false;

    juce::String loadStatePath;
    juce::String saveStatePath;
    std::vector<ParameterAssignment> assignments;

    int numBlocks = 0;
    double startupWaitSeconds = -1.0;
    bool offline = false;
    bool realtimePacing = false;
    bool traceTransport = false;
    TransportSettings transport;
    std::vector<InputMidiEvent> midiInput;
    std::vector<TransportChange> transportChanges;
    juce::String midiFilePath;

    /** The wait before the first block: long enough for a plug-in that
        ignores processing for its first two seconds, unless told otherwise. */
    double getStartupWaitSeconds() const noexcept
    {
        if (startupWaitSeconds >= 0.0)
            return startupWaitSeconds;

        return numBlocks > 0 ? 2.2 : 0.2;
    }
};

/** Fills `options` from the arguments (without the program name). On
    failure the result's message is a single line fit for stderr. */
juce::Result parseHostOptions (const juce::StringArray& args, HostOptions& options);

/** Reads an events file (see the usage text) into `options`. */
juce::Result parseEventsFile (const juce::File& file, HostOptions& options);

juce::String getHostUsage();
