#pragma once

#include <juce_graphics/juce_graphics.h>

#include <png.h>

#include <cstring>
#include <vector>

/** Writes an image as a PNG file, replacing any file of that name. Shared by
    the tools that render images for a person to look at.

    The files favour speed over size: the framework's writer compresses as
    hard as the library can, which took over a third of the time the
    screenshot views take to render and write, and these pictures are looked
    at, not kept. */
namespace PngFile
{
inline bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();

    if (! image.isValid())
        return false;

    // The framework keeps pixels in blue, green, red (and alpha) order here,
    // which the library takes as they are, row by row.
    static_assert (juce::PixelARGB::indexB == 0 && juce::PixelARGB::indexG == 1
                   && juce::PixelARGB::indexR == 2 && juce::PixelARGB::indexA == 3);
    static_assert (juce::PixelRGB::indexB == 0 && juce::PixelRGB::indexG == 1 && juce::PixelRGB::indexR == 2);

    const auto converted = image.getFormat() == juce::Image::SingleChannel ? image.convertedToFormat (juce::Image::ARGB) : image;
    const bool hasAlpha = converted.hasAlphaChannel();
    const auto width = converted.getWidth(), height = converted.getHeight();
    const auto bytesPerPixel = hasAlpha ? 4 : 3;
    const auto rowBytes = (size_t) (width * bytesPerPixel);

    std::vector<juce::uint8> pixels (rowBytes * (size_t) height);
    const juce::Image::BitmapData source (converted, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
    {
        auto* row = pixels.data() + rowBytes * (size_t) y;
        const auto* line = source.getLinePointer (y);

        if (source.pixelStride == bytesPerPixel)
            std::memcpy (row, line, rowBytes);
        else
            for (int x = 0; x < width; ++x)
                std::memcpy (row + x * bytesPerPixel, line + x * source.pixelStride, (size_t) bytesPerPixel);

        // The library takes alpha unpremultiplied; an opaque pixel is the same either way.
        if (hasAlpha)
        {
            for (int x = 0; x < width; ++x)
                if (row[x * 4 + 3] != 0xff)
                    reinterpret_cast<juce::PixelARGB*> (row + x * 4)->unpremultiply();
        }
    }

    png_image description {};
    description.version = PNG_IMAGE_VERSION;
    description.width = (png_uint_32) width;
    description.height = (png_uint_32) height;
    description.format = hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    description.flags = PNG_IMAGE_FLAG_FAST;

    const bool written = png_image_write_to_file (&description, file.getFullPathName().toRawUTF8(), 0,
                                                  pixels.data(), (png_int_32) rowBytes, nullptr) != 0;
    png_image_free (&description);
    return written;
}
} // namespace PngFile
