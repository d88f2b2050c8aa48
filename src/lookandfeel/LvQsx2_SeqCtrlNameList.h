#pragma once

#include <juce_core/juce_core.h>

/** The display names of the six sequencer-control targets, in target order.

    One shared instance per process, held through
    juce::SharedResourcePointer<LvQsx2_SeqCtrlNameList> by the panel base and
    the parameter knob: the first holder builds it, the last one frees it.
*/
class LvQsx2_SeqCtrlNameList
{
public:
    LvQsx2_SeqCtrlNameList();

    const juce::StringArray& getNames() const noexcept   { return names; }

    /** The name of target i, or an empty text outside 0..5. */
    juce::String getName (int index) const;

    int size() const noexcept   { return names.size(); }

private:
    juce::StringArray names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQsx2_SeqCtrlNameList)
};
