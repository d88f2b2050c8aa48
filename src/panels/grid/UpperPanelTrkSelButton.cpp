/*
 * Joins eight track buttons to one parameter through an LvSelectorRow and carries a selection on
 * to the grid's main panel. Two paths leave the row: onChange moves the focus when the index
 * differs from shownIndex, and the value slider's callback recolours at once. attach sets
 * shownIndex from the bound row, since the filter compares against it.
 */
#include "panels/grid/UpperPanelTrkSelButton.h"

#include "lookandfeel/LvCLAF_UpperTrkSelButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace
{
    // Factor for the lit button's fill; its text takes the same track colour without it.
    constexpr float onShade = 0.9009009f;

    LvSelectorRow::Setup upperPanelTrkSelButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        constexpr auto both = Edge::ConnectedOnLeft | Edge::ConnectedOnRight;

        LvSelectorRow::Setup setup;
        setup.texts = { "Trk1", "Trk2", "Trk3", "Trk4", "Trk5", "Trk6", "Trk7", "Trk8" };
        setup.tooltips = { "Edits the step values of each track" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_UpperTrkSelButton>();
        setup.properties.set (LvStyleProp::fontsize, 1.05);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (2)));
        setup.offColour = palette.getColour (2);
        setup.textOffColour = juce::Colour (0xff707070);
        setup.connectedEdges = { Edge::ConnectedOnRight, both, both, both, both, both, both, Edge::ConnectedOnLeft };
        setup.sliderName = "ArpMode";
        return setup;
    }
}

UpperPanelTrkSelButton::UpperPanelTrkSelButton()
    : row (*this, upperPanelTrkSelButtonSetup (palette.getObject()))
{
    // Until the first recolour each button wears the default colour of its own track.
    for (int i = 0; i < numButtons; ++i)
    {
        const auto colour = palette->getTrackColour (i);
        row.getButton (i).setColour (juce::TextButton::buttonOnColourId, GridColourShades::timesRgb (colour, onShade));
        row.getButton (i).setColour (juce::TextButton::textColourOnId, colour);
    }

    row.getValueSlider().addListener (this);

    row.onChange = [this] (LvSelectorRow::Change, int index)
    {
        // A click always brings a new index; a follow may land where the row already was.
        if (index == shownIndex)
            return;

        // Stored before the call, so a change to the same index arriving while the focus moves is
        // ignored.
        shownIndex = index;
        focusTrack (index);
    };
}

UpperPanelTrkSelButton::~UpperPanelTrkSelButton()
{
    // row is a member and outlives this body, so its slider is still there to unregister from.
    row.getValueSlider().removeListener (this);
}

void UpperPanelTrkSelButton::attach (juce::AudioProcessorValueTreeState& state)
{
    row.attach (state, "trksel");
    // Without this a first follow landing on the restored track would move the focus for nothing.
    shownIndex = row.getSelectedIndex();
}

void UpperPanelTrkSelButton::select (int index, juce::NotificationType notification)
{
    row.getButton (juce::jlimit (0, numButtons - 1, index)).setToggleState (true, notification);
}

void UpperPanelTrkSelButton::focusTrack (int track)
{
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->setFocusedTrack (juce::jlimit (0, numButtons - 1, track));
}

void UpperPanelTrkSelButton::sliderValueChanged (juce::Slider*)
{
    // The row starts its follow timer itself; the lit button takes its colour now.
    updateTrackColours();
}

void UpperPanelTrkSelButton::updateTrackColours()
{
    // Asks the buttons themselves, because during a pending follow the slider's value can be ahead
    // of the button that is lit.
    int lit = -1;

    for (int i = 0; i < numButtons && lit < 0; ++i)
        if (row.getButton (i).getToggleState())
            lit = i;

    // Nothing lit happens only before the first binding: the row keeps its own colours.
    if (lit < 0)
        return;

    const auto colour = getEditor() != nullptr ? getTrackColour (lit) : palette->getTrackColour (0);
    // The colours go to the whole row but are the on colours, so they show on the lit button.
    row.setButtonColour (juce::TextButton::buttonOnColourId, GridColourShades::timesRgb (colour, onShade));
    row.setButtonColour (juce::TextButton::textColourOnId, colour);
}

void UpperPanelTrkSelButton::resized()
{
    const auto aw = juce::jmax (0, getWidth() - 2);
    const auto ah = juce::jmax (0, getHeight() - 2);
    // At 805 wide: aw = 803, b = 100, and of the 3 spare pixels (int) 1.5 = 1 goes to the left, so
    // the buttons run from 2 to 802.
    const auto b = (int) ((float) aw * 0.125f);
    const auto x0 = 1 + (int) ((float) (aw - numButtons * b) * 0.5f);

    for (int i = 0; i < numButtons; ++i)
        row.getButton (i).setBounds (x0 + i * b, 1, b, juce::jmax (0, ah - 1));
}
