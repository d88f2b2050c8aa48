/*
 * Builds the names once in source order, so source n sits at index n - 1.
 */
#include "editor/widgets/LvQsx2_ModSourceNameList.h"

LvQsx2_ModSourceNameList::LvQsx2_ModSourceNameList()
{
    for (int source = 1; source <= numSources; ++source)
        names.add ("mod" + juce::String (source));
}

juce::String LvQsx2_ModSourceNameList::getName (int source) const
{
    return names[source - 1];
}
