#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The rounded face behind a grid track's snapshot and setting panels: a
    rounded rectangle in the panel colour with a thin outline a shade darker.

    It is kept as drawables behind the owner's other children and rebuilt
    only when the owner is laid out, so a repaint of the row only draws them
    again. Message thread only.
*/
class GridPanelFace
{
public:
    GridPanelFace();
    ~GridPanelFace();

    /** Puts the face behind every child the owner has now; it lets clicks through. */
    void addTo (juce::Component& owner);

    /** The face for an owner of that size: inset by one pixel, corners of 2. */
    void layOut (int ownerWidth, int ownerHeight, juce::Colour fill);

    const juce::Path& getPath() const noexcept   { return path; }

private:
    juce::Path path;
    juce::DrawablePath fillShape, outlineShape;
    juce::DrawableComposite shapes;

    JUCE_DECLARE_NON_COPYABLE (GridPanelFace)
};
