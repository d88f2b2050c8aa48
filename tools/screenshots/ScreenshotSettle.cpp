// How a view waits until its picture shows the state it was given: for the
// things that follow that state, never for a fixed time, since a loaded
// machine runs the timers late.

#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "editor/widgets/LvSelectorPanel.h"
#include "panels/euclid/AutoManualButton.h"
#include "panels/euclid/ButtonSelector.h"
#include "panels/euclid/DispModeButton.h"
#include "panels/euclid/ProbSelButton.h"
#include "panels/grid/ChainerDirButton.h"
#include "panels/grid/ChainerSelButton.h"
#include "panels/grid/ChainerSnapButton.h"
#include "panels/grid/ChannerSrcButton.h"
#include "panels/grid/SnapshotPanel.h"
#include "panels/grid/UpperPanelTrkSelButton.h"
#include "panels/midi/MidiTrigModeButton.h"
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

namespace
{
/** A selector row of one of the owners that has not yet followed its parameter. */
template <class... Owners>
bool rowFollowPending (juce::Component& component)
{
    const auto pending = [&component] (auto* owner) { return owner != nullptr && owner->getRow().isFollowPending(); };
    return (pending (dynamic_cast<Owners*> (&component)) || ...);
}

bool waitsToFollow (juce::Component& component)
{
    if (rowFollowPending<LvSelectorPanel, MidiTrigModeButton, ButtonSelector, ProbSelButton, AutoManualButton, DispModeButton,
                         ChannerSrcButton, UpperPanelTrkSelButton, ChainerSelButton, SnapButton, ChainerDirButton, ChainerSnapButton> (component))
        return true;

    if (auto* snapshots = dynamic_cast<SnapshotPanel*> (&component); snapshots != nullptr && snapshots->isReloadPending())
        return true;

    for (auto* child : component.getChildren())
        if (waitsToFollow (*child))
            return true;

    return false;
}

/** An editor's processor puts the "modified" mark on the preset name a while
    after a change: a view that changed the state shows it with its mark. */
bool presetMarkPending (juce::Component& view)
{
    auto* editor = dynamic_cast<Lvqsx2AudioProcessorEditor*> (&view);
    return editor != nullptr && editor->getProcessor().isTimerRunning (Lvqsx2AudioProcessor::presetModifiedTimer);
}
} // namespace

namespace ScreenshotRender
{
void waitUntilSettled (juce::Component& view, const std::function<bool()>& busy)
{
    const auto pending = [&] { return waitsToFollow (view) || presetMarkPending (view) || (busy != nullptr && busy()); };

    // A message served by the drain may start one more timer: the view is
    // settled once a drain leaves nothing pending.
    while (MessagePump::until ([&] { return ! pending(); }) && MessagePump::drain())
        if (! pending())
            return;
}
} // namespace ScreenshotRender
