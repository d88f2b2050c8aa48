#pragma once

#include "editor/Lvqsx2AudioProcessorEditor.h"

#include <benchmark/benchmark.h>

/** A drag of the editor's corner around a scale: each step sets the editor a
    few pixels wider or narrower than the step before (the height follows the
    base aspect), then paints the whole editor offscreen, as the host's window
    does after every step. The widths cycle through nine sizes around the
    scale, so each paint is at a scale other than the paint before. */
class EditorResizeStep
{
public:
    EditorResizeStep (Lvqsx2AudioProcessorEditor& e, int scale)
        : editor (e), centreWidth (Lvqsx2AudioProcessorEditor::baseWidth * scale)
    {
    }

    void stepAndPaint()
    {
        const auto width = centreWidth + 4 * (step - 4);
        step = (step + 1) % 9;
        editor.setSize (width, width * Lvqsx2AudioProcessorEditor::baseHeight / Lvqsx2AudioProcessorEditor::baseWidth);

        auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image.getPixelData());
    }

private:
    Lvqsx2AudioProcessorEditor& editor;
    const int centreWidth;
    int step = 0;
};

/** The paint loop of a full-editor benchmark: with range (1) set, each
    iteration is a resize step and its paint; otherwise the same editor is
    painted again at its size. */
inline void paintWholeEditor (benchmark::State& state, Lvqsx2AudioProcessorEditor& editor, int scale)
{
    if (state.range (1) != 0)
    {
        EditorResizeStep resize (editor, scale);

        for (auto _ : state)
            resize.stepAndPaint();

        return;
    }

    const auto bounds = editor.getLocalBounds();

    for (auto _ : state)
    {
        auto image = editor.createComponentSnapshot (bounds, true, 1.0f);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
