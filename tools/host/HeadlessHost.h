#pragma once

#include "HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** Loads one plug-in through JUCE's VST3 or VST2 hosting and answers the
    questions the tool asks of it. Everything here runs on the message
    thread: both formats expect state, parameter and editor calls there. */
class HeadlessHost
{
public:
    enum class ParameterKind
    {
        own,
        bypass,
        midiController
    };

    struct ParameterInfo
    {
        int index = 0;
        juce::String name;
        float defaultValue = 0.0f;
        float value = 0.0f;
        juce::String defaultText;
        juce::String valueText;
        int numSteps = 0;
        bool discrete = false;
        bool automatable = false;
        ParameterKind kind = ParameterKind::own;
        juce::String id;
    };

    HeadlessHost();
    ~HeadlessHost();

    /** Finds the plug-in in the file, creates an instance and notes each
        parameter's value right after instantiation. */
    juce::Result load (const juce::File& file, PluginFormatChoice format, double sampleRate, int blockSize);

    juce::AudioPluginInstance& getInstance() const noexcept { return *instance; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    bool isVst3() const noexcept { return description.pluginFormatName == "VST3"; }

    int getNumParameters() const;
    ParameterInfo describeParameter (int index) const;
    static juce::String getKindName (ParameterKind kind);

    /** An index, an exact display name or "id:" and a host-side parameter ID. */
    juce::Result findParameter (const juce::String& spec, int& index) const;
    void setParameter (int index, float normalisedValue);

    juce::MemoryBlock getState() const;

    /** Hands a state to the plug-in through the framework's host, after
        checkStateForHost; fails, changing nothing, where that check does. */
    juce::Result setState (const juce::MemoryBlock& state);

    /** What the framework's hosts read of a state before the plug-in sees
        it, checked where they trust it: the XML of a binary XML state nests
        no deeper than XmlDepthCheck allows (the framework's parser recurses
        per level), and each base64 block of a VST3 host state has a size
        prefix that its text can fill (the framework allocates the prefix's
        size before decoding, and a negative one wraps to 2^64 - 1). */
    static juce::Result checkStateForHost (const juce::MemoryBlock& state);

    /** The plug-in's own state as XML, dug out of the format's chunk: the
        VST3 host wraps the component state in its own XML, the VST2 host in
        a bank file. Empty when the chunk holds no JUCE-style XML. */
    static std::unique_ptr<juce::XmlElement> extractPluginStateXml (const juce::MemoryBlock& chunk);

    /** Creates the editor on the desktop, lets the message loop settle its
        size, and returns it; the editor is destroyed before returning. */
    juce::Result measureEditor (int& width, int& height);

private:
    ParameterKind classify (juce::AudioProcessorParameter& parameter) const;

    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::vector<float> initialValues;
    juce::StringArray initialTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeadlessHost)
};
