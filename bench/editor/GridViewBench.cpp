#include "EditorResizeStep.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
std::unique_ptr<Lvqsx2AudioProcessorEditor> openEditor (Lvqsx2AudioProcessor& processor)
{
    return std::unique_ptr<Lvqsx2AudioProcessorEditor> (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));
}

void closeEditor (Lvqsx2AudioProcessor& processor, std::unique_ptr<Lvqsx2AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

/** What a closed editor left behind (delayed calls, posted commands) is
    served outside the timed part. */
void serveMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** The editor with its complete grid view, built and destroyed as a host opens and closes it. */
void editorBuildAndDestroy (benchmark::State& state)
{
    Lvqsx2AudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = openEditor (processor);
        benchmark::DoNotOptimize (editor.get());
        closeEditor (processor, editor);

        state.PauseTiming();
        serveMessages();
        state.ResumeTiming();
    }
}

/** One full offscreen paint of the grid screen at a scale: a pattern in
    every track, a step playing in each, the focus on track 3. The second
    argument picks the kind of paint (see paintWholeEditor). */
void gridScreenPaint (benchmark::State& state)
{
    const auto scale = (int) state.range (0);
    Lvqsx2AudioProcessor processor;
    auto editor = openEditor (processor);

    if (editor == nullptr)
    {
        state.SkipWithError ("no editor");
        return;
    }

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth * scale, Lvqsx2AudioProcessorEditor::baseHeight * scale);
    auto& grid = editor->getMainPanel().getGridPanel();

    for (int t = 0; t < LvQSX2_GridMode_MainPanel::numTracks; ++t)
    {
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 4; ++s)
                if ((s + t + b) % 3 == 0)
                    grid.setBlockStep (true, s, b, t);

        processor.gridData.tracks[(size_t) t].setBlockPlayStep (0, t % 4);
    }

    processor.gridData.publishDisplayValues();
    grid.forceFocusedTrack (2);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);

    paintWholeEditor (state, *editor, scale);

    closeEditor (processor, editor);
    serveMessages();
}
} // namespace

BENCHMARK (editorBuildAndDestroy)->Unit (benchmark::kMillisecond);
BENCHMARK (gridScreenPaint)
    ->ArgNames ({ "scale", "resize" })
    ->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 1, 1 })->Args ({ 2, 1 })->Args ({ 1, 2 })->Args ({ 2, 2 })->Args ({ 1, 3 })->Args ({ 2, 3 })
    ->Unit (benchmark::kMillisecond);
