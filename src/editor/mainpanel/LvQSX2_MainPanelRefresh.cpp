// The main panel's refreshes after state loads and initialise, and the
// routing of the processor's randomise commands to the grid panels.

#include "editor/mainpanel/LvQSX2_MainPanel.h"

#include "model/Qsx2GlobalData.h"

namespace
{
    constexpr int reloadCommand = 2000;
    constexpr int stepSliderReloadCommand = 0;
    constexpr int numUnits = 8;

    // The juce::String operand makes + join text instead of moving the pointer: "gridtrk" and 3
    // give "gridtrk3".
    juce::String numbered (const char* stem, int number)
    {
        return stem + juce::String (number);
    }
}

void LvQSX2_MainPanel::setCommandPoster (CommandPoster poster)
{
    commandPoster = std::move (poster);
}

void LvQSX2_MainPanel::post (juce::Component* target, int commandId)
{
    // A path that findByIdPath could not resolve arrives here as null and is dropped, so callers
    // post without checking.
    if (target != nullptr && commandPoster != nullptr)
        commandPoster (*target, commandId);
}

// findChildWithID looks at direct children only, so each ID takes one step down, and the first
// missing one ends the search with null. An empty list gives the root itself.
juce::Component* LvQSX2_MainPanel::findByIdPath (juce::Component& root, std::initializer_list<juce::String> ids)
{
    auto* component = &root;

    for (const auto& id : ids)
        if (component == nullptr || (component = component->findChildWithID (id)) == nullptr)
            return nullptr;

    return component;
}

//==============================================================================
void LvQSX2_MainPanel::handleCommandMessage (int commandId)
{
    if (commandId < 8)
        return;

    // Commands 8..15 stand for tracks 1..8 and 16..23 for chainers 1..8: 12 goes to "gridsec5"
    // inside "gridtrk5", 18 goes to "chainer3".
    if (commandId <= 15)
    {
        const auto track = commandId - 7;
        post (findByIdPath (gridPanel, { numbered ("gridtrk", track), numbered ("gridsec", track) }), reloadCommand);
    }
    else if (commandId <= 23)
    {
        const auto chainer = commandId - 15;
        post (findByIdPath (gridPanel, { "gridupper", "chainermain", numbered ("chainer", chainer) }), reloadCommand);
    }
    else
    {
        // From 24 up the number itself is not used; the target follows "trksel". A missing
        // parameter counts as 0, and the clamp comes before the + 1, so a value of 9 still leads
        // to unit 8.
        const auto* selected = context.parameters.getRawParameterValue ("trksel");
        const auto track = juce::jlimit (0, 7, selected != nullptr ? (int) selected->load() : 0) + 1;
        post (findByIdPath (gridPanel, { "gridupper", numbered ("gridssunit", track) }), stepSliderReloadCommand);
    }
}

//==============================================================================
void LvQSX2_MainPanel::refreshAfterStateLoad()
{
    euclidPanel.refreshAfterStateLoad();
    gridPanel.resyncFocus();

    for (int t = 1; t <= numUnits; ++t)
        post (findByIdPath (gridPanel, { numbered ("gridtrk", t), numbered ("gridsec", t) }), reloadCommand);

    for (int c = 1; c <= numUnits; ++c)
        post (findByIdPath (gridPanel, { "gridupper", "chainermain", numbered ("chainer", c) }), reloadCommand);

    post (findByIdPath (euclidPanel, { "euclidbsmepanel" }), reloadCommand);
    post (findByIdPath (euclidPanel, { "scalemainpanel", "scaletypepanel", "scalenormal" }), reloadCommand);
    post (findByIdPath (euclidPanel, { "scalemainpanel", "scaletypepanel", "scalecustom" }), reloadCommand);

    for (int n = 1; n <= numUnits; ++n)
        post (findByIdPath (gridPanel, { "gridupper", numbered ("gridssunit", n) }), reloadCommand);
}

// Both panels are called directly here instead of through commands posted to their children.
void LvQSX2_MainPanel::refreshAfterInitialise()
{
    gridPanel.refreshAll();
    euclidPanel.reloadAfterInitialise();
}

void LvQSX2_MainPanel::showStoredTrack (int track)
{
    // The range test keeps getTrackPanel from being asked for a track it does not have; the upper
    // panel still receives the track number unchanged.
    const auto chainer = juce::isPositiveAndBelow (track, LvQSX2_GridMode_MainPanel::numTracks)
                             ? gridPanel.getTrackPanel (track).getMasterChainerIndex()
                             : 0;

    gridPanel.getUpperPanel().showTrack (track, chainer);
}

void LvQSX2_MainPanel::selectStoredMidiPort()
{
    const auto& name = context.globalData.midiPortName;

    // Items are read by index but selected by ID. The loop does not stop at a match, so of two
    // ports with the same text the later one stays selected.
    for (int i = 0; i < portMenu.getNumItems(); ++i)
        if (portMenu.getItemText (i) == name)
            portMenu.setSelectedId (portMenu.getItemId (i), juce::dontSendNotification);
}

void LvQSX2_MainPanel::refreshChannelLock()
{
    channelLockButton.setToggleState (context.globalData.chLock, juce::dontSendNotification);
}

void LvQSX2_MainPanel::updateScaleKeyboardDisplay()
{
    euclidPanel.updateScaleKeyboardDisplay();
}

void LvQSX2_MainPanel::startCircleDisplayViewTimer (int intervalMs)
{
    euclidPanel.startCircleDisplayTimer (intervalMs);
}
