#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "editor/widgets/LvSelectorPanel.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"
#include "panels/euclid/AutoManualButton.h"
#include "panels/euclid/ButtonSelector.h"
#include "panels/euclid/DispModeButton.h"
#include "panels/euclid/ProbSelButton.h"
#include "panels/grid/ChainerDirButton.h"
#include "panels/grid/ChainerSelButton.h"
#include "panels/grid/ChainerSnapButton.h"
#include "panels/grid/ChannerSrcButton.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/SnapshotPanel.h"
#include "panels/grid/UpperPanelTrkSelButton.h"
#include "panels/midi/MidiTrigModeButton.h"
#include "support/BusyGridState.h"

namespace
{
constexpr juce::uint32 settleLimitMs = 30000;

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

/** Serves every message posted before the call. */
bool drainMessages (juce::uint32 start)
{
    auto served = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([served] { *served = true; });

    while (! *served && juce::Time::getMillisecondCounter() - start < settleLimitMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return *served;
}

/** Runs the message loop until the grid view has done what it does after
    opening or a load: the focus is set, the load's commands have arrived and
    no panel waits on a timer. */
void settle (Lvqsx2AudioProcessorEditor& editor)
{
    using Timers = Lvqsx2AudioProcessor::TimerIds;
    auto& processor = editor.getProcessor();
    auto& grid = editor.getMainPanel().getGridPanel();
    auto& chainers = grid.getUpperPanel().getChainerPanel();
    const auto busy = [&]
    {
        auto pending = grid.getFocusedTrack() < 0 || grid.isTimerRunning (0) || grid.isTimerRunning (1)
                    || chainers.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer)
                    || processor.isStateLoadPending() || processor.isTimerRunning (Timers::showTrackCommandTimer)
                    || processor.isTimerRunning (Timers::scaleCommandTimer);

        for (int t = 0; t < LvQSX2_GridMode_MainPanel::numTracks; ++t)
            pending = pending || grid.getTrackPanel (t).getCtrlPanel().getSnapshotPanel().isReloadPending();

        return pending;
    };

    ScreenshotRender::waitUntilSettled (editor, busy);
}

/** A step playing in the first shown block of every track, and in the chainer shown. */
void showPlayingSteps (Lvqsx2AudioProcessorEditor& editor)
{
    auto& context = editor.getContext();
    auto& grid = editor.getMainPanel().getGridPanel();

    for (int t = 0; t < LvQSX2_GridMode_MainPanel::numTracks; ++t)
        context.gridData.tracks[(size_t) t].setBlockPlayStep (0, (t + 1) % 4);

    context.gridData.publishDisplayValues();

    auto& chainers = grid.getUpperPanel().getChainerPanel();
    const auto shown = chainers.getShownChainer();
    context.chainerData.chainers[(size_t) shown].setPlayStep (1);
    context.chainerData.publishDisplayValues();

    // The LEDs hear of the positions asynchronously.
    drainMessages (juce::Time::getMillisecondCounter());
}
} // namespace

namespace ScreenshotRender
{
void waitForDelayedCalls (int delayMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    auto passed = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (delayMs, [passed] { *passed = true; });

    while (! *passed && juce::Time::getMillisecondCounter() - start < settleLimitMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

void waitUntilSettled (juce::Component& view, const std::function<bool()>& busy)
{
    const auto start = juce::Time::getMillisecondCounter();
    const auto pending = [&] { return waitsToFollow (view) || (busy != nullptr && busy()); };

    // A message served by the drain may start one more timer: the view is
    // settled once a drain leaves nothing pending.
    for (;;)
    {
        while (pending() && juce::Time::getMillisecondCounter() - start < settleLimitMs)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        if (! drainMessages (start) || ! pending())
            return;
    }
}

juce::Image renderGridScreenDefault (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        settle (editor);
        showPlayingSteps (editor);
    });
}

juce::Image renderGridScreenBusy (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        settle (editor);

        const auto state = makeBusyGridState();
        editor.getProcessor().setStateInformation (state.getData(), (int) state.getSize());
        settle (editor);
        showPlayingSteps (editor);
    });
}
} // namespace ScreenshotRender
