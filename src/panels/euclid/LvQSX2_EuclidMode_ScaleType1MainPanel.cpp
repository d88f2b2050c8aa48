/*
 * Puts the two scale units on one rectangle beside a left column of type selector and track
 * switches, and lets the selector's value decide which unit shows. The constructor makes both
 * units visible; attachParameters binds the controls and then calls showPanelForType, which hides
 * one of them.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"

#include "panels/euclid/ScaleLayoutMaths.h"

using ScaleLayoutMaths::fractionOf;

LvQSX2_EuclidMode_ScaleType1MainPanel::LvQSX2_EuclidMode_ScaleType1MainPanel (
    juce::AudioProcessorValueTreeState& state, juce::UndoManager* undoManager, juce::ValueTree mainTree,
    juce::ValueTree tree, ScaleData* scaleModel)
    : type1Panel (state, undoManager, mainTree, tree, scaleModel),
      customPanel (mainTree, tree),
      scaleTree (tree),
      background (palette->getColour (LvQsx2_ColorPalette::panelBackground))
{
    setComponentID ("scaletypepanel");

    // The state-load refresh finds the type-1 unit by this ID.
    type1Panel.setComponentID ("scalenormal");

    addAndMakeVisible (typeSelector);
    addAndMakeVisible (trackRow);
    addAndMakeVisible (type1Panel);
    addAndMakeVisible (customPanel);

    trackRow.setTooltipForAll ("Scale effect on/off for eack track");
}

LvQSX2_EuclidMode_ScaleType1MainPanel::~LvQSX2_EuclidMode_ScaleType1MainPanel() = default;

void LvQSX2_EuclidMode_ScaleType1MainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    typeSelector.attachParameter (state, "scale_type");
    type1Panel.attachParameters (state);
    customPanel.attachParameters (state);
    trackRow.attachParameters (state, "scale_trk");
    // Runs last, because it reads the selector's slider, which must first be bound to
    // "scale_type".
    showPanelForType();
}

void LvQSX2_EuclidMode_ScaleType1MainPanel::showPanelForType()
{
    // The clamp leaves only 0 or 1, so one unit shows and the other hides whatever number the
    // slider holds: 3 gives 1, the custom unit.
    const auto type = juce::jlimit (0, 1, (int) typeSelector.getValueSlider().getValue());

    type1Panel.setVisible (type == 0);
    customPanel.setVisible (type == 1);
}

void LvQSX2_EuclidMode_ScaleType1MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void LvQSX2_EuclidMode_ScaleType1MainPanel::resized()
{
    const auto mx = fractionOf (getWidth(), 0.018f);
    const auto my = fractionOf (getHeight(), 0.05f);
    const auto A = juce::jmax (getWidth() - 2 * mx, 0);
    const auto B = juce::jmax (getHeight() - 2 * my, 0);

    const auto L = juce::jmin (A, fractionOf (A, 0.185f));
    const auto R = A - L;

    const auto g = juce::jmin (L, 2);
    const auto T = juce::jmin (B, fractionOf (B, 0.31f));
    typeSelector.setBounds (mx + g + 1, my + 1, juce::jmax (L - g - 2, 0), juce::jmax (T - 2, 0));

    // The switches take three quarters of the height below the selector and stand on the bottom
    // margin; the remaining quarter separates the two.
    const auto Hb = juce::jmin (B - T, fractionOf (B - T, 0.75f));
    trackRow.setBounds (mx + g + 2, my + B - Hb, juce::jmax (L - g - 4, 0), Hb);

    const auto G = juce::jmin (R, fractionOf (R, 0.07f));
    const juce::Rectangle<int> typeArea (mx + L + G, my, R - G, B);
    // Both units get bounds, the hidden one too, so switching the type needs no new layout.
    type1Panel.setBounds (typeArea);
    customPanel.setBounds (typeArea);
}

void LvQSX2_EuclidMode_ScaleType1MainPanel::updateTrackColours()
{
    trackRow.colourTag = colourTag;
    trackRow.updateTrackColours();
}
