/*
 * Stacks eight chainer units in the same bounds and shows one of them at a time. A change of
 * selection does not carry the new index along: it starts a short one-shot timer, and
 * timerCallback reads the selector's slider when it fires, so the latest value wins. Refreshes
 * pass the processor's record to the units and then go through the same timer.
 */
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"

#include "model/Qsx2GridModeChainerData.h"

LvQSX2_GridMode_ChainerPanel::LvQSX2_GridMode_ChainerPanel (Qsx2GridModeChainerData* data)
    : chainerData (data)
{
    setComponentID ("chainermain");

    addAndMakeVisible (selector);
    addAndMakeVisible (swingPanel);
    addAndMakeVisible (humizePanel);

    for (int c = 0; c < numChainers; ++c)
    {
        auto& unit = units[(size_t) c];
        addAndMakeVisible (unit);
        unit.setChainerIndex (c);

        // The main panel's routing finds the unit by this ID before any binding.
        unit.setComponentID ("chainer" + juce::String (c + 1));

        // Shares the record's Value source, so a change of play step reaches the LED row's
        // listener without polling here. Without data the row keeps its own Value.
        if (chainerData != nullptr)
            unit.getGridPanel().getStepLed().getPosition().referTo (chainerData->chainers[(size_t) c].playStep);
    }

    showUnit (0);

    // Once the attachments have settled, show what "chnersel" holds.
    juce::Timer::callAfterDelay (firstShowDelayMs, [safe = juce::Component::SafePointer<LvQSX2_GridMode_ChainerPanel> (this)]
    {
        // The delayed call cannot be cancelled, so the panel may already be deleted when it runs.
        if (safe != nullptr)
        {
            safe->firstShowPending = false;
            safe->startSelectionTimer (showDelayMs);
        }
    });
}

LvQSX2_GridMode_ChainerPanel::~LvQSX2_GridMode_ChainerPanel()
{
    stopTimer (showTimer);
}

void LvQSX2_GridMode_ChainerPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    for (auto& unit : units)
        unit.attachParameters (state, mainTree);

    selector.attachParameter (state, "chnersel");
    swingPanel.attachParameters (state);
    humizePanel.attachParameters (state);
}

void LvQSX2_GridMode_ChainerPanel::selectChainer (int chainer)
{
    selector.selectChainer (chainer);
}

void LvQSX2_GridMode_ChainerPanel::refreshChainerUnit (int chainer)
{
    if (chainerData != nullptr && juce::isPositiveAndBelow (chainer, numChainers))
        units[(size_t) chainer].refreshFromSnapshot (*chainerData);
}

void LvQSX2_GridMode_ChainerPanel::refreshAllChainerUnits()
{
    for (int c = 0; c < numChainers; ++c)
        refreshChainerUnit (c);

    startSelectionTimer (showDelayMs);
}

void LvQSX2_GridMode_ChainerPanel::startSelectionTimer (int intervalMs)
{
    // Starting a running timer resets its countdown, so a burst of changes ends in one switch.
    startTimer (showTimer, intervalMs);
}

int LvQSX2_GridMode_ChainerPanel::getShownChainer() const
{
    // Tests the unit's own visibility flag, so the answer holds even while the whole panel is
    // hidden.
    for (int c = 0; c < numChainers; ++c)
        if (units[(size_t) c].isVisible())
            return c;

    return 0;
}

void LvQSX2_GridMode_ChainerPanel::timerCallback (int timerId)
{
    if (timerId != showTimer)
        return;

    // Stopping here makes the repeating timer fire once per request.
    stopTimer (showTimer);
    showUnit (juce::jlimit (0, numChainers - 1, (int) selector.getRow().getValueSlider().getValue()));
}

void LvQSX2_GridMode_ChainerPanel::showUnit (int chainer)
{
    for (int c = 0; c < numChainers; ++c)
    {
        auto& unit = units[(size_t) c];
        unit.setVisible (c == chainer);
        // A component counts as disabled when its parent is, so this also reaches the unit's LED
        // row.
        unit.setEnabled (c == chainer);
    }
}

void LvQSX2_GridMode_ChainerPanel::updateTrackColours()
{
    selector.colourTag = colourTag;
    selector.updateTrackColours();
    swingPanel.colourTag = colourTag;
    swingPanel.updateTrackColours();
    humizePanel.colourTag = colourTag;
    humizePanel.updateTrackColours();

    for (auto& unit : units)
    {
        unit.colourTag = colourTag;
        unit.updateTrackColours();
    }
}

void LvQSX2_GridMode_ChainerPanel::resized()
{
    auto area = getLocalBounds().reduced (1);

    // The bottom rows scale with the top strip. At a height of 602 the inner area is 600: the
    // strip takes 51, the bottom 112 (51 * 2.2), and the units get 435 after their margin.
    const auto top = area.removeFromTop (juce::jmin (area.getHeight(), (int) ((float) area.getHeight() * 0.085f)));
    selector.setBounds (2, 2, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, top.getHeight() - 2));

    auto bottom = area.removeFromBottom (juce::jmin (area.getHeight(), (int) ((float) top.getHeight() * 2.2f)));
    bottom.removeFromTop (juce::jmin (1, bottom.getHeight()));
    const auto rows = bottom.reduced (1, 0);
    const auto swingHeight = (int) ((float) bottom.getHeight() * 0.5f);
    swingPanel.setBounds (rows.withHeight (swingHeight));
    humizePanel.setBounds (rows.withTrimmedTop (swingHeight));

    const auto middle = area.reduced (1);

    // Hidden units are sized too, so switching needs no new layout.
    for (auto& unit : units)
        unit.setBounds (middle);
}
