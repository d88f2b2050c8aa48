#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LvQsx2_GuiBase;

/** What the step-mode editor's page units (pitch, velocity, gate,
    probability) share: how their column controls are styled, the proportion
    rule of their layouts, and the hand-over of a Step Mode click to the track
    unit of the main panel. */
namespace StepUnitControls
{
/** The four pages' names, by page index (codes: StateTreeNames::pageCodes). */
const juce::StringArray& pageNames();

/** p × n as a float product, truncated toward zero and never below 0. */
int proportion (double p, int n) noexcept;

void setupLabel (LvQsx2_GuiBase& owner, juce::Label& label, juce::LookAndFeel& look, const juce::String& text);
void setupToggleButton (LvQsx2_GuiBase& owner, juce::Button& button, juce::LookAndFeel& look,
                        const juce::String& text, const juce::String& tooltip, juce::Colour trackColour);
void setupRandomButton (LvQsx2_GuiBase& owner, juce::Button& button, juce::LookAndFeel& look,
                        const juce::String& text, const juce::String& tooltip, juce::Colour trackColour);
void setupRotarySlider (LvQsx2_GuiBase& owner, juce::Slider& slider, juce::LookAndFeel& look,
                        const juce::String& name, const juce::String& tooltip);

/** The Step Mode button's colours for a track colour. */
void colourStepModeButton (juce::Button& button, juce::Colour c);

/** The R button's colours for a track colour. */
void colourRandomButton (juce::Button& button, juce::Colour c);

/** (int) (value × 100) followed by "%". */
juce::String percentText (double value);

/** Tells the track unit of the main panel above `unit` that the step mode
    of page `page` is now `on`; nothing without a main panel or track unit. */
void handStepModeToTrackUnit (juce::Component& unit, int trackIndex, int page, bool on);

/** "maintree"/"smt"/"tk<N>st"/<code>"te", or an invalid tree when a step is missing. */
juce::ValueTree findPageNode (const juce::ValueTree& stateTree, int trackIndex, int page);

/** Shows property `id` of `node` (or `fallback`) on the slider without
    notification and stores every change of the slider there, without undo.
    The node is read at each change, so a node re-found later is written. */
void bindStoredSetting (juce::Slider& slider, const juce::ValueTree& node, const juce::Identifier& id, double fallback);

/** Reads a double property, or `fallback` when the node lacks it. */
double readOr (const juce::ValueTree& node, const juce::Identifier& id, double fallback);

/** The rows of the left column: each at most `rowHeight` high, a gap of
    `gap` before every row but the first. */
juce::Array<juce::Rectangle<int>> columnRows (juce::Rectangle<int> column, int count, int rowHeight, int gap);

/** The last row of both columns: R button, "Range" label and range slider. */
void layoutRandomRow (juce::Rectangle<int> row, juce::Component& rButton, juce::Component& rangeLabel,
                      juce::Component& rangeSlider);
} // namespace StepUnitControls
