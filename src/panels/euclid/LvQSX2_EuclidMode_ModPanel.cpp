/*
 * Creates the unit panels, hands each its index when binding, and lays them out in a row with the
 * macro panel as the fifth column.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ModPanel.h"

LvQSX2_EuclidMode_ModPanel::LvQSX2_EuclidMode_ModPanel (const Qsx2LfoSahData* unitData)
{
    for (int i = 0; i < numUnits; ++i)
        unitPanels.add (new LvQSX2_EuclidMode_LfoSahPanel (unitData));

    for (auto* unit : unitPanels)
        addAndMakeVisible (unit);

    addAndMakeVisible (macroPanel);
}

LvQSX2_EuclidMode_ModPanel::~LvQSX2_EuclidMode_ModPanel() = default;

void LvQSX2_EuclidMode_ModPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    for (int i = 0; i < numUnits; ++i)
        unitPanels.getUnchecked (i)->attachParameters (state, mainTree, i);

    macroPanel.attachParameters (state, mainTree);
}

void LvQSX2_EuclidMode_ModPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto t = juce::jmax (2, (int) (0.025f * (float) h));
    const auto D = juce::jmax (w - 6, 0);
    const auto H = juce::jmax (h - 2 * t, 0);

    const auto E = (int) (0.1955f * (float) D);
    const auto G = juce::jmax (2, (int) (0.005f * (float) D));
    // Halves what truncation leaves over to centre the row: w = 1106 gives D = 1100, E = 215, G =
    // 5, a remainder of 5 and so x = 5.
    auto x = 3 + (D - 5 * E - 4 * G) / 2;

    for (auto* unit : unitPanels)
    {
        unit->setBounds (x + 1, t + 1, juce::jmax (E - 2, 0), juce::jmax (H - 2, 0));
        x += E + G;
    }

    // The loop has moved x on to the fifth column.
    macroPanel.setBounds (x, t, E, H);
}
