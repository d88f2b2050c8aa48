/*
 * Replaces the slider's drag with a left press that opens an entry window, and repaints as the
 * pointer comes and goes.
 */
#include "panels/midi/RecLengKnob.h"

#include "editor/LvEditorServices.h"
#include "panels/midi/LvRecLengCountWndw.h"

RecLengKnob::RecLengKnob() = default;

RecLengKnob::~RecLengKnob()
{
    stopTimer();
}

void RecLengKnob::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void RecLengKnob::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void RecLengKnob::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    openLengthWindow();
    startTimer (300);
}

// Looks every 300 ms whether the pointer has left, then stops itself and repaints once.
void RecLengKnob::timerCallback()
{
    if (isMouseOver())
        return;

    stopTimer();
    repaint();
}

LvRecLengCountWndw* RecLengKnob::openLengthWindow()
{
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return nullptr;

    const auto background = palette->getColour (0);
    auto window = std::make_unique<LvRecLengCountWndw> (prompt, background, juce::Colour (0xffdddddd), this);
    // An editor 500 pixels high gives a window of 120 by 50.
    const auto editorHeight = (float) editor->getEditorComponent().getHeight();
    window->setSize ((int) (editorHeight * 0.24f), (int) (editorHeight * 0.10f));
    // Taken before the move, because launch receives the ownership and window is null afterwards.
    auto* opened = window.get();
    auto& box = LvCountEntryWndw::launch (std::move (window), *this, editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff909090));
    return opened;
}
