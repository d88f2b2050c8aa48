#pragma once

#include "editor/LvQsx2_GuiBase.h"

/** What the LFO and the sample-and-hold displays share: the rounded dark
    frame behind the picture, the area the picture is drawn in, and the
    check whether the display can be seen at all, which each display answers
    in updateShowingState.

    Neither display paints anything itself: drawables show the frame and the
    picture. Neither takes mouse clicks. Message thread only.
*/
class WaveDispPanelBase : public LvQsx2_GuiBase
{
public:
    /** outlineWidth: how wide the frame's edge is stroked. */
    explicit WaveDispPanelBase (float outlineWidth);
    ~WaveDispPanelBase() override;

    juce::Rectangle<float> getDrawingArea() const noexcept   { return drawingArea; }
    juce::Colour getBackgroundColour() const noexcept         { return backgroundColour; }
    juce::Colour getOutlineColour() const noexcept            { return outlineColour; }
    bool isShowingNow() const noexcept                        { return showing; }

    void visibilityChanged() override          { updateShowingState(); }
    void parentHierarchyChanged() override     { updateShowingState(); }
    void enablementChanged() override          { updateShowingState(); }
    void refreshView() override {}

protected:
    /** Shows or hides the picture as the display becomes visible or hidden. */
    virtual void updateShowingState() {}

    /** Whether the display can be seen (visible on a showing parent, or on
        the desktop and not minimised) and is enabled, parents included. */
    bool computeShowing() const;

    /** Lays out the frame and the drawing area from the current size. */
    void layoutFrame();

    juce::Rectangle<float> drawingArea;
    juce::Path backgroundPath;
    juce::Colour backgroundColour;
    juce::Colour outlineColour;
    bool showing = false;
    juce::DrawablePath backgroundFill, backgroundOutline;
    juce::DrawableComposite background;

private:
    float outlineWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveDispPanelBase)
};
