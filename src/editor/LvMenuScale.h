#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The framework draws a popup menu at the scale of its target component,
    which inside the editor is the editor's zoom. Menu sizes worked out from
    the editor's size must therefore be given in the target's own units, or
    the zoom is applied twice: a quarter of the size at 50 %, four times it at
    200 %.
*/
namespace LvMenuScale
{
    /** The editor's local bounds measured in the units of target, a component inside it. */
    inline juce::Rectangle<int> editorBoundsIn (const juce::Component& editor, const juce::Component& target)
    {
        const auto targetScale = juce::Component::getApproximateScaleFactorForComponent (&target);
        const auto editorScale = juce::Component::getApproximateScaleFactorForComponent (&editor);
        const auto ratio = targetScale > 0.0f ? editorScale / targetScale : 1.0f;

        return { juce::roundToInt ((float) editor.getWidth() * ratio),
                 juce::roundToInt ((float) editor.getHeight() * ratio) };
    }

    /** The editor's width in the units of target, a component inside it. */
    inline int editorWidthIn (const juce::Component& editor, const juce::Component& target)
    {
        return editorBoundsIn (editor, target).getWidth();
    }
}
