#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An opaque picture to draw: an image whole, or (with the maps) a picture of
    width by height pixels whose rows and columns each name the image's row
    and the byte within a row of RGB pixels they show, and whose run lengths
    say from each column how many show neighbouring pixels. */
struct LvOpaquePicture
{
    const juce::Image& image;
    int width, height;
    const int* columns = nullptr;
    const int* rows = nullptr;
    const int* runLengths = nullptr;
};

/** Reaches into the framework's software renderer, which keeps its current
    state (transform, clip, target pixels) to itself. Message thread only. */
namespace LvSoftwarePixels
{
    /** The renderer's current transform; nullptr for any other context. */
    const juce::RenderingHelpers::TranslationOrTransform* transformOf (juce::LowLevelGraphicsContext& context);

    /** Draws an opaque RGB picture onto ARGB pixels of the software renderer
        where the framework would blit an image at a whole-pixel position, as
        drawImageTransformed would draw it: the framework's own walk of the
        clip, with whole-pixel runs copied a word at a time and edge pixels
        blended by the framework's pixel code, so every pixel ends as the
        framework's would. False where the framework would take any other
        path; a picture with maps is then not drawn. */
    bool drawOpaquePicture (juce::Graphics& g, const LvOpaquePicture& picture, const juce::AffineTransform& placement);
}
