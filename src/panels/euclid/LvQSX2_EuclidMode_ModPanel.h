#pragma once

#include "panels/euclid/LvQSX2_EuclidMode_LfoSahPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_MacroPanel.h"

/** The Euclidean view's modulation strip: the four LFO / sample-and-hold
    unit panels and the macro panel in five equal columns, centred, the unit
    panels 1 pixel in from their column. Paints nothing itself. */
class LvQSX2_EuclidMode_ModPanel : public LvQsx2_GuiBase
{
public:
    /** unitData: the processor's LFO / sample-and-hold block, for the units' displays. */
    explicit LvQSX2_EuclidMode_ModPanel (const Qsx2LfoSahData* unitData);
    ~LvQSX2_EuclidMode_ModPanel() override;

    static constexpr int numUnits = 4;

    /** Binds units 0 to 3 in order, then the macro panel. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    void resized() override;

    LvQSX2_EuclidMode_LfoSahPanel& getUnitPanel (int index)   { return *unitPanels.getUnchecked (index); }
    LvQSX2_EuclidMode_MacroPanel& getMacroPanel() noexcept    { return macroPanel; }

private:
    juce::OwnedArray<LvQSX2_EuclidMode_LfoSahPanel> unitPanels;
    LvQSX2_EuclidMode_MacroPanel macroPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ModPanel)
};
