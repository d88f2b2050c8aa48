#include "editor/LvPixelCache.h"

#include <cmath>
#include <cstring>

namespace
{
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
    if (paintingDirectly)
    {
        owner.paintEntireComponent (g, false);
        return;
    }

    const auto* transform = LvSoftwarePixels::transformOf (g.getInternalContext());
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
        showingPreview = false;
        owner.paintEntireComponent (g, false);
        return;
    }

    if (! placed || next != placement)
    {
        // A step of a resize drag: the picture the step before left.
        if (resizing && image.isValid() && unpaintedPixels.isEmpty())
        {
            showPreview (g, next);
            return;
        }

        // A new scale or pixel position: what the image holds is of no use.
        // The new picture is built from this paint on, so that a resize drag
        // that starts here has a whole one to show.
        releaseResources();
        placement = next;
        placed = true;
    }

    if (image.isNull())
    {
        image = juce::Image (beneath.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, placement.width, placement.height, true);
        stalePixels = image.getBounds();
        unpaintedPixels = image.getBounds();
    }

    renderStale (toImagePixels (g.getClipBounds()));
    showPicture (g, { image, image.getWidth(), image.getHeight() }, placement);
    showingPreview = false;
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
    unpaintedPixels.subtract (pixels);

    // A resampled picture made before shows what the image held then.
    previewPlacement = {};
    ++renderedPaints;
}

namespace
{
    /** For each target pixel along one axis, the source pixel that shows
        the same point of the component, times the stride. */
    void mapPixels (std::vector<int>& map, int count, float targetScale, float targetPhase,
                    float sourceScale, float sourcePhase, int sourceCount, int stride)
    {
        map.resize ((size_t) count);

        for (int i = 0; i < count; ++i)
        {
            const auto point = ((float) i + 0.5f - targetPhase) / targetScale;
            const auto source = (int) std::floor (point * sourceScale + sourcePhase);
            map[(size_t) i] = juce::jlimit (0, sourceCount - 1, source) * stride;
        }
    }
}

void LvPixelCache::showPreview (juce::Graphics& g, const Placement& target)
{
    if (previewPlacement != target)
    {
        mapPixels (previewColumns, target.width, target.scaleX, target.phaseX, placement.scaleX, placement.phaseX, image.getWidth(), 3);
        mapPixels (previewRows, target.height, target.scaleY, target.phaseY, placement.scaleY, placement.phaseY, image.getHeight(), 1);

        // Between scales this close, neighbouring target pixels mostly take
        // neighbouring source pixels: the runs between the pixels taken twice
        // or left out are copied as pieces.
        previewRunLengths.resize (previewColumns.size());

        for (auto x = (int) previewColumns.size(); --x >= 0;)
        {
            const auto next = (size_t) x + 1;
            previewRunLengths[(size_t) x] = next < previewColumns.size() && previewColumns[next] == previewColumns[(size_t) x] + 3
                                              ? previewRunLengths[next] + 1
                                              : 1;
        }

        previewPlacement = target;
        previewArea = {};
    }

    showingPreview = true;
    ++previewPaints;

    // Straight from the picture onto the window's pixels where the renderer
    // allows; otherwise through an image of the resampled picture.
    if (image.getFormat() == juce::Image::RGB
        && showPicture (g, { image, target.width, target.height, previewColumns.data(), previewRows.data(), previewRunLengths.data() }, target))
        return;

    if (previewArea.isNull())
        resamplePreview (target);

    showPicture (g, { previewArea, target.width, target.height }, target);
}

void LvPixelCache::resamplePreview (const Placement& target)
{
    // The steps of a drag differ by a few pixels: an image made for a step
    // serves those that follow, and a part of it shows each one.
    if (preview.getWidth() < target.width || preview.getHeight() < target.height)
        preview = juce::Image (image.getFormat(), target.width + previewMargin, target.height + previewMargin, false);

    previewArea = preview.getClippedImage ({ target.width, target.height });
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixels (previewArea, juce::Image::BitmapData::writeOnly);
    const auto stride = source.pixelStride;

    for (int y = 0; y < target.height; ++y)
    {
        auto* to = pixels.getLinePointer (y);

        // A row taken twice is copied whole.
        if (y > 0 && previewRows[(size_t) y] == previewRows[(size_t) y - 1])
        {
            std::memcpy (to, pixels.getLinePointer (y - 1), (size_t) (target.width * stride));
            continue;
        }

        const auto* from = source.getLinePointer (previewRows[(size_t) y]);

        for (int x = 0; x < target.width;)
        {
            const auto length = previewRunLengths[(size_t) x];
            std::memcpy (to + x * stride, from + previewColumns[(size_t) x] / 3 * stride, (size_t) (length * stride));
            x += length;
        }
    }
}

bool LvPixelCache::showPicture (juce::Graphics& g, const LvOpaquePicture& picture, const Placement& where) const
{
    if (g.isClipEmpty())
        return true;

    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));

    // Back from the pixel grid into the component's coordinates. A 64th of a
    // pixel past the whole pixel keeps the sum's rounding on the side of a
    // plain copy, which the renderer makes of a translation this close to
    // whole pixels.
    const auto back = where.onlyTranslated
                        ? juce::AffineTransform()
                        : juce::AffineTransform::translation (1.0f / 64.0f - where.phaseX, 1.0f / 64.0f - where.phaseY)
                              .scaled (1.0f / where.scaleX, 1.0f / where.scaleY);

    if (LvSoftwarePixels::drawOpaquePicture (g, picture, back))
        return true;

    if (picture.columns != nullptr)
        return false;

    g.drawImageTransformed (picture.image, back);
    return true;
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
    preview = {};
    previewArea = {};
    stalePixels.clear();
    unpaintedPixels.clear();
}

