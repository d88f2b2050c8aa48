#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
    than the last one (a step of a corner drag) paints the component
    directly, as without a cache: the picture is rebuilt from the paints
    that follow, area by area. Contexts other than the software renderer,
    and windows above maximumPixels, are always painted directly.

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

    /** How many paints were served from the image, and how many rendered some of it. */
    int getCopiedPaints() const noexcept        { return copiedPaints; }
    int getRenderedPaints() const noexcept      { return renderedPaints; }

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
    void showImage (juce::Graphics& g) const;

    juce::Component& owner;
    const juce::Colour beneath;
    juce::Image image;
    juce::RectangleList<int> stalePixels;
    Placement placement;
    bool placed = false;
    int copiedPaints = 0, renderedPaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvPixelCache)
};
