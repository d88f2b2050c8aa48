#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The one table of the plug-in's 1001 host parameters.

    The row number is the parameter index everywhere: the host's parameter
    order, the order of the parameter attributes in a saved state, and the
    index used by get and set by index. Stored states and host automation
    refer to parameters by this order, so rows must never move.
*/
class ParamCatalogue
{
public:
    static constexpr int numParams = 1001;

    ParamCatalogue();

    /** Fills every column; called once by the constructor. */
    void build();

    const juce::String& getID (int index) const         { return ids[(size_t) index]; }
    const juce::String& getName (int index) const       { return names[(size_t) index]; }
    juce::NormalisableRange<float> getRange (int index) const { return ranges[(size_t) index]; }
    float getRangeStart (int index) const               { return ranges[(size_t) index].start; }
    float getRangeEnd (int index) const                 { return ranges[(size_t) index].end; }
    float getDefault (int index) const                  { return defaults[(size_t) index]; }
    int getVersionHint (int index) const                { return versionHints[(size_t) index]; }
    bool isDiscrete (int index) const;
    bool isAutomatable (int index) const;

    /** The row whose ID equals the given one exactly, or -1. */
    int indexOf (const juce::String& id) const;

    /** Initialise-all keeps some parameters by copying their current values in here. */
    void setDefault (int index, float value)            { defaults[(size_t) index] = value; }

    std::vector<juce::String> ids;
    std::vector<juce::String> names;
    std::vector<juce::NormalisableRange<float>> ranges;
    std::vector<float> defaults;
    juce::Array<int> nonAutomatable;
    juce::Array<int> discrete;
    std::vector<int> versionHints;

private:
    void setRow (int index, const juce::String& id, const juce::String& name,
                 float minValue, float maxValue, float step, float defaultValue);
    void setSlotGroup (int firstIndex, const juce::String& baseId, const juce::String& label);

    juce::HashMap<juce::String, int> indexById;
    std::vector<bool> discreteRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamCatalogue)
};
