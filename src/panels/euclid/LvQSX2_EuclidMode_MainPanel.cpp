#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

LvQSX2_EuclidMode_ScalePanel::LvQSX2_EuclidMode_ScalePanel (LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_EuclidMode_ScalePanel", &owner),
      typePanel ("scaletypepanel", &owner),
      normalUnit ("ScaleType3Panel", &owner),
      customUnit ("LvQSX2_EuclidMode_ScaleType1CustomPanel", &owner)
{
    setComponentID ("scalemainpanel");
    typePanel.setComponentID ("scaletypepanel");
    normalUnit.setComponentID ("scalenormal");
    customUnit.setComponentID ("scalecustom");

    addAndMakeVisible (typePanel);
    typePanel.addAndMakeVisible (normalUnit);
    typePanel.addAndMakeVisible (customUnit);
}

//==============================================================================
LvQSX2_EuclidMode_MainPanel::LvQSX2_EuclidMode_MainPanel (const LvEditorContext&)
    : LvPlaceholderPanel ("LvQSX2_EuclidMode_MainPanel"),
      basePanel ("LvQSX2_EuclidMode_BottomStepModeEditPanel", this),
      scalePanel (*this)
{
    basePanel.setComponentID ("euclidbsmepanel");
    addAndMakeVisible (basePanel);
    addAndMakeVisible (scalePanel);

    for (int mode = 0; mode < numViewModes; ++mode)
    {
        auto& button = viewModeButtons[(size_t) mode];
        addAndMakeVisible (button);
        button.setLookAndFeel (&viewModeLook.getObject());
        button.setButtonText (juce::String (mode + 1));
        button.setTooltip ("Changes Euclidean view");
        button.setClickingTogglesState (true);
        button.setRadioGroupId (1000);
        button.onClick = [this, mode]
        {
            if (viewModeButtons[(size_t) mode].getToggleState())
                setViewMode (mode);
        };
    }

    viewModeButtons[0].setToggleState (true, juce::dontSendNotification);
}

LvQSX2_EuclidMode_MainPanel::~LvQSX2_EuclidMode_MainPanel()
{
    stopTimer (circleDisplayTimer);

    for (auto& button : viewModeButtons)
        button.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_MainPanel::resized()
{
    // Where the real view puts its selector: the circle display's top left.
    const auto side = juce::jmax (0, (int) ((float) getHeight() * 0.035f));

    for (int mode = 0; mode < numViewModes; ++mode)
        viewModeButtons[(size_t) mode].setBounds (10 + mode * (side + 2), 12, side, side);
}

void LvQSX2_EuclidMode_MainPanel::setViewMode (int mode)
{
    viewMode = mode;
    record ("viewMode " + juce::String (mode));
}

void LvQSX2_EuclidMode_MainPanel::updateTrackColours()      { record ("updateTrackColours"); }
void LvQSX2_EuclidMode_MainPanel::refreshAfterStateLoad()
{
    record ("refreshAfterStateLoad");
    startTimer (circleDisplayTimer, 50);
}

void LvQSX2_EuclidMode_MainPanel::reloadAfterInitialise()    { record ("reloadAfterInitialise"); }
void LvQSX2_EuclidMode_MainPanel::refreshScalePresets()      { record ("refreshScalePresets"); }
void LvQSX2_EuclidMode_MainPanel::updateScaleKeyboardDisplay() { record ("updateScaleKeyboardDisplay"); }
void LvQSX2_EuclidMode_MainPanel::repaintNoteDisplays()        { record ("repaintNoteDisplays"); }

void LvQSX2_EuclidMode_MainPanel::startCircleDisplayTimer (int intervalMs)
{
    record ("startCircleDisplayTimer " + juce::String (intervalMs));
    startTimer (circleDisplayTimer, intervalMs);
}

void LvQSX2_EuclidMode_MainPanel::timerCallback (int timerID)
{
    stopTimer (timerID);

    if (timerID == circleDisplayTimer)
        record ("reapplyViewMode " + juce::String (viewMode));
}
