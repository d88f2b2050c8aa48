#pragma once

#include "editor/LvOpaquePicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Keeps a component's picture, children included, in an image of the
    window's own pixels, so that a paint whose content has not changed is a
    plain copy.

    The framework's buffered image is drawn back scaled and at the
    component's fractional position, so at any scale but a whole one (or at
    an odd position in a scaled layout) the picture would be resampled at
    every paint. This one is drawn at the scale and at the place inside a
    pixel where the component falls in its window, and copied back onto
    whole pixels, so what shows is what painting the component directly
    would show.

    Every repaint of the component or of anything inside it marks that area
    stale (the framework reports it here before it reaches the window); a
    paint renders only the stale pixels it needs, so a small repaint while
    the host plays stays small. A paint at a scale or pixel position other
    than the last one starts a new picture there. Contexts other than the
    software renderer, and windows above maximumPixels, are always painted
    directly.

    While the window is being resized step after step (setResizing), a step
    to a new scale shows the last whole picture resampled to it, nearest
    pixel, instead of painting every panel anew at each step of a drag; the
    owner of the flag clears it once the steps stop and repaints, and the
    picture is then painted at the new scale as ever.

    Given the opaque colour that its parent paints beneath it, the picture
    is kept opaque, on that colour, and is copied rather than blended onto
    the window: the parent's fill beneath is then painted over, as it would
    be by the component's own opaque parts.

    What is painted here must reach the screen through a repaint of the
    component or of a child: a repaint of a component above it does not
    reach this picture. Message thread only. */
class LvPixelCache final : public juce::CachedComponentImage
{
public:
    static constexpr int maximumPixels = 10'000'000;

    explicit LvPixelCache (juce::Component& owner, juce::Colour colourBeneath = {});

    /** Gives the component a cache of its own (the component owns it). */
    static LvPixelCache& attachTo (juce::Component& component, juce::Colour colourBeneath = {});

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** Paints the component directly, as if it had no cache, leaving the
        picture as it is: what the cache shows is compared with this. */
    void setPaintingDirectly (bool shouldPaintDirectly) noexcept    { paintingDirectly = shouldPaintDirectly; }

    /** Whether a paint at a new scale may show the last picture resampled. */
    void setResizing (bool isResizing) noexcept     { resizing = isResizing; }

    /** Whether the last paint showed a resampled picture, which a repaint
        after the resize should replace. */
    bool isShowingPreview() const noexcept          { return showingPreview; }

    /** How many paints were served from the image, how many rendered some of
        it, and how many showed the picture of another scale resampled. */
    int getCopiedPaints() const noexcept        { return copiedPaints; }
    int getRenderedPaints() const noexcept      { return renderedPaints; }
    int getPreviewPaints() const noexcept       { return previewPaints; }

    /** The image's pixels that a paint would have to render again. */
    const juce::RectangleList<int>& getStalePixels() const noexcept     { return stalePixels; }

    /** Whether all of the picture is up to date in the image. */
    bool isWhollyValid() const noexcept         { return image.isValid() && stalePixels.isEmpty(); }

private:
    /** How the component's coordinates map onto window pixels, less the whole-pixel offset. */
    struct Placement
    {
        float scaleX = 1.0f, scaleY = 1.0f;
        float phaseX = 0.0f, phaseY = 0.0f;
        bool onlyTranslated = true;
        int width = 0, height = 0;

        bool operator== (const Placement& other) const noexcept;
        bool operator!= (const Placement& other) const noexcept   { return ! operator== (other); }
    };

    juce::Rectangle<int> toImagePixels (juce::Rectangle<int> area) const;
    void renderStale (juce::Rectangle<int> needed);
    void showPreview (juce::Graphics& g, const Placement& target);
    void resamplePreview (const Placement& target);

    /** False only for a picture with maps, which the renderer at hand cannot take. */
    bool showPicture (juce::Graphics& g, const LvOpaquePicture& picture, const Placement& where) const;

    juce::Component& owner;
    const juce::Colour beneath;
    juce::Image image;
    juce::RectangleList<int> stalePixels;
    // Pixels not yet painted at all at this placement, stale or not: the
    // resampled picture is only shown from a whole one.
    juce::RectangleList<int> unpaintedPixels;
    Placement placement;
    bool placed = false;

    static constexpr int previewMargin = 64;

    juce::Image preview, previewArea;
    Placement previewPlacement;
    std::vector<int> previewColumns, previewRows, previewRunLengths;
    bool resizing = false, showingPreview = false, paintingDirectly = false;

    int copiedPaints = 0, renderedPaints = 0, previewPaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvPixelCache)
};
