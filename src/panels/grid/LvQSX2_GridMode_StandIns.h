#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qsx2GridModeChainerData;

/* Stand-ins for the grid panels still to be built: they hold the places, the
   component IDs and the operations the built panels call, and log each call.
   The issues that build them replace them, keeping names, IDs and calls. */

/** The eight chainers ("chainermain"). */
class LvQSX2_GridMode_ChainerPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_ChainerPanel (LvPlaceholderPanel& logOwner);

    static constexpr int numChainers = 8;
    LvQSX2_GridMode_ChainerUnit& getChainer (int index) noexcept   { return *chainers[(size_t) index]; }

    /** Shows the selected chainer after the delay. */
    void startSelectionTimer (int intervalMs);

    /** The processor's chainer records, through the editor above; nullptr without one. */
    const Qsx2GridModeChainerData* getChainerData() const;

    /** Unit 0..7 reloads its chainer's current snapshot. */
    void refreshChainerUnit (int chainer);

    /** Binds the units once an editor is above, and connects their step LEDs. */
    void parentHierarchyChanged() override;

private:
    std::array<std::unique_ptr<LvQSX2_GridMode_ChainerUnit>, numChainers> chainers;
    bool unitsBound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerPanel)

public:
    /** Shows chainer 0..7, as the upper panel asks when it shows a track. */
    void selectChainer (int chainer);

    void updateTrackColours() override;
};
