#pragma once

#include <juce_graphics/juce_graphics.h>

/** Writes an image as a PNG file, replacing any file of that name. Shared by
    the tools that render images for a person to look at. */
namespace PngFile
{
inline bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace PngFile
