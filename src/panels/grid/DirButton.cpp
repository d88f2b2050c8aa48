/*
 * Offers four play directions for one block of a grid track and moves the grid's focus to that
 * track on a click. The base panel owns the row; this class supplies its setup, extends each
 * button's click handler and recolours the row. Call setTrackAndBlock before the buttons are used,
 * because the focus request and the default colours both depend on the stored track index.
 */
#include "panels/grid/DirButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace
{
    LvSelectorRow::Setup dirButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        const auto trackColour = palette.getTrackColour (0);

        LvSelectorRow::Setup setup;
        setup.texts = { ">", "<", "?", "??" };
        setup.tooltips = { "Forward direction", "Backward direction", "Random direction",
                           "Random direction without repeating same step" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.9);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (1)));
        setup.onColour = GridColourShades::timesRgb (trackColour, GridColourShades::buttonShade);
        setup.offColour = palette.getColour (11);
        setup.textOffColour = GridColourShades::timesRgb (trackColour, GridColourShades::buttonShade);
        setup.textOnColour = juce::Colour (0xff000000);
        setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                                 Edge::ConnectedOnLeft | Edge::ConnectedOnRight, Edge::ConnectedOnLeft };
        setup.sliderName = "ArpMode";
        return setup;
    }
}

// The setup is built from its own shared palette pointer because the inherited palette member does
// not exist until the base class has been constructed, and the base needs the setup as an
// argument.
DirButton::DirButton()
    : LvSelectorPanel (dirButtonSetup (juce::SharedResourcePointer<LvQsx2_ColorPalette>().getObject()), false, 0.25f)
{
    // The row sets the parameter; the click focuses the track after it, even on the lit button.
    for (int k = 0; k < getRow().getNumButtons(); ++k)
    {
        auto& button = getRow().getButton (k);
        // The row's own handler is copied into the capture before the assignment replaces it.
        // Dropping rowClick would leave clicks that focus the track but no longer reach the row.
        // Code that assigns onClick again later must keep this handler in the same way.
        button.onClick = [this, rowClick = button.onClick]
        {
            rowClick();
            focusTrack();
        };
    }
}

DirButton::~DirButton() = default;

void DirButton::setTrackAndBlock (int track, int newBlock)
{
    block = juce::jlimit (0, 7, newBlock);
    // Must come before the colour lookup below, which reads the index back through getTrackIndex.
    setTrackIndex (track);

    const auto colour = palette->getTrackColour (getTrackIndex());
    getRow().setButtonColour (juce::TextButton::buttonOnColourId, GridColourShades::timesRgb (colour, 0.9090909f));
    getRow().setButtonColour (juce::TextButton::buttonColourId, palette->getColour (11));
    getRow().setButtonColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

void DirButton::applyTrackColour (juce::Colour colour)
{
    // One shade serves both states: it fills the lit button and colours the text of the unlit
    // ones. The black text of the lit button is left alone.
    const auto shade = GridColourShades::timesRgb (colour, GridColourShades::buttonShade);
    getRow().setButtonColour (juce::TextButton::buttonOnColourId, shade);
    getRow().setButtonColour (juce::TextButton::textColourOffId, shade);
}

void DirButton::setDirection (float value)
{
    // The cast truncates toward zero before the clamp, so 2.9 selects 2, -0.5 selects 0 and 7.0
    // selects 3.
    getRow().select (juce::jlimit (0, numButtons - 1, (int) value), juce::sendNotificationSync);
}

void DirButton::focusTrack()
{
    // Outside a main panel, as when the row stands alone, a click still works the row and just
    // moves no focus.
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->setFocusedTrack (getTrackIndex());
}

void DirButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (1));
}
