#pragma once

#include "editor/widgets/LvSelectorPanel.h"

/** The clock type: three radio buttons "-", "T", "D" (normal, triplet,
    dotted notes) in a row or a column, over "euclid_clocktype" or a track's
    "euclid_trk" + N + "_syncspdclktype". The lit button shows the track's colour.
*/
class ClockTypeButton : public LvSelectorPanel
{
public:
    explicit ClockTypeButton (bool vertical);
    ~ClockTypeButton() override;

    static constexpr int numButtons = 3;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
