#pragma once

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "support/ManualClock.h"

#include <benchmark/benchmark.h>

/** One full offscreen paint of the editor at its size. */
inline void paintEditorOffscreen (Lvqsx2AudioProcessorEditor& editor)
{
    auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    benchmark::DoNotOptimize (image.getPixelData());
}

/** A drag of the editor's corner around a scale: each step sets the editor a
    few pixels wider or narrower than the step before (the height follows the
    base aspect), then paints the whole editor offscreen, as the host's window
    does after every step. The widths cycle through nine sizes around the
    scale, so each paint is at a scale other than the paint before. The
    editor's clock moves on by gapMs at each step: a 60 Hz drag, or steps
    far enough apart for each to be painted anew. */
class EditorResizeStep
{
public:
    EditorResizeStep (Lvqsx2AudioProcessorEditor& e, int scale, double stepGapMs)
        : editor (e), centreWidth (Lvqsx2AudioProcessorEditor::baseWidth * scale), gapMs (stepGapMs)
    {
    }

    /** The next width, and the editor set to it (its layout, and the
        settings write that stores the scale), sinceLastMs after the step
        before. */
    void step (double sinceLastMs)
    {
        const auto width = centreWidth + 4 * (stepIndex - 4);
        stepIndex = (stepIndex + 1) % 9;
        clock.advance (sinceLastMs);
        editor.setSize (width, width * Lvqsx2AudioProcessorEditor::baseHeight / Lvqsx2AudioProcessorEditor::baseWidth);
    }

    /** A step whose paint alone is timed. */
    void stepAndPaint (benchmark::State& state)
    {
        state.PauseTiming();
        step (gapMs);
        state.ResumeTiming();
        paintEditorOffscreen (editor);
    }

private:
    Lvqsx2AudioProcessorEditor& editor;
    const int centreWidth;
    const double gapMs;
    ManualClock clock;
    int stepIndex = 0;
};

/** The paint loop of a full-editor benchmark, by range (1):
    - 0: the same editor painted again at its size, as a host's repaint or a
      closing menu asks;
    - 1: each iteration a step of a corner drag and its paint;
    - 2: all of the main panel painted again at the same size, as after a
      state load or a mode switch, when every panel repaints;
    - 3: each iteration a resize step long after the one before, painted anew. */
inline void paintWholeEditor (benchmark::State& state, Lvqsx2AudioProcessorEditor& editor, int scale)
{
    if (state.range (1) == 2)
    {
        for (auto _ : state)
        {
            editor.getMainPanel().repaint();
            paintEditorOffscreen (editor);
        }

        return;
    }

    if (state.range (1) == 1 || state.range (1) == 3)
    {
        EditorResizeStep resize (editor, scale, state.range (1) == 1 ? 16.0 : 1000.0);

        // The first step of a drag comes after a pause and is painted anew
        // (what case 3 measures): it is taken before the timed steps.
        resize.step (1000.0);
        paintEditorOffscreen (editor);

        for (auto _ : state)
            resize.stepAndPaint (state);

        return;
    }

    for (auto _ : state)
        paintEditorOffscreen (editor);
}
