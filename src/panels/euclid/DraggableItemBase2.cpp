/*
 * Makes a small icon act as a drag source that carries a name. Entering and leaving set the
 * editor's hover value and the icon's opacity, and a drag builds its picture from the editor's
 * height before starting in a container further up. The editor is looked up through the parents at
 * each event, so the handle can be built before it is placed.
 */
#include "panels/euclid/DraggableItemBase2.h"

#include "editor/LvEditorServices.h"
#include "lookandfeel/LvIconLib.h"

DraggableItemBase2::DraggableItemBase2 (const juce::String& name, juce::Colour colour)
    : sourceName (name), iconColour (colour), dragImageColour (colour)
{
    setTooltip ("Drag and drop this component to a small circle below parameter knob for creating a modulation assignment");
    // Without this the icon would take the mouse events over its area and the handlers here would
    // miss them.
    icon.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (icon);
}

DraggableItemBase2::~DraggableItemBase2() = default;

LvEditorServices* DraggableItemBase2::getEditor() const
{
    return findParentComponentOfClass<LvEditorServices>();
}

juce::ScaledImage DraggableItemBase2::createDragImage (int editorHeight) const
{
    // An editor 700 high gives int(27.3) = 27; at a display scale of 2 the crosshair is drawn at
    // 54 pixels and rescaled to 27.
    const auto size = (int) (0.039 * (double) editorHeight);
    auto scale = 1.0;

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        scale = display->scale;

    // Drawn at the display's pixel density first, so the scaled-down picture keeps clean edges.
    const auto pixels = juce::jmax (1, juce::roundToInt (size * scale));
    juce::Image image (juce::Image::ARGB, pixels, pixels, true);

    {
        // The inner block ends the Graphics object's life, so drawing is finished before the image
        // is rescaled.
        juce::Graphics g (image);
        g.setColour (dragImageColour);
        LvIconLib::fill (g, LvIconLib::getIcon (dragIconName), image.getBounds().toFloat());
    }

    return juce::ScaledImage (image.rescaled (size, size), 1.0);
}

void DraggableItemBase2::mouseEnter (const juce::MouseEvent&)
{
    if (auto* editor = getEditor())
        editor->setModSourceHover (sourceName);

    // Brings back the pointer that mouseDrag hides.
    setMouseCursor (juce::MouseCursor::NormalCursor);
    hovered = true;
    refreshIcon();
}

void DraggableItemBase2::mouseExit (const juce::MouseEvent&)
{
    if (auto* editor = getEditor())
        editor->setModSourceHover ("off");

    hovered = false;
    refreshIcon();
}

void DraggableItemBase2::mouseDrag (const juce::MouseEvent&)
{
    // The search begins at the parent, so this component's own DragAndDropContainer base is not
    // what it finds.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // mouseDrag arrives repeatedly during one gesture; the active check keeps later calls from
    // starting a second drag.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    container->startDragging (sourceName, this, createDragImage (editor->getEditorComponent().getHeight()), false, nullptr, nullptr);

    // Only the crosshair follows the pointer.
    setMouseCursor (juce::MouseCursor::NoCursor);
}

void DraggableItemBase2::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The margin comes from the height on both axes: a 50 by 50 handle gets 3 on each side and a
    // 44 pixel icon area. The jmax calls keep a narrow component from yielding a negative size.
    const auto margin = 0.06f * h;

    iconPath = LvIconLib::fitInto (LvIconLib::getIcon (moveIconName),
                                   { margin, margin, juce::jmax (0.0f, w - 2.0f * margin), juce::jmax (0.0f, h - 2.0f * margin) });
    refreshIcon();
}

void DraggableItemBase2::refreshIcon()
{
    icon.setFill (iconColour.withAlpha (hovered ? hoverAlpha : restingAlpha));
    icon.setPath (iconPath);
    repaint();
}
