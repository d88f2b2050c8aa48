#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_UpperPanel.h"

LvQSX2_EuclidMode_MainPanel::LvQSX2_EuclidMode_MainPanel (const LvEditorContext& context)
    : LvPlaceholderPanel ("LvQSX2_EuclidMode_MainPanel"),
      basePanel ("LvQSX2_EuclidMode_BottomStepModeEditPanel", this),
      octTpPanel (context.parameters, context.getMainTree()),
      scalePanel (context.parameters, &context.undoManager, context.getMainTree(), context.getScaleTree(), &context.scaleData)
{
    basePanel.setComponentID ("euclidbsmepanel");
    addAndMakeVisible (basePanel);
    addAndMakeVisible (scalePanel);
    addAndMakeVisible (octTpPanel);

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

    layOutScaleColumn();
}

void LvQSX2_EuclidMode_MainPanel::layOutScaleColumn()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto mx = juce::jlimit (4, 12, (int) ((float) W * 0.0043f));
    const auto my = juce::jlimit (4, 20, (int) ((float) H * 0.01f));
    const auto IW = juce::jmax (W - 2 * mx, 0);
    const auto IH = juce::jmax (H - 2 * my, 0);
    const auto upperH = (int) ((float) IH * 0.711f);

    auto bottomArea = juce::Rectangle<int> (mx, my + upperH, IW, IH - upperH);
    auto right = bottomArea.removeFromRight ((int) ((float) bottomArea.getWidth() * 0.19f));
    auto octTpArea = right.removeFromBottom ((int) ((float) right.getHeight() * 0.165f));
    right.removeFromBottom ((int) ((float) octTpArea.getHeight() * 0.1f));

    scalePanel.setBounds (right.reduced (3));
    octTpPanel.setBounds (octTpArea.reduced (3));
}

void LvQSX2_EuclidMode_MainPanel::setViewMode (int mode)
{
    viewMode = mode;
    record ("viewMode " + juce::String (mode));
}

void LvQSX2_EuclidMode_MainPanel::updateTrackColours()
{
    record ("updateTrackColours");

    scalePanel.colourTag = colourTag;
    scalePanel.updateTrackColours();
}

void LvQSX2_EuclidMode_MainPanel::refreshAfterStateLoad()
{
    record ("refreshAfterStateLoad");
    startTimer (circleDisplayTimer, 50);

    auto& typePanel = scalePanel.getTypePanel();
    typePanel.getType1Panel().refreshPresetName();
    typePanel.getCustomPanel().refreshPresetName();
    typePanel.getType1Panel().attachStateTree (typePanel.getScaleTree());
}

void LvQSX2_EuclidMode_MainPanel::reloadAfterInitialise()
{
    record ("reloadAfterInitialise");

    auto& typePanel = scalePanel.getTypePanel();
    typePanel.getType1Panel().initialiseUnit();
    typePanel.getCustomPanel().initialiseUnit();
}

void LvQSX2_EuclidMode_MainPanel::refreshScalePresets()
{
    record ("refreshScalePresets");

    auto& type1 = scalePanel.getTypePanel().getType1Panel();
    type1.scanPresets();
    type1.refreshPresetName();
}

void LvQSX2_EuclidMode_MainPanel::updateScaleKeyboardDisplay()
{
    record ("updateScaleKeyboardDisplay");
    scalePanel.getTypePanel().getType1Panel().updateKeyboardDisplay();
}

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

void LvQSX2_EuclidMode_MainPanel::setDisplayMode (int mode)
{
    mode = juce::jlimit (0, numViewModes - 1, mode);
    viewMode = mode;
    viewModeButtons[(size_t) mode].setToggleState (true, juce::dontSendNotification);
    record ("setDisplayMode " + juce::String (mode));

    if (auto* upper = findUpperPanel())
        upper->setDisplayMode (mode);
}

LvQSX2_EuclidMode_TrackPanel* LvQSX2_EuclidMode_MainPanel::trackUnit (int track) const
{
    if (! juce::isPositiveAndBelow (track, (int) trackUnits.size()))
        return nullptr;

    if (auto* upper = findUpperPanel())
        return upper->trackUnit (track);

    return dynamic_cast<LvQSX2_EuclidMode_TrackPanel*> (trackUnits[(size_t) track].getComponent());
}

void LvQSX2_EuclidMode_MainPanel::setTrackUnit (int track, LvQSX2_EuclidMode_TrackPanel* unit)
{
    if (juce::isPositiveAndBelow (track, (int) trackUnits.size()))
        trackUnits[(size_t) track] = unit;
}

LvQSX2_EuclidMode_UpperPanel* LvQSX2_EuclidMode_MainPanel::findUpperPanel() const
{
    for (auto* child : getChildren())
        if (auto* upper = dynamic_cast<LvQSX2_EuclidMode_UpperPanel*> (child))
            return upper;

    return nullptr;
}

void LvQSX2_EuclidMode_MainPanel::closeStepModeEditPanel()
{
    record ("closeStepModeEditPanel");
}
