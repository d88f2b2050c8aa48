#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "plugin/PluginProcessor.h"

// The processor makes its editor here, beside the editor, so that no code of
// the processor needs the editor's class: the editor and its panels use the
// processor, never the other way round.
juce::AudioProcessorEditor* Lvqsx2AudioProcessor::createEditor()
{
    return new Lvqsx2AudioProcessorEditor (*this);
}
