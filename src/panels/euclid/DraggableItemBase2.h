#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class LvEditorServices;

/** The drag handle of one modulation source ("mod1" .. "mod12"): a small
    move icon that the user drags onto a modulation slot (FxModKnob) to make
    the source the slot's source.

    Resting the mouse on it names the source in the editor's hover value, so
    every slot that already uses the source blinks; leaving sets "off". A
    drag carries the name as its only description and shows a crosshair
    centred on the pointer, sized from the editor's height. Clicking does
    nothing, and the handle does nothing when a drag ends: the slot that
    takes the drop sets its own source parameter.

    Outside an editor the handle neither hovers nor drags. Message thread only.
*/
class DraggableItemBase2 : public juce::Component,
                           public juce::DragAndDropContainer,
                           public juce::SettableTooltipClient
{
public:
    DraggableItemBase2 (const juce::String& name, juce::Colour colour);
    ~DraggableItemBase2() override;

    static constexpr const char* moveIconName = "move cross";
    static constexpr const char* dragIconName = "drag crosshair";
    static constexpr juce::uint8 restingAlpha = 204;
    static constexpr juce::uint8 hoverAlpha = 255;

    /** The owner names a handle it built before it knew its source. */
    void setSourceName (const juce::String& name)     { sourceName = name; }
    const juce::String& getSourceName() const noexcept { return sourceName; }

    void setDragImageColour (juce::Colour colour)      { dragImageColour = colour; }

    /** The crosshair a drag shows: trunc(0.039 × editor height) pixels square,
        drawn at the main display's scale and brought back to that size. */
    juce::ScaledImage createDragImage (int editorHeight) const;

    bool isHovered() const noexcept                     { return hovered; }
    const juce::DrawablePath& getIcon() const noexcept  { return icon; }
    const juce::Path& getIconPath() const noexcept      { return iconPath; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    LvEditorServices* getEditor() const;
    void refreshIcon();

    juce::String sourceName;
    juce::Colour iconColour;
    juce::Colour dragImageColour;
    juce::Path iconPath;
    juce::DrawablePath icon;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableItemBase2)
};
