#include "plugin/PluginProcessor.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "plugin/HostTypeQuery.h"

namespace
{
enum TimerIds
{
    refreshTimer = 0,
    firstRefreshTimer = 1,
    firstLoadWindowTimer = 11,
    startProcessingTimer = 14,
    lastTimerId = 14
};
} // namespace

Lvqsx2AudioProcessor::Lvqsx2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      LvParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    for (auto& value : routedValues)
        value.store (0.0f, std::memory_order_relaxed);

    constructed = false;
    startNearBeat = HostTypeQuery::hostStartsNearBeat();

    buildStateTrees();

    loadSettings();
    for (int cc = 0; cc < PluginSettingState::numCcEntries; ++cc)
        activeCcMap[cc] = getRoutedValue (catalogue.indexOf ("mainmode")) < 0.5f ? gridCcMap[cc] : euclidCcMap[cc];

    constructed = true;

    mainTree.addListener (this);
    keyMapTree.addListener (this);

    startTimer (firstRefreshTimer, 1000);
    startTimer (firstLoadWindowTimer, 3000);
    startTimer (startProcessingTimer, 2000);
}

Lvqsx2AudioProcessor::~Lvqsx2AudioProcessor()
{
    for (int id = 0; id <= lastTimerId; ++id)
        stopTimer (id);

    keyMapTree.removeListener (this);
    mainTree.removeListener (this);
}

float Lvqsx2AudioProcessor::getRoutedValue (int index) const noexcept
{
    if (! juce::isPositiveAndBelow (index, LvParamBase::numParams))
        return 0.0f;

    return routedValues[(size_t) index].load (std::memory_order_relaxed);
}

void Lvqsx2AudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    if (samplesPerBlock > preparedBlockSize || newSampleRate != sampleRate || rePrepare)
    {
        sampleRate = newSampleRate;
        preparationBlockSize = samplesPerBlock;
        preparedBlockSize = samplesPerBlock;
        rePrepare = false;
    }
}

void Lvqsx2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    if (buffer.getNumSamples() > preparedBlockSize)
        prepareToPlay (sampleRate, buffer.getNumSamples());

    if (buffer.getNumSamples() == 0 || ! isReadyToProcess())
        return;

    // Until the engine plays, the generated output is empty: it replaces the
    // host's MIDI rather than echoing it.
    midiMessages.clear();
}

juce::AudioProcessorEditor* Lvqsx2AudioProcessor::createEditor()
{
    return new Lvqsx2AudioProcessorEditor (*this);
}

void Lvqsx2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (stateTypeName);

    for (int i = 0; i < LvParamBase::numParams; ++i)
        root.setAttribute (paramIDs[i], getParamValue (i));

    copyXmlToBinary (root, destData);
}

void Lvqsx2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTypeName))
        return;

    for (int i = 0; i < LvParamBase::numParams; ++i)
        setParamValue (i, (float) xml->getDoubleAttribute (paramIDs[i], catalogue.getDefault (i)));
}

bool Lvqsx2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto noInput = layouts.inputBuses.isEmpty() || layouts.getMainInputChannels() == 0;
    const auto stereoOutput = ! layouts.outputBuses.isEmpty() && layouts.getMainOutputChannels() == 2;
    return noInput && stereoOutput;
}

void Lvqsx2AudioProcessor::timerCallback (int timerID)
{
    switch (timerID)
    {
        case refreshTimer:
            break;

        case firstRefreshTimer:
            stopTimer (firstRefreshTimer);
            toggleLfoRefreshValue();
            startTimer (refreshTimer, 100);
            break;

        case firstLoadWindowTimer:
            stopTimer (firstLoadWindowTimer);
            firstLoadWindow = false;
            break;

        case startProcessingTimer:
            stopTimer (startProcessingTimer);
            readyToProcess.store (true, std::memory_order_release);
            break;

        default:
            break;
    }
}

void Lvqsx2AudioProcessor::toggleLfoRefreshValue()
{
    lfoRefreshValue = 1 - (int) lfoRefreshValue.getValue();
}

void Lvqsx2AudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto index = catalogue.indexOf (parameterID);

    if (index >= 0)
        routedValues[(size_t) index].store (newValue, std::memory_order_relaxed);
}

void Lvqsx2AudioProcessor::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
}

bool Lvqsx2AudioProcessor::isModSourceBipolar (int source) const
{
    if (source >= 0 && source <= 3)
        return getParamValue (catalogue.indexOf ("lfo" + juce::String (source + 1) + "_bi")) > 0.5f;

    return source >= 4 && source <= 7;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Lvqsx2AudioProcessor();
}
