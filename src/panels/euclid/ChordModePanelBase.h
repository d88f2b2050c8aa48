#pragma once

#include "editor/LvQsx2_GuiBase.h"

/** The base of the two chord panels: a track's chord mode panel and the
    chord panel of one Euclidean step. Both open the chord edit window, which
    ends its owner's MIDI-keyboard chord capture through cancelKeyInput. */
class ChordModePanelBase : public LvQsx2_GuiBase
{
public:
    ChordModePanelBase() = default;

    /** Ends the panel's chord capture; the base has none to end. */
    virtual void cancelKeyInput() {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordModePanelBase)
};
