/*
 * Carries a changed value to the model that owns it. Parameters come in through parameterChanged
 * and mainTree properties through valueTreePropertyChanged; both work from a group found by the
 * first five characters of the ID, and both arm the preset-modified timer after routing.
 * buildPrefixRouter has to run first, as it fills the prefix table and the group of each
 * parameter. getIdCode, which the MIDI learn code uses, turns an ID into an integer and does not
 * depend on that table.
 */
#include "plugin/PluginProcessor.h"

#include "model/StateTreeNames.h"
#include "plugin/ProcessorInternals.h"

// Which model a parameter or a "maintree" property belongs to, and how its
// changes reach it.

namespace
{
using ProcessorInternals::mainModeParamIndex;

enum Groups
{
    noGroup = 0,
    globalGroup,
    gridGroup,
    chainerGroup,
    euclidGroup,
    scaleGroup,
    lfoSahGroup,
    macroGroup,
    recordingGroup,
    accentGroup
};

juce::String prefixOf (const juce::String& id)
{
    // Keys in prefixRouter have to be five characters long to match a longer ID: one that starts
    // with "tk3_b" belongs to the grid, one that starts with "tk3_v" to the euclid model.
    return id.substring (0, 5);
}
} // namespace

//==============================================================================
void Lvqsx2AudioProcessor::buildPrefixRouter()
{
    prefixRouter.clear();

    const auto add = [this] (const juce::String& prefix, int group) { prefixRouter.set (prefix, group); };

    for (const auto* prefix : { "trkse", "swing", "human", "midit", "mainm", "globa", "hosts" })
        add (prefix, globalGroup);

    for (int n = 1; n <= 8; ++n)
    {
        add ("trk" + juce::String (n) + "_", gridGroup);
        add ("tk" + juce::String (n) + "_b", gridGroup);
    }

    add ("trkon", gridGroup);
    add ("chner", chainerGroup);

    for (int c = 1; c <= 8; ++c)
    {
        add ("c" + juce::String (c) + "_sb", chainerGroup);
        add ("c" + juce::String (c) + "_ss", chainerGroup);
    }

    add ("eucli", euclidGroup);

    for (const auto* page : { "p", "v", "g", "s" })
        for (int n = 1; n <= 8; ++n)
            add ("tk" + juce::String (n) + "_" + page, euclidGroup);

    add ("scale", scaleGroup);

    for (int u = 1; u <= 4; ++u)
        add ("lfo" + juce::String (u) + "_", lfoSahGroup);

    add ("macro", macroGroup);
    add ("recle", recordingGroup);
    add ("recbu", recordingGroup);
    add ("trkac", accentGroup);

    // Host automation arrives on the audio thread, where cutting a prefix
    // out of the ID would allocate: each parameter's group is looked up once.
    for (int i = 0; i < LvParamBase::numParams; ++i)
        parameterGroups[(size_t) i] = getPrefixGroup (catalogue.getID (i));
}

int Lvqsx2AudioProcessor::getPrefixGroup (const juce::String& id) const
{
    const auto prefix = prefixOf (id);
    return prefixRouter.contains (prefix) ? prefixRouter[prefix] : noGroup;
}

// Parameter indices and random triggers share one range of codes, with the triggers counted from
// firstTriggerId; -1 stands for an empty or unknown ID. getIdOfCode turns a code back into its ID.
int Lvqsx2AudioProcessor::getIdCode (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;

    if (const auto index = catalogue.indexOf (id); index >= 0)
        return index;

    if (const auto position = randomTriggerIDs.indexOf (id); position >= 0)
        return IdValuePair::firstTriggerId + position;

    return -1;
}
//==============================================================================
void Lvqsx2AudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto index = catalogue.indexOf (parameterID);
    const auto group = index >= 0 ? parameterGroups[(size_t) index] : noGroup;

    routeParameter (group, parameterID, newValue);

    // This comes after the routing because refreshActiveCcMap reads globalData.mainMode. The map
    // holds strings, so off the message thread the copying is only requested.
    if (index == mainModeParamIndex)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            refreshActiveCcMap();
        else
            requestFromAudioThread (requestActiveMapRefresh);
    }

    armPresetModifiedTimer();
}

void Lvqsx2AudioProcessor::routeParameter (int group, const juce::String& id, float value)
{
    switch (group)
    {
        case globalGroup: globalData.setParam (id, value); break;
        case gridGroup:
            // globalData is asked first, and gridData gets only what it declines.
            if (! globalData.handleParam (id, value))
                gridData.setParam (id, value);
            break;
        case chainerGroup: chainerData.setParam (id, value); break;
        case euclidGroup: euclidData.setParam (id, value); break;
        case scaleGroup: scaleData.setParam (id, value); break;
        case lfoSahGroup: lfoSahData.setParam (id, value); break;
        case macroGroup: macroData.setParam (id, value); break;
        case recordingGroup: midiRecData.setParam (id, value); break;
        default: break;
    }
}

void Lvqsx2AudioProcessor::armPresetModifiedTimer()
{
    // Values set by a state load or during construction must not count as a change to the preset.
    if (stateLoading.load() || ! constructed)
        return;

    // A restart puts the timer off: changes at 0, 100 and 200 ms lead to one callback, at about
    // 500 ms.
    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimer (presetModifiedTimer, 300);
    else
        requestFromAudioThread (requestPresetModifiedTimer);
}

void Lvqsx2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only while a load replaces the trees: the panels reload about 100 ms
    // after it, and an edit made after that must reach its model, or it would
    // show on screen and be missing from the next save.
    if (treeRoutingHeld.load())
        return;

    const auto name = property.toString();
    const auto& rawValue = tree.getProperty (property);
    // Going through text reads numeric and string properties alike; text that does not start with
    // a number gives 0.
    const auto value = (float) rawValue.toString().getDoubleValue();

    routeTreeProperty (name, value, rawValue);
    armPresetModifiedTimer();
}

void Lvqsx2AudioProcessor::routeTreeProperty (const juce::String& name, float value, const juce::var& rawValue)
{
    switch (getPrefixGroup (name))
    {
        case globalGroup:
        // Unlike in routeParameter, names of the global group go to gridData here.
        case gridGroup: gridData.setParam (name, value); return;
        case chainerGroup: chainerData.setParam (name, value); return;
        case euclidGroup: euclidData.setParam (name, value); return;
        default: break;
    }

    // Names that no case above took are offered to the models in turn. The first to accept one
    // ends the search, so the order decides if two could take the same name.
    if (gridData.handleParam (name, value) || chainerData.handleParam (name, value) || euclidData.handleParam (name, value))
        return;

    if (keyMapData.setKey (name, value))
        return;

    if (name == "lcsamp")
    {
        // Read from the raw value, because a float holds every whole number exactly only up to
        // 16777216. The number is stored before the flag that announces it.
        latencySamples = StateTreeValues::readInteger (rawValue);
        latencyChanged = true;
    }
}
