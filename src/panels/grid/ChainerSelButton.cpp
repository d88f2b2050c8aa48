/*
 * Builds the row of eight chainer buttons and tells the surrounding chainer panel when a different
 * chainer is picked. A setup function describes the row, and the row then does the lighting and
 * the parameter work and reports back through onChange. That callback compares the reported index
 * with shownIndex, so the panel is asked for a unit only when the index moves. Colours come from
 * the palette at construction and from the editor's track colours once there is an editor.
 */
#include "panels/grid/ChainerSelButton.h"

#include "lookandfeel/LvCLAF_UpperTrkSelButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/EightButtonRow.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"

namespace
{
    LvSelectorRow::Setup chainerSelButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;

        LvSelectorRow::Setup setup;

        for (int c = 0; c < ChainerSelButton::numButtons; ++c)
            setup.texts.add ("Chner" + juce::String (c + 1));

        setup.tooltips = { "Selects the chainer unit" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_UpperTrkSelButton>();
        setup.properties.set (LvStyleProp::fontsize, 1.5);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (2)));
        setup.offColour = palette.getColour (2);
        setup.textOffColour = juce::Colour (0xff707070);
        setup.connectedEdges.add (Edge::ConnectedOnRight);
        // One first button, six middle ones and one last give eight entries, in step with the
        // eight texts above. Changing numButtons means changing the 6 as well.
        setup.connectedEdges.insertMultiple (1, Edge::ConnectedOnLeft | Edge::ConnectedOnRight, 6);
        setup.connectedEdges.add (Edge::ConnectedOnLeft);
        setup.followPeriodMs = 100;
        setup.sliderName = "ArpMode";

        // No parameter of its own to learn: plain buttons.
        setup.makeButton = [] (int) { return std::make_unique<juce::TextButton>(); };
        return setup;
    }
}

ChainerSelButton::ChainerSelButton()
    : row (*this, chainerSelButtonSetup (*palette))
{
    for (int c = 0; c < numButtons; ++c)
        applyColour (c, palette->getTrackColour (c));

    row.onChange = [this] (LvSelectorRow::Change, int index)
    {
        // A click that selected another chainer, or the parameter followed to
        // another value: the panel shows the unit shortly after.
        if (index != shownIndex)
        {
            // Stored before the panel is asked, so a second report of the same index does nothing:
            // with 2 shown, a report of 5 starts the timer, and another 5 does not.
            shownIndex = index;
            showSelectedUnit();
        }
    };
}

ChainerSelButton::~ChainerSelButton() = default;

void ChainerSelButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
    // Matches the remembered index to the bound value. If it stayed at 0 while the parameter holds
    // 3, a later move to chainer 0 would look already shown and the panel would not be asked.
    shownIndex = row.getSelectedIndex();
}

void ChainerSelButton::selectChainer (int chainer)
{
    row.select (chainer, juce::sendNotification);
}

void ChainerSelButton::showSelectedUnit()
{
    if (auto* panel = findParentComponentOfClass<LvQSX2_GridMode_ChainerPanel>())
        panel->startSelectionTimer (LvQSX2_GridMode_ChainerPanel::showDelayMs);
}

void ChainerSelButton::applyColour (int chainer, juce::Colour colour)
{
    auto& b = row.getButton (chainer);
    b.setColour (juce::TextButton::buttonOnColourId, ChainerColours::multiplied (colour, 0.9009009f));
    b.setColour (juce::TextButton::textColourOnId, colour);
}

void ChainerSelButton::resized()
{
    for (int c = 0; c < numButtons; ++c)
        row.getButton (c).setBounds (EightButtonRow::buttonBounds (getWidth(), getHeight(), c));
}

void ChainerSelButton::updateTrackColours()
{
    // Without an editor the palette colours set in the constructor stay in place.
    if (getEditor() == nullptr)
        return;

    for (int c = 0; c < numButtons; ++c)
        applyColour (c, getTrackColour (c));
}
