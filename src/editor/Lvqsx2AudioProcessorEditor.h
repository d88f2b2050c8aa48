#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Lvqsx2AudioProcessor;

/** The editor window; for now a plain surface of the base layout's size. */
class Lvqsx2AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int baseWidth = 1260;
    static constexpr int baseHeight = 785;

    explicit Lvqsx2AudioProcessorEditor (Lvqsx2AudioProcessor& processor);
    ~Lvqsx2AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lvqsx2AudioProcessorEditor)
};
