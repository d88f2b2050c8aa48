/*
 * Stands in for a panel by painting its name and logging the calls it receives, in its own log or
 * through the panel given as owner.
 */
#include "editor/LvPlaceholderPanel.h"

LvPlaceholderPanel::LvPlaceholderPanel (const juce::String& name, LvPlaceholderPanel* owner)
    : className (name),
      logOwner (owner)
{
    setName (className);
}

LvPlaceholderPanel::~LvPlaceholderPanel() = default;

void LvPlaceholderPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    g.setColour (juce::Colour (0xff5a5a5a));
    g.setFont (juce::Font (juce::jlimit (6.0f, 16.0f, (float) getHeight() * 0.4f)));
    g.drawFittedText (className, getLocalBounds().reduced (4, 0), nameJustification, 1, 0.6f);
}

void LvPlaceholderPanel::handleCommandMessage (int commandId)
{
    record ("command " + juce::String (commandId));
}

void LvPlaceholderPanel::record (const juce::String& call)
{
    if (logOwner != nullptr)
    {
        // Climbs owner by owner, each adding its ID in front; onCall fires just where the log is
        // kept, so the owner must outlive this panel.
        logOwner->record (getComponentID() + " " + call);
        return;
    }

    callLog.add (call);

    if (onCall != nullptr)
        onCall (call);
}
