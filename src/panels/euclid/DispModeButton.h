#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The Euclidean view selector: three radio buttons "1", "2", "3" over
    "euclid_dispmode", made and placed by the circle display.

    A click that turns a button on writes the parameter (not when that view is
    already shown) and passes the view through the circle display above to
    the Euclidean main panel, which lays the view out for it. The parameter
    changed elsewhere (host, state, MIDI learn) lights its button within
    100 ms but lays nothing out by itself: the layout follows clicks and the
    circle display's setDisplayMode only.
*/
class DispModeButton : public LvQsx2_GuiBase
{
public:
    DispModeButton();
    ~DispModeButton() override;

    /** Binds the buttons to the parameter (replacing an earlier binding) and
        lights the stored view at once; 500 ms later, once the panels around
        have been assembled, hands that view to the Euclidean main panel. */
    void attachParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    /** The view the buttons show, 0..2. */
    int getMode() const noexcept   { return row.getSelectedIndex(); }

    void resized() override;
    void layoutChildren() override;

    LvSelectorRow& getRow() noexcept                  { return row; }
    juce::Button& getModeButton (int mode) const      { return row.getButton (mode); }

    static constexpr int numModes = 3;
    static constexpr int mainPanelDelayMs = 500;

private:
    static LvSelectorRow::Setup makeSetup();

    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DispModeButton)
};
