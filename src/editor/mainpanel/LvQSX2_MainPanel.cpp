#include "editor/mainpanel/LvQSX2_MainPanel.h"

LvQSX2_MainPanel::LvQSX2_MainPanel (const LvEditorContext& c)
    : context (c)
{
    setComponentID ("mainpanel");
}

LvQSX2_MainPanel::~LvQSX2_MainPanel() = default;

void LvQSX2_MainPanel::paint (juce::Graphics& g)
{
    // Until the panels arrive, show where the layout's parts will sit.
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    g.fillRect (bounds.reduced (1.0f).withTrimmedTop (bounds.getHeight() * 0.047f).withTrimmedBottom (23.0f));
    g.setColour (juce::Colour (0xff505050));
    g.drawFittedText ("LV-QSX2", getLocalBounds(), juce::Justification::centred, 1);
}

void LvQSX2_MainPanel::handleCommandMessage (int commandId)
{
    log ("command " + juce::String (commandId));
}

void LvQSX2_MainPanel::updateTrackColours()
{
    log ("updateTrackColours");
}

void LvQSX2_MainPanel::handleTabKey()                   { log ("handleTabKey"); }
void LvQSX2_MainPanel::refreshAfterStateLoad()          { log ("refreshAfterStateLoad"); }
void LvQSX2_MainPanel::refreshAfterInitialise()         { log ("refreshAfterInitialise"); }
void LvQSX2_MainPanel::showStoredTrack (int track)      { log ("showStoredTrack " + juce::String (track)); }
void LvQSX2_MainPanel::selectStoredMidiPort()           { log ("selectStoredMidiPort"); }
void LvQSX2_MainPanel::refreshChannelLock()             { log ("refreshChannelLock"); }
void LvQSX2_MainPanel::updateScaleKeyboardDisplay()     { log ("updateScaleKeyboardDisplay"); }

void LvQSX2_MainPanel::startCircleDisplayViewTimer (int intervalMs)
{
    log ("startCircleDisplayViewTimer " + juce::String (intervalMs));
}

void LvQSX2_MainPanel::log (const juce::String& call)
{
    callLog.add (call);
}
