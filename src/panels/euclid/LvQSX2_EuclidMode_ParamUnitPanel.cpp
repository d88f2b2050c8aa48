/*
 * Builds and lays out a page of step values with index 1 or higher, beside a narrow column of
 * controls that act on many steps at once. The constructor creates the controls, gives the step
 * count and range sliders their limits before binding them to the page's stored settings, and then
 * sets the visibility. The Step Mode button's toggle state alone decides whether the editing
 * controls show. Reloading and recolouring push stored values or a new colour into the same
 * controls without rebuilding them.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"

#include "model/StateTreeNames.h"
#include "panels/euclid/StepUnitControls.h"

using namespace StepUnitControls;

// A name that pageNames() does not hold gives -1 and falls back to page 1; index 0 is raised to 1
// as well. The base is built before defaultValue, which needs its pageIndex. The last track
// argument is clamped, so 9 becomes 7.
LvQSX2_EuclidMode_ParamUnitPanel::LvQSX2_EuclidMode_ParamUnitPanel (const juce::String& name, bool stepModeOn,
                                                                    juce::ValueTree tree,
                                                                    Qsx2EuclidModeData& records, int track)
    : StepUnitPanel (name, juce::jmax (1, pageNames().indexOf (name)), tree, records, track, false, name,
                     juce::jlimit (0, 7, track)),
      defaultValue ((float) StateTreeNames::pageDefaults[(size_t) pageIndex])
{
    const auto& names = StateTreeNames::get();
    addStepArea();

    setupLabel (*this, nameLabel, *labelLook, pageName);
    setupLabel (*this, setAllLabel, *labelLook, "SetAll");
    setAllLabel.getProperties().set ("fontsize", 0.75);
    setAllLabel.setJustificationType (juce::Justification::centredLeft);
    setupLabel (*this, rangeLabel, *labelLook, "Range");
    rangeLabel.getProperties().set ("fontsize", 0.68);

    // Built as the others but placed nowhere, so it never shows.
    setupLabel (*this, defaultValueLabel, *labelLook, "Default Val");
    defaultValueLabel.getProperties().set ("fontsize", 0.68);
    defaultValueLabel.setJustificationType (juce::Justification::centredLeft);

    setupToggleButton (*this, stepModeButton, *powerLook, "Step Mode", {}, trackColour);
    wireStepModeButton (stepModeOn);

    setupRotarySlider (*this, setAllSlider, *sliderLook, "SetAll", {});
    setupRotarySlider (*this, stepCountSlider, *sliderLook, "ShiftRange", {});
    setupRotarySlider (*this, rangeSlider, *sliderLook, "RndRange", {});

    // The limits come before the binding below, because a slider forces a value into the range it
    // has at that moment.
    stepCountSlider.setRange (2.0, 32.0);

    if (pageNode.isValid())
        bindStoredSetting (stepCountSlider, pageNode, names.pageShiftRange, 32.0);

    // Page 1 takes whole values 0..127, the other pages 0..100.
    setAllSlider.setRange (0.0, pageIndex == 1 ? 127.0 : 100.0, 1.0);
    setAllSlider.setDoubleClickReturnValue (true, defaultValue);

    // Without a valid page node the slider simply stays at 1.0, the full range.
    rangeSlider.setRange (0.0, 1.0);
    rangeSlider.setValue (1.0, juce::dontSendNotification);
    rangeSlider.textFromValueFunction = percentText;

    if (pageNode.isValid())
        bindStoredSetting (rangeSlider, pageNode, names.pageRandomRange, 1.0);

    rangeSlider.repaint();

    setupRandomButton (*this, randomButton, *rcLook, "R",
                       "Left click = Randomize the step values, Right click = initialize the step values",
                       trackColour);
    wireRandomButton();

    // Has to follow the set-up above: it reads the button's toggle state and shows or hides the
    // controls by it.
    updateStepModeVisibility();
    bindSetAll (defaultValue);
}

// The Step Mode button and the name label are left out of the list, so the page can still be
// recognised and switched back on while the rest is hidden.
void LvQSX2_EuclidMode_ParamUnitPanel::updateStepModeVisibility()
{
    const auto v = stepModeButton.getToggleState();

    for (auto* c : std::initializer_list<juce::Component*> { &setAllLabel, &rangeLabel, &defaultValueLabel,
                                                             &setAllSlider, &rangeSlider, &randomButton,
                                                             &multiSlider, &arrows, &stepCountSlider,
                                                             &stepLights })
        c->setVisible (v);
}

void LvQSX2_EuclidMode_ParamUnitPanel::reloadFromState()
{
    multiSlider.reloadFromTree();
    rangeSlider.setValue (readOr (pageNode, StateTreeNames::get().pageRandomRange, 1.0), juce::dontSendNotification);
    // Silent, so that going back to the default is not taken as an edit of the steps just read.
    setAllSlider.setValue (defaultValue, juce::dontSendNotification);
    startTimer (saTimer, 50);
}

void LvQSX2_EuclidMode_ParamUnitPanel::setTrackColour (juce::Colour c)
{
    trackColour = c;
    stepLights.setColour (c);
    colourRandomButton (randomButton, c);
    arrows.setTrackColour (c);
    multiSlider.applyTrackColour (c);
    colourStepModeButton (stepModeButton, c);
}

// Each share is taken of what is left at that point. With 200 px inside the border, 8 % takes
// about 16 off top and bottom, and the 4 % light strip is measured on the remaining 168, about 7
// px.
void LvQSX2_EuclidMode_ParamUnitPanel::resized()
{
    auto a = getLocalBounds().reduced (1);
    a = a.reduced (0, proportion (0.08, a.getHeight()));
    const auto top = a.removeFromTop (juce::jmax (4, proportion (0.04, a.getHeight())));
    auto column = a.removeFromLeft (proportion (0.09, a.getWidth()));
    a.removeFromLeft (2);
    a.removeFromTop (2);
    multiSlider.setBounds (a.reduced (0, 1));

    // Asked for after the multi-slider has its new bounds, so that lights and bars are laid out
    // from the same size.
    stepLights.setStepRects (multiSlider.getBarRects());
    stepLights.setBounds (a.getX(), top.getY(), a.getWidth(), juce::jmax (0, top.getHeight() - 2));

    column.removeFromTop (proportion (0.1, column.getHeight()));
    column = column.reduced (0, proportion (0.06, column.getHeight()));
    const auto rows = columnRows (column, 4, proportion (0.17, column.getHeight()),
                                  proportion (0.1, column.getHeight()));

    auto row = rows[0].reduced (2, 0);
    stepModeButton.setBounds (row.removeFromLeft (rows[0].getHeight() + 1));
    nameLabel.setBounds (row.reduced (2, 0));

    row = rows[1];
    setAllLabel.setBounds (row.removeFromLeft (proportion (0.39, row.getWidth())));
    row.removeFromLeft (proportion (0.2, setAllLabel.getWidth()));
    setAllSlider.setBounds (row);

    row = rows[2];
    stepCountSlider.setBounds (row.removeFromRight (proportion (0.25, row.getWidth())));
    row.removeFromRight (2);
    arrows.setBounds (row);

    layoutRandomRow (rows[3], randomButton, rangeLabel, rangeSlider);
}
