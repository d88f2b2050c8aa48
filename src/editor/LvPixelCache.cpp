#include "editor/LvPixelCache.h"

#include <cmath>

namespace
{
    using SoftwareContext = juce::RenderingHelpers::StackBasedLowLevelGraphicsContext<juce::RenderingHelpers::SoftwareRendererSavedState>;

    /** The software renderer keeps its current transform to itself; this
        names it through the renderer's own base, without making one. */
    struct SoftwareTransform : SoftwareContext
    {
        static const juce::RenderingHelpers::TranslationOrTransform* of (juce::LowLevelGraphicsContext& context)
        {
            auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);

            if (software == nullptr)
                return nullptr;

            SoftwareContext& base = *software;
            return &(base.*(&SoftwareTransform::stack))->transform;
        }
    };

    /** Two placements this close paint the same pixels: paints of different
        window areas reach the same position by different sums, which may
        differ in the last bits. */
    constexpr float phaseTolerance = 1.0f / 1024.0f;

    /** The part of a window position inside its pixel, a hair from a whole
        pixel counting as on it. */
    float phaseOf (float position)
    {
        const auto phase = position - std::floor (position);
        return phase < phaseTolerance || phase > 1.0f - phaseTolerance ? 0.0f : phase;
    }

    bool nearlyEqual (float a, float b, float tolerance)
    {
        return std::abs (a - b) <= tolerance;
    }
}

//==============================================================================
bool LvPixelCache::Placement::operator== (const Placement& other) const noexcept
{
    return onlyTranslated == other.onlyTranslated && width == other.width && height == other.height
        && nearlyEqual (scaleX, other.scaleX, scaleX * 1.0e-6f) && nearlyEqual (scaleY, other.scaleY, scaleY * 1.0e-6f)
        && nearlyEqual (phaseX, other.phaseX, phaseTolerance) && nearlyEqual (phaseY, other.phaseY, phaseTolerance);
}

//==============================================================================
LvPixelCache::LvPixelCache (juce::Component& c, juce::Colour colourBeneath)
    : owner (c), beneath (colourBeneath.isOpaque() ? colourBeneath : juce::Colours::transparentBlack)
{
}

LvPixelCache& LvPixelCache::attachTo (juce::Component& component, juce::Colour colourBeneath)
{
    // The component takes ownership.
    auto* cache = new LvPixelCache (component, colourBeneath);
    component.setCachedComponentImage (cache);
    return *cache;
}

//==============================================================================
void LvPixelCache::paint (juce::Graphics& g)
{
    const auto* transform = SoftwareTransform::of (g.getInternalContext());
    auto next = Placement();
    auto usable = transform != nullptr;

    if (usable && ! transform->isOnlyTranslated)
    {
        const auto& m = transform->complexTransform;
        usable = m.mat01 == 0.0f && m.mat10 == 0.0f && m.mat00 > 0.0f && m.mat11 > 0.0f;
        next = { m.mat00, m.mat11, phaseOf (m.mat02), phaseOf (m.mat12), false };
    }

    next.width = (int) std::ceil (next.phaseX + (float) owner.getWidth() * next.scaleX);
    next.height = (int) std::ceil (next.phaseY + (float) owner.getHeight() * next.scaleY);
    usable = usable && next.width > 0 && next.height > 0 && (juce::int64) next.width * next.height <= maximumPixels;

    if (! usable)
    {
        releaseResources();
        placed = false;
        owner.paintEntireComponent (g, false);
        return;
    }

    // A new scale or pixel position: whatever the image holds is of no use,
    // and building it whole now would only add a copy to this paint.
    if (! placed || next != placement)
    {
        releaseResources();
        placement = next;
        placed = true;
        owner.paintEntireComponent (g, false);
        return;
    }

    if (image.isNull())
    {
        image = juce::Image (beneath.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, placement.width, placement.height, true);
        stalePixels = image.getBounds();
    }

    renderStale (toImagePixels (g.getClipBounds()));
    showImage (g);
}

juce::Rectangle<int> LvPixelCache::toImagePixels (juce::Rectangle<int> area) const
{
    // A pixel more on every side: what is drawn at a fractional position
    // reaches into the pixels around it.
    return area.toFloat()
        .transformedBy (juce::AffineTransform (placement.scaleX, 0.0f, placement.phaseX, 0.0f, placement.scaleY, placement.phaseY))
        .getSmallestIntegerContainer()
        .expanded (1)
        .getIntersection (image.getBounds());
}

void LvPixelCache::renderStale (juce::Rectangle<int> needed)
{
    auto pixels = stalePixels;
    pixels.clipTo (needed);

    if (pixels.isEmpty())
    {
        ++copiedPaints;
        return;
    }

    for (const auto& r : pixels)
        image.clear (r, beneath);

    {
        juce::Graphics ig (image);
        ig.reduceClipRegion (pixels);

        if (! placement.onlyTranslated)
            ig.addTransform (juce::AffineTransform (placement.scaleX, 0.0f, placement.phaseX, 0.0f, placement.scaleY, placement.phaseY));

        // The parent clips a child to its bounds before it paints it.
        ig.reduceClipRegion (owner.getLocalBounds());
        owner.paintEntireComponent (ig, true);
    }

    stalePixels.subtract (pixels);
    ++renderedPaints;

}

void LvPixelCache::showImage (juce::Graphics& g) const
{
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));

    if (placement.onlyTranslated)
    {
        g.drawImageAt (image, 0, 0);
        return;
    }

    // Back from the pixel grid into the component's coordinates. A 64th of a
    // pixel past the whole pixel keeps the sum's rounding on the side of a
    // plain copy, which the renderer makes of a translation this close to
    // whole pixels.
    g.drawImageTransformed (image,
                            juce::AffineTransform::translation (1.0f / 64.0f - placement.phaseX, 1.0f / 64.0f - placement.phaseY)
                                .scaled (1.0f / placement.scaleX, 1.0f / placement.scaleY));
}

//==============================================================================
bool LvPixelCache::invalidateAll()
{
    if (image.isValid())
        stalePixels = image.getBounds();

    return true;
}

bool LvPixelCache::invalidate (const juce::Rectangle<int>& area)
{
    if (image.isValid())
        stalePixels.add (toImagePixels (area));

    return true;
}

void LvPixelCache::releaseResources()
{
    image = {};
    stalePixels.clear();
}

