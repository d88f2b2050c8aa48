#pragma once

#include "editor/widgets/LvSelectorPanel.h"

/** The play direction of a Euclidean track: a column of four radio buttons
    ">", "<", "?", "??" (forward, backward, random, random without repeating a
    position) over "euclid_trk" + N + "_dir". The lit button and a faint wash
    behind the column show the track's colour. Each button takes 24.6% of
    the column's height, or of the width when they sit in a row.
*/
class EuclidTrkDirButton : public LvSelectorPanel
{
public:
    EuclidTrkDirButton();
    ~EuclidTrkDirButton() override;

    static constexpr int numButtons = 4;

    void paint (juce::Graphics&) override;
    void layoutChildren() override;

    /** The buttons one above the other (true) or side by side; the owner sets it before layout. */
    bool vertical = true;

protected:
    void applyTrackColour (juce::Colour colour) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidTrkDirButton)
};
