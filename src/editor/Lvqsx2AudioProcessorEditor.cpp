#include "editor/Lvqsx2AudioProcessorEditor.h"

#include "plugin/PluginProcessor.h"

Lvqsx2AudioProcessorEditor::Lvqsx2AudioProcessorEditor (Lvqsx2AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
    setSize (baseWidth, baseHeight);
}

Lvqsx2AudioProcessorEditor::~Lvqsx2AudioProcessorEditor() = default;

void Lvqsx2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202226));
}
