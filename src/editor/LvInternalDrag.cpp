/*
 * Turns a long press on a component into a drag that shows a faded snapshot of it.
 */
#include "editor/LvInternalDrag.h"

juce::ScaledImage LvInternalDrag::createImage (juce::Component& source)
{
    // multiplyAllAlphas needs an alpha channel, which the snapshot of an opaque component lacks.
    auto image = source.createComponentSnapshot (source.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.9f);
    return juce::ScaledImage (image, 1.0);
}

void LvInternalDrag::startAfterHold (juce::Component& source, const juce::MouseEvent& e, int delayMs,
                                     const juce::String& description, const std::function<void()>& markSource)
{
    // With delayMs 200, a press of 200 ms returns here and one of 201 ms goes on.
    if (juce::jmax (0, e.getLengthOfMousePress()) <= delayMs)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&source);

    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Taken before markSource runs, so nothing that call changes shows in the picture.
    const auto image = createImage (source);
    markSource();
    container->startDragging (description, &source, image, true, nullptr, nullptr);
}
