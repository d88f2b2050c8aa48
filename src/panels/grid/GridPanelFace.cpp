/*
 * Builds a filled rounded rectangle and its stroked outline as two drawables, which addTo hangs
 * behind the owner's children and layOut rebuilds for a new size or colour.
 */
#include "panels/grid/GridPanelFace.h"

#include "panels/grid/LvGridColours.h"

GridPanelFace::GridPanelFace()
{
    path.setUsingNonZeroWinding (true);
    shapes.setInterceptsMouseClicks (false, false);
}

GridPanelFace::~GridPanelFace()
{
    // A DrawableComposite deletes the children it still holds when it is destroyed. These two are
    // members, so they have to be detached first.
    shapes.removeAllChildren();
}

void GridPanelFace::addTo (juce::Component& owner)
{
    owner.addAndMakeVisible (shapes);
    shapes.toBack();
}

void GridPanelFace::layOut (int ownerWidth, int ownerHeight, juce::Colour fill)
{
    const auto w = juce::jmax (0, ownerWidth - 2);
    const auto h = juce::jmax (0, ownerHeight - 2);

    path.clear();
    path.addRoundedRectangle (1.0f, 1.0f, (float) w, (float) h, 2.0f);

    shapes.removeChildComponent (&fillShape);
    shapes.removeChildComponent (&outlineShape);

    if (! path.isEmpty())
    {
        fillShape.setPath (path);
        fillShape.setFill (fill);

        juce::Path outline;
        juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path);
        outlineShape.setPath (outline);
        outlineShape.setFill (LvGridColour::scaled (fill, 0.8333333f));
    }

    // The outline is added last so that it draws over the fill's edge.
    shapes.addAndMakeVisible (fillShape);
    shapes.addAndMakeVisible (outlineShape);
}
