/*
 * Lets a grid track choose which of eight chainers drives it, with the buttons laid out as two
 * joined rows of four. The row binds to the parameter and reports changes, and a reported click
 * makes the main panel focus this track. Each button is lit in the colour of the chainer it stands
 * for, not in that of the track it belongs to. The button order used for the connected edges is
 * the same one that resized relies on.
 */
#include "panels/grid/ChannerSrcButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/LvGridColours.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace
{
    LvSelectorRow::Setup channerSrcButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        constexpr auto left = Edge::ConnectedOnLeft, right = Edge::ConnectedOnRight;
        constexpr auto top = Edge::ConnectedOnTop, bottom = Edge::ConnectedOnBottom;

        LvSelectorRow::Setup setup;
        setup.texts = { "1", "2", "3", "4", "5", "6", "7", "8" };
        setup.tooltips = { "Selects the master chainer for this track" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.78);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (1)));
        setup.onColour = LvGridColour::scaled (palette.getTrackColour (0), 0.7692308f);
        setup.offColour = palette.getColour (11);
        setup.textOffColour = juce::Colour (0xff707070);
        setup.textOnColour = juce::Colour (0xff000000);
        // Entries 0 to 3 are the upper row and 4 to 7 the lower one. Corner buttons join two
        // neighbours and inner ones three, so this table must change together with the layout in
        // resized.
        setup.connectedEdges = { right | bottom, left | right | bottom, left | right | bottom, left | bottom,
                                 right | top,    left | right | top,    left | right | top,    left | top };
        setup.clickNotification = juce::sendNotificationAsync;
        setup.sliderName = "ArpMode";
        return setup;
    }
}

ChannerSrcButton::ChannerSrcButton()
    : row (*this, channerSrcButtonSetup (palette.getObject()))
{
    // Each button starts in the default colour of the chainer it stands for.
    for (int i = 0; i < numButtons; ++i)
        row.getButton (i).setColour (juce::TextButton::buttonOnColourId,
                                     LvGridColour::scaled (palette->getTrackColour (i), 0.7692308f));

    row.onChange = [this] (LvSelectorRow::Change change, int)
    {
        // Only a click may move the focus. Without this test, automation or a snapshot change
        // would pull the view to another track.
        if (change != LvSelectorRow::Change::clicked)
            return;

        if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
            main->forceFocusedTrack (trackIndex);
    };
}

ChannerSrcButton::~ChannerSrcButton() = default;

void ChannerSrcButton::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

int ChannerSrcButton::getValue() const
{
    // Reads the hidden slider, not the lit button, which can lag behind a change from elsewhere.
    // The cast drops any fraction before the clamp.
    return juce::jlimit (0, numButtons - 1, (int) row.getValueSlider().getValue());
}

void ChannerSrcButton::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);
    // Cells are whole pixels, rounded down. At 103 by 41, w is 101 and h is 39, so each cell is 25
    // by 19 and the rows start at y 1 and y 20.
    const auto c = (int) ((float) w * 0.25f);
    const auto r = (int) ((float) h * 0.5f);
    // The pixels left over from rounding are split, with an odd one going to the right: 101 - 100
    // leaves 1, half of it floors to 0, and x0 is 1.
    const auto x0 = 1 + (int) std::floor ((float) (w - 4 * c) / 2.0f);

    for (int i = 0; i < numButtons / 2; ++i)
    {
        row.getButton (i).setBounds (x0 + i * c, 1, c, r);
        row.getButton (i + 4).setBounds (x0 + i * c, r + 1, c, r);
    }
}

void ChannerSrcButton::updateTrackColours()
{
    if (getEditor() == nullptr)
        return;

    // Index i is the chainer number here, so trackIndex plays no part in the colours.
    for (int i = 0; i < numButtons; ++i)
        row.getButton (i).setColour (juce::TextButton::buttonOnColourId,
                                     LvGridColour::scaled (getTrackColour (i), 0.9090909f));
}
