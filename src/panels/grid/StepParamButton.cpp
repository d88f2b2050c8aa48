/*
 * Chooses which of six step pages a track shows, as a column or as a row. The base class's row
 * keeps the page in a slider bound to the track's parameter; getPage reads it from there, and
 * showPageInPanel tells the enclosing panel to show it. Both forms share one setup, but only the
 * column answers later changes.
 */
#include "panels/grid/StepParamButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

namespace
{
    constexpr float stepParamOnShade = 0.86956525f;
    constexpr float stepParamTextShade = 0.6666667f;

    LvSelectorRow::Setup stepParamButtonSetup (bool column)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        // This runs before the base class is constructed, so it can use no member and takes the
        // shared palette itself.
        const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
        const auto colour = palette->getTrackColour (0);

        LvSelectorRow::Setup setup;
        setup.texts = { "Velo", "Gate", "Pitch", "Prob", "Shift", "Roll" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, column ? 0.99 : 1.05);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (2)));
        setup.onColour = GridColourShades::timesRgb (colour, stepParamOnShade);
        setup.offColour = colour.withAlpha ((juce::uint8) 0x1a);
        setup.textOffColour = GridColourShades::timesRgb (colour, stepParamTextShade);
        setup.textOnColour = juce::Colour (0xff000000);

        if (column)
        {
            // Column buttons join above and below, with the two ends left open, and all of them
            // join on the right.
            const auto middle = Edge::ConnectedOnRight | Edge::ConnectedOnTop | Edge::ConnectedOnBottom;
            setup.connectedEdges = { Edge::ConnectedOnRight | Edge::ConnectedOnBottom, middle, middle, middle, middle,
                                     Edge::ConnectedOnRight | Edge::ConnectedOnTop };
        }
        else
        {
            const auto sides = Edge::ConnectedOnLeft | Edge::ConnectedOnRight;
            // Unlike the column's ends, the first and last buttons of the row are marked as joined
            // on their outer sides too.
            setup.connectedEdges = { sides, sides, sides, sides, sides, sides };
        }

        setup.sliderName = column ? "StepParam" : "ArpMode";
        return setup;
    }
}

StepParamSelector::StepParamSelector (bool isColumn)
    : LvSelectorPanel (stepParamButtonSetup (isColumn), isColumn, 0.16666667f),
      column (isColumn)
{
}

void StepParamSelector::attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    attachParameter (state, parameterID);

    // The selectors of a track share one parameter, so if the rows answered as well, one change
    // would make the panel show the same page several times.
    if (column)
        getRow().getValueSlider().onValueChange = [this] { showPageInPanel(); };

    // Shows the page taken over from the parameter, without waiting for a first change.
    showPageInPanel();
    updateTrackColours();
}

int StepParamSelector::getPage()
{
    // A value of 2.9 gives page 2, and 7 gives page 5, so the result can always serve as a page
    // index.
    return juce::jlimit (0, numPages - 1, (int) getRow().getValueSlider().getValue());
}

void StepParamSelector::showPageInPanel()
{
    if (auto* panel = findParentComponentOfClass<LvQSX2_GridMode_Upper_StepSliderPanel>())
        panel->showPage();
}

void StepParamSelector::applyTrackColour (juce::Colour colour)
{
    // These are the same shades as in the setup, so going from the first track's colour to the
    // real one changes only the base colour.
    getRow().setButtonColour (juce::TextButton::buttonOnColourId, GridColourShades::timesRgb (colour, stepParamOnShade));
    getRow().setButtonColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
    getRow().setButtonColour (juce::TextButton::textColourOffId, GridColourShades::timesRgb (colour, stepParamTextShade));
}
