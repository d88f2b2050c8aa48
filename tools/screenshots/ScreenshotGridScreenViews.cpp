#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/SnapshotPanel.h"
#include "support/BusyGridState.h"
#include "support/MessagePump.h"

namespace
{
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
    MessagePump::drain();
}
} // namespace

namespace ScreenshotRender
{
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
