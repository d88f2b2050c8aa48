/*
 * Builds the frame behind a wave display out of drawables and works out whether the display can be
 * seen. The frame colours are derived once, in the constructor, from the panel background. The
 * paths and the drawing area depend on the size, so layoutFrame has to run again after a resize.
 */
#include "panels/euclid/WaveDispPanelBase.h"

namespace
{
    // Moves a channel about one eleventh of the way to 255: 48 becomes int(255 - 207 × 0.909) =
    // 66.
    juce::uint8 waveLightened (juce::uint8 c)   { return (juce::uint8) (int) (255.0f - (float) (255 - c) * 0.9090909f); }
    juce::uint8 darkened (juce::uint8 c)    { return (juce::uint8) (int) ((float) c * 0.9090909f); }
}

WaveDispPanelBase::WaveDispPanelBase (float width)
    : outlineWidth (width)
{
    const auto panel = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    backgroundColour = juce::Colour (waveLightened (panel.getRed()), waveLightened (panel.getGreen()), waveLightened (panel.getBlue()));
    outlineColour = juce::Colour (darkened (panel.getRed()), darkened (panel.getGreen()), darkened (panel.getBlue()));

    setInterceptsMouseClicks (false, false);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
}

WaveDispPanelBase::~WaveDispPanelBase()
{
    // A DrawableComposite deletes the children it still has when destroyed. The fill and the
    // outline are members of this class, so they must be taken out first.
    background.removeAllChildren();
}

bool WaveDispPanelBase::computeShowing() const
{
    return isShowing() && isEnabled();
}

void WaveDispPanelBase::layoutFrame()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    backgroundPath.clear();
    backgroundPath.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 2.0f);

    const auto x = juce::jmax (0.02f * w, 1.0f);
    const auto y = juce::jmax (0.12f * h, 1.0f);
    // The picture is inset by 2 % at the sides and 12 % above and below, at least one pixel each:
    // 200 by 50 gives an area of 192 by 38 at (4, 6).
    drawingArea = { x, y, juce::jmax (w - 2.0f * x, 0.0f), juce::jmax (h - 2.0f * y, 0.0f) };

    if (backgroundPath.isEmpty())
        return;

    background.removeAllChildren();
    backgroundFill.setFill (backgroundColour);
    backgroundFill.setPath (backgroundPath);

    juce::Path edge;
    juce::PathStrokeType (outlineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (edge, backgroundPath);
    backgroundOutline.setFill (outlineColour);
    backgroundOutline.setPath (edge);

    background.addAndMakeVisible (backgroundFill);
    background.addAndMakeVisible (backgroundOutline);
}
