#pragma once

#include "editor/widgets/LvSelectorPanel.h"

/** A step-page selector of a grid track: six buttons "Velo" .. "Roll" over
    the track's "trk<N>_stepparam". Every selector of a track is bound to the
    same parameter, so a page chosen anywhere shows in all eight blocks; the
    other selectors light it 100 ms after the change. */
class StepParamSelector : public LvSelectorPanel
{
public:
    static constexpr int numPages = 6;

    /** Binds the row; the column also shows the page in its panel on every change. */
    void attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** The hidden slider's page, truncated and clamped to 0..5. */
    int getPage();

    void paint (juce::Graphics&) override {}

protected:
    StepParamSelector (bool column);

    void applyTrackColour (juce::Colour colour) override;

private:
    void showPageInPanel();

    const bool column;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepParamSelector)
};

/** The panel's page column, left of the value rows. */
class StepParamButton : public StepParamSelector
{
public:
    StepParamButton() : StepParamSelector (true) {}
};

/** A unit's page row, under its bars. */
class StepParamButton2 : public StepParamSelector
{
public:
    StepParamButton2() : StepParamSelector (false) {}
};
