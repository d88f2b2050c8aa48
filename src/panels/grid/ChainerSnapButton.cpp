/*
 * Shows one chainer's eight snapshots as lettered buttons and has the chainer panel reload that
 * chainer's unit once the row has followed the parameter. The row handles selection and the
 * parameter; this class adds the chainer index, which is shared by the buttons, the reload and the
 * colours. The index therefore has to be set before a reload or a recolouring can address the
 * right chainer.
 */
#include "panels/grid/ChainerSnapButton.h"

#include "editor/widgets/SnapButtonBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/EightButtonRow.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"

namespace
{
    LvSelectorRow::Setup chainerSnapButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        const auto track = palette.getTrackColour (0);

        LvSelectorRow::Setup setup;

        // The letter is computed from the slot: slot 0 gives "A", and slot 7 gives "H".
        for (int s = 0; s < ChainerSnapButton::numButtons; ++s)
            setup.texts.add (juce::String::charToString ((juce::juce_wchar) ('A' + s)));

        setup.tooltips = { "Selects the snapshot" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.95);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (2)));
        setup.onColour = ChainerColours::multiplied (track, 0.9090909f);
        setup.offColour = ChainerColours::multiplied (track, 0.9090909f);
        setup.textOffColour = ChainerColours::multiplied (track, 0.7692308f);
        setup.textOnColour = juce::Colour (0xff000000);
        setup.connectedEdges.add (Edge::ConnectedOnRight);
        // Index 1 is the end of the array at this point, so the six middle entries land between
        // the first and the last button.
        setup.connectedEdges.insertMultiple (1, Edge::ConnectedOnLeft | Edge::ConnectedOnRight, 6);
        setup.connectedEdges.add (Edge::ConnectedOnLeft);
        setup.followPeriodMs = 80;
        setup.sliderName = "ArpMode";
        setup.makeButton = [] (int slot)
        {
            // The concrete type matters beyond this function: getSnapButton casts the row's
            // buttons back to SnapButtonBase without a check.
            auto button = std::make_unique<SnapButtonBase> (slot, 0);
            button->setGridFlag (false);
            return std::unique_ptr<juce::Button> (std::move (button));
        };
        return setup;
    }
}

ChainerSnapButton::ChainerSnapButton()
    : backgroundColour (palette->getColour (2)),
      row (*this, chainerSnapButtonSetup (*palette))
{
    row.onChange = [this] (LvSelectorRow::Change change, int)
    {
        // A click report alone does not reload. The unit is read again only when the row reports
        // that it followed the parameter, so one path serves clicks and changes from elsewhere.
        if (change == LvSelectorRow::Change::followed)
            reloadUnit();
    };
}

ChainerSnapButton::~ChainerSnapButton() = default;

void ChainerSnapButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void ChainerSnapButton::setChainerIndex (int index)
{
    chainerIndex = juce::jlimit (0, 7, index);

    // All eight buttons carry the same chainer index; what tells them apart is the slot given at
    // creation. The colours are not touched here, so a new index shows in them only at the next
    // updateTrackColours.
    for (int s = 0; s < numButtons; ++s)
        getSnapButton (s).setTrackIndex (chainerIndex);
}

SnapButtonBase& ChainerSnapButton::getSnapButton (int slot)
{
    // The static_cast holds only because makeButton in the setup creates each button as a
    // SnapButtonBase. Another button type there would make this undefined behaviour.
    return static_cast<SnapButtonBase&> (row.getButton (slot));
}

void ChainerSnapButton::reloadUnit()
{
    // The other parameters of the chainer act on the snapshot now current:
    // the unit shows that snapshot's grid, direction, size and speed.
    if (auto* panel = findParentComponentOfClass<LvQSX2_GridMode_ChainerPanel>())
        panel->refreshChainerUnit (chainerIndex);
}

void ChainerSnapButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ChainerSnapButton::resized()
{
    for (int k = 0; k < numButtons; ++k)
        row.getButton (k).setBounds (EightButtonRow::buttonBounds (getWidth(), getHeight(), k));
}

void ChainerSnapButton::updateTrackColours()
{
    if (getEditor() == nullptr)
        return;

    const auto colour = getTrackColour (chainerIndex);
    row.setButtonColour (juce::TextButton::buttonOnColourId, ChainerColours::multiplied (colour, 0.9090909f));
    // Alpha 0x1a is 26 of 255, so an unlit button shows the track colour at about a tenth of full
    // opacity.
    row.setButtonColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
    row.setButtonColour (juce::TextButton::textColourOffId, ChainerColours::multiplied (colour, 0.7692308f));
}
