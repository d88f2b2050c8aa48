#include "EditorResizeStep.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/EuclidTrackRecord.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void setParameter (Lvqsx2AudioProcessor& processor, const juce::String& id, float value)
{
    auto* p = processor.valueTreeState.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

/** One full offscreen paint of the Euclidean view at a scale: every track on
    with its own pattern, a step lit in each, as while playing. The second
    argument picks the kind of paint (see paintWholeEditor). */
void euclidViewPaint (benchmark::State& state)
{
    const auto scale = (int) state.range (0);
    Lvqsx2AudioProcessor processor;
    setParameter (processor, "mainmode", 1.0f);

    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    if (editor == nullptr)
    {
        state.SkipWithError ("no editor");
        return;
    }

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth * scale, Lvqsx2AudioProcessorEditor::baseHeight * scale);

    // What the engine publishes while it plays: the patterns, a step in each track and its notes.
    auto& euclid = processor.euclidData;
    euclid.transportRunning = true;

    for (int t = 0; t < 8; ++t)
    {
        const auto track = juce::String (t + 1);
        const auto steps = 7 + 3 * t, pulses = 2 + t, rotation = t % 3;
        setParameter (processor, "euclid_trk" + track + "_onoff", 1.0f);
        setParameter (processor, "euclid_trk" + track + "_steps", (float) steps);
        setParameter (processor, "euclid_trk" + track + "_pulse", (float) pulses);
        setParameter (processor, "euclid_trk" + track + "_rot", (float) rotation);

        EuclidStepList pattern;
        pattern.setEuclidPattern (steps, pulses, rotation);
        euclid.stageStepPositions (t, pattern);
        const int notes[] { 48 + t, 55 + t };
        euclid.stageNoteNumbers (t, notes, 2);
        euclid.publishCurrentStep (t, (t * 3) % pattern.size());
    }

    euclid.publishStaged();
    euclid.displayChanged = true;
    auto& display = editor->getMainPanel().getEuclidPanel().getUpperPanel().getCircleDisplay();
    display.refreshTick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);

    paintWholeEditor (state, *editor, scale);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}
} // namespace

BENCHMARK (euclidViewPaint)
    ->ArgNames ({ "scale", "resize" })
    ->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 1, 1 })->Args ({ 2, 1 })->Args ({ 1, 2 })->Args ({ 2, 2 })->Args ({ 1, 3 })->Args ({ 2, 3 })
    ->Unit (benchmark::kMillisecond);
