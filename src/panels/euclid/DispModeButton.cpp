/*
 * Joins three view buttons to a parameter and to the panels that lay the view out. A click runs
 * the row's own handler first and then tells the circle display, while binding takes another
 * route: a delayed single call that hands the stored view straight to the main panel. Both routes
 * search the parents when they run, so a selector that sits in neither panel still works as a
 * plain parameter control.
 */
#include "panels/euclid/DispModeButton.h"

#include "lookandfeel/LvCLAF_DispModeButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

LvSelectorRow::Setup DispModeButton::makeSetup()
{
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> colours;

    LvSelectorRow::Setup setup;
    setup.texts = { "1", "2", "3" };
    setup.tooltips = { "Changes Euclidean view" };
    setup.look = LvSelectorRow::shareLook<LvCLAF_DispModeButton>();
    setup.properties.set (LvStyleProp::fontsize, 0.95);
    setup.properties.set (LvStyleProp::outlinecolor, "ff555555");
    setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (colours->getColour (LvQsx2_ColorPalette::panelBackground)));
    setup.connectedEdges = { juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft };
    setup.sliderName = "euclid_dispmode";

    // Plain buttons: the view is no control a controller is learned on.
    setup.makeButton = [] (int) { return std::make_unique<juce::TextButton>(); };
    return setup;
}

DispModeButton::DispModeButton()
    : row (*this, makeSetup())
{
    for (int mode = 0; mode < numModes; ++mode)
    {
        auto& button = row.getButton (mode);
        // Keeps a copy of the row's own handler, because the assignment below replaces it and the
        // parameter write would be lost.
        auto writeParameter = button.onClick;

        // A click on the view already lit writes nothing, but still reaches
        // the display: automation may have lit it without laying it out.
        button.onClick = [this, mode, writeParameter]
        {
            writeParameter();

            // Tested after the write, so a button that did not end up lit passes no view on.
            if (row.getButton (mode).getToggleState())
                if (auto* display = findParentComponentOfClass<LvQSX2_EuclidMode_CircleDispPanel>())
                    display->setDisplayMode (mode);
        };
    }
}

DispModeButton::~DispModeButton() = default;

void DispModeButton::attachParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID)
{
    row.attach (parameters, parameterID);

    // The selector may be deleted during the wait, hence the SafePointer. The mode is read when
    // the call fires, so a view changed in the meantime is the one handed over.
    juce::Timer::callAfterDelay (mainPanelDelayMs, [safeThis = juce::Component::SafePointer<DispModeButton> (this)]
    {
        if (safeThis == nullptr)
            return;

        if (auto* mainPanel = safeThis->findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
            mainPanel->setDisplayMode (safeThis->getMode());
    });
}

void DispModeButton::resized()
{
    layoutChildren();
}

void DispModeButton::layoutChildren()
{
    // Three cells of 0.32 stay within the width: at 110 pixels each is int(35.2) = 35, 105
    // together, with 5 left over.
    row.layOutInLine (getLocalBounds(), false, 0.32f);
}
