#pragma once

#include <juce_core/juce_core.h>

/** The names of the 12 modulation sources, "mod1" to "mod12": sources 1 to 4
    are the LFO / sample-and-hold units, 5 to 8 the macro knobs, 9 to 12 the
    macro buttons.

    One shared instance per process, held through
    juce::SharedResourcePointer<LvQsx2_ModSourceNameList> by the knobs that
    name sources: the first holder builds it, the last one frees it.
*/
class LvQsx2_ModSourceNameList
{
public:
    LvQsx2_ModSourceNameList();

    static constexpr int numSources = 12;

    const juce::StringArray& getNames() const noexcept   { return names; }

    /** The name of source 1..12, or an empty text for any other number. */
    juce::String getName (int source) const;

private:
    juce::StringArray names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQsx2_ModSourceNameList)
};
