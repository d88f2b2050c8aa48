/*
 * Turns a click or a held press on one of two buttons into a one-place rotation of a block's
 * steps. Each button's onClick calls shift with its index, and shift finds its targets by walking
 * up the component tree, so it acts only once the arrows sit inside the grid view. The track and
 * block set by setTrackAndBlock choose which value pages turn and which track gets the focus.
 */
#include "panels/grid/GridShiftArrow.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

GridShiftArrow::GridShiftArrow()
    : background (palette->getColour (1))
{
    const auto shade = GridColourShades::timesRgb (palette->getTrackColour (0), GridColourShades::buttonShade);
    const juce::String texts[] { "<", ">" };

    for (int i = 0; i < 2; ++i)
    {
        auto& arrow = arrows[(size_t) i];
        addAndMakeVisible (arrow);
        arrow.setButtonText (texts[i]);
        arrow.setLookAndFeel (&arrowLook.getObject());
        arrow.setClickingTogglesState (true);
        repeats[(size_t) i].attach (arrow, repeatDelayMs, repeatIntervalMs);
        arrow.getProperties().set (LvStyleProp::fontsize, 0.78);
        arrow.getProperties().set ("istextdisp", 1);
        arrow.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
        arrow.setColour (juce::TextButton::buttonOnColourId, shade);
        arrow.setColour (juce::TextButton::buttonColourId, palette->getColour (11));
        arrow.setColour (juce::TextButton::textColourOffId, shade);
        arrow.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        arrow.onClick = [this, i] { shift (i); };
    }
}

GridShiftArrow::~GridShiftArrow()
{
    for (auto& arrow : arrows)
        arrow.setLookAndFeel (nullptr);
}

void GridShiftArrow::setTrackAndBlock (int newTrack, int newBlock)
{
    // Both indices are clamped, so a track of 9 is stored as 7 and the later palette and panel
    // lookups stay within eight entries.
    track = juce::jlimit (0, 7, newTrack);
    block = juce::jlimit (0, 7, newBlock);
    applyTrackColour (palette->getTrackColour (track));
}

void GridShiftArrow::updateTrackColours()
{
    applyTrackColour (getTrackColour (track));
}

void GridShiftArrow::applyTrackColour (juce::Colour colour)
{
    // One shade serves as the fill of a lit arrow and as the text of an unlit one, so both have to
    // change together.
    const auto shade = GridColourShades::timesRgb (colour, GridColourShades::buttonShade);

    for (auto& arrow : arrows)
    {
        arrow.setColour (juce::TextButton::buttonOnColourId, shade);
        arrow.setColour (juce::TextButton::textColourOffId, shade);
    }
}

void GridShiftArrow::shift (int index)
{
    auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>();

    if (main != nullptr)
        main->setFocusedTrack (track);

    auto* blockPanel = findParentComponentOfClass<LvQSX2_GridMode_BlockPanel>();

    // Without a block panel above it there is nothing to rotate. The focus has moved by then if a
    // main panel was found.
    if (blockPanel == nullptr)
        return;

    // The step grid rotates left for a direction other than 0: "<" moves the steps earlier.
    blockPanel->getStepGrid().shiftSteps (index == 0 ? 1 : 0);

    // The block's six step-value pages turn the same way ("<" is the sliders' left shift, 0).
    if (main != nullptr)
        main->getUpperPanel().getStepSliderPanel (track).getUnit (block).shiftOrNudgeAllPages (index);
}

void GridShiftArrow::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void GridShiftArrow::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);
    const auto half = juce::jmin ((int) ((float) w * 0.5f), w);
    arrows[0].setBounds (2, 1, juce::jmax (half - 2, 0), h);

    // The second arrow is right-aligned and an odd pixel goes between the two. With a width of 43,
    // w is 41 and half is 20, so arrow 0 covers x 2 to 20, and arrow 1 starts at 2 + 20 + 1 = 23
    // and is 18 wide.
    const auto s = juce::jmin (w - half, half);
    arrows[1].setBounds (2 + half + (w - half - s), 1, juce::jmax (s - 2, 0), h);
}
