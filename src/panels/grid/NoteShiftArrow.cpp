/*
 * Steps the note of the enclosing setting panel up or down from two buttons. A press, or a repeat
 * while one is held, runs shift, which finds the panel, works out the neighbouring index and
 * selects it in the panel's note menu. The menu holds the current note, so no copy is kept here
 * that could fall out of step with it.
 */
#include "panels/grid/NoteShiftArrow.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/LvGridColours.h"
#include "panels/grid/TrkSettingPanel.h"

namespace
{
    constexpr float arrowShade = 0.7692308f;
    constexpr int highestShiftNote = 127;
}

NoteShiftArrow::NoteShiftArrow()
{
    const juce::String texts[] { "up", "down" };

    // The index i is also the direction handed to shift, so the texts must stay in the order of
    // the Direction values.
    for (int i = 0; i < (int) arrows.size(); ++i)
    {
        auto& arrow = arrows[(size_t) i];
        addAndMakeVisible (arrow);
        arrow.setButtonText (texts[i]);
        arrow.setLookAndFeel (&arrowLook.getObject());
        arrow.setClickingTogglesState (true);
        arrow.getProperties().set (LvStyleProp::fontsize, 0.78);
        arrow.getProperties().set (LvStyleProp::bgcolor, "ff2e2e2e");
        arrow.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
        arrow.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        arrow.setTooltip ("Note shift arrows");

        // A press steps at once; holding it repeats from 350 ms on.
        arrow.setTriggeredOnMouseDown (true);
        repeats[(size_t) i].attach (arrow, repeatDelayMs, repeatIntervalMs);
        arrow.onClick = [this, i] { shift (i); };
    }

    applyArrowColour (LvGridColour::scaled (palette->getTrackColour (0), arrowShade));
}

NoteShiftArrow::~NoteShiftArrow()
{
    // The arrows only borrow the shared look, so they drop it before it can be released.
    for (auto& arrow : arrows)
        arrow.setLookAndFeel (nullptr);
}

int NoteShiftArrow::shiftedIndex (int index, int direction) noexcept
{
    // No selection gives note 0 for either direction. Otherwise 60 goes up to 61, while 127 going
    // up and 0 going down stay put.
    if (index < 0)
        return 0;

    return juce::jlimit (0, highestShiftNote, index + (direction == up ? 1 : -1));
}

void NoteShiftArrow::shift (int direction)
{
    auto* panel = findParentComponentOfClass<TrkSettingPanel>();

    if (panel == nullptr)
        return;

    auto& menu = panel->getNoteMenu();
    // Item IDs run one ahead of indices, because a combo box keeps ID 0 for "nothing selected":
    // index 60 going up selects ID 62.
    menu.setSelectedId (shiftedIndex (menu.getSelectedItemIndex(), direction) + 1, juce::sendNotificationAsync);
}

void NoteShiftArrow::applyArrowColour (juce::Colour colour)
{
    // The one colour serves as the lit face and as the idle text, so a pressed arrow swaps to
    // black text on the track's colour.
    for (auto& arrow : arrows)
    {
        arrow.setColour (juce::TextButton::buttonOnColourId, colour);
        arrow.setColour (juce::TextButton::textColourOffId, colour);
    }
}

void NoteShiftArrow::resized()
{
    const auto h = juce::jmax (0, getHeight() - 2);
    const auto w = juce::jmax (0, juce::jmax (0, getWidth() - 2) - 2);
    // At a height of 42, h is 40 and half is 20: "up" covers 2 to 20 and "down" 22 to 40, which
    // leaves a gap of 2 pixels. The clamps keep sizes from going negative in a tiny component.
    const auto half = juce::jmin (h, (int) ((float) h * 0.5f));

    arrows[up].setBounds (2, 2, w, juce::jmax (0, half - 2));
    arrows[down].setBounds (2, half + 2, w, juce::jmax (0, h - half - 2));
}

void NoteShiftArrow::updateTrackColours()
{
    applyArrowColour (LvGridColour::scaled (getTrackColour (trackIndex), arrowShade));
}
