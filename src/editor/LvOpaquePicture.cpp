#include "editor/LvOpaquePicture.h"

#include <cstring>

namespace
{
    using SoftwareContext = juce::RenderingHelpers::StackBasedLowLevelGraphicsContext<juce::RenderingHelpers::SoftwareRendererSavedState>;
    using SoftwareState = juce::RenderingHelpers::SoftwareRendererSavedState;

    /** The software renderer keeps its current state (transform, clip,
        target) to itself; this names it through the renderer's own base,
        without making one. */
    struct SoftwareStateOf : SoftwareContext
    {
        static SoftwareState* of (juce::LowLevelGraphicsContext& context)
        {
            auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);

            if (software == nullptr)
                return nullptr;

            SoftwareContext& base = *software;
            return (base.*(&SoftwareStateOf::stack)).operator->();
        }
    };

    /** The framework's fill of a clip with an opaque RGB picture on ARGB
        pixels, but for the runs that take the picture whole: the framework
        converts those a pixel at a time through general strides, this in
        words. Every pixel ends as the framework's would. */
    struct OpaquePictureFill
    {
        const juce::Image::BitmapData& dest;
        const juce::Image::BitmapData& source;
        const LvOpaquePicture& picture;
        const int extraAlpha, xOffset, yOffset;
        juce::uint8* line = nullptr;
        const juce::uint8* sourceLine = nullptr;

        void setEdgeTableYPos (int y) noexcept
        {
            line = dest.getLinePointer (y);
            const auto row = y - yOffset;
            sourceLine = source.getLinePointer (picture.rows != nullptr ? picture.rows[row] : row);
        }

        juce::PixelARGB* to (int x) const noexcept  { return reinterpret_cast<juce::PixelARGB*> (line + x * 4); }

        const juce::PixelRGB* from (int x) const noexcept
        {
            const auto column = x - xOffset;
            return reinterpret_cast<const juce::PixelRGB*> (sourceLine + (picture.columns != nullptr ? picture.columns[column] : column * 3));
        }

        void blendRun (int x, int width, juce::uint32 alpha) const noexcept
        {
            for (const auto end = x + width; x < end; ++x)
                to (x)->blend (*from (x), alpha);
        }

        void copyRun (int x, int width) const noexcept
        {
            if (picture.columns == nullptr)
            {
                copyPixels (line + x * 4, sourceLine + (x - xOffset) * 3, width);
                return;
            }

            // Neighbouring target pixels that take neighbouring source pixels
            // are copied as one piece.
            for (auto column = x - xOffset, end = column + width; column < end;)
            {
                const auto length = juce::jmin (picture.runLengths[column], end - column);
                copyPixels (line + (column + xOffset) * 4, sourceLine + picture.columns[column], length);
                column += length;
            }
        }

        /** Count pixels from RGB bytes onto ARGB words, opaque. */
        static void copyPixels (juce::uint8* to, const juce::uint8* from, int count) noexcept
        {
            auto i = 0;

           #if JUCE_LITTLE_ENDIAN
            // An RGB pixel lies in memory as blue, green, red, and the ARGB
            // word holds them in that order from its low byte up. A word read
            // takes the next pixel's first byte too, which the mask drops;
            // the last pixel is left to the byte reads below, as the row may
            // end with it.
            for (; i < count - 1; ++i, to += 4, from += 3)
            {
                juce::uint32 word;
                std::memcpy (&word, from, 4);
                word = 0xff000000u | (word & 0x00ffffffu);
                std::memcpy (to, &word, 4);
            }
           #endif

            for (; i < count; ++i, to += 4, from += 3)
                reinterpret_cast<juce::PixelARGB*> (to)->set (*reinterpret_cast<const juce::PixelRGB*> (from));
        }

        void handleEdgeTablePixel (int x, int alphaLevel) const noexcept
        {
            to (x)->blend (*from (x), (juce::uint32) ((alphaLevel * extraAlpha) >> 8));
        }

        void handleEdgeTablePixelFull (int x) const noexcept
        {
            to (x)->blend (*from (x), (juce::uint32) extraAlpha);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
        {
            alphaLevel = (alphaLevel * extraAlpha) >> 8;

            if (alphaLevel < 0xfe)
                blendRun (x, width, (juce::uint32) alphaLevel);
            else
                copyRun (x, width);
        }

        void handleEdgeTableLineFull (int x, int width) const noexcept
        {
            if (extraAlpha < 0xfe)
                blendRun (x, width, (juce::uint32) extraAlpha);
            else
                copyRun (x, width);
        }

        void handleEdgeTableRectangle (int x, int y, int width, int height, int alphaLevel) noexcept
        {
            while (--height >= 0)
            {
                setEdgeTableYPos (y++);
                handleEdgeTableLine (x, width, alphaLevel);
            }
        }

        void handleEdgeTableRectangleFull (int x, int y, int width, int height) noexcept
        {
            while (--height >= 0)
            {
                setEdgeTableYPos (y++);
                handleEdgeTableLineFull (x, width);
            }
        }
    };
}

//==============================================================================
const juce::RenderingHelpers::TranslationOrTransform* LvSoftwarePixels::transformOf (juce::LowLevelGraphicsContext& context)
{
    const auto* state = SoftwareStateOf::of (context);
    return state != nullptr ? &state->transform : nullptr;
}

bool LvSoftwarePixels::drawOpaquePicture (juce::Graphics& g, const LvOpaquePicture& picture, const juce::AffineTransform& placement)
{
    auto* state = SoftwareStateOf::of (g.getInternalContext());

    if (state == nullptr || picture.image.getFormat() != juce::Image::RGB || state->image.getFormat() != juce::Image::ARGB)
        return false;

    // The framework's own test and tolerance for a blit.
    const auto t = state->transform.getTransformWith (placement);

    if (! SoftwareState::isOnlyTranslationAllowingError (t, 0.002f))
        return false;

    auto tx = (int) (t.getTranslationX() * 256.0f);
    auto ty = (int) (t.getTranslationY() * 256.0f);

    if (state->interpolationQuality != juce::Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
        return false;

    const juce::Image::BitmapData destData (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData sourceData (picture.image, juce::Image::BitmapData::readOnly);

    if (destData.pixelStride != 4 || sourceData.pixelStride != 3)
        return false;

    if (state->clip == nullptr || state->fillType.colour.isTransparent())
        return true;

    tx = (tx + 128) >> 8;
    ty = (ty + 128) >> 8;
    const auto area = juce::Rectangle<int> (tx, ty, picture.width, picture.height).getIntersection (state->getMaximumBounds());

    if (area.isEmpty())
        return true;

    using EdgeTableRegion = SoftwareState::EdgeTableRegionType;
    const auto clipped = state->clip->applyClipTo (*new EdgeTableRegion (area));

    if (clipped == nullptr)
        return true;

    // A clip against an edge table is always one; the framework's other
    // region would take the whole image through its own fill.
    auto* region = dynamic_cast<EdgeTableRegion*> (clipped.get());

    if (region == nullptr)
    {
        if (picture.columns != nullptr)
            return false;

        clipped->renderImageUntransformed (*state, picture.image, state->fillType.colour.getAlpha(), tx, ty, false);
        return true;
    }

    OpaquePictureFill fill { destData, sourceData, picture, state->fillType.colour.getAlpha() + 1, tx, ty };
    region->edgeTable.iterate (fill);
    return true;
}
