#include "plugin/EditorHostResize.h"
#include "plugin/EmptyInstrument.h"

// The body of the reference VST3 plug-in that the hosted benchmarks load
// beside LV-QSX2.vst3: the empty instrument behind the very wrapper object the
// plug-in's bundle is linked from, so that both pay the same wrapper and MIDI
// controller parameter work per block and differ only in their processors.

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyInstrument();
}

// The wrapper asks this of the plug-in; the empty instrument has no editor.
bool lvqsx2HostMayResizeEditor()
{
    return true;
}
