/*
 * Turns a left press on the knob into a count entry window and passes hover, release and drag
 * events on to the main knob, which gets none by itself. Each forwarded event is first converted
 * to the main knob's coordinates.
 */
#include "panels/euclid/ResetKnob.h"

#include "editor/LvEditorServices.h"
#include "panels/euclid/LvResetCountWndw.h"

ResetKnob::ResetKnob()
{
    mainKnob.setInterceptsMouseClicks (false, false);
}

ResetKnob::~ResetKnob() = default;

LvResetCountWndw* ResetKnob::openResetCountWindow()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return nullptr;

    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    auto window = std::make_unique<LvResetCountWndw> (windowTitle, background, juce::Colour (0xffdddddd), this);
    const auto editorHeight = (float) editor->getEditorComponent().getHeight();
    // The window scales with the editor: a height of 1000 gives 200 by 90.
    window->setSize ((int) (editorHeight * 0.2f), (int) (editorHeight * 0.09f));

    // Taken before the move empties the unique_ptr. The caller gets a non-owning pointer.
    auto* opened = window.get();
    LvCountEntryWndw::launch (std::move (window), *this, editor->getEditorComponent());
    return opened;
}

void ResetKnob::mouseDown (const juce::MouseEvent& e)
{
    if (isOverKnob (e) && ! e.mods.isRightButtonDown())
        openResetCountWindow();
}

void ResetKnob::mouseEnter (const juce::MouseEvent& e)
{
    if (! isOverKnob (e))
        return;

    mainKnob.mouseEnter (e.getEventRelativeTo (&mainKnob));
    mainKnob.repaint();
}

void ResetKnob::mouseExit (const juce::MouseEvent& e)
{
    // Forwarded without the isOverKnob test, because the pointer has usually left the knob area by
    // now and the hover state must still end.
    mainKnob.mouseExit (e.getEventRelativeTo (&mainKnob));
    mainKnob.repaint();
}

void ResetKnob::mouseMove (const juce::MouseEvent& e)
{
    mainKnob.mouseMove (e.getEventRelativeTo (&mainKnob));
}

void ResetKnob::mouseUp (const juce::MouseEvent& e)
{
    mainKnob.mouseUp (e.getEventRelativeTo (&mainKnob));
}

void ResetKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        mainKnob.mouseDrag (e.getEventRelativeTo (&mainKnob));
}
