#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "panels/grid/ChainerSelButton.h"
#include "panels/grid/GridSwingPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class Qsx2GridModeChainerData;

/** The eight block chainers ("chainermain"), the right part of the grid
    upper panel: the chainer selector on top, one chainer unit at a time
    under it, and the swing and humanize rows at the bottom.

    "chnersel" alone decides which unit shows. The panel follows it through
    its timer 0: 30 ms after the selector saw a new value, and once about
    230 ms after construction, when the attachments have settled; until then
    unit 0 shows. The shown unit is the only one enabled, so the step LEDs of
    the hidden units stay dark.

    The chainer records belong to the processor; the panel only reads them
    (when a unit reloads) and hands each unit's step LED its chainer's play
    position. Message thread only. */
class LvQSX2_GridMode_ChainerPanel : public LvQsx2_GuiBase
{
public:
    /** chainerData may be null (a panel outside an editor): units then reload nothing. */
    explicit LvQSX2_GridMode_ChainerPanel (Qsx2GridModeChainerData* chainerData);
    ~LvQSX2_GridMode_ChainerPanel() override;

    static constexpr int numChainers = 8;
    static constexpr int showTimer = 0;
    static constexpr int showDelayMs = 30;
    static constexpr int firstShowDelayMs = 200;

    /** Binds the units, the selector ("chnersel") and the swing and humanize rows. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Selects chainer c (clamped to 0..7) as a click on its button would;
        nothing when it is lit already. */
    void selectChainer (int chainer);

    /** Unit 0..7 reloads its chainer's current snapshot. */
    void refreshChainerUnit (int chainer);

    /** Every unit reloads, then the selected one shows 30 ms later. */
    void refreshAllChainerUnits();

    /** Shows the unit "chnersel" names after the delay (restarting a pending one). */
    void startSelectionTimer (int intervalMs);

    Qsx2GridModeChainerData* getChainerData() const noexcept   { return chainerData; }

    LvQSX2_GridMode_ChainerUnit& getChainer (int index) noexcept { return units[(size_t) index]; }
    ChainerSelButton& getSelector() noexcept                     { return selector; }
    GridSwingPanel& getSwingPanel() noexcept                     { return swingPanel; }
    GridHumizePanel& getHumizePanel() noexcept                   { return humizePanel; }

    /** The unit now shown, 0..7. */
    int getShownChainer() const;

    /** True until the first show after construction has been asked for. */
    bool isFirstShowPending() const noexcept                     { return firstShowPending; }

    void resized() override;
    void timerCallback (int timerId) override;
    void updateTrackColours() override;

private:
    void showUnit (int chainer);

    ChainerSelButton selector;
    std::array<LvQSX2_GridMode_ChainerUnit, numChainers> units;
    GridSwingPanel swingPanel;
    GridHumizePanel humizePanel;
    Qsx2GridModeChainerData* chainerData;
    bool firstShowPending = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerPanel)
};
